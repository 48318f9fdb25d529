/*
 * Checks how an ellipse is turned into points, which object snaps it offers, how a hatch boundary
 * mirrors it, and what it does in intersection and creation by kind number. Add places an ellipse
 * centred on the origin in a list, and the test then reads its VirtualPoints or calls Snap, which
 * searches the fixture's list. The snap mode is read from the document, so it has to be set before
 * Snap.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/Circle_.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/Ellipse_.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

class EllipseTest : public EntityGLTest {
protected:
    // The default ratio of 1 makes a circle of radius 10, which keeps expected points easy to work
    // out. The same list is passed to the constructor and takes ownership.
    TEllipse_& Add(double start, double end, const TPoint3D& major = {10, 0, 0}, double ratio = 1,
                   TCAD_EntityList* into = nullptr) {
        TCAD_EntityList& target = into ? *into : list;
        auto e = std::make_unique<TEllipse_>(1, 1.0, true, ZAxis3D, 0, start, end, TPoint3D{0, 0, 0}, major,
                                             ratio, 5, 0, 0, &target, 8, QString());
        TEllipse_& ref = *e;
        target.AddEntity(std::move(e));
        return ref;
    }
    TFangResult Snap(TPoint mouse) {
        TFangResult result;
        // The largest possible distance, so that any candidate counts as nearer.
        result.SquareDistance = DBL_MAX;
        list.ClosestVertex(mouse, IdentityContext(), result);
        return result;
    }
};

} // namespace

TEST_F(EllipseTest, TessellationHasItsOwnDensity) {
    TEllipse_& full = Add(0, 2 * Pi, {10, 0, 0}, 0.5);
    EXPECT_EQ(full.VirtualPoints().size(), 33u);
    // A full turn gives 32 steps plus the closing point, and the segment count has no influence on
    // that.
    full.SetSegments(100);
    EXPECT_EQ(full.VirtualPoints().size(), 33u);
    EXPECT_EQ(Add(0, Pi).VirtualPoints().size(), 16u);
    for (const TPoint3D& p : Add(0, 2 * Pi).VirtualPoints())
        EXPECT_NEAR(std::hypot(p.x, p.y), 10, 1e-9);
}

TEST_F(EllipseTest, QuadrantsAndMidpointOfAUnitRatioEllipse) {
    // The middle parameter is Pi / 2, which lies at (0, 10).
    Add(0, Pi);
    doc.OSModeValue = SnapMode::Mid;
    TFangResult result = Snap({1, 9});
    ASSERT_EQ(result.OsModeFlag, SnapMode::Mid);
    EXPECT_NEAR(result.closest_vertex.x, 0, 1e-9);
    EXPECT_NEAR(result.closest_vertex.y, 10, 1e-9);

    list.Clear();
    Add(0, 2 * Pi);
    doc.OSModeValue = SnapMode::Quadrant;
    const struct {
        TPoint mouse;
        TPoint3D quadrant;
    } cases[] = {{{9, 1}, {10, 0, 0}}, {{1, 9}, {0, 10, 0}}, {{-9, 1}, {-10, 0, 0}}, {{1, -9}, {0, -10, 0}}};
    for (const auto& c : cases) {
        result = Snap(c.mouse);
        ASSERT_EQ(result.OsModeFlag, SnapMode::Quadrant) << c.mouse.X << "," << c.mouse.Y;
        EXPECT_NEAR(result.closest_vertex.x, c.quadrant.x, 1e-9);
        EXPECT_NEAR(result.closest_vertex.y, c.quadrant.y, 1e-9);
    }
}

TEST_F(EllipseTest, AnArcOffersQuadrantsAtBothEndsAndEqualParametersNothing) {
    // The arc's ends fall exactly on the quadrants (10, 0) and (0, 10), so both ends have to count
    // as part of it.
    Add(0, Pi / 2);
    doc.OSModeValue = SnapMode::Quadrant;
    for (const TPoint mouse : {TPoint{9, 1}, TPoint{1, 9}})
        EXPECT_EQ(Snap(mouse).OsModeFlag, SnapMode::Quadrant) << mouse.X;

    list.Clear();
    // Without any sweep there is nothing to snap to, even with eight mode bits set and the mouse
    // close to the point at parameter 1, about (5.4, 8.4).
    Add(1, 1);
    doc.OSModeValue = 0xFF;
    const TFangResult result = Snap({5, 8});
    EXPECT_TRUE(result.EntityList.empty());
    EXPECT_EQ(result.Entity, nullptr);
}

TEST_F(EllipseTest, AHatchBoundaryWithoutFlag80MirrorsTheParameters) {
    TCAD_EntityList hatch(&doc, eltHatchlist);
    // Unmirrored, y runs from about 3.5 to 5; without the flag the same points lie below the axis.
    // Setting 0x80 afterwards changes the points of the existing ellipse.
    TEllipse_& mirrored = Add(Pi / 4, Pi / 2, {10, 0, 0}, 0.5, &hatch);
    for (const TPoint3D& p : mirrored.VirtualPoints())
        EXPECT_LT(p.y, 0);
    mirrored.SetPXFlag(0x80);
    for (const TPoint3D& p : mirrored.VirtualPoints())
        EXPECT_GT(p.y, 0);
}

TEST_F(EllipseTest, ACircleAndAnEllipseGiveNoIntersection) {
    TCircle_::RegisterEntityKind();
    TEllipse_::RegisterEntityKind();
    TEllipse_& e = Add(0, 2 * Pi, {10, 0, 0}, 0.5);
    auto circle = std::make_unique<TCircle_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, 7, 5, 0, 0,
                                             &list, 3, QString());
    TCircle_* c = circle.get();
    list.AddEntity(std::move(circle));
    TFangResult result;
    result.SquareDistance = DBL_MAX;
    // Filled by hand in place of a search; the index passed to IsIntersection below is the
    // entity's place in this list. The curves do cross, near (5.66, 4.12), yet both calls have to
    // decline quietly and leave the result without an entity.
    result.EntityList = {c, &e};
    EXPECT_NO_THROW(EXPECT_FALSE(c->IsIntersection({7, 0}, 0, IdentityContext(), result)));
    EXPECT_NO_THROW(EXPECT_FALSE(e.IsIntersection({7, 0}, 1, IdentityContext(), result)));
    EXPECT_EQ(result.Entity, nullptr);
}

TEST_F(EllipseTest, NewItemGivesAnEllipseWith32Segments) {
    TEllipse_::RegisterEntityKind();
    // Kind 8 is the number Add passes too. Nothing has set the geometry of this ellipse, and
    // drawing it must still not throw.
    auto* e = dynamic_cast<TEllipse_*>(list.NewItem(8));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Segments(), 32);
    EXPECT_EQ(e->SortOrder(), 33);
    EXPECT_NO_THROW(Capture(*e));
}
