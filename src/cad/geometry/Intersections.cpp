/*
 * Finds the points where lines, circles, arcs, bulge arcs and polygon edges meet in space. The arc
 * tests first intersect the full circles, in LineCircleIntersection or CircleCircleIntersection,
 * and then keep the points that ArcRange places on the arc. Circle centres, arc ends and the
 * circle arithmetic are in the object coordinates of the circle's normal, while lines come in and
 * points go out in world coordinates. Circles in tilted planes are reduced to the line common to
 * both planes. The circle and arc tests append to the caller's list; LinePolygonIntersection
 * clears it first.
 */
#include "cad/geometry/Intersections.h"

#include "cad/geometry/FloatCompare.h"
#include "cad/geometry/Point3DList.h"

#include <cmath>
#include <numbers>

using geometry::IsZeroWithin;

namespace {

constexpr double RadToDeg = 180.0 / std::numbers::pi;
// Side tolerance of LineArcIntersection; every other arc and bulge test uses FineSideTolerance.
constexpr double CoarseSideTolerance = 1e-5;
// Also the margin within which CircleCircleIntersection treats two circles as touching.
constexpr double FineSideTolerance = 1e-10;
// Planarity, segment range and on-circle tolerance of line/circle.
constexpr double LineCircleTolerance = 1e-5;

bool IsWorldZ(const TPoint3D& aNormal) {
    return aNormal.Equals(ZAxis3D, 0);
}

TPoint3D ToOcs(const TPoint3D& P, const TPoint3D& aNormal) {
    return IsWorldZ(aNormal) ? P : P.FromWcsToOcs(aNormal);
}

TPoint3D ToWcs(const TPoint3D& P, const TPoint3D& aNormal) {
    return IsWorldZ(aNormal) ? P : P.FromOcsToWcs(aNormal);
}

// The counter-clockwise arc from S to E of a circle, as the side of its chord: a point of the circle
// lies on the arc when it is right of or on the chord S -> E.
struct ArcRange {
    // S and E are held in the object coordinates of this normal.
    TPoint3D Normal;
    TPoint3D S;
    TPoint3D E;
    // Compared with a cross product, so it bounds the distance from the chord times the chord's
    // length, not the distance alone.
    double Tolerance;

    // The angles are in radians and are converted to degrees for NewPointPolar.
    static ArcRange FromAngles(const TPoint3D& aCentre, const TPoint3D& aNormal, double aRadius,
                               double aStart, double aEnd, double aTolerance) {
        return {aNormal, aCentre.NewPointPolar(aRadius, aStart * RadToDeg),
                aCentre.NewPointPolar(aRadius, aEnd * RadToDeg), aTolerance};
    }
    // P1 and P2 are stored without conversion, so they must already be in object coordinates.
    // Without aTurning the ends are swapped, since the range always runs counter-clockwise.
    static ArcRange FromBulge(const TPoint3D& aNormal, const TPoint3D& P1, const TPoint3D& P2,
                              bool aTurning) {
        return aTurning ? ArcRange{aNormal, P1, P2, FineSideTolerance}
                        : ArcRange{aNormal, P2, P1, FineSideTolerance};
    }

