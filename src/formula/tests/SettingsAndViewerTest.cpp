/*
 * Checks how settings report changes and how the viewer turns them into layout and pixels. An
 * observer that records each notification shows which properties a write reports and how often.
 * For alignment, a token of fixed size is put straight into the viewer's tree, so the expected
 * positions follow from plain arithmetic and not from font metrics. The remaining viewer tests use
 * real formulas and look at derived sizes, repaints, bounds and the painted image.
 */
#include "FormulaTestSupport.h"

#include "formula/EquationViewer.h"
#include "formula/Tokens.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

using namespace formula;
using namespace formula::test;

namespace {

// Keeps one entry per call, so a test can check the number of notifications as well as their
// content.
struct RecordingObserver : ISettingsObserver {
    std::vector<TSettingProperties> sets;
    void NotifySettingsChanged(TSettingProperties changed) override { sets.push_back(changed); }
};

// A token of a fixed size that remembers where it was painted.
class FixedToken : public TCustomToken {
public:
    FixedToken(TCustomToken* parent, QSize size)
        : TCustomToken(parent, QStringLiteral("fixed")), FFixed(size) {}
    QSize DoGetExtents() override { return FFixed; }
    // The anchor sits at the lower left corner, which is why the expected y values below start
    // from the height of 8.
    QPoint DoGetAnchorPoint() override { return QPoint(0, FFixed.height()); }
    QSize DoGetBaseExtents() override { return FFixed; }
    // Stays at -1, -1 until the token is painted, a place that no expected result uses.
    QPoint PaintedAt{-1, -1};
    QRect PaintedIn;

protected:
    void DoPaintBaseTo(QPainter&, QRect& rect, QPoint& anchor) override {
        PaintedAt = anchor;
        PaintedIn = rect;
    }

private:
    QSize FFixed;
};

struct PaintedPlace {
    QPoint anchor;
    QRect rect;
};

// Where a viewer with the given alignment paints a 10 x 8 token onto a 15 x 13 canvas.
PaintedPlace placeOfFixedTokenAligned(TAlignment horizontal, TVerticalAlignment vertical) {
    TEquationViewer viewer;
    viewer.Settings().SetAlignmentHorizontal(horizontal);
    viewer.Settings().SetAlignmentVertical(vertical);
    auto token = std::make_unique<FixedToken>(viewer.RootNode(), QSize(10, 8));
    // The tree takes over ownership on the next line. The raw pointer stays usable because the
    // viewer lives until the function returns.
    FixedToken* fixed = token.get();
    viewer.RootNode()->ChildList().push_back(std::move(token));
    // Leaves 5 pixels over in both directions. The odd number makes the rounding of a centred
    // position visible.
    QImage image(15, 13, QImage::Format_RGB32);
    QPainter canvas(&image);
    canvas.setClipRect(QRect(0, 0, 15, 13));
    viewer.PaintTo(canvas);
    // Copies the places out before the viewer destroys the token.
    return {fixed->PaintedAt, fixed->PaintedIn};
}

QPoint anchorOfFixedTokenAligned(TAlignment horizontal, TVerticalAlignment vertical) {
    return placeOfFixedTokenAligned(horizontal, vertical).anchor;
}

TFont fontOfSize(int points) {
    TFont font;
    font.SetSize(points);
    return font;
}

} // namespace

TEST(Settings, EveryWriteNotifiesItsSetAlsoWhenUnchanged) {
    TEquationSettings settings;
    RecordingObserver observer;
    settings.SetObserver(&observer);
    const TSettingProperties unknown = SettingSet({spUnknown});
    // The second row repeats the formula of the first and expects the same report: setters notify
    // without comparing old and new values.
    const struct {
        std::function<void()> write;
        TSettingProperties expected;
    } cases[] = {
        {[&] { settings.SetFormula("x"); }, SettingSet({spFormula})},
        {[&] { settings.SetFormula("x"); }, SettingSet({spFormula})},
        {[&] { settings.SetStrictSyntax(false); }, SettingSet({spStrictSyntax})},
        {[&] { settings.SetScaleFactor(1.0); }, unknown},
        {[&] { settings.SetScriptSize(0); }, unknown},
        {[&] { settings.SetScriptScriptSize(0); }, unknown},
        {[&] { settings.SetShowDebugRect(false); }, unknown},
        {[&] { settings.SetAlignmentHorizontal(taCenter); }, unknown},
        {[&] { settings.SetAlignmentVertical(taAlignBottom); }, unknown},
        {[&] { settings.SetSymbolFont(fontOfSize(12)); }, unknown},
        {[&] { settings.SetTextFont(fontOfSize(12)); }, unknown},
    };
    for (const auto& c : cases) {
        observer.sets.clear();
        c.write();
        // Exactly one notification per write; the clear at the top of the loop keeps the rows
        // apart.
        ASSERT_EQ(observer.sets.size(), 1u);
        EXPECT_EQ(observer.sets[0], c.expected);
    }
    TEquationSettings other;
    observer.sets.clear();
    settings.Assign(other);
    ASSERT_EQ(observer.sets.size(), 1u);
    // Assigning sends one notification with the combined set, not one for each property.
    EXPECT_EQ(observer.sets[0], SettingSet({spUnknown, spFormula, spStrictSyntax}));
}

