#pragma once
// The LEADER entity (kind 31): vertices in world coordinates with an arrowhead at the first one and an
// optional horizontal hook at the last one, drawn as straight segments or as a cubic spline through the
// vertices. Arrow size, gap and arrow block come from the dimension style named by DimstyleObjHandle (the
// document's standard style stands in). The matrix is the identity; the extrusion is the arrowhead's normal.
#include "cad/entities/CADEntity.h"
#include "cad/entities/Spline_.h"
#include "cad/geometry/PointArrays.h"

class TCAD_DimStyleView;

class TLeader_ : public TCAD_Entity {
public:
    TLeader_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int16_t ColIndex,
             std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
             std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the factory's creator of kind 31.
    static void RegisterEntityKind();

    // The setters ignore an equal value (points within 1e-10, strings exactly); otherwise both events.
    std::uint8_t PathType() const { return FPathType; }
    void SetPathType(std::uint8_t value) { StoreAndNotify(FPathType, value); }
    std::uint8_t ArrowheadOn() const { return FArrowheadon; }
    void SetArrowheadOn(std::uint8_t value) { StoreAndNotify(FArrowheadon, value); }
    std::uint8_t HooklineOnXDir() const { return FHooklineonxdir; }
    void SetHooklineOnXDir(std::uint8_t value) { StoreAndNotify(FHooklineonxdir, value); }
    std::uint8_t HasHookLine() const { return Fhashookline; }
    void SetHasHookLine(std::uint8_t value) { StoreAndNotify(Fhashookline, value); }
    std::int16_t AnnoType() const { return Fannotype; }
    void SetAnnoType(std::int16_t value) { StoreAndNotify(Fannotype, value); }
    std::int16_t ColorForByBlock() const { return FColorForByBlock; }
    void SetColorForByBlock(std::int16_t value) { StoreAndNotify(FColorForByBlock, value); }
    double AnnoHeight() const { return FAnnoheight; }
    void SetAnnoHeight(double value) { StoreAndNotify(FAnnoheight, value); }
    double Annowidth() const { return FAnnowidth; }
    void SetAnnowidth(double value) { StoreAndNotify(FAnnowidth, value); }
    const TPoint3D& XDir() const { return FXdir; }
    void SetXDir(const TPoint3D& value);
    const TPoint3D& OffsetToBlockInsp() const { return FOffsetToBlockInsPt; }
    void SetOffsetToBlockInsp(const TPoint3D& value);
    const QString& DimstyleObjHandle() const { return FDimstyleObjHandle; }
    void SetDimstyleObjHandle(const QString& value) { StoreAndNotify(FDimstyleObjHandle, value); }
    const QString& AnnotationHandle() const { return FAnnotationhandle; }
    void SetAnnotationHandle(const QString& value) { StoreAndNotify(FAnnotationhandle, value); }
    TSplineOptions SplineOptions() const { return FSplineOptions; }
    void SetSplineOptions(TSplineOptions value);

    // The vertices in drawing order (vertex 0 carries the arrowhead). The owner fills them; SetLeaderPoints
    // stores and notifies.
    const TPointList& LeaderPoints() const { return FLeaderPoints; }
    void SetLeaderPoints(const TPointList& value);
    // The cached spline path of the last drawing (world coordinates).
    const TPointList& SplinePoints() const { return FSplinePoints; }
    const TPointList4D& ControlPoints() const { return FControlPoints; }
    const TDoubleArray& KnotValues() const { return FKnotValue; }

    // The style named by DimstyleObjHandle; none when the document has no such style.
    const TCAD_DimStyleView* DimStyle() const;
    // DIMASZ x DIMSCALE of the style when positive, else of the standard style.
    double GetArrowSize() const;
    // |DIMGAP| x DIMSCALE of the style, or of the standard style without one.
    double GetGap() const;
    // The point at which the drawn path passes vertex Index; (0, 0, 0) for an index beyond the vertices.
    TPoint3D GetLeaderPoint(int Index);
    // Whether the last segment lies within 15 degrees of the extrusion frame's X axis (either way).
    bool IsLastSegmentHorizontal();

    // The spline caches: chord-length knots, control points (through the tridiagonal system), sampled
    // points. CalcControlPoints ends with CalcSplinePoints; both raise when the system is singular.
    void CalcKnotValues();
    double KnotSpan(int j) const;
    void CalcControlPoints();
    TPointList CalcSplinePoints();

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void NotifyChange(TGLPersistent* Sender) override;
    // The stored vertices only.
    void RebuildExtents() override;
    void AssignEntity(const TGLPersistent* Source) override;
    // End-point snaps of the stored vertices.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    // The straight segments between the stored vertices (also for a spline path).
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    std::int32_t SortOrder() const override { return 42; }

private:
    // The set-back q: DIMASZ of the style without DIMSCALE, the standard style's when none or not positive.
    double SetBack() const;
    // XDir along the hook (HooklineOnXDir 1), else -XDir.
    TPoint3D HookDirection() const;
    // Q(i) for i < n - 1, the raw last vertex for i = n - 1.
    std::vector<TPoint3D> FitPoints();
    // Rebuilds the spline caches when dirty; false when the system could not be solved (the path is then
    // drawn straight).
    bool PrepareSpline();
    void DrawSplinePath(const TCAD_DimStyleView* Style, double ArrowSize, double Gap, TRenderContextInfo& rci,
                        TParentDrawStates ParentDrawStates);
    void DrawStraightPath(const TCAD_DimStyleView* Style, double ArrowSize, double Gap,
                          TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    // The filled triangle with its tip at vertex 0, pointing along u, base centre Base.
    void DrawDefaultArrowhead(const TPoint3D& u, const TPoint3D& Base, double ArrowSize) const;
    // The style's arrow block at vertex 0, turned towards the tip and scaled by Factor.
    void DrawArrowBlock(const TCAD_DimStyleView& Style, double Factor, TRenderContextInfo& rci,
                        TParentDrawStates ParentDrawStates);

    std::uint8_t FPathType = 0;
    std::uint8_t FArrowheadon = 1;
    std::uint8_t FHooklineonxdir = 1;
    std::uint8_t Fhashookline = 0;
    std::int16_t Fannotype = 0;
    std::int16_t FColorForByBlock = 0;
    double FAnnoheight = 0;
    double FAnnowidth = 0;
    TPoint3D FXdir{0, 0, 0};
    TPoint3D FOffsetToBlockInsPt{0, 0, 0};
    QString FDimstyleObjHandle;
    QString FAnnotationhandle;
    TPointList FSplinePoints;
    TPointList4D FControlPoints;
    TDoubleArray FKnotValue;
    TSplineOptions FSplineOptions{soPointsDirty};
    TPointList FLeaderPoints;
};
