/*
 * Turns the proxy variables of the environment into a WinHTTP-style record and takes that record
 * apart again. GetIEProxyConfig fills it; the readers all go through GetProxy, so they agree on
 * what counts as no proxy. GetProxyFor picks the entry for one scheme, and SplitProxyHostPort cuts
 * an entry into host and port.
 */
#include "shell/xProxyUtils.h"

#include <QProcessEnvironment>

namespace {

// Expects the lower-case name, as the fallback is its upper-case form. A blank value counts as
// unset.
QString environmentValue(const QProcessEnvironment& aEnvironment, const QString& aName) {
    const QString value = aEnvironment.value(aName).trimmed();
    return value.isEmpty() ? aEnvironment.value(aName.toUpper()).trimmed() : value;
}

} // namespace

QString ProxyHostPortFromEnvironment(const QString& aValue) {
    QString text = aValue.trimmed();
    const qsizetype scheme = text.indexOf(QStringLiteral("://"));
    if (scheme >= 0) text.remove(0, scheme + 3);
    const qsizetype slash = text.indexOf(u'/');
    if (slash >= 0) text.truncate(slash);
    const qsizetype at = text.lastIndexOf(u'@');
    if (at >= 0) text.remove(0, at + 1);
    return text;
}

TWinHttpCurrentUserIEProxyConfig GetIEProxyConfig() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString http =
        ProxyHostPortFromEnvironment(environmentValue(environment, QStringLiteral("http_proxy")));
    const QString https =
        ProxyHostPortFromEnvironment(environmentValue(environment, QStringLiteral("https_proxy")));
    TWinHttpCurrentUserIEProxyConfig config;
    if (!http.isEmpty() && !https.isEmpty() && http != https)
        config.lpszProxy = QStringLiteral("http=%1;https=%2").arg(http, https);
    else
        config.lpszProxy = http.isEmpty() ? https : http; // one entry serves every scheme
    QStringList bypass =
        environmentValue(environment, QStringLiteral("no_proxy")).split(u',', Qt::SkipEmptyParts);
    for (QString& entry : bypass)
        entry = entry.trimmed();
    // Blank entries survive the split and become empty only by trimming, so they are removed here.
    bypass.removeAll(QString());
    config.lpszProxyBypass = bypass.join(u';');
    return config;
}

QString GetProxy(const TWinHttpCurrentUserIEProxyConfig& aConfig) {
    const QString proxy = aConfig.lpszProxy.trimmed();
    return proxy == QStringLiteral(":") || proxy == QStringLiteral("::") ? QString() : proxy;
}

bool HasProxy(const TWinHttpCurrentUserIEProxyConfig& aConfig) {
    return !GetProxy(aConfig).isEmpty();
}

void GetProxyList(const TWinHttpCurrentUserIEProxyConfig& aConfig, QStringList& aList) {
    aList.clear();
    const QString proxy = GetProxy(aConfig);
    if (!proxy.isEmpty()) aList = proxy.split(u';');
}

QString GetProxyFor(const TWinHttpCurrentUserIEProxyConfig& aConfig, const QString& aScheme) {
    QStringList list;
    GetProxyList(aConfig, list);
    QString result;
    // A single entry serves whatever scheme is asked for; several are searched by their prefix,
    // and no match gives an empty result.
    if (list.size() == 1) {
        result = list.front();
    } else {
        for (const QString& entry : list) {
            const qsizetype equals = entry.indexOf(u'=');
            if (equals >= 0 && entry.left(equals).compare(aScheme, Qt::CaseInsensitive) == 0) {
                result = entry.mid(equals + 1);
                break;
            }
        }
    }
    // A single entry can still carry its prefix: "http=h:80" asked for http gives "h:80".
    const QString prefix = aScheme + u'=';
    if (result.startsWith(prefix, Qt::CaseInsensitive)) result.remove(0, prefix.size());
    return result;
}

// "h:81" gives h and 81. Port 0 means that none was given or that it was not a number.
void SplitProxyHostPort(const QString& aText, QString& aHost, int& aPort) {
    aHost = aText.trimmed();
    aPort = 0;
    const qsizetype colon = aText.indexOf(u':');
    if (colon < 0) return;
    aHost = aText.left(colon).trimmed();
    bool ok = false;
    const int port = aText.mid(colon + 1).trimmed().toInt(&ok);
    aPort = ok ? port : 0;
}
