#pragma once
// What the drawing tests share: records in mm and kN, the point check with its tolerance and the check
// that a point is finite.
#include "cad/geometry/Point3D.h"
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace graphictest {

inline LengthRecord L(double v) {
    return LengthRecord(v, lu_mm);
}
inline XLengthRecord X(double v) {
    return XLengthRecord(v, OwnCustomUnits::lu_mm);
}
inline ForceRecord kN(double v) {
    return ForceRecord(v, fu_kN);
}

// Each coordinate of actual within tolerance of expected's.
inline void ExpectNear(const TPoint3D& actual, const TPoint3D& expected, const std::string& what = {},
                       double tolerance = 1e-4) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

inline bool Finite(const TPoint3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace graphictest
