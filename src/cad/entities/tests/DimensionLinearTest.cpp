/*
 * Generates linear and aligned dimensions and compares the lines, arrows, texts and inserts in
 * their blocks with coordinates worked out by hand. A test first sets the style variables it
 * needs, then calls New, which passes on the definition points and rebuilds the block at once. The
 * dimension line and the extension lines get different colours, and this is how the helpers tell
 * them apart. Linear dimensions measure along an axis and aligned ones along the line between
 * their points; several tests run both to fix where their layouts differ.
 */
#include "DimensionTestSupport.h"

#include "cad/entities/3DFace_.h"
#include "cad/entities/DimensionAligned_.h"
#include "cad/entities/DimensionLinear_.h"
#include "cad/entities/Insert_.h"
#include "cad/entities/Line_.h"

#include <cmath>

namespace {

constexpr std::int16_t LineColour = 1;      // DIMCLRD
constexpr std::int16_t ExtensionColour = 3; // DIMCLRE

class DistanceDimensionTest : public DimensionGLTest {
protected:
    void SetUp() override {
        DimensionGLTest::SetUp();
        // Set after the base SetUp, so that nothing done there can replace them; the two values
        // must differ, or LinesOf would mix the two sorts of line.
        standard.FDIMCLRD = LineColour;
        standard.FDIMCLRE = ExtensionColour;
    }
    // The block is generated before the reference is returned, so style variables have to be set
    // before this call. A later change to the dimension shows up in the parts after another
    // RebuildBlock.
    template <typename T> T& New(const TPoint3D& P2, const TPoint3D& P3, const TPoint3D& L) {
        auto dimension = std::make_unique<T>(1, 1.0, true, ZAxis3D, 256, 0, 0, &owned,
                                             std::is_same_v<T, TDimensionAligned_> ? 41 : 27, QString());
        dimension->SetP2(P2);
        dimension->SetP3(P3);
        dimension->SetLineDefPoint(L);
        T& result = Add(std::move(dimension));
        result.RebuildBlock();
        return result;
    }
    // Keeps the order in which the lines stand in the block; some tests rely on it when they index
    // the result.
    static std::vector<TLine_*> LinesOf(TDimension_& dimension, std::int16_t colour) {
        std::vector<TLine_*> lines;
        for (TLine_* line : PartsOf<TLine_>(dimension))
            if (line->ColIndex() == colour) lines.push_back(line);
        return lines;
    }
    // The direction in which a line is drawn does not matter here: both orders of its ends count
    // as the same line.
    static bool Joins(const TLine_& line, const TPoint3D& a, const TPoint3D& b) {
        return (SamePoint(line.P1(), a, 1e-9) && SamePoint(line.P2(), b, 1e-9)) ||
               (SamePoint(line.P1(), b, 1e-9) && SamePoint(line.P2(), a, 1e-9));
    }
    static bool HasLine(TDimension_& dimension, std::int16_t colour, const TPoint3D& a, const TPoint3D& b) {
        for (TLine_* line : LinesOf(dimension, colour))
            if (Joins(*line, a, b)) return true;
        return false;
    }
    // Throws when the block has no text, so a test that expects none has to ask PartsOf instead.
    static TMText_& TextOf(TDimension_& dimension) { return *PartsOf<TMText_>(dimension).at(0); }
};

TEST_F(DistanceDimensionTest, HorizontalLinearMeasuresAlongXWithItsExtensionLines) {
    TDimensionLinear_& dimension = New<TDimensionLinear_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
    EXPECT_TRUE(dimension.IsHorizontal());
    EXPECT_EQ(dimension.DimensionValue(), 100);
    EXPECT_EQ(dimension.DimesionSpacing(), 100);
    // E1 is the end of the dimension line on P2's side: P2 moved at a right angle onto the line y
    // = 20.
    EXPECT_EQ(dimension.E1(), (TPoint3D{0, 20, 0}));
    // An extension line starts 0.625 away from its measured point and passes the dimension line by
    // 1.25, so it runs from 0.625 to 21.25. The one at P3 comes first in the block.
    const double o = 0.625, x = 1.25;
    const std::vector<TLine_*> extension = LinesOf(dimension, ExtensionColour);
    ASSERT_EQ(extension.size(), 2u);
    EXPECT_TRUE(Joins(*extension[0], {100, o, 0}, {100, 20 + x, 0}));
    EXPECT_TRUE(Joins(*extension[1], {0, o, 0}, {0, 20 + x, 0}));
    // The text centred above the line, the line between the arrows.
    EXPECT_TRUE(SamePoint(TextOf(dimension).P1(), {50, 20 + 2 * 0.625 + 1.25, 0}, 1e-9));
    // Each arrow takes 2.5 of the line, which leaves 2.5 to 97.5.
    EXPECT_TRUE(HasLine(dimension, LineColour, {2.5, 20, 0}, {97.5, 20, 0}));
    EXPECT_EQ(TextOf(dimension).TextStr(), QStringLiteral("100"));
    EXPECT_EQ(dimension.SortOrder(), 92);
}

TEST_F(DistanceDimensionTest, VerticalLinearMeasuresAlongY) {
    // The line point shares its y with P3 here, where the horizontal case shares its x; either way
    // it lies on P3's extension line.
    TDimensionLinear_& dimension = New<TDimensionLinear_>({0, 0, 0}, {0, 50, 0}, {30, 50, 0});
    EXPECT_FALSE(dimension.IsHorizontal());
    EXPECT_EQ(dimension.GetLineDirection(), YAxis3D);
    EXPECT_EQ(dimension.DimensionValue(), 50);
    EXPECT_EQ(dimension.E1(), (TPoint3D{30, 0, 0}));
    // Above the line in its reading direction: towards the measured points.
    EXPECT_TRUE(SamePoint(TextOf(dimension).P1(), {30 - 2.5, 25, 0}, 1e-9));
}

TEST_F(DistanceDimensionTest, ReversedLinearDrawsAsItsMirror) {
    // Moves the text from the middle towards one extension line; with centred text the comparison
    // of the two positions below would show nothing.
    standard.FDIMJUST = 1;
    TDimensionLinear_& plain = New<TDimensionLinear_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
    TDimensionLinear_& mirrored = New<TDimensionLinear_>({100, 0, 0}, {0, 0, 0}, {0, 20, 0});
    EXPECT_FALSE(plain.IsReversed());
    EXPECT_TRUE(mirrored.IsReversed());
    const std::vector<TSolid_*> a = PartsOf<TSolid_>(plain), b = PartsOf<TSolid_>(mirrored);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Each arrow's base lies inside, 2.5 from its tip, in both.
        EXPECT_NEAR(std::fabs(a[i]->P3().x - a[i]->P1().x), 2.5, 1e-9);
        // Mirroring turns x into 100 - x, so tip and base of each arrow must match the plain
        // dimension after this conversion.
        EXPECT_NEAR(100 - b[i]->P1().x, a[i]->P1().x, 1e-9);
        EXPECT_NEAR(100 - b[i]->P3().x, a[i]->P3().x, 1e-9);
    }
    // The text keeps its distance from P2's extension line.
    EXPECT_NEAR(std::fabs(TextOf(plain).P1().x - 0), std::fabs(TextOf(mirrored).P1().x - 100), 1e-9);
    EXPECT_LT(TextOf(plain).P1().x, 50);
}

