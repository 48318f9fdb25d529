/*
 * Checks flat planes, their shadow variant and spheres: texture coordinates and triangles from
 * captured GL output, extents, change events, snapping, selection and factory registration. The
 * first fixture works in the flat test projection, with entities held by a list and snap modes
 * taken from the document. The second needs a real scene buffer, because a plane's screen
 * rectangle comes from the last rendered frame. It therefore renders a frame and compares the
 * result with corner points projected independently through the same buffer.
 */
#include "EntityDrawTestSupport.h"
#include "EntitySceneTestSupport.h"

#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/EntityKinds.h"
#include "cad/entities/Plane_.h"
#include "cad/entities/ShadowPlane_.h"
#include "cad/entities/Sphere_.h"

#include <GL/gl.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

namespace {

// Builds planes and spheres owned by the fixture's list and supplies a helper for comparing
// texture coordinates.
class PlaneTest : public EntityGLTest {
protected:
    // The size is given through the setters once the plane is in the list. The plane is centred:
    // width 20 around x = 100 reaches from 90 to 110.
    TPlane_& AddPlane(float width, float height, const TPoint3D& centre = {0, 0, 0},
                      const TPoint3D& extr = ZAxis3D) {
        auto p = std::make_unique<TPlane_>(1, 1.0, true, extr, 0, 0, centre, 3, 0, 0, &list, 34, QString());
        TPlane_& ref = *p;
        list.AddEntity(std::move(p));
        ref.SetWidth(width);
        ref.SetHeight(height);
        return ref;
    }
    // Builds the sphere directly, since the list's factory returns null for kind 36.
    TSphere_& AddSphere(double radius, const TPoint3D& centre) {
        auto s =
            std::make_unique<TSphere_>(1, 1.0, true, ZAxis3D, centre, 16, radius, 1, 0, &list, 36, QString());
        TSphere_& ref = *s;
        list.AddEntity(std::move(s));
        return ref;
    }
    // Collects the distinct s or t values, rounded to four decimals so that they equal float
    // literals: 0.10002 becomes 1000 / 10000 = 0.1f. Vertices shared by triangles fall together in
    // the set.
    static std::set<float> Rounded(const std::vector<GLCapturedPrimitive>& primitives, bool s) {
        std::set<float> values;
        for (const auto& p : primitives)
            for (const auto& v : p.vertices)
                values.insert(std::round((s ? v.s : v.t) * 1e4f) / 1e4f);
        return values;
    }
};

} // namespace

TEST_F(PlaneTest, DefaultPlaneIsOneQuadTexturedOverOneScope) {
    TPlane_& plane = AddPlane(20, 10);
    EXPECT_EQ(plane.Style(), (TPlaneStyles{psSingleQuad, psTileTexture}));
    EXPECT_EQ(plane.XTiles(), 1u);
    EXPECT_FLOAT_EQ(plane.XScope(), 0.1f);
    const auto quad = Capture(plane);
    // One quad (the capture may hand it back as triangles) covering 20 x 10 units.
    double area = 0;
    // Summing absolute areas gives the same total for one quad or two triangles, whichever way
    // they are wound.
    for (const auto& p : quad)
        area += std::fabs(p.SignedArea());
    EXPECT_NEAR(area, 20 * 10 * Ppu * Ppu, 1e-3);
    ASSERT_FALSE(quad.empty());
    EXPECT_EQ(Rounded(quad, true), (std::set<float>{0, 0.1f}));
    EXPECT_EQ(Rounded(quad, false), (std::set<float>{0, 0.1f}));
    float left = 1e9, right = -1e9;
    for (const auto& p : quad)
        for (const auto& v : p.vertices) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
        }
    EXPECT_FLOAT_EQ(left, WindowX(-10));
    EXPECT_FLOAT_EQ(right, WindowX(10));
}

