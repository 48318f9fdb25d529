// The export GetWRes of ViradurDNK.so: answers, ownership of the caller's variable, unloading, threads
// and the exported symbol set.
#include "LanguageLibrary.h"

#include <dlfcn.h>
#include <malloc.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <set>
#include <thread>

namespace {

// ASSERT_TRUE in SetUp is fatal, so a test body runs only with getWRes() set and may call it
// unchecked. Each test gets a fixture of its own and with it its own LanguageLibrary, so one test
// can unload without leaving the next a null function.
class ExportTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.loaded()) << languageLibraryPath() << ": " << library.error();
    }
    LanguageLibrary library;
};

TEST_F(ExportTest, AnswersTextsOfTheCatalogue) {
    const struct {
        int32_t id;
        std::u16string text;
    } cases[] = {
        {1000, u"Ny skinne"},
        {300033, u"Dansk"},
        {100004, u"&Ja"},
        {1332, u"Last %d"},
        {1586, u"Maksimale udnyttelse er %2f%%."},
        {1612, u"Filen er gemt i nyere version end det installerede program.\r\nForetag venligst update og "
               u"prøv igen."},
        {20014683, u"#"},
        // Beyond the shared catalogue: what the project page and the add-position dialog ask for.
        {400045, u"Skal de markerede positioner slettes?"},
        {400122, u"Unavngiven position"},
        {20000458, u"Før"},
        {20000459, u"Efter"},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a text() that left it untouched would
        // fail the check below.
        bool isNull = true;
        EXPECT_EQ(library.text(c.id, &isNull), c.text) << c.id;
        EXPECT_FALSE(isNull) << c.id;
    }
}

// An unknown id gives a real one-character string, not null; that sets it apart from an entry with
// empty text.
TEST_F(ExportTest, IdWithoutEntryAnswersQuestionMark) {
    // Among them the neighbours of the four texts the program asks for beyond the shared catalogue.
    for (int32_t id : {0, -1, 999, 1010, 1770, 300020, 300023, 400004, 400044, 400046, 400121, 400123,
                       20000000, 20000455, 20000457, INT32_MAX, INT32_MIN}) {
        bool isNull = true;
        EXPECT_EQ(library.text(id, &isNull), u"?") << id;
        EXPECT_FALSE(isNull) << id;
    }
}

// text() returns an empty string for a null answer as well as for an empty one, so only isNull
// proves that the variable came back null.
TEST_F(ExportTest, EmptyTextAnswersNull) {
    for (int32_t id : {1266, 300018, 20001188}) {
        bool isNull = false;
        EXPECT_EQ(library.text(id, &isNull), u"") << id;
        EXPECT_TRUE(isNull) << id;
    }
}

TEST_F(ExportTest, AnswerIsASystemStringOfExactLength) {
    SysChar* answer = nullptr;
    library.getWRes()(1000, &answer);
    ASSERT_NE(answer, nullptr);
    // The length counts the 9 characters of "Ny skinne" without the terminator, which must still
    // follow at index 9.
    EXPECT_EQ(SysStringByteLen(answer), 9u * sizeof(SysChar));
    EXPECT_EQ(answer[9], u'\0');
    SysFreeString(answer);
}

// A held string is released and replaced for every kind of answer (AddressSanitizer reports a leak or a
// double release; the allocation balance below catches a leak in a plain build too).
TEST_F(ExportTest, ReleasesTheStringTheVariableHeld) {
    const struct {
        int32_t id;
        bool answersNull;
        std::u16string text;
    } cases[] = {{1000, false, u"Ny skinne"}, {999, false, u"?"}, {1266, true, u""}};
    for (const auto& c : cases) {
        SysChar* variable = SysAllocString(u"held before the call");
        library.getWRes()(c.id, &variable);
        EXPECT_EQ(variable == nullptr, c.answersNull) << c.id;
        EXPECT_EQ(std::u16string(variable ? variable : u"", SysStringLen(variable)), c.text) << c.id;
        SysFreeString(variable);
    }

    SysChar* variable = SysAllocString(u"held before the call");
    // The variable holds one string at both measurements, so the bytes in use should hardly
    // differ.
    const size_t before = mallinfo2().uordblks;
    for (int round = 0; round < 20000; ++round) {
        // The rounds cycle through the three kinds of answer: round 0 asks for 1000, round 1 for
        // 999, round 2 for 1266. Losing the held string for just one kind would leave over 6000
        // strings behind, far beyond the 4096 bytes allowed.
        library.getWRes()(round % 3 == 0 ? 1000 : round % 3 == 1 ? 999 : 1266, &variable);
        // After a null answer the next round would have nothing to release.
        if (!variable) variable = SysAllocString(u"held again");
    }
    const size_t after = mallinfo2().uordblks;
    SysFreeString(variable);
    EXPECT_LT(after, before + 4096) << "held strings are not released";
}

TEST_F(ExportTest, NullVariableAddressIsIgnored) {
    library.getWRes()(1000, nullptr);
    library.getWRes()(999, nullptr);
}

TEST_F(ExportTest, AnswerOutlivesTheLibrary) {
    SysChar* text = nullptr;
    SysChar* unknown = nullptr;
    library.getWRes()(300033, &text);
    library.getWRes()(999, &unknown);
    library.unload();
    // RTLD_NOLOAD loads nothing and only tells whether the library is still resident. If it were,
    // reading the strings below would not prove that they live outside it.
    EXPECT_EQ(dlopen(languageLibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";
    EXPECT_EQ(std::u16string(text, SysStringLen(text)), u"Dansk");
    EXPECT_EQ(std::u16string(unknown, SysStringLen(unknown)), u"?");
    SysFreeString(text);
    SysFreeString(unknown);
}

TEST_F(ExportTest, CallsFromSeveralThreadsAgree) {
    const auto rows = readFixtureRows("verbatim-rows.tsv");
    ASSERT_FALSE(rows.empty());
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            // Each thread fills its own variable; the library and the unchanging rows are what
            // they share.
            SysChar* variable = nullptr;
            for (int round = 0; round < 20; ++round) {
                // Thread t starts at row t, so the threads tend to ask for different ids at the
                // same moment; thread 0 alone covers the first row.
                for (size_t i = t; i < rows.size(); ++i) {
                    library.getWRes()(rows[i].id, &variable);
                    if (std::u16string(variable ? variable : u"", SysStringLen(variable)) != rows[i].text)
                        ++mismatches;
                }
            }
            SysFreeString(variable);
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(ExportedSymbols, OnlyGetWResIsExported) {
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", QString::fromStdString(languageLibraryPath())});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    std::set<std::string> names;
    for (const QString& line :
         QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        // An nm line reads address, type, name, so the name is the last field.
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.isEmpty()) continue;
        // clang's function sanitizer (the sanitizer build) exports the type descriptors of the function types
        // it checks: _ZTIF… / _ZTSF….
        const QString name = fields.last();
        if (name.startsWith(QLatin1String("_ZTIF")) || name.startsWith(QLatin1String("_ZTSF"))) continue;
        names.insert(name.toStdString());
    }
    EXPECT_EQ(names, std::set<std::string>{"GetWRes"});
}

} // namespace
