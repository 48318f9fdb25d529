/*
 * Generates point sequences for arcs, circles, polygons, ellipses and jagged break lines, and
 * supplies the angle helpers behind them. Arc routines first settle the start and end angles, then
 * derive a point count from the sweep and step evenly so that both ends are hit. Arc angles and
 * ellipse parameters are in radians, while GetAngleAtPoint, GetVectorAngleXY and
 * RotatePointAroundXY work in degrees. The random generator is the only state that survives
 * between calls.
 */
#include "cad/geometry/PointUtils.h"

#include "cad/geometry/Angles.h"
#include "cad/geometry/FloatCompare.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point2DList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr long double TwoPiL = 2 * std::numbers::pi_v<long double>;
constexpr double RadToDeg = 180.0 / std::numbers::pi;

// v > 2pi in extended precision, values within a relative 1e-16 counting as equal.
bool AboveFullTurn(double v) {
    const long double x = v;
    return x > TwoPiL && !(x - TwoPiL <= 1e-16L * x);
}

// Both angles above a full turn: both come down by one turn; else neither changes.
void ReduceBothAboveFullTurn(double& a, double& b) {
    // Lowering both by the same turn keeps the sweep between them; lowering just one would change
    // the arc.
    if (AboveFullTurn(a) && AboveFullTurn(b)) {
        a = double(a - TwoPiL);
        b = double(b - TwoPiL);
    }
}

} // namespace

TPointList TPointUtils::GetArcPoints(const TPoint3D& aCenter, double aRadius, double aStartAngle,
                                     double aEndAngle, int aSegments, bool aClockwise) {
    double s = aStartAngle;
    double e = aEndAngle;
    ReduceBothAboveFullTurn(e, s);
    // Counter-clockwise needs a sweep of at least 0: from 3pi/2 to pi/2 the end becomes 5pi/2 and
    // the sweep pi. Clockwise raises the start instead, which makes the sweep negative.
    if (!aClockwise && e < s) e = double(e + TwoPiL);
    if (aClockwise && s < e) s = double(s + TwoPiL);
    const double sweep = e - s;
    int n;
    // A full turn gives aSegments points, the last falling on the first. A partial arc gets its
    // rounded share plus one: a quarter turn with 32 segments gives 8 + 1 = 9.
    if (std::fabs(std::fabs(sweep) - TwoPi) <= 1e-6)
        n = aSegments;
    else
        n = int(std::nearbyint(aSegments * std::fabs(sweep) / TwoPi)) + 1;
    // Two points are the minimum for both ends and keep n - 1 below from being zero.
    n = std::max(n, 2);
    return geometry::PointsOnCircle(aCenter, aRadius, n, [&](int i) { return s + i * sweep / (n - 1); });
}

TPointList TPointUtils::GetArcPoints(double aRadius, double aStartAngle, double aEndAngle, int aSegments,
                                     bool aClockwise) {
    return GetArcPoints(ZeroPoint3D, aRadius, aStartAngle, aEndAngle, aSegments, aClockwise);
}

TPointList TPointUtils::GetCirclePoints(const TPoint3D& aCenter, double aRadius, int aSegments) {
    const double step = TwoPi / aSegments;
    // The extra point at a full turn closes the outline onto its first point; aSegments must be
    // positive.
    return geometry::PointsOnCircle(aCenter, aRadius, aSegments + 1, [&](int i) { return i * step; });
}

TPointList TPointUtils::GetCirclePoints(double aRadius, int aSegments) {
    return GetCirclePoints(ZeroPoint3D, aRadius, aSegments);
}

TPointList2D TPointUtils::GetCirclePoints(const TPoint2D& aCenter, double aRadius, int aSegments) {
    TPointList2D result;
    for (const TPoint3D& p : GetCirclePoints(aCenter.ToPoint3D(0.0), aRadius, aSegments))
        result.push_back({p.x, p.y});
    return result;
}

void TPointUtils::GetCirclePoints(TPoint2DList& aTarget, const TPoint2D& aCenter, double aRadius,
                                  int aSegments) {
    aTarget.Clear();
    aTarget.AddRange(GetCirclePoints(aCenter, aRadius, aSegments));
}

