/*
 * Checks the proxy cipher, the saving and loading of the proxy record, the helpers for proxy texts
 * and the migration of an old settings file. A saved record goes to a JSON file with its texts
 * enciphered under a key from the machine settings, and a load turns them back into an equal
 * record. Migration takes the proxy from the old file, merges it into the current record, saves
 * that and then disposes of the old file. Machine settings, environment variables and the file
 * remover lie outside the test bodies, so they are set up before use and put back afterwards.
 */
#include "shell/CustomerUpdateConfig.h"
#include "shell/UpdateCommonProxySettings.h"
#include "shell/xProxyUtils.h"

#include "UpdateTestSupport.h"

#include "QStringPrinter.h"

#include "platform/Exception.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

// The migration tests encipher the old file with this constant but set no key themselves, so it
// has to match the key in effect once the fixture has started.
const QString kKey = QStringLiteral("qT4w9ZbN2xLr7pVe");

// All eight fields are set, with different ports and addresses, so that a field lost or swapped in
// a round trip shows up. The user name holds a character outside ASCII to cover the text encoding
// as well.
TProxySettings sample() {
    TProxySettings s;
    s.Manual = true;
    s.Manual_Address = "proxy.example.com";
    s.Manual_Port = 3128;
    s.Manual_Auth = true;
    s.Manual_Username = QStringLiteral("J\u00fcrgen");
    s.Manual_Password = "s3cr3t pw";
    s.Auto_Address = "auto.example.com";
    s.Auto_Port = 8080;
    return s;
}

} // namespace

TEST(ProxyCipher, MatchesTheKnownAnswersOfThePublishedAlgorithm) {
    // Each character becomes one byte and each byte two hexadecimal digits: the 17 characters here
    // give 34 digits, so the text is not padded to a block size.
    EXPECT_EQ(proxy_cipher::EncryptField("proxy.example.com", "0123456789abcdef"),
              "EE902CCB9078E293236ECB5EA9BC61FDF0");
    // A short key is padded with blanks.
    EXPECT_EQ(proxy_cipher::EncryptField("Secret 1", "short"), "DFB2A5765492C8BF");
    EXPECT_EQ(proxy_cipher::DecryptField("DFB2A5765492C8BF", "short"), "Secret 1");
    EXPECT_EQ(proxy_cipher::EncryptField("", "short"), "");
    // Blanks fill up a short key, but a null key is refused as soon as the cipher is constructed.
    EXPECT_THROW(TPC1Cipher{QString()}, Exception);
}

TEST(ProxyCipher, StoredFieldsAreReadPairByPair) {
    const QString stored = proxy_cipher::EncryptField("abc", kKey);
    ASSERT_EQ(stored.size(), 6);
    EXPECT_EQ(proxy_cipher::DecryptField(stored + "F", kKey), "abc"); // a last single character is ignored
    // Five digits are two full pairs and a half one. The half pair is dropped, so "abc" loses its
    // last letter instead of failing.
    EXPECT_EQ(proxy_cipher::DecryptField(stored.left(5), kKey), "ab");
    EXPECT_EQ(proxy_cipher::DecryptField(stored.toLower(), kKey), "abc");
    // A pair that is not hexadecimal counts as the byte 0: the other characters still decipher.
    const QString bad = stored.left(2) + "ZZ" + stored.mid(4);
    // The middle pair is replaced, so the text keeps its length of three: a bad pair still yields
    // a byte and does not shift the ones after it.
    const QString text = proxy_cipher::DecryptField(bad, kKey);
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text[0], u'a');
    // A wrong key is not reported. Deciphering just returns another text, so a caller cannot tell
    // the two cases apart by an exception.
    EXPECT_NE(proxy_cipher::DecryptField(stored, "another key 1234"), "abc");
}

