/*
 * Tests the RTF strings built by TRTF from two sides: against literal text, and by reading them
 * back with RichText::fromRtf. The small methods such as Bold, Sub or Tab return bare fragments
 * that are joined with +; Text and UnicodeText then put header and closing brace around the
 * result. UnicodeText leaves braces and backslashes alone so that fragments survive, which is why
 * literal text goes through EscapeRtfPlainText first. SetLanguage affects the headers made after
 * it.
 */
#include "reports/RTF.h"

#include "report/engine/RichText.h"

#include <gtest/gtest.h>

using report::RichText;
using report::Script;

namespace {
// The outer group stays open: the closing brace comes from Text or UnicodeText, hence the extra }
// at the end of the expected documents. The last space ends the control word \f0 and is not
// printed.
const QString kLatin = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{"
                                      "\\f0\\fswiss\\fprq2\\fcharset0 MetaPro-Normal;}}\\fs20\\f0 ");
const QString kChinese = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\fs20\\f0 ");
} // namespace

TEST(TRTF, HeaderByLanguage) {
    TRTF rtf;
    EXPECT_EQ(rtf.Language(), ltNone);
    EXPECT_EQ(rtf.Header(), kLatin);
    rtf.SetLanguage(ltChn);
    EXPECT_EQ(rtf.Header(), kChinese);
    EXPECT_TRUE(rtf.Header().contains("SimSun") && rtf.Header().contains("\\fcharset134"));
    EXPECT_TRUE(rtf.Header().contains("\\ansicpg1252") && rtf.Header().contains("\\deflang1031"));
    EXPECT_EQ(enumName(ltChn), "ltChn");
}

