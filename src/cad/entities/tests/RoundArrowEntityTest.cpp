/*
 * Checks a curved arrow: the nodes along its arc, the drawn tube and tip, selection, moving and
 * copying. The nodes are derived from the angles, radius and segment count, and are rebuilt
 * whenever one of these changes. Drawing uses the real shape, while the window and point tests
 * work on coarser extents around the whole circle. Captured vertices are converted from pixels to
 * units before being measured.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/Arrow_.h"
#include "cad/entities/RoundArrow_.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

constexpr double RadPerDeg = std::numbers::pi / 180;

class RoundArrowTest : public EntityGLTest {
protected:
    RoundArrowTest() { Ppu = 1; } // the whole arrow within the viewport
    // Returns an arrow that is not yet in the list, which is enough for tests that only read its
    // nodes; Add hands it over when the list should own it.
    std::unique_ptr<TRoundArrow_> Make(double start, double end, std::int32_t segments = 32,
                                       double radius = 10, double schaft = 1, double spitze = 2,
                                       double lengthSpitze = 5, std::int16_t colIndex = 5) {
        return std::make_unique<TRoundArrow_>(1, 1.0, true, ZAxis3D, segments, start, end, radius, schaft,
                                              spitze, lengthSpitze, TPoint3D{0, 0, 0}, colIndex, 0, 0, &list,
                                              24, QString());
    }
    TRoundArrow_& Add(std::unique_ptr<TRoundArrow_> arrow) {
        TRoundArrow_& ref = *arrow;
        list.AddEntity(std::move(arrow));
        return ref;
    }
    static std::vector<double> NodeAngles(const TRoundArrow_& a) {
        std::vector<double> angles;
        for (int i = 0; i < a.Nodes().Count(); ++i) {
            const TGLNode* n = a.Nodes().Items(i);
            double deg = std::atan2(n->Y(), n->X()) / RadPerDeg;
            // atan2 returns -180 to 180 degrees, while the expected angles run from 0 to 360.
            if (deg < 0) deg += 360;
            angles.push_back(deg);
        }
        return angles;
    }
    // The largest and smallest distance of the captured vertices from the arc's centre, in units.
    std::pair<double, double> RadialRange(const std::vector<GLCapturedPrimitive>& primitives) const {
        double lo = DBL_MAX, hi = 0;
        for (const auto& p : primitives)
            for (const auto& v : p.vertices) {
                const double r = std::hypot(v.x - WindowX(0), v.y - WindowY(0)) / Ppu;
                lo = std::min(lo, r);
                hi = std::max(hi, r);
            }
        return {lo, hi};
    }
};

} // namespace

TEST_F(RoundArrowTest, NodesRunCounterClockwiseFromStartToEnd) {
    // The count follows from segments * sweep / 360: 32 * 90 / 360 = 8 nodes, so 7 steps of 90 / 7
    // degrees. From 300 to 60 the sweep passes through zero and is 120 degrees; 10.67 becomes 11
    // nodes, 12 degrees apart. Equal angles mean no sweep, not a full circle.
    const struct {
        double start, end;
        std::int16_t colIndex;
        std::vector<double> angles;
    } cases[] = {
        {0, 90, 5, {0, 90.0 / 7, 180.0 / 7, 270.0 / 7, 360.0 / 7, 450.0 / 7, 540.0 / 7, 90}},
        {0, 90, 0, {0, 90.0 / 7, 180.0 / 7, 270.0 / 7, 360.0 / 7, 450.0 / 7, 540.0 / 7, 90}},
        {300, 60, 5, {300, 312, 324, 336, 348, 0, 12, 24, 36, 48, 60}},
        {45, 45, 5, {}},
        {0, 5, 5, {}}, // a single node gives none
    };
    for (const auto& c : cases) {
        const auto arrow = Make(c.start, c.end, 32, 10, 1, 2, 5, c.colIndex);
        const std::vector<double> angles = NodeAngles(*arrow);
        ASSERT_EQ(angles.size(), c.angles.size()) << c.start << " to " << c.end;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            // Wraps the difference into -180 to 180, so that a node at 359.99999 degrees matches
            // an expected 0.
            const double diff = std::remainder(angles[i] - c.angles[i], 360.0);
            EXPECT_NEAR(diff, 0, 1e-4) << c.start << " to " << c.end << " node " << i;
        }
    }
}

TEST_F(RoundArrowTest, NodesFollowEveryChange) {
    TRoundArrow_& a = Add(Make(0, 90));
    int dataChanges = 0;
    a.OnDataChange = [&](TGLPersistent*) { ++dataChanges; };
    a.SetSchaftEndAngle(180);
    // Half a circle at 32 segments gives 16 nodes, and doubling the segments gives 32.
    EXPECT_EQ(a.Nodes().Count(), 16);
    a.SetSegments(64);
    EXPECT_EQ(a.Nodes().Count(), 32);
    a.SetSegments(64);
    // The repeated SetSegments(64) changes nothing and fires nothing, so only two events have
    // arrived.
    EXPECT_EQ(dataChanges, 2);
    a.SetRadius(20);
    EXPECT_NEAR(a.Nodes().Items(0)->X(), 20, 1e-5);
    // Start now equals end, so the sweep is zero: the nodes vanish and nothing is drawn.
    a.SetSchaftStartAngle(180);
    EXPECT_EQ(a.Nodes().Count(), 0);
    EXPECT_TRUE(Capture(a).empty());
    EXPECT_EQ(a.SortOrder(), 101);
}

TEST_F(RoundArrowTest, TipPointsAlongTheTangentAtTheEnd) {
    TRoundArrow_& a = Add(Make(300, 60, 32, 10, 1, 2, 5));
    const auto primitives = Capture(a);
    ASSERT_FALSE(primitives.empty());
    // The tangent of a counter-clockwise arc is 90 degrees ahead of its end angle, hence 150. The
    // apex lies 5 units along it from the arc's end, at about (0.67, 11.16).
    const double e = 60 * RadPerDeg, t = 150 * RadPerDeg;
    const double apexX = 10 * std::cos(e) + 5 * std::cos(t), apexY = 10 * std::sin(e) + 5 * std::sin(t);
    double nearest = DBL_MAX;
    for (const auto& p : primitives)
        for (const auto& v : p.vertices)
            nearest = std::min(nearest, double(std::hypot(v.x - WindowX(apexX), v.y - WindowY(apexY))));
    EXPECT_LT(nearest, 0.01);
}

TEST_F(RoundArrowTest, TubeRadiusIsTheSquareOfRadiusSchaftAndTheEndsAreFlatWithoutTip) {
    // The tip sizes are zero so that only the tube is measured. A value of 2 gives a drawn radius
    // of 2 * 2 = 4, and around the arc of radius 10 that spans 6 to 14.
    TRoundArrow_& bent = Add(Make(0, 90, 32, 10, 2, 0, 0));
    const auto [lo, hi] = RadialRange(Capture(bent));
    EXPECT_NEAR(lo, 6, 0.01);
    EXPECT_NEAR(hi, 14, 0.01);

    // The selection torus keeps the minor radius 2: a square 3 units outside the arc misses it.
    const TFangContextInfo context = IdentityContext();
    const double a = 45 * RadPerDeg;
    const auto at = [&](double r) {
        return TPoint{std::int32_t(std::lround(r * std::cos(a))), std::int32_t(std::lround(r * std::sin(a)))};
    };
    const auto square = [&](TPoint p) {
        return std::pair{TPoint{p.X - 1, p.Y - 1}, TPoint{p.X + 1, p.Y + 1}};
    };
    // Rounding puts this square's centre at (8, 8), within the torus that ends at radius 12. The
    // other is centred at (10, 10), and its nearest corner (9, 9) is already 12.73 from the
    // centre.
    const auto [in1, in2] = square(at(11.5));
    const auto [out1, out2] = square(at(13.5));
    EXPECT_TRUE(bent.IsTouchRect3D(context, in1, in2));
    EXPECT_FALSE(bent.IsTouchRect3D(context, out1, out2));
}

TEST_F(RoundArrowTest, CrossingFindsTheTipAndTheWindowTestIsStrictOnTheExtents) {
    TRoundArrow_& a = Add(Make(0, 90, 32, 10, 1, 2, 6));
    const TFangContextInfo context = IdentityContext();
    // The tip points from (0, 10) along -X.
    EXPECT_TRUE(a.IsTouchRect3D(context, {-5, 9}, {-3, 11}));
    EXPECT_FALSE(a.IsTouchRect3D(context, {-9, 9}, {-7, 11}));
    // Extents: the whole circle widened by the tip radius, ±12.
    EXPECT_TRUE(a.IsInsideRect3D(context, {13, 13}, {-13, -13}));
    // One corner lies exactly on the extent at -12, which does not count as inside.
    EXPECT_FALSE(a.IsInsideRect3D(context, {-12, -13}, {13, 13}));
    // This spot is about 15.6 from the centre and far from the quarter arc, but it lies within the
    // ±12 box, and that is all the point test looks at.
    EXPECT_TRUE(a.Is_Point_Inside_Object3D({-11, -11}, context));
    EXPECT_FALSE(a.Is_Point_Inside_Object3D({-13, 0}, context));
}

TEST_F(RoundArrowTest, BothArrowsAreListedAsTouchedWithoutASnapPoint) {
    TRoundArrow_& curved = Add(Make(0, 90));
    auto straight = std::make_unique<TArrow_>(1, 1.0, true, ZAxis3D, 16, 20, 2, 5, 10, TPoint3D{0, 0, 0}, 5,
                                              0, 0, &list, 25, QString());
    TArrow_& arrow = *straight;
    list.AddEntity(std::move(straight));
    // All mode bits are set, so a missing snap point cannot be put down to a mode that was
    // switched off.
    doc.OSModeValue = -1;
    for (TCAD_Entity* entity : std::initializer_list<TCAD_Entity*>{&curved, &arrow}) {
        const TPoint at = entity == &curved ? TPoint{10, 0} : TPoint{5, 0};
        TFangResult result;
        result.SquareDistance = DBL_MAX;
        entity->ClosestVertex(at, IdentityContext(), result);
        ASSERT_EQ(result.EntityList.size(), 1u);
        EXPECT_EQ(result.EntityList[0], entity);
        EXPECT_EQ(result.Entity, nullptr);
        EXPECT_EQ(result.OsModeFlag, 0);

        TFangContextInfo excluding = IdentityContext();
        excluding.ExcludeEntity = entity;
        // Clears the list filled by the first query, which would otherwise hide whether the
        // excluded entity was added again.
        result = {};
        entity->ClosestVertex(at, excluding, result);
        EXPECT_TRUE(result.EntityList.empty());
    }
}

TEST_F(RoundArrowTest, MoveGoesThroughWorldCoordinates) {
    const TPoint3D extr = TPoint3D{0, 1, 1}.Normalize();
    // P1 is held in coordinates that depend on the extrusion, so with a tilted one the
    // displacement shows as (3, 0, 0) only after both positions are converted to world
    // coordinates.
    TRoundArrow_ a(1, 1.0, true, extr, 32, 0, 90, 10, 1, 2, 5, TPoint3D{1, 2, 3}, 5, 0, 0, &list, 24,
                   QString());
    const TPoint3D before = a.P1().FromOcsToWcs(extr);
    a.Move_({3, 0, 0});
    const TPoint3D after = a.P1().FromOcsToWcs(extr);
    EXPECT_NEAR(after.x - before.x, 3, 1e-6);
    EXPECT_NEAR(after.y - before.y, 0, 1e-6);
    EXPECT_NEAR(after.z - before.z, 0, 1e-6);
}

TEST_F(RoundArrowTest, FactoryMakesCurvedArrowsAndAssignCopiesTheArc) {
    TRoundArrow_::RegisterEntityKind(); // other suites stand a test entity in for kind 24
    auto* made = dynamic_cast<TRoundArrow_*>(list.NewItem(24));
    ASSERT_NE(made, nullptr);
    const auto source = Make(300, 60, 32, 7, 1.5, 2, 5);
    made->Assign(source.get());
    EXPECT_EQ(made->SchaftStartAngle(), 300);
    EXPECT_EQ(made->RadiusSchaft(), 1.5);
    EXPECT_EQ(made->Nodes().Count(), 11);
    // The first node sits at 7 * cos(300°) = 3.5, so the nodes were rebuilt from the copied radius
    // and start angle.
    EXPECT_NEAR(made->Nodes().Items(0)->X(), 3.5, 1e-5);
}
