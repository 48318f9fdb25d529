/*
 * Keeps a polyline of sampled curve points in step with the spline data and uses it to draw,
 * measure, pick and find the mid snap. NotifyChange sets soPointsDirty and calls
 * RebuildSplinePoints, which samples the control points or, when there are none, first derives
 * them from the fit points. SplinePoints refreshes the cache before handing it out, whereas
 * BuildList and RebuildExtents read it as it stands, so a rebuild has to come before them.
 */
#include "cad/entities/Spline_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/Line_.h"
#include "cad/geometry/CADEntityUtils.h"
#include "cad/geometry/Nurbs.h"
#include "cad/geometry/Point3DList.h"
#include "cad/geometry/Polygon.h"
#include "cad/scene/GLCADConversions.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {

constexpr double SampleTolerance = 0.001;
// How far a fit point is moved towards its predecessor when the curve is built up from fit points.
constexpr double FitPointShift = 1e-5;

// Q moved FitPointShift along the x and y components of the unit vector towards Towards.
TPoint3D ShiftedTowards(const TPoint3D& Q, const TPoint3D& Towards) {
    // The length includes z although only x and y move, so a point straight above its neighbour
    // keeps its place. Moving (10, 0, 0) towards the origin gives (9.99999, 0, 0).
    const TPoint3D d = Towards - Q;
    const double length = d.VectorLength();
    // Coinciding points have no direction; returning here avoids a division by zero.
    if (length == 0) return Q;
    return {Q.x + FitPointShift * d.x / length, Q.y + FitPointShift * d.y / length, Q.z};
}

template <typename T> void CopyInto(std::vector<T>& target, const std::vector<T>& source) {
    // After a hardSet call two entities can share one array, and std::copy must not write onto its
    // own source range. The vector object itself stays in place, so other holders of a shared
    // array see the new values.
    if (&target == &source) return;
    target.resize(source.size());
    std::copy(source.begin(), source.end(), target.begin());
}

} // namespace

TSpline_::TSpline_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, const TPoint3D& P3_,
                   const TPoint3D& P4_, std::int32_t Degree_, std::uint8_t SplineFlag_, std::int16_t ColIndex,
                   std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                   std::uint8_t EntityKind_, const QString& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, 0, ParentEntityList_, EntityKind_,
                  Entityhandle),
      FP3(P3_), FP4(P4_), FSplineFlag(SplineFlag_), FDegree(Degree_) {}

TSpline_::~TSpline_() = default;

void TSpline_::RegisterEntityKind() {
    // The creator yields an open spline of degree 0 without points; the caller has to fill in
    // degree, flag and arrays before there is a curve to sample.
    TCAD_EntityList::RegisterEntityKind(SplineKind, [](TCAD_EntityList* list) {
        return std::make_unique<TSpline_>(1, 1.0, true, ZAxis3D, ZeroPoint3D, ZeroPoint3D, 0, 0, 0, 0, 0,
                                          list, SplineKind, QString());
    });
}

const TPointList& TSpline_::SplinePoints() {
    RebuildSplinePoints();
    return FSplinePoints;
}

void TSpline_::SetSplinePoints(const TPointList& value) {
    CopyInto(FSplinePoints, value);
    Notify();
}

void TSpline_::SetControlPoints(const TPointList4D& value) {
    CopyInto(*FControlPoints, value);
    Notify();
}

void TSpline_::SetFitPoints(const TPointList& value) {
    CopyInto(*FFitPoints, value);
    Notify();
}

void TSpline_::SetKnotValue(const TDoubleArray& value) {
    CopyInto(*FKnotValue, value);
    Notify();
}

// The class dereferences its three arrays without a check, so here and in the two setters below a
// null pointer becomes an empty array.
void TSpline_::hardSetControlPoints(std::shared_ptr<TPointList4D> cp) {
    FControlPoints = cp ? std::move(cp) : std::make_shared<TPointList4D>();
}

void TSpline_::hardSetFitPoints(std::shared_ptr<TPointList> fp) {
    FFitPoints = fp ? std::move(fp) : std::make_shared<TPointList>();
}

void TSpline_::hardSetKnotValue(std::shared_ptr<TDoubleArray> kv) {
    FKnotValue = kv ? std::move(kv) : std::make_shared<TDoubleArray>();
}

void TSpline_::SetP3(const TPoint3D& value) {
    if (SamePoint(value, FP3, PointTolerance)) return;
    FP3 = value;
    Notify();
}

void TSpline_::SetP4(const TPoint3D& value) {
    if (SamePoint(value, FP4, PointTolerance)) return;
    FP4 = value;
    Notify();
}

