#pragma once
// A closed polygon in the plane (the last vertex joins the first) with its cross-section measures,
// point classification, clipping and sorting; the straight line TGerade that clips it.
#include "cad/geometry/Point2D.h"
#include "cad/geometry/ValueList.h"

#include <cstdint>

// The line A x + B y + C = 0.
class TGerade {
public:
    double A() const { return FA; }
    double B() const { return FB; }
    double C() const { return FC; }
    void SetA(double aValue) { FA = aValue; }
    void SetB(double aValue) { FB = aValue; }
    void SetC(double aValue) { FC = aValue; }

    void Clear() { FA = FB = FC = 0; }
    void SetKonstanten(double aA, double aB, double aC) {
        FA = aA;
        FB = aB;
        FC = aC;
    }
    double Value(double x, double y) const { return FA * x + FB * y + FC; }
    double Value(const TPoint2D& P) const { return Value(P.x, P.y); }

private:
    double FA = 0;
    double FB = 0;
    double FC = 0;
};

// The area integrals of x^i y^j up to the third order, and the centroid.
struct TMomentValues {
    double INTx0y0 = 0;
    double INTx1y0 = 0;
    double INTx0y1 = 0;
    double INTx2y0 = 0;
    double INTx1y1 = 0;
    double INTx0y2 = 0;
    double INTx3y0 = 0;
    double INTx2y1 = 0;
    double INTx1y2 = 0;
    double INTx0y3 = 0;
    TPoint2D SchwerPunkt{0, 0};

    void ClearValues() { *this = TMomentValues{}; }
};

enum TPointInPolygonRelationship : uint8_t { piInside, piOnEdge, piOutside };

// Counter-clockwise vertices (y up) give positive areas and moments.
class TPolygon : public geometry::ValueList<TPoint2D> {
public:
    // The signed area.
    double Flaeche() const;
    // The centroid; (0, 0) for a clockwise or degenerate polygon.
    TPoint2D Schwerpunkt() const;
    // Second moments (integrals of y^2, x^2 and x y) with coordinates relative to APoint.
    double Ix(const TPoint2D& APoint) const;
    double Iy(const TPoint2D& APoint) const;
    double Ixy(const TPoint2D& APoint) const;
    // The integrals relative to APoint; the centroid absolute.
    TMomentValues AllMomentValues(const TPoint2D& APoint) const;
    TPointInPolygonRelationship IsPointInPolygon(const TPoint2D& aPoint) const;

    // The part where ALine's value is 0 or negative, into aTarget (which may be this polygon).
    void CutAboveLine(const TGerade& ALine, TPolygon& aTarget) const;
    void CutAboveLine(const TGerade& ALine) { CutAboveLine(ALine, *this); }
    // The part inside Left <= x <= Right, Bottom <= y <= Top (Top the larger y).
    void CutOutsideRect(const TDblRect& ARect, TPolygon& aTarget) const;
    void CutOutsideRect(const TDblRect& ARect) { CutOutsideRect(ARect, *this); }

    void Rotate(const TPoint2D& aCenter, double aAngleInDeg);
    // Ascending by the dot product with aVector; equal products in no particular order.
    void SortByVector(const TPoint2D& aVector);

private:
    // The integral of the squared coordinate aAxis, relative to APoint.
    double SecondMoment(const TPoint2D& APoint, double TPoint2D::*aAxis) const;
    // Calls aEdge(previous, current) for every edge, coordinates relative to aOrigin.
    template <typename EdgeFunction> void ForEachEdge(const TPoint2D& aOrigin, EdgeFunction aEdge) const;
};
