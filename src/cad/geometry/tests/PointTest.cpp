/*
 * Fixes the numeric conventions of the 3D and 2D point types and of the rectangle's hit test. Each
 * test calls the operations directly on literal points, with no state carried from one test to the
 * next. The main theme is where the two types differ: equality, angle sign and the handling of
 * lines whose ends nearly coincide. Results that pass through trigonometric functions are compared
 * with a tolerance, or to within a few units in the last place.
 */
#include "PointExpectations.h"
#include "cad/geometry/Point3D.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(Point3D, NormIsSquaredLength) {
    const TPoint3D p{3, 4, 0};
    EXPECT_EQ(p.Norm(), 25.0);
    EXPECT_EQ(p.VectorLength(), 5.0);
    EXPECT_EQ(p.Distance(ZeroPoint3D), 5.0);
    EXPECT_EQ(p.Dot80(p), 25.0L);
    EXPECT_EQ(XAxis3D.Cross(YAxis3D), ZAxis3D);
}

// A difference of 1e-13 is negligible beside 3, but next to zero there is no magnitude to scale
// by, so 1e-11 already counts as different. Equals takes an absolute tolerance instead.
TEST(Point3D, EqualityIsRelative) {
    EXPECT_TRUE((TPoint3D{1, 2, 3} == TPoint3D{1, 2, 3 + 1e-13}));
    EXPECT_FALSE((TPoint3D{0, 0, 0} == TPoint3D{0, 0, 1e-11}));
    EXPECT_TRUE((TPoint3D{0, 0, 0}.Equals({0, 0, 1e-11}, 1e-10f)));
    EXPECT_TRUE(SamePoint({1, 1, 1}, {1, 1, 1 + 1e-11}, 1e-10));
    EXPECT_FALSE(SamePoint({0, 0, 0}, {0, 0, 1e-15}, 0));
}

TEST(Point2D, OperatorsDemandBitwiseCloseness) {
    EXPECT_FALSE((TPoint2D{0, 0} == TPoint2D{0, 1e-20}));
    // Equals with tolerance 0 still accepts 1e-20 here, although the operator rejects it.
    EXPECT_TRUE((TPoint2D{0, 0}.Equals({0, 1e-20}, 0)));
    EXPECT_TRUE((TPoint2D{1, 2} == TPoint2D{1, 2}));
}

TEST(Point3D, NormalizeOfTinyAndZeroVectors) {
    EXPECT_EQ(ZeroPoint3D.Normalize(), ZeroPoint3D);
    // NormalizeOrOrigin treats a length of 1e-13 as zero, while Normalize scales the same vector
    // up to unit length.
    EXPECT_EQ((TPoint3D{1e-13, 0, 0}.NormalizeOrOrigin()), ZeroPoint3D);
    EXPECT_EQ((TPoint3D{1e-13, 0, 0}.Normalize()), XAxis3D);
}

