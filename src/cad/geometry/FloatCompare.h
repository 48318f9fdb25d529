#pragma once
// The tolerance rules every geometric comparison of the kernel uses.
#include <cmath>

namespace geometry {

// |a - b| <= e; e == 0 means max(min(|a|, |b|) * 1e-12, 1e-12).
inline bool RelativelyEqual(double a, double b, double epsilon = 0.0) {
    if (epsilon == 0.0) epsilon = std::fmax(std::fmin(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= epsilon;
}

// |v| <= e; e == 0 means 1e-12.
inline bool IsZeroWithin(double value, double epsilon = 0.0) {
    if (epsilon == 0.0) epsilon = 1e-12;
    return std::fabs(value) <= epsilon;
}

// |v| <= e; e == 0 means 1e-16.
inline bool IsFineZero(double value, double epsilon = 0.0) {
    if (epsilon == 0.0) epsilon = 1e-16;
    return std::fabs(value) <= epsilon;
}

// -1, 0 or 1; equal under RelativelyEqual with tolerance 0.
inline int CompareRelative(double a, double b) {
    if (RelativelyEqual(a, b)) return 0;
    return a < b ? -1 : 1;
}

} // namespace geometry
