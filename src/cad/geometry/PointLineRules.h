#pragma once
// The line and segment rules TPoint2D and TPoint3D share; included by their sources only.
#include "cad/geometry/FloatCompare.h"

#include <cmath>
#include <numbers>

namespace geometry::point_rules {

constexpr double DegToRad = std::numbers::pi / 180.0;

inline bool Between(double v, double a, double b) {
    return std::fmin(a, b) <= v && v <= std::fmax(a, b);
}

// The foot of the perpendicular from aPoint on the line L1-L2; aPoint itself where L1 equals L2 under the
// point type's Equals with aCoincidenceEpsilon.
template <typename TPoint>
TPoint PerpendicularFoot(const TPoint& aPoint, const TPoint& L1, const TPoint& L2,
                         float aCoincidenceEpsilon) {
    if (L1.Equals(L2, aCoincidenceEpsilon)) return aPoint;
    const TPoint d = L2.Subtract(L1).Normalize();
    return L1 + d * d.Dot(aPoint.Subtract(L1));
}

// At an end point, or the directions to the two ends point opposite ways.
template <typename TPoint> bool IsOnSegment(const TPoint& aPoint, const TPoint& L1, const TPoint& L2) {
    const TPoint u = L1 - aPoint;
    const TPoint v = L2 - aPoint;
    const double lu = u.VectorLength();
    const double lv = v.VectorLength();
    if (IsZeroWithin(lu) || IsZeroWithin(lv)) return true;
    return RelativelyEqual(u.Dot(v) / (lu * lv), -1.0);
}

// The perpendicular foot where it lies on the segment, else the nearer end (L1 on a tie).
template <typename TPoint> TPoint ClosestOnSegment(const TPoint& aPoint, const TPoint& L1, const TPoint& L2) {
    const TPoint foot = aPoint.PerpendicularToLine(L1, L2);
    if (foot.IsOnLineSegment(L1, L2)) return foot;
    return aPoint.Distance(L2) < aPoint.Distance(L1) ? L2 : L1;
}

} // namespace geometry::point_rules