class ProxySettingsTest : public UpdateConfigTest {
protected:
    // The path is built anew on each call from the current configuration. Nothing is put between
    // folder and name, so the folder has to end with a separator.
    QString proxyFile() const { return GetUpdateConfig().Paths().UpdateConfigDir + "update.proxy.json"; }
    QString oldFile() const {
        return GetUpdateConfig().Paths().ProgramDataDir + "Brakvik/Update/ProxySettings.json";
    }
    // Address, user name and password are written whatever the flags say. A test that passes false
    // thereby shows that the flag decides, not an empty field.
    void writeOld(bool aUseProxy, bool aUseAuth) const {
        const QJsonObject old{{"UseProxy", aUseProxy},
                              {"Address", proxy_cipher::EncryptField("old.example.com", kKey)},
                              {"Port", 8081},
                              {"UseProxyAuth", aUseAuth},
                              {"Username", proxy_cipher::EncryptField("olduser", kKey)},
                              {"Password", proxy_cipher::EncryptField("oldpass", kKey)}};
        writeBytes(oldFile(), QJsonDocument(old).toJson());
    }
    // The remover is set through a free function and not held by the fixture, so without this
    // reset a substitute would outlive the test that installed it.
    void TearDown() override {
        update_testing::SetOldProxyFileRemover(nullptr);
        UpdateConfigTest::TearDown();
    }
    ScopedMachineRoot FRoot;
};

TEST_F(ProxySettingsTest, SaveAndLoadGiveAnEqualRecordWithTheSecretsEnciphered) {
    machine().setString("Software\\Brakvik\\Update", "ProxyCipherKey", kKey);
    const TProxySettings settings = sample();
    TUpdateSettings::SaveProxySettings(settings);
    // The record is compared with a newly built one, because comparing it with itself would prove
    // nothing. Saving has to encipher a copy.
    EXPECT_TRUE(TProxySettings::Equals(settings, sample())); // the caller's record is unchanged
    const QByteArray bytes = readBytes(proxyFile());
    // These three bytes are the UTF-8 byte order mark, which must not precede the JSON text.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // The last entry is the plain ASCII tail of the user name, so the search works however the
    // letter before it is encoded.
    for (const char* secret : {"proxy.example.com", "s3cr3t", "auto.example", "rgen"})
        EXPECT_FALSE(bytes.contains(secret)) << secret;
    const QJsonObject stored = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(stored.keys().size(), 8);
    EXPECT_EQ(stored.value("Manual_Address").toString(),
              proxy_cipher::EncryptField("proxy.example.com", kKey));
    // Ports are stored as plain numbers; the cipher is applied to texts.
    EXPECT_EQ(stored.value("Manual_Port").toInt(), 3128);

    TProxySettings loaded;
    TUpdateSettings::LoadProxySettings(loaded);
    EXPECT_TRUE(TProxySettings::Equals(loaded, settings));

    // Another key reads other texts; a missing file or one that is no object gives the reset record.
    machine().setString("Software\\Brakvik\\Update", "ProxyCipherKey", "another key 1234");
    // The changed key takes effect at the next load, so the key is looked up again and not kept
    // from the save.
    TUpdateSettings::LoadProxySettings(loaded);
    EXPECT_NE(loaded.Manual_Password, settings.Manual_Password);
    EXPECT_TRUE(TProxySettings::Equals(TProxySettings::Create("[]"), TProxySettings()));
    // The record still holds values from the load before, so equality with a default record proves
    // that a failed load clears old fields.
    loaded.Load(FRoot.path() + "/missing.json");
    EXPECT_TRUE(TProxySettings::Equals(loaded, TProxySettings()));
    // An empty key setting is refused.
    machine().setString("Software\\Brakvik\\Update", "ProxyCipherKey", "");
    EXPECT_THROW(settings.SaveToJson(false), Exception);
}

TEST_F(ProxySettingsTest, TheProxyServerTexts) {
    TProxySettings s;
    s.Manual_Address = "  HTTP://PROXY.EXAMPLE.COM  ";
    s.Manual_Port = 8080;
    EXPECT_EQ(s.GetManualProxyServer(), "proxy.example.com:8080");
    // Port 0 stands for no port, and the colon goes with it.
    s.Manual_Port = 0;
    EXPECT_EQ(s.GetManualProxyServer(), "proxy.example.com");
    s.Auto_Address = "https://auto.example.com";
    // A port is written out even where it is the usual one of the scheme.
    s.Auto_Port = 443;
    EXPECT_EQ(s.GetAutoProxyServer(), "auto.example.com:443");
}

