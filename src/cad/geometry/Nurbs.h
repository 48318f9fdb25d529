#pragma once
// NURBS curves of the DXF kind sampled into polylines, and the control points of a cubic spline through
// given fit points.
#include "cad/geometry/PointArrays.h"
#include "cad/geometry/ValueList.h"

class TPoint3DList;

// The weighted control points (weight in w).
class TNurbsControlList : public geometry::ValueList<TPoint4D> {
public:
    void GetFromPointList(const TPointList4D& PointList);
    void GetFromPointList(const TPointList& PointList, const TDoubleArray& Weights);
    TPoint4D NCP(int Index) const { return Items(Index); }
    // An index beyond the last item appends.
    void SetNCP(int Index, const TPoint4D& aValue);
};

// The knot vector, non-decreasing.
class TNurbsKnotList : public geometry::ValueList<double> {
public:
    void GetFromDoubleArray(const TDoubleArray& DA);
    double NKP(int Index) const { return Items(Index); }
    // An index beyond the last item appends.
    void SetNKP(int Index, double aValue);
};

class TNurbs {
public:
    int Ordnung() const { return FOrdnung; }
    void SetOrdnung(int aValue) { FOrdnung = aValue; }
    TNurbsControlList& ControlPoints() { return FControlPoints; }
    TNurbsKnotList& Knots() { return FKnots; }

    // The curve point at parameter t; the origin where no basis function covers t.
    TPoint3D CurvePoint(double t) const;
    // Adaptive sampling from the first knot to the last knot - tolerance, refined while a span's midpoint
    // deviates from its chord by more than the tolerance.
    TPointList NurbSpline(double tolerance) const;
    // Appends the curve through the fit points, sampled as cubic Bezier segments; with fewer than two fit
    // points NurbSpline with tolerance 0.001.
    void NurbSpline2(double tolerance, const TPointList& fitpoints, TPoint3DList& tmplist3d) const;

private:
    double Basis(int i, int j, double t) const;
    void RefineSpan(double ta, double tb, const TPoint3D& Pa, const TPoint3D& Pb, double tolerance, int depth,
                    TPointList& aResult) const;

    int FOrdnung = 4;
    TNurbsControlList FControlPoints;
    TNurbsKnotList FKnots;
};

// The curve of the spline data (order degree + 1) appended to points. Callers pass the tolerance 0.001.
void GetNurbsCurvePoints(const TPointList& aFitPoints, const TPointList4D& aControlPoints,
                         const TDoubleArray& aKnots, int aDegree, double aTolerance, TPoint3DList& aPoints);
// Control points 1 .. s + 1 of the cubic spline through the fit points Q(0) .. Q(s) with the given end
// tangents, written into aControlPoints (which must hold at least s + 2 entries; weights stay) and returned.
TPointList4D FitPointsToControlPoints(TPointList4D& aControlPoints, const TPointList& aFitPoints,
                                      const TDoubleArray& aKnots, const TPoint3D& aStartTangent,
                                      const TPoint3D& aEndTangent);
