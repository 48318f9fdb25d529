#include "shell/CustomerUpdateConfig.h"
#include "shell/UpdateCommonClientHook.h"
#include "shell/UpdateCommonMetaCollections.h"

#include "UpdateTestSupport.h"

#include "QStringPrinter.h"

#include "foundation/xRegistry.h"
#include "platform/KnownFolders.h"
#include "platform/Shell.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <set>
#include <thread>

namespace {

// The same key path is used in both scopes: the last application and the accepted EULA version are
// kept per user, while update versions, channel, feed and check time are kept per machine.
const QString kUpdateKey = QStringLiteral("Software\\Brakvik\\Update");

} // namespace

TEST_F(UpdateConfigTest, PathsLieBelowTheCommonFilesAndCommonDataFolders) {
    ScopedMachineRoot root;
    TUpdateConfig& c = config();
    // Folder values end in a delimiter and file values do not, so callers can append a name to a
    // folder directly.
    const QString files = root.path() + "/common-files/";
    EXPECT_EQ(c.Paths().CommonFilesDir, files);
    EXPECT_EQ(c.Paths().ProgramDataDir, root.path() + "/common-data/");
    EXPECT_EQ(c.File_UpdateClient(), files + "Brakvik/Update/BrakvikUpdate");
    EXPECT_EQ(c.File_UpdateHelper(), files + "Brakvik/Update/BrakvikUpdateUpdater");
    EXPECT_EQ(c.Paths().UpdateDownloadDir, files + "Brakvik/Update/Download/");
    EXPECT_EQ(c.Paths().UpdateLogDir, files + "Brakvik/Update/Log/");
    EXPECT_EQ(c.Paths().UpdateConfigDir, root.path() + "/common-data/Brakvik/Update/");
    EXPECT_EQ(c.File_FeaturesToAdd(), root.path() + "/common-data/Brakvik/Update/update.features.add.json");
    // No Windows or system folder here: lone delimiters.
    EXPECT_EQ(c.Paths().WindowsDir, "/");
    EXPECT_EQ(c.Paths().SystemDir, "/");
    // Neither product installed.
    EXPECT_EQ(c.Dir_Install(), "");
    // Dir_Install stays empty when nothing is installed, but the same answer held in Paths has a
    // delimiter added and becomes "/". Code asking whether a product is installed must test
    // Dir_Install, not Paths().InstallDir.
    EXPECT_EQ(c.Paths().InstallDir, "/");
    EXPECT_EQ(c.Mailslot_ServerName_Client(), "Brakvik\\UpdateClient\\Main");
    EXPECT_EQ(c.Mailslot_ServerName_Service(), "Brakvik\\UpdateService\\Main");
}

TEST_F(UpdateConfigTest, TheInstallFolderIsTheProgramsWhenItsFileIsThereElseTheSiblingProducts) {
    ScopedMachineRoot root;
    const QString zrb = root.path() + "/zrb/", qpn = root.path() + "/qpn/";
    machine().setString("Software\\Brakvik", "InstallDir", zrb);
    machine().setString("Software\\Brakvik\\QPN", "InstallDir", qpn);
    // Both install folders are registered at this point, but only QPN has its program file. A
    // registry entry alone does not count, so the answer falls through to the sibling's folder.
    writeBytes(qpn + "QPNCalculation");
    EXPECT_EQ(config().Dir_Install(), qpn);
    EXPECT_EQ(config().File_App_Zrb(), "");
    writeBytes(zrb + "Fastrion");
    // With both files present the program's own folder wins over the sibling's.
    EXPECT_EQ(config().Dir_Install(), zrb);
    EXPECT_EQ(config().File_App_Zrb(), zrb + "Fastrion");
    EXPECT_EQ(config().ResolveSpecialDir("[zrbdir]"), zrb);
    // The product tokens name their own product and ignore that preference: [QPNDIR] still gives
    // the QPN folder while Dir_Install gives the other one.
    EXPECT_EQ(config().ResolveSpecialDir("[QPNDIR]"), qpn);
}

TEST_F(UpdateConfigTest, ResolveSpecialDirComparesAsciiLettersWithoutCase) {
    ScopedMachineRoot root;
    const TUpdatePaths& p = config().Paths();
    // Tokens are recognised only with their brackets, and anything unrecognised resolves to an
    // empty string instead of being passed through.
    const std::vector<std::pair<QString, QString>> cases = {
        {"[windir]", p.WindowsDir},
        {"[WinSysDir]", p.SystemDir},
        {"[COMMONFILESDIR]", p.CommonFilesDir},
        {"[ProgramsDir]", p.ProgramFilesDir},
        {"[programdatadir]", p.ProgramDataDir},
        {"[InstallDir]", p.InstallDir},
        {"[Unknown]", ""},
        {"WinDir", ""},
    };
    for (const auto& [token, expected] : cases)
        EXPECT_EQ(config().ResolveSpecialDir(token), expected) << token.toStdString();
}

