#pragma once
// The eight corners of a bounding box, zoom scales that fit them into a viewport, box corner lists and
// flag bits.
#include "cad/geometry/Point.h"
#include "cad/geometry/PointArrays.h"

#include <cstdint>
#include <utility>

struct Matrix;

// The margin, in percent, that a zoom to fit leaves around the drawing.
inline constexpr double ZoomMarginPercent = 5;

// Corner k takes x from the maximum when bit 0 of k is set, y by bit 1, z by bit 2.
class TCubePoints {
public:
    // Index 0 .. 7; any other raises the list index error.
    const TPoint3D& Items(int Index) const;
    void SetItems(int Index, const TPoint3D& aValue);

    void Initialize(const TPoint3D& emin, const TPoint3D& emax);
    double MinX() const;
    double MinY() const;
    double MinZ() const;
    double MaxX() const;
    double MaxY() const;
    double MaxZ() const;
    // TransformPoint of every corner (no division by w).
    void Transform(const Matrix& M);
    // The scale at which the governing extent spans 100 units of the viewport's longer side.
    double CalculateScaleFromCubePoints(double Width, double Height) const;
    // The scale that fits the projected corners into the viewport, less the zoom margin.
    double CalculateScaleFromCubePointsPerspective(double Width, double Height,
                                                   const coord_convert& CAD2Screen, const Matrix& OCS) const;

private:
    double Extreme(double TPoint3D::*aCoordinate, bool aMinimum) const;

    TPoint3D FPoints[8]{};
};

// The eight corners in the order of TCubePoints (bit set: the coordinate of aMax).
TPointList GetBoxPointsFromCorners(const TPoint3D& aMax, const TPoint3D& aMin);
// The same corners, each mapped by TransformPointHomogeneous.
TPointList GetTransformedBoxPoints(const TPoint3D& aMax, const TPoint3D& aMin, const Matrix& M);
// aBox: minimum corner first, maximum corner second.
TPointList GetBoxCornerPoints(const std::pair<TPoint3D, TPoint3D>& aBox);

// The bit is taken modulo 32; a byte set has no bits from 8 on.
bool IsFlagBitSet(uint8_t aFlags, int aBit);
bool IsFlagBitSet(int32_t aFlags, int aBit);
void SetFlagBit(uint8_t& aFlags, int aBit, bool aValue);
void SetFlagBit(int32_t& aFlags, int aBit, bool aValue);
