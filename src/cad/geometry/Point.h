#pragma once
// A pixel position (y grows downwards) and the callback that maps a model point to one.
#include <cstdint>
#include <functional>

struct Matrix;
struct TPoint3D;

struct TPoint {
    int32_t X;
    int32_t Y;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Maps a model point, placed by an optional object coordinate system, to a pixel of the current view.
using coord_convert = std::function<TPoint(const TPoint3D& P, const Matrix* OCS)>;
