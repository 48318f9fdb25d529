/*
 * Runs formatted text through the parser and checks how it is split into lines and runs, and which
 * height, colour, font, style and offset a run ends up with. The bulk is a table: a case holds an
 * input and its expected runs, and one parameterised body walks both side by side. The separate
 * tests cover what a table row can't express, namely styles switched on and off, a parser used
 * twice, and a caller's list that already holds text.
 */
#include "cad/scene/GLKVBTextParser.h"
#include "cad/scene/ACADColors.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// The expected colour comes from a registry of its own, so cases name a palette index instead of
// an RGB value. The colour is copied out before EndUse, so the entry isn't touched once it has
// been given back.
TColor PaletteEntry(int index) {
    TKVBCADColors registry;
    TKVBCADColor* entry = registry.BeginUse(index);
    const TColor color = entry->FrontProperties().Emission().PXColor();
    registry.EndUse(entry);
    return color;
}

// An unset optional means the attribute is not compared. Cases fill the fields by position, so one
// that checks only the offset writes {} for the five before it, and a new field belongs at the
// end.
struct ExpectedRun {
    QString text;
    std::optional<double> height = {};
    std::optional<TColor> color = {};
    std::optional<QString> font = {};
    std::optional<bool> bold = {};
    std::optional<bool> italic = {};
    std::optional<double> offset = {};
};

// The outer vector of lines holds one entry per text line, the inner one its runs. {{}} therefore
// means one line without runs, which is what empty input must give.
struct ParseCase {
    const char* name;
    QString input;
    double startHeight;
    QChar separator;
    std::vector<std::vector<ExpectedRun>> lines;
};

// GoogleTest finds this through the namespace of ParseCase, so it has to stay beside the struct.
// Failures then show the case name.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParserTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParserTable, GivesTheLinesAndRuns) {
    const ParseCase& c = GetParam();
    TGLTextACTextParser parser(nullptr);
    parser.SetDecimalSeparator(c.separator);
    TGLTextLines lines(nullptr);
    parser.Parse(c.input, c.startHeight, &lines);
    // ASSERT rather than EXPECT, because the loops index the expected vectors with the parser's
    // counts and a mismatch would read past their end.
    ASSERT_EQ(lines.Count(), int(c.lines.size()));
    for (int l = 0; l < lines.Count(); ++l) {
        const TGLTextItemList& line = *lines[l];
        ASSERT_EQ(line.Count(), int(c.lines[l].size())) << "line " << l;
        for (int r = 0; r < line.Count(); ++r) {
            const ExpectedRun& want = c.lines[l][r];
            const TGLTextItem& run = *line[r];
            const TGLTextDescription& d = run.TextDescription();
            SCOPED_TRACE(testing::Message() << "line " << l << " run " << r);
            EXPECT_EQ(run.Text(), want.text);
            if (want.height) EXPECT_DOUBLE_EQ(d.TextHeight(), *want.height);
            if (want.color) EXPECT_EQ(d.FontColor(), *want.color);
            if (want.font) EXPECT_EQ(d.Fontname(), *want.font);
            if (want.bold) EXPECT_EQ(d.TextStyle().contains(fsBold), *want.bold);
            if (want.italic) EXPECT_EQ(d.TextStyle().contains(fsItalic), *want.italic);
            if (want.offset) EXPECT_DOUBLE_EQ(d.VerticalOffset(), *want.offset);
        }
    }
}

// Palette index 1 must yield this colour.
const TColor kRed = RGBToColor(255, 0, 0);