TEST_F(PlaneTest, TiledGridRunsTheFirstCoordinateFromTheOffsetAndTheSecondFromZero) {
    TPlane_& plane = AddPlane(12, 8);
    // Leaving out psSingleQuad switches from one quad to the tiled grid.
    plane.SetStyle({psTileTexture});
    plane.SetXTiles(3);
    plane.SetYTiles(2);
    plane.SetXOffset(0.5f);
    plane.SetYOffset(0.5f);
    const auto grid = Capture(plane);
    // Two strips of four vertex pairs: six triangles each.
    EXPECT_EQ(CountOf(grid, GLPrimitiveKind::Polygon), 12);
    // su = (3 x 0.1 + 0.5 - 0.5) / 3, sv = (2 x 0.1) / 2.
    EXPECT_EQ(Rounded(grid, true), (std::set<float>{0.5f, 0.6f, 0.7f, 0.8f}));
    // YOffset is 0.5 as well, yet t starts at 0: the offset reaches the first coordinate alone.
    EXPECT_EQ(Rounded(grid, false), (std::set<float>{0, 0.1f, 0.2f}));

    // Without a tile in one direction there is no quad to draw, so the output is empty.
    plane.SetXTiles(0);
    EXPECT_TRUE(Capture(plane).empty());
}

TEST_F(PlaneTest, SettersClampScopesAndNotifyOnlyOnChange) {
    TPlane_& plane = AddPlane(4, 4);
    int changes = 0;
    plane.OnChange = [&](TGLPersistent*) { ++changes; };
    // 2 and 1.5 are both cut to 1. Each call still changes the value from its starting 0.1, so two
    // events follow.
    plane.SetXScope(2);
    plane.SetYScope(1.5f);
    EXPECT_EQ(plane.XScope(), 1.0f);
    EXPECT_EQ(plane.YScope(), 1.0f);
    EXPECT_FALSE(plane.XScopeStored());
    EXPECT_EQ(changes, 2);
    // Setting the value already held raises no event, hence the count stays at 2.
    plane.SetXScope(1);
    plane.SetWidth(4);
    EXPECT_EQ(changes, 2);
    // A change reaches the extents.
    plane.SetWidth(10);
    // The box is centred, so width 10 gives hi.x = 5 and the unchanged height 4 gives lo.y = -2.
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    ASSERT_TRUE(plane.Max_Min_Extents(hi, lo));
    EXPECT_DOUBLE_EQ(hi.x, 5);
    EXPECT_DOUBLE_EQ(lo.y, -2);
}

TEST_F(PlaneTest, NoZWriteLeavesTheDepthMaskOn) {
    TPlane_& plane = AddPlane(4, 4);
    plane.SetNoZWrite(true);
    GLboolean during = GL_TRUE;
    // Gives the mask a known state, so the value read at the end does not depend on earlier
    // drawing.
    glDepthMask(GL_TRUE);
    Capture([&] {
        plane.Render(rci, {});
        glGetBooleanv(GL_DEPTH_WRITEMASK, &during);
    });
    // Starts as GL_FALSE so that the check can pass only if the query wrote GL_TRUE.
    GLboolean after = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &after);
    EXPECT_EQ(after, GL_TRUE);
}

