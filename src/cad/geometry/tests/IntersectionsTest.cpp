/*
 * Pins which points the intersection routines return, in which order, and what they do with
 * parallel, tangent and degenerate input. Lines come either as two points or as a start and a
 * direction, depending on the routine, and circles as centre, normal and radius. Single hits come
 * back through a reference and multiple hits through a list, which the circle and arc tests clear
 * before each count they check. Arc routines are expected to keep just those circle hits that lie
 * on the arc.
 */
#include "cad/geometry/Intersections.h"
#include "PointExpectations.h"
#include "cad/geometry/Point3DList.h"

#include <gtest/gtest.h>

namespace {

// The intersection points are checked to this tolerance unless a case gives its own.
constexpr double Tolerance = 1e-9;

} // namespace

TEST(LineLine, SegmentsAndInfiniteLines) {
    TPoint3D p;
    EXPECT_TRUE(LineLineIntersection({0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, p, true, 1e-10L));
    ExpectNear(p, {1, 1, 0}, Tolerance);
    // The second line crosses at x = 3, but the first segment ends at x = 1. With the flag true
    // the hit must lie on both segments; with false the lines are unbounded and meet at (3, 0, 0).
    EXPECT_FALSE(LineLineIntersection({0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, p, true, 1e-10L));
    EXPECT_TRUE(LineLineIntersection({0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, p, false, 1e-10L));
    ExpectNear(p, {3, 0, 0}, Tolerance);
    // Parallel, collinear, degenerate.
    EXPECT_FALSE(LineLineIntersection({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, p, false, 1e-10L));
    // Collinear segments 0..4 and 2..6 share a whole stretch. The call reports one point of it,
    // the end at x = 2.
    EXPECT_TRUE(LineLineIntersection({0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {6, 0, 0}, p, true, 1e-10L));
    EXPECT_EQ(p, (TPoint3D{2, 0, 0}));
    // Collinear, but with a gap from x = 4 to x = 5.
    EXPECT_FALSE(LineLineIntersection({0, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, p, true, 1e-10L));
    // The first line has zero length and so no direction; even unbounded it hits nothing.
    EXPECT_FALSE(LineLineIntersection({1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {1, 0, 0}, p, false, 1e-10L));
}

TEST(LineLine, SkewLinesMeetUpToAboutAQuarterUnit) {
    TPoint3D p;
    long double s, t;
    // The lines pass 0.1 apart in z and still count as meeting, although the tolerance argument is
    // 0. The point returned lies on the first line, at z = 0 and not halfway between the two. s
    // and t are fractions from start to end: -1 + 0.5 * 2 = 0.
    EXPECT_TRUE(LineLineIntersectionEx({-1, 0, 0}, {1, 0, 0}, {0, -1, 0.1}, {0, 1, 0.1}, p, s, t, false, 0));
    ExpectNear(p, ZeroPoint3D, Tolerance);
    EXPECT_NEAR(double(s), 0.5, 1e-15);
    EXPECT_NEAR(double(t), 0.5, 1e-15);
    EXPECT_FALSE(LineLineIntersectionEx({-1, 0, 0}, {1, 0, 0}, {0, -1, 0.3}, {0, 1, 0.3}, p, s, t, false, 0));
}

TEST(LinePlane, Cases) {
    TPoint3D p;
    // The second argument is a direction, and the plane {0, 0, 1, -1} means z - 1 = 0. From z = 5
    // in steps of -2 the plane is reached at parameter 2, so the hit is not limited to one length
    // of the direction.
    EXPECT_EQ(LinePlaneIntersection({0, 0, 5}, {0, 0, -2}, {0, 0, 1, -1}, p), 1);
    ExpectNear(p, {0, 0, 1}, Tolerance);
    // The result 2 means that the line lies in the plane; the point is then the line's start. A
    // parallel line off the plane gives 0.
    EXPECT_EQ(LinePlaneIntersection({3, 0, 1}, {1, 0, 0}, {0, 0, 1, -1}, p), 2);
    EXPECT_EQ(p, (TPoint3D{3, 0, 1}));
    EXPECT_EQ(LinePlaneIntersection({3, 0, 2}, {1, 0, 0}, {0, 0, 1, -1}, p), 0);

    EXPECT_TRUE(RayPlaneIntersection({0, 0, 5}, {0, 0, -1}, ZeroPoint3D, ZAxis3D, p));
    ExpectNear(p, ZeroPoint3D, Tolerance);
    // A ray has one side only: here the plane lies behind it.
    EXPECT_FALSE(RayPlaneIntersection({0, 0, 5}, {0, 0, 1}, ZeroPoint3D, ZAxis3D, p));
    EXPECT_FALSE(RayPlaneIntersection({0, 0, 5}, {1, 0, 0}, ZeroPoint3D, ZAxis3D, p));
    // This variant takes the plane's normal before its point, the reverse of RayPlaneIntersection.
    // Neither the direction nor the normal has unit length here, and the hit is still exact.
    EXPECT_TRUE(RayPlaneIntersectionNormalized({0, 0, 5}, {0, 0, -7}, {0, 0, 3}, ZeroPoint3D, p));
    ExpectNear(p, ZeroPoint3D, Tolerance);
}

TEST(LineCircle, TangentSecantAndSegment) {
    TPoint3DList list;
    // The line is a start and a direction, so this segment runs from (-2, 1, 0) to (2, 1, 0). It
    // touches the circle at the top, and a tangent gives one point rather than two equal ones.
    EXPECT_TRUE(LineCircleIntersection({-2, 1, 0}, {4, 0, 0}, ZeroPoint3D, ZAxis3D, 1, list, true));
    ASSERT_EQ(list.Count(), 1);
    ExpectNear(list.First(), {0, 1, 0}, Tolerance);

    list.Clear();
    EXPECT_TRUE(LineCircleIntersection({-2, 0, 0}, {4, 0, 0}, ZeroPoint3D, ZAxis3D, 1, list, true));
    ASSERT_EQ(list.Count(), 2);
    // The hit farther along the line comes first: x = 1 is at parameter 0.75, x = -1 at 0.25. Code
    // that reads the list by index depends on this order.
    ExpectNear(list.Items(0), {1, 0, 0}, Tolerance);
    ExpectNear(list.Items(1), {-1, 0, 0}, Tolerance);

    list.Clear();
    // Starting at the centre, the segment reaches x = 1 at parameter 0.25; x = -1 would need -0.25
    // and is dropped.
    EXPECT_TRUE(LineCircleIntersection({0, 0, 0}, {4, 0, 0}, ZeroPoint3D, ZAxis3D, 1, list, true));
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_FALSE(LineCircleIntersection({-2, 2, 0}, {4, 0, 0}, ZeroPoint3D, ZAxis3D, 1, list, false));
    // A zero direction describes no line and must leave the list empty.
    EXPECT_FALSE(LineCircleIntersection({-2, 0, 0}, ZeroPoint3D, ZeroPoint3D, ZAxis3D, 1, list, false));
    EXPECT_EQ(list.Count(), 0);
}

TEST(LineCircle, LineLeavingThePlaneHitsOnlyAhead) {
    TPoint3DList list;
    // Crosses the plane z = 0 at (1, 0, 0), on the circle, beyond the segment's end.
    EXPECT_TRUE(LineCircleIntersection({1, 0, 5}, {0, 0, -1}, ZeroPoint3D, ZAxis3D, 1, list, true));
    ASSERT_EQ(list.Count(), 1);
    ExpectNear(list.First(), {1, 0, 0}, 1e-6);
    list.Clear();
    // Pointing away, the line would need parameter -5 to reach the plane.
    EXPECT_FALSE(LineCircleIntersection({1, 0, 5}, {0, 0, 1}, ZeroPoint3D, ZAxis3D, 1, list, true));
    // The line pierces the plane inside the circle at x = 0.5. Just the curve counts, not the disc
    // it encloses.
    EXPECT_FALSE(LineCircleIntersection({0.5, 0, 5}, {0, 0, -1}, ZeroPoint3D, ZAxis3D, 1, list, true));
}

TEST(LineCircle, TiltedCircleWorksInItsOcs) {
    // A circle of radius 1 about the world origin in the plane x = 0.
    TPoint3DList list;
    EXPECT_TRUE(LineCircleIntersection({0, -3, 0}, {0, 6, 0}, ZeroPoint3D, XAxis3D, 1, list, true));
    ASSERT_EQ(list.Count(), 2);
    // Hits come back in world coordinates, the farther one first again: y = 1 is at parameter 2/3,
    // y = -1 at 1/3.
    ExpectNear(list.Items(0), {0, 1, 0}, 1e-6);
    ExpectNear(list.Items(1), {0, -1, 0}, 1e-6);
}

TEST(LineArc, KeepsOnlyPointsOnTheArc) {
    TPoint3DList list;
    EXPECT_TRUE(LineArcIntersection({-2, 0, 0}, {4, 0, 0}, ZeroPoint3D, ZAxis3D, 1, 0, Pi / 2, list, true));
    // The arc covers 0 to 90 degrees. (1, 0, 0) is its start and counts as on it; (-1, 0, 0) at
    // 180 degrees is dropped.
    ASSERT_EQ(list.Count(), 1);
    ExpectNear(list.First(), {1, 0, 0}, Tolerance);
    list.Clear();
    // At y = -0.5 both circle hits lie below the x axis, at 210 and 330 degrees, outside the arc.
    EXPECT_FALSE(
        LineArcIntersection({-2, -0.5, 0}, {4, 0, 0}, ZeroPoint3D, ZAxis3D, 1, 0, Pi / 2, list, true));
    // The same arc as a bulge segment: turning from (1, 0) to (0, 1); not turning keeps the other side.
    list.Clear();
    EXPECT_TRUE(LineBulgeArcIntersection({-2, 0, 0}, {4, 0, 0}, ZeroPoint3D, ZAxis3D, 1, {1, 0, 0}, {0, 1, 0},
                                         true, list, true));
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_TRUE(LineBulgeArcIntersection({-2, 0, 0}, {4, 0, 0}, ZeroPoint3D, ZAxis3D, 1, {1, 0, 0}, {0, 1, 0},
                                         false, list, true));
    // The other side runs from 90 degrees on to 360. It shares its end points with the first arc,
    // so (1, 0, 0) is kept here too, next to (-1, 0, 0).
    ASSERT_EQ(list.Count(), 2);
    ExpectNear(list.Items(1), {-1, 0, 0}, Tolerance);
}

TEST(CircleCircle, CoplanarCases) {
    TPoint3DList list;
    // Identical circles share every point; this counts as no intersection.
    EXPECT_FALSE(CircleCircleIntersection(ZeroPoint3D, ZAxis3D, ZeroPoint3D, ZAxis3D, 1, 1, list));
    // The small circle lies inside the large one: the centre distance 0.5 is less than 3 - 1 = 2.
    EXPECT_FALSE(CircleCircleIntersection(ZeroPoint3D, ZAxis3D, {0.5, 0, 0}, ZAxis3D, 3, 1, list));
    EXPECT_EQ(list.Count(), 0);
    // Touching from outside, as the distance 4 equals 1 + 3. Further down the circles touch from
    // inside, with distance 1 = 2 - 1. Both give a single point.
    EXPECT_TRUE(CircleCircleIntersection(ZeroPoint3D, ZAxis3D, {4, 0, 0}, ZAxis3D, 1, 3, list));
    ASSERT_EQ(list.Count(), 1);
    ExpectNear(list.First(), {1, 0, 0}, Tolerance);
    list.Clear();
    EXPECT_TRUE(CircleCircleIntersection(ZeroPoint3D, ZAxis3D, {1, 0, 0}, ZAxis3D, 2, 1, list));
    ASSERT_EQ(list.Count(), 1);
    ExpectNear(list.First(), {2, 0, 0}, Tolerance);
    list.Clear();
    EXPECT_TRUE(CircleCircleIntersection(ZeroPoint3D, ZAxis3D, {1, 0, 0}, ZAxis3D, 1, 1, list));
    ASSERT_EQ(list.Count(), 2);
    // Equal radii put the crossings halfway between the centres at x = 0.5, with y = +-sqrt(1 -
    // 0.25). The lower point comes first.
    ExpectNear(list.Items(0), {0.5, -std::sqrt(0.75), 0}, Tolerance);
    ExpectNear(list.Items(1), {0.5, std::sqrt(0.75), 0}, Tolerance);
    // Opposite normals: the second centre is mirrored into the first circle's system.
    list.Clear();
    EXPECT_TRUE(CircleCircleIntersection(ZeroPoint3D, ZAxis3D, {-1, 0, 0}, NegZAxis3D, 1, 1, list));
    EXPECT_EQ(list.Count(), 2);
    ExpectNear(list.Items(0), {0.5, -std::sqrt(0.75), 0}, 1e-6);
}

TEST(CircleCircle, CrossingPlanes) {
    // The circle about (0.6, 0, 0) with radius 0.8 in the plane x = 0.6 meets the unit circle in (0.6, +-0.8,
    // 0).
    TPoint3DList list;
    // Each centre is passed in the system of its own normal, so the world point must be converted
    // first. For the Z axis both systems agree, and ZeroPoint3D needs no conversion.
    const TPoint3D centre2 = TPoint3D{0.6, 0, 0}.FromWcsToOcs(XAxis3D);
    EXPECT_TRUE(CircleCircleIntersection(ZeroPoint3D, ZAxis3D, centre2, XAxis3D, 1, 0.8, list));
    ASSERT_EQ(list.Count(), 2);
    ExpectNear(list.Items(0), {0.6, 0.8, 0}, 1e-5);
    ExpectNear(list.Items(1), {0.6, -0.8, 0}, 1e-5);
    TPoint3D point, direction;
    // Parallel planes have no common line, whether their normals agree or are opposite.
    EXPECT_FALSE(PlanePlaneIntersection(ZeroPoint3D, ZAxis3D, {0, 0, 1}, ZAxis3D, point, direction));
    EXPECT_FALSE(PlanePlaneIntersection(ZeroPoint3D, ZAxis3D, {0, 0, 1}, NegZAxis3D, point, direction));
}

TEST(ArcIntersections, PointsMustLieOnBothRanges) {
    TPoint3DList list;
    // Unit circles about (0, 0) and (1, 0) meet at (0.5, +-0.866).
    EXPECT_TRUE(CircleArcIntersection(ZeroPoint3D, ZAxis3D, {1, 0, 0}, ZAxis3D, 1, 1, Pi / 2, Pi, list));
    // Angles are measured about each arc's own centre. From (1, 0) the upper hit lies at 120
    // degrees, inside 90..180, and the lower one at 240 degrees.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_GT(list.First().y, 0);
    list.Clear();
    // The first arc holds just the lower hit, at 300 degrees, and the second just the upper one.
    // Each hit is on one arc only, so none counts.
    EXPECT_FALSE(ArcArcIntersection(ZeroPoint3D, ZAxis3D, {1, 0, 0}, ZAxis3D, 1, 1, 3 * Pi / 2, 2 * Pi,
                                    Pi / 2, Pi, list));
    EXPECT_TRUE(
        ArcArcIntersection(ZeroPoint3D, ZAxis3D, {1, 0, 0}, ZAxis3D, 1, 1, 0, Pi / 2, Pi / 2, Pi, list));
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    // The first arc contains both hits. Not turning, the second goes from (0, 0) over the top to
    // (2, 0), which leaves the upper hit.
    EXPECT_TRUE(ArcBulgeArcIntersection(ZeroPoint3D, ZAxis3D, {1, 0, 0}, ZAxis3D, 1, 1, 0, 2 * Pi - 0.1,
                                        {0, 0, 0}, {2, 0, 0}, false, list));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_GT(list.First().y, 0);
    list.Clear();
    EXPECT_TRUE(BulgeArcBulgeArcIntersection(ZeroPoint3D, ZAxis3D, {1, 0, 0}, ZAxis3D, 1, 1, {1, 0, 0},
                                             {-1, 0, 0}, {0, 0, 0}, {2, 0, 0}, true, false, list));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_GT(list.First().y, 0);
    list.Clear();
    // Turning, the second arc passes below the x axis while the first stays above it.
    EXPECT_FALSE(BulgeArcBulgeArcIntersection(ZeroPoint3D, ZAxis3D, {1, 0, 0}, ZAxis3D, 1, 1, {1, 0, 0},
                                              {-1, 0, 0}, {0, 0, 0}, {2, 0, 0}, true, true, list));
    list.Clear();
    EXPECT_TRUE(CircleBulgeArcIntersection(ZeroPoint3D, ZAxis3D, {1, 0, 0}, ZAxis3D, 1, 1, {0, 0, 0},
                                           {2, 0, 0}, true, list));
    EXPECT_EQ(list.Count(), 1);
}

TEST(LinePolygon, DistinctCrossings) {
    const TPointList square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    TPoint3DList list;
    // A leftover point shows that the call empties the list before it adds its own hits.
    list.Add(9, 9, 9);
    EXPECT_TRUE(LinePolygonIntersection({-1, 1, 0}, {3, 1, 0}, square, list, false));
    ASSERT_EQ(list.Count(), 2);
    // Hits follow the order of the polygon's edges, not the line: the right edge comes before the
    // left one.
    ExpectNear(list.Items(0), {2, 1, 0}, Tolerance);
    ExpectNear(list.Items(1), {0, 1, 0}, Tolerance);
    // Through two corners: each corner once although two edges meet there.
    EXPECT_TRUE(LinePolygonIntersection({-1, -1, 0}, {3, 3, 0}, square, list, false));
    EXPECT_EQ(list.Count(), 2);
    // This line only touches the square at the corner (0, 0), which still counts as one hit.
    EXPECT_TRUE(LinePolygonIntersection({0, 0, 0}, {-1, 1, 0}, square, list, false));
    ASSERT_EQ(list.Count(), 1);
    ExpectNear(list.First(), ZeroPoint3D, Tolerance);
    // An empty polygon gives false, and the hits of the previous call are cleared as well.
    EXPECT_FALSE(LinePolygonIntersection({-1, 1, 0}, {3, 1, 0}, {}, list, false));
    EXPECT_EQ(list.Count(), 0);
}

TEST(CrossProduct2D, IgnoresZ) {
    EXPECT_EQ(CrossProduct2D({1, 0, 5}, {0, 1, 7}), 1);
}