TPointList TPointUtils::GetRegularPolygon(int aVertices, double aDiameter, double aStartAngleRad) {
    // The vertices lie on the circle of aDiameter and the first is not repeated, unlike in
    // GetCirclePoints.
    return geometry::PointsOnCircle(ZeroPoint3D, aDiameter / 2, aVertices,
                                    [&](int i) { return aStartAngleRad + i * TwoPi / aVertices; });
}

TPointList TPointUtils::GetSquarePoints(const TPoint3D& aCenter, double aLength) {
    const double h = aLength / 2;
    const double cx = aCenter.x, cy = aCenter.y, cz = aCenter.z;
    // Counter-clockwise from the lower left corner, without a closing point.
    return {{cx - h, cy - h, cz}, {cx + h, cy - h, cz}, {cx + h, cy + h, cz}, {cx - h, cy + h, cz}};
}

TPointList GetEllipseArcPoints(const TPoint3D& aMajorAxis, double aRatio, double aStartParam,
                               double aEndParam) {
    // The local ellipse below has its major axis along Y, so the quarter turn taken off here and
    // the 270 degrees in theta work as a pair. For the major axis (a,0,0), parameter 0 gives local
    // (0,-a), which theta turns to (a,0).
    double u0 = aStartParam - Pi / 2;
    double u1 = aEndParam - Pi / 2;
    ReduceBothAboveFullTurn(u0, u1);
    const double sweep = u1 - u0;
    int n;
    // A full ellipse takes 33 points for 32 steps. A partial one takes its rounded share of 32, so
    // half an ellipse has 16 points, and never fewer than 4.
    if (std::fabs(sweep - TwoPi) < 1e-5)
        n = 33;
    else
        n = int(std::nearbyint(sweep / TwoPi * 32));
    n = std::max(n, 4);
    const double a = aMajorAxis.VectorLength();
    const double b = aRatio * a;
    const double theta = (GetVectorAngleXY(aMajorAxis) - 270) * Pi / 180;
    const double ct = std::cos(theta), st = std::sin(theta);
    TPointList result;
    result.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const double u = u0 + i * sweep / (n - 1);
        const double x = b * std::cos(u);
        const double y = a * std::sin(u);
        result.push_back({x * ct - y * st, x * st + y * ct, aMajorAxis.z});
    }
    return result;
}

TPointList GetEllipseArcPointsAt(const TPoint3D& aCenter, const TPoint3D& aMajorAxis, double aRatio,
                                 double aStartParam, double aEndParam) {
    TPointList result = GetEllipseArcPoints(aMajorAxis, aRatio, aStartParam, aEndParam);
    MovePointList(result, aCenter);
    return result;
}

double GetAngleAtPoint(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C) {
    const double a = C.Distance(B);
    const double b = C.Distance(A);
    const double c = B.Distance(A);
    if (geometry::IsZeroWithin(a) || geometry::IsZeroWithin(b)) return 0;
    // Law of cosines for the angle at C: sides 3 and 4 opposite 5 give cosine 0, hence 90 degrees.
    // Rounding on collinear points can push the quotient just past 1 or -1, where acos would
    // return NaN, hence the clamp.
    const double cosGamma = std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0, 1.0);
    return std::acos(cosGamma) * RadToDeg;
}

double GetCircleRadiusFrom3Points(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C) {
    const double gamma = GetAngleAtPoint(A, B, C);
    if (geometry::IsZeroWithin(gamma)) return 0;
    // Law of sines: the chord AB over twice the sine of the angle facing it. A chord of 5 facing
    // 90 degrees gives 2.5.
    return std::fabs(B.Distance(A) / (2 * std::sin(gamma / RadToDeg)));
}

double GetVectorAngleXY(const TPoint3D& v) {
    if (std::fabs(v.x) < 1e-8 && std::fabs(v.y) < 1e-8 && std::fabs(v.z) < 1e-8) return 0;
    double r = std::sqrt(v.x * v.x + v.y * v.y);
    // A vector almost parallel to Z would put the reference point on the origin, where
    // GetAngleAtPoint returns 0; with 1 instead, (0,0,5) gives 90.
    if (r < 1e-5) r = 1;
    const double angle = GetAngleAtPoint({r, 0, 0}, v, ZeroPoint3D);
    // The measured angle is unsigned, so negative y is mirrored: (0,-1,0) gives 270. It is also a
    // 3D angle, (1,0,1) giving 45, so callers wanting the plain XY heading must clear z first.
    return v.y < 0 ? 360 - angle : angle;
}

