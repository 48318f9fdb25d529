#pragma once
// The growable 2D point container for planar polygon work: signed area, centroid, orientation.
#include "cad/geometry/BasicPointList.h"
#include "cad/geometry/PointArrays.h"

class TPoint2DList : public geometry::BasicPointList<TPoint2D> {
public:
    const std::vector<TPoint2D>& List() const { return FList; }

    using BasicPointList::Add;
    void Add(double aX, double aY) { Add(TPoint2D{aX, aY}); }
    void AddRange(const TPoint2DList& aList);
    void AddRange(const TPointList2D& aList);
    // A null source leaves the list empty.
    void Assign(const TPoint2DList* aSource);
    void FromPointList(const TPointList& aList, TConversionStategy2D3D aConversionStrategy);
    void FromPointList2D(const TPointList2D& aList);

    // Signed area of the closed polygon, positive counter-clockwise; 0 for fewer than three points.
    double Area() const;
    // The centroid of the polygon's area; the zero point for a degenerate polygon.
    TPoint2D CenterOfGravity() const;
    // Area > 0 beyond the relative tolerance.
    bool IsPositiveArrangement() const;
    // Absolute per-coordinate test; aEpsilon 0 means 1e-16.
    bool Contains(const TPoint2D& aValue, float aEpsilon) const;
    void Reverse();

    TPointList ToPointList(TConversionStategy2D3D aConversionStrategy) const;
    TPointList2D ToPointList2D() const { return FList; }
    TPointList2D ToPointList2D(int aStartIndex, int aCount) const { return Range(aStartIndex, aCount); }
};
