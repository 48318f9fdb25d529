#pragma once
// The screen tests the polyline entities share, over a chain of model points (the virtual points) and the
// projection M of the common frame: the lifted point of p is p + (0, 0, Thickness) in the OCS.
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point.h"
#include "cad/geometry/PointArrays.h"

class TCurveSnap;
class TVertexList;

namespace PolylineSteps {

// The vertex snaps: every vertex position as an end point, the midpoint of every straight segment (zero
// bulge; the closing one when Closed); with a Lift other than 0 each also raised by Lift.
void OfferVertexSnaps(TCurveSnap& Snap, const TVertexList& Vertices, bool Closed, double Lift);

// Whether the segment a-b, mapped with M, touches the rectangle spanned by the corners.
bool SegmentTouchesRect(const TPoint3D& a, const TPoint3D& b, const coord_convert& map_fn, const Matrix& M,
                        TPoint RectP1, TPoint RectP2);
// Whether aPoint lies inside or on an edge of the polygon of the mapped corners.
bool InProjectedPolygon(const TPointList& Corners, TPoint aPoint, const coord_convert& map_fn,
                        const Matrix& M);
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