void TSpline_::RebuildSplinePoints() {
    if (!FSplineOptions.contains(soPointsDirty)) return;
    FSplinePoints.clear();
    TPoint3DList points;
    // One or two control points match neither branch and leave the cache empty. BuildFromFitPoints
    // leaves at least four, so later rebuilds take the first branch; calcDeBoor solves them again
    // from changed fit points.
    if (FControlPoints->size() > 2)
        GetNurbsCurvePoints(*FFitPoints, *FControlPoints, *FKnotValue, FDegree, SampleTolerance, points);
    else if (FControlPoints->empty() && !FFitPoints->empty())
        BuildFromFitPoints(points);
    FSplinePoints = points.ToPointList();
    // Cleared last, so an exception while sampling leaves the flag set and the next read tries
    // again.
    FSplineOptions.exclude(soPointsDirty);
}

// Grows a cubic layout one given point at a time: s fit points go with s + 2 control points and s
// + 6 knots, starting from 2, 4 and 8. With n given points the result has n + 1 fit points, and
// the three results replace the contents of the entity's own arrays.
void TSpline_::BuildFromFitPoints(TPoint3DList& points) {
    const TPointList given = *FFitPoints;
    const TPoint4D first = given.front().ToPoint4d(1);
    TPointList fit{given.front(), given.front()};
    TPointList4D control(4, first);
    TDoubleArray knots(8, 0.0);
    for (std::size_t u = 1; u < given.size(); ++u) {
        const std::size_t f = fit.size();
        // Drops the last entry, the previous point in its exact place, and keeps the shifted copy
        // before it. For A, B, C the list runs A A, then A B' B, then A B' C' C.
        TPointList newFit(fit.begin(), fit.begin() + std::ptrdiff_t(f - 1));
        newFit.push_back(ShiftedTowards(given[u], fit[f - 2]));
        newFit.push_back(given[u]);
        TPointList4D newControl = control;
        newControl.push_back(given[u].ToPoint4d(1));
        TDoubleArray newKnots(f + 7, 0.0);
        // Inner knots advance by the distance between neighbouring fit points, without the tiny
        // step to the last one; the four end knots lie 1 further on. A = (0, 0, 0) and B = (10, 0,
        // 0) give four zeros, 9.99999, then 10.99999 four times.
        for (std::size_t i = 0; i + 1 < f; ++i)
            newKnots[4 + i] = newKnots[3 + i] + newFit[i].Distance(newFit[i + 1]);
        for (std::size_t j = f + 3; j <= f + 6; ++j)
            newKnots[j] = newKnots[f + 2] + 1;
        FitPointsToControlPoints(newControl, newFit, newKnots, ZeroPoint3D, ZeroPoint3D);
        fit = std::move(newFit);
        control = std::move(newControl);
        knots = std::move(newKnots);
    }
    if (FSplineFlag == 1) {
        const std::size_t P = fit.size();
        // Only the exact copy of the last given point is overwritten; its shifted copy at P - 2
        // stays in the fit. The four end knots then follow the length of the closing chord instead
        // of the fixed step of 1.
        fit[P - 1] = fit[0];
        control.back() = fit[0].ToPoint4d(1);
        knots[P + 2] = knots[P + 1] + fit[P - 2].Distance(fit[P - 1]);
        for (std::size_t j = P + 3; j <= P + 5; ++j)
            knots[j] = knots[P + 2];
    }
    // The passes in the loop solve with zero vectors; the end tangents P3 and P4 enter here.
    FitPointsToControlPoints(control, fit, knots, FP3, FP4);
    CopyInto(*FFitPoints, fit);
    CopyInto(*FControlPoints, control);
    CopyInto(*FKnotValue, knots);
    GetNurbsCurvePoints(*FFitPoints, *FControlPoints, *FKnotValue, FDegree, SampleTolerance, points);
}

void TSpline_::calcDeBoor() {
    FitPointsToControlPoints(*FControlPoints, *FFitPoints, *FKnotValue, FP3, FP4);
    // No notification runs here, so the flag is set by hand; without it RebuildSplinePoints would
    // return at once and keep the old samples.
    FSplineOptions.include(soPointsDirty);
    RebuildSplinePoints();
}

void TSpline_::NotifyChange(TGLPersistent* Sender) {
    TCAD_Entity::NotifyChange(Sender);
    FSplineOptions.include(soPointsDirty);
    RebuildSplinePoints();
}

void TSpline_::AssignEntity(const TGLPersistent* Source) {
    TCAD_Entity::AssignEntity(Source);
    auto* source = const_cast<TSpline_*>(dynamic_cast<const TSpline_*>(Source));
    if (!source || source == this) return;
    // The source's getter may rebuild its cache; that changes no data of the source.
    CopyInto(FSplinePoints, source->SplinePoints());
    // The arrays are copied after the getter has run, because for a source with fit points only
    // that call fills its control points and knots and reworks its fit points.
    CopyInto(*FControlPoints, *source->FControlPoints);
    CopyInto(*FFitPoints, *source->FFitPoints);
    CopyInto(*FKnotValue, *source->FKnotValue);
    FP3 = source->FP3;
    FP4 = source->FP4;
    FSplineFlag = source->FSplineFlag;
    FDegree = source->FDegree;
    FKnoteTolerance = source->FKnoteTolerance;
    FControlPointsTolerance = source->FControlPointsTolerance;
    FFitTolerance = source->FFitTolerance;
}