TEST(Point3D, Angles) {
    // The 3D angle is unsigned, so negative Y gives +90 degrees; the 2D version below gives -90.
    // The zero vector also differs: 90 degrees in 3D, 0 in 2D.
    EXPECT_DOUBLE_EQ(NegYAxis3D.AngleInRad(), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(ZeroPoint3D.AngleInRad(), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(NegXAxis3D.AngleInDegree(), 180.0);
    EXPECT_DOUBLE_EQ((TPoint2D{0, -1}.AngleInRad()), -std::numbers::pi / 2);
    EXPECT_EQ(ZeroPoint2D.AngleInRad(), 0.0);
}

TEST(Point3D, RotateFollowsRightHandRule) {
    ExpectNear(XAxis3D.Rotate(ZeroPoint3D, ZAxis3D, 90), YAxis3D);
    // The offset from the centre is (1, 0, 5); half a turn about Z makes it (-1, 0, 5), and adding
    // (1, 1, 0) gives (0, 1, 5).
    ExpectNear((TPoint3D{2, 1, 5}.Rotate({1, 1, 0}, ZAxis3D, 180)), {0, 1, 5});
    // A zero axis leaves centre + v * cos a.
    ExpectNear((TPoint3D{2, 0, 0}.Rotate(ZeroPoint3D, ZeroPoint3D, 60)), {1, 0, 0});
    const TPoint2D turned = TPoint2D{1, 0}.Rotate(ZeroPoint2D, 90);
    EXPECT_NEAR(turned.x, 0, 1e-15);
    EXPECT_NEAR(turned.y, 1, 1e-15);
}

TEST(Point3D, SegmentQueries) {
    const TPoint3D l1{0, 0, 0}, l2{10, 0, 0};
    EXPECT_EQ((TPoint3D{5, 5, 0}.ClosestPointOnLineSegment(l1, l2)), (TPoint3D{5, 0, 0}));
    EXPECT_EQ((TPoint3D{-3, 1, 0}.ClosestPointOnLineSegment(l1, l2)), l1);
    // A segment of zero length has no direction to project on, so its end point is the answer.
    EXPECT_EQ((TPoint3D{5, 0, 0}.ClosestPointOnLineSegment(l1, l1)), l1);
    EXPECT_DOUBLE_EQ((TPoint3D{5, 5, 0}.DistanceToLineSegment(l1, l2)), 5.0);
    // Past the end the distance is taken to (10, 0, 0), with legs 3 and 4 giving 5. The unbounded
    // line below gives just the height 4.
    EXPECT_DOUBLE_EQ((TPoint3D{13, 4, 0}.DistanceToLineSegment(l1, l2)), 5.0);
    EXPECT_DOUBLE_EQ((TPoint3D{13, 4, 0}.DistanceToLine(l1, l2)), 4.0);
    EXPECT_TRUE((TPoint3D{3, 0, 0}.IsOnLineSegment(l1, l2)));
    EXPECT_TRUE(l2.IsOnLineSegment(l1, l2));
    // An offset of 1e-4 is already too far off the segment, while both end points count as on it.
    EXPECT_FALSE((TPoint3D{3, 1e-4, 0}.IsOnLineSegment(l1, l2)));
    EXPECT_FALSE((TPoint3D{11, 0, 0}.IsOnLineSegment(l1, l2)));
}

TEST(Point2D, SegmentQueriesAndEachTypesCoincidenceRule) {
    const TPoint2D l1{0, 0}, l2{10, 0};
    EXPECT_EQ((TPoint2D{5, 5}.ClosestPointOnLineSegment(l1, l2)), (TPoint2D{5, 0}));
    EXPECT_EQ((TPoint2D{12, 1}.ClosestPointOnLineSegment(l1, l2)), l2);
    EXPECT_TRUE((TPoint2D{3, 0}.IsOnLineSegment(l1, l2)));
    EXPECT_FALSE((TPoint2D{-1, 0}.IsOnLineSegment(l1, l2)));
    // Ends 1e-20 apart: distinct for the 2D point's near-bitwise test, one point for the 3D relative test.
    EXPECT_EQ((TPoint2D{5, 5}.PerpendicularToLine(l1, {1e-20, 0})), (TPoint2D{5, 0}));
    // When the ends count as one point there is no line, and the point itself is returned
    // unchanged.
    EXPECT_EQ((TPoint3D{5, 5, 0}.PerpendicularToLine(ZeroPoint3D, {1e-20, 0, 0})), (TPoint3D{5, 5, 0}));
}

TEST(Point3D, RoundTakesHalvesToEven) {
    EXPECT_EQ((TPoint3D{0.5, 1.5, -2.5}.Round()), (TPoint3D{0, 2, -2}));
}

TEST(Point3D, ConversionStrategies) {
    const TPoint3D p{1, 2, 3};
    EXPECT_EQ(TPoint2D::FromPoint3D(p, csIgnoreX), (TPoint2D{2, 3}));
    EXPECT_EQ(TPoint2D::FromPoint3D(p, csIgnoreY), (TPoint2D{1, 3}));
    EXPECT_EQ(TPoint2D::FromPoint3D(p, csIgnoreZ), (TPoint2D{1, 2}));
    // A value outside the three strategies yields the origin instead of throwing.
    EXPECT_EQ(TPoint2D::FromPoint3D(p, TConversionStategy2D3D(7)), ZeroPoint2D);
    EXPECT_EQ((TPoint2D{1, 2}.ToPoint3D(csIgnoreX)), (TPoint3D{0, 1, 2}));
    EXPECT_EQ((TPoint2D{1, 2}.ToPoint3D(csIgnoreY)), (TPoint3D{1, 0, 2}));
    // Dropping z leaves differences of 3 and 4, so the large gap in z has no influence.
    EXPECT_DOUBLE_EQ(p.Distance2D({4, 6, 100}, csIgnoreZ), 5.0);
}

TEST(DblRect, ContainsEdges) {
    const TDblRect r{0, 10, 10, 0};
    EXPECT_TRUE(r.IsPoint2DinRect({10, 0}));
    EXPECT_TRUE(r.IsPoint2DinRect({0, 10}));
    EXPECT_FALSE(r.IsPoint2DinRect({5, 11}));
}