TEST_F(DistanceDimensionTest, AngleLinesAndCoincidingPointsKeepTheAxis) {
    TDimensionLinear_& dimension = New<TDimensionLinear_>({0, 0, 0}, {30, 40, 0}, {30, 60, 0});
    // The angle does not turn the direction of measurement: the value stays 30, the distance in x,
    // and not 50, the distance between the points.
    dimension.SetAngleLines(0.7);
    dimension.RebuildBlock();
    EXPECT_EQ(dimension.GetLineDirection(), XAxis3D);
    EXPECT_EQ(dimension.DimensionValue(), 30);
    // Two equal points give no direction to derive, so the x axis has to stand in and the value is
    // 0.
    TDimensionLinear_& same = New<TDimensionLinear_>({5, 5, 0}, {5, 5, 0}, {5, 9, 0});
    EXPECT_EQ(same.GetLineDirection(), XAxis3D);
    EXPECT_EQ(same.DimensionValue(), 0);
    TDimensionLinear_& copy = New<TDimensionLinear_>({0, 0, 0}, {1, 0, 0}, {1, 1, 0});
    copy.Assign(&dimension);
    EXPECT_EQ(copy.AngleLines(), 0.7);
}

TEST_F(DistanceDimensionTest, AlignedTextIsTurnedToReadFromLeftToRight) {
    // The points run from right to left. The dimension line keeps that direction, but the text
    // would stand upside down along it, so its direction is reversed.
    TDimensionAligned_& dimension = New<TDimensionAligned_>({0, 0, 0}, {-100, 0, 0}, {-100, 20, 0});
    EXPECT_EQ(dimension.GetLineDirection(), NegXAxis3D);
    EXPECT_EQ(dimension.GetTextDirection(standard), XAxis3D);
    EXPECT_NEAR(TextOf(dimension).Angle(), 0, 1e-12);
    EXPECT_EQ(dimension.SortOrder(), 91);
    EXPECT_EQ(dimension.DimensionValue(), 100);
}

