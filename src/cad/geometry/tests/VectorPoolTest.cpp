/*
 * Tests two containers: a paged pool that hands out fixed-size slots, and a collection of contour
 * point lists. Pool slots must keep their address and contents while further pages are added.
 */
#include "cad/geometry/VectorPool.h"
#include "platform/RuntimeErrors.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(VectorPool, SlotsStayInPlaceAcrossPages) {
    // Two slots of 12 bytes make a page, so the third request needs a new one.
    TVectorPool pool(2, 12);
    void* first = nullptr;
    void* second = nullptr;
    void* third = nullptr;
    pool.GetNewVector(first);
    pool.GetNewVector(second);
    EXPECT_EQ(static_cast<char*>(second) - static_cast<char*>(first), 12);
    std::memcpy(first, "first slot.", 12);
    std::memcpy(second, "second slot", 12);
    pool.GetNewVector(third);
    EXPECT_NE(third, nullptr);
    // The new slot must lie outside the 24 bytes of the first page.
    EXPECT_FALSE(third >= first && third < static_cast<char*>(first) + 24);
    for (int i = 0; i < 100; ++i) {
        void* more = nullptr;
        pool.GetNewVector(more);
        // Filling each later slot completely would expose any overlap with the first two.
        std::memset(more, 0x5a, 12);
    }
    EXPECT_EQ(std::memcmp(first, "first slot.", 12), 0);
    EXPECT_EQ(std::memcmp(second, "second slot", 12), 0);
}

TEST(VectorPool, SizesBelowOneFailTheAssertion) {
    EXPECT_THROW(TVectorPool(0, 12), EAssertionFailed);
    EXPECT_THROW(TVectorPool(2, 0), EAssertionFailed);
}

TEST(Konturlistcollection, CountsEveryPoint) {
    TKonturlistcollection contours;
    EXPECT_EQ(contours.CountElements(), 0);
    TPoint3DList& square = contours.NewItem();
    for (int i = 0; i < 4; ++i)
        square.Add(i, 0, 0);
    contours.NewItem();
    TPoint3DList& triangle = contours.NewItem();
    for (int i = 0; i < 3; ++i)
        triangle.Add(0, i, 0);
    EXPECT_EQ(contours.Count(), 3);
    // Four points, an empty contour and three points add up to 7.
    EXPECT_EQ(contours.CountElements(), 7);
    EXPECT_EQ(&contours.Items(2), &triangle);
    EXPECT_THROW(contours.Items(3), EListIndexOutOfRange);
}
