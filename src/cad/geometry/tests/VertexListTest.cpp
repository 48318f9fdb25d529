/*
 * Exercises polylines whose vertices carry a bulge, from the arc helpers up to complete
 * tessellation. A bulge belongs to the vertex where a segment starts and bends the way to the next
 * vertex, while zero means a straight segment. The lists are filled vertex by vertex and then
 * expanded to points, with flags deciding on closing and on spline frame vertices. The last test
 * follows one list through copying, inserting, moving and deleting.
 */
#include "cad/geometry/VertexList.h"
#include "PointExpectations.h"
#include "platform/RuntimeErrors.h"

#include <gtest/gtest.h>

namespace {

TVertexList HalfCircle(double aBulge) {
    TVertexList list;
    list.AddPoint({1, 0, 0}, aBulge);
    list.AddPoint({-1, 0, 0}, 0);
    return list;
}

} // namespace

TEST(BulgeArc, CentreAndRadius) {
    TPoint3D centre{};
    double radius = -1;
    // Bulge is the tangent of a quarter of the arc angle, so 1 is a semicircle whose centre is the
    // middle of the chord, whatever the sign.
    GetBulgeArcCentre({1, 0, 0}, {-1, 0, 0}, centre, radius, 1);
    ExpectNear(centre, ZeroPoint3D);
    EXPECT_NEAR(radius, 1, 1e-12);
    for (double bulge : {1.0, -1.0}) {
        GetBulgeArcCentre({0, 0, 0}, {2, 0, 0}, centre, radius, bulge);
        ExpectNear(centre, {1, 0, 0});
        EXPECT_NEAR(radius, 1, 1e-12);
    }
    centre = {9, 9, 9};
    // A straight segment has no centre, so the old value must be left untouched.
    GetBulgeArcCentre({0, 0, 0}, {2, 0, 0}, centre, radius, 0);
    EXPECT_EQ(centre, (TPoint3D{9, 9, 9}));
    GetBulgeArcCentre({3, 3, 0}, {3, 3, 0}, centre, radius, 0.5);
    EXPECT_EQ(centre, (TPoint3D{3, 3, 0}));
    EXPECT_EQ(radius, 0);
}

TEST(BulgeArc, AnglesRunCounterClockwise) {
    double start, end;
    GetArcAnglesFromPoints(ZeroPoint3D, {0, -1, 0}, {1, 0, 0}, start, end);
    EXPECT_NEAR(start, 3 * Pi / 2, 1e-12);
    // The end lies at angle 0 but is reported as a full turn, so that it stays above the start of
    // 3 pi / 2.
    EXPECT_NEAR(end, 2 * Pi, 1e-12);
}

TEST(VertexList, BulgeSegmentsTessellateFromStartToEnd) {
    for (double bulge : {1.0, -1.0}) {
        const TPointList points = HalfCircle(bulge).GetPolylinePoints(0, 32);
        ASSERT_EQ(points.size(), 17u) << bulge;
        ExpectNear(points[0], {1, 0, 0});
        // The start vertex appears twice, so callers must expect a repeated point at the head of
        // an arc.
        ExpectNear(points[1], {1, 0, 0});
        ExpectNear(points.back(), {-1, 0, 0});
        double extremeY = 0;
        for (const TPoint3D& p : points)
            extremeY = bulge > 0 ? std::max(extremeY, p.y) : std::min(extremeY, p.y);
        // A positive bulge runs over y = 1 and a negative one over y = -1. The samples may miss
        // the apex slightly, hence the loose tolerance.
        EXPECT_NEAR(extremeY, bulge, 0.01);
    }
}

TEST(VertexList, ClosedSquareRepeatsTheFirstPoint) {
    TVertexList square;
    for (const TPoint3D& p : TPointList{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})
        square.AddPoint(p, 0);
    // The first argument 1 closes the polyline, which adds the first point once more at the end.
    const TPointList points = square.GetPolylinePoints(1, 32);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.back(), points.front());
    EXPECT_EQ(square.GetPolylinePoints(0, 32).size(), 4u);
    EXPECT_THROW(TVertexList().GetPolylinePoints(0, 32), EListIndexOutOfRange);
}

TEST(VertexList, TinyBulgeIsStraightOnlyWithTolerance) {
    const TVertexList list = HalfCircle(1e-13);
    EXPECT_EQ(list.GetPolylinePoints(0, 32).size(), 2u);
    // This form has no tolerance for tiny bulges and expands the segment as an arc.
    EXPECT_EQ(list.GetPolylinePoints(uint8_t(0), false, uint8_t(32)).size(), 5u);
}

TEST(VertexList, SplineFramePointsContributeOnlyOnRequest) {
    TVertexList list;
    list.AddPoint({0, 0, 0}, 0);
    list.AddPoint({1, 1, 0}, 1);
    list.Item(1).Flag70 = TPXVertex::SplineFrameFlag;
    list.AddPoint({2, 0, 0}, 0);
    list.Item(2).Flag70 = TPXVertex::SplineFrameFlag;
    // With frame points requested, vertex 1 is joined by a straight line despite its bulge of 1.
    EXPECT_EQ(list.GetPolylinePoints(uint8_t(0), true, uint8_t(32)),
              (TPointList{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}));
    // Without them only vertex 0 remains, and closing the polyline repeats it.
    EXPECT_EQ(list.GetPolylinePoints(uint8_t(1), false, uint8_t(32)), (TPointList{{0, 0, 0}, {0, 0, 0}}));
}

TEST(VertexList, OwnershipAndCopies) {
    TVertexList list;
    // Items created by the list start with Z as extrusion; a vertex constructed on its own starts
    // with a zero vector.
    EXPECT_EQ(list.NewItem().Extrusion, ZAxis3D);
    EXPECT_EQ(TPXVertex().Extrusion, ZeroPoint3D);
    list.Item(0).handle = QStringLiteral("1F");
    list.Item(0).Flag72 = 3;
    TVertexList copy;
    copy.Assign(&list);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Item(0).handle, QStringLiteral("1F"));
    EXPECT_EQ(copy.Item(0).Flag72, 3);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_THROW(list.Insert(2, std::make_unique<TPXVertex>()), EListIndexOutOfRange);
    // An index equal to Count appends, and the list takes over the vertex through the unique
    // pointer.
    list.Insert(1, std::make_unique<TPXVertex>());
    EXPECT_EQ(list.Count(), 2);
    list.Item(1).P = {1, 0, 0};
    list.Rotate(90);
    ExpectNear(list.Item(1).P, {0, 1, 0});
    list.Move({1, 1, 1});
    // Vertex 0 sits at the origin, so the rotation leaves it there and only the move shows.
    EXPECT_EQ(list.ToPointList().front(), (TPoint3D{1, 1, 1}));
    EXPECT_EQ(list.ToBulgeList(), (TBulgeList{0, 0}));
    list.Delete(0);
    EXPECT_EQ(list.Count(), 1);
}
