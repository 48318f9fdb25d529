/*
 * Follows LaTeX-like formulas from the token tree to the finished picture. Tests of pure structure
 * parse and compare a text dump, while the others go through a viewer with fixed fonts and read
 * sizes, offsets and font styles from its tokens. The picture tests render the same viewer and
 * compare pixels with the measured layout. Automatic gaps are tokens of their own, so they count
 * in every child index used here.
 */
#include "FormulaTestSupport.h"

#include "formula/EquationViewer.h"
#include "formula/FontMetrics.h"
#include "formula/Tokens.h"

#include <QFontInfo>
#include <QPainter>

#include <gtest/gtest.h>

using namespace formula;
using namespace formula::test;

namespace {

// A control with the pinned serif font, parsed and laid out.
struct Rendered {
    // Symbol and text font get the same face and size, so differences in size or style come from
    // the formula and not from the settings.
    explicit Rendered(const QString& formula, bool strict = false, int points = 10) {
        TFont font;
        font.SetName(QStringLiteral("Liberation Serif"));
        font.SetSize(points);
        viewer.Settings().SetSymbolFont(font);
        viewer.Settings().SetTextFont(font);
        viewer.Settings().SetStrictSyntax(strict);
        viewer.Settings().SetFormula(formula);
    }
    TRootToken& root() { return *viewer.RootNode(); }
    // The index includes automatic gaps: in x1 the letter is 0, the gap 1 and the digit 2. An
    // index past the end throws instead of reading foreign memory.
    TCustomToken& child(size_t i) { return *root().ChildList().at(i); }
    TEquationViewer viewer;
};

// The character is the Unicode en quad, the unit from which the space widths are derived.
int quadWidth(const TFont& font) {
    return TextWidthOf(font, QString(QChar(0x2000)));
}

} // namespace

TEST(FontMetrics, ReadFromTheFontTables) {
    TFont font;
    font.SetName(QStringLiteral("Liberation Serif"));
    // A negative height means the em height without internal leading. At 2048 units per em, 256
    // pixels make one pixel equal to 8 font units.
    font.SetHeight(-2048 / 8); // 256 px: one pixel per 8 font units
    // Qt silently substitutes a font that is not installed, and the metrics below would then
    // belong to another face.
    EXPECT_EQ(QFontInfo(font.ToQFont()).family(), "Liberation Serif");
    const TTextMetrics& m = FontMetricsOf(font);
    EXPECT_EQ(m.otmEMSquare, 2048);
    EXPECT_GT(m.tmAscent, m.otmAscent);
    // The descent is signed and lies below the baseline, hence negative.
    EXPECT_LT(m.otmDescent, 0);
    EXPECT_GT(m.otmLineGap, 0);
    // Internal leading is what the character cell has beyond the em height of 256 pixels.
    EXPECT_EQ(m.tmInternalLeading, m.tmHeight - 256);
    EXPECT_GT(m.otmsCapEmHeight, m.otmsXHeight);
    EXPECT_GT(m.otmsXHeight, 0);
    EXPECT_GT(m.tmAveCharWidth, 0);
    const TGlyphMetrics x = GlyphMetricsOf(font, U'x');
    // The glyph's origin is the top of its ink above the baseline. The letter x has a flat top, so
    // this matches the x-height up to rounding.
    EXPECT_NEAR(x.GlyphOriginY, m.otmsXHeight, 3);
    EXPECT_GT(x.BlackBoxX, 0);
    EXPECT_GT(x.CellIncX, x.BlackBoxX / 2);
}

