/*
 * Tests how update settings, feed manifests and setup features are read, written and carried
 * through the text, path and version helpers. The settings tests run in a fixture that swaps in
 * in-memory stores and a temporary machine root, so they write real files without touching the
 * user's configuration. The other tests need no fixture: they feed literals or temporary folders
 * to the code and compare the results. Where a type is persisted, a round trip is checked together
 * with the written text, since key order and spelling are part of the format.
 */
#include "shell/UpdateCommonMetaCollections.h"
#include "shell/UpdateCommonOptionalFeatures.h"
#include "shell/UpdateCommonProxySettings.h"
#include "shell/UpdateCommonSettings.h"
#include "shell/UpdateCommonUtils.h"

#include "UpdateTestSupport.h"

#include "QStringPrinter.h"

#include "persistence/PersistJson.h"
#include "persistence/TypeRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>

namespace {

// The path is asked for anew on each call, because the fixture discards the configuration object
// around each test. The file name is appended directly, so UpdateConfigDir has to end in a
// separator.
QString settingsFile() {
    return GetUpdateConfig().Paths().UpdateConfigDir + "update.settings.json";
}

} // namespace

class UpdateSettingsTest : public UpdateConfigTest {
protected:
    // As a member it is built before SetUp runs and destroyed after TearDown, so the configuration
    // object is only ever created while the variable names the temporary folder.
    ScopedMachineRoot FRoot;
};

// Two fallbacks that must not be mixed up: without a file the automatic defaults apply, while a
// file that lacks a key gives that key its enumeration's first value.
TEST_F(UpdateSettingsTest, AMissingFileGivesTheDefaultsAndMissingKeysTheFirstValues) {
    const TUpdateSettings defaults = TUpdateSettings::Load();
    EXPECT_EQ(defaults,
              (TUpdateSettings{acAutoOnSystemStart, icDaily, adAutoAlways, tvOnUserInteractionRequired}));
    EXPECT_TRUE(defaults.AutoUpdateEnabled());
    EXPECT_FALSE(defaults.ClientStartOnProgramLaunchRequired());

    // Only one key is present, so checking and downloading fall to "on request" although both are
    // automatic when there is no file at all.
    writeBytes(settingsFile(), R"({"TrayVisible":"tvNever"})");
    EXPECT_EQ(TUpdateSettings::Load(), (TUpdateSettings{acOnRequest, icDaily, adOnRequest, tvNever}));
    // Text that is not a JSON object, whether an array, broken or a bare string, counts like a
    // missing file and not like an object with no keys.
    for (const char* notAnObject : {"[1,2]", "{broken", "\"text\""})
        EXPECT_EQ(TUpdateSettings::Create(notAnObject), defaults) << notAnObject;
}

TEST_F(UpdateSettingsTest, SaveWritesPrettyUtf8WithoutMarkAndLoadsBack) {
    const TUpdateSettings settings{acAutoOnProgramStart, icMonthly, adOnRequest, tvOnError};
    settings.Save();
    const QByteArray bytes = readBytes(settingsFile());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("\n"));
    // The order is checked on the raw bytes because QJsonObject sorts its keys and would hide a
    // wrong one.
    EXPECT_LT(bytes.indexOf("AllowCheckForUpdates"), bytes.indexOf("TrayVisible"));
    // Enumerations are stored by name, so renaming a value would change the file format.
    EXPECT_TRUE(bytes.contains("\"acAutoOnProgramStart\""));
    EXPECT_EQ(QJsonDocument::fromJson(bytes).object().keys().size(), 4);
    EXPECT_EQ(TUpdateSettings::Load(), settings);
    EXPECT_TRUE(settings.ClientStartOnProgramLaunchRequired());
    // An automatic check alone is not enough: here the download is still on request.
    EXPECT_FALSE(settings.AutoUpdateEnabled());
    EXPECT_EQ(settings.SaveToJson(false).count(u'\n'), 0);
}

