/*
 * Feeds short RTF strings to RichText::fromRtf() and compares the paragraphs, runs and plain text
 * that come out. Many inputs start with kHeader, which supplies a font and a size and leaves its
 * outer group open for the test to close. The later tests cover broken input and the limits on
 * nesting and text, where the reader has to return a result instead of failing.
 */
#include "report/engine/RichText.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// The first "{" is not closed here, so a text appended to it has to bring its own "}". The \fs20
// matches the default size of run().
const QString kHeader = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{"
                                       "\\f0\\fswiss\\fprq2\\fcharset0 MetaPro-Normal;}}\\fs20\\f0 ");

RichRun run(const QString& text, int size = 20) {
    RichRun r;
    r.text = text;
    r.fontName = QStringLiteral("MetaPro-Normal");
    r.sizeHalfPoints = size;
    return r;
}

} // namespace

TEST(RichText, ReadsTheHeaderFontAndSize) {
    const RichText rich = RichText::fromRtf(kHeader + QStringLiteral("Beton}"));
    ASSERT_EQ(rich.paragraphs.size(), 1);
    ASSERT_EQ(rich.paragraphs[0].runs.size(), 1);
    EXPECT_EQ(rich.paragraphs[0].runs[0], run(QStringLiteral("Beton")));
}

TEST(RichText, ScriptsBoldItalicAndTheirShift) {
    const RichText rich = RichText::fromRtf(
        kHeader + QStringLiteral("N{\\sub\\dn5 Ed}{\\super\\up3 *}{\\b fett}{\\i kursiv}\\b0 x}"));
    const QList<RichRun>& runs = rich.paragraphs[0].runs;
    // N, Ed, *, fett, kursiv and x: each change of style starts a new run, and the space after a
    // control word is not part of the text.
    ASSERT_EQ(runs.size(), 6);
    EXPECT_EQ(runs[1].text, "Ed");
    EXPECT_EQ(runs[1].script, Script::Sub);
    EXPECT_EQ(runs[1].raiseHalfPoints, -5);
    EXPECT_EQ(runs[2].script, Script::Super);
    EXPECT_EQ(runs[2].raiseHalfPoints, 3);
    EXPECT_TRUE(runs[3].bold);
    EXPECT_TRUE(runs[4].italic);
    EXPECT_FALSE(runs[5].bold);
    EXPECT_EQ(runs[5].script, Script::Normal) << "the group ended";
}

TEST(RichText, UnicodeEscapesSignedUnsignedAndSurrogates) {
    const RichText rich = RichText::fromRtf(
        kHeader +
        QStringLiteral("\\uc1\\u228?\\uc1\\u65288?\\u-3998?\\uc1\\u55357?\\uc1\\u56832?\\uc2\\u252ab}"));
    EXPECT_EQ(rich.toPlainText(), QString::fromUtf8("ä（\uF062😀ü"));
}

// The second paragraph starts out right-aligned like the first, and \qc then changes only that
// one. Tab and line break stay inside the run.
TEST(RichText, ParagraphsAlignmentTabsAndLineBreaks) {
    const RichText rich =
        RichText::fromRtf(kHeader + QStringLiteral("\\qr{12,5}\\par \\qc mitte\\tab x\\line y}"));
    ASSERT_EQ(rich.paragraphs.size(), 2);
    EXPECT_EQ(rich.paragraphs[0].alignment, TextAlignment::Right);
    EXPECT_EQ(rich.paragraphs[1].alignment, TextAlignment::Center);
    EXPECT_EQ(rich.paragraphs[1].runs[0].text, QString::fromUtf16(u"mitte\tx\u2028y"));
}

// The leading ";" makes entry 0 undefined, so \cf1 is black and \cf2 is 255, 128, 1, or 0xFF8001.
// Black must stay distinct from \cf0, which has no colour.
TEST(RichText, InlineColourTable) {
    const RichText rich = RichText::fromRtf(
        kHeader + QStringLiteral("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green128\\blue1;}\\cf2 "
                                 "rot\\cf1 schwarz\\cf0 auto}"));
    const QList<RichRun>& runs = rich.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0].color, std::optional<uint32_t>(0xFF8001));
    EXPECT_EQ(runs[1].color, std::optional<uint32_t>(0x000000));
    EXPECT_EQ(runs[2].color, std::nullopt);
    EXPECT_EQ(rich.toPlainText(), "rotschwarzauto");
}

