/*
 * Checks the point generators for arcs, circles, ellipses, polygons and break lines, together with
 * the plane geometry helpers beside them. The generators turn angles and a segment count into
 * point lists, so the tests look at the number of points, the end points and one point whose
 * position is known. Counting rules differ between generators, which makes the exact sizes part of
 * the contract. Break lines draw on a random generator, so a fixed seed is used where jagged
 * points are checked.
 */
#include "cad/geometry/PointUtils.h"
#include "PointExpectations.h"
#include "cad/geometry/Point2DList.h"

#include <gtest/gtest.h>

TEST(ArcPoints, CountsFollowTheSweep) {
    struct Case {
        double start, end;
        bool clockwise;
        size_t count;
    };
    // With 32 segments per turn, half a turn takes 16 steps and 17 points. A sweep of 1 radian
    // covers about 5.09 steps and gives 6 points, and one of 6 radians covers 30.56 and gives 32.
    // An exact full turn has 32 points, one fewer than a sweep just short of it, an empty sweep
    // still gives 2, and an end below the start wraps round.
    const Case cases[] = {
        {0, Pi, false, 17}, {0, Pi, true, 17}, {0, 2 * Pi, false, 32}, {0, 2 * Pi - 0.001, false, 33},
        {1, 7, false, 32},  {7, 8, false, 6},  {1, 1, false, 2},       {Pi, 0, false, 17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TPointUtils::GetArcPoints(1, c.start, c.end, 32, c.clockwise).size(), c.count)
            << c.start << " " << c.end << " " << c.clockwise;
}

TEST(ArcPoints, DirectionAndPlane) {
    const TPointList ccw = TPointUtils::GetArcPoints({0, 0, 4}, 1, 0, Pi, 32, false);
    ExpectNear(ccw.front(), {1, 0, 4});
    // Index 8 of 16 steps is the quarter turn; the clockwise arc passes (0, -1) at the same index.
    ExpectNear(ccw[8], {0, 1, 4});
    ExpectNear(ccw.back(), {-1, 0, 4});
    const TPointList cw = TPointUtils::GetArcPoints(1, 0, Pi, 32, true);
    ExpectNear(cw.front(), {1, 0, 0});
    ExpectNear(cw[8], {0, -1, 0});
    ExpectNear(cw.back(), {-1, 0, 0});
    // Both above a full turn: worked on one turn lower.
    const TPointList high = TPointUtils::GetArcPoints(1, 7, 8, 32, false);
    ExpectNear(high.front(), {std::cos(7.0), std::sin(7.0), 0});
}

TEST(CirclePoints, ClosedAndCounterClockwise) {
    const TPointList circle = TPointUtils::GetCirclePoints(2, 4);
    // Four segments give five points because the start is repeated to close the circle.
    ASSERT_EQ(circle.size(), 5u);
    const TPoint3D expected[] = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}, {2, 0, 0}};
    for (size_t i = 0; i < 5; ++i)
        ExpectNear(circle[i], expected[i]);
    TPoint2DList target;
    target.Add(9, 9);
    TPointUtils::GetCirclePoints(target, {1, 1}, 1, 8);
    // Eight segments plus the closing point make nine, so the point added before was replaced.
    EXPECT_EQ(target.Count(), 9);
    EXPECT_NEAR(target.First().x, 2, 1e-15);

    EXPECT_EQ(TPointUtils::GetRegularPolygon(6, 2, 0).size(), 6u);
    // The size 2 is a diameter, so corners lie at radius 1. Corner 0 is at 90 degrees and corner 1
    // at 180. Polygons stay open, with one point per corner.
    ExpectNear(TPointUtils::GetRegularPolygon(4, 2, Pi / 2)[1], {-1, 0, 0});
    EXPECT_EQ(TPointUtils::GetSquarePoints({1, 1, 3}, 2),
              (TPointList{{0, 0, 3}, {2, 0, 3}, {2, 2, 3}, {0, 2, 3}}));
}

TEST(EllipseArcPoints, CountsAndShape) {
    const TPointList full = GetEllipseArcPoints({2, 0, 0}, 0.5, 0, 2 * Pi);
    // A full ellipse has 33 points where GetArcPoints gives 32, and half an ellipse has 16 where
    // that gives 17.
    ASSERT_EQ(full.size(), 33u);
    ExpectNear(full.front(), {2, 0, 0});
    // A quarter of the way round lies the minor axis, 2 * 0.5 = 1 long.
    ExpectNear(full[8], {0, 1, 0});
    EXPECT_EQ(GetEllipseArcPoints({2, 0, 0}, 0.5, 0, Pi).size(), 16u);
    EXPECT_EQ(GetEllipseArcPoints({2, 0, 0}, 0.5, 0, 0.01).size(), 4u);
    // A tilted major axis: the point at parameter t is a cos t along it plus b sin t across it.
    const TPointList tilted = GetEllipseArcPointsAt({10, 0, 0}, {0, 3, 0}, 0.5, 0, Pi);
    // The major axis is a vector from the centre, so the start is (10, 0, 0) + (0, 3, 0).
    ExpectNear(tilted.front(), {10, 3, 0});
    ExpectNear(tilted.back(), {10, -3, 0});
}

