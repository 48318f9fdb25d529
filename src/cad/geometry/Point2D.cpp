/*
 * Implements the measuring, rotating and converting parts of the 2D point. Lengths build on the
 * squared length, and distances on the length of a difference vector. Line and segment questions
 * go to the shared point_rules functions, except the segment distance, which is decided here.
 * Angles are taken in degrees and converted to radians before use.
 */
#include "cad/geometry/Point2D.h"

#include "cad/geometry/FloatCompare.h"
#include "cad/geometry/Point3D.h"
#include "cad/geometry/PointLineRules.h"

#include <cmath>
#include <numbers>

using geometry::IsFineZero;
using geometry::IsZeroWithin;
using geometry::point_rules::Between;
using geometry::point_rules::DegToRad;
namespace point_rules = geometry::point_rules;

namespace {

// 1e-40 as a single: the operators' practically bitwise comparison.
constexpr float OperatorEpsilon = 1e-40f;

} // namespace

double TPoint2D::VectorLength() const {
    return std::sqrt(Norm());
}

double TPoint2D::Distance(const TPoint2D& aDestination) const {
    return VectorTo(aDestination).VectorLength();
}

TPoint2D TPoint2D::Normalize() const {
    const double length = VectorLength();
    // Only an exact zero is caught, which includes vectors so short that their squares underflow.
    if (length == 0.0) return ZeroPoint2D;
    return *this / length;
}

TPoint2D TPoint2D::NormalizeOrOrigin() const {
    // Stricter than Normalize: a length within the tolerance also yields the origin, so rounding
    // noise gets no direction.
    if (IsZeroWithin(VectorLength())) return ZeroPoint2D;
    return Normalize();
}

// From (1, 1), distance 2 at 90 degrees leads to (1, 3) within rounding.
TPoint2D TPoint2D::NewPointPolar(double aDistance, double aAngleInDegree) const {
    const double a = aAngleInDegree * DegToRad;
    return {x + aDistance * std::cos(a), y + aDistance * std::sin(a)};
}

double TPoint2D::AngleInRad() const {
    if (IsZeroWithin(x) && IsZeroWithin(y)) return 0.0;
    return std::atan2(y, x);
}

double TPoint2D::AngleInDegree() const {
    return AngleInRad() * 180.0 / std::numbers::pi;
}

TPoint2D TPoint2D::Rotate(const TPoint2D& aCenter, double aAngleInDeg) const {
    const double a = aAngleInDeg * DegToRad;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const TPoint2D v = Subtract(aCenter);
    // (3, 1) about (1, 1) by 90 degrees: v = (2, 0) becomes (0, 2), giving (1, 3).
    return {aCenter.x + v.x * c - v.y * s, aCenter.y + v.x * s + v.y * c};
}

TPoint2D TPoint2D::PerpendicularToLine(const TPoint2D& L1, const TPoint2D& L2) const {
    return point_rules::PerpendicularFoot(*this, L1, L2, OperatorEpsilon);
}

double TPoint2D::DistanceToLine(const TPoint2D& L1, const TPoint2D& L2) const {
    return Distance(PerpendicularToLine(L1, L2));
}

bool TPoint2D::IsOnLineSegment(const TPoint2D& L1, const TPoint2D& L2) const {
    return point_rules::IsOnSegment(*this, L1, L2);
}

TPoint2D TPoint2D::ClosestPointOnLineSegment(const TPoint2D& L1, const TPoint2D& L2) const {
    return point_rules::ClosestOnSegment(*this, L1, L2);
}

double TPoint2D::DistanceToLineSegment(const TPoint2D& L1, const TPoint2D& L2) const {
    const TPoint2D foot = PerpendicularToLine(L1, L2);
    // The foot counts only when it lies within the segment's extent in both coordinates, otherwise
    // the nearer end decides. For (0, 0) to (4, 0) and the point (7, 4) the foot (7, 0) is
    // outside, so the result is 5.
    if (Between(foot.x, L1.x, L2.x) && Between(foot.y, L1.y, L2.y)) return Distance(foot);
    return std::fmin(Distance(L1), Distance(L2));
}

bool TPoint2D::Equals(const TPoint2D& aCompareTo, float Epsilon) const {
    return IsFineZero(x - aCompareTo.x, Epsilon) && IsFineZero(y - aCompareTo.y, Epsilon);
}

TPoint2D TPoint2D::FromPoint3D(const TPoint3D& aPoint3D, TConversionStategy2D3D aConversionStrategy) {
    return ConvertPoint3DTo2D(aPoint3D, aConversionStrategy);
}

TPoint3D TPoint2D::ToPoint3D(double z) const {
    return {x, y, z};
}

TPoint3D TPoint2D::ToPoint3D(TConversionStategy2D3D aConversionStrategy) const {
    switch (aConversionStrategy) {
    // The remaining coordinates keep their order: (3, 5) becomes (0, 3, 5), (3, 0, 5) or (3, 5,
    // 0).
    case csIgnoreX:
        return {0, x, y};
    case csIgnoreY:
        return {x, 0, y};
    case csIgnoreZ:
        return {x, y, 0};
    }
    // Reached only for a value outside the enumeration.
    return ZeroPoint3D;
}

bool operator==(const TPoint2D& a, const TPoint2D& b) {
    // The epsilon must not be 0, which Equals would widen to 1e-16.
    return a.Equals(b, OperatorEpsilon);
}
