/*
 * Runs writeFileAtomically on real files in a scratch folder and checks that the target holds
 * either its old or its new bytes. The fixture first writes "old contents", so an untouched file
 * can be told from a replaced one. The interruption hook gets the temporary's path when the data
 * is written but not yet renamed; tests use that moment to throw, to end the process or to start a
 * second write. Listing the folder afterwards shows which temporaries were removed and which were
 * kept.
 */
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

// The marker keeps a file that cannot be opened from passing as an empty one in a comparison.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// QDir::Hidden is needed because the temporaries' names start with a dot. QDir sorts by name
// unless told otherwise, so tests can compare the whole list in order.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class AtomicFile : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs without its folder.
        ASSERT_TRUE(FScratch->isValid());
        FPath = FScratch->filePath(QStringLiteral("settings.json"));
        writeFileAtomically(FPath, "old contents");
    }
    // Runs even after a failed assertion. The hooks capture locals of the test by reference, so
    // one left in place would refer to variables that are gone.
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
    // 0640 is neither the 0600 of mkstemp nor the 0644 that the common umask 022 gives, so a
    // default mode would show up here.
    ASSERT_EQ(::chmod(QFile::encodeName(FPath).constData(), 0640), 0);
    writeFileAtomically(FPath, "new");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(FPath).constData(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(AtomicFile, FailureBeforeTheRenameLeavesTheOldFileAndRemovesTheTemporary) {
    QString seen;
    atomicfile_testing::setInterruptionHook([&](const QString& temporary) {
        seen = temporary;
        // A second QFile sees only what has been handed to the system, so this fails if data still
        // sits in a buffer of the writer.
        EXPECT_EQ(readAll(temporary), QByteArray(1000, 'x')) << "the data is in the temporary file";
        throw Exception(QStringLiteral("disk gone"));
    });
    EXPECT_THROW(writeFileAtomically(FPath, QByteArray(1000, 'x')), Exception);
    // rename replaces a file in one step only within one file system, hence the demand for the
    // same folder.
    EXPECT_EQ(QFileInfo(seen).absolutePath(), QFileInfo(FPath).absolutePath())
        << "temporary in the same folder";
    EXPECT_EQ(readAll(FPath), "old contents");
    EXPECT_EQ(entries(FScratch->path()), QStringList{QStringLiteral("settings.json")});
}

TEST_F(AtomicFile, ProcessKilledInTheMiddleOfAWriteLeavesTheOldFileIntact) {
    // The child dies with the new data written but not yet renamed, as a crash or power cut would leave it.
    const QString path = FPath;
    // The statement runs in a child process, so the hook is never set in the parent and the later
    // write there runs through. _exit runs no destructors or exit handlers, which is why the
    // temporary stays behind.
    EXPECT_EXIT(
        {
            atomicfile_testing::setInterruptionHook([](const QString&) { ::_exit(7); });
            writeFileAtomically(path, QByteArray(1 << 20, 'n'));
        },
        testing::ExitedWithCode(7), "");
    EXPECT_EQ(readAll(FPath), "old contents");
    EXPECT_EQ(entries(FScratch->path()).size(), 2) << "the killed write left its temporary";
    // The next write succeeds and removes the stale temporary, which nobody holds locked any more.
    writeFileAtomically(FPath, "after the crash");
    EXPECT_EQ(readAll(FPath), "after the crash");
    EXPECT_EQ(entries(FScratch->path()), QStringList{QStringLiteral("settings.json")});
}

TEST_F(AtomicFile, StaleTemporariesBeyondOneReadOfTheFolderGoAndLinksNamedLikeThemStay) {
    // Enough long names that the folder is read in several batches.
    const QString stale = QStringLiteral(".settings.json.tmp-") + QString(200, QLatin1Char('s'));
    // Each name has 220 to 222 characters, below the usual limit of 255, which makes about 88 KB
    // of names in all. Each file is closed at the end of its round, so nothing holds it when the
    // clean-up comes.
    for (int i = 0; i < 400; ++i) {
        QFile file(FScratch->filePath(stale + QString::number(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString target = FScratch->filePath(QStringLiteral("elsewhere.txt"));
    writeFileAtomically(target, "keep");
    const QString link = FScratch->filePath(QStringLiteral(".settings.json.tmp-link"));
    // The link's name matches the pattern of a stale temporary. The checks below show that the
    // clean-up neither removes the link nor follows it to the file it points to.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);

    writeFileAtomically(FPath, "new");
    EXPECT_EQ(readAll(FPath), "new");
    EXPECT_EQ(entries(FScratch->path()),
              (QStringList{QStringLiteral(".settings.json.tmp-link"), QStringLiteral("elsewhere.txt"),
                           QStringLiteral("settings.json")}));
    EXPECT_EQ(readAll(target), "keep");
}

TEST_F(AtomicFile, AWriteInProgressKeepsItsTemporaryWhileAnotherWriteOfTheFileCleansUp) {
    // Temporaries of other files in the folder are never touched.
    const QString other = FScratch->filePath(QStringLiteral(".other.json.tmp-left"));
    writeFileAtomically(other, "not ours");
    bool nested = false;
    atomicfile_testing::setInterruptionHook([&](const QString& temporary) {
        // The inner write calls this hook again; without the flag the writes would nest without
        // end.
        if (nested) return;
        nested = true;
        // Both writes run in the same process, so the lock must hold between two separate opens of
        // the file. Classic fcntl record locks belong to the process and would not stop the inner
        // clean-up.
        writeFileAtomically(FPath, "second"); // runs its clean-up while the first write holds its temporary
        EXPECT_TRUE(QFileInfo::exists(temporary)) << "a locked temporary is kept";
    });
    writeFileAtomically(FPath, "first");
    EXPECT_EQ(readAll(FPath), "first") << "the write in progress finished after the other";
    EXPECT_EQ(entries(FScratch->path()),
              (QStringList{QStringLiteral(".other.json.tmp-left"), QStringLiteral("settings.json")}));
}

TEST_F(AtomicFile, UnwritableFolderRaisesAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any folder";
    // 0500 still allows listing and entering the folder but not adding an entry. The old file
    // itself stays writable, so a writer that overwrote it in place would not fail here.
    ASSERT_EQ(::chmod(QFile::encodeName(FScratch->path()).constData(), 0500), 0);
    // EXPECT rather than ASSERT, so that the test goes on to restore the mode; without write
    // permission the folder could not be emptied.
    EXPECT_THROW(writeFileAtomically(FPath, "new"), Exception);
    ::chmod(QFile::encodeName(FScratch->path()).constData(), 0700);
    EXPECT_EQ(readAll(FPath), "old contents");
}

TEST_F(AtomicFile, MissingFolderOrFolderAsTargetRaises) {
    EXPECT_THROW(writeFileAtomically(FScratch->filePath(QStringLiteral("no/such/file")), "x"), Exception);
    EXPECT_THROW(writeFileAtomically(FScratch->path(), "x"), Exception);
    EXPECT_THROW(writeFileAtomically(QString(), "x"), Exception);
    // The reason reaches the user in the program's language, followed by the system's own text.
    try {
        // EXPECT_THROW discards the exception, so the call is repeated to read its message. Were
        // nothing thrown, the checks in the handler would be skipped; the first line of this test
        // covers that case with the same path.
        writeFileAtomically(FScratch->filePath(QStringLiteral("no/such/file")), "x");
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Kan ikke skrive \"")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("kan ikke oprette en midlertidig fil (")))
            << e.message().toStdString();
    }
}