TEST(TRTF, UnicodeTextCases) {
    TRTF rtf;
    // Characters are escaped per UTF-16 unit as unsigned decimals: ä is 228, U+FF08 is 65288, and
    // the emoji becomes its surrogate pair 55357 and 56832. ² and ^4 end up in the same raised
    // form, and CR LF gives a single \par.
    struct Case {
        QString text;
        int size;
        QString expected;
    } cases[] = {
        {QString::fromUtf8("m²"), 20, kLatin + "m{\\super\\up3 2}}"},
        {QString::fromUtf8("ä"), 13, QString(kLatin).replace("\\fs20", "\\fs13") + "\\uc1\\u228?}"},
        {QString(QChar(0xFF08)), 20, kLatin + "\\uc1\\u65288?}"},
        {QString::fromUtf8("😀"), 20, kLatin + "\\uc1\\u55357?\\uc1\\u56832?}"},
        {rtf.Bold("N") + "x", 20, kLatin + "{\\b N}x}"},
        {QString::fromUtf8("m³ m^4 a\r\nb"), 20, kLatin + "m{\\super\\up3 3} m{\\super\\up3 4} a\\par b}"},
        {QString(), 20, kLatin + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(rtf.UnicodeText(c.text, c.size), c.expected);
    }
    // The size replacement ignores case (a header is only ever \fs20, but the rule is stated so).
    EXPECT_TRUE(rtf.UnicodeText("x", -3).contains("\\fs-3\\f0 "));
}

TEST(TRTF, Fragments) {
    TRTF rtf;
    EXPECT_EQ(rtf.Text("{\\b x}"), kLatin + "{\\b x}}");
    EXPECT_EQ(rtf.Sub("Ed"), "{\\sub\\dn5 Ed}");
    EXPECT_EQ(rtf.Super("2"), "{\\super\\up3 2}");
    EXPECT_EQ(rtf.SubSuper("s", "t"), "{\\sub\\dn5 s}{\\super\\up3 t}");
    EXPECT_EQ(rtf.SuperSub("t", "s"), "{\\super\\up3 t}{\\sub\\dn5 s}");
    EXPECT_EQ(rtf.Bold("b"), "{\\b b}");
    EXPECT_EQ(rtf.Italic("i"), "{\\i i}");
    EXPECT_EQ(rtf.Right("r"), "\\qr{r}");
    EXPECT_EQ(rtf.Center("c"), "\\qc{c}");
    // The leading semicolon makes entry 0 the automatic colour, so black is 1 and the requested
    // colour 2; \cf1 goes back to black afterwards. Three different components would reveal a
    // mixed-up order.
    EXPECT_EQ(rtf.ColorText("t", 255, 0, 7),
              "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue7;}\\cf2 t\\cf1 ");
    EXPECT_EQ(rtf.Tab(), "\\tab ");
    EXPECT_EQ(rtf.LineBreak(), "\\par ");
    EXPECT_EQ(rtf.Point(), QString::fromUtf16(u" \u0387 "));
    // U+0387 is canonically equivalent to U+00B7, so a Unicode normalisation would swap it
    // although both look the same.
    EXPECT_EQ(rtf.Point().at(1).unicode(), 0x0387) << "never normalised to U+00B7";
}

TEST(TRTF, EscapeHelperKeepsBracesAndBackslashesAsText) {
    EXPECT_EQ(EscapeRtfPlainText("a\\b{c}d"), "a\\\\b\\{c\\}d");
    TRTF rtf;
    EXPECT_EQ(RichText::fromRtf(rtf.UnicodeText(EscapeRtfPlainText("C:\\{x}"), 20)).toPlainText(), "C:\\{x}");
}

TEST(TRTF, EveryOutputReadsBackIntoTheExpectedRuns) {
    TRTF rtf;
    // The pieces before LineBreak become the seven runs checked below, in this order: N, Ed, ⁕,
    // point, ϕ, tab, i. What follows the break is the second paragraph.
    const QString cell = QStringLiteral("N") + rtf.SubSuper("Ed", QString::fromUtf8("⁕")) + rtf.Point() +
                         rtf.Bold(QString::fromUtf8("ϕ")) + rtf.Tab() + rtf.Italic("i") + rtf.LineBreak() +
                         rtf.Right(QString::fromUtf8("≤ 1")) + rtf.ColorText("rot", 255, 0, 0) + "m²";
    const RichText rich = RichText::fromRtf(rtf.UnicodeText(cell, 20));
    ASSERT_EQ(rich.paragraphs.size(), 2);
    const auto& first = rich.paragraphs[0].runs;
    ASSERT_EQ(first.size(), 7);
    EXPECT_EQ(first[0].text, "N");
    EXPECT_EQ(first[0].fontName, "MetaPro-Normal");
    EXPECT_EQ(first[0].sizeHalfPoints, 20);
    EXPECT_EQ(first[1].text, "Ed");
    EXPECT_EQ(first[1].script, Script::Sub);
    EXPECT_EQ(first[2].text, QString::fromUtf8("⁕"));
    EXPECT_EQ(first[2].script, Script::Super);
    EXPECT_EQ(first[3].text, QString::fromUtf16(u" \u0387 "));
    EXPECT_EQ(first[4].text, QString::fromUtf8("ϕ"));
    EXPECT_TRUE(first[4].bold);
    EXPECT_EQ(first[5].text, "\t");
    EXPECT_EQ(first[6].text, "i");
    EXPECT_TRUE(first[6].italic);
    const auto& second = rich.paragraphs[1];
    EXPECT_EQ(second.alignment, report::TextAlignment::Right);
    // Plain text loses the raising, so m² reads as m2; the script of the last run is checked on
    // its own below.
    EXPECT_EQ(RichText{{second}}.toPlainText(), QString::fromUtf8("≤ 1rotm2"));
    ASSERT_GE(second.runs.size(), 3);
    // 255, 0, 0 packed as 0xRRGGBB.
    EXPECT_EQ(second.runs[1].color, std::optional<uint32_t>(0xFF0000));
    EXPECT_EQ(second.runs.back().script, Script::Super);

    rtf.SetLanguage(ltChn);
    const RichText chinese = RichText::fromRtf(rtf.UnicodeText(QString::fromUtf8("设计"), 13));
    EXPECT_EQ(chinese.paragraphs[0].runs[0].fontName, "SimSun");
    EXPECT_EQ(chinese.paragraphs[0].runs[0].charSet, 134);
    EXPECT_EQ(chinese.paragraphs[0].runs[0].sizeHalfPoints, 13);
    EXPECT_EQ(chinese.toPlainText(), QString::fromUtf8("设计"));
}

TEST(TRTF, TruncatedOutputsReadWithoutCrash) {
    TRTF rtf;
    const QString cell = rtf.UnicodeText(QStringLiteral("N") + rtf.SubSuper("Ed", QString::fromUtf8("⁕")) +
                                             rtf.ColorText(rtf.Bold("x"), 1, 2, 3) +
                                             QString::fromUtf8("😀 m²\r\n") + rtf.Right("1"),
                                         20);
    // n runs from 0 to size() inclusive, so the empty string and the complete document are read as
    // well. The cuts fall inside control words, open groups and the surrogate pair, and each must
    // still give at least one paragraph.
    for (qsizetype n = 0; n <= cell.size(); ++n) {
        const RichText rich = RichText::fromRtf(cell.left(n));
        ASSERT_FALSE(rich.paragraphs.isEmpty());
    }
}
