/*
 * Pins the start point, direction and clean-up rules of the 2D hull. It begins at the smallest x,
 * with the smaller y winning a tie, runs counter-clockwise and does not repeat its first point;
 * the boolean argument decides whether points on straight edges stay.
 */
#include "cad/geometry/ConvexHull.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ConvexHull2D, CounterClockwiseFromTheLeftmostPoint) {
    TPointList2D triangle{{0, 1}, {1, 0}, {0, 0}};
    do {
        EXPECT_EQ(ConvexHull2D(triangle, false), (TPointList2D{{0, 0}, {1, 0}, {0, 1}}));
    } while (
        std::next_permutation(triangle.begin(), triangle.end(), [](const TPoint2D& a, const TPoint2D& b) {
            return a.x < b.x || (a.x == b.x && a.y < b.y);
        }));
    EXPECT_EQ(ConvexHull2D({{1, 1}, {0, 1}, {0.5, 0.5}, {0, 0}, {1, 0}}, false),
              (TPointList2D{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(ConvexHull2D, CollinearPoints) {
    const TPointList2D line{{0, 0}, {1, 1}, {2, 2}};
    EXPECT_EQ(ConvexHull2D(line, false), (TPointList2D{{0, 0}, {2, 2}}));
    // Keeping collinear points makes a flat hull run out along the line and back, so the middle
    // point appears twice.
    EXPECT_EQ(ConvexHull2D(line, true), (TPointList2D{{0, 0}, {1, 1}, {2, 2}, {1, 1}}));
    // A square with a point on its lower edge; a turn of 1e-7 counts as straight.
    EXPECT_EQ(ConvexHull2D({{0, 0}, {1, 1e-7}, {2, 0}, {2, 2}, {0, 2}}, false),
              (TPointList2D{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    // Four corners plus (1, 0) on the lower edge make five.
    EXPECT_EQ(ConvexHull2D({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, true).size(), 5u);
}

TEST(ConvexHull2D, DuplicatesAndTinyInputs) {
    EXPECT_TRUE(ConvexHull2D({}, false).empty());
    // Points 1e-13 apart merge too, leaving a single point.
    EXPECT_EQ(ConvexHull2D({{3, 4}, {3, 4}, {3, 4 + 1e-13}}, false), (TPointList2D{{3, 4}}));
    EXPECT_EQ(ConvexHull2D({{0, 0}, {1, 0}, {0, 0}, {1, 1}}, false), (TPointList2D{{0, 0}, {1, 0}, {1, 1}}));
}
