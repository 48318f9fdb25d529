/*
 * Samples spline curves into point lists and solves for the control points of a cubic spline
 * through fit points. Sampling takes one of two paths. CurvePoint evaluates the weighted basis
 * functions and RefineSpan bisects the parameter range, or NurbSpline2 turns each pair of
 * neighbouring fit points into a cubic Bezier segment that SubdivideBezier halves. The second path
 * and FitPointsToControlPoints share one layout: d(j) is control point j + 1, and the interval of
 * a segment comes from the knots after the leading ones. Order, control points and knots must be
 * set before sampling.
 */
#include "cad/geometry/Nurbs.h"

#include "cad/geometry/FloatCompare.h"
#include "cad/geometry/Matrix.h"
#include "cad/geometry/Point3DList.h"

#include <cmath>

using geometry::IsZeroWithin;

namespace {

// Halvings of one span at most: bounds the adaptive sampling when the tolerance is zero or negative.
constexpr int MaxRefinementDepth = 16;
constexpr double SingleFitPointTolerance = 0.001;

// Drops the weight without dividing by it, so the coordinates must be stored unmultiplied. Code
// that reads points only through this, such as NurbSpline2, ignores the weights.
TPoint3D Xyz(const TPoint4D& p) {
    return {p.x, p.y, p.z};
}

// P0 and P3 lie on the curve; P1 and P2 only shape it.
struct BezierSegment {
    TPoint3D P0, P1, P2, P3;
};

// The midpoint of the cubic at one half (de Casteljau) and the two halves' inner points.
void SubdivideBezier(const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
                     double tolerance, int depth, TPoint3DList& aResult) {
    // Depths 0 to 15 do work, so one segment gains at most 65535 inner points.
    if (depth >= MaxRefinementDepth) return;
    const TPoint3D m01 = P0.Middle(P1);
    const TPoint3D m12 = P1.Middle(P2);
    const TPoint3D m23 = P2.Middle(P3);
    const TPoint3D m012 = m01.Middle(m12);
    const TPoint3D m123 = m12.Middle(m23);
    const TPoint3D m = m012.Middle(m123);
    // Flat enough means that the curve's midpoint is within the tolerance of the line P0 P3;
    // nothing is added then.
    if (m.DistanceToLine(P0, P3) > tolerance) {
        // Left half, midpoint, right half: this order keeps the points sorted along the curve. P0
        // and P3 are never added here, that is the caller's part.
        SubdivideBezier(P0, m01, m012, m, tolerance, depth + 1, aResult);
        aResult.Add(m);
        SubdivideBezier(m, m123, m23, P3, tolerance, depth + 1, aResult);
    }
}

// (wa * a + wb * b) / (wa + wb), or aFallback when the weights sum to zero within 1e-8.
TPoint3D Blend(double wa, const TPoint3D& a, double wb, const TPoint3D& b, const TPoint3D& aFallback) {
    // Weights 1 and 3 give a / 4 + 3 * b / 4.
    const double sum = wa + wb;
    if (IsZeroWithin(sum, 1e-8)) return aFallback;
    return (a * wa + b * wb) / sum;
}

} // namespace

void TNurbsControlList::GetFromPointList(const TPointList4D& PointList) {
    FItems = PointList;
}

void TNurbsControlList::GetFromPointList(const TPointList& PointList, const TDoubleArray& Weights) {
    Clear();
    for (size_t i = 0; i < PointList.size(); ++i) {
        // Surplus weights are ignored, but a missing one throws and leaves the points before it in
        // the list.
        if (i >= Weights.size()) throw EListIndexOutOfRange(qint64(i));
        FItems.push_back(PointList[i].ToPoint4d(Weights[i]));
    }
}

// Appending leaves no gap: index 7 on a list of three items stores the value at index 3.
void TNurbsControlList::SetNCP(int Index, const TPoint4D& aValue) {
    if (Index >= Count())
        Add(aValue);
    else
        SetItems(Index, aValue);
}

// The values are taken over unsorted and unchecked; CurvePoint relies on their non-decreasing
// order.
void TNurbsKnotList::GetFromDoubleArray(const TDoubleArray& DA) {
    FItems = DA;
}

