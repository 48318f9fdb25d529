#pragma once
// Tessellation of arcs, circles, ellipse arcs and polygons, and the small plane-geometry routines
// around them. The point counts decide smoothness and snap candidates, so they follow fixed rules.
#include "cad/geometry/PointArrays.h"

#include <cmath>
#include <random>

class TPoint2DList;

// Static tessellation routines; never instantiated. Angles in radians.
class TPointUtils {
public:
    TPointUtils() = delete;

    // A share of aSegments per full turn, at least 2 points, first at the start and last at the end
    // angle; a full turn gets aSegments points. z = aCenter.z.
    static TPointList GetArcPoints(const TPoint3D& aCenter, double aRadius, double aStartAngle,
                                   double aEndAngle, int aSegments, bool aClockwise);
    static TPointList GetArcPoints(double aRadius, double aStartAngle, double aEndAngle, int aSegments,
                                   bool aClockwise);
    // aSegments + 1 points counter-clockwise from angle 0; the last repeats the first.
    static TPointList GetCirclePoints(const TPoint3D& aCenter, double aRadius, int aSegments);
    static TPointList GetCirclePoints(double aRadius, int aSegments);
    static TPointList2D GetCirclePoints(const TPoint2D& aCenter, double aRadius, int aSegments);
    static void GetCirclePoints(TPoint2DList& aTarget, const TPoint2D& aCenter, double aRadius,
                                int aSegments);
    // aVertices points around the origin, no closing point.
    static TPointList GetRegularPolygon(int aVertices, double aDiameter, double aStartAngleRad);
    // Four corners counter-clockwise from the lower left, no closing point.
    static TPointList GetSquarePoints(const TPoint3D& aCenter, double aLength);
};

// An ellipse arc around the origin between two parameter angles (t = 0 at the major axis end, counter-
// clockwise); aRatio is minor / major radius. 33 points for a full turn, else 32 per turn, at least 4.
TPointList GetEllipseArcPoints(const TPoint3D& aMajorAxis, double aRatio, double aStartParam,
                               double aEndParam);
TPointList GetEllipseArcPointsAt(const TPoint3D& aCenter, const TPoint3D& aMajorAxis, double aRatio,
                                 double aStartParam, double aEndParam);
// The angle at C between C->A and C->B in degrees, 0 .. 180; 0 when A or B coincides with C.
double GetAngleAtPoint(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C);
// The radius of the circle through A, B and C; 0 for collinear or coincident points.
double GetCircleRadiusFrom3Points(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C);
// The spatial angle of v to +X in degrees, mirrored to 360 - angle below the X axis; 0 for a tiny vector.
double GetVectorAngleXY(const TPoint3D& v);
// a brought into [0, 2pi]; 2pi stays 2pi.
double NormalizeAngleRad(double a);
// aPoint turned counter-clockwise about aCenter in the XY plane; the result takes the centre's z.
TPoint3D RotatePointAroundXY(const TPoint3D& aCenter, const TPoint3D& aPoint, double aAngleDeg);
// Even-odd test of P's x and y against the implicitly closed polygon.
bool IsPointInPointList2D(const TPoint3D& P, const TPointList& aPolygon);
// An axis direction perpendicular to an axis-parallel d; d itself for any other direction.
TPoint3D AxisPerpendicular(const TPoint3D& d);

namespace geometry {
// aCount points on the circle about aCenter (z kept), point i at the angle aAngleOf(i) in radians.
template <typename AngleOf>
TPointList PointsOnCircle(const TPoint3D& aCenter, double aRadius, int aCount, AngleOf aAngleOf) {
    TPointList result;
    result.reserve(size_t(aCount > 0 ? aCount : 0));
    for (int i = 0; i < aCount; ++i) {
        const double angle = aAngleOf(i);
        result.push_back(
            {aCenter.x + aRadius * std::cos(angle), aCenter.y + aRadius * std::sin(angle), aCenter.z});
    }
    return result;
}
} // namespace geometry

// The generator that break lines draw from unless the caller passes its own; seed it for reproducible lines.
std::mt19937& BreakLineRandomGenerator();
// A jagged line of aCount + 1 points from P1 to P2; the inner points deviate sideways by up to 0.9 *
// aAmplitude along AxisPerpendicular of the direction.
TPointList GetBreakLinePoints(const TPoint3D& P1, const TPoint3D& P2, int aCount, double aAmplitude,
                              std::mt19937& aGenerator = BreakLineRandomGenerator());