// An entry with a scheme serves that scheme alone, compared without regard to case, and a scheme
// missing from the list gets an empty text. A bare host serves whatever scheme is asked for.
TEST(ProxyUtils, GetProxyForAndSplitProxyHostPort) {
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {"http=h1:80;https=h2:443", "https", "h2:443"},
        {"http=h1:80;https=h2:443", "HTTP", "h1:80"},
        {"http=h1:80;https=h2:443", "ftp", ""},
        {"host:3128", "https", "host:3128"},
        {"host:3128", "http", "host:3128"},
        {"https=h2:443", "https", "h2:443"}, // a lone scheme entry loses its prefix
        {" : ", "http", ""},
        {"::", "http", ""},
    };
    for (const auto& [proxy, scheme, expected] : cases) {
        TWinHttpCurrentUserIEProxyConfig config;
        config.lpszProxy = proxy;
        EXPECT_EQ(GetProxyFor(config, scheme), expected)
            << proxy.toStdString() << " " << scheme.toStdString();
    }
    const std::vector<std::tuple<QString, QString, int>> splits = {
        {"host:443", "host", 443}, {"host:x", "host", 0}, {" host ", "host", 0}, {" h : 81 ", "h", 81}};
    for (const auto& [text, host, port] : splits) {
        QString h;
        // Starts at -1 because 0 is a valid result here: a call that left the port untouched would
        // otherwise pass for "host:x".
        int p = -1;
        SplitProxyHostPort(text, h, p);
        EXPECT_EQ(h, host) << text.toStdString();
        EXPECT_EQ(p, port) << text.toStdString();
    }
}

TEST(ProxyUtils, TheSystemProxyComesFromTheEnvironment) {
    struct Case {
        // An empty optional means the variable is not set at all, which differs from set to an
        // empty text.
        std::optional<QByteArray> http, https;
        QString proxy, forHttp, forHttps;
    };
    // One variable alone serves both schemes, and two equal ones collapse into a single host. Only
    // differing values give the list form with a prefix per scheme. Scheme, login and trailing
    // slash are stripped from the value.
    const std::vector<Case> cases = {
        {"http://user:pw@h1:3128/", std::nullopt, "h1:3128", "h1:3128", "h1:3128"},
        {std::nullopt, "https://h2:8443", "h2:8443", "h2:8443", "h2:8443"},
        {"h1:3128", "http://h1:3128", "h1:3128", "h1:3128", "h1:3128"},
        {"h1:3128", "h2:8443", "http=h1:3128;https=h2:8443", "h1:3128", "h2:8443"},
        {std::nullopt, std::nullopt, "", "", ""},
    };
    // Both spellings are saved and cleared, so that a proxy configured on the machine running the
    // test cannot slip into the results.
    const QByteArray names[] = {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "no_proxy"};
    std::vector<std::optional<QByteArray>> saved;
    for (const QByteArray& name : names)
        saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    for (const QByteArray& name : names)
        qunsetenv(name);
    qputenv("no_proxy", "localhost, .example.org");
    for (const Case& c : cases) {
        // Both variables are set or cleared on every turn, or a value from the previous case would
        // leak into the next.
        c.http ? qputenv("http_proxy", *c.http) : qunsetenv("http_proxy");
        c.https ? qputenv("https_proxy", *c.https) : qunsetenv("https_proxy");
        const TWinHttpCurrentUserIEProxyConfig config = GetIEProxyConfig();
        EXPECT_EQ(config.lpszProxy, c.proxy);
        EXPECT_EQ(HasProxy(config), !c.proxy.isEmpty());
        EXPECT_EQ(GetProxyFor(config, "http"), c.forHttp) << c.proxy.toStdString();
        EXPECT_EQ(GetProxyFor(config, "https"), c.forHttps) << c.proxy.toStdString();
        EXPECT_EQ(config.lpszProxyBypass, "localhost;.example.org");
    }
    // The checks in the loop are EXPECT and not ASSERT, since a failed ASSERT would return before
    // the environment is restored.
    for (size_t i = 0; i < saved.size(); ++i)
        saved[i] ? qputenv(names[i], *saved[i]) : qunsetenv(names[i]);
}

