#pragma once
// The SPLINE entity (kind 19): degree, flags, knot vector, weighted control points and fit points with end
// tangents. It draws, measures and picks a cached polyline of sampled curve points, rebuilt from the
// spline data whenever they change; a spline given by fit points only gets its control points and knots
// on the first rebuild. Its matrix is always the identity, so every point is a world point.
#include "cad/entities/CADEntity.h"
#include "cad/geometry/PointArrays.h"

#include <memory>

class TPoint3DList;

#define FASTRION_TSplineOption_VALUES(X) X(soPointsDirty)
FASTRION_ENUM(TSplineOption, uint8_t, "Spline_", FASTRION_TSplineOption_VALUES)
using TSplineOptions = EnumSet<TSplineOption>;

class TSpline_ : public TCAD_Entity {
public:
    TSpline_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, const TPoint3D& P3_,
             const TPoint3D& P4_, std::int32_t Degree_, std::uint8_t SplineFlag_, std::int16_t ColIndex,
             std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
             std::uint8_t EntityKind_, const QString& Entityhandle);
    // Releases the arrays without notifying: nobody is told of an entity that is being freed.
    ~TSpline_() override;

    // Registers the factory's creator of kind 19.
    static void RegisterEntityKind();

    // The sampled points, rebuilt first while soPointsDirty is set; raises what the rebuild raises (the
    // cache then stays empty and dirty).
    const TPointList& SplinePoints();
    // The points are copied in; the notification then rebuilds them from the spline data.
    void SetSplinePoints(const TPointList& value);
    // The entity's own arrays: writing into them changes the entity (without notification).
    TPointList4D& ControlPoints() { return *FControlPoints; }
    TPointList& FitPoints() { return *FFitPoints; }
    TDoubleArray& KnotValue() { return *FKnotValue; }
    // Copied into the entity's own array; always notifies.
    void SetControlPoints(const TPointList4D& value);
    void SetFitPoints(const TPointList& value);
    void SetKnotValue(const TDoubleArray& value);
    // The entity's field refers to the given array itself; no copy, no notification, the cache stays.
    void hardSetControlPoints(std::shared_ptr<TPointList4D> cp);
    void hardSetFitPoints(std::shared_ptr<TPointList> fp);
    void hardSetKnotValue(std::shared_ptr<TDoubleArray> kv);
    void hardSetP3(const TPoint3D& p) { FP3 = p; }
    void hardSetP4(const TPoint3D& p) { FP4 = p; }

    const TPoint3D& P3() const { return FP3; }
    const TPoint3D& P4() const { return FP4; }
    // Ignored within 1e-10 in every coordinate.
    void SetP3(const TPoint3D& value);
    void SetP4(const TPoint3D& value);
    double KnoteTolerance() const { return FKnoteTolerance; }
    double ControlPointsTolerance() const { return FControlPointsTolerance; }
    double FitTolerance() const { return FFitTolerance; }
    void SetKnoteTolerance(double value) { StoreAndNotify(FKnoteTolerance, value); }
    void SetControlPointsTolerance(double value) { StoreAndNotify(FControlPointsTolerance, value); }
    void SetFitTolerance(double value) { StoreAndNotify(FFitTolerance, value); }
    std::uint8_t SplineFlag() const { return FSplineFlag; }
    void SetSplineFlag(std::uint8_t value) { StoreAndNotify(FSplineFlag, value); }
    std::int32_t Degree() const { return FDegree; }
    void SetDegree(std::int32_t value) { StoreAndNotify(FDegree, value); }
    const TDoubleArray& Weights() const { return FWeights; }
    TSplineOptions SplineOptions() const { return FSplineOptions; }
    bool Closed() const { return FSplineFlag == 1; }

    // Interpolates the fit points into the existing control points 1 .. s + 1 (the array is not resized)
    // with the tangents P3 and P4, then rebuilds the sampled points; no notification.
    void calcDeBoor();

    // The base notification, then the sampled points are rebuilt at once.
    void NotifyChange(TGLPersistent* Sender) override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // The sampled points as they stand, and the control points too when the header's SPLFrame is set.
    void RebuildExtents() override;
    // Sampled points, control and fit points, tangents, flags, degree and tolerances of a spline source;
    // the weights array and the options stay.
    void AssignEntity(const TGLPersistent* Source) override;
    // End snaps at control points 0, 1, n - 2 and n - 1; the mid snap at the middle sampled point.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    // Every sampled point in the window; a spline without points counts as inside.
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // Only a closed spline has an inside: the polygon of its sampled points, edges included.
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    // The segments of the sampled points, and the closing chord of a closed spline.
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // Sampled, control (weights kept) and fit points move; the tangents stay.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    // A spline offers no intersection snap points.
    bool IsIntersection(TPoint, int, const TFangContextInfo&, TFangResult&) override { return false; }
    std::int32_t SortOrder() const override { return 23; }

private:
    void RebuildSplinePoints();
    // Builds control points and knots from the fit points, point by point, and samples the result.
    void BuildFromFitPoints(TPoint3DList& points);

    TPointList FSplinePoints;
    std::shared_ptr<TPointList4D> FControlPoints = std::make_shared<TPointList4D>();
    std::shared_ptr<TPointList> FFitPoints = std::make_shared<TPointList>();
    std::shared_ptr<TDoubleArray> FKnotValue = std::make_shared<TDoubleArray>();
    TDoubleArray FWeights;
    TPoint3D FP3;
    TPoint3D FP4;
    double FKnoteTolerance = 0;
    double FControlPointsTolerance = 0;
    double FFitTolerance = 0;
    std::uint8_t FSplineFlag;
    std::int32_t FDegree;
    TSplineOptions FSplineOptions{soPointsDirty};
};
