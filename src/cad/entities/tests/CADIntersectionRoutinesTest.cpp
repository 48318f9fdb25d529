/*
 * Checks where pairs of drawing entities cross, by building small entities with known geometry and
 * comparing the points found, in order, within 1e-9. Three routes are used: the shared pair table
 * asked for a caller class, the intersection routines called directly on a point list, and the
 * entities' own snap search over a list of touched entities. A fixture holds the document and the
 * entity list, and restores the table's entity rows before each test, because the table is a
 * singleton. Point order is part of what is checked: a line against a circle gives the farther
 * point first, while faces and polylines give points edge by edge.
 */
#include "EntityDrawTestSupport.h"
#include "FakeDocument.h"

#include "cad/entities/3DFace_.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/Ellipse_.h"
#include "cad/entities/EntityKinds.h"
#include "cad/entities/LWCircle_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/Plane_.h"
#include "cad/entities/Polygon_mesh_.h"
#include "cad/entities/Polyline_.h"
#include "cad/entities/ShadowPlane_.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point3DList.h"
#include "cad/geometry/VertexList.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <sstream>

namespace {

// Leaves a space after each point, so the "expected" that follows in the failure message does not
// run into the last one.
std::string Show(const std::vector<TPoint3D>& points) {
    std::ostringstream out;
    for (const TPoint3D& p : points)
        out << "(" << p.x << ", " << p.y << ", " << p.z << ") ";
    return out.str();
}

// Copies the list into a vector, so that points from a direct routine call can be compared by the
// same check as points from the table.
std::vector<TPoint3D> PointsOf(const TPoint3DList& list) {
    std::vector<TPoint3D> points;
    for (int i = 0; i < list.Count(); ++i)
        points.push_back(list.Items(i));
    return points;
}

// The points equal within 1e-9, in this order.
::testing::AssertionResult SamePoints(const std::vector<TPoint3D>& actual,
                                      const std::vector<TPoint3D>& expected) {
    // The size test comes first because the loop indexes both vectors with one counter; with
    // unequal sizes the loop never starts. Order matters too: the same points in another sequence
    // fail.
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i)
        same = SamePoint(actual[i], expected[i], 1e-9);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Show(actual) << "expected " << Show(expected);
}

// Builds entities with short calls that leave the unvaried constructor arguments fixed. The
// references handed out stay usable while the list holds the entity, since each entity is
// allocated on its own and only its owning pointer moves.
class IntersectionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEntityKinds();
        // Other tests replace rows of the shared table; these tests need the entity rows as they are.
        CADIntersections::Instance().SetEntityRows();
    }

    template <typename T, typename... Args> T& Add(TCAD_EntityList& into, Args&&... args) {
        auto entity = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, since the unique_ptr is empty afterwards.
        T& ref = *entity;
        into.AddEntity(std::move(entity));
        return ref;
    }
    TLine_& Line(const TPoint3D& a, const TPoint3D& b, TCAD_EntityList* into = nullptr) {
        // The list whose address goes to the constructor is also the one that receives the entity.
        // Tests with block lists depend on this, because the list's matrix decides where the
        // entity stands in the world.
        TCAD_EntityList& l = into ? *into : list;
        return Add<TLine_>(l, 1, 1.0, true, ZAxis3D, 0, a, b, 5, 0, 0, &l, 2, QString());
    }
    TCircle_& Circle(const TPoint3D& centre, double radius, TCAD_EntityList* into = nullptr) {
        TCAD_EntityList& l = into ? *into : list;
        return Add<TCircle_>(l, 1, 1.0, true, ZAxis3D, 0, 0, centre, radius, 5, 0, 0, &l, 3, QString());
    }
    // Angles are in radians and come before centre and radius in the constructor, unlike the
    // circle's argument order. The arc runs counter-clockwise, so 0 to Pi is the upper half.
    TArc_& Arc(const TPoint3D& centre, double radius, double from, double to) {
        return Add<TArc_>(list, 1, 1.0, true, ZAxis3D, 0, from, to, centre, radius, 5, 0, 0, &list, 4,
                          QString());
    }
    // The major axis is a vector from the centre, not a point in the drawing: centre (100, 50),
    // major (10, 0) and ratio 0.5 reach up to (100, 55). The range 0 to 2 * Pi makes the ellipse
    // full.
    TEllipse_& Ellipse(const TPoint3D& centre, const TPoint3D& major, double ratio) {
        return Add<TEllipse_>(list, 1, 1.0, true, ZAxis3D, 0, 0, 2 * Pi, centre, major, ratio, 5, 0, 0, &list,
                              8, QString());
    }
    TLWCircle_& LWCircle(const TPoint3D& centre, double radius) {
        return Add<TLWCircle_>(list, 1, 1.0, true, ZAxis3D, 0, 0, centre, radius, 5, 0, 0, &list, 38,
                               QString());
    }
    TDisc_& Disc(double radius, double inner) {
        return Add<TDisc_>(list, 1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, radius, inner, 5, 0, 0,
                           &list, 39, QString());
    }
    // The edges run a-b, b-c, c-d, d-a, and expected points follow that order. A triangle is made
    // by giving the third corner again as the fourth.
    T3DFace_& Face(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c, const TPoint3D& d) {
        return Add<T3DFace_>(list, 1, 1.0, ZAxis3D, true, a, b, c, d, 0, 5, 0, 0, &list, 13, QString());
    }
    T3DFace_& Square() { return Face({0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}); }
    // An empty bulge list gives straight segments. The elevation is the Z of the whole polyline,
    // whatever Z the points carry in these tests (0).
    TLWPolyline_& LWPolyline(const TPointList& points, const TBulgeList& bulges, bool closed,
                             double elevation = 0) {
        return Add<TLWPolyline_>(list, 1, 1.0, true, ZAxis3D, 0, points, bulges, elevation, 0, closed ? 1 : 0,
                                 5, 0, 0, &list, 12, QString());
    }
    static TVertexList Vertices(const std::vector<TPoint3D>& points) {
        TVertexList vertices;
        for (const TPoint3D& p : points)
            vertices.NewItem().P = p;
        return vertices;
    }
    TPolyline_& Polyline(const std::vector<TPoint3D>& points, bool closed = false) {
        const TVertexList vertices = Vertices(points);
        return Add<TPolyline_>(list, 1, 1.0, true, ZAxis3D, TPoint3D{0, 0, 0}, 0, &vertices, 0, 0,
                               closed ? 1 : 0, 5, 0, 0, &list, 21, QString());
    }
    // What the pair table gives for the caller class and the partner.
    template <typename Caller> std::vector<TPoint3D> Table(TCAD_Entity& self, TCAD_Entity& partner) {
        // The row is chosen by the class named in the template argument, not by the dynamic type
        // of self, so a test states which class acts as caller. An empty vector means no crossing
        // or no routine for the pair.
        return CADIntersections::Instance().Intersect(typeid(Caller), self, partner);
    }

    // Declared before the list, which takes its address: members are built in this order and
    // destroyed in reverse, so the document outlives the list.
    FakeDocument doc;
    TCAD_EntityList list{&doc, eltStandard};
};

} // namespace

