/*
 * Keeps a view's box as a minimum and maximum per axis and derives its corner points and the
 * scales that fit it into a viewport. Both scale calculations first ask whether the box is flat in
 * X and Y and answer 1 if so. The orthogonal scale is worked out here in extended precision, while
 * the perspective one hands the corners, rounded to double, to the cube point code.
 */
#include "cad/drawing/CADLimits.h"

#include "cad/geometry/CubePoints.h"

#include <cmath>

namespace {

constexpr long double PlanExtentEpsilon = 1e-16L;

TPoint3D Corner(const TCAD_ViewDimensions& limits, bool maximum) {
    auto pick = [maximum](const TCAD_ViewDimension& d) { return double(maximum ? d.Max() : d.Min()); };
    return {pick(limits.X()), pick(limits.Y()), pick(limits.Z())};
}

} // namespace

void TCAD_ViewDimension::Assign(const TCAD_ViewDimension& Source) {
    FMin = Source.FMin;
    FMax = Source.FMax;
}

void TCAD_ViewDimension::Init(long double AMax, long double AMin) {
    FMax = AMax;
    FMin = AMin;
}

void TCAD_ViewDimensions::Assign(const TCAD_ViewDimensions& Source) {
    FXDimension.Assign(Source.FXDimension);
    FYDimension.Assign(Source.FYDimension);
    FZDimension.Assign(Source.FZDimension);
}

void TCAD_ViewDimensions::Init(long double XMax, long double YMax, long double ZMax, long double XMin,
                               long double YMin, long double ZMin) {
    FXDimension.Init(XMax, XMin);
    FYDimension.Init(YMax, YMin);
    FZDimension.Init(ZMax, ZMin);
}

TPointList TCAD_ViewDimensions::GetCubePoints() const {
    // The maximum corner goes first here, whereas Initialize in the perspective scale takes the
    // minimum first.
    return GetBoxPointsFromCorners(Corner(*this, true), Corner(*this, false));
}

bool TCAD_ViewDimensions::HasNoPlanExtent() const {
    // Both axes must be flat: a line along X alone still has an extent and gets a real scale.
    return std::fabs(FXDimension.Max() - FXDimension.Min()) <= PlanExtentEpsilon &&
           std::fabs(FYDimension.Max() - FYDimension.Min()) <= PlanExtentEpsilon;
}

double TCAD_ViewDimensions::CalculateScaleFromLimits(int Width, int Height) const {
    if (HasNoPlanExtent()) return 1;
    const long double dx = FXDimension.Max() - FXDimension.Min();
    const long double dy = FYDimension.Max() - FYDimension.Min();
    const long double w = Width;
    const long double h = Height;
    const long double aspect = w / h;
    long double result;
    // Compares the viewport width with the width the box takes once its height fills the viewport.
    // At 200 x 100, a 10 x 10 box needs 100, so the height governs: 100 / (10 * 2) = 5. A 40 x 10
    // box needs 400, so the width governs: 100 / 40 = 2.5.
    if (w >= dx * (h / dy)) // the height governs
        result = aspect <= 1 ? 100 / dy : 100 / (dy * aspect);
    else
        result = aspect <= 1 ? 100 / (dx * h / w) : 100 / dx;
    return double(result);
}

double TCAD_ViewDimensions::CalculateScaleFromLimitsPerspective(int Width, int Height,
                                                                const coord_convert& CAD2Screen,
                                                                const Matrix& OCS) const {
    if (HasNoPlanExtent()) return 1;
    TCubePoints corners;
    corners.Initialize(Corner(*this, false), Corner(*this, true));
    // Only the size of the factor counts, so a negative result comes back positive.
    return std::fabs(corners.CalculateScaleFromCubePointsPerspective(Width, Height, CAD2Screen, OCS));
}
