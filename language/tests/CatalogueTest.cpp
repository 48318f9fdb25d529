// The compiled catalogue against the committed fixtures: the id set, the exact rows and the placeholders.
#include "LanguageLibrary.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

namespace {

std::set<int32_t> readIdRanges() {
    std::ifstream in(testDataPath("id-ranges.txt"));
    EXPECT_TRUE(in.good());
    std::set<int32_t> ids;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto dash = line.find('-');
        const long first = std::stol(line.substr(0, dash));
        const long last = dash == std::string::npos ? first : std::stol(line.substr(dash + 1));
        for (long id = first; id <= last; ++id)
            ids.insert(int32_t(id));
    }
    return ids;
}

// The format placeholders of a text in order ("%s", "%d", "%.1f", "%2f", ...); "%%" and a bare "%" are none.
std::vector<std::string> placeholdersOf(const std::u16string& text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') continue;
        if (i + 1 < text.size() && text[i + 1] == u'%') {
            ++i;
            continue;
        }
        size_t k = i + 1;
        auto skipDigits = [&] {
            while (k < text.size() && text[k] >= u'0' && text[k] <= u'9')
                ++k;
        };
        skipDigits();
        if (k < text.size() && text[k] == u':') ++k, skipDigits();
        if (k < text.size() && text[k] == u'-') ++k;
        skipDigits();
        if (k < text.size() && text[k] == u'.') ++k, skipDigits();
        if (k < text.size() &&
            std::u16string_view(u"dusefgnmpxDUSEFGNMPX").find(text[k]) != std::u16string_view::npos) {
            found.emplace_back(text.begin() + i, text.begin() + k + 1);
            i = k;
        }
    }
    return found;
}

class CatalogueTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library.loaded()) << languageLibraryPath(); }
    LanguageLibrary library;
};

TEST(PlaceholderScan, FindsPlaceholdersInOrder) {
    EXPECT_EQ(placeholdersOf(u"Maksimale udnyttelse er %2f%%."), std::vector<std::string>{"%2f"});
    EXPECT_EQ(placeholdersOf(u"%s Anker %d"), (std::vector<std::string>{"%s", "%d"}));
    EXPECT_EQ(placeholdersOf(u"> %.1f og %0:s"), (std::vector<std::string>{"%.1f", "%0:s"}));
    EXPECT_TRUE(placeholdersOf(u"Tillad udnyttelse til 105%").empty());
    EXPECT_TRUE(placeholdersOf(u"mindre end 20% af total").empty());
}

// Sweeps every id up to past the last band: exactly the ids of the range list have an entry, and those the
// program asks for beyond it.
TEST_F(CatalogueTest, AnswersExactlyTheIdsOfTheRangeList) {
    std::set<int32_t> expected = readIdRanges();
    // the shared catalogue and the program's own texts (the start's notices and calculation failures, refused
    // project files, the save over another window's save, the settings files that fail while the program
    // runs)
    ASSERT_EQ(expected.size(), 1425u + 10u + 13u + 1u + 5u);
    expected.insert({400045, 400122, 20000458, 20000459});
    std::set<int32_t> answered;
    SysChar* answer = nullptr;
    for (int32_t id = -100; id <= 20100000; ++id) {
        library.getWRes()(id, &answer);
        if (!(answer && SysStringLen(answer) == 1 && answer[0] == u'?')) answered.insert(id);
    }
    SysFreeString(answer);
    std::vector<int32_t> extra, missing;
    std::set_difference(answered.begin(), answered.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    std::set_difference(expected.begin(), expected.end(), answered.begin(), answered.end(),
                        std::back_inserter(missing));
    EXPECT_TRUE(extra.empty()) << "first id outside the range list: " << extra.front();
    EXPECT_TRUE(missing.empty()) << "first id of the range list without an entry: " << missing.front();
}

TEST_F(CatalogueTest, RowsCallersDependOnStandExactly) {
    for (const auto& row : readFixtureRows("verbatim-rows.tsv")) {
        bool isNull = false;
        EXPECT_EQ(library.text(row.id, &isNull), row.text) << row.id;
        EXPECT_EQ(isNull, row.text.empty()) << row.id;
    }
}

TEST_F(CatalogueTest, PlaceholdersStandInTheOrderCallersFillThem) {
    std::set<int32_t> withPlaceholders;
    for (const auto& row : readFixtureRows("placeholder-rows.tsv")) {
        withPlaceholders.insert(row.id);
        std::vector<std::string> expected;
        std::istringstream words(std::string(row.text.begin(), row.text.end()));
        for (std::string word; words >> word;)
            expected.push_back(word);
        EXPECT_EQ(placeholdersOf(library.text(row.id)), expected) << row.id;
    }
    ASSERT_FALSE(withPlaceholders.empty());
    for (int32_t id : readIdRanges()) {
        if (withPlaceholders.count(id)) continue;
        EXPECT_TRUE(placeholdersOf(library.text(id)).empty())
            << id << " carries a placeholder no caller fills";
    }
}

// Every text whose wording is ours (not a row callers depend on exactly) is Danish: no English or German word
// stands in it. The privacy policy is the one text kept in English.
TEST_F(CatalogueTest, OurOwnWordingIsDanish) {
    std::set<int32_t> quoted = {20014677};
    for (const auto& row : readFixtureRows("verbatim-rows.tsv"))
        quoted.insert(row.id);
    static const QRegularExpression foreign(
        QStringLiteral("(?<!\\w)(the|and|with|please|your|you|is|are|of|for the|password|download|ltd|street|"
                       "city|die|das|und|mit|für|nicht|ist|eine?|zu|von|bei)(?!\\w)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    for (int32_t id : readIdRanges()) {
        if (quoted.count(id)) continue;
        const QString text = QString::fromStdU16String(library.text(id));
        const QRegularExpressionMatch match = foreign.match(text);
        EXPECT_FALSE(match.hasMatch())
            << id << ": \"" << match.captured().toStdString() << "\" in " << text.toStdString();
    }
}

} // namespace
