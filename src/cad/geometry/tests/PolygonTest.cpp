/*
 * Verifies area, centroid, moments, point classification and clipping of polygons on squares and
 * rectangles whose integrals are known in closed form. Signed results follow the orientation of
 * the corners, so the same square is measured in both directions. Clipping goes through a line in
 * the form a x + b y + c or through a rectangle, and writes to a target polygon or changes the
 * polygon in place. The last test also covers sorting, rotation and the line's own evaluation.
 */
#include "cad/geometry/Polygon.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

TPolygon PolygonOf(std::initializer_list<TPoint2D> aPoints) {
    TPolygon polygon;
    for (const TPoint2D& p : aPoints)
        polygon.Add(p);
    return polygon;
}

TPolygon UnitSquarePolygon() {
    return PolygonOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

} // namespace

TEST(Polygon, MeasuresOfTheUnitSquareInBothOrientations) {
    const TPolygon ccw = UnitSquarePolygon();
    EXPECT_DOUBLE_EQ(ccw.Flaeche(), 1);
    EXPECT_EQ(ccw.Schwerpunkt(), (TPoint2D{0.5, 0.5}));
    // The integral of y squared over the unit square is 1/3, and that of x y is 1/2 * 1/2 = 1/4.
    EXPECT_DOUBLE_EQ(ccw.Ix(ZeroPoint2D), 1.0 / 3);
    EXPECT_DOUBLE_EQ(ccw.Iy(ZeroPoint2D), 1.0 / 3);
    EXPECT_DOUBLE_EQ(ccw.Ixy(ZeroPoint2D), 0.25);
    const TPolygon cw = PolygonOf({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    // Reversing the corners flips the sign of the area and of every moment checked here, and the
    // centroid is then reported as the origin.
    EXPECT_DOUBLE_EQ(cw.Flaeche(), -1);
    EXPECT_EQ(cw.Schwerpunkt(), ZeroPoint2D);
    EXPECT_DOUBLE_EQ(cw.Ix(ZeroPoint2D), -1.0 / 3);
    EXPECT_DOUBLE_EQ(cw.Ixy(ZeroPoint2D), -0.25);
    EXPECT_EQ(TPolygon().Flaeche(), 0);
    EXPECT_EQ(TPolygon().Ix(ZeroPoint2D), 0);
    // About the centroid the product moment of a square vanishes.
    EXPECT_NEAR(ccw.Ixy({0.5, 0.5}), 0, 1e-15);
    // Moving the axis to the centroid subtracts area times distance squared: 1/3 - 1/4 = 1/12.
    EXPECT_NEAR(ccw.Ix({0.5, 0.5}), 1.0 / 12, 1e-15);
}

TEST(Polygon, MomentsOfARectangle) {
    const TPolygon rectangle = PolygonOf({{0, 0}, {2, 0}, {2, 3}, {0, 3}});
    // Width 2 times 3^3 / 3 gives 18, height 3 times 2^3 / 3 gives 8, and the mixed moment is 2 *
    // 4.5 = 9.
    EXPECT_DOUBLE_EQ(rectangle.Ix(ZeroPoint2D), 18);
    EXPECT_DOUBLE_EQ(rectangle.Iy(ZeroPoint2D), 8);
    EXPECT_DOUBLE_EQ(rectangle.Ixy(ZeroPoint2D), 9);
    const TMomentValues v = rectangle.AllMomentValues(ZeroPoint2D);
    // The digits in the field names are the powers of x and y under the integral, so this one is
    // the plain area.
    EXPECT_DOUBLE_EQ(v.INTx0y0, 6);
    EXPECT_DOUBLE_EQ(v.INTx1y0, 6);
    EXPECT_DOUBLE_EQ(v.INTx0y1, 9);
    EXPECT_DOUBLE_EQ(v.INTx2y0, 8);  // integral of x^2
    EXPECT_DOUBLE_EQ(v.INTx0y2, 18); // integral of y^2
    EXPECT_DOUBLE_EQ(v.INTx1y1, 9);  // integral of x y
    EXPECT_DOUBLE_EQ(v.INTx3y0, 12); // x^4 / 4 * 3
    EXPECT_DOUBLE_EQ(v.INTx0y3, 40.5);
    EXPECT_DOUBLE_EQ(v.INTx2y1, 12); // 8/3 * 9/2
    EXPECT_DOUBLE_EQ(v.INTx1y2, 18); // 2 * 9
    // First moments over area: 6 / 6 and 9 / 6.
    EXPECT_EQ(v.SchwerPunkt, (TPoint2D{1, 1.5}));
    // Relative integrals, absolute centroid.
    const TMomentValues shifted = rectangle.AllMomentValues({1, 1});
    // Measured from x = 1, the middle of the width, the two halves cancel.
    EXPECT_DOUBLE_EQ(shifted.INTx1y0, 0);
    EXPECT_EQ(shifted.SchwerPunkt, (TPoint2D{1, 1.5}));
    TMomentValues cleared = v;
    cleared.ClearValues();
    EXPECT_EQ(cleared.INTx1y2, 0);
    EXPECT_EQ(TPolygon().AllMomentValues(ZeroPoint2D).SchwerPunkt, ZeroPoint2D);
}

TEST(Polygon, PointClassification) {
    const TPolygon square = UnitSquarePolygon();
    EXPECT_EQ(square.IsPointInPolygon({0.5, 0.5}), piInside);
    EXPECT_EQ(square.IsPointInPolygon({1.5, 0.5}), piOutside);
    // Corners and sides have their own result, so callers can tell the boundary from the inside.
    EXPECT_EQ(square.IsPointInPolygon({1, 1}), piOnEdge);
    EXPECT_EQ(square.IsPointInPolygon({0.5, 0}), piOnEdge);
    EXPECT_EQ(square.IsPointInPolygon({0, 0.25}), piOnEdge);
    EXPECT_EQ(TPolygon().IsPointInPolygon({0, 0}), piOutside);
}

TEST(Polygon, Clipping) {
    TGerade keepLeft;
    // The line is x - 0.5 = 0. The side where its value is positive is cut away, so (1, 0) and (1,
    // 1) are replaced by crossings at x = 0.5.
    keepLeft.SetKonstanten(1, 0, -0.5);
    TPolygon target;
    UnitSquarePolygon().CutAboveLine(keepLeft, target);
    EXPECT_EQ(target.Values(), (std::vector<TPoint2D>{{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}}));

    TPolygon closed = PolygonOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    closed.CutAboveLine(keepLeft);
    // A ring that repeats its first point is still closed in the same way after the cut.
    EXPECT_EQ(closed.Values(), (std::vector<TPoint2D>{{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}, {0, 0}}));

    UnitSquarePolygon().CutOutsideRect(TDblRect{-1, 2, 2, -1}, target);
    EXPECT_EQ(target.Values(), UnitSquarePolygon().Values());
    UnitSquarePolygon().CutOutsideRect(TDblRect{5, 7, 6, 5}, target);
    // A rectangle that misses the polygon empties the target, which still held the square from the
    // previous call.
    EXPECT_EQ(target.Count(), 0);
    TPolygon square = UnitSquarePolygon();
    square.CutOutsideRect(TDblRect{0.25, 0.75, 0.75, 0.25});
    EXPECT_DOUBLE_EQ(square.Flaeche(), 0.25);
}

TEST(Polygon, RotateAndSort) {
    TPolygon polygon = PolygonOf({{3, 0}, {1, 5}, {2, -1}});
    // Sorts by the projection on the vector, here simply by x.
    polygon.SortByVector({1, 0});
    EXPECT_EQ(polygon.Values(), (std::vector<TPoint2D>{{1, 5}, {2, -1}, {3, 0}}));
    polygon.Rotate({1, 5}, 90);
    // The offset from (1, 5) is (1, -6); a quarter turn counter-clockwise makes it (6, 1), so the
    // point lands on (7, 6).
    EXPECT_NEAR(polygon.Items(1).x, 7, 1e-12);
    EXPECT_NEAR(polygon.Items(1).y, 6, 1e-12);
    TGerade line;
    line.SetKonstanten(1, 2, 3);
    EXPECT_EQ(line.Value({1, 1}), 6);
    line.Clear();
    // Clearing sets the coefficients to zero, so the value is 0 at any point.
    EXPECT_EQ(line.Value(4, 5), 0);
}