TEST_F(UpdateConfigTest, GetLastAppAnswersTheNameForThirtyWholeMinutesInEitherDirection) {
    const QDateTime now = QDateTime::currentDateTime();
    // The age is counted in whole minutes, so 30 minutes plus the few milliseconds the test takes
    // still counts as 30 and is accepted. The future case uses 32 minutes because a time 31
    // minutes ahead would have shrunk to 30 minutes and some seconds when read, and would pass.
    const std::vector<std::pair<QDateTime, QString>> cases = {{now.addSecs(-30 * 60), "ZRB"},
                                                              {now.addSecs(-31 * 60), ""},
                                                              {now.addSecs(32 * 60), ""},
                                                              {now, "ZRB"}};
    for (const auto& [time, expected] : cases) {
        TRegistryHelper::SetString(HKEY_CURRENT_USER, kUpdateKey, "LastAppName", QStringLiteral("ZRB"));
        TRegistryHelper::SetDateTime(HKEY_CURRENT_USER, kUpdateKey, "LastAppTime", time);
        EXPECT_EQ(config().GetLastApp(), expected) << time.toString().toStdString();
    }
    // The name is still stored here; without a time it is not used.
    user().deleteValue(kUpdateKey, "LastAppTime");
    EXPECT_EQ(config().GetLastApp(), "");
}

TEST_F(UpdateConfigTest, RememberAndForgetTheLastApplication) {
    config().RememberLastApp("ZRB");
    EXPECT_EQ(user().getString(kUpdateKey, "LastAppName"), "ZRB");
    EXPECT_EQ(config().GetLastApp(), "ZRB");
    config().ForgetLastApp();
    // Both values have to go, since name and time are only meaningful as a pair.
    EXPECT_FALSE(user().valueExists(kUpdateKey, "LastAppName"));
    EXPECT_FALSE(user().valueExists(kUpdateKey, "LastAppTime"));
    config().ForgetLastApp(); // nothing left to delete
    EXPECT_EQ(config().GetLastApp(), "");
}

TEST_F(UpdateConfigTest, UpdateStateDefaultsAndStoredKinds) {
    // On an empty registry the accepted version is -1 and the current one 0, so "never accepted"
    // stays distinct from having accepted version 0.
    EXPECT_EQ(config().AcceptedEulaVersion(), -1);
    EXPECT_EQ(config().EulaVersion(), 0);
    EXPECT_EQ(config().UpdateVersion(), TFileVersion());
    EXPECT_EQ(config().UpdateVersion().AsString(), "0.0.0.0");
    EXPECT_EQ(config().UpdateChannelName(), "");
    EXPECT_FALSE(config().UpdateChannelSwitchPending());
    EXPECT_EQ(TRegistryHelper::DateTimeToNumber(config().LastUpdateCheck()), 0.0);

    machine().setString(kUpdateKey, "UpdateVersion", "5.2");
    // Missing version parts are filled with zeros: "5.2" reads as 5.2.0.0.
    EXPECT_EQ(config().UpdateVersion().AsString(), "5.2.0.0");
    config().SetAcceptedEulaVersion(3);
    config().SetEulaVersion(4);
    // The accepted version is stored in the user scope under the name EulaVersion. It still reads
    // 3 after SetEulaVersion(4), so the two setters do not overwrite each other.
    EXPECT_EQ(user().getDWord(kUpdateKey, "EulaVersion"), 3u);
    EXPECT_EQ(config().EulaVersion(), 4);
    config().SetUpdateChannelSwitchPending(true);
    EXPECT_EQ(machine().getDWord(kUpdateKey, "UpdateChannelSwitchPending"), 1u);
    const QDateTime checked(QDate(2024, 3, 1), QTime(12, 0));
    config().SetLastUpdateCheck(checked);
    // The time is stored as an eight-byte binary value, not as text, and must read back as the
    // same moment.
    EXPECT_EQ(machine().getBinary(kUpdateKey, "LastUpdateCheck")->size(), 8);
    EXPECT_EQ(config().LastUpdateCheck(), checked);
}

