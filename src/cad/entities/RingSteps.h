#pragma once
// The steps the entities built on a ring of points share (the circles, arcs and discs): screen images of
// the ring, the crossing, window and inside tests over a ring and its raised copy, the two-sided wall quad
// with texture coordinates, the circle snap candidates and the snap gate.
#include "cad/entities/CADEntity.h"
#include "cad/geometry/PointArrays.h"

class TCurveSnap;
class DocumentServices;

// The pixels of local points mapped with map_fn and M (as points with z 0).
TPointList ProjectedPixels(const TPointList& points, const coord_convert& map_fn, const Matrix& M);
// The points moved by dz along the local z axis.
TPointList RaisedRing(const TPointList& points, double dz);
// Whether an edge of the pixel chain touches the rectangle.
bool ChainTouchesRect(const TPointList& pixels, TPoint RectP1, TPoint RectP2);
// The crossing test of a ring's pixels and, when upper is not empty, the raised ring's: the lower chain,
// then the vertical edges n to n (n up to the lower count less 2), then the upper chain.
bool RingTouchesRect(const TPointList& lower, const TPointList& upper, TPoint RectP1, TPoint RectP2);
// Whether every point mapped with M lies in the normalised rectangle, edges included.
bool AllInRect(const TPointList& points, const coord_convert& map_fn, const Matrix& M, TPoint RectP1,
               TPoint RectP2);
// Whether the pixel lies inside or on the polygon of the pixels.
bool InPixelPolygon(const TPointList& pixels, TPoint aPoint);
// The inside test of a ring's pixels: the lower polygon (of more than two points), the upper one (when not
// empty), each side quad and, with CloseSides and an open lower ring, the quad from its last point back to
// its first.
bool RingContainsPixel(const TPointList& lower, const TPointList& upper, bool CloseSides, TPoint aPoint);

// One wall quad between the lower points A, B and the raised points A2 (above A) and B2 (above B), drawn
// facing outwards with texture (s, t)..(s + ds, t + dt) and, when TwoSided, again facing the other way.
// Nothing for a zero-length or degenerate edge pair; Downwards (a negative thickness) exchanges the lower
// and raised points and turns the normal round.
void DrawWallQuad(TPoint3D A, TPoint3D B, TPoint3D A2, TPoint3D B2, bool Downwards, bool TwoSided, double s,
                  double ds, double t, double dt);

// The candidates of a circle of Radius (TopRadius at z = Thickness) in the snap's OSMode: centre (4),
// quadrants (16) and the perpendicular foot from the snap tool's last point (128).
void OfferCircleCandidates(TCurveSnap& snap, const DocumentServices* document, double Radius,
                           double TopRadius, double Thickness);
// The gate of a curve's or surface's snap: the snap square touches the entity or the mouse pixel lies
// inside it.
bool SnapSquareTouchesOrInside(TCAD_Entity& Entity, TPoint P_, const TFangContextInfo& FCI);