TEST(Settings, DirectFontChangeReportsOnlyARealChange) {
    TEquationSettings settings;
    RecordingObserver observer;
    settings.SetObserver(&observer);
    // A change made on the font object itself is reported as spFont, while replacing the font
    // through its setter is reported as spUnknown.
    settings.SymbolFont().SetSize(14);
    ASSERT_EQ(observer.sets.size(), 1u);
    EXPECT_EQ(observer.sets[0], SettingSet({spFont}));
    settings.SymbolFont().SetSize(14);
    // Black is already the colour of the font, so neither this line nor the one before it adds a
    // notification and the count stays at 1.
    settings.TextFont().SetColor(QColor(0, 0, 0));
    EXPECT_EQ(observer.sets.size(), 1u);
    settings.TextFont().SetColor(QColor(10, 0, 0));
    EXPECT_EQ(observer.sets.size(), 2u);
}

TEST(Settings, AssignedCopyNeverReportsItsOwnFonts) {
    TEquationSettings source, copy;
    RecordingObserver sourceObserver, copyObserver;
    source.SetObserver(&sourceObserver);
    copy.SetObserver(&copyObserver);
    copy.Assign(source);
    // Drops the notification of the assignment itself, so that only the font change could fill the
    // list again.
    copyObserver.sets.clear();
    copy.SymbolFont().SetSize(30);
    EXPECT_TRUE(copyObserver.sets.empty());
    EXPECT_TRUE(sourceObserver.sets.empty());
}

TEST(Settings, DefaultFont) {
    auto font = Defaults::GetDefaultSymbolFont();
    // Agrees with 10 points at 96 dots per inch: 10 * 96 / 72 = 13.3, rounded to 13. The negative
    // sign marks a character height.
    EXPECT_EQ(font->Height(), -13);
    EXPECT_EQ(font->Size(), 10);
    EXPECT_EQ(font->Name(), "Times New Roman");
    EXPECT_TRUE(Defaults::IsDefaultFont(font.get()));
    // A null font counts as the default font, so callers may pass one that was never set.
    EXPECT_TRUE(Defaults::IsDefaultFont(nullptr));
    font->SetStyle(fsBold);
    EXPECT_FALSE(Defaults::IsDefaultFont(font.get()));
    TEquationSettings settings;
    EXPECT_FALSE(settings.IsSymbolFontStored());
}

TEST(Viewer, DerivedScriptSizes) {
    // Exact halves go to the even neighbour, as the last row shows with 13.5 going up and 10.5
    // going down. In the second row both script sizes end at 1.
    const struct {
        int symbolPoints;
        double scale;
        int rootSymbol, script, scriptScript;
    } cases[] = {
        {10, 1.0, 10, 8, 6},
        {2, 1.0, 2, 1, 1},
        {9, 1.5, 14, 10, 9}, // 13.5 -> 14; 7 * 1.5 = 10.5 -> 10; 6 * 1.5 = 9
    };
    for (const auto& c : cases) {
        TEquationViewer viewer;
        viewer.Settings().SetScaleFactor(c.scale);
        viewer.Settings().SymbolFont().SetSize(c.symbolPoints);
        // The scaled sizes are read from the settings of the root token, which the tokens are laid
        // out with.
        const TEquationSettings& r = *viewer.RootNode()->Settings();
        EXPECT_EQ(r.SymbolFont().Size(), c.rootSymbol) << c.symbolPoints;
        EXPECT_EQ(r.ScriptSize(), c.script) << c.symbolPoints;
        EXPECT_EQ(r.ScriptScriptSize(), c.scriptScript) << c.symbolPoints;
    }
}

TEST(Viewer, DirectSymbolFontChangeRerendersOnlyWhenItChanges) {
    TEquationViewer viewer;
    viewer.Settings().SetFormula("x");
    int repaints = 0;
    // Installed after the formula is set, so only repaints caused by the font are counted. How
    // many there are is left open; only zero or more than zero matters.
    viewer.SetRepaintHandler([&] { ++repaints; });
    viewer.Settings().SymbolFont().SetSize(20);
    EXPECT_GT(repaints, 0);
    // The token is fetched from the tree again here, so the check does not depend on whether
    // rendering kept the old one.
    EXPECT_EQ(viewer.RootNode()->ChildList().front()->Font().Size(), 20);
    repaints = 0;
    viewer.Settings().SymbolFont().SetSize(20);
    EXPECT_EQ(repaints, 0);
}

