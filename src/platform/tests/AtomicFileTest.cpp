#include "platform/AtomicFile.h"

#include "ScratchFolder.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class AtomicFile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FScratch->isValid());
        FPath = FScratch->filePath(QStringLiteral("settings.json"));
        writeFileAtomically(FPath, "old contents");
    }
    void TearDown() override { atomicfile_testing::setInterruptionHook(nullptr); }

    std::unique_ptr<QTemporaryDir> FScratch = makeScratchFolder();
    QString FPath;
};

} // namespace

TEST_F(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    writeFileAtomically(FPath, "new");
    EXPECT_EQ(readAll(FPath), "new");
    EXPECT_EQ(entries(FScratch->path()), QStringList{QStringLiteral("settings.json")});
}

TEST_F(AtomicFile, KeepsTheModeOfTheFileItReplaces) {
    ASSERT_EQ(::chmod(QFile::encodeName(FPath).constData(), 0640), 0);
    writeFileAtomically(FPath, "new");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(FPath).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(AtomicFile, FailureBeforeTheRenameLeavesTheOldFileAndRemovesTheTemporary) {
    QString seen;
    atomicfile_testing::setInterruptionHook([&](const QString& temporary) {
        seen = temporary;
        EXPECT_EQ(readAll(temporary), QByteArray(1000, 'x')) << "the data is in the temporary file";
        throw Exception(QStringLiteral("disk gone"));
    });
    EXPECT_THROW(writeFileAtomically(FPath, QByteArray(1000, 'x')), Exception);
    EXPECT_EQ(QFileInfo(seen).absolutePath(), QFileInfo(FPath).absolutePath())
        << "temporary in the same folder";
    EXPECT_EQ(readAll(FPath), "old contents");
    EXPECT_EQ(entries(FScratch->path()), QStringList{QStringLiteral("settings.json")});
}

TEST_F(AtomicFile, ProcessKilledInTheMiddleOfAWriteLeavesTheOldFileIntact) {
    // The child dies with the new data written but not yet renamed, as a crash or power cut would leave it.
    const QString path = FPath;
    EXPECT_EXIT(
        {
            atomicfile_testing::setInterruptionHook([](const QString&) { ::_exit(7); });
            writeFileAtomically(path, QByteArray(1 << 20, 'n'));
        },
        testing::ExitedWithCode(7), "");
    EXPECT_EQ(readAll(FPath), "old contents");
    // The next write still succeeds beside the stale temporary.
    writeFileAtomically(FPath, "after the crash");
    EXPECT_EQ(readAll(FPath), "after the crash");
}

TEST_F(AtomicFile, UnwritableFolderRaisesAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any folder";
    ASSERT_EQ(::chmod(QFile::encodeName(FScratch->path()).constData(), 0500), 0);
    EXPECT_THROW(writeFileAtomically(FPath, "new"), Exception);
    ::chmod(QFile::encodeName(FScratch->path()).constData(), 0700);
    EXPECT_EQ(readAll(FPath), "old contents");
}

TEST_F(AtomicFile, MissingFolderOrFolderAsTargetRaises) {
    EXPECT_THROW(writeFileAtomically(FScratch->filePath(QStringLiteral("no/such/file")), "x"), Exception);
    EXPECT_THROW(writeFileAtomically(FScratch->path(), "x"), Exception);
    EXPECT_THROW(writeFileAtomically(QString(), "x"), Exception);
}
