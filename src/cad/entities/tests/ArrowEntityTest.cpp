/*
 * Tests the straight arrow entity: its mesh settings, extents, drawn parts, moves, picking and
 * factory registration. By default the fixture adds arrows with a shaft of length 20 and radius 2
 * and a tip of length 10 and radius 5, so the apex lies 30 from P1. The drawing test captures
 * primitives in window coordinates and sorts them by position, while the picking test looks along
 * the arrow's axis, where it appears as a disc.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/Arrow_.h"

#include <cfloat>
#include <cmath>

namespace {

class ArrowTest : public EntityGLTest {
protected:
    ArrowTest() { Ppu = 1; } // the whole arrow within the viewport
    TArrow_& Add(const TPoint3D& extr = ZAxis3D, const TPoint3D& p1 = {0, 0, 0}, double lengthSchaft = 20,
                 double radiusSchaft = 2, double radiusSpitze = 5, double lengthSpitze = 10) {
        auto a = std::make_unique<TArrow_>(1, 1.0, true, extr, 16, lengthSchaft, radiusSchaft, radiusSpitze,
                                           lengthSpitze, p1, 5, 0, 0, &list, 25, QString());
        TArrow_& ref = *a;
        list.AddEntity(std::move(a));
        return ref;
    }
};

} // namespace

TEST_F(ArrowTest, SegmentsSetSlicesStacksAndLoopsUntilSetOnTheirOwn) {
    TArrow_& a = Add();
    EXPECT_EQ(a.Segments(), 16);
    EXPECT_EQ(a.Stacks(), 16);
    EXPECT_EQ(a.Loops(), 16);
    EXPECT_EQ(a.SortOrder(), 100);
    int dataChanges = 0;
    a.OnDataChange = [&](TGLPersistent*) { ++dataChanges; };
    // Only the first call changes the value; repeating 4 must not report another data change.
    // Segments and loops stay at 16.
    a.SetStacks(4);
    a.SetStacks(4);
    EXPECT_EQ(dataChanges, 1);
    EXPECT_EQ(a.Stacks(), 4);
    EXPECT_EQ(a.Segments(), 16);
    EXPECT_EQ(a.Loops(), 16);
}

TEST_F(ArrowTest, ExtentsAreAsWideAsTheTip) {
    TArrow_& a = Add(ZAxis3D, {1, 2, 3}, 10, 6, 3, 4); // shaft wider than the tip
    TPoint3D hi, lo;
    ASSERT_TRUE(CurrentExtents(a, hi, lo));
    // Tip radius 3 about (1, 2) gives x from -2 to 4 and y from -1 to 5; z runs from 3 to 3 + 10 +
    // 4 = 17. The shaft radius 6 does not count.
    EXPECT_EQ(hi, (TPoint3D{4, 5, 17}));
    EXPECT_EQ(lo, (TPoint3D{-2, -1, 3}));
}

// Along world X the discs project onto vertical lines at the tail and at the tip's base.
TEST_F(ArrowTest, DrawsShaftConeRingAndTailCap) {
    Add(XAxis3D, {0, 0, 0}, 20, 2, 5, 10);
    TArrow_& a = *static_cast<TArrow_*>(list.GetItem(0));
    const auto primitives = Capture(a);
    int tail = 0, ring = 0, shaft = 0, cone = 0, other = 0;
    double ringOuter = 0, tailOuter = 0, coneApex = 0;
    // Distance from the axis in world units, since the arrow's axis projects onto the window line
    // y = WindowY(0).
    const auto offAxis = [&](const GLCapturedVertex& v) { return double(std::fabs(v.y - WindowY(0)) / Ppu); };
    for (const auto& p : primitives) {
        if (p.kind != GLPrimitiveKind::Polygon) continue;
        float minX = FLT_MAX, maxX = -FLT_MAX;
        for (const auto& v : p.vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
        }
        const auto near = [&](float x, double at) { return std::fabs(x - WindowX(at)) < 0.01; };
        // The flat discs are tested before the shaft: their polygons also lie within x 0 to 20 and
        // would otherwise be counted as shaft.
        if (near(minX, 0) && near(maxX, 0)) {
            ++tail;
            for (const auto& v : p.vertices)
                tailOuter = std::max(tailOuter, offAxis(v));
        } else if (near(minX, 20) && near(maxX, 20)) {
            ++ring;
            for (const auto& v : p.vertices)
                ringOuter = std::max(ringOuter, offAxis(v));
        } else if (minX >= WindowX(0) - 0.01 && maxX <= WindowX(20) + 0.01) {
            ++shaft;
        } else if (minX >= WindowX(20) - 0.01 && maxX <= WindowX(30) + 0.01) {
            ++cone;
            for (const auto& v : p.vertices)
                coneApex = std::max(coneApex, double(v.x));
        } else {
            ++other;
        }
    }
    EXPECT_GT(tail, 0);
    EXPECT_GT(ring, 0);
    EXPECT_GT(shaft, 0);
    EXPECT_GT(cone, 0);
    EXPECT_EQ(other, 0);
    EXPECT_NEAR(coneApex, WindowX(30), 0.01);
    EXPECT_NEAR(tailOuter, 2, 0.01);
    EXPECT_NEAR(ringOuter, 5, 0.01);
}

TEST_F(ArrowTest, MoveAddsToP1OnlyUnderTheWorldExtrusion) {
    TArrow_& plain = Add(ZAxis3D, {1, 2, 3});
    plain.Move_({1, 1, 1});
    EXPECT_EQ(plain.P1(), (TPoint3D{2, 3, 4}));

    const TPoint3D extr = TPoint3D{1, 1, 1}.Normalize();
    TArrow_& tilted = Add(extr, {1, 2, 3});
    // P1 is kept in the coordinates of the extrusion, so the shift can only be compared after
    // converting both positions to world coordinates.
    const TPoint3D before = tilted.P1().FromOcsToWcs(extr);
    tilted.Move_({0, 0, 5});
    const TPoint3D after = tilted.P1().FromOcsToWcs(extr);
    EXPECT_NEAR(after.x - before.x, 0, 1e-6);
    EXPECT_NEAR(after.y - before.y, 0, 1e-6);
    EXPECT_NEAR(after.z - before.z, 5, 1e-6);
}

// Seen along its axis the arrow covers a disc of the tip radius about P1.
TEST_F(ArrowTest, WindowAndCrossingTestsUseTheFourMeshes) {
    TArrow_& a = Add(ZAxis3D, {0, 0, 0}, 20, 2, 5, 10);
    const TFangContextInfo context = IdentityContext();
    EXPECT_TRUE(a.IsInsideRect3D(context, {-8, -8}, {8, 8}));
    // The disc reaches x = -5, so a window starting at -4 cuts it and no longer holds the whole
    // arrow.
    EXPECT_FALSE(a.IsInsideRect3D(context, {-4, -8}, {8, 8}));
    EXPECT_TRUE(a.IsTouchRect3D(context, {4, -1}, {6, 1}));
    EXPECT_FALSE(a.IsTouchRect3D(context, {10, 10}, {12, 12}));
    // (1, 1) is 1.4 from the centre and (7, 7) is 9.9, beyond the tip radius 5.
    EXPECT_TRUE(a.Is_Point_Inside_Object3D({1, 1}, context));
    EXPECT_FALSE(a.Is_Point_Inside_Object3D({7, 7}, context));
}

// The snap rule of both arrows is tested with the curved arrow.

TEST_F(ArrowTest, FactoryMakesArrowsButNoLightOrFlare) {
    TArrow_::RegisterEntityKind(); // other suites may stand a test entity in for it
    EXPECT_NE(dynamic_cast<TArrow_*>(list.NewItem(25)), nullptr);
    EXPECT_EQ(list.NewItem(26), nullptr);
    EXPECT_EQ(list.NewItem(33), nullptr);
}

// A frame that rasterises nothing gets no vertices; the current normal ends as drawing the quadrics leaves
// it.
TEST_F(ArrowTest, FrameRasterisingNothingSubmitsNoQuadricsAndKeepsTheirLastNormal) {
    TArrow_& a = Add();
    for (const TNormalDirection direction : {ndOutside, ndInside})
        for (const TNormalSmoothing smoothing : {nsSmooth, nsFlat, nsNone}) {
            a.SetNormalDirection(direction);
            a.SetNormals(smoothing);
            const auto [drawnEmpty, drawn] = EmptyAndCurrentState(a, false);
            const auto [skippedEmpty, skipped] = EmptyAndCurrentState(a, true);
            EXPECT_FALSE(drawnEmpty);
            EXPECT_TRUE(skippedEmpty);
            // Anything drawn next without its own normal is lit with the one left behind, so both
            // runs must end in the same state for all six combinations.
            EXPECT_EQ(skipped, drawn) << int(direction) << " " << int(smoothing);
        }
}
