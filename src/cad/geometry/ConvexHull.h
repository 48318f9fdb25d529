#pragma once
// The 2D convex hull by the monotone chain.
#include "cad/geometry/PointArrays.h"

// Counter-clockwise (y up) from the vertex with the smallest x (then y), first vertex not repeated. Points
// equal within the relative tolerance count once; turns within 1e-6 count as straight, and points on a hull
// edge stay only with aKeepCollinear.
TPointList2D ConvexHull2D(const TPointList2D& aPoints, bool aKeepCollinear);