// ---- lines, planes, circles, discs, arcs and faces

TEST_F(IntersectionFixture, ALineMeetsCirclesPlanesAndDiscs) {
    TLine_& across = Line({-10, 0, 0}, {10, 0, 0});
    // Stops at the centre, so of the crossings at x = -5 and x = 5 only the first lies on the
    // segment.
    TLine_& endingInside = Line({-10, 0, 0}, {0, 0, 0});
    TCircle_& circle = Circle({0, 0, 0}, 5);
    // The one farther along P1-P2 first.
    EXPECT_TRUE(SamePoints(Table<TLine_>(across, circle), {{5, 0, 0}, {-5, 0, 0}}));
    EXPECT_TRUE(SamePoints(Table<TLine_>(endingInside, circle), {{-5, 0, 0}}));

    TPlane_& plane =
        Add<TPlane_>(list, 1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 2}, 3, 0, 0, &list, 34, QString());
    TLine_& inPlane = Line({1, 1, 2}, {5, 5, 2});
    TLine_& through = Line({3, 3, -5}, {3, 3, 5});
    // Runs from z = 5 to z = 10; only its extension would reach the plane at z = 2, and extensions
    // do not count.
    TLine_& short_ = Line({3, 3, 5}, {3, 3, 10});
    EXPECT_TRUE(SamePoints(Table<TLine_>(inPlane, plane), {{1, 1, 2}})); // its start point
    EXPECT_TRUE(SamePoints(Table<TLine_>(through, plane), {{3, 3, 2}}));
    EXPECT_TRUE(Table<TLine_>(short_, plane).empty());

    TDisc_& ring = Disc(10, 4);
    TLine_& wide = Line({-20, 0, 0}, {20, 0, 0});
    // Ends at x = 7, short of the outer radius 10 but past the inner radius 4, so the inner circle
    // supplies the point.
    TLine_& inHole = Line({0, 0, 0}, {7, 0, 0});
    // The outer crossings alone; the inner circle only where the outer one is missed.
    EXPECT_TRUE(SamePoints(Table<TLine_>(wide, ring), {{10, 0, 0}, {-10, 0, 0}}));
    EXPECT_TRUE(SamePoints(Table<TLine_>(inHole, ring), {{4, 0, 0}}));

    // The points must match the true circle within 1e-9, so they cannot come from coarse chords of
    // a tessellation.
    TLWCircle_& tessellated = LWCircle({0, 0, 0}, 5);
    EXPECT_TRUE(SamePoints(Table<TLine_>(across, tessellated), {{5, 0, 0}, {-5, 0, 0}}));
}