void TNurbsKnotList::SetNKP(int Index, double aValue) {
    if (Index >= Count())
        Add(aValue);
    else
        SetItems(Index, aValue);
}

TPoint3D TNurbs::CurvePoint(double t) const {
    const int n = FControlPoints.Count();
    if (n == 0) return ZeroPoint3D;
    // An order below 1 is treated as degree 0.
    const int p = std::max(FOrdnung - 1, 0);
    // Cox-de Boor, level by level: N[i] holds N(i, j)(t).
    const int spans = n + p;
    // Four control points of order 4 give 7 spans and need 8 knots.
    if (FKnots.Count() < spans + 1) throw EListIndexOutOfRange(spans);
    const std::vector<double>& knot = FKnots.Values();
    std::vector<double> N(size_t(spans), 0.0);
    // The spans are half-open, so a parameter inside the knot range falls into exactly one and
    // repeated knots form empty spans. At the last knot no span matches.
    for (int i = 0; i < spans; ++i)
        N[size_t(i)] = knot[size_t(i)] <= t && t < knot[size_t(i) + 1] ? 1 : 0;
    for (int j = 1; j <= p; ++j) {
        // Ascending i lets one array serve all levels: N[i + 1] still holds level j - 1 when N[i]
        // is overwritten.
        for (int i = 0; i + j < spans; ++i) {
            const double left = knot[size_t(i + j)] - knot[size_t(i)];
            const double right = knot[size_t(i + j + 1)] - knot[size_t(i + 1)];
            // Repeated knots make the denominator zero; the term then counts as 0 by convention.
            // For the knots 0 0 0 0 1 1 1 1 and t = 0.5 the three levels end in 1/8, 3/8, 3/8,
            // 1/8.
            const double a = left == 0 ? 0 : (t - knot[size_t(i)]) / left * N[size_t(i)];
            const double b = right == 0 ? 0 : (knot[size_t(i + j + 1)] - t) / right * N[size_t(i + 1)];
            N[size_t(i)] = a + b;
        }
    }
    TPoint3D sum = ZeroPoint3D;
    double weightSum = 0;
    for (int i = 0; i < n; ++i) {
        const TPoint4D& cp = FControlPoints.Items(i);
        const double b = N[size_t(i)] * cp.w;
        sum = sum + Xyz(cp) * b;
        weightSum += b;
    }
    // Dividing by the sum makes the curve rational. The sum is also 0 when t lies outside the
    // half-open knot range.
    if (weightSum == 0) return ZeroPoint3D;
    return sum / weightSum;
}

// Adds only points strictly between Pa and Pb, in parameter order; NurbSpline adds the two ends
// itself.
void TNurbs::RefineSpan(double ta, double tb, const TPoint3D& Pa, const TPoint3D& Pb, double tolerance,
                        int depth, TPointList& aResult) const {
    if (depth >= MaxRefinementDepth) return;
    // The parameter interval is halved, not the arc length, so points may be unevenly spaced.
    const double tm = (ta + tb) / 2;
    const TPoint3D pm = CurvePoint(tm);
    if (pm.DistanceToLine(Pa, Pb) > tolerance) {
        RefineSpan(ta, tm, Pa, pm, tolerance, depth + 1, aResult);
        aResult.push_back(pm);
        RefineSpan(tm, tb, pm, Pb, tolerance, depth + 1, aResult);
    }
}

TPointList TNurbs::NurbSpline(double tolerance) const {
    TPointList result;
    if (FKnots.Count() == 0) return result;
    const double t0 = FKnots.Items(0);
    // The tolerance serves as a parameter offset here and as a distance in RefineSpan. Without the
    // offset the end point would be evaluated at the last knot, where CurvePoint returns the
    // origin.
    const double t1 = FKnots.Items(FKnots.Count() - 1) - tolerance;
    const TPoint3D p0 = CurvePoint(t0);
    const TPoint3D p1 = CurvePoint(t1);
    result.push_back(p0);
    RefineSpan(t0, t1, p0, p1, tolerance, 0, result);
    result.push_back(p1);
    return result;
}

