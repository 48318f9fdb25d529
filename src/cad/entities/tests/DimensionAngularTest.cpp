/*
 * Builds angular dimensions from two lines and an arc point, then reads the generated arcs, arrows
 * and texts back out of their blocks. The lines meet in the centre, the arc point selects one of
 * the sectors between them, and its distance from the centre is the radius. Style values and
 * definition points must be set before RebuildBlock, which turns them into parts. Expected angles
 * are in degrees and wrapped at 180, so an arc crossing that direction has an end smaller than its
 * start.
 */
#include "DimensionTestSupport.h"

#include "cad/entities/3DFace_.h"
#include "cad/entities/Arc_.h"
#include "cad/entities/DimensionAngular_.h"
#include "cad/entities/Point_.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Deg = 180 / std::numbers::pi;

// An angle in degrees brought into (-180, 180].
double Wrapped(double degrees) {
    // remainder rounds the quotient to the nearest integer, ties to even: 270 becomes -90, and 540
    // becomes -180, which the next line lifts to 180.
    const double d = std::remainder(degrees, 360.0);
    return d <= -180 ? d + 360 : d;
}

double Degrees(double radians) {
    return Wrapped(radians * Deg);
}

class DimensionAngularTest : public DimensionGLTest {
protected:
    // Line A through P2 and P3, line B through P4 and LineDefPoint.
    TDimensionAngular_& NewAngular(const TPoint3D& P2, const TPoint3D& P3, const TPoint3D& P4,
                                   const TPoint3D& LineDef, const TPoint3D& Arc) {
        auto dimension =
            std::make_unique<TDimensionAngular_>(1, 1.0, true, ZAxis3D, 256, 0, 0, &owned, 27, QString());
        dimension->SetP2(P2);
        dimension->SetP3(P3);
        dimension->SetP4(P4);
        dimension->SetLineDefPoint(LineDef);
        dimension->SetAcrDefPoint(Arc);
        return Add(std::move(dimension));
    }
    // Lines through the origin at angles a and b (degrees).
    TDimensionAngular_& ThroughOrigin(double a, double b, const TPoint3D& Arc) {
        // P2 and P4 both lie on the origin, so the two lines cross there whatever their angles,
        // and the radius is simply the length of Arc.
        return NewAngular(ZeroPoint3D, ZeroPoint3D.NewPointPolar(10, a), ZeroPoint3D,
                          ZeroPoint3D.NewPointPolar(10, b), Arc);
    }
    // Converts the start and end of each arc from radians to wrapped degrees, keeping the order of
    // the parts so that tests can address the pieces by index.
    static std::vector<std::pair<double, double>> ArcRanges(const std::vector<TArc_*>& arcs) {
        std::vector<std::pair<double, double>> ranges;
        for (const TArc_* arc : arcs)
            ranges.emplace_back(Degrees(arc->Angle()), Degrees(arc->EndAngle()));
        return ranges;
    }
};

// Holds the directions of the two lines, the arc point, and the expected start, end and displayed
// value, with all angles in degrees.
struct SectorCase {
    double a, b;
    TPoint3D arc;
    double start, end, value;
};

TEST_F(DimensionAngularTest, SectorAndValueFromTheSortedDirections) {
    // The arc point (-10, -10) lies opposite the sector from 0 to 90, so the dimension moves to
    // 180 to -90 and still shows 90. In the same way (0, -10) turns 30 to 150 into -150 to -30.
    // The last two cases fix the rounding of halves to the even number: 44.5 shows 44 and 45.5
    // shows 46, while the start and end angles stay unrounded.
    const SectorCase cases[] = {
        {0, 90, {10, 10, 0}, 0, 90, 90},        {0, 90, {-10, -10, 0}, 180, -90, 90},
        {30, 150, {0, -10, 0}, -150, -30, 120}, {30, 150, {0, 10, 0}, 30, 150, 120},
        {0, 44.5, {10, 1, 0}, 0, 44.5, 44},     {0, 45.5, {10, 1, 0}, 0, 45.5, 46},
    };
    for (const SectorCase& c : cases) {
        TDimensionAngular_& dimension = ThroughOrigin(c.a, c.b, c.arc);
        dimension.RebuildBlock();
        EXPECT_NEAR(dimension.StartAngle(), c.start, 1e-5) << c.a << " " << c.b;
        EXPECT_NEAR(dimension.EndAngle(), c.end, 1e-5) << c.a << " " << c.b;
        EXPECT_EQ(dimension.DimensionValue(), c.value) << c.a << " " << c.b;
        EXPECT_NEAR(dimension.Radius(), c.arc.VectorLength(), 1e-12);
        // The spacing is the arc length of the rounded value: for the lines at 0 and 44.5 degrees
        // it is computed from 44.
        EXPECT_NEAR(dimension.DimesionSpacing(), c.value * dimension.Radius() * std::numbers::pi / 180,
                    1e-12);
    }
}