TEST_F(UpdateConfigTest, AWriteShiftsTheOldValueToPrevAlsoWhenEqual) {
    config().SetUpdateVersion(TFileVersion::Create(1, 0, 0, 0));
    config().SetUpdateVersion(TFileVersion::Create(2, 1, 0, 0));
    EXPECT_EQ(config().UpdateVersionPrev().AsString(), "1.0.0.0");
    config().SetUpdateVersion(TFileVersion::Create(2, 1, 0, 0));
    EXPECT_EQ(config().UpdateVersionPrev().AsString(), "2.1.0.0");

    config().SetUpdateTimestamp("a");
    config().SetUpdateTimestamp("a");
    EXPECT_EQ(config().UpdateTimestampPrev(), "a");
    config().SetUpdateTimestamp("b");
    EXPECT_EQ(config().UpdateTimestamp(), "b");
    EXPECT_EQ(config().UpdateTimestampPrev(), "a");
}

TEST_F(UpdateConfigTest, TheProgramNeverWritesTheMachineScope) {
    // The writer is set on the class, not on one object. With none set, the machine-scope setters
    // below return normally and leave no value behind, so a caller gets no sign that nothing was
    // stored.
    TCustomUpdateConfig::SetMachineScopeWriter(nullptr);
    config().SetUpdateVersion(TFileVersion::Create(1, 2, 3, 4));
    config().SetUpdateChannelName("beta");
    config().SetLastUpdateInstall(QDateTime::currentDateTime());
    EXPECT_TRUE(machine().valueNames(kUpdateKey).isEmpty());
}

TEST_F(UpdateConfigTest, TheFeedAddressIsBuiltInUnlessTheMachineNamesOne) {
    EXPECT_EQ(config().Url_UpdateFeed(), "http://updates.example.invalid/update/channels/meta.json");
    // The registry value is the feed's folder; the file name meta.json is appended to it.
    machine().setString(kUpdateKey, "UpdateFeed", "https://mirror.example.invalid/feed/");
    EXPECT_EQ(config().Url_UpdateFeed(), "https://mirror.example.invalid/feed/meta.json");
}

TEST_F(UpdateConfigTest, ChannelAndModuleChoice) {
    ScopedMachineRoot root;
    TUpdateMetaManifest manifest;
    manifest.Channels().New()->SetName("stable");
    manifest.Channels().New()->SetName("Beta");
    // An unset channel name and one that matches no entry both give "stable", so a stale setting
    // still yields a channel. A null manifest gives null, which callers have to check for.
    EXPECT_EQ(config().GetUpdateChannel(&manifest)->Name(), "stable");
    machine().setString(kUpdateKey, "UpdateChannel", "BETA");
    // The stored name is matched without regard to case, and the result is the manifest's own
    // entry with its spelling, "Beta".
    EXPECT_EQ(config().GetUpdateChannel(&manifest)->Name(), "Beta");
    machine().setString(kUpdateKey, "UpdateChannel", "gone");
    EXPECT_EQ(config().GetUpdateChannel(&manifest)->Name(), "stable");
    EXPECT_EQ(config().GetUpdateChannel(nullptr), nullptr);

    TUpdateModule module;
    module.SetName("ZRB");
    module.SetTyp("Optional"); // not exactly "optional": an ordinary module
    EXPECT_TRUE(config().ShouldUpdateModule(&manifest, nullptr, &module));
    module.SetTyp("optional");
    // An optional module is wanted only if the application it names is installed. The same module
    // is accepted once the program file exists, and renaming it to QPN, which is not installed,
    // turns it down again.
    EXPECT_FALSE(config().ShouldUpdateModule(&manifest, nullptr, &module));
    machine().setString("Software\\Brakvik", "InstallDir", root.path() + "/zrb/");
    writeBytes(root.path() + "/zrb/Fastrion");
    EXPECT_TRUE(config().ShouldUpdateModule(&manifest, nullptr, &module));
    module.SetName("QPN");
    EXPECT_FALSE(config().ShouldUpdateModule(&manifest, nullptr, &module));
    // A null module is answered with true, not treated as an error.
    EXPECT_TRUE(config().ShouldUpdateModule(&manifest, nullptr, nullptr));
}

TEST_F(UpdateConfigTest, ThreadsShareOnePublishedConfiguration) {
    std::set<TCustomUpdateConfig*> seen;
    std::mutex guard;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            // Fetched before taking the lock, so the threads can really compete for the first
            // access; the mutex protects only the set.
            TCustomUpdateConfig* config = &GetUpdateConfig();
            std::lock_guard lock(guard);
            seen.insert(config);
        });
    // All threads must have finished before the set is read without the lock.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(*seen.begin(), &GetUpdateConfig());
}

// ---- the hook ----

