#pragma once
// The screen tests the polyline entities share, over a chain of model points (the virtual points) and the
// projection M of the common frame: the lifted point of p is p + (0, 0, Thickness) in the OCS.
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point.h"
#include "cad/geometry/PointArrays.h"

namespace PolylineSteps {

// Point picking inside the outline: the closed outline polygon (more than two points), then with a
// thickness the lifted polygon and the side quadrilaterals (the closing one when closed). An open chain
// without thickness is never inside.
bool PointInside(const TPointList& Points, bool Closed, double Thickness, TPoint aPoint,
                 const coord_convert& map_fn, const Matrix& M);
// Window selection: every mapped point within the normalised rectangle, edges included; an empty chain is
// inside.
bool InsideRect(const TPointList& Points, TPoint RectP1, TPoint RectP2, const coord_convert& map_fn,
                const Matrix& M);

} // namespace PolylineSteps