TEST_F(DistanceDimensionTest, AlignedVerticalOffsetBreaksTheLineOnlyBelowSevenTenths) {
    standard.FDIMTIX = 1;
    standard.FDIMTAD = 2;
    // The text is 2.5 high and its centre moves up by the factor times that height: 21.25 for 0.5
    // and 22.5 for 1.0. At 0.5 its lower edge reaches the line, which is split in two; at 1.0 the
    // line stays whole.
    for (const double tvp : {0.5, 1.0}) {
        standard.FDIMTVP = tvp;
        TDimensionAligned_& dimension = New<TDimensionAligned_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
        EXPECT_TRUE(SamePoint(TextOf(dimension).P1(), {50, 20 + tvp * 2.5, 0}, 1e-9)) << tvp;
        EXPECT_EQ(LinesOf(dimension, LineColour).size(), tvp < 0.7 ? 2u : 1u) << tvp;
    }
}

TEST_F(DistanceDimensionTest, JustifiedTextWithoutRoomIsCentredExceptLinearAboveTheLine) {
    standard.FDIMJUST = 1;
    standard.FDIMTIX = 1;
    // The ends are 7 apart and the two arrows take 5 of that, which leaves 2 for the text and its
    // gaps.
    const TPoint3D P2{0, 0, 0}, P3{7, 0, 0}, L{7, 5, 0};
    for (const std::int16_t tad : {0, 1, 2}) {
        standard.FDIMTAD = tad;
        const double linear = TextOf(New<TDimensionLinear_>(P2, P3, L)).P1().x;
        const double aligned = TextOf(New<TDimensionAligned_>(P2, P3, L)).P1().x;
        EXPECT_NEAR(aligned, 3.5, 1e-9) << tad;
        if (tad == 1) // half the text, the gap and the arrow from end 1
            EXPECT_NEAR(linear, 0.87 + 0.625 + 2.5, 0.05) << tad;
        else
            EXPECT_NEAR(linear, 3.5, 1e-9) << tad;
    }
}

TEST_F(DistanceDimensionTest, TicksReplaceTheArrows) {
    // A tick size other than zero takes the place of both arrow forms, so neither solids nor
    // inserts may appear.
    standard.FDIMTSZ = 1.5;
    standard.FDIMSCALE = 2;
    TDimensionAligned_& dimension = New<TDimensionAligned_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
    EXPECT_TRUE(PartsOf<TSolid_>(dimension).empty());
    EXPECT_TRUE(PartsOf<TInsert_>(dimension).empty());
    // Size 1.5 times scale 2, halved, is 1.5: the tick at the left end runs from (1.5, 21.5) to
    // (-1.5, 18.5), centred on the end point.
    const double h = 1.5 * 2 / 2;
    EXPECT_TRUE(HasLine(dimension, LineColour, {h, 20 + h, 0}, {-h, 20 - h, 0}));
    EXPECT_TRUE(HasLine(dimension, LineColour, {100 + h, 20 + h, 0}, {100 - h, 20 - h, 0}));
    EXPECT_NEAR(std::hypot(2 * h, 2 * h), 1.5 * 2 * std::sqrt(2.0), 1e-12);
}

