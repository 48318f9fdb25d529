#pragma once
// The growable 3D point container of the CAD engine: outlines, intersection hits, hatch contours.
#include "cad/geometry/BasicPointList.h"
#include "cad/geometry/PointArrays.h"

#include <functional>

class QByteArray;

class TPoint3DList : public geometry::BasicPointList<TPoint3D> {
public:
    using TPoint3DFunc = std::function<TPoint3D(const TPoint3D&)>;

    int Capacity() const { return int(FList.capacity()); }
    // A value below Count drops the surplus points.
    void SetCapacity(int aValue);

    using BasicPointList::Add;
    void Add(double aX, double aY, double aZ) { Add(TPoint3D{aX, aY, aZ}); }
    void AddList(const TPoint3DList& aList);
    void AddList(const TPointList& aList);
    // A null source leaves the list empty.
    void Assign(const TPoint3DList* aSource);
    // False and no change when aIndex > Count.
    bool Insert(int aIndex, const TPoint3D& aItem);

    // The last index whose point equals aValue; -1 when none.
    int IndexOf(const TPoint3D& aValue) const;
    bool Contains(const TPoint3D& aValue) const;

    double MinZ() const { return Extreme(&TPoint3D::z, true); }
    double MaxZ() const { return Extreme(&TPoint3D::z, false); }
    using BasicPointList::MaxX;
    using BasicPointList::MaxY;
    using BasicPointList::MinX;
    using BasicPointList::MinY;
    // Over the points whose y equals aFixedY; +infinity / -infinity when none qualifies.
    double MinX(double aFixedY) const;
    double MaxX(double aFixedY) const;
    // Over the points whose x equals aFixedX; +infinity / -infinity when none qualifies.
    double MinY(double aFixedX) const;
    double MaxY(double aFixedX) const;
    // Count > 0; an empty list gives +infinity minima and -infinity maxima.
    bool GetBoundingCube(double& aMinX, double& aMinY, double& aMinZ, double& aMaxX, double& aMaxY,
                         double& aMaxZ) const;
    // The largest distance between two points; 0 for fewer than two.
    double MaxDistance() const;

    using BasicPointList::Move;
    void Move(double aX, double aY, double aZ) { Move(TPoint3D{aX, aY, aZ}); }
    void Rotate(const TPoint3D& aCenter, const TPoint3D& aAxis, double aAngleInDeg);
    void SetX(double aNewXValue);
    void SetY(double aNewYValue);
    void SetZ(double aNewZValue);
    void Transform(const Matrix& aMatrix);
    void Untransform(const Matrix& aMatrix);
    void FromOcsToWcs(const TPoint3D& aOcsAxis);
    void FromWcsToOcs(const TPoint3D& aOcsAxis);
    void UpdateAll(const TPoint3DFunc& aFunc);
    // Ascending by the dot product with aVector.
    void SortByVector(const TPoint3D& aVector);

    TPointList ToPointList() const { return FList; }
    TPointList ToPointList(int aStartIndex, int aCount) const { return Range(aStartIndex, aCount); }
    TPointList2D ToPointList2D(TConversionStategy2D3D aConversionStrategy) const;
    TPointList4D ToPointList4D(double aW) const;

    // Little-endian: a 32-bit count, then x, y, z of every point as doubles multiplied by aFaktor. The
    // stream is cut to exactly that size.
    void SaveToStream(QByteArray& aStream, double aFaktor) const;
    // Reads the points as stored (no factor); stops at the first incomplete point, keeping those read.
    void LoadFromSream(const QByteArray& aStream);
};