class UpdateClientHookTest : public UpdateConfigTest {
protected:
    void SetUp() override {
        UpdateConfigTest::SetUp();
        auto shell = std::make_unique<platform::RecordingShell>();
        // The raw pointer is taken before the move because platform::Shell owns the object
        // afterwards. FShell only borrows it and must not be used once another shell is installed.
        FShell = shell.get();
        platform::Shell::install(std::move(shell));
    }
    void TearDown() override {
        platform::Shell::install(nullptr);
        UpdateConfigTest::TearDown();
    }
    platform::RecordingShell* FShell = nullptr;
};

TEST_F(UpdateClientHookTest, TheClientStartsWithItsArgumentWhenUpdatesAreEnabledAndTheFileExists) {
    // The build's machine root holds the stand-in client.
    const QString client = platform::KnownFolders::makerFolder() + "/Update/BrakvikUpdate";
    // Without this file no start would be recorded, so a missing client is reported here and not
    // as a wrong call count.
    ASSERT_TRUE(QFileInfo(client).isFile());
    RunUpdateClient("-started");
    RunUpdateClient("-closed");
    // An assertion that stops the test, because the lines below index into the calls.
    ASSERT_EQ(FShell->calls().size(), 2u);
    EXPECT_EQ(FShell->calls()[0].program, client);
    EXPECT_EQ(FShell->calls()[0].arguments, QStringList{"-started"});
    EXPECT_EQ(FShell->calls()[1].arguments, QStringList{"-closed"});
}

TEST_F(UpdateClientHookTest, KeinUpdateOrAMissingClientStartsNothing) {
    // The switch sits in the parent key, not in the Update key.
    machine().setDWord("Software\\Brakvik", "KeinUpdate", 1);
    RunUpdateClient("-started");
    EXPECT_TRUE(FShell->calls().empty());
    // Updates are enabled again so that only the missing client in the empty root can explain the
    // second result.
    machine().setDWord("Software\\Brakvik", "KeinUpdate", 0);
    ScopedMachineRoot empty;
    RunUpdateClient("-started");
    EXPECT_TRUE(FShell->calls().empty());
}

TEST_F(UpdateConfigTest, TheStandInClientRecordsItsArguments) {
    QTemporaryDir folder;
    const QString record = folder.filePath("record");
    const QByteArray old = qgetenv("FASTRION_UPDATE_CLIENT_RECORD");
    // Set before the first start, because a child process receives its environment when it is
    // launched.
    qputenv("FASTRION_UPDATE_CLIENT_RECORD", record.toUtf8());
    // The client writes from its own process, so the file is polled every 20 ms for up to 10
    // seconds. Counting newlines avoids accepting a half-written line, and on a timeout the last
    // content read is returned so the failed comparison shows it.
    const auto waitForLines = [&](int aLines) {
        QElapsedTimer timer;
        timer.start();
        QByteArray content;
        while (timer.elapsed() < 10000) {
            QFile file(record);
            if (file.open(QIODevice::ReadOnly)) content = file.readAll();
            if (content.count('\n') >= aLines) break;
            QThread::msleep(20);
        }
        return content;
    };
    RunUpdateClient("-started");
    EXPECT_EQ(waitForLines(1), "-started\n");
    // Started only after the first line has arrived, which fixes the order of the two lines in the
    // record.
    RunUpdateClient("-closed");
    EXPECT_EQ(waitForLines(2), "-started\n-closed\n");
    qputenv("FASTRION_UPDATE_CLIENT_RECORD", old);
}

TEST_F(UpdateClientHookTest, AfterAnInstallTheLastApplicationStartsAgainWhenItIsInstalled) {
    ScopedMachineRoot root;
    const QString zrb = root.path() + "/zrb/";
    machine().setString("Software\\Brakvik", "InstallDir", zrb);
    config().RememberLastApp("ZRB");
    config().Hook_InstallDoneShown(); // not installed
    EXPECT_TRUE(FShell->calls().empty());
    writeBytes(zrb + "Fastrion");
    // The remembered name was not used up by the call that found nothing installed, so the same
    // entry now leads to a start.
    config().Hook_InstallDoneShown();
    ASSERT_EQ(FShell->calls().size(), 1u);
    EXPECT_EQ(FShell->calls()[0].program, zrb + "Fastrion");
    EXPECT_TRUE(FShell->calls()[0].arguments.isEmpty());
    config().RememberLastApp("QPN");
    config().Hook_InstallDoneShown();
    // The count stays at 1 because QPN is remembered but not installed; the other, installed
    // application is not started in its place.
    EXPECT_EQ(FShell->calls().size(), 1u);
}