TEST_F(PlaneTest, SnapsCornersAndMidpointsAndSelectsByItsOutline) {
    TPlane_& plane = AddPlane(20, 10, {100, 50, 0});
    const TFangContextInfo context = IdentityContext();
    struct Case {
        std::int32_t mode;
        TPoint mouse;
        TPoint3D expected;
    };
    // The plane spans x = 90 to 110 and y = 45 to 55. In the last case the corner (110, 55) has
    // the squared distance 5 and the nearest edge midpoint (110, 50) has 20, so the corner wins
    // with both bits set.
    for (const Case& k :
         {Case{SnapMode::End, {89, 44}, {90, 45, 0}}, Case{SnapMode::End, {111, 56}, {110, 55, 0}},
          Case{SnapMode::Mid, {101, 44}, {100, 45, 0}}, Case{SnapMode::Mid, {89, 51}, {90, 50, 0}},
          Case{SnapMode::End | SnapMode::Mid, {108, 54}, {110, 55, 0}}}) {
        doc.OSModeValue = k.mode;
        TFangResult r = FreshResult();
        plane.ClosestVertex(k.mouse, context, r);
        EXPECT_EQ(r.Entity, &plane) << k.mode;
        EXPECT_EQ(r.closest_vertex, k.expected) << k.mode << " " << k.mouse.X;
    }
    // From inside, far from the outline, the plane is still touched.
    doc.OSModeValue = SnapMode::Center;
    TFangResult inside = FreshResult();
    plane.ClosestVertex({100, 50}, context, inside);
    EXPECT_EQ(inside.EntityList, (std::vector<TCAD_Entity*>{&plane}));
    // The Center bit offers no snap point on a plane, so it is listed as touched without becoming
    // the snapped entity.
    EXPECT_EQ(inside.Entity, nullptr);

    // The window corners may come in either order, and a border lying on the outline counts as
    // inside. Starting at x = 91 cuts off the left edge at 90.
    EXPECT_TRUE(plane.IsInsideRect3D(context, {110, 55}, {90, 45}));
    EXPECT_FALSE(plane.IsInsideRect3D(context, {91, 45}, {110, 55}));
    EXPECT_TRUE(plane.IsTouchRect3D(context, {108, 53}, {112, 57}));
    // The window lies wholly inside the plane and crosses no edge, so it does not touch.
    EXPECT_FALSE(plane.IsTouchRect3D(context, {95, 47}, {105, 53}));
}

TEST_F(PlaneTest, SphereSnapsToItsCentreWithTheNodeBitOnly) {
    TSphere_& sphere = AddSphere(5, {20, 10, 0});
    EXPECT_EQ(sphere.Segments(), 16);
    // The sphere is listed as touched in each of these modes, but its centre is offered just when
    // the Node bit is set; the Center bit has no effect on it.
    for (const std::int32_t mode : {SnapMode::Node, SnapMode::Node | SnapMode::End, SnapMode::Center, 0}) {
        doc.OSModeValue = mode;
        TFangResult r = FreshResult();
        sphere.ClosestVertex({21, 11}, IdentityContext(), r);
        EXPECT_EQ(r.EntityList.size(), 1u);
        const bool snaps = (mode & SnapMode::Node) != 0;
        EXPECT_EQ(r.Entity, snaps ? &sphere : nullptr) << mode;
        if (snaps) {
            EXPECT_EQ(r.closest_vertex, (TPoint3D{20, 10, 0}));
        }
    }
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    ASSERT_TRUE(sphere.Max_Min_Extents(hi, lo));
    EXPECT_EQ(hi, (TPoint3D{25, 15, 5}));
    EXPECT_EQ(lo, (TPoint3D{15, 5, -5}));
    // A radius within the tolerance is no change.
    int changes = 0;
    sphere.OnChange = [&](TGLPersistent*) { ++changes; };
    // The difference of 1e-13 is representable at 5, so it is the setter's tolerance and not
    // rounding that suppresses the event.
    sphere.SetRadius(5 + 1e-13);
    EXPECT_EQ(changes, 0);
    sphere.SetRadius(6);
    EXPECT_EQ(changes, 1);
    sphere.SetVisibility(false);
    TSphere_& drawn = AddSphere(8, {0, 0, 0});
    EXPECT_GT(CountOf(Capture(drawn), GLPrimitiveKind::Polygon), 16);
}

TEST_F(PlaneTest, FactoryKindsAndSortOrders) {
    // Has to run before NewItem, which looks the kinds up.
    RegisterEntityKinds();
    EXPECT_NE(dynamic_cast<TPlane_*>(list.NewItem(34)), nullptr);
    // A shadow plane is also a TPlane_, so the check above would accept one; this line rules it
    // out for kind 34.
    EXPECT_EQ(dynamic_cast<TShadowPlane_*>(list.NewItem(34)), nullptr);
    EXPECT_NE(dynamic_cast<TShadowPlane_*>(list.NewItem(35)), nullptr);
    EXPECT_EQ(list.NewItem(36), nullptr);
    EXPECT_EQ(AddPlane(1, 1).SortOrder(), 70);
    EXPECT_EQ(list.NewItem(35)->SortOrder(), 71);
    EXPECT_EQ(AddSphere(1, {0, 0, 0}).SortOrder(), 12);
    // The chain runs from the class itself to its base, so a lookup by class meets the shadow
    // plane before the plain plane.
    EXPECT_EQ(CADIntersections::ClassChain(typeid(TShadowPlane_)),
              (std::vector<std::type_index>{typeid(TShadowPlane_), typeid(TPlane_)}));
}