    // Valid only for points already known to be on the circle, because just the side of the chord
    // is tested. With S (1,0) and E (0,1), the point (0.707,0.707) gives -0.293 + 0.707 = 0.414
    // and is kept, while (-0.707,-0.707) gives -2.414 and is not. If S and E coincide the product
    // is 0 and the whole circle passes.
    bool Contains(const TPoint3D& aWorldPoint) const {
        const TPoint3D x = ToOcs(aWorldPoint, Normal);
        return CrossProduct2D(x - S, E - S) >= -Tolerance;
    }
};

// Deletes the points from aFirst on that do not lie on the arc; true when the list is not empty.
bool KeepOnArc(TPoint3DList& aList, int aFirst, const ArcRange& aArc) {
    // Runs backwards because a deletion shifts the entries behind it.
    for (int i = aList.Count() - 1; i >= aFirst; --i) {
        if (!aArc.Contains(aList.Items(i))) aList.Delete(i);
    }
    return aList.Count() > 0;
}

bool LineOnArc(const TPoint3D& A, const TPoint3D& B, const TPoint3D& aCentre, const TPoint3D& aNormal,
               double aRadius, const ArcRange& aArc, TPoint3DList& aList, bool aSegmentOnly) {
    // Entries the caller had before this call lie below this index and are not filtered.
    const int first = aList.Count();
    if (!LineCircleIntersection(A, B, aCentre, aNormal, aRadius, aList, aSegmentOnly)) return false;
    return KeepOnArc(aList, first, aArc);
}

// The circle/circle points that lie on both ranges (a null range is the full circle), appended in order.
bool CirclesOnArcs(const TPoint3D& aCentre1, const TPoint3D& aNormal1, const TPoint3D& aCentre2,
                   const TPoint3D& aNormal2, double aRadius1, double aRadius2, const ArcRange* aArc1,
                   const ArcRange* aArc2, TPoint3DList& aList) {
    // Collected apart from aList, so that the range tests see this call's points only.
    TPoint3DList candidates;
    CircleCircleIntersection(aCentre1, aNormal1, aCentre2, aNormal2, aRadius1, aRadius2, candidates);
    bool added = false;
    for (const TPoint3D& p : candidates) {
        if ((aArc1 == nullptr || aArc1->Contains(p)) && (aArc2 == nullptr || aArc2->Contains(p))) {
            aList.Add(p);
            added = true;
        }
    }
    return added;
}

} // namespace

// The z part of the cross product, with the z coordinates ignored: positive when b lies
// counter-clockwise from a.
double CrossProduct2D(const TPoint3D& a, const TPoint3D& b) {
    return a.x * b.y - b.x * a.y;
}

// Returns 0 for no intersection, 1 for a single point and 2 when the line lies in the plane, where
// aPoint becomes aLinePoint. On 0 aPoint is left as it was. For the plane (0,0,1,-5) and a line
// from the origin along (0,0,2), offset is -5 and denominator 1, so t = 5 and the hit is (0,0,5).
uint8_t LinePlaneIntersection(const TPoint3D& aLinePoint, const TPoint3D& aLineDirection,
                              const TPoint4D& aPlane, TPoint3D& aPoint) {
    const TPoint3D direction = aLineDirection.Normalize();
    const TPoint3D normal = TPoint3D{aPlane.x, aPlane.y, aPlane.z}.Normalize();
    const double denominator = direction.Dot(normal);
    // Signed distance of the line point from the plane; w is added as it stands and so counts as
    // the offset for a unit normal.
    const long double offset = aLinePoint.Dot80(normal) + aPlane.w;
    if (IsZeroWithin(denominator)) {
        if (std::fabs(offset) <= 1e-16L) {
            aPoint = aLinePoint;
            return 2;
        }
        return 0;
    }
    const double t = double(-offset / denominator);
    const TPoint3D hit = aLinePoint + direction * t;
    if (!std::isfinite(hit.x) || !std::isfinite(hit.y) || !std::isfinite(hit.z)) return 0;
    aPoint = hit;
    return 1;
}

bool RayPlaneIntersection(const TPoint3D& aRayOrigin, const TPoint3D& aRayDirection,
                          const TPoint3D& aPlanePoint, const TPoint3D& aPlaneNormal, TPoint3D& aPoint) {
    const float denominator = float(aRayDirection.Dot(aPlaneNormal));
    // Written as a negated test so that a NaN denominator is refused along with the near-zero
    // ones.
    if (!(denominator > 1e-30f || denominator < -1e-30f)) return false;
    const float t = float(aPlanePoint.Subtract(aRayOrigin).Dot(aPlaneNormal) / denominator);
    // Only points ahead of the origin count; an origin on the plane gives t = 0 and no hit.
    if (!(t > 0)) return false;
    aPoint = aRayOrigin + aRayDirection * double(t);
    return true;
}

bool RayPlaneIntersectionNormalized(const TPoint3D& aRayOrigin, const TPoint3D& aRayDirection,
                                    const TPoint3D& aPlaneNormal, const TPoint3D& aPlanePoint,
                                    TPoint3D& aPoint) {
    // The plane's point and normal change places here: this function takes the normal first,
    // RayPlaneIntersection the point.
    return RayPlaneIntersection(aRayOrigin, aRayDirection.Normalize(), aPlanePoint, aPlaneNormal.Normalize(),
                                aPoint);
}

