#pragma once
// Delphi's Round: to the nearest integer, halves to even (banker's rounding), as the numeric rules expect.
#include <cfenv>
#include <cmath>
#include <cstdint>

namespace platform {

inline int64_t Round(long double value) {
    // std::nearbyint follows the current rounding mode, which the program never changes from to-nearest-even.
    return int64_t(std::nearbyintl(value));
}

inline int64_t Round(double value) {
    return Round(static_cast<long double>(value));
}

} // namespace platform