TEST_F(DimensionAngularTest, RightAngleShowsNinetyDegreesOnTheBisector) {
    // Even with four decimals allowed, the text below must read 90 without trailing zeros.
    standard.FDIMDEC = 4;
    TDimensionAngular_& dimension = ThroughOrigin(0, 90, {10, 10, 0});
    dimension.Render(rci, {});
    // The arc point (10, 10) is the square root of 200 away from the centre.
    EXPECT_NEAR(dimension.Radius(), 14.142135623730951, 1e-12);
    EXPECT_EQ(dimension.Center(), ZeroPoint3D);
    const std::vector<TMText_*> texts = PartsOf<TMText_>(dimension);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->TextStr(), QStringLiteral("90\u00B0"));
    // DIMTAD 1: outside the arc by 2 g + DIMTXT / 2 on the bisector, turned along the tangent.
    const double r = dimension.Radius() + 2 * 0.625 + 2.5 / 2;
    const TPoint3D expected = ZeroPoint3D.NewPointPolar(r, 45);
    EXPECT_TRUE(SamePoint(texts[0]->P1(), expected, 1e-9));
    EXPECT_TRUE(SamePoint(dimension.TextMidPoint(), expected, 1e-6));
    // The tangent at 45 degrees runs towards 135 or -45; the text takes -45, which reads from left
    // to right.
    EXPECT_NEAR(texts[0]->Angle(), -45, 1e-9);
    const std::vector<TPoint_*> points = PartsOf<TPoint_>(dimension);
    // Other points may be in the block, but exactly one of kind 1 must mark the centre.
    EXPECT_EQ(std::count_if(points.begin(), points.end(),
                            [](TPoint_* p) { return p->EntityKind() == 1 && p->P1() == ZeroPoint3D; }),
              1);

    // The placeholder <> is replaced by the measured value; a text without it, as in the next
    // step, replaces the value altogether.
    dimension.SetText(QStringLiteral("<> right"));
    dimension.RebuildBlock();
    EXPECT_EQ(PartsOf<TMText_>(dimension).at(0)->TextStr(), QStringLiteral("90\u00B0 right"));
    dimension.SetText(QStringLiteral("right"));
    dimension.RebuildBlock();
    EXPECT_EQ(PartsOf<TMText_>(dimension).at(0)->TextStr(), QStringLiteral("right"));
}

TEST_F(DimensionAngularTest, ParallelLinesPutTheCentreAtTheOrigin) {
    // The lines y = 5 and y = 8 never meet, so there is no crossing to use as centre. With the
    // origin in its place the radius is the length of (3, 4), which is 5.
    TDimensionAngular_& dimension = NewAngular({0, 5, 0}, {10, 5, 0}, {0, 8, 0}, {10, 8, 0}, {3, 4, 0});
    dimension.RebuildBlock();
    EXPECT_EQ(dimension.Center(), ZeroPoint3D);
    EXPECT_DOUBLE_EQ(dimension.Radius(), 5);
}