// Finds the closest approach of P1 + s * u and Q1 + t * v and accepts it as an intersection if the
// gap is small enough. aPoint is taken on the first line. s and t run from 0 to 1 between the
// given ends, and aWithinSegments limits both to that range, widened by aTolerance.
bool LineLineIntersectionEx(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                            TPoint3D& aPoint, long double& s, long double& t, bool aWithinSegments,
                            long double aTolerance) {
    // A line without length has no direction and would make a or c zero, and the parallel case
    // divides by a.
    if (P1.Equals(P2, 0) || Q1.Equals(Q2, 0)) return false;
    const TPoint3D u = P2 - P1;
    const TPoint3D v = Q2 - Q1;
    const TPoint3D w = P1 - Q1;
    const long double a = u.Dot80(u), b = u.Dot80(v), c = v.Dot80(v);
    const long double d = u.Dot80(w), e = w.Dot80(w), f = v.Dot80(w);
    // Equals the squared lengths of u and v times the squared sine of their angle, so it nears
    // zero for parallel lines.
    const long double D = std::fabs(a * c - b * b);
    long double sc, tc, squaredDistance;
    bool result = true;
    if (D < 1e-5L) {
        // For parallel lines Q1 is dropped onto the first line, and the squared gap is e - d * d /
        // a. Collinear lines thus meet at Q1: for P (0,0)-(4,0) and Q (1,0)-(3,0), d = -4 and a =
        // 16 give s = 0.25 and the point (1,0).
        sc = -d / a;
        tc = 0;
        squaredDistance = d * sc + e;
        result = std::fabs(squaredDistance) <= 1e-16L;
    } else {
        // For P (0,0)-(2,0) and Q (1,-1)-(1,1): a = c = 4, b = 0, d = -2, f = 2 and D = 16, so sc
        // = 8 / 16 and tc = 8 / 16, which is the point (1,0).
        sc = (b * f - c * d) / D;
        tc = (a * f - b * d) / D;
        const long double dx = w.x + sc * u.x - tc * v.x;
        const long double dy = w.y + sc * u.y - tc * v.y;
        const long double dz = w.z + sc * u.z - tc * v.z;
        squaredDistance = dx * dx + dy * dy + dz * dz;
    }
    const long double squared = squaredDistance * squaredDistance;
    // The left side is the eighth power of the gap, so lines up to about 0.237 apart get past this
    // test. From here on the outputs are written even if the result turns out false.
    if (squared * squared > 1e-5L) return false;
    aPoint = P1 + u * double(sc);
    s = sc;
    t = tc;
    if (aWithinSegments) {
        const auto inRange = [aTolerance](long double p) { return -aTolerance <= p && p <= 1 + aTolerance; };
        result = result && inRange(sc) && inRange(tc);
    }
    return result;
}

bool LineLineIntersection(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                          TPoint3D& aPoint, bool aWithinSegments, long double aTolerance) {
    long double s, t;
    return LineLineIntersectionEx(P1, P2, Q1, Q2, aPoint, s, t, aWithinSegments, aTolerance);
}

