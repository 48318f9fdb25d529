#pragma once
// The current user's system proxy configuration, read from the environment (http_proxy, https_proxy,
// no_proxy; upper-case spellings when the lower-case ones are unset), in the record WinHTTP fills.
#include <QString>
#include <QStringList>

struct TWinHttpCurrentUserIEProxyConfig {
    bool fAutoDetect = false;
    QString lpszAutoConfigUrl;
    QString lpszProxy;       // "http=h1:p1;https=h2:p2", or one "host:port" for every scheme
    QString lpszProxyBypass; // no_proxy, its entries separated by ";"
};

TWinHttpCurrentUserIEProxyConfig GetIEProxyConfig();
// The proxy entry of an environment value: scheme and user part dropped, a path after the host dropped.
QString ProxyHostPortFromEnvironment(const QString& aValue);
QString GetProxy(const TWinHttpCurrentUserIEProxyConfig& aConfig);
bool HasProxy(const TWinHttpCurrentUserIEProxyConfig& aConfig);
void GetProxyList(const TWinHttpCurrentUserIEProxyConfig& aConfig, QStringList& aList);
QString GetProxyFor(const TWinHttpCurrentUserIEProxyConfig& aConfig, const QString& aScheme);
void SplitProxyHostPort(const QString& aText, QString& aHost, int& aPort);
