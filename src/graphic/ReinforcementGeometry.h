#pragma once
// The geometry of one reinforcement bar: a point list turned into straight pieces and bends, every corner
// rounded with the bending radius of the bar. Millimetres in the drawing frame; nothing is drawn here.
#include "cad/geometry/Point3D.h"

#include <optional>
#include <vector>

namespace reinforcement {

// One piece of a bar. A straight piece runs from P along the unit direction Dir over Length with the
// drawn radius Radius. A bend is an arc about Centre (object coordinates of Normal) from StartAngle to
// EndAngle (degrees, counter-clockwise; an end below the start runs through 360) with the bending radius
// Radius and the shaft radius ShaftRadius (√r: the arrow entity squares it).
struct BarPiece {
    enum Kind { Straight, Bend } kind = Straight;
    TPoint3D P{0, 0, 0};
    TPoint3D Dir{0, 0, 0};
    double Length = 0;
    TPoint3D Normal{0, 0, 0};
    TPoint3D Centre{0, 0, 0};
    double StartAngle = 0;
    double EndAngle = 0;
    double Radius = 0;
    double ShaftRadius = 0;
};
using BarPieces = std::vector<BarPiece>;

// 7 r when 2 r ≥ 20 (bars from 20 mm), else 4 r.
double GetBiegerollenRadius(double r);
// The angle at B between the legs to A and C, radians in [0, π] (the cosine clamped to [−1, 1]).
double GetEckWinkel(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C);

// A straight piece from P along the unit direction; none for a bar radius of −1 or less, radius 5 for 0.
std::optional<BarPiece> StraightPiece(const TPoint3D& P, const TPoint3D& aDir, double aLength, double r);
// The bend between the legs B→A and B→C about the centre M in the plane of the normal n (unit), radius rho.
// It runs counter-clockwise from the tangent point on the C leg to the one on the A leg, so it spans
// 180° − θ inside the corner.
BarPiece BendPiece(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C, const TPoint3D& M,
                   const TPoint3D& n, double rho, double r);

// The pieces of the bar through aPoints with the bar radius r: nothing below two points, one straight piece
// for two, otherwise one corner step per inner point. Consecutive points within 1e-9 mm are taken once.
BarPieces StabPieces(const std::vector<TPoint3D>& aPoints, double r);

// One corner step (start S, corner B between A and C): appends its pieces and returns the point where the
// next piece starts. A corner within 1e-9 rad of straight has no bend; a folded corner (angle within 1e-9
// of 0) is one straight piece from B back to A.
TPoint3D DrawStabEcke(BarPieces& aPieces, const TPoint3D& S, const TPoint3D& A, const TPoint3D& B,
                      const TPoint3D& C, bool aLast, double r);

// The number of spacings n for bars placed i = 0 … n at a spacing over an extent less twice a margin:
// ⌊(extent − 2 margin) / spacing⌋. −1 (no bars) for a spacing that is not finite or not positive, an
// extent that is not finite, or more than 10 000 bars; a negative quotient gives −1 as well.
int PlacementCount(double aExtent, double aMargin, double aSpacing);

} // namespace reinforcement
