/*
 * Implements the metric, rotation, line and projection operations of the 3D point. Each returns a
 * new value and leaves the operands unchanged. Line and segment queries build on the shared
 * templates in point_rules, which call back into this type for distances and feet, so a change to
 * PerpendicularToLine or IsOnLineSegment also reaches ClosestPointOnLineSegment.
 */
#include "cad/geometry/Point3D.h"

#include "cad/geometry/FloatCompare.h"
#include "cad/geometry/PointLineRules.h"

#include <cmath>
#include <numbers>

using geometry::IsFineZero;
using geometry::IsZeroWithin;
using geometry::RelativelyEqual;
using geometry::point_rules::Between;
using geometry::point_rules::DegToRad;
namespace point_rules = geometry::point_rules;

double TPoint3D::VectorLength() const {
    return std::sqrt(Norm());
}

double TPoint3D::Distance(const TPoint3D& aDestination) const {
    return VectorTo(aDestination).VectorLength();
}

double TPoint3D::Distance2D(const TPoint3D& aDestination, TConversionStategy2D3D aConversionStrategy) const {
    return ConvertPoint3DTo2D(*this, aConversionStrategy)
        .Distance(ConvertPoint3DTo2D(aDestination, aConversionStrategy));
}

TPoint3D TPoint3D::Normalize() const {
    const double length = VectorLength();
    // Only an exact zero is caught, so even a tiny vector becomes unit length; NormalizeOrOrigin
    // is the variant with a tolerance.
    if (length == 0.0) return ZeroPoint3D;
    return *this / length;
}

TPoint3D TPoint3D::NormalizeOrOrigin() const {
    if (IsZeroWithin(VectorLength())) return ZeroPoint3D;
    return Normalize();
}

TPoint3D TPoint3D::NewPointPolar(double aDistance, double aAngleInDeg) const {
    const double a = aAngleInDeg * DegToRad;
    return {x + aDistance * std::cos(a), y + aDistance * std::sin(a), z};
}

double TPoint3D::AngleInRad() const {
    return std::acos(Normalize().x);
}

double TPoint3D::AngleInDegree() const {
    return AngleInRad() * 180.0 / std::numbers::pi;
}

TPoint3D TPoint3D::Rotate(const TPoint3D& aCenter, const TPoint3D& aAxis, double aAngleInDeg) const {
    const double a = aAngleInDeg * DegToRad;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The axis may have any length but must not be zero, because the formula below relies on a
    // unit vector.
    const TPoint3D k = aAxis.Normalize();
    const TPoint3D v = Subtract(aCenter);
    // Rodrigues' formula: (1,0,0) turned 90 degrees about +Z at the origin has c = 0 and s = 1,
    // leaving k x v = (0,1,0).
    return aCenter + v * c + k * (k.Dot(v) * (1 - c)) + k.Cross(v) * s;
}

TPoint3D TPoint3D::PerpendicularToLine(const TPoint3D& L1, const TPoint3D& L2) const {
    return point_rules::PerpendicularFoot(*this, L1, L2, 0);
}

double TPoint3D::DistanceToLine(const TPoint3D& L1, const TPoint3D& L2) const {
    return Distance(PerpendicularToLine(L1, L2));
}

bool TPoint3D::IsOnLineSegment(const TPoint3D& L1, const TPoint3D& L2) const {
    return point_rules::IsOnSegment(*this, L1, L2);
}

TPoint3D TPoint3D::ClosestPointOnLineSegment(const TPoint3D& L1, const TPoint3D& L2) const {
    return point_rules::ClosestOnSegment(*this, L1, L2);
}

double TPoint3D::DistanceToLineSegment(const TPoint3D& L1, const TPoint3D& L2) const {
    const TPoint3D foot = PerpendicularToLine(L1, L2);
    // The foot already lies on the line, so lying between the ends in all three coordinates places
    // it on the segment. Testing every axis matters because a segment may be constant in one or
    // two of them.
    if (Between(foot.x, L1.x, L2.x) && Between(foot.y, L1.y, L2.y) && Between(foot.z, L1.z, L2.z))
        return Distance(foot);
    return std::fmin(Distance(L1), Distance(L2));
}

bool TPoint3D::Equals(const TPoint3D& aCompareTo, float Epsilon) const {
    return RelativelyEqual(x, aCompareTo.x, Epsilon) && RelativelyEqual(y, aCompareTo.y, Epsilon) &&
           RelativelyEqual(z, aCompareTo.z, Epsilon);
}

TPoint3D TPoint3D::Round() const {
    return {std::nearbyint(x), std::nearbyint(y), std::nearbyint(z)};
}

TPoint2D ConvertPoint3DTo2D(const TPoint3D& P, TConversionStategy2D3D aConversionStrategy) {
    switch (aConversionStrategy) {
    case csIgnoreX:
        return {P.y, P.z};
    case csIgnoreY:
        return {P.x, P.z};
    case csIgnoreZ:
        return {P.x, P.y};
    }
    // Reached only for a strategy value outside the three cases.
    return ZeroPoint2D;
}

// The tolerance is absolute and does not grow with the coordinates, unlike the relative one in
// Equals.
bool SamePoint(const TPoint3D& P1, const TPoint3D& P2, double aEpsilon) {
    return IsFineZero(P1.x - P2.x, aEpsilon) && IsFineZero(P1.y - P2.y, aEpsilon) &&
           IsFineZero(P1.z - P2.z, aEpsilon);
}
