/*
 * Renders single-line texts, multi-line texts and attributes with real fonts and measures the lit
 * pixels, because placement depends on glyph metrics known only once a font is loaded. Draw()
 * clears the window, renders one entity and returns the box of its ink, which tests compare with
 * world positions converted by WindowX and WindowY. Font entries are shared and counted, and a
 * text has one only after it has been drawn. The remaining tests cover extents, snapping, moving,
 * stored angles and the creation of the classes by number. The list owns the entities that the
 * helpers return.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/Attrib_.h"
#include "cad/entities/MText_.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

// The window-space box of the lit pixels (y from the bottom), and the rows that hold ink.
struct InkBox {
    // Starts inverted, so the first lit pixel sets all four edges, and a box that never met one is
    // recognised by left > right.
    double left = DBL_MAX, right = -DBL_MAX, bottom = DBL_MAX, top = -DBL_MAX;
    std::vector<bool> rows; // by window y
    bool Empty() const { return left > right; }
    double CentreX() const { return (left + right) / 2; }
    double CentreY() const { return (bottom + top) / 2; }
    // Bottom edges of the separate bands of ink, from the top down.
    std::vector<double> BandBottoms() const {
        std::vector<double> bottoms;
        // A band ends where a lit row has a dark row or the window edge beneath it: with rows 3,
        // 4, 8 and 9 lit the result is 8, then 3.
        for (int y = int(rows.size()) - 1; y >= 0; --y)
            if (rows[std::size_t(y)] && (y == 0 || !rows[std::size_t(y - 1)])) bottoms.push_back(y);
        return bottoms;
    }
};

// In these tests horAlign 0 is left, 1 centre and 2 right; flag73 0 puts the baseline at the point
// and 2 the middle.
TText_* NewText(TCAD_EntityList& list, const QString& text, const TPoint3D& p1, double height,
                std::uint8_t horAlign, std::uint8_t flag73, const TPoint3D& align = {0, 0, 0}) {
    auto entity = std::make_unique<TText_>(1, 1.0, true, ZAxis3D, 0, 0, p1, align, text, QString(), height, 0,
                                           0, 0, horAlign, flag73, 7, 0, 0, &list, 5, QString());
    TText_* raw = entity.get();
    list.AddEntity(std::move(entity));
    return raw;
}

// Attachment numbers run row by row from the top left: 1 is top left, 3 top right, 5 the centre, 9
// bottom right. flag44 is the line spacing factor, and align gives the direction of the text.
TMText_* NewMText(TCAD_EntityList& list, const QString& text, const TPoint3D& p1, double height,
                  std::uint8_t attachment, double flag44, const TPoint3D& align = {0, 0, 0},
                  const TPoint3D& extrusion = ZAxis3D) {
    auto entity =
        std::make_unique<TMText_>(1, 1.0, true, extrusion, 0, 0, p1, align, text, QString(), height, 1, 0, 0,
                                  flag44, 0, attachment, 0, 1, 7, 0, 0, &list, 17, QString());
    TMText_* raw = entity.get();
    list.AddEntity(std::move(entity));
    return raw;
}

// Takes the angle in radians, although the entity reports degrees. The tag differs from the text
// so that the two cannot be mixed up.
TAttrib_* NewAttrib(TCAD_EntityList& list, double angleRadians, std::uint8_t flag73, std::uint8_t flag74) {
    auto entity = std::make_unique<TAttrib_>(
        1, 1.0, true, ZAxis3D, 0, angleRadians, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0}, QStringLiteral("H"),
        QStringLiteral("TAG"), QString(), 2, 0, 0, 0, 0, 0, flag73, flag74, 7, 0, 0, &list, 6, QString());
    TAttrib_* raw = entity.get();
    list.AddEntity(std::move(entity));
    return raw;
}

class TextTest : public EntityGLTest {
protected:
    // Googletest runs the constructor before SetUp. At 20 pixels per unit the window shows 12.8 by
    // 8 units.
    TextTest() {
        Width = 256;
        Height = 160;
        Ppu = 20;
    }
    InkBox Draw(TCAD_Entity& entity) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1, 1, 1);
        // Keeps the entity's own colour from replacing the white set above, which the brightness
        // threshold below relies on.
        rci.ignoreMaterials = true;
        entity.Render(rci, {});
        const QImage image = target.ToImage();
        InkBox box;
        box.rows.assign(std::size_t(Height), false);
        for (int row = 0; row < image.height(); ++row)
            for (int x = 0; x < image.width(); ++x) {
                if (qRed(image.pixel(x, row)) < 128) continue;
                // Image rows run from the top and window rows from the bottom: row 0 becomes y =
                // Height - 1.
                const int y = Height - 1 - row;
                box.rows[std::size_t(y)] = true;
                box.left = std::min(box.left, double(x));
                // The far edges are one past the pixel, so a single lit pixel has width and height
                // 1.
                box.right = std::max(box.right, double(x + 1));
                box.bottom = std::min(box.bottom, double(y));
                box.top = std::max(box.top, double(y + 1));
            }
        return box;
    }
    double EmBlackBoxY(const TText_& text, QChar c) const {
        // Works only after the text has been drawn with this character, since that is what loads
        // the font entry and its glyphs. The metric is in em units.
        return text.TextFontEntry()->Dictionary().Find(c.unicode())->GlyphMetricsFloat.gmfBlackBoxY;
    }
    static constexpr double kPixelTolerance = 1.5;
};

} // namespace

TEST(TextEntity, AnAlignmentPointAtTheOriginBecomesTheInsertionPoint) {
    FakeDocument doc;
    TCAD_EntityList list(&doc, eltStandard);
    // An alignment point of (0, 0, 0) counts as not given and is replaced by P1; any other value
    // is kept.
    EXPECT_EQ(NewText(list, QStringLiteral("A"), {3, 4, 0}, 1, 0, 0)->Align_pt(), (TPoint3D{3, 4, 0}));
    EXPECT_EQ(NewText(list, QStringLiteral("A"), {3, 4, 0}, 1, 0, 0, {1, 1, 0})->Align_pt(),
              (TPoint3D{1, 1, 0}));
}

TEST_F(TextTest, CentredMiddleTextScalesItsTallestGlyphToTheHeightAroundTheInsertionPoint) {
    TText_& text = *NewText(list, QStringLiteral("H"), {0, 0, 0}, 2.5, 1, 2);
    const InkBox ink = Draw(text);
    ASSERT_FALSE(ink.Empty());
    // The expected ink is 2.5 * 20 = 50 pixels high. The tolerance is doubled because both edges
    // may be off.
    EXPECT_NEAR(ink.top - ink.bottom, 2.5 * Ppu, 2 * kPixelTolerance);
    // Centring goes by the glyph's advance, whose side bearings need not be equal, so the ink gets
    // more room here than it does vertically.
    EXPECT_NEAR(ink.CentreX(), WindowX(0), 2 * kPixelTolerance);
    EXPECT_NEAR(ink.CentreY(), WindowY(0), kPixelTolerance);
}

TEST_F(TextTest, AlignedMiddleAndFitDrawLeftJustified) {
    TText_& text = *NewText(list, QStringLiteral("HI"), {-4, 0, 0}, 2, 0, 0);
    const InkBox left = Draw(text);
    EXPECT_NEAR(left.bottom, WindowY(0), kPixelTolerance);
    for (std::uint8_t horAlign : {3, 4, 5}) {
        text.SetHor_Align(horAlign);
        const InkBox ink = Draw(text);
        // Exact equality is meant: these alignments have to take the same path as left-justified
        // text and light the same pixels.
        EXPECT_EQ(ink.left, left.left) << int(horAlign);
        EXPECT_EQ(ink.right, left.right) << int(horAlign);
        EXPECT_EQ(ink.bottom, left.bottom) << int(horAlign);
    }
    // Right-justified, the advance of the last glyph (its ink and right side bearing) ends at P1.
    text.SetHor_Align(2);
    const double right = Draw(text).right;
    EXPECT_LE(right, WindowX(-4) + kPixelTolerance);
    // Without a lower bound, a text drawn much too far left would pass as well; 0.4 units are 8
    // pixels of side bearing.
    EXPECT_GT(right, WindowX(-4) - 0.4 * Ppu);
}

TEST_F(TextTest, HeightZeroLeftBaselineDrawsInEmUnits) {
    TText_& text = *NewText(list, QStringLiteral("H"), {0, -2, 0}, 0, 0, 0);
    const InkBox ink = Draw(text);
    ASSERT_NE(text.TextFontEntry(), nullptr);
    // With no height there is no scaling, so one em is one unit, and the glyph's own black box
    // height times 20 gives the pixels.
    EXPECT_NEAR(ink.top - ink.bottom, EmBlackBoxY(text, QLatin1Char('H')) * Ppu, kPixelTolerance);
    EXPECT_NEAR(ink.bottom, WindowY(-2), kPixelTolerance);
}

TEST_F(TextTest, BlanksWithAHeightDrawNothingAndRaiseNothing) {
    // Blanks have no ink, so there is no tallest glyph to scale to 2.5, and the drawing has to
    // cope without that measure.
    TText_& text = *NewText(list, QStringLiteral("   "), {0, 0, 0}, 2.5, 1, 2);
    InkBox ink;
    EXPECT_NO_THROW(ink = Draw(text));
    EXPECT_TRUE(ink.Empty());
}

TEST_F(TextTest, ChangedStringGetsItsNewGlyphs) {
    TText_& text = *NewText(list, QStringLiteral("H"), {0, 0, 0}, 2, 0, 0);
    const double narrow = Draw(text).right;
    // W and M were not in the first string, so their glyphs have to be made on the next draw.
    text.SetTextStr(QStringLiteral("HWM"));
    InkBox wide;
    EXPECT_NO_THROW(wide = Draw(text));
    EXPECT_GT(wide.right, narrow);
}

TEST_F(TextTest, LostGlyphListEndsTheFrameWithItsMessageAndLeavesTheGLStacksBalanced) {
    TText_& text = *NewText(list, QStringLiteral("AH"), {0, 0, 0}, 2, 1, 2);
    // The first draw creates the display lists, one of which is then deleted behind the text's
    // back.
    Draw(text);
    ASSERT_NE(text.TextFontEntry(), nullptr);
    glDeleteLists(text.TextFontEntry()->Dictionary().Find(u'H')->Base, 1);
    GLint attribDepth = -1, matrixDepth = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &matrixDepth);
    try {
        // A is still found, so the error comes in the middle of the string, after drawing has
        // begun. The stack depths compared below show that leaving by exception restores the
        // state.
        text.Render(rci, {});
        ADD_FAILURE() << "no error";
    } catch (const EGLTextError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Displaylist for \"H\" in \"AH\" not found"));
    }
    GLint attribAfter = -1, matrixAfter = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribAfter);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &matrixAfter);
    EXPECT_EQ(attribAfter, attribDepth);
    EXPECT_EQ(matrixAfter, matrixDepth);
}

TEST_F(TextTest, FontEntryIsGivenBackWhenTheTextGoesOrTheManagerDropsIt) {
    TText_& text = *NewText(list, QStringLiteral("H"), {0, 0, 0}, 2, 0, 0);
    Draw(text);
    TFontEntry* entry = text.TextFontEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->RefCount(), 1);
    TText_& other = *NewText(list, QStringLiteral("H"), {0, 0, 0}, 2, 0, 0);
    Draw(other);
    // Both texts use the same font and therefore share one entry, counted once for each text.
    EXPECT_EQ(entry->RefCount(), 2);
    list.RemoveEntity(&other, true);
    EXPECT_EQ(entry->RefCount(), 1);

    // Drops the entry while a text still uses it. From here on the old entry pointer must not be
    // used, and the text asks for a new one at its next draw.
    doc.Fonts.Clear();
    EXPECT_EQ(text.TextFontEntry(), nullptr);
    Draw(text);
    EXPECT_NE(text.TextFontEntry(), nullptr);
    text.DestroyHandle();
    EXPECT_EQ(text.TextFontEntry(), nullptr);
    // The last user has given its entry back, so the manager keeps none.
    EXPECT_EQ(doc.Fonts.EntryCount(), 0);
}

TEST_F(TextTest, MoveCarriesBothPointsAndATextIsNeverPickedOrSnapped) {
    TText_& text = *NewText(list, QStringLiteral("H"), {1, 1, 0}, 2, 0, 0, {4, 1, 0});
    text.Move_({1, 0, 0});
    EXPECT_EQ(text.P1(), (TPoint3D{2, 1, 0}));
    EXPECT_EQ(text.Align_pt(), (TPoint3D{5, 1, 0}));
    EXPECT_EQ(text.SortOrder(), 40);

    // 64 is the insertion point snap, which a multi-line text answers in a later test; a
    // single-line text ignores it even with the mouse right at P1.
    doc.OSModeValue = 64;
    const TFangContextInfo context = IdentityContext(20);
    TFangResult result;
    result.SquareDistance = DBL_MAX;
    text.ClosestVertex({2, 1}, context, result);
    EXPECT_TRUE(result.EntityList.empty());
    EXPECT_EQ(result.Entity, nullptr);
    // The window holds the whole text and still reports no touch.
    EXPECT_FALSE(text.IsTouchRect3D(context, {-100, -100}, {100, 100}));
}

TEST_F(TextTest, MiddleCentreAttachmentCentresTheBlockOnTheInsertionPoint) {
    TMText_& mtext = *NewMText(list, QStringLiteral("H"), {1, 1, 0}, 2, 5, 1);
    const InkBox ink = Draw(mtext);
    EXPECT_NEAR(ink.CentreY(), WindowY(1), kPixelTolerance);
    EXPECT_NEAR(ink.CentreX(), WindowX(1), 2 * kPixelTolerance);
    EXPECT_EQ(mtext.SortOrder(), 41);
}

TEST_F(TextTest, LineSpacingFactorSpreadsTheDrawnLinesButNotTheBlockMeasures) {
    // In the C++ literal the doubled backslash stands for one, so the text holds the paragraph
    // break \P and gives two lines.
    TMText_& mtext = *NewMText(list, QStringLiteral("H\\PH"), {0, 2, 0}, 1.5, 1, 1);
    const std::vector<double> single = Draw(mtext).BandBottoms();
    ASSERT_EQ(single.size(), 2u);
    const double a1 = mtext.FirstLineAscent();
    // An H stands on its baseline, so the gap between band bottoms is the line step of 5/3 of the
    // ascent. An ascent of 1.5 would give 2.5 units, or 50 pixels.
    EXPECT_NEAR(single[0] - single[1], a1 * 5 / 3 * Ppu, kPixelTolerance);
    const double height = mtext.TextAttributes().BlackBox.Height;
    // The block is the first ascent plus one line step, with 5 percent left for what the measure
    // adds.
    EXPECT_NEAR(height, a1 * (1 + 5.0 / 3), 0.05 * a1);
    TPoint3D max1{-1e9, -1e9, -1e9}, min1{1e9, 1e9, 1e9};
    ASSERT_TRUE(mtext.Max_Min_Extents(max1, min1));

    mtext.SetFlag_44(2);
    const std::vector<double> twice = Draw(mtext).BandBottoms();
    ASSERT_EQ(twice.size(), 2u);
    // A factor of 2 doubles the step on screen, while the block height and the extents below stay
    // those of factor 1.
    EXPECT_NEAR(twice[0] - twice[1], 2 * a1 * 5 / 3 * Ppu, kPixelTolerance);
    EXPECT_NEAR(mtext.TextAttributes().BlackBox.Height, height, 1e-9);
    TPoint3D max2{-1e9, -1e9, -1e9}, min2{1e9, 1e9, 1e9};
    ASSERT_TRUE(mtext.Max_Min_Extents(max2, min2));
    EXPECT_EQ(max2, max1);
    EXPECT_EQ(min2, min1);
}

TEST_F(TextTest, TopRightAttachmentAlignsEveryLineToTheWidestOnTheRight) {
    TMText_& mtext = *NewMText(list, QStringLiteral("H\\PHHH"), {4, 3, 0}, 1.5, 3, 1);
    Draw(mtext);
    // Each band of ink in turn: clear everything but one line by drawing it alone is not possible, so
    // compare the right edges through the rows of each band.
    const QImage image = target.ToImage();
    std::vector<int> rightEdges;
    int bandRight = -1;
    bool inBand = false;
    // Goes one row past the image. That extra row has no ink and closes a band that reaches the
    // bottom edge.
    for (int row = 0; row <= image.height(); ++row) {
        int right = -1;
        if (row < image.height())
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, row)) >= 128) right = x + 1;
        if (right >= 0) {
            // A single row may stop short of the glyph's right edge, so the band keeps its largest
            // value.
            bandRight = std::max(bandRight, right);
            inBand = true;
        } else if (inBand) {
            rightEdges.push_back(bandRight);
            bandRight = -1;
            inBand = false;
        }
    }
    ASSERT_EQ(rightEdges.size(), 2u);
    EXPECT_NEAR(rightEdges[0], rightEdges[1], kPixelTolerance);
    EXPECT_NEAR(rightEdges[0], WindowX(4), 2 * kPixelTolerance);
}

// A zoom to the extents keeps a label whole only when the extents hold every drawn glyph: the box is the
// block the drawing lays out (its advance and its ascent and descent at the run height), whatever the
// attachment and the angle.
TEST_F(TextTest, MTextExtentsHoldTheBlockAndEveryGlyphAsDrawn) {
    struct Case {
        std::uint8_t attachment;
        TPoint3D align; // the X-axis direction
    } cases[] = {{1, {0, 0, 0}}, {5, {0, 0, 0}}, {6, {0, 0, 0}}, {9, {0, 0, 0}}, {6, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attachment " << int(c.attachment) << ", turned " << c.align.y);
        // Earlier texts stay in the list, but Draw clears the window and renders only the entity
        // it is given. The string has a descender in g, so the lower edge of the box is tested
        // too.
        TMText_& mtext =
            *NewMText(list, QStringLiteral("Vxd = 0.00 kNg"), {0, 0, 0}, 0.5, c.attachment, 1, c.align);
        const InkBox ink = Draw(mtext);
        ASSERT_FALSE(ink.Empty());
        TPoint3D max{-1e9, -1e9, -1e9}, min{1e9, 1e9, 1e9};
        ASSERT_TRUE(mtext.Max_Min_Extents(max, min));
        const TGLTextBlackBox& block = mtext.TextAttributes().BlackBox;
        const bool turned = c.align.y != 0;
        // Turned by 90 degrees, the text runs along y, so the block's width shows up in y and its
        // height in x.
        EXPECT_NEAR((turned ? max.y - min.y : max.x - min.x), block.Width, 1e-4);
        EXPECT_NEAR((turned ? max.x - min.x : max.y - min.y), block.Height, 1e-4);
        // One pixel of slack for rounding at the edges of the ink.
        EXPECT_GE(ink.left, WindowX(min.x) - 1);
        EXPECT_LE(ink.right, WindowX(max.x) + 1);
        EXPECT_GE(ink.bottom, WindowY(min.y) - 1);
        EXPECT_LE(ink.top, WindowY(max.y) + 1);
    }
}

TEST(MTextEntity, AlignmentPointAwayFromTheInsertionPointGivesTheAngle) {
    FakeDocument doc;
    TCAD_EntityList list(&doc, eltStandard);
    // The alignment point is read as a direction from the origin, not as a target seen from P1:
    // (0, 1) gives 90, while the line from (5, 5) to (0, 1) would give about 219.
    EXPECT_NEAR(NewMText(list, QStringLiteral("a"), {5, 5, 0}, 1, 1, 1, {0, 1, 0})->Angle(), 90, 1e-12);
    // Downwards is reported as 270 and not as -90.
    EXPECT_NEAR(NewMText(list, QStringLiteral("a"), {5, 5, 0}, 1, 1, 1, {0, -1, 0})->Angle(), 270, 1e-12);
    EXPECT_EQ(NewMText(list, QStringLiteral("a"), {5, 5, 0}, 1, 1, 1)->Angle(), 0);
}

TEST(MTextEntity, MoveWithAFlippedExtrusionMovesByTheWorldVector) {
    FakeDocument doc;
    TCAD_EntityList list(&doc, eltStandard);
    TMText_& mtext = *NewMText(list, QStringLiteral("a"), {1, 2, 3}, 1, 1, 1, {0, 0, 0}, NegZAxis3D);
    // P1 is stored in the entity's own system, whose x axis points along world -X for this
    // extrusion. Moving by world +1 therefore takes the stored x from 1 to 0, and only the
    // converted points can be compared with the vector.
    const TPoint3D before = OcsToWcsPoint(NegZAxis3D, mtext.P1());
    mtext.Move_({1, 0, 0});
    const TPoint3D after = OcsToWcsPoint(NegZAxis3D, mtext.P1());
    EXPECT_NEAR(after.x - before.x, 1, 1e-6);
    EXPECT_NEAR(after.y - before.y, 0, 1e-6);
    EXPECT_NEAR(after.z - before.z, 0, 1e-6);
}

TEST_F(TextTest, EmptyMTextIsOneEmptyLineWithItsExtentPointsAtTheInsertionPoint) {
    TMText_& mtext = *NewMText(list, QString(), {10, 10, 0}, 1, 1, 1);
    EXPECT_EQ(mtext.DecodedText().Count(), 1);
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(mtext.Max_Min_Extents(eMax, eMin));
    ASSERT_EQ(mtext.ExtentPoints().size(), 4u);
    // An empty line has no width or height, so the four corners of the block fall together.
    for (const TPoint3D& p : mtext.ExtentPoints())
        EXPECT_EQ(p, (TPoint3D{10, 10, 0}));
    const TFangContextInfo context = IdentityContext();
    EXPECT_TRUE(mtext.IsInsideRect3D(context, {5, 5}, {15, 15}));
    // The left edge of this window runs through x = 10, and a point on the edge does not count as
    // inside.
    EXPECT_FALSE(mtext.IsInsideRect3D(context, {10, 5}, {15, 15})) << "strictly inside";
}

TEST_F(TextTest, MTextOffersItsInsertionPointAsTheInsertionSnap) {
    TMText_& mtext = *NewMText(list, QStringLiteral("H"), {10, 10, 0}, 2, 1, 1);
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(mtext.Max_Min_Extents(eMax, eMin));
    const TFangContextInfo context = IdentityContext();
    for (const auto& [osmode, snaps] : {std::pair{64, true}, std::pair{8, false}}) {
        doc.OSModeValue = osmode;
        // A fresh result for each mode, because hits add to the list and the distance only ever
        // shrinks.
        TFangResult result;
        result.SquareDistance = DBL_MAX;
        mtext.ClosestVertex({11, 9}, context, result);
        // The mouse at (11, 9) is over the block, which hangs right and down from (10, 10). The
        // touch is recorded in both modes, the snap only for 64.
        ASSERT_EQ(result.EntityList.size(), 1u) << "touched under OSMode " << osmode;
        EXPECT_EQ(result.Entity == &mtext, snaps) << "OSMode " << osmode;
        if (!snaps) continue;
        EXPECT_EQ(result.OsModeFlag, 64);
        EXPECT_EQ(result.closest_vertex, (TPoint3D{10, 10, 0}));
        // The square of the distance from (11, 9) to (10, 10): 1 + 1.
        EXPECT_EQ(result.SquareDistance, 2.0);
    }
}

TEST(AttributeEntity, RotationInRadiansIsStoredInDegreesAndFlag74IsTheJustification) {
    FakeDocument doc;
    TCAD_EntityList list(&doc, eltStandard);
    TAttrib_& attrib = *NewAttrib(list, std::numbers::pi / 2, 1, 3);
    EXPECT_NEAR(attrib.Angle(), 90, 1e-12);
    EXPECT_EQ(attrib.Flag74(), 3);
    // The text's vertical justification comes from flag 74, so the 1 passed as flag 73 is not what
    // is reported here.
    EXPECT_EQ(attrib.Flag73(), 3);
    EXPECT_EQ(TText_::VertAdjustOf(attrib.Flag73()), vaTop);
    EXPECT_EQ(attrib.SortOrder(), 3);
}

TEST_F(TextTest, AttributeDrawsItsTextTopJustifiedNotItsTagOrPrompt) {
    auto owned =
        std::make_unique<TAttdef_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0},
                                   QStringLiteral("I"), QStringLiteral("WWWW"), QStringLiteral("MMMM"),
                                   QString(), 2, 0, 0, 0, 0, 0, 1, 3, 7, 0, 0, &list, 7, QString());
    TAttdef_& attdef = *owned;
    list.AddEntity(std::move(owned));
    EXPECT_EQ(attdef.SortOrder(), 2);
    EXPECT_EQ(attdef.Promptstr(), QStringLiteral("MMMM"));
    const InkBox ink = Draw(attdef);
    EXPECT_NEAR(ink.top, WindowY(0), kPixelTolerance);
    // Half a unit is 10 pixels, too little for four wide letters.
    EXPECT_LT(ink.right - ink.left, 0.5 * Ppu) << "one narrow glyph";
}

TEST(AttributeEntity, AttributesMarkMissingExtentsAndAreNeverHitInside) {
    FakeDocument doc;
    TCAD_EntityList list(&doc, eltStandard);
    TAttrib_& attrib = *NewAttrib(list, 0, 0, 0);
    auto owned = std::make_unique<TAttdef_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0},
                                            QStringLiteral("x"), QStringLiteral("T"), QStringLiteral("P"),
                                            QString(), 2, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, &list, 7, QString());
    TAttdef_& attdef = *owned;
    list.AddEntity(std::move(owned));
    const TFangContextInfo context = IdentityContext();
    // The cast gives both elements one type, so that attribute and definition go through the same
    // checks.
    for (TAttrib_* entity : {&attrib, static_cast<TAttrib_*>(&attdef)}) {
        TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
        // The result is not used; the call is what sets the flag tested next.
        entity->Max_Min_Extents(eMax, eMin);
        EXPECT_NE(entity->PXFlag() & PXFlagNoExtents, 0);
        EXPECT_FALSE(entity->Is_Point_Inside_Object3D({0, 0}, context));
    }
}

TEST(TextEntityFactory, NewItemMakesTheTextClasses) {
    // The list can make a class by number only after its kind has been registered, so this comes
    // ahead of NewItem.
    TText_::RegisterEntityKind();
    TAttrib_::RegisterEntityKind();
    TAttdef_::RegisterEntityKind();
    TMText_::RegisterEntityKind();
    FakeDocument doc;
    TCAD_EntityList list(&doc, eltStandard);
    EXPECT_NE(dynamic_cast<TText_*>(list.NewItem(5)), nullptr);
    auto* attrib = list.NewItem(6);
    EXPECT_NE(dynamic_cast<TAttrib_*>(attrib), nullptr);
    // TAttdef_ derives from TAttrib_, so the cast above would pass for either; this one makes sure
    // that 6 gives the plain attribute.
    EXPECT_EQ(dynamic_cast<TAttdef_*>(attrib), nullptr);
    EXPECT_NE(dynamic_cast<TAttdef_*>(list.NewItem(7)), nullptr);
    EXPECT_NE(dynamic_cast<TMText_*>(list.NewItem(17)), nullptr);
}
