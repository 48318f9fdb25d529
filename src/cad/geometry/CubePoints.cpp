/*
 * Keeps a box as eight corners, so that it can be moved by a matrix and still be measured. Extreme
 * scans the corners for the smallest or largest coordinate; the flat zoom scale is worked out from
 * those extents, while the perspective one measures the corners after projection to pixels.
 * GetBoxPointsFromCorners sets the corner order that the class and the free box functions share.
 * The flag functions work on single bits through one common mask.
 */
#include "cad/geometry/CubePoints.h"

#include "cad/geometry/FloatCompare.h"
#include "cad/geometry/MatrixUtils.h"
#include "platform/RuntimeErrors.h"

#include <algorithm>
#include <cmath>

namespace {

// Extremes are exact for coordinates of magnitude up to this start value.
constexpr double RunningMinimumStart = 2147483647;
constexpr double RunningMaximumStart = -2147483647;

// Masking with 31 keeps the shift defined for every aBit: 33 selects bit 1 and -1 selects bit 31.
uint32_t FlagMask(int aBit) {
    return uint32_t(1) << (unsigned(aBit) & 31u);
}

} // namespace

const TPoint3D& TCubePoints::Items(int Index) const {
    if (Index < 0 || Index > 7) throw EListIndexOutOfRange(Index);
    return FPoints[Index];
}

void TCubePoints::SetItems(int Index, const TPoint3D& aValue) {
    if (Index < 0 || Index > 7) throw EListIndexOutOfRange(Index);
    FPoints[Index] = aValue;
}

void TCubePoints::Initialize(const TPoint3D& emin, const TPoint3D& emax) {
    // The helper takes the maximum corner first, the reverse of this method's parameters.
    const TPointList corners = GetBoxPointsFromCorners(emax, emin);
    std::copy(corners.begin(), corners.end(), FPoints);
}

double TCubePoints::Extreme(double TPoint3D::*aCoordinate, bool aMinimum) const {
    double result = aMinimum ? RunningMinimumStart : RunningMaximumStart;
    for (const TPoint3D& p : FPoints)
        result = aMinimum ? std::min(result, p.*aCoordinate) : std::max(result, p.*aCoordinate);
    return result;
}

double TCubePoints::MinX() const {
    return Extreme(&TPoint3D::x, true);
}
double TCubePoints::MinY() const {
    return Extreme(&TPoint3D::y, true);
}
double TCubePoints::MinZ() const {
    return Extreme(&TPoint3D::z, true);
}
double TCubePoints::MaxX() const {
    return Extreme(&TPoint3D::x, false);
}
double TCubePoints::MaxY() const {
    return Extreme(&TPoint3D::y, false);
}
double TCubePoints::MaxZ() const {
    return Extreme(&TPoint3D::z, false);
}

// After a rotation a corner's index no longer tells which extreme it holds, which is why Extreme
// looks at all eight.
void TCubePoints::Transform(const Matrix& M) {
    for (TPoint3D& p : FPoints)
        p = TransformPoint(p, M);
}

double TCubePoints::CalculateScaleFromCubePoints(double Width, double Height) const {
    const double dx = MaxX() - MinX();
    const double dy = MaxY() - MinY();
    if (geometry::IsFineZero(dx) && geometry::IsFineZero(dy)) return 1;
    const double aspect = Width / Height;
    // Asks whether the width still fits once the height fills the viewport. For a 20 x 10 box in
    // 200 x 100 it just does (200 >= 20 * 10), aspect is 2 and the scale is 100 / (2 * 10) = 5.
    // With dy = 0 the right side is infinite and dx governs.
    if (Width >= dx * (Height / dy)) return aspect <= 1 ? 100 / dy : 100 / (aspect * dy);
    return aspect <= 1 ? 100 / (dx * Height / Width) : 100 / dx;
}

double TCubePoints::CalculateScaleFromCubePointsPerspective(double Width, double Height,
                                                            const coord_convert& CAD2Screen,
                                                            const Matrix& OCS) const {
    if (geometry::IsFineZero(MaxX() - MinX()) && geometry::IsFineZero(MaxY() - MinY())) return 1;
    double minX = RunningMinimumStart, minY = RunningMinimumStart;
    double maxX = RunningMaximumStart, maxY = RunningMaximumStart;
    for (const TPoint3D& corner : FPoints) {
        const TPoint pixel = CAD2Screen(corner, &OCS);
        minX = std::min<double>(minX, pixel.X);
        maxX = std::max<double>(maxX, pixel.X);
        minY = std::min<double>(minY, pixel.Y);
        maxY = std::max<double>(maxY, pixel.Y);
    }
    // An extent of no pixels counts as one pixel, which avoids a division by zero. Corners
    // spanning 400 x 100 pixels in an 800 x 600 viewport give sx = 2 and sy = 6, so the result is
    // 2 * 0.95 = 1.9.
    const double sy = minY == maxY ? Height : Height / (maxY - minY);
    const double sx = minX == maxX ? Width : Width / (maxX - minX);
    return std::min(sx, sy) * (1 - ZoomMarginPercent / 100);
}

TPointList GetBoxPointsFromCorners(const TPoint3D& aMax, const TPoint3D& aMin) {
    TPointList result(8);
    for (int k = 0; k < 8; ++k)
        result[size_t(k)] = {(k & 1) ? aMax.x : aMin.x, (k & 2) ? aMax.y : aMin.y, (k & 4) ? aMax.z : aMin.z};
    return result;
}

TPointList GetTransformedBoxPoints(const TPoint3D& aMax, const TPoint3D& aMin, const Matrix& M) {
    TPointList result = GetBoxPointsFromCorners(aMax, aMin);
    for (TPoint3D& p : result)
        p = TransformPointHomogeneous(p, M);
    return result;
}

TPointList GetBoxCornerPoints(const std::pair<TPoint3D, TPoint3D>& aBox) {
    return GetBoxPointsFromCorners(aBox.second, aBox.first);
}

bool IsFlagBitSet(uint8_t aFlags, int aBit) {
    return (aFlags & FlagMask(aBit)) != 0;
}

bool IsFlagBitSet(int32_t aFlags, int aBit) {
    return (uint32_t(aFlags) & FlagMask(aBit)) != 0;
}

void SetFlagBit(uint8_t& aFlags, int aBit, bool aValue) {
    const uint32_t mask = FlagMask(aBit);
    // Narrowing to a byte discards mask bits from 8 on, so setting such a bit changes nothing.
    aFlags = uint8_t(aValue ? (aFlags | mask) : (aFlags & ~mask));
}

void SetFlagBit(int32_t& aFlags, int aBit, bool aValue) {
    const uint32_t mask = FlagMask(aBit);
    // The work is done unsigned so that bit 31, the sign bit, is handled like the others.
    aFlags = int32_t(aValue ? (uint32_t(aFlags) | mask) : (uint32_t(aFlags) & ~mask));
}
