#pragma once
// The limits of what a view has to show: an axis-aligned box in CAD coordinates, one minimum and maximum
// per axis in extended precision, and the scene scales that fit it into a viewport.
#include "cad/geometry/Point.h"
#include "cad/geometry/PointArrays.h"

struct Matrix;

class TCAD_ViewDimension {
public:
    long double Min() const { return FMin; }
    void SetMin(long double value) { FMin = value; }
    long double Max() const { return FMax; }
    void SetMax(long double value) { FMax = value; }

    void Assign(const TCAD_ViewDimension& Source);
    // Maximum first.
    void Init(long double AMax, long double AMin);

private:
    long double FMin = 0;
    long double FMax = 0;
};

// Nothing keeps Min <= Max; builders of limits start an empty box at 2147483647 / -2147483647.
class TCAD_ViewDimensions {
public:
    TCAD_ViewDimensions() = default;
    TCAD_ViewDimensions(const TCAD_ViewDimensions&) = delete;
    TCAD_ViewDimensions& operator=(const TCAD_ViewDimensions&) = delete;

    TCAD_ViewDimension& X() { return FXDimension; }
    TCAD_ViewDimension& Y() { return FYDimension; }
    TCAD_ViewDimension& Z() { return FZDimension; }
    const TCAD_ViewDimension& X() const { return FXDimension; }
    const TCAD_ViewDimension& Y() const { return FYDimension; }
    const TCAD_ViewDimension& Z() const { return FZDimension; }

    void Assign(const TCAD_ViewDimensions& Source);
    void Init(long double XMax, long double YMax, long double ZMax, long double XMin, long double YMin,
              long double ZMin);

    // The eight corners, x fastest, then y, then z, each rounded to double.
    TPointList GetCubePoints() const;
    // The scene scale at which the X/Y extent fits a Width x Height viewport of an orthogonal camera with
    // focal length 1; 1 for a box without X and Y extent.
    double CalculateScaleFromLimits(int Width, int Height) const;
    // The factor for the current scene scale that fits the projected corners into the viewport, less a
    // margin of 5 percent; 1 for a box without X and Y extent.
    double CalculateScaleFromLimitsPerspective(int Width, int Height, const coord_convert& CAD2Screen,
                                               const Matrix& OCS) const;

private:
    bool HasNoPlanExtent() const;

    TCAD_ViewDimension FYDimension;
    TCAD_ViewDimension FXDimension;
    TCAD_ViewDimension FZDimension;
};