TEST_F(DistanceDimensionTest, SuppressionOfExtensionLinesAndLineHalves) {
    standard.FDIMSE1 = 1;
    TDimensionLinear_& first = New<TDimensionLinear_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
    const std::vector<TLine_*> extension = LinesOf(first, ExtensionColour);
    ASSERT_EQ(extension.size(), 1u);
    EXPECT_EQ(extension[0]->P1().x, 0);

    // Reset so that the second dimension differs from the default by its suppressed line half and
    // its text position alone.
    standard.FDIMSE1 = 0;
    standard.FDIMSD1 = 1;
    standard.FDIMTAD = 0; // the line is broken around the text
    TDimensionLinear_& second = New<TDimensionLinear_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
    const std::vector<TSolid_*> arrows = PartsOf<TSolid_>(second);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_TRUE(SamePoint(arrows[0]->P1(), {100, 20, 0}, 1e-9));
    // The half at x = 0 is gone together with its arrow. What is left starts right of the text,
    // beyond 50, and ends at the base of the other arrow, 100 - 2.5 = 97.5.
    const std::vector<TLine_*> lines = LinesOf(second, LineColour);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(std::max(lines[0]->P1().x, lines[0]->P2().x), 97.5, 1e-9);
    EXPECT_GT(std::min(lines[0]->P1().x, lines[0]->P2().x), 50);
}

TEST_F(DistanceDimensionTest, ProlongationIsNotScaled) {
    standard.FDIMDLE = 2;
    standard.FDIMSCALE = 10;
    TDimensionAligned_& dimension = New<TDimensionAligned_>({0, 0, 0}, {1000, 0, 0}, {1000, 200, 0});
    // With scale 10 a scaled prolongation would reach to -20; the expected end at -2 uses the
    // style value as it is.
    EXPECT_TRUE(HasLine(dimension, LineColour, {0, 200, 0}, {-2, 200, 0}));
    EXPECT_TRUE(HasLine(dimension, LineColour, {1000, 200, 0}, {1002, 200, 0}));
}

TEST_F(DistanceDimensionTest, ArrowsOutsideWithoutTofLeaveOnlyTheStubs) {
    standard.FDIMTOFL = 0;
    standard.FDIMTIX = 1; // text stays inside
    // The ends are 2.5 apart, the length of a single arrow, so both arrows go outside. Their bases
    // lie at -2.5 and 5, and each stub runs another 2.5 outwards from there. Nothing may be drawn
    // between the ends.
    TDimensionAligned_& dimension = New<TDimensionAligned_>({0, 0, 0}, {2.5, 0, 0}, {2.5, 10, 0});
    const std::vector<TLine_*> lines = LinesOf(dimension, LineColour);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(HasLine(dimension, LineColour, {-2.5, 10, 0}, {-5, 10, 0}));
    EXPECT_TRUE(HasLine(dimension, LineColour, {5, 10, 0}, {7.5, 10, 0}));
    const std::vector<TSolid_*> arrows = PartsOf<TSolid_>(dimension);
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_NEAR(arrows[0]->P3().x, -2.5, 1e-9);
}

TEST_F(DistanceDimensionTest, ArrowBlocksBecomeInsertsByTheirNames) {
    TCAD_Block* arrow = blocks.NewItem();
    // The style refers to arrow blocks by handle, and the insert then carries the name of the
    // block found under it.
    arrow->SetHandle(QStringLiteral("3C"));
    arrow->SetBlockName(QStringLiteral("_DOT"));
    standard.FDIMSAH = 1;
    standard.FDIMBLK1 = QStringLiteral("3C");
    // No block has this handle; the second end must still get an insert, with an empty name and no
    // block.
    standard.FDIMBLK2 = QStringLiteral("99");
    TDimensionLinear_& linear = New<TDimensionLinear_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
    const std::vector<TInsert_*> inserts = PartsOf<TInsert_>(linear);
    ASSERT_EQ(inserts.size(), 2u);
    EXPECT_EQ(inserts[0]->BlockName(), QStringLiteral("_DOT"));
    // Linear dimensions leave the z scale at 0, while the aligned one below scales all three axes
    // by 2.5.
    EXPECT_EQ(inserts[0]->Scale(), (TPoint3D{2.5, 2.5, 0}));
    // The same arrow block serves both ends: it is turned by half a circle at end 1 and not turned
    // at end 2.
    EXPECT_NEAR(inserts[0]->Angle(), M_PI, 1e-12);
    EXPECT_TRUE(inserts[1]->BlockName().isEmpty());
    EXPECT_EQ(inserts[1]->Block(), nullptr);
    EXPECT_NEAR(inserts[1]->Angle(), 0, 1e-12);
    TDimensionAligned_& aligned = New<TDimensionAligned_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
    EXPECT_EQ(PartsOf<TInsert_>(aligned).at(0)->Scale(), (TPoint3D{2.5, 2.5, 2.5}));
}