TEST(PlaneGeometry, AnglesAndRadius) {
    EXPECT_DOUBLE_EQ(GetAngleAtPoint({1, 0, 0}, {0, 1, 0}, ZeroPoint3D), 90);
    EXPECT_EQ(GetAngleAtPoint(ZeroPoint3D, {0, 1, 0}, ZeroPoint3D), 0);
    EXPECT_DOUBLE_EQ(GetCircleRadiusFrom3Points({1, 0, 0}, {-1, 0, 0}, {0, 1, 0}), 1);
    EXPECT_EQ(GetCircleRadiusFrom3Points({1, 0, 0}, {2, 0, 0}, {3, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(GetVectorAngleXY({0, -1, 0}), 270);
    // A vector without any XY part reports 90, while an x of only 1e-9 is enough to report 0.
    EXPECT_DOUBLE_EQ(GetVectorAngleXY({0, 0, 1}), 90);
    EXPECT_EQ(GetVectorAngleXY({1e-9, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(GetVectorAngleXY({-1, -1, 0}), 225);
}

TEST(PlaneGeometry, NormalizeAngleRad) {
    // A full turn stays as it is and is not folded to 0, so both ends of the range can be
    // returned.
    EXPECT_EQ(NormalizeAngleRad(2 * Pi), 2 * Pi);
    EXPECT_NEAR(NormalizeAngleRad(-Pi / 2), 3 * Pi / 2, 1e-15);
    EXPECT_NEAR(NormalizeAngleRad(5 * Pi), Pi, 1e-14);
    // Subtracting single turns would make no progress at this size, because 2 pi is far below the
    // spacing of doubles there.
    const double huge = NormalizeAngleRad(1e300);
    EXPECT_TRUE(huge >= 0 && huge <= 2 * Pi);
    EXPECT_TRUE(std::isinf(NormalizeAngleRad(HUGE_VAL)));
}

TEST(PlaneGeometry, RotateAndContain) {
    // The centre comes first, and the result takes its z from the centre, not the 5 of the rotated
    // point.
    ExpectNear(RotatePointAroundXY(ZeroPoint3D, {1, 0, 5}, 90), {0, 1, 0});
    EXPECT_EQ(RotatePointAroundXY({1, 1, 1}, {1, 1, 1}, 45), (TPoint3D{1, 1, 1}));
    const TPointList square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    EXPECT_TRUE(IsPointInPointList2D({0.5, 0.5, 7}, square));
    EXPECT_FALSE(IsPointInPointList2D({1.5, 0.5, 0}, square));
    EXPECT_FALSE(IsPointInPointList2D({0.5, 0.5, 0}, {}));
}

TEST(BreakLine, JagsAcrossAxisParallelLines) {
    // For lines parallel to an axis x and y change places and keep their signs.
    EXPECT_EQ(AxisPerpendicular({-1, 0, 0}), (TPoint3D{0, -1, 0}));
    EXPECT_EQ(AxisPerpendicular({0, 2, 0}), (TPoint3D{2, 0, 0}));
    EXPECT_EQ(AxisPerpendicular({1, 1, 0}), (TPoint3D{1, 1, 0}));

    std::mt19937 generator(42);
    const TPointList line = GetBreakLinePoints({0, 0, 2}, {10, 0, 2}, 5, 1, generator);
    ASSERT_EQ(line.size(), 6u);
    EXPECT_EQ(line.front(), (TPoint3D{0, 0, 2}));
    EXPECT_EQ(line.back(), (TPoint3D{10, 0, 2}));
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(line[i].x, 2.0 * i);
        // Interior points are evenly spaced along the line and move to one side only, by at most
        // 0.9 of the given size.
        EXPECT_TRUE(line[i].y >= 0 && line[i].y <= 0.9 + 1e-12);
    }
    std::mt19937 same(42);
    EXPECT_EQ(GetBreakLinePoints({0, 0, 2}, {10, 0, 2}, 5, 1, same), line);
    // Zero segments leave just the end point, and one segment leaves both ends with nothing
    // between to displace.
    EXPECT_EQ(GetBreakLinePoints({0, 0, 0}, {1, 0, 0}, 0, 1), (TPointList{{1, 0, 0}}));
    EXPECT_EQ(GetBreakLinePoints({0, 0, 0}, {1, 0, 0}, 1, 1), (TPointList{{0, 0, 0}, {1, 0, 0}}));
}
