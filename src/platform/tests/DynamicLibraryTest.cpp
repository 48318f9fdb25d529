/*
 * Checks that DynamicLibrary::load returns a usable library, or null with a reason in the error
 * string. After the plain case come the refusals: relative paths, files or folders anyone may
 * write, links leading into such folders, and missing, broken or cut files. The fixture works on a
 * copy of the test library in its own folder, because the tests change modes and contents. Many
 * refusals also check the message, which shows that the expected rule refused the file and not
 * some other failure.
 */
#include "platform/DynamicLibrary.h"

#include "ScratchFolder.h"
#include "TestLibrary.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using platform::DynamicLibrary;

namespace {

// A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
void chmodPath(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class DynamicLibraryPaths : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FScratch->isValid());
        FFolder = FScratch->filePath(QStringLiteral("dll"));
        ASSERT_TRUE(QDir().mkpath(FFolder));
        // Set explicitly, because the mode that mkpath leaves depends on the umask of whoever runs
        // the tests.
        chmodPath(FFolder, 0755);
        FCopy = FFolder + QStringLiteral("/Copy.so");
        ASSERT_TRUE(QFile::copy(testLibraryPath(), FCopy));
        chmodPath(FCopy, 0755);
    }
    // Calls chmod directly and ignores the result, since TearDown also runs when SetUp failed
    // before the folder existed.
    void TearDown() override { ::chmod(QFile::encodeName(FFolder).constData(), 0755); }

    std::unique_ptr<QTemporaryDir> FScratch = makeScratchFolder();
    QString FFolder;
    QString FCopy;
};

} // namespace

TEST(DynamicLibrary, LoadsResolvesAndUnloads) {
    // Starts with a text so that the check below proves that a successful load clears it.
    QString error = QStringLiteral("stale");
    auto library = DynamicLibrary::load(testLibraryPath(), &error);
    ASSERT_TRUE(library) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    // The signature is the caller's promise; nothing compares it with the function in the library.
    auto answer = library->function<int32_t (*)()>("fastrion_test_answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(library->symbol("no_such_symbol"), nullptr);
    EXPECT_EQ(library->symbol("fastrion_binary_version"), nullptr) << "hidden symbols stay hidden";
    // From here on `answer` points into unloaded code and must not be called.
    library->unload();
    EXPECT_EQ(library->symbol("fastrion_test_answer"), nullptr);
    library->unload(); // twice is harmless
}

TEST(DynamicLibrary, RelativePathsAreRefused) {
    // The system loader would look for a bare name along its search path and resolve the others
    // against the current folder, so the file loaded would depend on the environment.
    for (const char* path : {"PlatformTestLibrary.so", "./x.so", "dll/Tervane.so", "../x.so", ""}) {
        SCOPED_TRACE(path);
        QString error;
        EXPECT_EQ(DynamicLibrary::load(QString::fromLatin1(path), &error), nullptr);
        EXPECT_TRUE(error.contains(QStringLiteral("not absolute"))) << error.toStdString();
    }
}

TEST_F(DynamicLibraryPaths, CopyInAPrivateFolderLoads) {
    QString error;
    // The counterpart to the refusals below: the unchanged copy loads, so their failures come from
    // what each test changes.
    EXPECT_TRUE(DynamicLibrary::load(FCopy, &error)) << error.toStdString();
}

TEST_F(DynamicLibraryPaths, WorldWritableFileIsRefused) {
    // Adds write permission for others only; the folder keeps 0755, so the file's own mode must be
    // what is refused.
    chmodPath(FCopy, 0757);
    QString error;
    EXPECT_EQ(DynamicLibrary::load(FCopy, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("may be written by anyone"))) << error.toStdString();
}

TEST_F(DynamicLibraryPaths, WorldWritableFolderIsRefused) {
    // The file itself stays at 0755. Whoever may write its folder can still put another file in
    // its place, so the folder's mode counts as well.
    chmodPath(FFolder, 0777);
    QString error;
    EXPECT_EQ(DynamicLibrary::load(FCopy, &error), nullptr);
    EXPECT_TRUE(error.contains(FFolder)) << error.toStdString();
}

TEST_F(DynamicLibraryPaths, LinkIntoAWorldWritableFolderIsRefused) {
    const QString open = FScratch->filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkpath(open));
    chmodPath(open, 0777);
    const QString target = open + QStringLiteral("/Lib.so");
    ASSERT_TRUE(QFile::copy(testLibraryPath(), target));
    // The link lies in the private folder and only its target lies in the open one. The error must
    // name the target's folder, so the check has to follow the link.
    const QString link = FFolder + QStringLiteral("/Link.so");
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    EXPECT_EQ(DynamicLibrary::load(link, &error), nullptr);
    EXPECT_TRUE(error.contains(open)) << error.toStdString();
}

TEST_F(DynamicLibraryPaths, StickyWorldWritableFolderAboveOurOwnFolderIsAccepted) {
    // Like /tmp: anyone may add entries, but only the owner may replace ours.
    const QString sticky = FScratch->filePath(QStringLiteral("sticky"));
    ASSERT_TRUE(QDir().mkpath(sticky + QStringLiteral("/own")));
    // The leading 1 is the sticky bit, the difference from the 0777 refused above. The folder that
    // holds the library directly stays at 0755.
    chmodPath(sticky, 01777);
    chmodPath(sticky + QStringLiteral("/own"), 0755);
    const QString path = sticky + QStringLiteral("/own/Lib.so");
    ASSERT_TRUE(QFile::copy(testLibraryPath(), path));
    chmodPath(path, 0755);
    QString error;
    EXPECT_TRUE(DynamicLibrary::load(path, &error)) << error.toStdString();
    chmodPath(sticky, 0755);
}

TEST_F(DynamicLibraryPaths, MissingOrBrokenFilesFailWithAReason) {
    QString error;
    EXPECT_EQ(DynamicLibrary::load(FFolder + QStringLiteral("/Missing.so"), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(DynamicLibrary::load(FFolder, &error), nullptr) << "a folder";
    const QString junk = FFolder + QStringLiteral("/Junk.so");
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a library");
    }
    EXPECT_EQ(DynamicLibrary::load(junk, &error), nullptr);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot load"))) << error.toStdString();
}

// A library cut short is refused before the loader maps it (which would end the process when it touches a
// page beyond the end); so is one whose header points its tables beyond the end.
TEST_F(DynamicLibraryPaths, ATruncatedLibraryIsRefusedBeforeItIsMapped) {
    const QByteArray whole = readFileBytes(FCopy);
    ASSERT_GT(whole.size(), 4096);
    QByteArray pointingOut = whole;
    const uint64_t beyond = uint64_t(whole.size()) + 64;
    // Written in the byte order of this machine, which the library shares because it is loaded
    // here.
    std::memcpy(pointingOut.data() + 0x28, &beyond, sizeof beyond); // e_shoff
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"half", whole.left(whole.size() / 2)},
        {"all but the last byte", whole.left(whole.size() - 1)},
        {"the header only", whole.left(64)},
        {"section table beyond the end", pointingOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = FFolder + QStringLiteral("/Cut.so");
        QFile::remove(path);
        {
            // The inner block closes the file, which writes out its buffer, before load looks at
            // it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        QString error;
        EXPECT_EQ(DynamicLibrary::load(path, &error), nullptr);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot load ") + path)) << error.toStdString();
    }
    QString error;
    // The whole copy still loads, so the refusals above come from the damage and not from the
    // folder.
    EXPECT_TRUE(DynamicLibrary::load(FCopy, &error)) << error.toStdString();
}