TEST_F(DistanceDimensionTest, LinearWithoutTextPlacementDrawsItsLinesAndArrows) {
    // With this value a linear dimension writes no text. The line then has nothing to make room
    // for and stays in one piece between the arrows.
    standard.FDIMTAD = 4;
    TDimensionLinear_& dimension = New<TDimensionLinear_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
    EXPECT_TRUE(PartsOf<TMText_>(dimension).empty());
    EXPECT_EQ(PartsOf<TSolid_>(dimension).size(), 2u);
    EXPECT_TRUE(HasLine(dimension, LineColour, {2.5, 20, 0}, {97.5, 20, 0}));
    EXPECT_EQ(LinesOf(dimension, ExtensionColour).size(), 2u);
}

TEST_F(DistanceDimensionTest, MovedTextOutsideStaysCentredWithTheLineBetweenTheEnds) {
    standard.FDIMTMOVE = 1;
    standard.FDIMATFIT = 0;
    // The ends are only 4 apart, so text and arrows find no room between them. The text keeps the
    // middle at x = 2, and the line runs from end to end instead of between arrow bases.
    TDimensionLinear_& dimension = New<TDimensionLinear_>({0, 0, 0}, {4, 0, 0}, {4, 10, 0});
    EXPECT_NEAR(TextOf(dimension).P1().x, 2, 1e-9);
    EXPECT_TRUE(HasLine(dimension, LineColour, {0, 10, 0}, {4, 10, 0}));
}

TEST_F(DistanceDimensionTest, LinearTextOutsideOverAnExtensionLineStandsAtTheTablesDistance) {
    standard.FDIMJUST = 3;
    standard.FDIMATFIT = 0;
    // d = D + s (g' + t / 2) from end 2 towards end 1, in both orientations.
    const double d = 4 + (0.625 + 1.25);
    TDimensionLinear_& plain = New<TDimensionLinear_>({0, 0, 0}, {4, 0, 0}, {4, 10, 0});
    TDimensionLinear_& mirrored = New<TDimensionLinear_>({4, 0, 0}, {0, 0, 0}, {0, 10, 0});
    EXPECT_NEAR(TextOf(plain).P1().x, 4 - d, 1e-9);
    EXPECT_NEAR(TextOf(mirrored).P1().x, d, 1e-9);
    EXPECT_NEAR(TextOf(plain).P1().y, 10 + 0.625 + 2.5, 1e-9);
}

TEST_F(DistanceDimensionTest, FarEndWithoutLengthGetsAnInwardStubWhenAllIsOutside) {
    TCAD_Block* none = blocks.NewItem();
    none->SetHandle(QStringLiteral("4D"));
    none->SetBlockName(QStringLiteral("_NONE"));
    // With separate arrows switched on, the block named here applies to end 1 and leaves end 2
    // with its own arrow.
    standard.FDIMSAH = 1;
    standard.FDIMBLK1 = QStringLiteral("4D");
    standard.FDIMATFIT = 0;
    TDimensionLinear_& dimension = New<TDimensionLinear_>({0, 0, 0}, {4, 0, 0}, {4, 10, 0});
    // The text outside beyond end 2, the far end 1 without length: its stub runs 2.5 inwards.
    EXPECT_GT(TextOf(dimension).P1().x, 4);
    EXPECT_TRUE(HasLine(dimension, LineColour, {0, 10, 0}, {2.5, 10, 0}));
}