// The number in a gap is its numerator over 18. Order matters: a digit before a letter gives 3, a
// letter before a digit 4. The minus in -a and the second one in a--b act as signs and get no gap
// after them. Inside the exponent and before \text no gap is inserted. The typed hyphen appears in
// the tree as a true minus sign.
TEST(AutomaticSpacing, GapsBetweenNeighbours) {
    const struct {
        const char* formula;
        const char* expected;
    } cases[] = {
        {"2x", "SimpleNumberLiteral\"2\" gap3 AsciiCharLiteral\"x\""},
        {"x2", "AsciiCharLiteral\"x\" gap4 SimpleNumberLiteral\"2\""},
        {"a+b", "AsciiCharLiteral\"a\" gap4 OperationLiteral\"+\" gap4 AsciiCharLiteral\"b\""},
        {"-a", "OperationLiteral\"−\" AsciiCharLiteral\"a\""},
        {"a--b",
         "AsciiCharLiteral\"a\" gap4 OperationLiteral\"−\" gap4 OperationLiteral\"−\" AsciiCharLiteral\"b\""},
        {"abc", "AsciiCharLiteral\"a\" gap3 AsciiCharLiteral\"b\" gap3 AsciiCharLiteral\"c\""},
        {"\\frac{-a}{b}",
         "FracOperationToken\"\\frac\"[ArgumentToken\"{\"[OperationLiteral\"−\" AsciiCharLiteral\"a\"] "
         "gap3 ArgumentToken\"{\"[AsciiCharLiteral\"b\"]]"},
        {"\\frac{a}{-b}", "FracOperationToken\"\\frac\"[ArgumentToken\"{\"[AsciiCharLiteral\"a\"] gap4 "
                          "ArgumentToken\"{\"[OperationLiteral\"−\" gap4 AsciiCharLiteral\"b\"]]"},
        {"x\\sqrt{y}", "AsciiCharLiteral\"x\" gap5 "
                       "SqrtOperationToken\"\\sqrt\"[ArgumentToken\"{\"[AsciiCharLiteral\"y\"]]"},
        {"x^{a+b}", "AsciiCharLiteral\"x\"^{SuperScriptCommandToken\"^\"[ExponentToken[ArgumentToken\"{\"["
                    "AsciiCharLiteral\"a\" OperationLiteral\"+\" AsciiCharLiteral\"b\"]]]}"},
        {"x\\text{y}", "AsciiCharLiteral\"x\" TextCommandToken\"\\text\"[TextLiteral\"y\"]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DumpChildren(*Parse(QString::fromUtf8(c.formula))), QString::fromUtf8(c.expected))
            << c.formula;
    Rendered fractions("\\frac{a}{b}\\frac{c}{d}");
    // The two fractions and the gap between them.
    ASSERT_EQ(fractions.root().ChildList().size(), 3u);
    EXPECT_TRUE(dynamic_cast<TFiveEighteenthSpaceToken*>(&fractions.child(1)));
}

TEST(Layout, EmptyTokenIsMeasuredAnewEachTime) {
    // Counts how often GetSize() really measures, by intercepting the virtual call behind it.
    struct Counting : TTextLiteral {
        using TTextLiteral::TTextLiteral;
        int calls = 0;
        QSize DoGetExtents() override {
            ++calls;
            return TTextLiteral::DoGetExtents();
        }
    };
    Rendered r("");
    Counting token(&r.root(), QString());
    // This token is built by hand and not by the parser, so its fonts have to be set up before it
    // is measured.
    token.InitFontSettings();
    EXPECT_EQ(token.GetSize(), QSize(0, 0));
    EXPECT_EQ(token.GetSize(), QSize(0, 0));
    // A size of (0, 0) does not count as a stored result, so both calls above measure again.
    EXPECT_EQ(token.calls, 2);
}

TEST(Layout, BothScriptsShareOneHorizontalOffset) {
    Rendered both("x_1^{22}");
    Rendered plain("x");
    TCustomToken& x = both.child(0);
    const QPoint sub = x.GetSubScriptOffset();
    const QPoint sup = x.GetSuperScriptOffset();
    EXPECT_EQ(sub.x(), sup.x());
    // The width ends where the wider script ends. With a base of 5, an offset of 1 and scripts of
    // 4 and 8, the token is 5 + 1 + 8 = 14 wide.
    const int base = x.GetBaseSize().width();
    const int expected = std::max(base + sub.x() + x.SubScriptToken()->GetSize().width(),
                                  base + sup.x() + x.SuperScriptToken()->GetSize().width());
    EXPECT_EQ(x.GetSize().width(), expected);
    // The base size leaves out the scripts and equals that of a bare x.
    EXPECT_EQ(base, plain.child(0).GetSize().width());
}

TEST(Layout, SuperscriptRaisesTheAnchorAndNeighboursShareTheBaseline) {
    Rendered plain("xy");
    Rendered raised("x^2y");
    // The anchor is the baseline's distance from the top, so a raised script pushes it down within
    // the token. The root takes over the larger value, which keeps the y on the same line as the
    // x.
    EXPECT_GT(raised.child(0).GetAnchorPoint().y(), plain.child(0).GetAnchorPoint().y());
    EXPECT_EQ(raised.root().GetAnchorPoint().y(), raised.child(0).GetAnchorPoint().y());
    EXPECT_GT(raised.root().GetSize().height(), plain.root().GetSize().height());
}

TEST(Layout, ScriptLevelsUseTheirSizes) {
    Rendered r("x^{y^{z}}");
    TCustomToken& x = r.child(0);
    // The steps lead from the script command through the exponent and the argument to the first
    // literal, the nesting seen in the dump of x^{a+b} above.
    TCustomToken& y = *x.SuperScriptToken()->ChildList()[0]->ChildList()[0]->ChildList()[0];
    TCustomToken& z = *y.SuperScriptToken()->ChildList()[0]->ChildList()[0]->ChildList()[0];
    EXPECT_EQ(x.Font().Size(), 10);
    EXPECT_EQ(y.Text(), "y");
    EXPECT_EQ(y.Font().Size(), 8);
    EXPECT_EQ(z.Text(), "z");
    EXPECT_EQ(z.Font().Size(), 6);
}

TEST(Literals, FontStyles) {
    // Letters are italic, while digits, operators and brackets stay upright. A bare percent sign
    // is treated like a letter, an escaped one is upright.
    const struct {
        const char* formula;
        size_t index;
        TFontStyles style;
    } cases[] = {
        {"x1", 0, fsItalic}, {"x1", 2, 0}, {"%", 0, fsItalic}, {"\\%", 0, 0}, {"a+b", 2, 0}, {"[a)", 0, 0},
    };
    for (const auto& c : cases) {
        Rendered r(QString::fromUtf8(c.formula), true);
        EXPECT_EQ(r.child(c.index).Font().Style(), c.style) << c.formula << " " << c.index;
    }
    // Styles add up on the way down, so bold and italic combine, and underline keeps the letter's
    // italic. Inside \normal both bold and italic are dropped. The even indices skip the gaps
    // between the four parts.
    Rendered styled("\\bold{\\it{x}}\\normal{\\bold{y}}\\underline{z}\\sin");
    // Follows the first child down to the innermost token; a token without children is its own
    // leaf.
    auto leaf = [](TCustomToken& token) {
        TCustomToken* t = &token;
        while (!t->ChildList().empty())
            t = t->ChildList().front().get();
        return t->Font().Style();
    };
    EXPECT_EQ(leaf(styled.child(0)), fsBold | fsItalic);
    EXPECT_EQ(leaf(styled.child(2)), 0);
    EXPECT_EQ(leaf(styled.child(4)), fsUnderline | fsItalic);
    EXPECT_EQ(leaf(styled.child(6)), 0);
}

TEST(Literals, SpacesAreFractionsOfAnEnQuad) {
    // Explicit spaces get no automatic gap beside them, so they sit at the odd indices. With a
    // quad of 36 pixels the widths are 6, 36, 72 and -6; the negative one pulls the next letter
    // back.
    Rendered r("x\\,x\\quad x\\qquad x\\!x", true);
    const int quad = quadWidth(r.child(0).Font());
    // With a quad of 0 each comparison below would hold trivially.
    ASSERT_GT(quad, 0);
    const struct {
        size_t index;
        int width;
    } cases[] = {{1, MulDiv(quad, 3, 18)}, {3, quad}, {5, 2 * quad}, {7, MulDiv(quad, -3, 18)}};
    for (const auto& c : cases)
        EXPECT_EQ(r.child(c.index).GetSize().width(), c.width) << c.index;
}

TEST(Literals, TextRunAtScriptLevelOneScalesWithTheScriptSize) {
    TEquationViewer viewer;
    TFont symbol, text;
    symbol.SetSize(10);
    text.SetSize(12);
    viewer.Settings().SetSymbolFont(symbol);
    viewer.Settings().SetTextFont(text);
    // Scaling the text size 12 by the ratio of script size to symbol size, 8 / 10, gives 9.6,
    // which rounds to 10.
    viewer.Settings().SetScriptSize(8);
    viewer.Settings().SetFormula("x^{\\text{ab}}\\text{cd}");
    TCustomToken& x = *viewer.RootNode()->ChildList()[0];
    TCustomToken* run = x.SuperScriptToken();
    while (!run->ChildList().empty())
        run = run->ChildList().front().get();
    EXPECT_EQ(run->Text(), "ab");
    EXPECT_EQ(run->Font().Size(), 10);
    TCustomToken& top = *viewer.RootNode()->ChildList().back()->ChildList().front();
    EXPECT_EQ(top.Text(), "cd");
    EXPECT_EQ(top.Font().Size(), 10); // the inherited size at level 0
}

TEST(Fractions, StackedLayout) {
    Rendered frac("\\frac{a}{bbbb}");
    auto& f = static_cast<TFracOperationToken&>(frac.child(0));
    // First and last child are used because an automatic gap lies between the two arguments.
    const QSize n = f.ChildList().front()->GetSize();
    const QSize d = f.ChildList().back()->GetSize();
    const int t = f.GetBarThickness();
    ASSERT_GT(t, 0);
    // The bar's thickness counts once in full and once halved in integers: with 3 and two parts of
    // 10 the height is 3 + 10 + 1 + 10 = 24. The width is that of the wider denominator plus the
    // overhang.
    EXPECT_EQ(f.GetSize(), QSize(d.width() + f.GetBarOverhang(), t + n.height() + t / 2 + d.height()));

    Rendered binom("\\binom{N_d}{[kN]}");
    auto& b = static_cast<TFracOperationToken&>(binom.child(0));
    const QSize upper = b.ChildList().front()->GetSize();
    const QSize lower = b.ChildList().back()->GetSize();
    // A binomial has no bar, so the height is just the sum of the two rows.
    EXPECT_EQ(b.GetBarThickness(), 0);
    EXPECT_EQ(b.GetSize(), QSize(std::max(upper.width(), lower.width()) + b.GetBarOverhang(),
                                 upper.height() + lower.height()));
}

TEST(Fractions, OverAtTopLevelAndInsideAGroup) {
    // At top level \over takes everything on both sides as its operands, so the root keeps a
    // single child. Braces limit its reach: in the second formula the group, a gap and the c
    // remain.
    Rendered top("a \\over b+c");
    ASSERT_EQ(top.root().ChildList().size(), 1u);
    Rendered group("{a \\over b}c");
    ASSERT_EQ(group.root().ChildList().size(), 3u);
    EXPECT_TRUE(dynamic_cast<TOverOperationToken*>(group.child(0).ChildList().front().get()));
    EXPECT_EQ(group.child(2).Text(), "c");
}

TEST(Layout, ScriptWithoutBaseStillTakesSpace) {
    Rendered r("^2");
    EXPECT_GT(r.root().GetSize().width(), 0);
    EXPECT_GT(r.root().GetSize().height(), 0);
}

namespace {

QImage render(Rendered& r) {
    auto picture = r.viewer.CreateBitmapPicture();
    // The conversion drops the alpha channel, so the tests can compare pixels with opaque colours.
    return picture->Bitmap.convertToFormat(QImage::Format_RGB888);
}

int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

} // namespace

TEST(Pictures, HeaderFormulaStacksTwoRows) {
    // The group after \normal is left open; non-strict parsing still yields a tree that can be
    // drawn.
    Rendered header("\\normal{\\binom{N_d}{[kN]}");
    header.viewer.SetTransparent(false);
    const QImage image = render(header);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    // More than one text line of height shows that the two parts stand above each other.
    EXPECT_GT(image.height(), FontMetricsOf(header.child(0).Font()).tmHeight);
    EXPECT_GT(darkPixels(image), 0);
    EXPECT_EQ(image.pixel(0, 0), qRgb(240, 240, 240));
}

TEST(Pictures, FractionBarSpansTheWidthAndTheNumeratorIsCentred) {
    Rendered r("\\frac{a}{bbbb}");
    const QImage image = render(r);
    auto& f = static_cast<TFracOperationToken&>(r.child(0));
    const int w = f.GetSize().width();
    // The bar: the row with the longest dark run.
    int barRow = -1, barRun = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
            // The strict comparison keeps the first of several equal rows, so for a thick bar this
            // is its upper edge.
            if (run > barRun) {
                barRun = run;
                barRow = y;
            }
        }
    }
    EXPECT_EQ(barRun, w);
    // The numerator's ink lies above the bar, around the middle.
    int left = image.width(), right = -1;
    // Stops short of the row directly above the bar, so that a softened bar edge is not counted as
    // part of the numerator.
    for (int y = 0; y < barRow - 1; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Without any ink right stays at -1 and left at the image width, so this also catches a
    // missing numerator.
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, w / 2.0, 3.0);
}

TEST(Pictures, PngAndMetafile) {
    Rendered r("\\frac{a}{b}");
    auto png = r.viewer.CreatePngPicture();
    QImage decoded;
    // Decoding the bytes proves that they form a complete PNG. Its size has to match the viewer,
    // and the corner stays transparent because no background was switched on.
    ASSERT_TRUE(decoded.loadFromData(png->Png, "PNG"));
    EXPECT_EQ(decoded.size(), r.viewer.GetSize());
    EXPECT_EQ(qAlpha(decoded.pixel(0, 0)), 0);
    auto meta = r.viewer.CreateMetafilePicture();
    EXPECT_GT(meta->Metafile.size(), 0u);
    EXPECT_EQ(meta->Metafile.boundingRect().size(), r.viewer.GetSize());
}

TEST(Pictures, DebugFramesAreRed) {
    Rendered r("x");
    // The switch is set after the formula, so the picture has to follow a setting changed later.
    r.viewer.Settings().SetShowDebugRect(true);
    const QImage image = render(r);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 0);
}
