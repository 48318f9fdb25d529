// Scope files that fail while the program runs: with a trouble handler set, no call raises; the damaged
// file is kept as it is, the values are kept, and the handler names the file and what failed.
#include "foundation/xRegistry.h"
#include "platform/AtomicFile.h"
#include "platform/KnownFolders.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <vector>

using platform::SettingsError;
using platform::SettingsStore;
using platform::UnreadableSettingsFile;
using Failure = SettingsError::Failure;

namespace {

const QString kKey = QStringLiteral("Software\\Brakvik\\Options");
const QString kName = QStringLiteral("Language");

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Scopes over files of their own in a scratch folder, the user's holding Language = "DAN".
class SettingsTrouble : public testing::Test {
protected:
    void SetUp() override {
        FSavedUser = qgetenv("FASTRION_USER_ROOT");
        FSavedMachine = qgetenv("FASTRION_MACHINE_ROOT");
        qputenv("FASTRION_USER_ROOT", FScratch.filePath(QStringLiteral("user")).toUtf8());
        qputenv("FASTRION_MACHINE_ROOT", FScratch.filePath(QStringLiteral("machine")).toUtf8());
        UserFile = platform::KnownFolders::userConfig() + QStringLiteral("/registry.json");
        MachineFile = platform::KnownFolders::machineRoot() + QStringLiteral("/registry.json");
        QDir().mkpath(platform::KnownFolders::machineRoot());
        platform::writeFileAtomically(
            MachineFile, "{\"Software\\\\Brakvik\\\\Options\": {\"Server\": {\"string\": \"a\"}}}");
        reopen();
        TRegistryHelper::SetSettingsTrouble([this](const UnreadableSettingsFile& f) { Told.push_back(f); });
    }
    // Sound scope files again, nothing told.
    void reopen() {
        QFile::remove(platform::KnownFolders::userConfig());
        QDir(platform::KnownFolders::userConfig()).removeRecursively();
        ASSERT_TRUE(SettingsStore::openScopes().empty());
        ASSERT_TRUE(TRegistryHelper::SetString(HKEY_CURRENT_USER, kKey, kName, QStringLiteral("DAN")));
        Told.clear();
    }
    void TearDown() override {
        TRegistryHelper::SetSettingsTrouble(nullptr);
        SettingsStore::install(nullptr, nullptr);
        qputenv("FASTRION_USER_ROOT", FSavedUser);
        qputenv("FASTRION_MACHINE_ROOT", FSavedMachine);
    }
    static QString language() {
        return TRegistryHelper::GetStringOrDefault(HKEY_CURRENT_USER, kKey, kName, QStringLiteral("none"));
    }

    QTemporaryDir FScratch;
    QString UserFile, MachineFile;
    std::vector<UnreadableSettingsFile> Told;

private:
    QByteArray FSavedUser, FSavedMachine;
};

} // namespace

// Another program writes into the user's file: garbage keeps the values last read (in a new file, the
// garbage kept aside); a value of a wrong kind is taken as missing (the file kept aside as well).
TEST_F(SettingsTrouble, AUserFileDamagedWhileRunningIsKeptAsideAndTold) {
    struct Case {
        const char* name;
        QByteArray written;
        Failure failure;
        QString expected; // the value read afterwards
    };
    const std::vector<Case> cases = {
        {"random bytes", QByteArray("\x8f\x01{[ not json", 14), Failure::Read, QStringLiteral("DAN")},
        {"truncated", QByteArray("{\"Software\\\\Brakvik\\\\Options\": {\"Lang"), Failure::Read,
         QStringLiteral("DAN")},
        {"wrong kind", QByteArray("{\"Software\\\\Brakvik\\\\Options\": {\"Language\": {\"dword\": 3}}}"),
         Failure::WrongKind, QStringLiteral("none")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TRegistryHelper::SetString(HKEY_CURRENT_USER, kKey, kName, QStringLiteral("DAN")));
        QFile::remove(UserFile + QStringLiteral(".damaged"));
        Told.clear();
        platform::writeFileAtomically(UserFile, c.written);

        EXPECT_EQ(language(), c.expected);
        ASSERT_EQ(Told.size(), 1u);
        EXPECT_EQ(Told[0].file, UserFile);
        EXPECT_FALSE(Told[0].machine);
        EXPECT_EQ(Told[0].whileRunning, c.failure);
        EXPECT_EQ(Told[0].keptAs, UserFile + QStringLiteral(".damaged"));
        EXPECT_EQ(bytesOf(Told[0].keptAs), c.written);
        // The scope goes on in the file; the damaged copy is never written over.
        ASSERT_TRUE(TRegistryHelper::SetString(HKEY_CURRENT_USER, kKey, QStringLiteral("Other"), c.name));
        EXPECT_EQ(SettingsStore::fromJson(bytesOf(UserFile))->getString(kKey, kName),
                  c.failure == Failure::Read ? std::optional<QString>(QStringLiteral("DAN")) : std::nullopt);
        EXPECT_EQ(bytesOf(Told[0].keptAs), c.written);
        EXPECT_EQ(Told.size(), 1u);
    }
}