TEST_F(DistanceDimensionTest, UserTextPositionKeepsTheStoredMidPoint) {
    TDimensionLinear_& dimension = New<TDimensionLinear_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
    // Type 128 marks a text position chosen by the user; the rebuild must then keep the stored mid
    // point instead of working out its own.
    dimension.SetDimensionType(128);
    dimension.SetTextMidPoint({30, 40, 0});
    dimension.RebuildBlock();
    EXPECT_EQ(dimension.TextMidPoint(), (TPoint3D{30, 40, 0}));
    // The text itself stands 2.5 above the stored point, at y = 42.5; that is half its height of
    // 1.25 plus twice the gap of 0.625.
    EXPECT_TRUE(SamePoint(TextOf(dimension).P1(), {30, 40 + 2.5, 0}, 1e-6));
}

TEST_F(DistanceDimensionTest, SnapOffersTheDefinitionPoints) {
    TDimensionLinear_& dimension = New<TDimensionLinear_>({10, 10, 0}, {60, 10, 0}, {60, 40, 0});
    doc.OSModeValue = 64;
    TFangResult result;
    result.SquareDistance = 1e9;
    dimension.ClosestVertex({60, 40}, IdentityContext(), result);
    EXPECT_EQ(result.Entity, &dimension);
    EXPECT_TRUE(SamePoint(result.closest_vertex, {60, 40, 0}, 1e-9));
}

TEST_F(DistanceDimensionTest, ExtentsWithoutBlockComeFromTheDefinitionPoints) {
    // Made by hand because New would rebuild the block, and the extents would then no longer have
    // to come from the points alone.
    auto made = std::make_unique<TDimensionAligned_>(1, 1.0, true, ZAxis3D, 256, 0, 0, &owned, 41, QString());
    TDimensionAligned_& dimension = Add(std::move(made));
    dimension.SetP2({-5, 1, 0});
    dimension.SetP3({20, 1, 0});
    dimension.SetLineDefPoint({20, 9, 0});
    // The bounds start inverted so that any point replaces them. P2 supplies x = -5, P3 and the
    // line point x = 20, and the line point alone y = 9.
    TPoint3D hi{-1e9, -1e9, -1e9}, lo{1e9, 1e9, 1e9};
    ASSERT_TRUE(dimension.Max_Min_Extents(hi, lo));
    EXPECT_EQ(lo, (TPoint3D{-5, 1, 0}));
    EXPECT_EQ(hi, (TPoint3D{20, 9, 0}));
}

TEST_F(DistanceDimensionTest, FactoryMakesBothKinds) {
    EXPECT_NE(dynamic_cast<TDimensionLinear_*>(owned.NewItem(27)), nullptr);
    EXPECT_NE(dynamic_cast<TDimensionAligned_*>(owned.NewItem(41)), nullptr);
}

// The picture of drawn linear and aligned dimensions, for the eye.
class DistancePictureTest : public DistanceDimensionTest {
protected:
    void SetUp() override {
        // These values come before the base SetUp, so that they are in place when it runs.
        Width = 400;
        Height = 300;
        Ppu = 3;
        DistanceDimensionTest::SetUp();
    }
};

TEST_F(DistancePictureTest, LinearAndAlignedDimensionsDraw) {
    standard.FDIMGAP = -0.625; // framed texts
    // The window covers about 133 by 100 units; at scale 2.5 the texts are 6.25 units high, large
    // enough to be seen in the picture.
    standard.FDIMSCALE = 2.5;
    TDimensionLinear_& horizontal = New<TDimensionLinear_>({-50, -30, 0}, {10, -30, 0}, {10, -10, 0});
    TDimensionLinear_& vertical = New<TDimensionLinear_>({20, -30, 0}, {20, 10, 0}, {40, 10, 0});
    // The slanted case: it measures the direct distance, the square root of 60 * 60 + 30 * 30,
    // about 67.
    TDimensionAligned_& aligned = New<TDimensionAligned_>({-50, 0, 0}, {10, 30, 0}, {5, 40, 0});
    EXPECT_GT(DrawPicture({&horizontal, &vertical, &aligned}, QStringLiteral("distance-dimensions.png")),
              500);
}

} // namespace
