/*
 * Renders roots and large delimiters and checks their geometry, then reads the catalogue of token
 * classes that describes commands to an editor. The rendering tests build a viewer with a fixed
 * font, take the first token of its tree and compare sizes, offsets and paths with each other
 * instead of with fixed pixel numbers. Where a picture matters, the bitmap is only searched for
 * dark pixels. The catalogue tests need no viewer: they work on the class objects of the tokens.
 */
#include "FormulaTestSupport.h"

#include "formula/EquationViewer.h"
#include "formula/TokenClassDescriptions.h"
#include "formula/Tokens.h"

#include <QPainterPath>

#include <gtest/gtest.h>

using namespace formula;
using namespace formula::test;

namespace {

// Every formula gets the same font and size unless a style is given, so that sizes from two
// instances can be compared.
struct RenderedFormula {
    explicit RenderedFormula(const QString& formula, TFontStyles style = 0) {
        TFont font;
        font.SetName(QStringLiteral("Liberation Serif"));
        font.SetSize(20);
        font.SetStyle(style);
        viewer.Settings().SetSymbolFont(font);
        viewer.Settings().SetFormula(formula);
    }
    // The cast to a reference throws if the first token is of another class. The child list must
    // not be empty, and the result is valid only as long as this object lives.
    template <class T> T& first() { return dynamic_cast<T&>(*viewer.RootNode()->ChildList().front()); }
    TEquationViewer viewer;
};

// Ink means a grey value below 100 of 255, so faint edge pixels do not count. A null image has no
// rows and gives false.
bool hasInk(TEquationViewer& viewer) {
    const QImage image = viewer.CreateBitmapPicture()->Bitmap;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) return true;
    return false;
}

} // namespace

TEST(Roots, TallRadicandStretchesTheSign) {
    RenderedFormula small("\\sqrt{x}");
    RenderedFormula tall("\\sqrt{\\frac{a}{b}}");
    auto& s = small.first<TSqrtOperationToken>();
    auto& t = tall.first<TSqrtOperationToken>();
    EXPECT_GT(t.GetRootSignSize().height(), s.GetRootSignSize().height());
    // The sign stretches in height only; the taller radicand must not make it wider.
    EXPECT_EQ(t.GetRootSignSize().width(), s.GetRootSignSize().width());
    EXPECT_GE(t.GetBaseSize().height(), t.GetRootSignSize().height());
    EXPECT_TRUE(hasInk(tall.viewer));
}

TEST(Roots, IndexWidensTheRoot) {
    RenderedFormula plain("\\sqrt{x}");
    RenderedFormula indexed("\\sqrt[333]{x}");
    EXPECT_TRUE(indexed.first<TSqrtOperationToken>().HasIndex());
    EXPECT_GT(indexed.first<TSqrtOperationToken>().GetBaseSize().width(),
              plain.first<TSqrtOperationToken>().GetBaseSize().width());
    // The index is set at the script-script size.
    TCustomToken& holder = *indexed.first<TSqrtOperationToken>().ChildList().front();
    // Goes down from the index wrapper through the optional argument to the number itself, because
    // the size is checked on the token that holds the digits.
    EXPECT_EQ(holder.ChildList().front()->ChildList().front()->Font().Size(),
              indexed.viewer.RootNode()->Settings()->ScriptScriptSize());
    EXPECT_TRUE(hasInk(indexed.viewer));
    RenderedFormula indexOnly("\\sqrt[3]");
    EXPECT_TRUE(hasInk(indexOnly.viewer));
}

TEST(Roots, ExponentFollowsTheWholeRoot) {
    RenderedFormula r("\\sqrt{x}^2");
    auto& root = r.first<TSqrtOperationToken>();
    ASSERT_TRUE(root.SuperScriptToken());
    const QPoint o = root.GetSuperScriptOffset();
    // The base size covers the root without its exponent, and the full size adds the offset and
    // width of the exponent. This holds only if the exponent belongs to the root and not to the x
    // inside it.
    EXPECT_EQ(root.GetSize().width(),
              root.GetBaseSize().width() + o.x() + root.SuperScriptToken()->GetSize().width());
}

TEST(Delimiters, ParenthesesSpanTheContent) {
    RenderedFormula r("\\left( \\frac{a}{b} \\right)");
    auto& left = r.first<TLeftOperationToken>();
    TCustomToken& content = *left.ChildList().front();
    const QSize c = content.GetSize();
    const QPoint anchor(0, left.GetAnchorPoint().y());
    for (QChar ch : {QChar(u'('), QChar(u')')}) {
        // The path leaves one pixel free above and below: for content 40 high it runs from 1 to
        // 39, which is a height of 38. The tolerance allows for floating-point curves.
        const QRectF bounds = left.GetDelimiterPath(ch, c, anchor).boundingRect();
        EXPECT_NEAR(bounds.top(), 1.0, 0.01) << ch.toLatin1();
        EXPECT_NEAR(bounds.height(), c.height() - 2, 0.01) << ch.toLatin1();
        EXPECT_NEAR(bounds.width(), left.GetDelimiterWidth(ch) - 1, 0.01) << ch.toLatin1();
    }
    // One pixel is added beyond the three parts: content 30 wide between delimiters of 8 gives 30
    // + 8 + 8 + 1 = 47.
    EXPECT_EQ(left.GetSize().width(),
              c.width() + left.GetDelimiterWidth(u'(') + left.GetDelimiterWidth(u')') + 1);
    EXPECT_TRUE(hasInk(r.viewer));
}