TEST_F(UpdateSettingsTest, SettingsTextEncodingFollowsTheByteOrderMarkElseWindows1252) {
    const QString path = FRoot.path() + "/text.json";
    // The euro sign tells Windows-1252 from Latin-1: it is byte 80 in the former, where Latin-1
    // has a control character. The e acute is E9 in both.
    const QString text = QStringLiteral("{\"a\":\"\u00e9\u20ac\"}");
    QByteArray utf16le("\xFF\xFE", 2), utf16be("\xFE\xFF", 2);
    // Each character fits one UTF-16 unit, so splitting units into bytes is enough: the euro sign,
    // 20AC, becomes AC 20 in little endian and 20 AC in big endian.
    for (QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    const std::vector<std::pair<QByteArray, const char*>> cases = {
        {"\xEF\xBB\xBF" + text.toUtf8(), "utf-8"},
        {utf16le, "utf-16le"},
        {utf16be, "utf-16be"},
        {QByteArray("{\"a\":\"\xE9\x80\"}"), "1252"},
    };
    for (const auto& [bytes, name] : cases) {
        writeBytes(path, bytes);
        EXPECT_EQ(update_files::ReadSettingsText(path), text) << name;
    }
    EXPECT_EQ(update_files::ReadSettingsText(FRoot.path() + "/missing.json"), "");
}

TEST(UpdateUtils, FileVersionFromText) {
    // A version has exactly four parts: missing ones become 0, a fifth is dropped, and a part that
    // is no number counts as 0 but keeps its place, so "3.x.1" gives 3.0.1.0.
    const std::vector<std::pair<QString, QString>> cases = {{"7", "7.0.0.0"},    {"1.2.3.4.5", "1.2.3.4"},
                                                            {"a..b", "0.0.0.0"}, {"5.2", "5.2.0.0"},
                                                            {"", "0.0.0.0"},     {"3.x.1", "3.0.1.0"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TFileVersion::Create(text).AsString(), expected) << text.toStdString();
    EXPECT_TRUE(TFileVersion::Create("a..b").IsEmpty());
    // Parts compare as numbers from the left: 2 is below 10, whereas a text comparison would put
    // "1.10" first.
    EXPECT_EQ(TUpdateUtils::CompareFileVersion(TFileVersion::Create("1.2"), TFileVersion::Create("1.10")),
              -1);
    EXPECT_EQ(TUpdateUtils::CompareFileVersion(TFileVersion::Create("2"), TFileVersion::Create("1.9.9.9")),
              1);
    EXPECT_EQ(TUpdateUtils::CompareFileVersion(TFileVersion::Create("1.2"), TFileVersion::Create("1.2.0.0")),
              0);
}

TEST(UpdateUtils, Addresses) {
    // The last argument tells a file from a folder: a folder address gets a closing slash, a file
    // address none. An address without a scheme gets http.
    EXPECT_EQ(TUpdateUtils::GetUrl("updates.example.invalid/channels", "meta.json", true),
              "http://updates.example.invalid/channels/meta.json");
    EXPECT_EQ(TUpdateUtils::GetUrl("https://updates.example.invalid/", "beta", false),
              "https://updates.example.invalid/beta/");
    EXPECT_EQ(TUpdateUtils::CorrectUrl("", true), "");
    EXPECT_EQ(TUpdateUtils::CorrectUrl("a/", false), "a");
    EXPECT_TRUE(TUpdateUtils::IsAbsoluteUrl("http://host/x"));
    // A scheme counts only at the start, so one inside the query does not make the address
    // absolute; nor does a separator with nothing before it.
    EXPECT_FALSE(TUpdateUtils::IsAbsoluteUrl("host/x?u=http://y"));
    EXPECT_FALSE(TUpdateUtils::IsAbsoluteUrl("://host"));
    const QString busted = TUpdateUtils::GetUrlWithCacheBusting("http://h/meta.json");
    EXPECT_TRUE(busted.startsWith("http://h/meta.json?"));
    // The cache-busting part is 32 characters after the question mark; only its length is checked,
    // not its content.
    EXPECT_EQ(busted.size(), QString("http://h/meta.json?").size() + 32);
    EXPECT_EQ(TUpdateUtils::MakePathAbsolute("/base/dir", "../x/./y.json"), "/base/x/y.json");
    EXPECT_EQ(TUpdateUtils::MakePathAbsolute("/base", "/abs/y.json"), "/abs/y.json");
    EXPECT_EQ(TUpdateUtils::MakePathRelative("/base", "/base/sub/y.json"), "sub/y.json");
    EXPECT_EQ(TUpdateUtils::GetDirectoryName("/a/b/c/"), "c");
}

TEST(UpdateUtils, FormatFileSizeInTheUnitsAndTheLocalesSeparators) {
    const platform::FormatSettings english{u'.', u','};
    // Scaled sizes show three significant digits: 1536 / 1024 gives 1.50, then 50.0, then 500.
    // Plain bytes get no decimals. The int64_t casts come before the multiplication, as 150 GB
    // would overflow an int.
    const std::vector<std::tuple<int64_t, bool, QString>> cases = {
        {512, false, "512 Bytes"},
        {1536, false, "1.50 KB"},
        {1536, true, "1.50 KB (1,536 Bytes)"},
        {50 * 1024, false, "50.0 KB"},
        {500 * 1024, false, "500 KB"},
        {int64_t(5.5 * 1024 * 1024), false, "5.50 MB"},
        {int64_t(300) * 1024 * 1024, false, "300 MB"},
        {int64_t(2) * 1024 * 1024 * 1024, false, "2.00 GB"},
        {int64_t(150) * 1024 * 1024 * 1024, false, "150 GB"},
    };
    for (const auto& [size, longFormat, expected] : cases)
        EXPECT_EQ(TUpdateUtils::FormatFileSize(size, longFormat, english), expected) << size;
    EXPECT_EQ(TUpdateUtils::FormatFileSize(1536, true, {u',', u'.'}), "1,50 KB (1.536 Bytes)");
    // A time of exactly midnight is left out, so such a value prints as a date alone.
    EXPECT_EQ(TUpdateUtils::DateTimeToStr(QDateTime(QDate(2024, 5, 6), QTime(0, 0))), "2024-05-06");
    EXPECT_EQ(TUpdateUtils::DateTimeToStr(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))),
              "2024-05-06 07:08:09");
}

