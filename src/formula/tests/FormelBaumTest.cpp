/*
 * Checks the formula tree from text to pixels, then the label that shows it. A parser splits brace
 * notation into an operator and up to two operands, nodes turn these into children and measure
 * themselves, and the drawing tests look for dark pixels in an image sized from that measurement.
 * A node is therefore measured through its canvas before its width is read or it is painted. The
 * label tests cover the layer above: alignment, automatic sizing, font fitting and the disabled
 * look.
 */
#include "formula/FormelBaum.h"
#include "formula/FontMetrics.h"
#include "formula/FormelLabel.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

using namespace formula;

namespace {

// Prefix operators are recognised through this list. With an empty list sqrt{x} stays plain text,
// which ParserForms and RootOnlyWithItsTag rely on.
const QStringList AllTags{"(", "[", "Min(", "Max(", "+", "-", "+-", "-+", "abs", "sum", "sqrt"};

TFont fontOf(const char* name, int points) {
    TFont font;
    font.SetName(QString::fromUtf8(name));
    font.SetSize(points);
    return font;
}

// Bundles a node with the canvas it was measured on. The canvas has no painter, since measuring
// needs just the font, and draw() later takes the same font from it.
struct Measured {
    Measured(const QString& formula, const QStringList& tags = AllTags, bool greek = false,
             const TFont& font = fontOf("Liberation Serif", 20))
        : canvas(nullptr, font), node(formula, tags, greek, 0.7, 0.7) {
        // Fills in the sizes of the node and its children, so a test can read Width() and Height()
        // as soon as the constructor returns.
        node.GetGroesse(canvas, font.Size());
    }
    // Uses Liberation Serif whatever font the constructor was given, so a test with another font
    // has to call TextWidthOf itself.
    int tw(const QString& text, int points = 20) const {
        return TextWidthOf(fontOf("Liberation Serif", points), text);
    }
    TFormelCanvas canvas;
    TFormelKnoten node;
};

// Longest run of dark pixels in any row.
int longestDarkRun(const QImage& image) {
    int best = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // A light pixel resets the run, and each row starts again at 0. Dark, dark, light,
            // dark counts 1, 2, 0, 1 and leaves best at 2.
            run = qGray(image.pixel(x, y)) < 100 ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

// Paints an already measured node on white. The 4 extra pixels and the origin (2, 2) leave a
// margin of 2 on each side, which is why callers add 2 to node widths when they pick image
// columns.
QImage draw(TFormelKnoten& node, TFormelCanvas& measure) {
    QImage image(node.Width() + 4, node.Height() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TFormelCanvas canvas(&painter, measure.Font);
    node.DrawKnoten(canvas, QPoint(2, 2), false);
    return image;
}

} // namespace

// One outer pair of braces is stripped from each operand, so {{x}^{2}}_{i} yields the left part
// {x}^{2}, which can be parsed again for the child. Text after the right operand joins the
// operator, as in +c. Where no operator is found, the whole input becomes the operator, even with
// unbalanced braces.
TEST(FormelBaum, ParserForms) {
    const struct {
        const char* formula;
        const char* op;
        const char* left;
        const char* right;
    } cases[] = {
        {"abc", "abc", "", ""},
        {"{a}+{b}", "+", "a", "b"},
        {"{a}over{{b}+{c}}", "over", "a", "{b}+{c}"},
        {"sqrt{x}", "sqrt", "x", ""},
        {"{{x}^{2}}_{i}", "_", "{x}^{2}", "i"},
        {"{a}{b}", "{a}{b}", "a", ""},
        {"{a}", "{a}", "a", ""},
        {"sum{a}{b}", "sum", "a", ""},
        {"{a}+{b}c", "+c", "a", "b"},
        {"{ab", "{ab", "a", ""},
        {"a}b", "a}b", "", ""},
    };
    for (const auto& c : cases) {
        TFormelParser parser;
        parser.Start(QString::fromUtf8(c.formula), AllTags);
        EXPECT_EQ(parser.fOperator, c.op) << c.formula;
        EXPECT_EQ(parser.fLeft, c.left) << c.formula;
        EXPECT_EQ(parser.fRight, c.right) << c.formula;
    }
    // The same input as in the table, but without tags: the text is kept whole and no operand is
    // split off.
    TFormelParser untagged;
    untagged.Start("sqrt{x}", {});
    EXPECT_EQ(untagged.fOperator, "sqrt{x}");
    EXPECT_TRUE(untagged.fLeft.isEmpty());
}

TEST(FormelBaum, LeafIsItsTextExtent) {
    Measured m("abc");
    EXPECT_FALSE(m.node.LinkesKind());
    EXPECT_EQ(m.node.Width(), m.tw("abc"));
    EXPECT_EQ(m.node.Height(), FontMetricsOf(fontOf("Liberation Serif", 20)).tmHeight);
    // The parser gives this text a left operand, so a child exists, yet no rule applies and the
    // width is that of the raw text with its braces.
    Measured own("{a}{b}");
    EXPECT_TRUE(own.node.LinkesKind());
    EXPECT_FALSE(own.node.UsesRule());
    EXPECT_EQ(own.node.Width(), own.tw("{a}{b}"));
}

TEST(FormelBaum, InfixPlusIsTwoSpacesWiderThanPlainText) {
    Measured plus("{a}+{b}");
    Measured plain("a+b");
    EXPECT_EQ(plus.node.Operator_(), "+");
    // The tolerance of 2 pixels absorbs rounding and kerning differences between pieces measured
    // one by one and a single text run.
    EXPECT_NEAR(plus.node.Width(), plain.node.Width() + 2 * plain.tw(" "), 2);
    EXPECT_EQ(plus.node.Height(), plain.node.Height());
}

// The denominator b+c is the wider part, so it sets the width. The height is exactly the sum of
// both parts, so the line adds no height of its own. In the image the line shows up as the longest
// dark run.
TEST(FormelBaum, FractionStacksWithALineAsWideAsTheWiderPart) {
    Measured m("{a}over{{b}+{c}}");
    const TFormelKnoten& d = *m.node.RechtesKind();
    EXPECT_EQ(m.node.Width(), d.Width());
    EXPECT_EQ(m.node.Height(), m.node.LinkesKind()->Height() + d.Height());
    EXPECT_NEAR(longestDarkRun(draw(m.node, m.canvas)), d.Width(), 1);
}

TEST(FormelBaum, RootOnlyWithItsTag) {
    Measured untagged("sqrt{x}", {});
    EXPECT_FALSE(untagged.node.UsesRule());
    EXPECT_EQ(untagged.node.Width(), untagged.tw("sqrt{x}"));
    Measured root("sqrt{x}");
    EXPECT_TRUE(root.node.UsesRule());
    const int w = root.node.LinkesKind()->Width();
    // The root sign adds a fifth of the operand's width, truncated, and a third of the width of an
    // x. With both widths at 10 this gives 10 + 2 + 3 = 15.
    EXPECT_EQ(root.node.Width(), w + int(0.2 * w) + root.tw("x") / 3);
}

TEST(FormelBaum, IndicesAndExponents) {
    Measured index("{x}_{i}");
    const TFormelKnoten& x = *index.node.LinkesKind();
    const TFormelKnoten& i = *index.node.RechtesKind();
    EXPECT_EQ(i.FontSize(), 14); // trunc(20 * 0.7)
    EXPECT_EQ(index.node.Width(), x.Width() + i.Width());
    // The index hangs below its base by 0.4 of its own height, truncated: an index 17 high adds 6,
    // not 6.8.
    EXPECT_EQ(index.node.Height(), x.Height() + int(0.4 * i.Height()));

    Measured both("{{x}^{2}}_{i}");
    const TFormelKnoten& power = *both.node.LinkesKind();
    // The lines below use both children of this node, so the test stops here if the left part was
    // not parsed as a power.
    ASSERT_EQ(power.Operator_(), "^");
    const TFormelKnoten& sub = *both.node.RechtesKind();
    // Index and exponent share the space right of the base, so the wider one counts. With a base
    // of 10, an exponent of 5 and an index of 7 the width is 17; with an exponent of 7 and an
    // index of 4 the power's width stays as it is.
    const int expected = power.RechtesKind()->Width() < sub.Width()
                             ? power.LinkesKind()->Width() + sub.Width()
                             : power.Width();
    EXPECT_EQ(both.node.Width(), expected);
    EXPECT_EQ(both.node.Height(), power.Height());
}

namespace {

// The bounding box of the dark pixels whose column lies in [fromX, toX).
QRect inkBox(const QImage& image, int fromX, int toX) {
    // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. Without any
    // dark pixel the result stays empty, so callers test for that before they compare edges.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = std::max(0, fromX); x < std::min(toX, image.width()); ++x)
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(FormelBaum, IndexPlacement) {
    Measured index("{x}_{i}");
    const QImage plain = draw(index.node, index.canvas);
    // The end of the base separates the two column ranges, so each box holds the ink of one part.
    // Image rows grow downwards, so a larger top or bottom means lower on the page.
    const int xWidth = index.node.LinkesKind()->Width();
    const QRect x = inkBox(plain, 0, 2 + xWidth);
    const QRect i = inkBox(plain, 2 + xWidth, plain.width());
    ASSERT_FALSE(i.isEmpty());
    EXPECT_GT(i.bottom(), x.bottom()); // below right of x
    EXPECT_GT(i.top(), x.top());

    Measured both("{{x}^{2}}_{i}");
    const QImage image = draw(both.node, both.canvas);
    const TFormelKnoten& power = *both.node.LinkesKind();
    const int baseWidth = power.LinkesKind()->Width();
    const QRect right = inkBox(image, 2 + baseWidth, image.width());
    const QRect base = inkBox(image, 0, 2 + baseWidth);
    // Two marks to the right of x: the exponent above the index, both starting after x.
    ASSERT_FALSE(right.isEmpty());
    // One box covers exponent and index together: its top has to come from the exponent and its
    // bottom from the index.
    EXPECT_LT(right.top(), base.top());
    EXPECT_GT(right.bottom(), base.bottom());
}

TEST(FormelBaum, GreekLettersUseTheSymbolFontWithTheSwitch) {
    const TFont sans = fontOf("DejaVu Sans", 20);
    // The surrounding font is a sans serif one, so that the switch makes a measurable difference:
    // when on, the letter is measured in Times New Roman. The last check fails if both fonts give
    // the same width, since the two before it would then prove nothing.
    Measured on(QString::fromUtf8("α"), AllTags, true, sans);
    Measured off(QString::fromUtf8("α"), AllTags, false, sans);
    EXPECT_EQ(on.node.Width(), TextWidthOf(fontOf("Times New Roman", 20), QString::fromUtf8("α")));
    EXPECT_EQ(off.node.Width(), TextWidthOf(sans, QString::fromUtf8("α")));
    EXPECT_NE(on.node.Width(), off.node.Width());
}

TEST(FormelBaum, EveryRuleDraws) {
    for (const char* formula : {"({{a}over{b}}",
                                "[{a}",
                                "Min({a}",
                                "Max({a}",
                                "+-{a}",
                                "-{a}",
                                "abs{a}",
                                "sum{a}",
                                "sqrt{a}",
                                "{a};{b}",
                                "{a}*{b}",
                                "{a}.{b}",
                                "{a}<={b}",
                                "{a}slash{b}",
                                "{a}parallel{b}",
                                "{a}ortho{b}",
                                "{a}^{2}",
                                "{3}nroot{a}",
                                "{a}add{{n}binom{k}}",
                                "{n}binom{k}",
                                "{{a}over{b}}over{{c}over{d}}"}) {
        Measured m(formula);
        // Plain text would leave dark pixels too, so this check is what shows that the operator
        // was recognised; the pixel count then shows that its rule paints something.
        EXPECT_TRUE(m.node.UsesRule()) << formula;
        const QImage image = draw(m.node, m.canvas);
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 0) << formula;
    }
}

TEST(FormelLabel, ScriptFactorsAndSwitches) {
    TFormelLabel label;
    // The subscript factor is clamped to the range 0 to 1, while the superscript factor may exceed
    // 1.
    label.SetSubScriptSize(1.5);
    EXPECT_EQ(label.SubScriptSize(), 1.0);
    label.SetSubScriptSize(-0.2);
    EXPECT_EQ(label.SubScriptSize(), 0.0);
    label.SetSupScriptSize(1.5);
    EXPECT_EQ(label.SupScriptSize(), 1.5);
    // Fitting the label to the text and the text to the label exclude each other. Switching on the
    // second turns the first off, and switching it off again does not bring the first back.
    label.SetAutoSize(true);
    label.SetAutoFontSize(true);
    EXPECT_FALSE(label.AutoSize());
    label.SetAutoFontSize(false);
    EXPECT_FALSE(label.AutoSize());
}

TEST(FormelLabel, OriginByAlignment) {
    TFormelLabel label;
    label.SetFont(fontOf("Liberation Serif", 12));
    label.SetCaption("{a}+{b}");
    label.SetSize(200, 90);
    // Measures the formula directly, without a paint call, so that the box is known before the
    // origins are computed.
    label.Painter().SetFormel("{a}+{b}", label.Font(), 0.7, 0.7, false, QPoint());
    const QRect box = label.Painter().GetSize();
    // These are the last pixel coordinates of the box, not its width and height. The right and
    // bottom origins therefore subtract them from 199 and 89, the last pixels of the label.
    const int w = box.right(), h = box.bottom();
    EXPECT_EQ(label.CalcTextOrigin(), QPoint(0, 0));
    label.SetAlignment(faRight);
    label.SetVerticalAlignment(fvaBottom);
    EXPECT_EQ(label.CalcTextOrigin(), QPoint(200 - 1 - w, 90 - 1 - h));
    label.SetAlignment(faCenter);
    label.SetVerticalAlignment(fvaCenter);
    // In integers 200 / 3 is 66 and half of that 33, so the horizontal centre falls at 99;
    // vertically 30 + 15 gives 45.
    EXPECT_EQ(label.CalcTextOrigin(), QPoint(66 + 33 - w / 2 - 1, 30 + 15 - h / 2));
}

TEST(FormelLabel, EmptyTextPaintsNothingAndKeepsTheSize) {
    TFormelLabel label;
    label.SetHost([] {});
    label.SetSize(40, 30);
    label.SetAutoSize(true);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        label.Paint(painter);
    }
    EXPECT_EQ(label.Width(), 40);
    EXPECT_EQ(label.Height(), 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
    // With automatic sizing on, a new caption resizes the label at once, without a paint call in
    // between.
    label.SetCaption("{x}_{i}");
    EXPECT_NE(label.Width(), 40);
}

TEST(FormelLabel, DisabledLabelIsEmbossed) {
    TFormelLabel label;
    label.SetFont(fontOf("Liberation Serif", 24));
    label.SetCaption("H");
    label.SetSize(60, 60);
    label.SetEnabled(false);
    QImage image(60, 60, QImage::Format_RGB32);
    // Blue differs from the grey tones usual for the palette's light and dark colours, so the
    // background is not taken for ink.
    image.fill(QColor(0, 0, 255));
    {
        QPainter painter(&image);
        label.Paint(painter);
    }
    const QRgb light = QGuiApplication::palette().color(QPalette::Light).rgb();
    const QRgb dark = QGuiApplication::palette().color(QPalette::Dark).rgb();
    // With equal colours both boxes would cover the same pixels and the offset could not be seen.
    ASSERT_NE(light, dark);
    QRect lightBox, darkBox;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            if (image.pixel(x, y) == light) lightBox |= QRect(x, y, 1, 1);
            if (image.pixel(x, y) == dark) darkBox |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(lightBox.isEmpty());
    ASSERT_FALSE(darkBox.isEmpty());
    // The highlight copy lies one pixel right and down; the shadow copy covers most of it.
    EXPECT_EQ(lightBox.right(), darkBox.right() + 1);
    EXPECT_EQ(lightBox.bottom(), darkBox.bottom() + 1);
}

TEST(FormelLabel, FontFitThresholds) {
    TFormelLabel label;
    // Built from corner points, so right() is 100 and bottom() is 20, while width() would be 101.
    // The expected sizes follow from these corners: 200 / 100 = 2 and 60 / 20 = 3, the smaller
    // factor wins, and 10 becomes 20.
    const QRect box(QPoint(0, 0), QPoint(100, 20));
    const struct {
        int width, height, expected;
    } cases[] = {
        {200, 60, 20}, // grows to fill the width: 40 px high
        {105, 21, 10}, // 21 / 20 < 1.1
        {95, 60, 10},  // one pixel lower is not enough
        {90, 60, 9},   // two pixels lower shrinks
        {300, 30, 15}, // the height limits
        {1, 1, 1},     // never below 1
    };
    for (const auto& c : cases) {
        label.SetSize(c.width, c.height);
        // Serves as input and output, so each case starts again from 10.
        int size = 10;
        label.CalcFitFontSize(box, size);
        EXPECT_EQ(size, c.expected) << c.width << "x" << c.height;
    }
    int size = 10;
    // An empty box gives no ratio to scale by, so the size stays untouched.
    label.CalcFitFontSize(QRect(), size);
    EXPECT_EQ(size, 10);
}

TEST(FormelLabel, AutoFontSizeSettles) {
    TFormelLabel label;
    int repaints = 0;
    label.SetHost([&] { ++repaints; });
    label.SetFont(fontOf("Liberation Serif", 8));
    label.SetSize(300, 100);
    label.SetCaption("{a}+{b}");
    label.SetAutoFontSize(true);
    const int fitted = label.Font().Size();
    EXPECT_GT(fitted, 8);
    // Laying out again with the fitted font must give the same size; otherwise the text would grow
    // or shrink with each pass.
    for (int i = 0; i < 3; ++i)
        label.Relayout();
    EXPECT_EQ(label.Font().Size(), fitted);
}