// B is the direction of the line, not its second point: the line is A + t * B, and the segment is
// t from 0 to 1. A line in the circle's plane is solved as a quadratic in t; any other line is
// tested at the one point where it pierces that plane.
bool LineCircleIntersection(const TPoint3D& A, const TPoint3D& B, const TPoint3D& aCentre,
                            const TPoint3D& aNormal, double aRadius, TPoint3DList& aList, bool aSegmentOnly) {
    if (B.VectorLength() == 0) return false;
    const TPoint3D a = ToOcs(A, aNormal);
    const TPoint3D b = ToOcs(B, aNormal);
    if (std::fabs(a.z - aCentre.z) <= LineCircleTolerance && std::fabs(b.z) <= LineCircleTolerance) {
        const TPoint3D delta = a - aCentre;
        const double lengthSquared = b.Dot(b);
        const double k = b.Dot(delta);
        // For A (-2,0), B (4,0) and a unit circle at the origin, k = -8 and the discriminant is 64
        // - 3 * 16 = 16. Then q = 4, t1 = 0.75 and t2 = 0.25, so (1,0) is added before (-1,0).
        const double discriminant = k * k - (delta.Dot(delta) - aRadius * aRadius) * lengthSquared;
        if (!IsZeroWithin(discriminant) && discriminant < 0) return false;
        // Rounding to steps of 1e-8 turns a nearly tangent line into an exactly tangent one: q
        // becomes 0, both roots agree and the second point is dropped as a duplicate below.
        const double q = std::sqrt(std::fabs(std::nearbyint(discriminant / 1e-8) * 1e-8));
        const double t1 = (-k + q) / lengthSquared;
        const double t2 = (-k - q) / lengthSquared;
        const auto counts = [aSegmentOnly](double t) {
            return !aSegmentOnly || (-LineCircleTolerance <= t && t <= 1 + LineCircleTolerance);
        };
        const bool first = counts(t1);
        const bool second = counts(t2);
        if (first) aList.Add(ToWcs(a + b * t1, aNormal));
        if (second) {
            const TPoint3D p = ToWcs(a + b * t2, aNormal);
            // Looks through the caller's earlier entries too. The result still reports a hit when
            // the point was already listed.
            if (!aList.Contains(p)) aList.Add(p);
        }
        return first || second;
    }
    TPoint3D hit;
    // Both the centre and the piercing point are in object coordinates here, where the plane's
    // normal is the z axis.
    if (RayPlaneIntersectionNormalized(a, b, ZAxis3D, aCentre, hit) &&
        std::fabs(hit.Distance(aCentre) - aRadius) <= LineCircleTolerance) {
        aList.Add(ToWcs(hit, aNormal));
        return true;
    }
    return false;
}

bool LineArcIntersection(const TPoint3D& A, const TPoint3D& B, const TPoint3D& aCentre,
                         const TPoint3D& aNormal, double aRadius, double aStartAngle, double aEndAngle,
                         TPoint3DList& aList, bool aSegmentOnly) {
    const ArcRange arc =
        ArcRange::FromAngles(aCentre, aNormal, aRadius, aStartAngle, aEndAngle, CoarseSideTolerance);
    return LineOnArc(A, B, aCentre, aNormal, aRadius, arc, aList, aSegmentOnly);
}

// P1 and P2 are the ends of the bulge arc in the object coordinates of aNormal; aTurning means
// counter-clockwise from P1 to P2.
bool LineBulgeArcIntersection(const TPoint3D& A, const TPoint3D& B, const TPoint3D& aCentre,
                              const TPoint3D& aNormal, double aRadius, const TPoint3D& P1, const TPoint3D& P2,
                              bool aTurning, TPoint3DList& aList, bool aSegmentOnly) {
    return LineOnArc(A, B, aCentre, aNormal, aRadius, ArcRange::FromBulge(aNormal, P1, P2, aTurning), aList,
                     aSegmentOnly);
}

bool PlanePlaneIntersection(const TPoint3D& aCentre1, const TPoint3D& aNormal1, const TPoint3D& aCentre2,
                            const TPoint3D& aNormal2, TPoint3D& aLinePoint, TPoint3D& aLineDirection) {
    if (aNormal1.Equals(aNormal2, 0)) return false;
    // Centres are in object coordinates, so z is the plane's offset from the origin along its
    // normal.
    const double h1 = aCentre1.z, h2 = aCentre2.z;
    const double g1 = aNormal1.Dot(aNormal1), g2 = aNormal2.Dot(aNormal2), g = aNormal1.Dot(aNormal2);
    const double D = g1 * g2 - g * g;
    // D is zero for parallel normals, opposite ones included, which the test above lets through.
    if (IsZeroWithin(D)) return false;
    // The combination of both normals that satisfies both plane equations. Normal (0,0,1) with h1
    // = 3 and normal (1,0,0) with h2 = 2 give D = 1 and the point (2,0,3).
    const TPoint3D point = (aNormal1 * (h1 * g2 - h2 * g) + aNormal2 * (h2 * g1 - h1 * g)) / D;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
    aLineDirection = aNormal1.Cross(aNormal2);
    aLinePoint = point;
    return true;
}