// The user's file cannot be written (the disk is full; the folder is gone and a file has its name): the
// change lives on in memory for this run, told once, and the file is left as it is.
TEST_F(SettingsTrouble, AUserFileThatCannotBeWrittenKeepsTheChangeForTheRunAndIsTold) {
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> fail;
        bool fileStays;
    };
    const std::vector<Case> cases = {
        {"disk full",
         [](const QString&) {
             platform::atomicfile_testing::setInterruptionHook(
                 [](const QString&) { throw Exception(QStringLiteral("No space left on device")); });
         },
         true},
        {"folder replaced by a file",
         [](const QString& folder) {
             QDir(folder).removeRecursively();
             platform::writeFileAtomically(folder, "not a folder");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        const QString folder = platform::KnownFolders::userConfig();
        const QByteArray before = bytesOf(UserFile);
        c.fail(folder);

        EXPECT_TRUE(TRegistryHelper::SetString(HKEY_CURRENT_USER, kKey, kName, QStringLiteral("ENG")));
        EXPECT_TRUE(TRegistryHelper::SetInteger(HKEY_CURRENT_USER, kKey, QStringLiteral("Left"), 40));
        platform::atomicfile_testing::setInterruptionHook(nullptr);
        EXPECT_EQ(language(), QStringLiteral("ENG"));
        ASSERT_EQ(Told.size(), 1u);
        EXPECT_EQ(Told[0].file, UserFile);
        EXPECT_EQ(Told[0].whileRunning, Failure::Write);
        EXPECT_TRUE(Told[0].keptAs.isEmpty());
        if (c.fileStays)
            EXPECT_EQ(bytesOf(UserFile), before);
        else
            EXPECT_EQ(bytesOf(folder), QByteArray("not a folder"));
    }
}

// The machine's file is never changed: garbage written into it keeps the values last read.
TEST_F(SettingsTrouble, AMachineFileDamagedWhileRunningStaysAsItIsAndIsTold) {
    platform::writeFileAtomically(MachineFile, "\x01\x02 no json");
    EXPECT_EQ(TRegistryHelper::GetStringOrDefault(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("Server"), {}),
              QStringLiteral("a"));
    ASSERT_EQ(Told.size(), 1u);
    EXPECT_TRUE(Told[0].machine);
    EXPECT_EQ(Told[0].file, MachineFile);
    EXPECT_EQ(Told[0].whileRunning, Failure::Read);
    EXPECT_TRUE(Told[0].keptAs.isEmpty());
    EXPECT_EQ(bytesOf(MachineFile), QByteArray("\x01\x02 no json"));
}

// Without a handler (the start) the error still reaches the caller, which takes the file as missing itself.
TEST_F(SettingsTrouble, WithoutAHandlerTheErrorReachesTheCaller) {
    TRegistryHelper::SetSettingsTrouble(nullptr);
    platform::writeFileAtomically(UserFile, "garbage");
    EXPECT_THROW(language(), SettingsError);
    EXPECT_EQ(bytesOf(UserFile), QByteArray("garbage"));
}