TEST(UpdateUtils, FilesAndProcesses) {
    const QString self = QCoreApplication::applicationFilePath();
    TFileVersion version = TFileVersion::Create(9, 9, 9, 9);
    EXPECT_TRUE(TUpdateUtils::GetFileVersion(self, version)); // our binaries carry their version
    EXPECT_FALSE(version.IsEmpty());
    QTemporaryDir folder;
    const QString text = folder.filePath("plain.txt");
    writeBytes(text, "12345");
    // The version still holds the numbers read from the executable; a failed read has to clear
    // them, or a caller would take them for this file's.
    EXPECT_FALSE(TUpdateUtils::GetFileVersion(text, version));
    EXPECT_TRUE(version.IsEmpty());
    EXPECT_EQ(TUpdateUtils::GetFileVersion_AsString(text), "");
    EXPECT_EQ(TUpdateUtils::GetFileSize(text), 5);
    EXPECT_EQ(TUpdateUtils::GetFileSize(folder.filePath("missing")), -1);

    // The test's own executable is the one program certain to be running here.
    EXPECT_TRUE(TUpdateUtils::IsAppRunning(self));
    EXPECT_FALSE(TUpdateUtils::IsAppRunning(text));
    // The expected path is the canonical one because the temporary folder may itself lie behind a
    // symbolic link.
    EXPECT_EQ(TUpdateUtils::GetLongPathName(folder.path() + "/./plain.txt"),
              QFileInfo(text).canonicalFilePath());
    EXPECT_EQ(TUpdateUtils::GetLongPathName("/no/such/file"), "/no/such/file");

    EXPECT_FALSE(TUpdateUtils::GetBoolFromBuffer({}));
    EXPECT_TRUE(TUpdateUtils::GetBoolFromBuffer(QByteArray(1, '\1')));
    // The explicit length keeps the embedded zeros. The bytes form the two-byte characters a and
    // b, and the odd byte left over is dropped.
    EXPECT_EQ(TUpdateUtils::GetStringFromBuffer(QByteArray("a\0b\0c", 5)), "ab");
}