TEST(Viewer, EmptyFormulaHasNoSizeAndAnEmptyBitmap) {
    TEquationViewer viewer;
    EXPECT_EQ(viewer.GetSize(), QSize(0, 0));
    auto picture = viewer.CreateBitmapPicture();
    EXPECT_TRUE(picture->Bitmap.isNull());
    EXPECT_TRUE(picture->Transparent);
}

TEST(Viewer, SyntaxErrorLeavesTheFormulaStored) {
    TEquationViewer viewer;
    EXPECT_THROW(viewer.Settings().SetFormula("a!b"), ESyntaxError);
    // The parse error does not undo the write: a caller that catches it still reads back the
    // faulty text.
    EXPECT_EQ(viewer.Settings().Formula(), "a!b");
}

TEST(Viewer, CentreAlignmentMovesByTheTruncatedHalf) {
    // Half of the 5 spare pixels is 2.5, cut to 2.
    EXPECT_EQ(anchorOfFixedTokenAligned(taCenter, taVerticalCenter), QPoint(2, 8 + 2));
}

TEST(Viewer, RightAndBottomAlignmentUseTheWholeDifference) {
    EXPECT_EQ(anchorOfFixedTokenAligned(taRightJustify, taAlignBottom), QPoint(5, 8 + 5));
}

TEST(Viewer, AlignmentNarrowsThePaintRectangleAsItMovesTheAnchor) {
    EXPECT_EQ(placeOfFixedTokenAligned(taLeftJustify, taAlignTop).rect, QRect(0, 0, 15, 13));
    // The corners are inclusive. Both sides move in by 2, so 14 becomes 12 and 12 becomes 10. The
    // rectangle is 11 x 9, one pixel more each way than the token, because of the cut half.
    EXPECT_EQ(placeOfFixedTokenAligned(taCenter, taVerticalCenter).rect, QRect(QPoint(2, 2), QPoint(12, 10)));
    // Only the left and top edges move, by the full 5, which leaves exactly the 10 x 8 of the
    // token.
    EXPECT_EQ(placeOfFixedTokenAligned(taRightJustify, taAlignBottom).rect,
              QRect(QPoint(5, 5), QPoint(14, 12)));
}

TEST(Viewer, DoubleBufferedPaintingDropsPureWhite) {
    TEquationViewer viewer;
    viewer.Settings().SetFormula("x");
    viewer.SetTransparent(false);
    // The viewer is opaque with a white background, yet the red target must show through, since
    // pure white pixels of the buffer are not copied.
    viewer.Color = Qt::white;
    viewer.SetDoubleBuffered(true);
    QImage target(viewer.Width(), viewer.Height(), QImage::Format_RGB32);
    ASSERT_FALSE(target.isNull());
    target.fill(QColor(255, 0, 0));
    {
        // The painter ends with this block, before the pixels are read.
        QPainter canvas(&target);
        viewer.Paint(canvas);
    }
    int red = 0, dark = 0, white = 0;
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            const QRgb p = target.pixel(x, y);
            red += p == qRgb(255, 0, 0);
            white += p == qRgb(255, 255, 255);
            // The red background has a red part of 255 and so is not counted as dark.
            dark += qRed(p) < 128 && qGreen(p) < 128;
        }
    EXPECT_EQ(white, 0);
    EXPECT_GT(red, 0);
    EXPECT_GT(dark, 0);
}

TEST(Viewer, SizeAdjustmentGrowsToTheFormula) {
    TEquationViewer viewer;
    viewer.Settings().SetFormula("x+y");
    const QSize size = viewer.GetSize();
    // The bounds already follow the formula while automatic sizing is off, but a larger size may
    // still be set by hand.
    EXPECT_EQ(viewer.BoundsRect().size(), size);
    viewer.SetBounds(0, 0, size.width() + 20, size.height() + 20);
    EXPECT_EQ(viewer.Width(), size.width() + 20);
    viewer.SetAutoSize(true);
    EXPECT_EQ(viewer.BoundsRect().size(), size);
    // With automatic sizing on, even one pixel more is refused, and SetBounds leaves the size as
    // it is.
    EXPECT_FALSE(viewer.CanResize(size.width() + 1, size.height()));
    viewer.SetBounds(0, 0, 100, 100);
    EXPECT_EQ(viewer.BoundsRect().size(), size);
}

TEST(Viewer, ClassLevelMeasuringMatchesAControl) {
    TEquationViewer viewer;
    viewer.Settings().SetFormula("\\frac{a}{b}");
    const TFont font;
    // The viewer was given no fonts, so a default-constructed font must measure the same as its
    // own. The check after this one passes null fonts, which must work too.
    EXPECT_EQ(TEquationViewer::GetSize("\\frac{a}{b}", &font, &font), viewer.GetSize());
    EXPECT_FALSE(
        TEquationViewer::GetBitmapPicture("\\frac{a}{b}", nullptr, nullptr)->GetPicture().Bitmap.isNull());
}