// Points come in the order of the face's edges, not along the line. For the square and y = 5, edge
// b-c at x = 10 reports before edge d-a at x = 0. A line through a corner touches two edges, and
// the duplicate is kept.
TEST_F(IntersectionFixture, ALineMeetsAFaceOnceForEachEdgeItCrosses) {
    T3DFace_& square = Square();
    // The last corner is repeated, so edge c-d has no length and adds no point. At y = 2 the
    // slanted edge x + y = 10 gives x = 8.
    T3DFace_& triangle = Face({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 10, 0});
    const struct {
        const char* name;
        T3DFace_& face;
        TPoint3D a, b;
        std::vector<TPoint3D> points;
    } cases[] = {
        {"opposite sides", square, {-5, 5, 0}, {15, 5, 0}, {{10, 5, 0}, {0, 5, 0}}},
        {"a corner, once per edge", square, {-5, 5, 0}, {5, -5, 0}, {{0, 0, 0}, {0, 0, 0}}},
        {"outside", square, {-5, 20, 0}, {15, 20, 0}, {}},
        {"a triangle", triangle, {-5, 2, 0}, {15, 2, 0}, {{8, 2, 0}, {0, 2, 0}}},
    };
    for (const auto& c : cases) {
        TLine_& line = Line(c.a, c.b);
        EXPECT_TRUE(SamePoints(Table<TLine_>(line, c.face), c.points)) << c.name;
    }
}

TEST_F(IntersectionFixture, FacesAndCirclesOfAnotherExtrusionMeetInWorldCoordinates) {
    // Extrusion +X: the OCS point (x, y, z) is the world point (z, x, y).
    T3DFace_& face = Add<T3DFace_>(list, 1, 1.0, XAxis3D, true, TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0},
                                   TPoint3D{10, 10, 0}, TPoint3D{0, 10, 0}, 0, 5, 0, 0, &list, 13, QString());
    // The face's corners stand at world (0, 0, 0), (0, 10, 0), (0, 10, 10) and (0, 0, 10), so a
    // vertical line at y = 5 meets the edges z = 0 and z = 10.
    TLine_& up = Line({0, 5, -5}, {0, 5, 15});
    EXPECT_TRUE(SamePoints(Table<TLine_>(up, face), {{0, 5, 0}, {0, 5, 10}}));
    // The centre (0, 0, 2) maps to world (2, 0, 0), which puts the circle in the plane x = 2.
    // Reading the centre as a world point would place it 2 above the origin and miss the line's
    // crossings.
    TCircle_& upright =
        Add<TCircle_>(list, 1, 1.0, true, XAxis3D, 0, 0, TPoint3D{0, 0, 2}, 5, 5, 0, 0, &list, 3, QString());
    TLine_& across = Line({2, -10, 0}, {2, 10, 0});
    EXPECT_TRUE(SamePoints(Table<TLine_>(across, upright), {{2, 5, 0}, {2, -5, 0}}));
}

TEST_F(IntersectionFixture, CirclesArcsAndFacesMeetWithinTheArcsRange) {
    TCircle_& circle = Circle({0, 0, 0}, 5);
    TArc_& upper = Arc({5, 0, 0}, 5, 0, Pi);
    // Two circles of radius 5 with centres 5 apart meet halfway, at x = 2.5, and y is the root of
    // 25 - 6.25, about 4.33.
    const double h = 5 * std::sqrt(3.0) / 2;
    // The full circles meet at (2.5, +-h); the arc keeps the upper point only.
    EXPECT_TRUE(SamePoints(Table<TCircle_>(circle, upper), {{2.5, h, 0}}));
    TLWCircle_& tessellated = LWCircle({0, 0, 0}, 5);
    EXPECT_TRUE(SamePoints(Table<TLWCircle_>(tessellated, upper), {{2.5, h, 0}}));

    TCircle_& other = Circle({5, 0, 0}, 5);
    // Only the number of points is checked here, so the order of the two circle crossings is left
    // open.
    const std::vector<TPoint3D> both = Table<TCircle_>(circle, other);
    EXPECT_EQ(both.size(), 2u) << Show(both);
    EXPECT_EQ(Table<TLWCircle_>(tessellated, other).size(), 2u);

    TArc_& lower = Arc({0, 0, 0}, 5, Pi, 2 * Pi);
    // From Pi / 2 to 3 * Pi / 2 this is the left half of its circle, which holds both crossings;
    // the lower arc then removes the one at +h.
    TArc_& right = Arc({5, 0, 0}, 5, Pi / 2, 3 * Pi / 2);
    EXPECT_TRUE(SamePoints(Table<TArc_>(lower, right), {{2.5, -h, 0}}));

    // A face edge y = 0 through the arc of the lower half: only its end points lie on it.
    T3DFace_& face = Face({-10, -3, 0}, {10, -3, 0}, {10, 3, 0}, {-10, 3, 0});
    const double x = 4; // 3-4-5
    EXPECT_TRUE(SamePoints(Table<TArc_>(lower, face), {{x, -3, 0}, {-x, -3, 0}}));
    // The edges y = -3 and y = 3 give two points each, at x = -4 and x = 4; the sides at x = -10
    // and x = 10 lie outside the circle.
    EXPECT_EQ(Table<TCircle_>(circle, face).size(), 4u);

    T3DFace_& square = Square();
    T3DFace_& shifted = Face({5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0});
    // The order follows the first face's edges: its side x = 10 meets the bottom of the shifted
    // face at (10, 5), then its top y = 10 meets the shifted left side at (5, 10).
    EXPECT_TRUE(SamePoints(Table<T3DFace_>(square, shifted), {{10, 5, 0}, {5, 10, 0}}));
}

