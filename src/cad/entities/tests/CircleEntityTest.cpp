/*
 * Draws circles into a captured OpenGL stream and checks the primitives, then covers snapping,
 * extents, intersection and creation by kind number. Add places a circle at the world origin in
 * the shared list, and tests change it through the returned reference before capturing it. Radius,
 * thickness, flag and top radius together decide between a flat outline, a ring, a cylinder and a
 * cone. The snap tests depend on the document's current snap mode, which has to be set before each
 * query.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/CADIntersections.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/Line_.h"

#include <GL/gl.h>
#include <cfloat>
#include <cmath>

namespace {

class CircleTest : public EntityGLTest {
protected:
    // The angle argument doubles as the inner radius of a ring: Add(10, 0, 2, 4) is expected to
    // draw outlines at radius 10 and radius 4.
    TCircle_& Add(double radius, double thickness = 0, std::int32_t pxflag = 0, double angle = 0,
                  const TPoint3D& extr = ZAxis3D) {
        auto c = std::make_unique<TCircle_>(1, 1.0, true, extr, thickness, angle, TPoint3D{0, 0, 0}, radius,
                                            5, 0, 0, &list, 3, QString());
        // The reference is taken before the move, because the unique_ptr is empty afterwards; it
        // stays usable as long as the list keeps the circle.
        TCircle_& ref = *c;
        list.AddEntity(std::move(c));
        ref.SetPXFlag(pxflag);
        return ref;
    }
    // Turns a captured window position back into drawing units by dividing its pixel distance from
    // the world origin by the pixels per unit. This gives a radius because Add centres its circles
    // on the origin.
    double PixelRadius(const GLCapturedVertex& v) const {
        return std::hypot(v.x - WindowX(0), v.y - WindowY(0)) / Ppu;
    }
};

} // namespace

TEST_F(CircleTest, SegmentsAndLoopsAreClamped) {
    TCircle_& c = Add(5);
    EXPECT_EQ(c.Segments(), 32);
    EXPECT_EQ(c.Loops(), 1);
    // There is one point more than there are segments: 33 for 32 here, and 4 for the minimum of 3
    // below.
    EXPECT_EQ(c.VirtualPoints().size(), 33u);
    for (const std::uint8_t s : {0, 1, 2}) {
        c.SetSegments(s);
        EXPECT_EQ(c.Segments(), 3) << int(s);
    }
    EXPECT_EQ(c.VirtualPoints().size(), 4u);
    for (const std::int32_t l : {0, -5}) {
        c.SetLoops(l);
        EXPECT_EQ(c.Loops(), 1) << l;
    }
}

TEST_F(CircleTest, FlatFlagsChooseRingDiskOrOutlines) {
    // Filling is switched on in the document, yet flag 0 must still give plain lines, one per
    // segment.
    doc.FillmodeValue = true;
    TCircle_& outline = Add(10, 0, 0);
    EXPECT_EQ(outline.GetPolygonMode(), unsigned(GL_LINE));
    EXPECT_EQ(CountOf(Capture(outline), GLPrimitiveKind::Line), 32);

    TCircle_& twoOutlines = Add(10, 0, 2, 4);
    const auto lines = Capture(twoOutlines);
    // Two outlines of 32 segments each.
    EXPECT_EQ(CountOf(lines, GLPrimitiveKind::Line), 64);
    for (const auto& p : lines) {
        const double r = PixelRadius(p.vertices[0]);
        EXPECT_TRUE(std::fabs(r - 10) < 0.01 || std::fabs(r - 4) < 0.01) << r;
    }

    TCircle_& ring = Add(10, 0, 3, 4);
    EXPECT_EQ(ring.GetPolygonMode(), unsigned(GL_FILL));
    const auto filled = Capture(ring);
    EXPECT_EQ(CountOf(filled, GLPrimitiveKind::Line), 0);
    // Two disks, one per facing: as many counter-clockwise as clockwise triangles.
    int front = 0, back = 0;
    // The sign of the area gives the winding as seen in the window. The vertex check keeps the
    // hole open: nothing may reach inside the inner radius 4, with 0.01 left for rounding.
    for (const auto& p : filled) {
        (p.SignedArea() > 0 ? front : back) += 1;
        for (const auto& v : p.vertices)
            EXPECT_GT(PixelRadius(v), 3.99);
    }
    EXPECT_GT(front, 0);
    EXPECT_EQ(front, back);
}

TEST_F(CircleTest, AConeWithoutTopRadiusHasNoTopDiskOrRing) {
    doc.FillmodeValue = true;
    // Extrusion +Y: local z runs along world y, so the top disk lies in the window row of y = Thickness.
    const auto topPolygons = [&](double topRadius, std::int32_t pxflag) {
        TCircle_& c = Add(5, 10, pxflag, 1, {0, 1, 0});
        c.SetTopRadius(topRadius);
        int n = 0;
        for (const auto& p : Capture(c)) {
            if (p.kind != GLPrimitiveKind::Polygon) continue;
            // A polygon counts as part of the top when all its vertices lie in the top row; wall
            // polygons also touch that row but have vertices below it.
            bool atTop = true;
            for (const auto& v : p.vertices)
                atTop &= std::fabs(v.y - WindowY(10)) < 0.01;
            n += atTop;
        }
        c.SetVisibility(false);
        return n;
    };
    // Both filled flags are tried. A top radius of 3 must give polygons at the top, while 0 leaves
    // no area there to fill.
    for (const std::int32_t pxflag : {1, 3}) {
        EXPECT_GT(topPolygons(3, pxflag), 0) << pxflag;
        EXPECT_EQ(topPolygons(0, pxflag), 0) << pxflag;
    }
}

TEST_F(CircleTest, ThinAndRadiusZeroCylindersStayDrawable) {
    // Any thickness other than zero has to select the cylinder, even one far below a pixel.
    TCircle_& thin = Add(10, 1e-9);
    EXPECT_GT(CountOf(Capture(thin), GLPrimitiveKind::Line), 32); // the wall, not the flat outline
    // With radius 0 a ratio of height to radius has no value, so the stack count must fall back to
    // 1.
    TCircle_& needle = Add(0, 5, 1);
    EXPECT_EQ(needle.CylinderStacks(), 1);
    EXPECT_NO_THROW(Capture(needle));
    // Height over radius is 1e12 here; the stack count has to stop at 1000.
    TCircle_& tall = Add(1e-6, 1e6);
    EXPECT_EQ(tall.CylinderStacks(), 1000);
}

TEST_F(CircleTest, SnapsCentreFromInsideAndQuadrantsInOrder) {
    TCircle_& big = Add(1000);
    doc.OSModeValue = SnapMode::Center;
    TFangResult result;
    // Starting from the largest double lets the first candidate win, whatever its distance.
    result.SquareDistance = DBL_MAX;
    // The pixel (5, 5) is nearly 1000 units from the outline, so the centre must be offered
    // without the cursor touching the curve.
    list.ClosestVertex({5, 5}, IdentityContext(), result);
    EXPECT_EQ(result.Entity, &big);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{0, 0, 0}));
    EXPECT_EQ(result.OsModeFlag, SnapMode::Center);

    big.SetRadius(10);
    doc.OSModeValue = SnapMode::Quadrant;
    result = {};
    result.SquareDistance = DBL_MAX;
    // From (1, 9) the squared distance to the quadrant (0, 10) is 1 + 1 = 2, against 81 + 81 = 162
    // to (10, 0).
    list.ClosestVertex({1, 9}, IdentityContext(), result);
    EXPECT_NEAR(result.closest_vertex.x, 0, 1e-9);
    EXPECT_NEAR(result.closest_vertex.y, 10, 1e-9);

    // An excluded entity must leave no trace in the result, neither as the snapped entity nor in
    // the list of those found.
    TFangContextInfo excluding = IdentityContext();
    excluding.ExcludeEntity = &big;
    result = {};
    result.SquareDistance = DBL_MAX;
    list.ClosestVertex({1, 9}, excluding, result);
    EXPECT_TRUE(result.EntityList.empty());
    EXPECT_EQ(result.Entity, nullptr);
}

TEST_F(CircleTest, MoveAndExtents) {
    TCircle_& c = Add(2, 3);
    c.Move_({1, 1, 0});
    EXPECT_EQ(c.P1(), (TPoint3D{1, 1, 0}));
    // The bounds start inverted so that the first point replaces them. The moved circle then spans
    // 1 - 2 = -1 to 1 + 2 = 3 in x and y, and its thickness gives z from 0 to 3.
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    ASSERT_TRUE(c.Max_Min_Extents(hi, lo));
    EXPECT_EQ(lo, (TPoint3D{-1, -1, 0}));
    EXPECT_EQ(hi, (TPoint3D{3, 3, 3}));
}

TEST_F(CircleTest, ATouchedLineFindsTheCircleWhichDoesNotSeeTheLineAgain) {
    TCircle_::RegisterEntityKind();
    TLine_::RegisterEntityKind();
    TCircle_& c = Add(5);
    auto line = std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0, TPoint3D{-10, 5, 0}, TPoint3D{10, 5, 0}, 5,
                                         0, 0, &list, 2, QString());
    TLine_* l = line.get();
    list.AddEntity(std::move(line));
    TFangResult result;
    result.SquareDistance = DBL_MAX;
    // The second argument of IsIntersection below matches the place in this list: 0 for the line,
    // 1 for the circle.
    result.EntityList = {l, &c};
    // The rows go into the shared table, after both classes have been registered.
    CADIntersections::Instance().SetEntityRows();
    // The line touches the circle at (0, 5).
    EXPECT_TRUE(l->IsIntersection({0, 5}, 0, IdentityContext(), result));
    EXPECT_EQ(result.Entity, l);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{0, 5, 0}));
    TFangResult later;
    later.SquareDistance = DBL_MAX;
    later.EntityList = result.EntityList;
    // The line stands before the circle in the list, so the pair already reported from the line
    // must not be reported a second time.
    EXPECT_FALSE(c.IsIntersection({0, 5}, 1, IdentityContext(), later));
    EXPECT_EQ(later.Entity, nullptr);
}

TEST_F(CircleTest, NewItemGivesACircleWith32Segments) {
    TCircle_::RegisterEntityKind();
    // The factory picks the class by kind number 3, which is why the registration comes first.
    auto* c = dynamic_cast<TCircle_*>(list.NewItem(3));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Segments(), 32);
    EXPECT_EQ(c->SortOrder(), 32);
}

TEST_F(CircleTest, DashedCylindersStackThePatternWhileConesDrawItOnce) {
    auto dashed = std::make_unique<DashedLineType>(7, QStringLiteral("Dashed"));
    DashedLineType& ltype = *dashed;
    doc.LineTypes.push_back(std::move(dashed));
    // One dash of the pattern.
    ltype.MakePattern = [](TCAD_Entity*, TCAD_EntityList* pattern) {
        pattern->AddEntity(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0, TPoint3D{10, 0, 0},
                                                    TPoint3D{0, 10, 0}, 0, 0, 0, pattern, 2, QString()));
    };
    // A top radius equal to the radius 10 makes a cylinder and 4 makes a cone; with thickness 0
    // the top radius has no effect.
    const struct {
        const char* name;
        double thickness, topRadius;
        int lines;
    } cases[] = {
        {"flat", 0, 10, 1},
        {"cone", 5, 4, 1},
        {"cylinder", 5, 10, 2 + 2}, // two copies and a vertical stroke at each dash end
    };
    for (const auto& c : cases) {
        TCircle_& circle = Add(10, c.thickness);
        circle.SetTopRadius(c.topRadius);
        circle.SetLineTypeID(7);
        EXPECT_EQ(CountOf(Capture(circle), GLPrimitiveKind::Line), c.lines) << c.name;
        circle.SetVisibility(false);
    }
}
