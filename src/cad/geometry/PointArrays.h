#pragma once
// The plain growable arrays of points, doubles and faces that the kernel's routines exchange.
#include "cad/geometry/Point3D.h"

#include <cstdint>
#include <vector>

using TPointList = std::vector<TPoint3D>;
using TPointList2D = std::vector<TPoint2D>;
using TPointList4D = std::vector<TPoint4D>;
// Knot vectors and other sequences of doubles.
using TDoubleArray = std::vector<double>;
// One bulge per polyline vertex.
using TBulgeList = std::vector<double>;

// Four vertex indices of a mesh face.
struct TPolyFace {
    int32_t nf[4];
};
using TFaceList = std::vector<TPolyFace>;