TEST_F(IntersectionFixture, EntitiesOfABlockListAreShiftedByItsMatrix) {
    TCAD_EntityList block{&doc, eltBlock};
    // Entities keep their local coordinates; the matrix is applied when they are intersected.
    // Local x = 5 on the line a becomes world (105, 20), while the line outside the block is
    // already in world coordinates.
    block.SetParentMatrix(TMatrixUtils::TranslateMatrix({100, 20, 0}));
    TLine_& a = Line({0, 0, 0}, {10, 0, 0}, &block);
    TLine_& b = Line({5, -5, 0}, {5, 5, 0}, &block);
    TCircle_& c = Circle({0, 0, 0}, 5, &block);
    TLine_& plain = Line({90, 20, 0}, {110, 20, 0});
    EXPECT_TRUE(SamePoints(Table<TLine_>(a, b), {{105, 20, 0}}));
    EXPECT_TRUE(SamePoints(Table<TLine_>(plain, c), {{105, 20, 0}, {95, 20, 0}}));
    TPoint3DList points;
    // The direct routine applies the block matrix as the table does. Line a starts at the circle's
    // centre, so it leaves the circle once, at x = 105.
    EXPECT_TRUE(Intersect_Line_Circle(a, c, points, true));
    EXPECT_TRUE(SamePoints(PointsOf(points), {{105, 20, 0}}));
}

TEST_F(IntersectionFixture, PlanesCirclesAndArcsOfABlockInsertedAwayFromTheOriginMeetInTheWorld) {
    // The block list as an insertion at (100, 20, 0) leaves it for its search.
    TCAD_EntityList block{&doc, eltBlock};
    block.SetParentMatrix(TMatrixUtils::TranslateMatrix({100, 20, 0}));
    TPlane_& plane =
        Add<TPlane_>(block, 1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 2}, 3, 0, 0, &block, 34, QString());
    TLine_& through = Line({3, 3, -5}, {3, 3, 5}, &block);
    TLine_& inPlane = Line({1, 1, 2}, {5, 5, 2}, &block);
    // The same line as the one inside the block, written in world coordinates, so both must give
    // the same point. It would miss if only one side of the pair were shifted.
    TLine_& plainThrough = Line({103, 23, -5}, {103, 23, 5});
    EXPECT_TRUE(SamePoints(Table<TLine_>(through, plane), {{103, 23, 2}}));
    EXPECT_TRUE(SamePoints(Table<TLine_>(inPlane, plane), {{101, 21, 2}})); // its start point
    EXPECT_TRUE(SamePoints(Table<TLine_>(plainThrough, plane), {{103, 23, 2}}));

    TCircle_& circle = Circle({0, 0, 0}, 5, &block);
    TLWCircle_& tessellated = Add<TLWCircle_>(block, 1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, 5, 5, 0,
                                              0, &block, 38, QString());
    // Built through Add because the arc helper always uses the fixture's own list.
    TArc_& upper = Add<TArc_>(block, 1, 1.0, true, ZAxis3D, 0, 0, Pi, TPoint3D{5, 0, 0}, 5, 5, 0, 0, &block,
                              4, QString());
    // The same 2.5 and 4.33 as for circles at the origin, moved by the block to (102.5, 20 + h).
    const double h = 5 * std::sqrt(3.0) / 2;
    EXPECT_TRUE(SamePoints(Table<TCircle_>(circle, upper), {{102.5, 20 + h, 0}}));
    EXPECT_TRUE(SamePoints(Table<TLWCircle_>(tessellated, upper), {{102.5, 20 + h, 0}}));
    // An arc outside the block meets the block's circle where both stand in the world.
    TArc_& plainArc = Arc({105, 20, 0}, 5, 0, Pi);
    EXPECT_TRUE(SamePoints(Table<TCircle_>(circle, plainArc), {{102.5, 20 + h, 0}}));
}

TEST_F(IntersectionFixture, RoutinesAppendToTheCallersListAndKeepWhatItHeld) {
    TLine_& across = Line({-10, 0, 0}, {10, 0, 0});
    TCircle_& circle = Circle({0, 0, 0}, 5);
    TCircle_& far = Circle({50, 0, 0}, 5);
    TPoint3DList points;
    // A marker no routine would produce here; it must still come first at the end.
    points.Add(TPoint3D{7, 7, 7});
    EXPECT_TRUE(Intersect_Line_Circle(across, circle, points, true));
    // The far circle spans x = 45 to 55 and the line ends at 10. The result is false although the
    // list already holds three points, so the return value tells whether this call found
    // something, not whether the list is filled.
    EXPECT_FALSE(Intersect_Line_Circle(across, far, points, true));
    EXPECT_TRUE(SamePoints(PointsOf(points), {{7, 7, 7}, {5, 0, 0}, {-5, 0, 0}}));
}