TEST(Delimiters, UnclosedAndMixedPairs) {
    RenderedFormula open("\\left[ x");
    auto& left = open.first<TLeftOperationToken>();
    EXPECT_TRUE(left.EndText().isEmpty());
    // Without a closing delimiter no width is reserved for it, but the extra pixel remains.
    EXPECT_EQ(left.GetSize().width(),
              left.ChildList().front()->GetSize().width() + left.GetDelimiterWidth(u'[') + 1);
    for (const char* formula : {"\\left\\{ x \\right\\}", "\\left( x \\right]", "\\left[ x"}) {
        RenderedFormula r(formula);
        auto& token = r.first<TLeftOperationToken>();
        const QSize c = token.ChildList().front()->GetSize();
        EXPECT_FALSE(token.GetDelimiterPath(token.StartText()[0], c, QPoint(0, 20)).isEmpty()) << formula;
        // The end text is empty for the unclosed row, so its first character may not be read
        // there.
        if (!token.EndText().isEmpty()) {
            EXPECT_FALSE(token.GetDelimiterPath(token.EndText()[0], c, QPoint(0, 20)).isEmpty()) << formula;
        }
        EXPECT_TRUE(hasInk(r.viewer)) << formula;
    }
}

TEST(Delimiters, StartFromTheUprightRegularFont) {
    RenderedFormula r("\\left( x \\right)", fsBold);
    auto& left = r.first<TLeftOperationToken>();
    EXPECT_EQ(left.Font().Style(), 0);
    // An exact comparison: the bold style of the symbol font must not show up next to the italic
    // one.
    EXPECT_EQ(left.ChildList().front()->Font().Style(), fsItalic);
    RenderedFormula styled("\\bold{\\left( x \\right)}");
    // The three steps lead from the \bold command over its braced argument to the delimiter token.
    // There the enclosing command does set the style, so the regular font is only the starting
    // point.
    TCustomToken& inner =
        *styled.viewer.RootNode()->ChildList().front()->ChildList().front()->ChildList().front();
    EXPECT_EQ(inner.Font().Style(), fsBold);
}

TEST(Descriptions, CatalogueOfTheTokenClasses) {
    auto binom = GetTokenClassDescriptions(TBinomOperationToken::Class());
    ASSERT_EQ(binom->GetGroupNames(), QStringList{"Operationen"});
    const auto items = binom->GetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Hint, "Bruch");
    EXPECT_EQ(items[1].Template, "\\binom{n}{k}");

    auto left = GetTokenClassDescriptions(TLeftOperationToken::Class());
    EXPECT_EQ(left->GetGroupNames(), QStringList{QString::fromUtf8("Große Klammern")});
    EXPECT_EQ(left->GetItems().size(), 3u);

    auto math = GetTokenClassDescriptions(TMathCommandToken::Class());
    const auto functions = math->GetItems();
    ASSERT_EQ(functions.size(), 8u);
    EXPECT_EQ(functions.front().Caption, "sin");
    EXPECT_EQ(functions.front().Template, "\\sin");
    EXPECT_EQ(functions.back().Caption, "max");
    EXPECT_EQ(functions.back().Group, "Mathematische Funktionen");

    // A class that offers nothing to insert yields an empty list, not a null result.
    EXPECT_TRUE(GetTokenClassDescriptions(TAsciiCharLiteral::Class())->GetItems().empty());
    EXPECT_EQ(GetTokenClassDescriptions(TSqrtOperationToken::Class())->GetItems().size(), 2u);

    TTokenClassDescriptions all;
    all.AddDescriptions(*binom);
    all.AddDescriptions(*left);
    all.AddDescriptions(*GetTokenClassDescriptions(TBoldCommandToken::Class()));
    // The groups come out in alphabetical order, although they were added in the reverse order.
    EXPECT_EQ(all.GetGroupNames(),
              (QStringList{"Format", QString::fromUtf8("Große Klammern"), "Operationen"}));
    // Two items from the binomial, three from the delimiters and one from \bold.
    EXPECT_EQ(all.GetItems().size(), 6u);
}

TEST(Descriptions, SpaceClassesCaptionsAndHints) {
    EXPECT_EQ(GetEditorCaption(TQquadToken::Class()), "\\qquad");
    EXPECT_EQ(GetEditorHinttext(TNegativeThreeEighteenthSpaceToken::Class()), "-3/18 EN-Quad");
    // The group name can be read from the class object itself, without building descriptions.
    EXPECT_EQ(TQuadToken::Class().GroupName, QString::fromUtf8("Leerzeichen / Zwischenräume"));
    EXPECT_EQ(TEscapedLiteral::Class().GroupName, "Reservierte Zeichen");
}
