#pragma once
// Scalar types whose stored form differs from their plain number: dates and times (days since 1899-12-30,
// the time of day as the fraction) and colours (0x00BBGGRR, system colours with the top byte 0xFF).
#include <cstdint>

struct TDate {
    double Value = 0;
    constexpr bool operator==(const TDate&) const = default;
};
struct TTime {
    double Value = 0;
    constexpr bool operator==(const TTime&) const = default;
};
struct TDateTime {
    double Value = 0;
    constexpr bool operator==(const TDateTime&) const = default;
};
// In the namespace so that it can meet the drawing's plain TColor (cad/scene/GLColor.h) in one unit.
namespace persistence {
struct TColor {
    int32_t Value = 0;
    constexpr bool operator==(const TColor&) const = default;
};
} // namespace persistence