// ---- polylines

TEST_F(IntersectionFixture, PolylineWalksTakeTheClosingSegmentAndTheBulges) {
    TLWPolyline_& square = LWPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {}, true);
    TLine_& across = Line({-5, 5, 0}, {15, 5, 0});
    EXPECT_TRUE(SamePoints(Table<TLine_>(across, square), {{10, 5, 0}, {0, 5, 0}})); // closing segment last

    // A half circle from (0,0) to (10,0): counter-clockwise (bulge 1) it passes below the chord.
    TLine_& perpendicular = Line({5, -10, 0}, {5, 10, 0});
    TLWPolyline_& ccw = LWPolyline({{0, 0, 0}, {10, 0, 0}}, {1}, false);
    TLWPolyline_& cw = LWPolyline({{0, 0, 0}, {10, 0, 0}}, {-1}, false);
    // A bulge of 1e-13 over a chord of 10 rises only 5e-13, but its circle would have a radius of
    // 2.5e13, where doubles are about 0.004 apart. Treating the segment as straight keeps the
    // result within the 1e-9 tolerance.
    TLWPolyline_& nearlyStraight = LWPolyline({{0, 0, 0}, {10, 0, 0}}, {1e-13}, false);
    EXPECT_TRUE(SamePoints(Table<TLine_>(perpendicular, ccw), {{5, -5, 0}}));
    EXPECT_TRUE(SamePoints(Table<TLine_>(perpendicular, cw), {{5, 5, 0}}));
    EXPECT_TRUE(SamePoints(Table<TLine_>(perpendicular, nearlyStraight), {{5, 0, 0}}));

    // The elevation lifts the polyline to z = 3. A line at z = 0 passes below it and finds
    // nothing, although the two cross when seen from above.
    TLWPolyline_& elevated = LWPolyline({{0, 0, 0}, {10, 0, 0}}, {}, false, 3);
    TLine_& atElevation = Line({5, -5, 3}, {5, 5, 3});
    EXPECT_TRUE(SamePoints(Table<TLine_>(atElevation, elevated), {{5, 0, 3}}));
    EXPECT_TRUE(Table<TLine_>(perpendicular, elevated).empty());

    TPolyline_& polyline = Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    EXPECT_TRUE(SamePoints(Table<TLine_>(across, polyline), {{10, 5, 0}, {0, 5, 0}}));
}

TEST_F(IntersectionFixture, PolylinesOfOneClassCrossEachOther) {
    // The first segment crosses the other polyline at (5, 5); the second, along y = 10 from x = 10
    // on, adds nothing.
    TPolyline_& rising = Polyline({{0, 0, 0}, {10, 10, 0}, {20, 10, 0}});
    TPolyline_& falling = Polyline({{0, 10, 0}, {10, 0, 0}});
    EXPECT_TRUE(SamePoints(Table<TPolyline_>(rising, falling), {{5, 5, 0}}));

    TLWPolyline_& a = LWPolyline({{0, 0, 0}, {10, 10, 0}}, {}, false);
    TLWPolyline_& b = LWPolyline({{0, 10, 0}, {10, 0, 0}}, {}, false);
    EXPECT_TRUE(SamePoints(Table<TLWPolyline_>(a, b), {{5, 5, 0}}));
    // A bulge segment against a straight one, either polyline first.
    TLWPolyline_& arc = LWPolyline({{0, 0, 0}, {10, 0, 0}}, {-1}, false);
    TLWPolyline_& post = LWPolyline({{5, -10, 0}, {5, 10, 0}}, {}, false);
    EXPECT_TRUE(SamePoints(Table<TLWPolyline_>(arc, post), {{5, 5, 0}}));
    EXPECT_TRUE(SamePoints(Table<TLWPolyline_>(post, arc), {{5, 5, 0}}));
    // Different polyline classes are not paired.
    EXPECT_TRUE(Table<TPolyline_>(rising, b).empty());
}