void TNurbs::NurbSpline2(double tolerance, const TPointList& fitpoints, TPoint3DList& tmplist3d) const {
    const int s = int(fitpoints.size()) - 1;
    // No segment can be formed from fewer than two fit points, so the knots and control points
    // define the curve and the caller's tolerance is not used.
    if (s <= 0) {
        tmplist3d.AddList(NurbSpline(SingleFitPointTolerance));
        return;
    }
    // Delta(a): the knot interval of segment a; zero outside 0 .. s - 1.
    const auto delta = [&](int a) {
        // The zero beyond both ends lets the formulas below run without special cases for missing
        // neighbours.
        if (a < 0 || a >= s) return 0.0;
        // With order 4, segment 0 spans the knots 3 to 4.
        return FKnots.NKP(a + FOrdnung) - FKnots.NKP(a + FOrdnung - 1);
    };
    // Control point 0 is skipped, as the first fit point takes its place. The highest index read
    // is s + 1.
    const auto d = [&](int j) { return Xyz(FControlPoints.NCP(j + 1)); };
    std::vector<BezierSegment> segments;
    segments.reserve(size_t(s));
    for (int i = 0; i < s; ++i) {
        BezierSegment b{fitpoints[size_t(i)], d(i), d(i + 1), fitpoints[size_t(i) + 1]};
        // Inner segments divide the leg d(i) to d(i + 1) in the ratio of the three neighbouring
        // intervals. Equal intervals put P1 at one third and P2 at two thirds.
        if (i > 0 && i < s - 1) {
            const double S = delta(i - 1) + delta(i) + delta(i + 1);
            if (IsZeroWithin(S, 1e-8)) {
                b.P1 = b.P2 = d(i);
            } else {
                b.P1 = (d(i) * (delta(i) + delta(i + 1)) + d(i + 1) * delta(i - 1)) / S;
                b.P2 = (d(i) * delta(i + 1) + d(i + 1) * (delta(i - 1) + delta(i))) / S;
            }
        }
        // The end segments take their outer inner point straight from d. A single segment passes
        // all four tests, and with a non-zero interval ends with P1 = d(0) and P2 = d(1).
        if (i == 0) b.P1 = d(0);
        if (i == s - 1) b.P2 = d(s);
        if (i == s - 1) b.P1 = Blend(delta(s - 1), d(s - 1), delta(s - 2), d(s), d(s));
        if (i == 0) b.P2 = Blend(delta(1), d(0), delta(0), d(1), d(0));
        segments.push_back(b);
    }
    for (const BezierSegment& b : segments) {
        // Each segment adds only its start, so shared joints appear once; the very last point
        // follows after the loop.
        tmplist3d.Add(b.P0);
        const double polygon = b.P0.Distance(b.P1) + b.P1.Distance(b.P2) + b.P2.Distance(b.P3);
        // A segment shrunk to one point contributes just its start.
        if (!IsZeroWithin(polygon, 1e-10)) SubdivideBezier(b.P0, b.P1, b.P2, b.P3, tolerance, 0, tmplist3d);
    }
    tmplist3d.Add(segments.back().P3);
}

// Works on a temporary curve and appends, so points already in aPoints stay.
void GetNurbsCurvePoints(const TPointList& aFitPoints, const TPointList4D& aControlPoints,
                         const TDoubleArray& aKnots, int aDegree, double aTolerance, TPoint3DList& aPoints) {
    TNurbs nurbs;
    nurbs.SetOrdnung(aDegree + 1);
    nurbs.ControlPoints().GetFromPointList(aControlPoints);
    nurbs.Knots().GetFromDoubleArray(aKnots);
    nurbs.NurbSpline2(aTolerance, aFitPoints, aPoints);
}

