/*
 * Pins down the behaviour of the 3D and 2D point lists: searching, index limits, extremes,
 * sorting, transforms, binary streaming and conversion. Small lists are built point by point,
 * changed through the list's own methods and then compared as plain point lists. Several tests
 * mutate one list step by step, so later expectations depend on the earlier calls. Exact
 * comparison is used where the arithmetic is exact, and a tolerance where roots or matrix
 * inversion come in.
 */
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point2DList.h"
#include "cad/geometry/Point3DList.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TPoint3DList ListOf(std::initializer_list<TPoint3D> aPoints) {
    TPoint3DList list;
    for (const TPoint3D& p : aPoints)
        list.Add(p);
    return list;
}

// The corners run counter-clockwise, which makes the signed area +1.
TPoint2DList UnitSquare() {
    TPoint2DList square;
    square.AddRange(TPointList2D{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return square;
}

} // namespace

TEST(Point3DList, IndexOfFindsTheLastEqualPoint) {
    const TPoint3DList list = ListOf({{1, 0, 0}, {2, 0, 0}, {1, 0, 0}});
    // Points 0 and 2 are equal, and the higher index is the one returned.
    EXPECT_EQ(list.IndexOf({1, 0, 0}), 2);
    EXPECT_TRUE(list.Contains({1, 0, 0}));
    EXPECT_EQ(list.IndexOf({3, 0, 0}), -1);
}

TEST(Point3DList, EmptyListReadsNeutralValues) {
    TPoint3DList list;
    EXPECT_EQ(list.MinX(), 0);
    EXPECT_EQ(list.MaxX(), 0);
    // Left uninitialised on purpose of the check: the call must write all six even when it returns
    // false.
    double minX, minY, minZ, maxX, maxY, maxZ;
    EXPECT_FALSE(list.GetBoundingCube(minX, minY, minZ, maxX, maxY, maxZ));
    EXPECT_EQ(minX, std::numeric_limits<double>::infinity());
    EXPECT_EQ(maxZ, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(list.GetCenter(), ZeroPoint3D);
    EXPECT_EQ(list.First(), ZeroPoint3D);
    // The overload with a fixed coordinate returns an infinity when nothing matches, whereas the
    // plain MaxX gives 0 on an empty list.
    EXPECT_EQ(list.MaxX(5), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(list.MaxDistance(), 0);
}

TEST(Point3DList, IndexRules) {
    TPoint3DList list = ListOf({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // Reading one past the end yields the origin, but writing or deleting at that same index
    // throws.
    EXPECT_EQ(list.Items(3), ZeroPoint3D);
    EXPECT_THROW(list.Items(-1), EListIndexOutOfRange);
    EXPECT_THROW(list.SetItems(3, XAxis3D), EListIndexOutOfRange);
    EXPECT_THROW(list.Delete(3), EListIndexOutOfRange);
    EXPECT_THROW(list.Insert(-1, XAxis3D), EListIndexOutOfRange);
    // Start 2 with count 2 would need index 3 of a three-point list. A count of 0 is accepted
    // whatever the start, as the next check shows.
    EXPECT_THROW(list.ToPointList(2, 2), EListIndexOutOfRange);
    EXPECT_TRUE(list.ToPointList(5, 0).empty());
    // An index beyond Count is refused with false and no change, a negative one throws, and an
    // index equal to Count appends.
    EXPECT_FALSE(list.Insert(4, {9, 9, 9}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Insert(3, {9, 9, 9}));
    EXPECT_EQ(list.Last(), (TPoint3D{9, 9, 9}));
    EXPECT_TRUE(list.Insert(0, {7, 7, 7}));
    EXPECT_EQ(list.First(), (TPoint3D{7, 7, 7}));
    // After the two inserts the list reads 7, 1, 2, 3, 9, so two points from index 1 are the
    // original first pair.
    EXPECT_EQ(list.ToPointList(1, 2), (TPointList{{1, 0, 0}, {2, 0, 0}}));
    // A capacity below the current count cuts the list down to it.
    list.SetCapacity(2);
    EXPECT_EQ(list.Count(), 2);
}

TEST(Point3DList, MeasuresAndFixedCoordinateExtremes) {
    const TPoint3DList list = ListOf({{0, 0, 0}, {4, 0, 1}, {-2, 3, 2}, {6, 3, -1}});
    // The argument selects points by their y: those with y = 0 have x values 0 and 4, those with y
    // = 3 have -2 and 6.
    EXPECT_EQ(list.MinX(0.0), 0);
    EXPECT_EQ(list.MaxX(0.0), 4);
    EXPECT_EQ(list.MinX(3.0), -2);
    EXPECT_EQ(list.MaxY(4.0), 0);
    EXPECT_EQ(list.MinY(7.0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(list.MinZ(), -1);
    EXPECT_EQ(list.GetCenter(), (TPoint3D{2, 1.5, 0.5}));
    // The farthest pair is (-2, 3, 2) and (6, 3, -1), which differ by 8 in x and 3 in z, so z
    // counts.
    EXPECT_DOUBLE_EQ(list.MaxDistance(), std::sqrt(64.0 + 9));
}

TEST(Point3DList, GrowFromCenterMovesAlongTheDiagonals) {
    TPoint3DList list = ListOf({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    list.GrowFromCenter(1);
    // Each corner moves a distance of 1 along its diagonal, which adds sqrt(0.5) to both x and y.
    const double d = 1 + std::sqrt(0.5);
    EXPECT_NEAR(list.Items(2).x, d, 1e-15);
    EXPECT_NEAR(list.Items(2).y, d, 1e-15);
    EXPECT_NEAR(list.Items(0).x, -d, 1e-15);
}

TEST(Point3DList, Sorts) {
    TPoint3DList list = ListOf({{0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    list.SortByAngle(ZeroPoint3D);
    EXPECT_EQ(list.ToPointList(), (TPointList{{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}));
    // Orders by the dot product with the vector: (0, 1, 0) gives -1 and comes first. The two
    // points on the x axis tie at 0, so only the ends are checked.
    list.SortByVector({0, -1, 0});
    EXPECT_EQ(list.First(), (TPoint3D{0, 1, 0}));
    EXPECT_EQ(list.Last(), (TPoint3D{0, -1, 0}));
}

TEST(Point3DList, TransformsEveryPoint) {
    TPoint3DList list = ListOf({{1, 0, 0}, {0, 1, 0}});
    const Matrix m = TMatrixUtils::TranslateMatrix({1, 2, 3});
    list.Transform(m);
    EXPECT_EQ(list.Items(1), (TPoint3D{1, 3, 3}));
    list.Untransform(m);
    EXPECT_NEAR(list.Items(1).y, 1, 1e-6);
    list.Move(1, 1, 1);
    list.Scale(2);
    list.SetZ(5);
    // The x value runs 1, then 2 after Move, then 4 after Scale.
    EXPECT_NEAR(list.Items(0).x, 4, 1e-6);
    EXPECT_EQ(list.Items(0).z, 5);
    list.UpdateAll([](const TPoint3D& p) { return p.NegX(); });
    EXPECT_NEAR(list.Items(0).x, -4, 1e-6);
}

TEST(Point3DList, StreamRoundTripAppliesTheFactorOnce) {
    const TPoint3DList list = ListOf({{1, 2, 3}, {-4, 5.5, 6}});
    // The old contents must vanish on saving: 4 bytes of count plus 2 points of 24 bytes make 52.
    QByteArray stream(100, 'x');
    list.SaveToStream(stream, 10);
    ASSERT_EQ(stream.size(), 52);
    EXPECT_EQ(stream.left(4), QByteArray("\x02\x00\x00\x00", 4));
    TPoint3DList loaded;
    loaded.Add(XAxis3D);
    // Loading takes no factor because the stored coordinates are already multiplied by 10, and it
    // replaces the point added before.
    loaded.LoadFromSream(stream);
    EXPECT_EQ(loaded.ToPointList(), (TPointList{{10, 20, 30}, {-40, 55, 60}}));
}

TEST(Point3DList, ShortOrNegativeStreamKeepsWhatWasRead) {
    QByteArray stream;
    ListOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}).SaveToStream(stream, 1);
    TPoint3DList loaded;
    // The count still says 3, but 36 bytes hold one whole point and half of another, so only the
    // first is kept.
    loaded.LoadFromSream(stream.left(4 + 36));
    EXPECT_EQ(loaded.ToPointList(), (TPointList{{1, 2, 3}}));
    // Byte 3 is the highest of the little-endian count, so setting its top bit makes the count
    // negative.
    stream[3] = char(0x80); // negative count
    loaded.LoadFromSream(stream);
    EXPECT_EQ(loaded.Count(), 0);
    loaded.LoadFromSream(QByteArray("\x01", 1));
    EXPECT_EQ(loaded.Count(), 0);
}

TEST(Point2DList, SignedAreaAndCentroid) {
    TPoint2DList square = UnitSquare();
    EXPECT_EQ(square.Area(), 1);
    EXPECT_TRUE(square.IsPositiveArrangement());
    EXPECT_EQ(square.CenterOfGravity(), (TPoint2D{0.5, 0.5}));
    square.Reverse();
    EXPECT_EQ(square.Area(), -1);
    EXPECT_FALSE(square.IsPositiveArrangement());
    EXPECT_EQ(square.CenterOfGravity(), (TPoint2D{0.5, 0.5}));

    TPoint2DList collinear;
    collinear.AddRange(TPointList2D{{1, 1}, {2, 2}, {3, 3}});
    // With zero area there is no centroid to divide out, and the origin is returned instead of the
    // middle point.
    EXPECT_EQ(collinear.CenterOfGravity(), ZeroPoint2D);
    EXPECT_FALSE(collinear.IsPositiveArrangement());
}

TEST(Point2DList, ConversionsAndContains) {
    TPoint2DList list;
    list.FromPointList({{1, 2, 3}}, csIgnoreY);
    EXPECT_EQ(list.First(), (TPoint2D{1, 3}));
    // The ignored axis comes back as 0, so the y dropped on the way in is lost.
    EXPECT_EQ(list.ToPointList(csIgnoreX), (TPointList{{0, 1, 3}}));
    // Adding 1e-17 to 3 rounds back to 3 in double precision, so this is an exact match.
    EXPECT_TRUE(list.Contains({1, 3 + 1e-17}, 0));
    EXPECT_FALSE(list.Contains({1, 3.001}, 0));
    EXPECT_TRUE(list.Contains({1, 3.001}, 0.01f));
    list.Assign(nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST(PointLists, AssignAndAppendWithThemselves) {
    TPoint3DList list3 = ListOf({{1, 2, 3}, {4, 5, 6}});
    // Assigning a list to itself must not clear it first, and appending it to itself must stop
    // after the original points.
    list3.Assign(&list3);
    list3.AddList(list3);
    EXPECT_EQ(list3.ToPointList(), (TPointList{{1, 2, 3}, {4, 5, 6}, {1, 2, 3}, {4, 5, 6}}));
    TPoint3DList copy3;
    copy3.Add(7, 8, 9);
    copy3.Assign(&list3);
    EXPECT_EQ(copy3.ToPointList(), list3.ToPointList());

    TPoint2DList list2 = UnitSquare();
    list2.Assign(&list2);
    list2.AddRange(list2);
    EXPECT_EQ(list2.Count(), 8);
    EXPECT_EQ(list2.Items(4), (TPoint2D{0, 0}));
    EXPECT_EQ(list2.Last(), (TPoint2D{0, 1}));
}