// GroupHeightFactor starts at 5: the factor 2x gives 10 inside the braces, and 5 returns after
// them. Without a number, an absolute height becomes 8 while a factor leaves the 5 alone. Colour
// indexes are clamped, 300 to 255 and -3 to 0, and text that is no number also gives 255. The
// lambda's names must be unique and made of letters, digits or underscores, as GoogleTest
// requires.
INSTANTIATE_TEST_SUITE_P(
    Parser, ParserTable,
    testing::Values(
        ParseCase{"WordsAreRuns", "Hello World", 0, u'.', {{{"Hello "}, {"World"}}}},
        ParseCase{"NewParagraph", "a\\Pb", 0, u'.', {{{"a"}}, {{"b"}}}},
        ParseCase{"NewLineCodeX", "a\\Xb", 0, u'.', {{{"a"}}, {{"b"}}}},
        ParseCase{"EscapedBackslash", "\\\\", 0, u'.', {{{"\\"}}}},
        ParseCase{"EscapedBracesEndRuns", "\\{x\\}", 0, u'.', {{{"{"}, {"x}"}}}},
        ParseCase{"GroupHeightFactor", "{\\H2x;big}small", 5, u'.', {{{"big", 10}, {"small", 5}}}},
        ParseCase{"DefaultHeight", "x", 0, u'.', {{{"x", 8}}}},
        ParseCase{"HeightWithPoint", "\\H2.5;x", 0, u'.', {{{"x", 2.5}}}},
        ParseCase{"HeightWithPointUnderComma", "\\H2.5;x", 0, u',', {{{"x", 2.5}}}},
        ParseCase{"HeightWithCommaUnderComma", "\\H2,5;x", 0, u',', {{{"x", 2.5}}}},
        ParseCase{"HeightNoNumber", "\\Habc;x", 5, u'.', {{{"x", 8}}}},
        ParseCase{"HeightFactorNoNumber", "\\Habcx;x", 5, u'.', {{{"x", 5}}}},
        ParseCase{"ColourIndex", "\\C1;r", 0, u'.', {{{"r", {}, kRed}}}},
        ParseCase{"ColourNotANumber", "\\Cabc;r", 0, u'.', {{{"r", {}, PaletteEntry(255)}}}},
        ParseCase{"ColourAbove255", "\\C300;r", 0, u'.', {{{"r", {}, PaletteEntry(255)}}}},
        ParseCase{"ColourBelow0", "\\C-3;r", 0, u'.', {{{"r", {}, PaletteEntry(0)}}}},
        ParseCase{"ColourIntoGroup", "\\C1;a{b}", 0, u'.', {{{"a", {}, kRed}, {"b", {}, kRed}}}},
        ParseCase{"GroupRestoresColour", "{\\C1;a}b", 0, u'.', {{{"a", {}, kRed}, {"b", {}, 0}}}},
        ParseCase{"FontAndStyles", "\\Fsimplex|b1|i0;t", 0, u'.', {{{"t", {}, {}, "simplex", true, false}}}},
        ParseCase{"FontStylesOnly", "\\F|i1;t", 0, u'.', {{{"t", {}, {}, "Arial", false, true}}}},
        ParseCase{"StackUp", "{\\S1^ 2;}", 0, u'.', {{{"12", {}, {}, {}, {}, {}, 0.6}}}},
        ParseCase{"StackDown", "{\\S^ 2;}", 0, u'.', {{{"2", {}, {}, {}, {}, {}, -0.6}}}},
        ParseCase{
            "StackOffsetEndsWithGroup", "{\\S1^ 2;}x", 0, u'.', {{{"12"}, {"x", {}, {}, {}, {}, {}, 0.0}}}},
        ParseCase{"WidthIgnored", "\\W0.8;x", 0, u'.', {{{"x"}}}},
        ParseCase{"ObliqueIgnored", "\\Q15;x", 0, u'.', {{{"x"}}}},
        ParseCase{"UnterminatedParameter", "a\\A1", 0, u'.', {{{"a"}}}},
        ParseCase{"TrailingBackslashDropped", "a\\", 0, u'.', {{{"a"}}}},
        ParseCase{"SurplusClosingBrace", "}a}", 0, u'.', {{{"a"}}}},
        ParseCase{"NonBreakingSpace", "a\\~b", 0, u'.', {{{"a"}, {" "}, {"b"}}}},
        ParseCase{"Empty", "", 0, u'.', {{}}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(Parser, UnderlineAndStrikeOutSwitch) {
    TGLTextACTextParser parser(nullptr);
    // Capital codes switch a style on and small ones switch it off. No list is passed, so the
    // result is read from the parser's own lines.
    parser.Parse(QStringLiteral("\\L\\Oa\\l\\ob"), 0, nullptr);
    const TGLTextItemList& line = *parser.TextLines()[0];
    ASSERT_EQ(line.Count(), 2);
    EXPECT_EQ(line[0]->TextDescription().TextStyle(), (TGLFontStyles{fsUnderline, fsStrikeOut}));
    EXPECT_TRUE(line[1]->TextDescription().TextStyle().isEmpty());
}

TEST(Parser, ASecondParseReplacesOnlyTheCurrentLine) {
    TGLTextACTextParser parser(nullptr);
    parser.Parse(QStringLiteral("a\\Pb"), 0, nullptr);
    TGLTextLines lines(nullptr);
    // The parser keeps its lines between calls. The first text leaves "a" and "b" with "b"
    // current, so "c" takes the place of "b" and "a" survives.
    parser.Parse(QStringLiteral("c"), 0, &lines);
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[0]->GetItem(0)->Text(), "a");
    ASSERT_EQ(lines[1]->Count(), 1);
    EXPECT_EQ(lines[1]->GetItem(0)->Text(), "c");
}

TEST(Parser, ResultReplacesTheCallersTextAndAStreamParsesAlike) {
    TGLTextLines lines(nullptr);
    // Old content of two lines, one of them empty, has to vanish instead of being added to.
    lines.AddNew()->AddNew()->SetText(QStringLiteral("old"));
    lines.AddNew();
    const QString text = QStringLiteral("\\C1;x\\Py");
    QByteArray bytes;
    // The stream is UTF-16 with the low byte first and no byte order mark: x becomes 78 00.
    for (QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TGLTextACTextParser parser(nullptr);
    parser.Parse(buffer, 0, &lines);
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[0]->GetItem(0)->Text(), "x");
    EXPECT_EQ(lines[0]->GetItem(0)->TextDescription().FontColor(), kRed);
    EXPECT_EQ(lines[1]->GetItem(0)->Text(), "y");
}

} // namespace
