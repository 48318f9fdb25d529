#include "platform/FileVersion.h"

#include "ScratchFolder.h"
#include "TestLibrary.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include <cstring>

using namespace platform;

namespace {

QString fromBytes(const QByteArray& bytes) {
    return fileVersionFromBytes(bytes.constData(), bytes.size());
}

// Replaces the first occurrence of `from` by `to` (same length).
QByteArray patched(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
    // Equal lengths matter because the ELF headers hold file offsets, which would no longer fit if
    // bytes moved. EXPECT is used since ASSERT cannot leave a function that returns a value; when
    // nothing is found, the bytes come back unchanged.
    const qsizetype at = bytes.indexOf(from);
    EXPECT_GE(at, 0) << from.toStdString();
    if (at >= 0) bytes.replace(at, to.size(), to);
    return bytes;
}

} // namespace

TEST(FileVersion, BuiltLibraryAndExecutableCarryTheirVersions) {
    EXPECT_EQ(fileVersion(testLibraryPath()), QStringLiteral("2.7.1.8"));
    EXPECT_EQ(fileVersion(QCoreApplication::applicationFilePath()),
              QStringLiteral(FASTRION_TEST_PROJECT_VERSION));
    EXPECT_EQ(fromBytes(readFileBytes(testLibraryPath())), QStringLiteral("2.7.1.8"));
}

TEST(FileVersion, FilesWithoutTheSectionHaveAnEmptyVersion) {
    auto scratch = makeScratchFolder();
    const QString text = scratch->filePath(QStringLiteral("text.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is split because a \x escape takes in all hex digits that follow, and the E of
    // "ELF" is one. The text starts with the ELF mark, so that mark alone must not be enough.
    file.write("\x7F"
               "ELF but not really");
    file.close();
    EXPECT_TRUE(fileVersion(text).isEmpty());
    EXPECT_TRUE(fileVersion(scratch->filePath(QStringLiteral("missing"))).isEmpty());
    EXPECT_TRUE(fileVersion(scratch->path()).isEmpty()) << "a folder";
    // This device never ends, so a reader that tried to read it whole would not return.
    EXPECT_TRUE(fileVersion(QStringLiteral("/dev/zero")).isEmpty()) << "not a regular file";
    EXPECT_TRUE(fileVersionFromBytes(nullptr, 0).isEmpty());

    const QByteArray library = readFileBytes(testLibraryPath());
    // The version bytes are still in the file; only the section name differs, so the section must
    // be found by its name.
    EXPECT_TRUE(fromBytes(patched(library, ".fastrion_version", ".fastrion_versiom")).isEmpty());
}

TEST(FileVersion, OnlyAWellFormedVersionCounts) {
    const QByteArray library = readFileBytes(testLibraryPath());
    struct Case {
        const char* stored; // same length as "2.7.1.8"
        const char* expected;
    } cases[] = {{"2.7.1.8", "2.7.1.8"}, {"2.7.1\0\0", ""}, {"2.7.1.x", ""},
                 {"2..1.8", ""},         {"2.7.18.", ""},   {"1.2.3.4", "1.2.3.4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(fromBytes(patched(library, QByteArray("2.7.1.8\0", 8), QByteArray(c.stored, 7))),
                  QString::fromLatin1(c.expected));
    }
}

TEST(FileVersion, TruncatedAndDamagedFilesStopSafely) {
    const QByteArray library = readFileBytes(testLibraryPath());
    ASSERT_GT(library.size(), 64);
    // Every truncation: no crash, and no version unless the needed bytes are all there.
    for (qsizetype size = 0; size < library.size(); size += (size < 128 ? 1 : 97)) {
        // Sizes rise by 1 up to 128, which takes in each cut through the 64-byte ELF header, and
        // then by 97 to keep the run short. As 97 is odd, the later ends fall on varying
        // alignments.
        const QString version = fileVersionFromBytes(library.constData(), size);
        EXPECT_TRUE(version.isEmpty() || version == QStringLiteral("2.7.1.8"));
    }
    // Damaged header fields: section table offset, entry size, count and name-table index.
    struct Field {
        int offset;
        int width;
    } fields[] = {{0x28, 8}, {0x3A, 2}, {0x3C, 2}, {0x3E, 2}, {4, 1}, {5, 1}};
    // Offsets 4 and 5 are the ELF marks for word size and byte order. An offset filled with 0xFF
    // is the largest 64-bit number, so adding a size to it wraps round. A fill may also leave a
    // field as it was, such as 0x01 for little-endian, so the right version is accepted too.
    for (const Field& f : fields) {
        for (const unsigned char fill : {0x00, 0x01, 0x7F, 0xFF}) {
            QByteArray damaged = library;
            std::memset(damaged.data() + f.offset, fill, size_t(f.width));
            const QString version = fromBytes(damaged);
            EXPECT_TRUE(version.isEmpty() || version == QStringLiteral("2.7.1.8"))
                << f.offset << " " << int(fill);
        }
    }
}

TEST(FileVersion, TheFileReaderAnswersAsTheReaderOfBytes) {
    // The file is read in blocks ahead of the reader: cut and damaged files, with the ends at every kind of
    // place, must give what the same bytes in memory give.
    const QByteArray library = readFileBytes(testLibraryPath());
    auto scratch = makeScratchFolder();
    const QString path = scratch->filePath(QStringLiteral("library.so"));
    // An ASSERT in the lambda leaves only the lambda, so the remaining cases still run.
    const auto check = [&](const QByteArray& bytes, const std::string& what) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Closed before the comparison, so that all bytes are on disk when fileVersion opens the
        // path.
        file.close();
        EXPECT_EQ(fileVersion(path), fromBytes(bytes)) << what;
    };
    check(library, "whole");
    // 63 and 64 lie on either side of a complete ELF header, 4095 and 4097 on either side of 4 KB.
    // Cutting 64 bytes from the end takes away as much as one entry of the section table.
    for (const qsizetype size : {qsizetype(0), qsizetype(63), qsizetype(64), qsizetype(4095), qsizetype(4097),
                                 library.size() / 2, library.size() - 64, library.size() - 1})
        check(library.left(size), "cut to " + std::to_string(size));
    QByteArray damaged = library;
    std::memset(damaged.data() + 0x3E, 0xFF, 2); // the name-table index
    check(damaged, "name-table index");
    // Here both readers have a version to find, so the comparison does not rest on damaged input
    // alone.
    check(patched(library, QByteArray("2.7.1.8\0", 8), QByteArray("1.2.3.4\0", 8)), "another version");
}