bool CircleCircleIntersection(const TPoint3D& aCentre1, const TPoint3D& aNormal1, const TPoint3D& aCentre2,
                              const TPoint3D& aNormal2, double aRadius1, double aRadius2,
                              TPoint3DList& aList) {
    const bool sameNormal = aNormal2.Equals(aNormal1, 0);
    if (sameNormal || aNormal2.Equals(aNormal1.Negate(), 0)) {
        const TPoint3D c1 = aCentre1;
        // Opposite normals have different object coordinates, so the second centre goes through
        // world coordinates into those of the first circle.
        const TPoint3D c2 = sameNormal ? aCentre2 : ToOcs(ToWcs(aCentre2, aNormal2), aNormal1);
        const TPoint3D delta = c2 - c1;
        const double d = delta.VectorLength();
        const double r1 = aRadius1, r2 = aRadius2;
        // Touching from outside. Radii 2 and 3 at distance 5 meet 2/5 of the way from c1 to c2.
        // Both touching cases come before the general one, whose square root could there get a
        // slightly negative argument.
        if (std::fabs(d - r1 - r2) <= FineSideTolerance) {
            aList.Add(ToWcs(c1 + delta * (r1 / (r1 + r2)), aNormal1));
            return true;
        }
        // Touching from inside. Radii 5 and 2 at distance 3 give the factor 5/3, which is 5 units
        // from c1 beyond c2; with the radii exchanged the factor is negative and the point lies on
        // the far side of c1.
        if (std::fabs(d - std::fabs(r1 - r2)) <= FineSideTolerance) {
            // Equal centres get here only with equal radii, so the circles coincide: no single
            // point exists and r1 - r2 would be a zero divisor.
            if (c1.Equals(c2, 0)) return false;
            aList.Add(ToWcs(c1 + delta * (r1 / (r1 - r2)), aNormal1));
            return true;
        }
        if (std::fabs(r1 - r2) <= d && d <= r1 + r2) {
            // alpha and beta are fractions of the centre distance, along and across it. Radii 5
            // and 5 at distance 6 give alpha = 1/2 and beta = 2/3, that is 3 along and 4 to either
            // side.
            const double alpha = ((r1 * r1 - r2 * r2) / (d * d) + 1) / 2;
            const double beta = std::sqrt(r1 * r1 / (d * d) - alpha * alpha);
            const TPoint3D perpendicular{delta.y, -delta.x, 0};
            aList.Add(ToWcs(c1 + delta * alpha + perpendicular * beta, aNormal1));
            aList.Add(ToWcs(c1 + delta * alpha - perpendicular * beta, aNormal1));
            return true;
        }
        return false;
    }
    TPoint3D linePoint, lineDirection;
    if (!PlanePlaneIntersection(aCentre1, aNormal1, aCentre2, aNormal2, linePoint, lineDirection))
        return false;
    TPoint3DList first, second;
    // Points common to both circles must lie on the line common to both planes, so each circle is
    // cut with that unbounded line and the points found on both are kept.
    if (!LineCircleIntersection(linePoint, lineDirection, aCentre1, aNormal1, aRadius1, first, false) ||
        !LineCircleIntersection(linePoint, lineDirection, aCentre2, aNormal2, aRadius2, second, false))
        return false;
    bool added = false;
    for (const TPoint3D& p : first) {
        for (const TPoint3D& q : second) {
            if (p.Equals(q, 1e-5f)) {
                aList.Add(p);
                added = true;
            }
        }
    }
    return added;
}

bool CircleArcIntersection(const TPoint3D& aCircleCentre, const TPoint3D& aCircleNormal,
                           const TPoint3D& aArcCentre, const TPoint3D& aArcNormal, double aCircleRadius,
                           double aArcRadius, double aStartAngle, double aEndAngle, TPoint3DList& aList) {
    const ArcRange arc =
        ArcRange::FromAngles(aArcCentre, aArcNormal, aArcRadius, aStartAngle, aEndAngle, FineSideTolerance);
    CirclesOnArcs(aCircleCentre, aCircleNormal, aArcCentre, aArcNormal, aCircleRadius, aArcRadius, nullptr,
                  &arc, aList);
    // Entries from before the call count towards this result, whereas the arc and bulge pairs
    // below report only points they added themselves.
    return aList.Count() > 0;
}

bool CircleBulgeArcIntersection(const TPoint3D& aCircleCentre, const TPoint3D& aCircleNormal,
                                const TPoint3D& aBulgeCentre, const TPoint3D& aBulgeNormal,
                                double aCircleRadius, double aBulgeRadius, const TPoint3D& P1,
                                const TPoint3D& P2, bool aTurning, TPoint3DList& aList) {
    const ArcRange bulge = ArcRange::FromBulge(aBulgeNormal, P1, P2, aTurning);
    CirclesOnArcs(aCircleCentre, aCircleNormal, aBulgeCentre, aBulgeNormal, aCircleRadius, aBulgeRadius,
                  nullptr, &bulge, aList);
    return aList.Count() > 0;
}