// Has no {\rtf header, so it also shows that a bare fragment is read as RTF.
TEST(RichText, EscapedSymbolsAndRawUnitsAbove127) {
    const RichText rich = RichText::fromRtf(QStringLiteral("a\\\\b\\{c\\}d ä\\'e6\\'80\\~e"));
    EXPECT_EQ(rich.toPlainText(), QString::fromUtf8("a\\b{c}d äæ€\u00A0e"));
}

TEST(RichText, PlainLicenceFileWithSkippedDestinations) {
    const RichText rich = RichText::fromRtf(QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1 Arial;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Riched20;}{\\info{\\title Lizenz}}"
        "{\\stylesheet{\\s0 Normal;}}\\viewkind4\\uc1\\pard\\f1\\fs24 Lizenzvertrag\\par\r\n"
        "F\\'fcr die Nutzung{\\pict\\pngblip 89504e47}.\\par\r\n}"));
    // The last \par opens a third, empty paragraph, which accounts for the '\n' at the end of the
    // plain text.
    ASSERT_EQ(rich.paragraphs.size(), 3);
    // \f1 wins over the default font 0.
    EXPECT_EQ(rich.paragraphs[0].runs[0].fontName, "Arial");
    EXPECT_EQ(rich.paragraphs[0].runs[0].sizeHalfPoints, 24);
    EXPECT_EQ(rich.toPlainText(), QString::fromUtf8("Lizenzvertrag\nFür die Nutzung.\n"));
}

TEST(RichText, ToleratesBrokenInput) {
    const char* cases[] = {"}}}}abc{{{",
                           "{\\rtf1{\\b unclosed",
                           "\\",
                           "\\'",
                           "\\'4",
                           "\\u",
                           "\\u-",
                           "{\\*",
                           "\\uc9999\\u65 xyz",
                           "{\\fonttbl{\\f0 unterminated",
                           "\\fs99999999999999999999 big",
                           "{\\colortbl;;;;\\red999;}\\cf3 x"};
    // The loop asks only that reading ends and leaves at least one paragraph; the checks after it
    // look at some results closely.
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const RichText rich = RichText::fromRtf(QString::fromLatin1(text));
        EXPECT_FALSE(rich.paragraphs.isEmpty());
    }
    EXPECT_EQ(RichText::fromRtf(QStringLiteral("}}}}abc{{{")).toPlainText(), "abc");
    EXPECT_EQ(RichText::fromRtf(QStringLiteral("\\uc9999\\u65 xyz")).toPlainText(), "A")
        << "fallback skip capped";
    EXPECT_EQ(RichText::fromRtf(QStringLiteral("\\u66 {x}")).toPlainText(), "Bx") << "a brace ends the skip";
}

TEST(RichText, NestingAndSizeLimits) {
    // Only 63 of the groups get a state, and the other 99937 are just counted. Their closing
    // braces have to use up that count first, or y would not be back at the outermost, non-bold
    // state.
    const QString deep = QString(100000, QLatin1Char('{')) + QStringLiteral("\\b x") +
                         QString(100000, QLatin1Char('}')) + QStringLiteral("y");
    const RichText rich = RichText::fromRtf(deep);
    EXPECT_EQ(rich.toPlainText(), "xy");
    ASSERT_EQ(rich.paragraphs[0].runs.size(), 2);
    EXPECT_TRUE(rich.paragraphs[0].runs[0].bold);
    EXPECT_FALSE(rich.paragraphs[0].runs[1].bold) << "the groups beyond the limit still close";

    // Far shorter than kMaxInput, so it is the text limit that cuts off the ten extra letters.
    const RichText huge = RichText::fromRtf(QString(RichText::kMaxText + 10, QLatin1Char('a')));
    EXPECT_EQ(huge.toPlainText().size(), RichText::kMaxText);
}

TEST(RichText, PlainTextHelpers) {
    const RichText rich = RichText::fromPlainText(QStringLiteral("x"), QStringLiteral("F"), 14);
    EXPECT_EQ(rich.paragraphs[0].runs[0].fontName, "F");
    EXPECT_EQ(rich.paragraphs[0].runs[0].sizeHalfPoints, 14);
    // An empty text gives a paragraph without runs, which counts as empty.
    EXPECT_TRUE(RichText::fromPlainText(QString()).isEmpty());
    EXPECT_FALSE(rich.isEmpty());
}