TEST(UpdateUtils, DeleteDirectoryRemovesLinksButNotWhatTheyPointTo) {
    QTemporaryDir folder;
    const QString outside = folder.filePath("outside");
    writeBytes(outside + "/keep.txt", "keep");
    const QString doomed = folder.filePath("doomed");
    writeBytes(doomed + "/sub/file.txt", "x");
    // The link sits inside the folder to be deleted and leads out of it; a deletion that followed
    // it would remove keep.txt.
    std::filesystem::create_directory_symlink(outside.toStdString(), (doomed + "/link").toStdString());
    EXPECT_TRUE(TUpdateUtils::DeleteDirectory(doomed));
    EXPECT_FALSE(QFileInfo::exists(doomed));
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
    // A folder that does not exist counts as deleted.
    EXPECT_TRUE(TUpdateUtils::DeleteDirectory(folder.filePath("never-there")));
}

TEST(UpdateManifest, LoadSaveAndTheModulesRule) {
    TUpdateMetaManifest manifest;
    // The number among the modules and the string among the channels are of the wrong kind: they
    // are skipped, and the load still succeeds.
    const char* complete = R"({"name":"feed","channels":[
        {"name":"stable","subpath":"s","version":"2.1","eula-version":3,"modules":[
            {"name":"ZRB","type":"optional","manifest":"sub/zrb.json"}, 7]},
        "skipped"]})";
    ASSERT_TRUE(manifest.LoadFromJsonString(complete));
    ASSERT_EQ(manifest.Channels().Count(), 1);
    const TUpdateChannel& channel = *manifest.Channels().Items(0);
    EXPECT_EQ(channel.Version().AsString(), "2.1.0.0");
    EXPECT_EQ(channel.EulaVersion(), 3);
    ASSERT_EQ(channel.Modules().Count(), 1);
    EXPECT_EQ(channel.GetDescription(), "stable (SubPath: s, Version: 2.1.0.0, EulaVersion: 3)");
    EXPECT_EQ(channel.Modules().Items(0)->GetDescription(), "ZRB (Type: optional, Manifest: sub/zrb.json)");
    EXPECT_THROW(manifest.Channels().Items(1), Exception);

    const QString saved = manifest.SaveToJsonString();
    const QJsonObject tree = QJsonDocument::fromJson(saved.toUtf8()).object();
    EXPECT_EQ(tree.keys(), (QStringList{"channels", "name"}));
    // The parsed tree lists its keys sorted, so the written order, name before channels, shows
    // only in the text.
    EXPECT_LT(saved.indexOf("\"name\""), saved.indexOf("\"channels\""));
    const QJsonObject savedChannel = tree.value("channels").toArray().at(0).toObject();
    // The source text gave the channel five keys; saving writes seven, so keys it left out are
    // written too.
    EXPECT_EQ(savedChannel.keys().size(), 7);
    EXPECT_EQ(savedChannel.value("version").toString(), "2.1.0.0");
    EXPECT_EQ(savedChannel.value("modules").toArray().at(0).toObject().value("manifest").toString(),
              "sub/zrb.json");
    TUpdateMetaManifest copy;
    EXPECT_TRUE(copy.LoadFromJsonString(saved));
    EXPECT_EQ(copy.SaveToJsonString(), manifest.SaveToJsonString());
    // Dropping reduces sub/zrb.json to its file name, so the absolute path made next is
    // /feed/zrb.json, without the sub folder.
    copy.DropPaths();
    EXPECT_EQ(copy.Channels().Items(0)->Modules().Items(0)->ManifestFile(), "zrb.json");
    copy.MakePathsAbsolute("/feed");
    EXPECT_EQ(copy.Channels().Items(0)->Modules().Items(0)->ManifestFile(), "/feed/zrb.json");

    // A channel without "modules" is loaded, but the load answers false; so does a missing "channels".
    EXPECT_FALSE(manifest.LoadFromJsonString(R"({"channels":[{"name":"a"},{"name":"b","modules":[]}]})"));
    EXPECT_EQ(manifest.Channels().Count(), 2);
    // A load that answers false still replaces the content: the two channels from before are gone.
    EXPECT_FALSE(manifest.LoadFromJsonString(R"({"name":"x"})"));
    EXPECT_EQ(manifest.Channels().Count(), 0);
    EXPECT_FALSE(manifest.LoadFromJsonString("[]"));
}