TEST_F(ProxySettingsTest, AnOldFileWithoutProxyIsDeletedAndNothingWritten) {
    writeOld(false, false);
    MigrateOldProxySettings();
    EXPECT_FALSE(QFileInfo::exists(oldFile()));
    EXPECT_FALSE(QFileInfo::exists(proxyFile()));
}

TEST_F(ProxySettingsTest, AnOldFileWithProxyMovesIntoTheNewFile) {
    TProxySettings current;
    current.Auto_Address = "auto.example.com";
    TUpdateSettings::SaveProxySettings(current);
    writeOld(true, true);
    // The first half enters through the service hook to show that it triggers the migration; the
    // second half calls the function directly.
    config().Hook_ServiceCreated();
    EXPECT_FALSE(QFileInfo::exists(oldFile()));
    TProxySettings migrated;
    TUpdateSettings::LoadProxySettings(migrated);
    EXPECT_TRUE(migrated.Manual);
    EXPECT_EQ(migrated.Manual_Address, "old.example.com");
    EXPECT_EQ(migrated.Manual_Port, 8081);
    EXPECT_TRUE(migrated.Manual_Auth);
    EXPECT_EQ(migrated.Manual_Username, "olduser");
    EXPECT_EQ(migrated.Manual_Password, "oldpass");
    EXPECT_EQ(migrated.Auto_Address, "auto.example.com"); // the rest of the current settings stays

    writeOld(true, false);
    // Resets the current record, so that the user name from the first migration cannot hide the
    // result. The old file does hold a user name, but with its login flag off it is not taken
    // over.
    TUpdateSettings::SaveProxySettings(TProxySettings());
    MigrateOldProxySettings();
    TUpdateSettings::LoadProxySettings(migrated);
    EXPECT_TRUE(migrated.Manual);
    EXPECT_FALSE(migrated.Manual_Auth);
    EXPECT_EQ(migrated.Manual_Username, "");
}

TEST_F(ProxySettingsTest, AnOldFileThatCannotBeDeletedIsRenamedAsideAndNotMigratedTwice) {
    writeOld(true, false);
    // A remover that returns false simulates a file that cannot be deleted, for example one held
    // open.
    update_testing::SetOldProxyFileRemover([](const QString&) { return false; });
    try {
        MigrateOldProxySettings();
        ADD_FAILURE() << "no error raised";
    } catch (const Exception& e) {
        EXPECT_FALSE(e.message().contains("old.example.com"));
    }
    EXPECT_FALSE(QFileInfo::exists(oldFile()));
    EXPECT_TRUE(QFileInfo::exists(oldFile() + ".old"));
    TProxySettings migrated;
    TUpdateSettings::LoadProxySettings(migrated);
    // The settings arrive although an error was raised, so they are saved regardless of the failed
    // deletion.
    EXPECT_EQ(migrated.Manual_Address, "old.example.com");

    // Settings changed since are not overwritten by a second start.
    migrated.Manual_Address = "new.example.com";
    TUpdateSettings::SaveProxySettings(migrated);
    // The renamed file is no longer found under its old name, so this call neither throws nor
    // touches the settings, even with the failing remover still installed.
    MigrateOldProxySettings();
    TUpdateSettings::LoadProxySettings(migrated);
    EXPECT_EQ(migrated.Manual_Address, "new.example.com");
}

TEST_F(ProxySettingsTest, AnOldFileThatIsNoJsonStays) {
    writeBytes(oldFile(), "not json");
    // Unreadable content raises no error. The file is kept, since nothing could be taken from it.
    MigrateOldProxySettings();
    EXPECT_TRUE(QFileInfo::exists(oldFile()));
    EXPECT_FALSE(QFileInfo::exists(proxyFile()));
}