// Two arcs of the same circle yield no points even where they overlap, because
// CircleCircleIntersection gives none for coinciding circles.
bool ArcArcIntersection(const TPoint3D& aCentre1, const TPoint3D& aNormal1, const TPoint3D& aCentre2,
                        const TPoint3D& aNormal2, double aRadius1, double aRadius2, double aStartAngle1,
                        double aEndAngle1, double aStartAngle2, double aEndAngle2, TPoint3DList& aList) {
    const ArcRange arc1 =
        ArcRange::FromAngles(aCentre1, aNormal1, aRadius1, aStartAngle1, aEndAngle1, FineSideTolerance);
    const ArcRange arc2 =
        ArcRange::FromAngles(aCentre2, aNormal2, aRadius2, aStartAngle2, aEndAngle2, FineSideTolerance);
    return CirclesOnArcs(aCentre1, aNormal1, aCentre2, aNormal2, aRadius1, aRadius2, &arc1, &arc2, aList);
}

bool ArcBulgeArcIntersection(const TPoint3D& aArcCentre, const TPoint3D& aArcNormal,
                             const TPoint3D& aBulgeCentre, const TPoint3D& aBulgeNormal, double aArcRadius,
                             double aBulgeRadius, double aStartAngle, double aEndAngle, const TPoint3D& P1,
                             const TPoint3D& P2, bool aTurning, TPoint3DList& aList) {
    const ArcRange arc =
        ArcRange::FromAngles(aArcCentre, aArcNormal, aArcRadius, aStartAngle, aEndAngle, FineSideTolerance);
    // The arc is described by angles and the bulge by its end points, but both become the same
    // kind of range, so one filter serves them.
    const ArcRange bulge = ArcRange::FromBulge(aBulgeNormal, P1, P2, aTurning);
    return CirclesOnArcs(aArcCentre, aArcNormal, aBulgeCentre, aBulgeNormal, aArcRadius, aBulgeRadius, &arc,
                         &bulge, aList);
}

bool BulgeArcBulgeArcIntersection(const TPoint3D& aCentre1, const TPoint3D& aNormal1,
                                  const TPoint3D& aCentre2, const TPoint3D& aNormal2, double aRadius1,
                                  double aRadius2, const TPoint3D& P1a, const TPoint3D& P2a,
                                  const TPoint3D& P1b, const TPoint3D& P2b, bool aTurning1, bool aTurning2,
                                  TPoint3DList& aList) {
    const ArcRange bulge1 = ArcRange::FromBulge(aNormal1, P1a, P2a, aTurning1);
    const ArcRange bulge2 = ArcRange::FromBulge(aNormal2, P1b, P2b, aTurning2);
    return CirclesOnArcs(aCentre1, aNormal1, aCentre2, aNormal2, aRadius1, aRadius2, &bulge1, &bulge2, aList);
}

// An empty polygon gives no points, and an edge between equal vertices is skipped because
// LineLineIntersectionEx refuses it.
bool LinePolygonIntersection(const TPoint3D& P1, const TPoint3D& P2, const TPointList& aPolygon,
                             TPoint3DList& aList, bool aWithinSegments) {
    aList.Clear();
    const size_t n = aPolygon.size();
    for (size_t i = 0; i < n; ++i) {
        const TPoint3D& edgeStart = aPolygon[i];
        // The modulo closes the polygon with an edge from the last vertex to the first.
        const TPoint3D& edgeEnd = aPolygon[(i + 1) % n];
        TPoint3D hit;
        long double s, t;
        if (!LineLineIntersectionEx(P1, P2, edgeStart, edgeEnd, hit, s, t, aWithinSegments, 1e-10L)) continue;
        // Edges stay bounded even when aWithinSegments is false and the line itself is not. A line
        // through a corner meets one edge at t = 1 and the next at t = 0, and the IndexOf test
        // keeps that point single.
        if (-1e-8L <= t && t <= 1.00000001L && aList.IndexOf(hit) == -1) aList.Add(hit);
    }
    return aList.Count() > 0;
}