TEST_F(DimensionAngularTest, SuppressedStartKeepsTheEndArrowAndTheWholeArc) {
    // Suppressing the first half removes the arrow at the start, but the arc must still run all
    // the way from 0 to 90.
    standard.FDIMSD1 = 1;
    TDimensionAngular_& dimension = ThroughOrigin(0, 90, {20, 20, 0});
    dimension.RebuildBlock();
    const std::vector<TSolid_*> arrows = PartsOf<TSolid_>(dimension);
    ASSERT_EQ(arrows.size(), 1u);
    const double r = dimension.Radius(), a = 2.5, w = 2.5 / 6;
    // Tip on the end point (0, r), base a further clockwise along the arc, w to each side radially.
    EXPECT_TRUE(SamePoint(arrows[0]->P1(), {0, r, 0}, 1e-9));
    EXPECT_TRUE(SamePoint(arrows[0]->P2(), {0, r, 0}, 1e-9));
    EXPECT_TRUE(SamePoint(arrows[0]->P3(), {a, r + w, 0}, 1e-9));
    EXPECT_TRUE(SamePoint(arrows[0]->P4(), {a, r - w, 0}, 1e-9));
    const auto ranges = ArcRanges(PartsOf<TArc_>(dimension));
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_NEAR(ranges[0].first, 0, 1e-9);
    EXPECT_NEAR(ranges[0].second, 90, 1e-9);
    EXPECT_EQ(PartsOf<TArc_>(dimension)[0]->Segments(), 64);
}

TEST_F(DimensionAngularTest, TextFrameSplitsTheArcWhereItCrossesIt) {
    standard.FDIMTAD = 0; // text centred on the arc
    TDimensionAngular_& across = ThroughOrigin(0, 90, {20, 20, 0});
    across.RebuildBlock();
    // The text sits on the bisector at 45 degrees, so its frame cuts out the middle. One piece
    // ends between 30 and 45, the other begins between 45 and 60, and the outer ends stay at 0 and
    // 90.
    auto ranges = ArcRanges(PartsOf<TArc_>(across));
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_NEAR(ranges[0].first, 0, 1e-9);
    EXPECT_GT(ranges[0].second, 30);
    EXPECT_LT(ranges[0].second, 45);
    EXPECT_GT(ranges[1].first, 45);
    EXPECT_LT(ranges[1].first, 60);
    EXPECT_NEAR(ranges[1].second, 90, 1e-9);

    standard.FDIMTAD = 1; // text beside the arc
    // Rebuilding the same dimension must replace the old parts: the two pieces from before may not
    // remain beside the new single arc.
    across.RebuildBlock();
    ranges = ArcRanges(PartsOf<TArc_>(across));
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_NEAR(ranges[0].first, 0, 1e-9);
    EXPECT_NEAR(ranges[0].second, 90, 1e-9);
}

TEST_F(DimensionAngularTest, FrameAcrossAnArcThroughOneEightyLeavesThePiecesBesideIt) {
    standard.FDIMTAD = 0;
    // The lines at 30 and 150 also point to -150 and -30, and the arc point at 180 selects the
    // sector from 150 to -150, a span of 60 degrees. The text frame lies across the jump from 180
    // to -180, so comparing plain angle values would cut the arc in the wrong places.
    TDimensionAngular_& dimension = ThroughOrigin(30, 150, {-20, 0, 0});
    dimension.RebuildBlock();
    EXPECT_NEAR(dimension.StartAngle(), 150, 1e-5);
    EXPECT_NEAR(dimension.EndAngle(), -150, 1e-5);
    const auto ranges = ArcRanges(PartsOf<TArc_>(dimension));
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_NEAR(ranges[0].first, 150, 1e-5);
    EXPECT_GT(ranges[0].second, 160);
    EXPECT_LT(ranges[0].second, 180);
    EXPECT_GT(ranges[1].first, -180);
    EXPECT_LT(ranges[1].first, -160);
    EXPECT_NEAR(ranges[1].second, -150, 1e-5);
}

