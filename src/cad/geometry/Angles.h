#pragma once
// Angle constants of the geometry code.
#include <numbers>

inline constexpr double Pi = std::numbers::pi;
inline constexpr double TwoPi = 2 * std::numbers::pi;