namespace {

// The bounding rectangle of world points through the buffer's last frame, y from the top.
TPixelRect Projected(const TGLSceneBuffer& buffer, const std::vector<TPoint3D>& points) {
    // Starts inverted, so the first projected point sets all four sides.
    TPixelRect r{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (const TPoint3D& p : points) {
        const TAffineVector s = buffer.WorldToScreen({float(p.x), float(p.y), float(p.z)});
        // WorldToScreen counts y from the bottom, while the rectangle counts from the top, hence
        // the subtraction from the buffer height.
        const int x = int(std::lround(s[0])), y = buffer.Height() - int(std::lround(s[1]));
        r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x), std::max(r.Bottom, y)};
    }
    return r;
}

// Stands apart from the GL capture fixture, because ScreenRect needs a scene buffer whose frame
// has been rendered.
class PlaneScreenRectTest : public testing::Test {
protected:
    TPlane_& Add(const TPoint3D& centre, const TPoint3D& extr) {
        auto p = std::make_unique<TPlane_>(1, 1.0, true, extr, 0, 0, centre, 3, 0, 0, &list, 34, QString());
        TPlane_& ref = *p;
        list.AddEntity(std::move(p));
        ref.SetWidth(30);
        ref.SetHeight(20);
        return ref;
    }
    TRenderContextInfo Context() {
        TRenderContextInfo rci;
        rci.buffer = &world.buffer;
        rci.viewPortWidth = world.buffer.Width();
        rci.viewPortHeight = world.buffer.Height();
        return rci;
    }
    // Declared before list, which takes its address: members are built in this order and destroyed
    // in reverse.
    ViewDocument doc;
    TCAD_EntityList list{&doc, eltStandard};
    EntityScene world{{100, 100}};
};

} // namespace

TEST_F(PlaneScreenRectTest, IsTheBoundingRectangleOfTheProjectedCornersCountedFromTheTop) {
    TPlane_& plane = Add({10, 20, 0}, ZAxis3D);
    TRenderContextInfo rci = Context();
    // Without a rendered frame or without a buffer there is no projection to use, and the result
    // is an empty rectangle.
    EXPECT_EQ(plane.ScreenRect(rci), TPixelRect{}) << "before the first frame";
    rci.buffer = nullptr;
    EXPECT_EQ(plane.ScreenRect(rci), TPixelRect{});

    world.Frame();
    rci = Context();
    const TPixelRect r = plane.ScreenRect(rci);
    // The plane is 30 x 20 around (10, 20), so x runs from -5 to 25 and y from 10 to 30. Seen
    // straight on, two opposite corners are enough to give the rectangle.
    EXPECT_EQ(r, Projected(world.buffer, {{-5, 10, 0}, {25, 30, 0}}));
    // Seen from straight above at one pixel per unit: 30 x 20 pixels, above the viewport's centre.
    EXPECT_NEAR(r.Right - r.Left, 30, 1);
    EXPECT_NEAR(r.Bottom - r.Top, 20, 1);
    EXPECT_LT(r.Bottom, 50);

    // A plane standing upright: its corners are placed once by its matrix.
    TPlane_& wall = Add({0, 0, 0}, {1, 0, 0});
    const Matrix& m = *wall.OCS_WCS();
    // Takes the four corners at half of 30 x 20 in the plane's own axes and places them by the
    // matrix once; a second application in ScreenRect would turn the wall again and break the
    // match.
    std::vector<TPoint3D> corners;
    for (const TPoint3D& c :
         {TPoint3D{-15, -10, 0}, TPoint3D{15, 10, 0}, TPoint3D{15, -10, 0}, TPoint3D{-15, 10, 0}})
        corners.push_back(TransformPoint(c, m));
    EXPECT_EQ(wall.ScreenRect(rci), Projected(world.buffer, corners));
}
