#include "cad/drawing/CADLimits.h"

#include "cad/geometry/MatrixUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(CADLimits, InitTakesTheMaximaFirst) {
    TCAD_ViewDimensions limits;
    limits.Init(10, 20, 30, -10, -20, -30);
    EXPECT_EQ(limits.X().Min(), -10);
    EXPECT_EQ(limits.X().Max(), 10);
    EXPECT_EQ(limits.Y().Min(), -20);
    EXPECT_EQ(limits.Y().Max(), 20);
    EXPECT_EQ(limits.Z().Min(), -30);
    EXPECT_EQ(limits.Z().Max(), 30);

    const TPointList corners = limits.GetCubePoints();
    ASSERT_EQ(corners.size(), 8u);
    const TPoint3D expected[8] = {{-10, -20, -30}, {10, -20, -30}, {-10, 20, -30}, {10, 20, -30},
                                  {-10, -20, 30},  {10, -20, 30},  {-10, 20, 30},  {10, 20, 30}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(corners[i].x, expected[i].x) << i;
        EXPECT_EQ(corners[i].y, expected[i].y) << i;
        EXPECT_EQ(corners[i].z, expected[i].z) << i;
    }

    TCAD_ViewDimensions copy;
    copy.Assign(limits);
    EXPECT_EQ(copy.Y().Max(), 20);
    EXPECT_EQ(copy.Z().Min(), -30);
}

TEST(CADLimits, KeepsExtendedPrecision) {
    TCAD_ViewDimensions limits;
    const long double fine = 1.0L + 1e-18L; // not representable as a double
    limits.X().SetMax(fine);
    EXPECT_EQ(limits.X().Max(), fine);
    EXPECT_EQ(limits.GetCubePoints()[1].x, 1.0); // corners are doubles
}

struct ScaleCase {
    long double dx, dy;
    int width, height;
    double expected;
};

class ScaleFromLimits : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleFromLimits, FitsTheGoverningExtent) {
    const ScaleCase c = GetParam();
    TCAD_ViewDimensions limits;
    limits.Init(5 + c.dx, -3 + c.dy, 7, 5, -3, -2);
    EXPECT_DOUBLE_EQ(limits.CalculateScaleFromLimits(c.width, c.height), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleFromLimits,
                         testing::Values(ScaleCase{0, 0, 200, 100, 1},       // no plan extent
                                         ScaleCase{100, 100, 200, 100, 0.5}, // the height governs, wide
                                         ScaleCase{100, 100, 100, 200, 0.5}, // the width governs, tall
                                         ScaleCase{100, 100, 100, 100, 1},   // square in square
                                         ScaleCase{200, 50, 100, 100, 0.5},  // wide box, square viewport
                                         ScaleCase{50, 200, 100, 100, 0.5},  // tall box, square viewport
                                         ScaleCase{0, 50, 100, 100, 2},      // only Y: the height governs
                                         ScaleCase{40, 0, 100, 200, 1.25})); // only X: the width governs

// A projection that maps x and y by fixed factors, so the screen box is known.
coord_convert scaledProjection(double fx, double fy) {
    return [fx, fy](const TPoint3D& p, const Matrix*) { return TPoint{int(p.x * fx), int(p.y * fy)}; };
}

TEST(CADLimits, PerspectiveScaleFitsTheProjectedBoxWithAMargin) {
    TCAD_ViewDimensions limits;
    limits.Init(100, 100, 0, 0, 0, 0);
    // 400 x 200 pixels in 800 x 800: min(2, 4) less 5 percent.
    EXPECT_DOUBLE_EQ(
        limits.CalculateScaleFromLimitsPerspective(800, 800, scaledProjection(4, 2), IdentityMatrix), 1.9);
    // A projection onto one pixel row: the height counts as fitting H.
    EXPECT_DOUBLE_EQ(
        limits.CalculateScaleFromLimitsPerspective(800, 600, scaledProjection(2, 0), IdentityMatrix),
        4 * 0.95);
    // Mirrored projections keep a positive factor.
    EXPECT_DOUBLE_EQ(
        limits.CalculateScaleFromLimitsPerspective(800, 800, scaledProjection(-4, -2), IdentityMatrix), 1.9);

    TCAD_ViewDimensions point;
    point.Init(3, 3, 9, 3, 3, -9);
    int calls = 0;
    const coord_convert counting = [&calls](const TPoint3D&, const Matrix*) {
        ++calls;
        return TPoint{0, 0};
    };
    EXPECT_EQ(point.CalculateScaleFromLimitsPerspective(800, 800, counting, IdentityMatrix), 1);
    EXPECT_EQ(calls, 0);
}

} // namespace
