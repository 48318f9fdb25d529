/*
 * Breaks a bar given as a polyline into straight pieces and rounded bends, and counts the bars
 * that fit into an extent. StabPieces walks the corners in order; DrawStabEcke appends the pieces
 * of one corner and returns the point where the next straight begins. Corner angles are in
 * radians, the angles stored in a bend in degrees.
 */
#include "graphic/ReinforcementGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace reinforcement {
namespace {
constexpr double AngleEpsilon = 1e-9;
constexpr double SamePointEpsilon = 1e-9;
constexpr int MaxBars = 10000;
constexpr double RadToDeg = 180.0 / std::numbers::pi;

double PlanarAngleDeg(const TPoint3D& v) {
    return std::atan2(v.y, v.x) * RadToDeg;
}
} // namespace

std::optional<BarPiece> StraightPiece(const TPoint3D& P, const TPoint3D& aDir, double aLength, double r) {
    // A radius of -1 or less means no piece, while 0 stands for the default of 5.
    if (r <= -1) return std::nullopt;
    BarPiece piece;
    piece.kind = BarPiece::Straight;
    piece.P = P;
    piece.Dir = aDir;
    piece.Length = aLength;
    piece.Radius = r == 0 ? 5 : r;
    return piece;
}

BarPiece BendPiece(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C, const TPoint3D& M,
                   const TPoint3D& n, double rho, double r) {
    // Angles are measured in the plane of the bend, seen from the corner B; each end of the arc
    // lies at a right angle to its leg. With legs along +x (A) and +y (C) and n = +z, alpha is 0 -
    // 90 + 360 = 270 and beta 90 + 90 = 180, so the arc runs from the C side to the A side.
    const TPoint3D a = A.FromWcsToOcs(n).Subtract(B.FromWcsToOcs(n));
    const TPoint3D c = C.FromWcsToOcs(n).Subtract(B.FromWcsToOcs(n));
    double alpha = PlanarAngleDeg(a) - 90;
    // An end angle at or near 0 becomes a full 360, so the arc does not end below its start.
    if (alpha <= 0.001) alpha += 360;
    double beta = PlanarAngleDeg(c) + 90;
    if (beta < 0) beta += 360;
    if (beta == 360)
        beta = 0;
    else if (beta > 360)
        beta -= 360;
    BarPiece piece;
    piece.kind = BarPiece::Bend;
    piece.Normal = n;
    piece.Centre = M.FromWcsToOcs(n);
    piece.StartAngle = beta;
    piece.EndAngle = alpha;
    piece.Radius = rho;
    // The clamp keeps a negative radius from giving NaN.
    piece.ShaftRadius = std::sqrt(std::max(r, 0.0));
    return piece;
}

namespace {
void Straight(BarPieces& aPieces, const TPoint3D& P, const TPoint3D& aDir, double aLength, double r) {
    if (std::optional<BarPiece> piece = StraightPiece(P, aDir, aLength, r)) aPieces.push_back(*piece);
}
} // namespace

double GetBiegerollenRadius(double r) {
    // The limit applies to the bar diameter: r = 8 gives a bend radius of 32, r = 10 already 70.
    return 2 * r >= 20 ? 7 * r : 4 * r;
}

double GetEckWinkel(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C) {
    const TPoint3D ba = A.Subtract(B);
    const TPoint3D bc = C.Subtract(B);
    const double lengths = ba.VectorLength() * bc.VectorLength();
    if (lengths == 0) return std::numbers::pi;
    // Rounding can push the quotient just beyond 1 for parallel legs, where acos would return NaN.
    return std::acos(std::clamp(ba.Dot(bc) / lengths, -1.0, 1.0));
}

// S is where the straight towards this corner starts: the bar's first point or the end of the
// previous bend. The leg towards C is drawn only for the last corner; otherwise the next call
// draws it from the returned point.
TPoint3D DrawStabEcke(BarPieces& aPieces, const TPoint3D& S, const TPoint3D& A, const TPoint3D& B,
                      const TPoint3D& C, bool aLast, double r) {
    const double theta = GetEckWinkel(A, B, C);
    const TPoint3D u = A.Subtract(B).Normalize();
    const TPoint3D v = C.Subtract(B).Normalize();
    // A straight run has no bend plane, as the cross product for the normal would be zero, so it
    // is handled before the bend.
    if (std::numbers::pi - theta <= AngleEpsilon) {
        Straight(aPieces, B, u, B.Distance(S), r);
        if (aLast) Straight(aPieces, B, v, B.Distance(C), r);
        return B;
    }
    // Legs folded onto each other would need an endless tangent length, so no bend is made.
    if (theta <= AngleEpsilon) {
        Straight(aPieces, B, u, B.Distance(A), r);
        return B;
    }
    const double rho = GetBiegerollenRadius(r);
    // Distance from the corner to where the arc touches each leg. A right angle with r = 8 gives
    // rho 32, tangent 32 and a centre about 45.3 from B. A leg must be long enough for the
    // tangents at its ends.
    const double tangent = rho / std::tan(theta / 2);
    const TPoint3D T1 = B.Move(u, tangent);
    const TPoint3D T2 = B.Move(v, tangent);
    const TPoint3D M = B.Move(u.Add(v).Normalize(), rho / std::sin(theta / 2));
    const TPoint3D n = A.Subtract(B).Cross(C.Subtract(B)).Normalize();
    Straight(aPieces, T1, u, T1.Distance(S), r);
    aPieces.push_back(BendPiece(A, B, C, M, n, rho, r));
    if (aLast) Straight(aPieces, T2, v, T2.Distance(C), r);
    return T2;
}

BarPieces StabPieces(const std::vector<TPoint3D>& aPoints, double r) {
    std::vector<TPoint3D> points;
    // Drops only neighbouring repeats, which would form legs without a direction; a bar may still
    // return to an earlier point.
    for (const TPoint3D& p : aPoints)
        if (points.empty() || points.back().Distance(p) > SamePointEpsilon) points.push_back(p);
    BarPieces pieces;
    const std::size_t n = points.size();
    if (n < 2) return pieces;
    if (n == 2) {
        Straight(pieces, points[0], points[1].Subtract(points[0]).Normalize(), points[0].Distance(points[1]),
                 r);
        return pieces;
    }
    TPoint3D S = points[0];
    // Each corner takes three points, so 4 points give two corners, and the second (i + 3 == n)
    // also draws the final leg.
    for (std::size_t i = 0; i + 2 < n; ++i)
        S = DrawStabEcke(pieces, S, points[i], points[i + 1], points[i + 2], i + 3 == n, r);
    return pieces;
}

// Returns the number of spacings, one less than the bars, or -1 when nothing can be placed. An
// extent of 1000 with margin 50 and spacing 200 gives floor(4.5) = 4, hence 5 bars; an extent of
// exactly two margins gives 0, a single bar.
int PlacementCount(double aExtent, double aMargin, double aSpacing) {
    if (!std::isfinite(aSpacing) || aSpacing <= 0 || !std::isfinite(aExtent) || !std::isfinite(aMargin))
        return -1;
    const double count = std::floor((aExtent - 2 * aMargin) / aSpacing);
    // Must precede the cast: a tiny spacing can make the quotient too large for int. A count of
    // 9999 still passes, 10000 does not.
    if (!(count >= 0) || count + 1 > MaxBars) return -1;
    return int(count);
}

} // namespace reinforcement