TPointList4D FitPointsToControlPoints(TPointList4D& aControlPoints, const TPointList& aFitPoints,
                                      const TDoubleArray& aKnots, const TPoint3D& aStartTangent,
                                      const TPoint3D& aEndTangent) {
    const int s = int(aFitPoints.size()) - 1;
    // With fewer than two fit points nothing is changed.
    if (s < 1) return aControlPoints;
    if (int(aControlPoints.size()) < s + 2) throw EListIndexOutOfRange(s + 1);
    if (int(aKnots.size()) < s + 4) throw EListIndexOutOfRange(s + 3);
    const auto delta = [&](int a) {
        // Assumes a cubic: segment 0 lies between the knots 3 and 4.
        if (a < 0 || a >= s) return 0.0;
        return aKnots[size_t(a + 4)] - aKnots[size_t(a + 3)];
    };
    const auto Q = [&](int i) { return aFitPoints[size_t(i)]; };
    const auto d = [&](int j) { return Xyz(aControlPoints[size_t(j + 1)]); };
    const auto setD = [&](int j, const TPoint3D& p) {
        TPoint4D& cp = aControlPoints[size_t(j + 1)];
        cp.x = p.x;
        cp.y = p.y;
        cp.z = p.z;
    };
    // The derivative at the start of a cubic Bezier is 3 * (P1 - P0) / interval, hence the third.
    // The end tangent is added too, so d(s) lies from the last fit point in the direction of
    // aEndTangent.
    setD(0, Q(0) + aStartTangent * (delta(0) / 3));
    setD(s, Q(s) + aEndTangent * (delta(s - 1) / 3));
    // One unknown remains, so the single equation of the system below is solved directly.
    if (s == 2) {
        const double D = delta(0) + delta(1);
        if (IsZeroWithin(D, 1e-10)) {
            setD(1, Q(1));
        } else {
            const double d0 = delta(0), d1 = delta(1);
            setD(1, (Q(1) * (d0 + d1) - d(0) * (d1 * d1 / D) - d(2) * (d0 * d0 / D)) / (2 * d0 * d1 / D));
        }
    } else if (s > 2) {
        const int n = s - 1;
        TMatrix coefficients(n, n);
        for (int r = 1; r <= n; ++r) {
            const double before = delta(r - 2) + delta(r - 1) + delta(r);
            const double after = delta(r - 1) + delta(r) + delta(r + 1);
            // Row r states that the curve passes through Q(r): alpha * d(r - 1) + beta * d(r) +
            // gamma * d(r + 1) = (delta(r - 1) + delta(r)) * Q(r). Equal intervals of 1 give 1/3,
            // 4/3 and 1/3 against 2 * Q(r) in the inner rows.
            const double alpha = delta(r) * delta(r) / before;
            const double beta = delta(r) * (delta(r - 2) + delta(r - 1)) / before +
                                delta(r - 1) * (delta(r) + delta(r + 1)) / after;
            const double gamma = delta(r - 1) * delta(r - 1) / after;
            // The column comes first, then the row, both counted from 1.
            coefficients.setvalues(r - 1, r, alpha);
            coefficients.setvalues(r, r, beta);
            coefficients.setvalues(r + 1, r, gamma);
        }
        double TPoint3D::*const coordinates[3] = {&TPoint3D::x, &TPoint3D::y, &TPoint3D::z};
        for (double TPoint3D::*coordinate : coordinates) {
            TMatrix rightHandSide(1, n);
            for (int r = 1; r <= n; ++r)
                rightHandSide.setvalues(1, r, (delta(r - 1) + delta(r)) * (Q(r).*coordinate));
            // d(0) and d(s) are already known from the tangents, so their terms move to the
            // right-hand side of the first and last rows.
            const double first = delta(0) + delta(1);
            rightHandSide.setvalues(
                1, 1, rightHandSide.getvalues(1, 1) - delta(1) * delta(1) / first * (d(0).*coordinate));
            const double last = delta(s - 2) + delta(s - 1);
            rightHandSide.setvalues(1, n,
                                    rightHandSide.getvalues(1, n) -
                                        delta(s - 2) * delta(s - 2) / last * (d(s).*coordinate));
            TMatrix system;
            // All three coordinates share the coefficients; solving on a copy keeps them intact
            // for the next one.
            system.CopyFromMatrix(coefficients);
            TMatrix solution;
            system.DreieckSolve_WithPivot(rightHandSide, solution);
            for (int j = 1; j <= n; ++j) {
                // Reading the point back keeps the coordinates solved in earlier passes.
                TPoint3D p = d(j);
                p.*coordinate = solution.getvalues(1, j);
                setD(j, p);
            }
        }
    }
    return aControlPoints;
}
