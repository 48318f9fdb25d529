#pragma once
// Checks shared by the geometry tests.

#include "cad/geometry/Point3D.h"

#include <gtest/gtest.h>

#include <numbers>

constexpr double Pi = std::numbers::pi;

// Each coordinate of actual within tolerance of expected.
inline void ExpectNear(const TPoint3D& actual, const TPoint3D& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