TEST_F(DimensionAngularTest, ArrowsOutsidePointBackWithProlongationArcs) {
    // The radius is about 2.83 and the quarter arc about 4.44 long, less than the 5 that two
    // arrows of 2.5 take up, so the arrows go outside.
    TDimensionAngular_& dimension = ThroughOrigin(0, 90, {2, 2, 0});
    dimension.RebuildBlock();
    const double r = dimension.Radius(), a = 2.5, w = 2.5 / 6;
    const std::vector<TSolid_*> arrows = PartsOf<TSolid_>(dimension);
    ASSERT_EQ(arrows.size(), 2u);
    // Start at (r, 0): the base lies below it (beyond the start), the tip points back up.
    EXPECT_TRUE(SamePoint(arrows[0]->P1(), {r, 0, 0}, 1e-9));
    EXPECT_TRUE(SamePoint(arrows[0]->P3(), {r + w, -a, 0}, 1e-9));
    EXPECT_TRUE(SamePoint(arrows[0]->P4(), {r - w, -a, 0}, 1e-9));
    // End at (0, r): the base lies left of it.
    EXPECT_TRUE(SamePoint(arrows[1]->P1(), {0, r, 0}, 1e-9));
    EXPECT_TRUE(SamePoint(arrows[1]->P3(), {-a, r + w, 0}, 1e-9));
    const auto ranges = ArcRanges(PartsOf<TArc_>(dimension));
    ASSERT_EQ(ranges.size(), 3u);
    // The angle is 5 / 2.83 = 1.77 radians, about 101.3 degrees. The prolongation before the start
    // thus begins at -101.3, and the one after the end stops at 191.3, which wraps to -168.7.
    const double d = 2 * 2.5 / r * Deg; // the arrow length of both arrows over the radius
    EXPECT_NEAR(ranges[1].first, -d, 1e-9);
    EXPECT_NEAR(ranges[1].second, 0, 1e-9);
    EXPECT_NEAR(ranges[2].first, 90, 1e-9);
    EXPECT_NEAR(ranges[2].second, Wrapped(90 + d), 1e-9);
}

TEST_F(DimensionAngularTest, SnapOffersTheTextMidPoint) {
    TDimensionAngular_& dimension = ThroughOrigin(0, 90, {20, 20, 0});
    dimension.RebuildBlock();
    const TPoint3D mid = dimension.TextMidPoint();
    // With the identity context a pixel equals a drawing unit, so rounding the mid point gives a
    // cursor position less than one unit away from it.
    const TPoint pixel{std::int32_t(std::lround(mid.x)), std::int32_t(std::lround(mid.y))};
    TFangResult result;
    result.SquareDistance = 1e9;
    doc.OSModeValue = 64;
    dimension.ClosestVertex(pixel, IdentityContext(), result);
    ASSERT_EQ(result.EntityList.size(), 1u);
    EXPECT_EQ(result.Entity, &dimension);
    EXPECT_EQ(result.OsModeFlag, 64);
    // The snap must return the exact mid point, not the rounded pixel.
    EXPECT_TRUE(SamePoint(result.closest_vertex, mid, 1e-9));

    TFangResult none;
    none.SquareDistance = 1e9;
    doc.OSModeValue = 1;
    dimension.ClosestVertex(pixel, IdentityContext(), none);
    // In a mode for which the dimension has no point to offer it is still listed as found, but it
    // does not become the snapped entity.
    EXPECT_EQ(none.EntityList.size(), 1u);
    EXPECT_EQ(none.Entity, nullptr);
}

TEST_F(DimensionAngularTest, AssignTakesTheArcPointAndStaysAngular) {
    TDimensionAngular_& source = ThroughOrigin(0, 90, {10, 10, 0});
    // The copy starts with another angle and another arc point, so the value 90 after the rebuild
    // can only come from the source.
    TDimensionAngular_& copy = ThroughOrigin(0, 30, {1, 1, 0});
    copy.Assign(&source);
    EXPECT_EQ(copy.AcrDefPoint(), source.AcrDefPoint());
    EXPECT_EQ(copy.P4(), ZeroPoint3D);
    copy.RebuildBlock();
    EXPECT_EQ(copy.DimensionValue(), 90);
    EXPECT_EQ(copy.EntityKind(), 27);
    EXPECT_EQ(copy.SortOrder(), 90);
}

// The picture of a drawn angular dimension, for the eye.
class DimensionPictureTest : public DimensionAngularTest {
protected:
    void SetUp() override {
        // Size and scale are set before the base SetUp runs, so that they are in place for
        // whatever it prepares.
        Width = 320;
        Height = 320;
        Ppu = 6;
        DimensionAngularTest::SetUp();
    }
};

TEST_F(DimensionPictureTest, AngularDimensionDrawsArcArrowsAndText) {
    TDimensionAngular_& dimension = ThroughOrigin(10, 80, {14, 14, 0});
    // The sector opens from the origin to the upper right; the shift brings its arc point (14, 14)
    // to (2, 2).
    glTranslated(-12, -12, 0);
    EXPECT_GT(DrawPicture({&dimension}, QStringLiteral("angular-dimension.png")), 200);
}

} // namespace