TEST_F(IntersectionFixture, CirclesArcsAndFacesWalkPolylines) {
    TCircle_& circle = Circle({0, 0, 0}, 5);
    TLWCircle_& tessellated = LWCircle({0, 0, 0}, 5);
    // The first segment cuts the circle twice, the farther point first; the second, at x = 10,
    // stays outside.
    TLWPolyline_& lw = LWPolyline({{-10, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {}, false);
    const std::vector<TPoint3D> expected{{5, 0, 0}, {-5, 0, 0}};
    EXPECT_TRUE(SamePoints(Table<TCircle_>(circle, lw), expected));
    EXPECT_TRUE(SamePoints(Table<TLWCircle_>(tessellated, lw), expected));
    // Two lists are needed because the routine appends. One routine accepts both circle classes
    // and must give the same points for both.
    TPoint3DList a, b;
    EXPECT_TRUE(Intersect_Circle_LWPolyline(circle, lw, a));
    EXPECT_TRUE(Intersect_Circle_LWPolyline(tessellated, lw, b));
    EXPECT_TRUE(SamePoints(PointsOf(a), PointsOf(b)));

    TPolyline_& polyline = Polyline({{-10, 0, 0}, {10, 0, 0}});
    EXPECT_TRUE(SamePoints(Table<TCircle_>(circle, polyline), expected));
    EXPECT_TRUE(SamePoints(Table<TLWCircle_>(tessellated, polyline), expected));
    // The crossing at (5, 0) is the arc's start point at angle 0, so the ends of the range count
    // as part of the arc. The other crossing, at angle Pi, falls outside.
    TArc_& upper = Arc({0, 0, 0}, 5, 0, Pi / 2);
    EXPECT_TRUE(SamePoints(Table<TArc_>(upper, polyline), {{5, 0, 0}}));

    T3DFace_& square = Square();
    TLWPolyline_& across = LWPolyline({{-5, 5, 0}, {15, 5, 0}}, {}, false);
    TPolyline_& acrossToo = Polyline({{-5, 5, 0}, {15, 5, 0}});
    EXPECT_TRUE(SamePoints(Table<T3DFace_>(square, across), {{10, 5, 0}, {0, 5, 0}}));
    EXPECT_TRUE(SamePoints(Table<T3DFace_>(square, acrossToo), {{10, 5, 0}, {0, 5, 0}}));
}

// ---- ellipses

TEST_F(IntersectionFixture, ALineMeetsAnEllipseMappedOntoItsCircle) {
    // For ratio 1 the ellipse is a circle of radius 10, so at y = 3 the x values are plus and
    // minus the root of 100 - 9.
    const double r91 = std::sqrt(91.0);
    // The ratio gives the second half axis: 10 * 0.5 = 5, across the major axis whichever way that
    // points. With ratio 0 nothing is found, even for a line through the centre.
    const struct {
        const char* name;
        TPoint3D centre, major;
        double ratio;
        TPoint3D a, b;
        std::vector<TPoint3D> points;
    } cases[] = {
        {"major axis", {0, 0, 0}, {10, 0, 0}, 0.5, {-20, 0, 0}, {20, 0, 0}, {{10, 0, 0}, {-10, 0, 0}}},
        {"minor axis", {0, 0, 0}, {10, 0, 0}, 0.5, {0, -20, 0}, {0, 20, 0}, {{0, 5, 0}, {0, -5, 0}}},
        {"turned major axis", {0, 0, 0}, {0, 10, 0}, 0.5, {0, -20, 0}, {0, 20, 0}, {{0, 10, 0}, {0, -10, 0}}},
        {"turned minor axis", {0, 0, 0}, {0, 10, 0}, 0.5, {-20, 0, 0}, {20, 0, 0}, {{5, 0, 0}, {-5, 0, 0}}},
        {"moved centre",
         {100, 50, 0},
         {10, 0, 0},
         0.5,
         {100, 30, 0},
         {100, 70, 0},
         {{100, 55, 0}, {100, 45, 0}}},
        {"ratio 1 as a circle",
         {0, 0, 0},
         {10, 0, 0},
         1,
         {-20, 3, 0},
         {20, 3, 0},
         {{r91, 3, 0}, {-r91, 3, 0}}},
        {"only the extension crosses", {0, 0, 0}, {10, 0, 0}, 0.5, {20, 0, 0}, {30, 0, 0}, {}},
        {"flat ellipse", {0, 0, 0}, {10, 0, 0}, 0, {0, -20, 0}, {0, 20, 0}, {}},
    };
    for (const auto& c : cases) {
        TLine_& line = Line(c.a, c.b);
        TEllipse_& ellipse = Ellipse(c.centre, c.major, c.ratio);
        // A new list for each case, since the routine appends. The return value must agree with
        // whether the case expects points.
        TPoint3DList points;
        EXPECT_EQ(Intersect_Line_Ellipse(line, ellipse, points, true), !c.points.empty()) << c.name;
        EXPECT_TRUE(SamePoints(PointsOf(points), c.points)) << c.name;
    }
}

TEST_F(IntersectionFixture, EllipsesMeetPolylineChordsAndFaceEdgesAndCreateNothing) {
    TEllipse_& ellipse = Ellipse({0, 0, 0}, {10, 0, 0}, 0.5);
    // A bulge segment counts as its chord.
    TPolyline_& polyline = Polyline({{0, -10, 0}, {0, 10, 0}, {20, 10, 0}});
    // As an arc this segment would be a half circle of radius 10 about the origin, reaching the
    // ellipse at (10, 0). The expected points (0, 5) and (0, -5) lie on the chord instead.
    polyline.VertexList().Items()[0]->Bulge = 1;
    T3DFace_& face = Face({0, -10, 0}, {20, -10, 0}, {20, 10, 0}, {0, 10, 0});
    TLine_& beside = Line({20, -10, 0}, {20, 10, 0});
    // Both are read after the last entity of the test is added, so a later change could only come
    // from the intersection calls. They must not take handles or leave helper entities in the
    // list.
    const std::int64_t seed = doc.Handseed;
    const int count = list.Count();
    EXPECT_TRUE(SamePoints(Table<TEllipse_>(ellipse, polyline), {{0, 5, 0}, {0, -5, 0}}));
    // The order is reversed against the polyline because the face's edge d-a runs downward, from
    // (0, 10) to (0, -10), and the farther point along the edge comes first.
    EXPECT_TRUE(SamePoints(Table<TEllipse_>(ellipse, face), {{0, -5, 0}, {0, 5, 0}}));
    EXPECT_TRUE(Table<TLine_>(beside, ellipse).empty());
    EXPECT_EQ(doc.Handseed, seed);
    EXPECT_EQ(list.Count(), count);
}

TEST_F(IntersectionFixture, EllipsesMeetPolylinesAndFacesOfAnotherExtrusionInWorldCoordinates) {
    // Extrusion +X: the OCS point (x, y, z) is the world point (z, x, y). In the world both run from
    // (0, -10, 0) up the Y axis and then along +X, crossing the ellipse at (0, +-5, 0) only.
    TEllipse_& ellipse = Ellipse({0, 0, 0}, {10, 0, 0}, 0.5);
    // In the world these are (0, -10, 0), (0, 10, 0) and (20, 10, 0). The local points differ in
    // Z, yet the polyline lies flat in the ellipse's plane once mapped.
    const TVertexList vertices = Vertices({{-10, 0, 0}, {10, 0, 0}, {10, 0, 20}});
    TPolyline_& polyline = Add<TPolyline_>(list, 1, 1.0, true, XAxis3D, TPoint3D{0, 0, 0}, 0, &vertices, 0, 0,
                                           0, 5, 0, 0, &list, 21, QString());
    // The crossing edge is now a-b, which runs upward, so (0, 5) comes first here.
    T3DFace_& face =
        Add<T3DFace_>(list, 1, 1.0, XAxis3D, true, TPoint3D{-10, 0, 0}, TPoint3D{10, 0, 0},
                      TPoint3D{10, 0, 20}, TPoint3D{-10, 0, 20}, 0, 5, 0, 0, &list, 13, QString());
    EXPECT_TRUE(SamePoints(Table<TEllipse_>(ellipse, polyline), {{0, 5, 0}, {0, -5, 0}}));
    EXPECT_TRUE(SamePoints(Table<TEllipse_>(ellipse, face), {{0, 5, 0}, {0, -5, 0}}));
}

// ---- the pair table through the entities

namespace {

// Starts at the largest distance so that the first candidate can win. The order of the touched
// entities matters, because the search is given the caller's position in this list.
TFangResult Fresh(const std::vector<TCAD_Entity*>& touched) {
    TFangResult result;
    result.SquareDistance = DBL_MAX;
    result.EntityList = touched;
    return result;
}

} // namespace

TEST_F(IntersectionFixture, IsIntersectionOffersThePointsOfTheTableRows) {
    // The document's snap mode has to be set to Intersection, as the search is a snap to such
    // points.
    doc.OSModeValue = SnapMode::Intersection;
    TLine_& line = Line({-10, 0, 0}, {10, 0, 0});
    TLine_& cross = Line({5, -5, 0}, {5, 5, 0});
    TCircle_& circle = Circle({0, 0, 0}, 5);
    TLWCircle_& tessellated = LWCircle({0, 0, 0}, 5);
    TEllipse_& ellipse = Ellipse({0, 0, 0}, {10, 0, 0}, 0.5);
    TArc_& arc = Arc({0, 0, 0}, 5, 0, Pi);
    TLWPolyline_& lw = LWPolyline({{-10, 1, 0}, {10, 1, 0}}, {}, false);
    TPolyline_& vertical = Polyline({{0, -10, 0}, {0, 10, 0}});
    TSolid_& solid =
        Add<TSolid_>(list, 1, 1.0, true, TPoint3D{0, -3, 0}, TPoint3D{20, -3, 0}, TPoint3D{20, 3, 0},
                     TPoint3D{0, 3, 0}, ZAxis3D, 0.0, 5, 0, 0, &list, 14, QString());
    const TVertexList gridPoints = Vertices({{3, -5, 0}, {3, 5, 0}});
    TPolygon_mesh_& mesh = Add<TPolygon_mesh_>(list, 1, 1.0, true, ZAxis3D, TPoint3D{0, 0, 0}, &gridPoints, 0,
                                               1, 2, 0, 0, 0, 5, 0, 0, &list, 16, QString());
    // With extrusion +X the local point (0, 0, 7) is world (7, 0, 0), so the plane stands at x = 7
    // across the line.
    TShadowPlane_& shadow = Add<TShadowPlane_>(list, 1, 1.0, true, TPoint3D{1, 0, 0}, 0, 0, TPoint3D{0, 0, 7},
                                               3, 0, 0, &list, 35, QString());
    TLine_& skewer = Line({-10, 0, 0}, {10, 0, 0});
    TDisc_& disc = Disc(5, 2);
    // Read as an arc (centre, and the ratio as radius) it would cross the circles near (5, 0): the "none"
    // of the ellipse ends the search before the arc rows.
    TEllipse_& offCentre = Ellipse({5, 0, 0}, {10, 0, 0}, 0.5);

    // Where a pair has several crossings, the mouse picks one: the line and the circle meet at x =
    // 5 and x = -5, and a mouse at (-5, 0) must give the latter although the table lists it
    // second. Some "not found" rows do cross in the plane; they fix which pairs the snap leaves
    // out.
    const struct {
        const char* name;
        TCAD_Entity& caller;
        TCAD_Entity& partner;
        TPoint mouse;
        bool found;
        TPoint3D point;
    } cases[] = {
        {"two crossing lines", line, cross, {5, 0}, true, {5, 0, 0}},
        {"a line finds the circle", line, circle, {-5, 0}, true, {-5, 0, 0}},
        {"a circle with an ellipse", circle, offCentre, {5, 0}, false, {}},
        {"a tessellated circle with an ellipse", tessellated, offCentre, {5, 0}, false, {}},
        {"an arc with a light-weight polyline", arc, lw, {5, 1}, false, {}},
        {"an ellipse with a polyline, by the ellipse routine", ellipse, vertical, {0, 5}, true, {0, 5, 0}},
        {"a line with a solid", line, solid, {0, 0}, true, {0, 0, 0}},
        {"a line with a mesh", line, mesh, {3, 0}, true, {3, 0, 0}},
        {"a line with a shadow plane", skewer, shadow, {7, 0}, true, {7, 0, 0}},
        {"a disc", disc, line, {5, 0}, false, {}},
    };
    for (const auto& c : cases) {
        // The caller stands at position 0, matching the 0 passed to the search, and the partner
        // follows it.
        TFangResult result = Fresh({&c.caller, &c.partner});
        EXPECT_EQ(c.caller.IsIntersection(c.mouse, 0, IdentityContext(), result), c.found) << c.name;
        if (!c.found) continue;
        // The find is credited to the entity that was asked, not to its partner.
        EXPECT_EQ(result.Entity, &c.caller) << c.name;
        EXPECT_EQ(result.OsModeFlag, SnapMode::Intersection) << c.name;
        EXPECT_TRUE(SamePoint(result.closest_vertex, c.point, 1e-9)) << c.name;
    }
}

TEST_F(IntersectionFixture, APartnerIsAskedOnlyFromTheCallersPositionOn) {
    doc.OSModeValue = SnapMode::Intersection;
    TLine_& line = Line({-10, 0, 0}, {10, 0, 0});
    TCircle_& circle = Circle({0, 0, 0}, 5);
    TFangResult result = Fresh({&line, &circle});
    EXPECT_TRUE(line.IsIntersection({5, 0}, 0, IdentityContext(), result));
    EXPECT_TRUE(SamePoint(result.closest_vertex, {5, 0, 0}, 1e-9));
    // The circle, asked from its own position, does not see the line again.
    TFangResult later = Fresh({&line, &circle});
    // From position 1 no partner follows the circle. A pair is thus found from its earlier member
    // only.
    EXPECT_FALSE(circle.IsIntersection({5, 0}, 1, IdentityContext(), later));
    EXPECT_EQ(later.Entity, nullptr);
}

TEST_F(IntersectionFixture, AnEllipseWithdrawsATessellatedCirclesEarlierFind) {
    doc.OSModeValue = SnapMode::Intersection;
    TLWCircle_& tessellated = LWCircle({0, 0, 0}, 5);
    TLWCircle_& other = LWCircle({5, 0, 0}, 5);
    TEllipse_& ellipse = Ellipse({0, 0, 0}, {10, 0, 0}, 0.5);
    // The order is the point of the test: the other circle is met first and offers (2.5, 4.33),
    // close to the mouse at (2, 4), and the ellipse after it turns the answer to false.
    TFangResult result = Fresh({&tessellated, &other, &ellipse});
    // The return value alone tells whether the search succeeded; the entity and mode fields can be
    // filled even when it is false.
    EXPECT_FALSE(tessellated.IsIntersection({2, 4}, 0, IdentityContext(), result));
    // The point taken from the earlier partner stays in the result.
    EXPECT_EQ(result.Entity, &tessellated);
    EXPECT_EQ(result.OsModeFlag, SnapMode::Intersection);
}
