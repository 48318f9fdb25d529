#pragma once
// Intersection primitives on plain values: lines, planes, circles, arcs (by angles) and bulge segments (by
// end points). Circles are given by their centre in their own OCS, their normal and their radius. Routines
// append their points to a caller-owned list and raise nothing for degenerate geometry.
#include "cad/geometry/PointArrays.h"

#include <cstdint>

class TPoint3DList;

// a.x * b.y - b.x * a.y.
double CrossProduct2D(const TPoint3D& a, const TPoint3D& b);

// aPlane holds (a, b, c, d) of a x + b y + c z + d = 0. 0: no point; 1: one point; 2: the line lies in the
// plane (aPoint gets the line point).
uint8_t LinePlaneIntersection(const TPoint3D& aLinePoint, const TPoint3D& aLineDirection,
                              const TPoint4D& aPlane, TPoint3D& aPoint);
// Only points strictly ahead of the origin count; single precision as the scene code computes it.
bool RayPlaneIntersection(const TPoint3D& aRayOrigin, const TPoint3D& aRayDirection,
                          const TPoint3D& aPlanePoint, const TPoint3D& aPlaneNormal, TPoint3D& aPoint);
// The same with direction and normal normalised; note the normal before the point.
bool RayPlaneIntersectionNormalized(const TPoint3D& aRayOrigin, const TPoint3D& aRayDirection,
                                    const TPoint3D& aPlaneNormal, const TPoint3D& aPlanePoint,
                                    TPoint3D& aPoint);

// Closest approach of the lines P1-P2 and Q1-Q2: lines closer than about 0.237 meet; the point lies on the
// first line at parameter s (t on the second). aWithinSegments demands both parameters in [-tol, 1 + tol].
bool LineLineIntersectionEx(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                            TPoint3D& aPoint, long double& s, long double& t, bool aWithinSegments,
                            long double aTolerance);
bool LineLineIntersection(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                          TPoint3D& aPoint, bool aWithinSegments, long double aTolerance);

// The line A + t B with a circle: 0 to 2 points, the larger parameter first; a tangent gives one point.
bool LineCircleIntersection(const TPoint3D& A, const TPoint3D& B, const TPoint3D& aCentre,
                            const TPoint3D& aNormal, double aRadius, TPoint3DList& aList, bool aSegmentOnly);
// As LineCircleIntersection, keeping the points on the arc from aStartAngle to aEndAngle (radians, CCW).
bool LineArcIntersection(const TPoint3D& A, const TPoint3D& B, const TPoint3D& aCentre,
                         const TPoint3D& aNormal, double aRadius, double aStartAngle, double aEndAngle,
                         TPoint3DList& aList, bool aSegmentOnly);
// As LineCircleIntersection, keeping the points on the bulge segment P1 -> P2 (OCS; CCW when aTurning).
bool LineBulgeArcIntersection(const TPoint3D& A, const TPoint3D& B, const TPoint3D& aCentre,
                              const TPoint3D& aNormal, double aRadius, const TPoint3D& P1, const TPoint3D& P2,
                              bool aTurning, TPoint3DList& aList, bool aSegmentOnly);

// The planes N . X = h, the elevation h being the z of a centre in the normal's OCS.
bool PlanePlaneIntersection(const TPoint3D& aCentre1, const TPoint3D& aNormal1, const TPoint3D& aCentre2,
                            const TPoint3D& aNormal2, TPoint3D& aLinePoint, TPoint3D& aLineDirection);

bool CircleCircleIntersection(const TPoint3D& aCentre1, const TPoint3D& aNormal1, const TPoint3D& aCentre2,
                              const TPoint3D& aNormal2, double aRadius1, double aRadius2,
                              TPoint3DList& aList);
bool CircleArcIntersection(const TPoint3D& aCircleCentre, const TPoint3D& aCircleNormal,
                           const TPoint3D& aArcCentre, const TPoint3D& aArcNormal, double aCircleRadius,
                           double aArcRadius, double aStartAngle, double aEndAngle, TPoint3DList& aList);
bool CircleBulgeArcIntersection(const TPoint3D& aCircleCentre, const TPoint3D& aCircleNormal,
                                const TPoint3D& aBulgeCentre, const TPoint3D& aBulgeNormal,
                                double aCircleRadius, double aBulgeRadius, const TPoint3D& P1,
                                const TPoint3D& P2, bool aTurning, TPoint3DList& aList);
bool ArcArcIntersection(const TPoint3D& aCentre1, const TPoint3D& aNormal1, const TPoint3D& aCentre2,
                        const TPoint3D& aNormal2, double aRadius1, double aRadius2, double aStartAngle1,
                        double aEndAngle1, double aStartAngle2, double aEndAngle2, TPoint3DList& aList);
bool ArcBulgeArcIntersection(const TPoint3D& aArcCentre, const TPoint3D& aArcNormal,
                             const TPoint3D& aBulgeCentre, const TPoint3D& aBulgeNormal, double aArcRadius,
                             double aBulgeRadius, double aStartAngle, double aEndAngle, const TPoint3D& P1,
                             const TPoint3D& P2, bool aTurning, TPoint3DList& aList);
bool BulgeArcBulgeArcIntersection(const TPoint3D& aCentre1, const TPoint3D& aNormal1,
                                  const TPoint3D& aCentre2, const TPoint3D& aNormal2, double aRadius1,
                                  double aRadius2, const TPoint3D& P1a, const TPoint3D& P2a,
                                  const TPoint3D& P1b, const TPoint3D& P2b, bool aTurning1, bool aTurning2,
                                  TPoint3DList& aList);

// Clears aList, then the distinct crossings of the line P1-P2 with every edge of the closed polygon.
bool LinePolygonIntersection(const TPoint3D& P1, const TPoint3D& P2, const TPointList& aPolygon,
                             TPoint3DList& aList, bool aWithinSegments);
