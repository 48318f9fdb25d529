/*
 * Pins the corner numbering of boxes, the extents read from the corners, the scale factors
 * computed from them, and the bit helpers. Extents follow the current corners, so moving one
 * corner or transforming them all changes the minimum and maximum values read afterwards.
 */
#include "cad/geometry/CubePoints.h"
#include "cad/geometry/MatrixUtils.h"
#include "platform/RuntimeErrors.h"

#include <gtest/gtest.h>

namespace {

TCubePoints Box(double dx, double dy) {
    TCubePoints cube;
    cube.Initialize({0, 0, 0}, {dx, dy, 1});
    return cube;
}

} // namespace

TEST(CubePoints, CornerOrder) {
    TCubePoints cube;
    cube.Initialize({0, 0, 0}, {1, 2, 3});
    // The checked corners fit a binary numbering: bit 0 picks the far x, bit 1 the far y and bit 2
    // the far z. Index 3 has bits 0 and 1, hence (1, 2, 0).
    EXPECT_EQ(cube.Items(3), (TPoint3D{1, 2, 0}));
    EXPECT_EQ(cube.Items(6), (TPoint3D{0, 2, 3}));
    EXPECT_EQ(cube.MaxY(), 2);
    EXPECT_THROW(cube.Items(8), EListIndexOutOfRange);
    cube.SetItems(7, {5, 5, 5});
    EXPECT_EQ(cube.MaxX(), 5);
    cube.Transform(TMatrixUtils::TranslateMatrix({0, 0, -5}));
    EXPECT_EQ(cube.MinZ(), -5);
    const TPointList corners = GetBoxCornerPoints({{0, 0, 0}, {1, 1, 1}});
    EXPECT_EQ(corners[1], (TPoint3D{1, 0, 0}));
    EXPECT_EQ(corners[6], (TPoint3D{0, 1, 1}));
    EXPECT_EQ(GetTransformedBoxPoints({1, 1, 1}, {0, 0, 0}, TMatrixUtils::ScaleMatrix(2.0))[7],
              (TPoint3D{2, 2, 2}));
}

TEST(CubePoints, ScaleFromExtents) {
    struct Case {
        double dx, dy, width, height, scale;
    };
    const Case cases[] = {
        {300, 100, 800, 400, 100.0 / 300}, {100, 100, 800, 400, 0.5},
        {200, 100, 800, 400, 0.5},         {0, 0, 800, 400, 1},
        {100, 200, 400, 800, 0.5},         {200, 0, 400, 800, 0.25},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Box(c.dx, c.dy).CalculateScaleFromCubePoints(c.width, c.height), c.scale)
            << c.dx << " x " << c.dy;
}

TEST(CubePoints, ScaleFromProjectedCornersKeepsTheMargin) {
    // Projects x to 0 .. 100 and y to 0 .. 50 pixels.
    const coord_convert project = [](const TPoint3D& p, const Matrix*) {
        return TPoint{int(p.x * 100), int(p.y * 50)};
    };
    // The wider projection decides: 3.8 * 100 = 380 of 400 pixels, while the 50 pixel height alone
    // would allow twice that.
    EXPECT_DOUBLE_EQ(Box(1, 1).CalculateScaleFromCubePointsPerspective(400, 400, project, IdentityMatrix),
                     3.8);
    // All corners project to one pixel, so no ratio exists and the scale is 1.
    EXPECT_EQ(Box(0, 0).CalculateScaleFromCubePointsPerspective(400, 400, project, IdentityMatrix), 1);
}

TEST(FlagBits, ByteAndIntegerSets) {
    EXPECT_TRUE(IsFlagBitSet(8, 3));
    EXPECT_FALSE(IsFlagBitSet(8, 2));
    // For integers the bit index wraps at 32, so bit 32 tests bit 0. For bytes an index above 7 is
    // ignored when setting and reads as false.
    EXPECT_TRUE(IsFlagBitSet(int32_t(1), 32));
    uint8_t byte = 0;
    SetFlagBit(byte, 9, true);
    EXPECT_EQ(byte, 0);
    SetFlagBit(byte, 7, true);
    EXPECT_EQ(byte, 0x80);
    EXPECT_FALSE(IsFlagBitSet(uint8_t(0xFF), 8));
    int32_t flags = -1;
    SetFlagBit(flags, 31, false);
    EXPECT_EQ(flags, 0x7FFFFFFF);
}