void TSpline_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    glPushMatrix();
    // Pops the matrix on both ways out, the early return for a patterned line type included.
    struct PopEnd {
        ~PopEnd() { glPopMatrix(); }
    } popEnd;
    if (const TCAD_LTypeView* ltype = PatternLineType(*this)) {
        RenderLineType(rci, *ltype, ParentDrawStates);
        return;
    }
    const Matrix* ocs = OCS_WCS();
    const TMatrix4d placement = CADMatrixToGLDblMatrix(ocs ? *ocs : IdentityMatrix);
    glMultMatrixd(placement.data());
    glBegin(GL_LINE_STRIP);
    for (const TPoint3D& p : FSplinePoints)
        glVertex3d(p.x, p.y, p.z);
    glEnd();
}

void TSpline_::RebuildExtents() {
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    for (const TPoint3D& p : FSplinePoints)
        GrowExtents(TransformPoint(p, m));
    if (!FSplinePoints.empty()) MarkExtentsBuilt();
    const DocumentServices* document = Document();
    if (document && document->SPLFrame())
        for (const TPoint4D& c : *FControlPoints)
            GrowExtents(TransformPoint({c.x, c.y, c.z}, m));
}

bool TSpline_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    const TPointList& v = SplinePoints();
    if (v.size() < 2 || !FangContext.map_fn) return false;
    const Matrix m = ContextMatrix(FangContext);
    const auto touches = [&](const TPoint3D& a, const TPoint3D& b) {
        return TCADEntityUtils::IsTouchRect_Line(FangContext.map_fn(a, &m), FangContext.map_fn(b, &m), RectP1,
                                                 RectP2);
    };
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        if (touches(v[i], v[i + 1])) return true;
    return Closed() && touches(v.back(), v.front());
}

bool TSpline_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    const TPointList& v = SplinePoints();
    if (v.empty()) return true;
    if (!FangContext.map_fn) return false;
    const Matrix m = ContextMatrix(FangContext);
    // The corners may come in any order: (50, 80) and (10, 20) give the range 10 to 50 by 20 to
    // 80.
    const TDblRect rect{double(std::min(RectP1.X, RectP2.X)), double(std::min(RectP1.Y, RectP2.Y)),
                        double(std::max(RectP1.X, RectP2.X)), double(std::max(RectP1.Y, RectP2.Y))};
    return std::all_of(v.begin(), v.end(), [&](const TPoint3D& p) {
        const TPoint pixel = FangContext.map_fn(p, &m);
        return TCADEntityUtils::IsPointInRect({double(pixel.X), double(pixel.Y)}, rect);
    });
}

bool TSpline_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    if (!Closed() || !FangContext.map_fn) return false;
    const Matrix m = ContextMatrix(FangContext);
    TPolygon polygon;
    for (const TPoint3D& p : SplinePoints()) {
        const TPoint pixel = FangContext.map_fn(p, &m);
        polygon.Add({double(pixel.X), double(pixel.Y)});
    }
    if (polygon.Count() == 0) return false;
    return polygon.IsPointInPolygon({double(aPoint.X), double(aPoint.Y)}) != piOutside;
}

void TSpline_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!TouchForSnap(P_, FCI, Fangresult, 0)) return;
    TCurveSnap snap(*this, P_, FCI, Fangresult);
    const TPointList4D& control = *FControlPoints;
    if (snap.ModeOn(SnapMode::End) && !control.empty()) {
        // Signed, so that n - 2 is -1 for a single control point and fails the range check instead
        // of wrapping round. Short arrays offer a point twice, for n = 3 the indices 0, 1, 1, 2.
        const std::ptrdiff_t n = std::ptrdiff_t(control.size());
        for (std::ptrdiff_t i : {std::ptrdiff_t(0), std::ptrdiff_t(1), n - 2, n - 1})
            if (i >= 0 && i < n) {
                const TPoint4D& c = control[std::size_t(i)];
                snap.Offer({c.x, c.y, c.z}, SnapMode::End);
            }
    }
    const TPointList& points = SplinePoints();
    if (snap.ModeOn(SnapMode::Mid) && !points.empty()) snap.Offer(points[points.size() / 2], SnapMode::Mid);
}

void TSpline_::Move_(const TPoint3D& Relativ_dPoint) {
    for (TPoint3D& p : FSplinePoints)
        p = p + Relativ_dPoint;
    // The shift is not multiplied by the weight, since x, y and z are stored as plain coordinates;
    // the snaps and extents use them undivided too.
    for (TPoint4D& c : *FControlPoints) {
        c.x += Relativ_dPoint.x;
        c.y += Relativ_dPoint.y;
        c.z += Relativ_dPoint.z;
    }
    for (TPoint3D& p : *FFitPoints)
        p = p + Relativ_dPoint;
    NotifyChange(this);
}
