/*
 * Checks the arc entity's tessellation, picking, snapping, drawing and extents against circle
 * geometry worked out by hand. The fixture builds arcs about the origin, hands each to an entity
 * list and goes on working through a reference. Snap tests set the document's snap mode first and
 * then probe the list with a mouse position. Angles are in radians and the default radius is 10,
 * so expected points such as (10, 0) can be read off directly.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/Arc_.h"
#include "cad/entities/CurveSnap.h"

#include <cfloat>
#include <numbers>

namespace {

class ArcTest : public EntityGLTest {
protected:
    // The target list takes ownership, so the reference is taken before the move and stays valid
    // as long as that list keeps the arc.
    TArc_& Add(double start, double end, double radius = 10, double thickness = 0,
               TCAD_EntityList* into = nullptr) {
        TCAD_EntityList& target = into ? *into : list;
        auto a = std::make_unique<TArc_>(1, 1.0, true, ZAxis3D, thickness, start, end, TPoint3D{0, 0, 0},
                                         radius, 5, 0, 0, &target, 4, QString());
        TArc_& ref = *a;
        target.AddEntity(std::move(a));
        return ref;
    }
    TFangResult Snap(TPoint mouse, std::uint8_t width = 9) {
        TFangResult result;
        // Starts at the largest distance so that the first candidate found can win.
        result.SquareDistance = DBL_MAX;
        list.ClosestVertex(mouse, IdentityContext(width), result);
        return result;
    }
};

} // namespace

TEST_F(ArcTest, TessellationRunsCounterClockwiseThroughZero) {
    EXPECT_EQ(Add(0, Pi / 2).VirtualPoints().size(), 9u);
    // Runs from 270 to 90 degrees through 0, so x stays at or above 0; a clockwise run would give
    // negative x.
    const TArc_& wrapped = Add(3 * Pi / 2, Pi / 2);
    bool throughZero = false;
    for (const TPoint3D& p : wrapped.VirtualPoints()) {
        EXPECT_GE(p.x, -1e-9);
        throughZero |= std::fabs(p.x - 10) < 1e-9 && std::fabs(p.y) < 1e-9;
    }
    EXPECT_TRUE(throughZero);
    EXPECT_FALSE(wrapped.IsFullCircle());
}

TEST_F(ArcTest, EqualAnglesGiveTwoPointsNoCandidatesAndAFullCircle) {
    TArc_& a = Add(1, 1);
    ASSERT_EQ(a.VirtualPoints().size(), 2u);
    EXPECT_EQ(a.VirtualPoints()[0], a.VirtualPoints()[1]);
    EXPECT_TRUE(a.IsFullCircle());
    doc.OSModeValue = 0xFF;
    const TFangResult result = Snap({int(10 * std::cos(1.0)), int(10 * std::sin(1.0))});
    EXPECT_TRUE(result.EntityList.empty());
    EXPECT_EQ(result.Entity, nullptr);
}

TEST_F(ArcTest, InsideTestOfFullAndOpenArcs) {
    const TFangContextInfo context = IdentityContext();
    EXPECT_TRUE(Add(0, 2 * Pi).Is_Point_Inside_Object3D({1, 1}, context));
    EXPECT_FALSE(Add(0, Pi).Is_Point_Inside_Object3D({1, 1}, context));
}

TEST_F(ArcTest, AHatchBoundaryWithoutFlag80IsMirrored) {
    TCAD_EntityList hatch(&doc, eltHatchlist);
    const struct {
        TCAD_EntityList* into;
        std::int32_t pxflag;
        bool mirrored;
    } cases[] = {{&hatch, 0, true}, {&hatch, 0x80, false}, {&list, 0, false}, {&list, 0x80, false}};
    for (const auto& c : cases) {
        // Between 45 and 90 degrees y runs from 7.07 to 10, so the sign of y alone tells a
        // mirrored arc.
        TArc_& a = Add(Pi / 4, Pi / 2, 10, 0, c.into);
        a.SetPXFlag(c.pxflag);
        for (const TPoint3D& p : a.VirtualPoints())
            EXPECT_EQ(p.y < 0, c.mirrored) << c.pxflag << " " << p.y;
    }
}

TEST_F(ArcTest, QuadrantsLieInTheAngleRange) {
    // The range from 315 to 45 degrees holds only the quadrant at angle 0. The mouse sits exactly
    // on (0, 10), the nearest quadrant of the whole circle, yet (10, 0) must win because (0, 10)
    // is off the arc.
    Add(7 * Pi / 4, Pi / 4);
    doc.OSModeValue = SnapMode::Quadrant;
    // A square wide enough to touch the arc and to reach every quadrant.
    TFangResult result = Snap({0, 10}, 255);
    ASSERT_NE(result.Entity, nullptr);
    EXPECT_NEAR(result.closest_vertex.x, 10, 1e-9);
    EXPECT_NEAR(result.closest_vertex.y, 0, 1e-9);
}

TEST_F(ArcTest, EndPointsThenCentreThenMidpoint) {
    TArc_& a = Add(0, Pi);
    doc.OSModeValue = SnapMode::End | SnapMode::Mid;
    // The midpoint (0, 10) is at squared distance 2, while both ends are far outside the 9-pixel
    // square.
    TFangResult result = Snap({1, 9});
    EXPECT_EQ(result.Entity, &a);
    EXPECT_EQ(result.OsModeFlag, SnapMode::Mid);
    EXPECT_NEAR(result.closest_vertex.y, 10, 1e-9);
    result = Snap({-9, 1});
    EXPECT_EQ(result.OsModeFlag, SnapMode::End);
    EXPECT_NEAR(result.closest_vertex.x, -10, 1e-9);
}

TEST_F(ArcTest, DrawingAndExtents) {
    TArc_& flat = Add(0, Pi / 2);
    EXPECT_EQ(CountOf(Capture(flat), GLPrimitiveKind::Line), 8);
    TArc_& wire = Add(0, Pi / 2, 10, 4);
    wire.SetStacks(2);
    // Three strips of 8 segments and 9 verticals.
    EXPECT_EQ(CountOf(Capture(wire), GLPrimitiveKind::Line), 3 * 8 + 9);
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    ASSERT_TRUE(wire.Max_Min_Extents(hi, lo));
    EXPECT_NEAR(lo.x, 0, 1e-9);
    EXPECT_EQ(hi.z, 4);
    doc.FillmodeValue = true;
    TArc_& surface = Add(0, Pi / 2, 10, 4);
    surface.SetPXFlag(1);
    EXPECT_GT(CountOf(Capture(surface), GLPrimitiveKind::Polygon), 0);
}

TEST_F(ArcTest, NewItemGivesAnArcWith32Segments) {
    // The factory must know kind 4 before NewItem can make an arc of it.
    TArc_::RegisterEntityKind();
    auto* a = dynamic_cast<TArc_*>(list.NewItem(4));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Segments(), 32);
    EXPECT_EQ(a->SortOrder(), 34);
}