TEST(UpdateFeatures, AssignAppendsTheModulesAndReplacesTheActions) {
    TFeature source;
    source.SetName("cad");
    source.Modules() << "A"
                     << "B";
    auto action = std::make_unique<TSetupAction>();
    action->SetTyp(setup_action::DeleteFolder);
    action->SetTarget("[InstallDir]cad");
    source.SetupActions().Items.push_back(std::move(action));
    TFeature target;
    target.Assign(source);
    // The second call shows the difference: module names pile up to four, while the setup actions
    // stay at one.
    target.Assign(source);
    EXPECT_EQ(target.Modules(), (QStringList{"A", "B", "A", "B"}));
    ASSERT_EQ(target.SetupActions().Items.size(), 1u);
    EXPECT_EQ(target.SetupActions().Items[0]->GetLogString(),
              "Type = DeleteFolder, Target = [InstallDir]cad");
    EXPECT_EQ(TSetupAction::SetupActionTypeToString(TSetupActionType(17)), "Unknown");

    // Compact output has no blanks between tokens, which the literal search in the text below
    // relies on.
    const QString json = TPersist_Json::Object_SaveToJsonString(
        target, TPersistInstanceOptions(), TPersistSaveOptions(pscUncompressed, psoCompact));
    TFeature loaded;
    // Loading has to replace this entry, unlike Assign, which appends.
    loaded.Modules() << "stale";
    ASSERT_TRUE(TPersist_Json::Object_LoadFromJsonString(json, loaded, TPersistInstanceOptions()))
        << json.toStdString();
    EXPECT_EQ(loaded.Name(), "cad");
    EXPECT_EQ(loaded.Modules(), target.Modules()) << json.toStdString();
    ASSERT_EQ(loaded.SetupActions().Items.size(), 1u) << json.toStdString();
    EXPECT_EQ(loaded.SetupActions().Items[0]->Typ(), setup_action::DeleteFolder);
    EXPECT_TRUE(json.contains(R"("setup":[{"type":"DeleteFolder","target":"[InstallDir]cad")"))
        << json.toStdString();
}

// An empty answer means the list matches the type's declaration. A field added, removed or moved
// in one of these types needs the same change here.
TEST(UpdatePersistedTypes, DeclareEveryFieldInOrder) {
    EXPECT_EQ(persistence::checkDeclaredFields<TUpdateSettings>(
                  {"AllowCheckForUpdates", "IntervalCheckForUpdates", "AllowDownload", "TrayVisible"}),
              "");
    EXPECT_EQ(persistence::checkDeclaredFields<TProxySettings>(
                  {"Manual", "Manual_Address", "Manual_Port", "Manual_Auth", "Manual_Username",
                   "Manual_Password", "Auto_Address", "Auto_Port"}),
              "");
    EXPECT_EQ(persistence::checkDeclaredFields<TFileVersion>({"Major", "Minor", "Release", "Build"}), "");
    EXPECT_EQ(persistence::checkDeclaredFields<TUpdateChannel>(
                  {"fName", "fSubPath", "fType", "fTimestamp", "fVersion", "fEulaVersion"}),
              "");
    EXPECT_EQ(persistence::checkDeclaredFields<TUpdateModule>({"fName", "fType", "fManifestFile"}), "");
    // These are member names, not the keys in the file: the setup actions, for one, are saved
    // under "setup".
    EXPECT_EQ(
        persistence::checkDeclaredFields<TFeature>({"fName", "fModules", "fSetupActions", "fCleanupActions"}),
        "");
    EXPECT_EQ(persistence::checkDeclaredFields<TSetupAction>({"fType", "fTarget"}), "");
}