double NormalizeAngleRad(double a) {
    // Infinity would otherwise turn into NaN in fmod.
    if (!std::isfinite(a)) return a;
    long double x = a;
    // Many turns: come near the range at once, since stepping would take too long or never change x.
    if (std::fabs(x) > 1e6L) x = std::fmod(x, TwoPiL);
    // The strict comparison leaves exactly one full turn as it is, not reduced to 0; -pi/2 becomes
    // 3pi/2.
    while (x > TwoPiL)
        x -= TwoPiL;
    while (x < 0)
        x += TwoPiL;
    return double(x);
}

TPoint3D RotatePointAroundXY(const TPoint3D& aCenter, const TPoint3D& aPoint, double aAngleDeg) {
    if (SamePoint(aCenter, aPoint, 1e-10)) return aCenter;
    const double d = std::hypot(aPoint.x - aCenter.x, aPoint.y - aCenter.y);
    const double phi = GetVectorAngleXY(aPoint.Subtract(aCenter).SetZ(0));
    // The distance is measured in XY and z comes from the center: (1,0,5) turned 90 degrees about
    // the origin gives (0,1,0).
    return aCenter.NewPointPolar(d, phi + aAngleDeg);
}

// Even-odd test in XY: each edge crossed to the right of P flips the result. An empty polygon
// returns false without touching an element.
bool IsPointInPointList2D(const TPoint3D& P, const TPointList& aPolygon) {
    bool inside = false;
    const size_t n = aPolygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPoint3D& pi = aPolygon[i];
        const TPoint3D& pj = aPolygon[j];
        const double lhs = (pj.y - pi.y) * (P.x - pi.x);
        const double rhs = (P.y - pi.y) * (pj.x - pi.x);
        // The half-open y range counts a vertex shared by two edges once and skips horizontal
        // edges.
        if (pj.y <= P.y && P.y < pi.y) {
            // Multiplying out avoids a division; the comparison is mirrored for the opposite edge
            // direction because the y difference changes sign. On a square from 0 to 2, a point on
            // the left side counts as inside and one on the right side as outside.
            if (lhs > rhs) inside = !inside;
        } else if (pi.y <= P.y && P.y < pj.y) {
            if (lhs < rhs) inside = !inside;
        }
    }
    return inside;
}

TPoint3D AxisPerpendicular(const TPoint3D& d) {
    // Exact comparisons: only a vector parallel to one axis is swapped for one along X or Y, and
    // any other is returned unchanged.
    if (d.x == 0 && d.y == 0) return {0, d.z, 0};
    if (d.x == 0 && d.z == 0) return {d.y, 0, 0};
    if (d.y == 0 && d.z == 0) return {0, d.x, 0};
    return d;
}

std::mt19937& BreakLineRandomGenerator() {
    // Seeded once on first use and then shared. Drawing from it is not synchronized, so threads
    // need their own generator or a lock.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

TPointList GetBreakLinePoints(const TPoint3D& P1, const TPoint3D& P2, int aCount, double aAmplitude,
                              std::mt19937& aGenerator) {
    if (aCount < 0) return {};
    TPointList result(size_t(aCount) + 1);
    result[0] = P1;
    // With aCount 0 both writes hit the single element and P2 remains.
    result[size_t(aCount)] = P2;
    const double length = P1.Distance(P2);
    const TPoint3D d = P2.Subtract(P1).Normalize();
    const TPoint3D o = AxisPerpendicular(d);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 1; i < aCount; ++i) {
        // Both digits are drawn at every step, in this order, so a generator with a fixed seed
        // reproduces the same line.
        const int r1 = digit(aGenerator);
        const int r2 = digit(aGenerator);
        const TPoint3D base = P1 + d * (length / aCount * i);
        // Digits 0 to 9 times 0.1 shift a point by at most 0.9 of the amplitude along o, never to
        // its opposite side; inner points take their z from P1.
        result[size_t(i)] = {base.x + aAmplitude * r1 * o.x * 0.1, base.y + aAmplitude * r2 * o.y * 0.1,
                             P1.z};
    }
    return result;
}
