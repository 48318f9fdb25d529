#pragma once
// The viewport (kind 29): a window in paper space around Center through which the document's floor tree is
// drawn with the viewport's own view (target, direction, twist, view centre, view height), masked in the
// stencil buffer by the outline of the clip boundary entity or by the frame (+-Width/2, +-Height/2). Most
// DXF fields are only stored and copied; no property notifies.
//
// Decisions:
// - ID 1 draws nothing. A ViewHeight of 0 draws the frame but no model.
// - A zero ViewDir is taken as (0, 0, 1); a ViewDir straight down (0, 0, -z) takes (1, 0, 0) as its x axis.
// - A boundary entity of a kind without outline counts as a missing one: the rectangular frame.
// - Extents and both selection tests use the drawn frame around Center.
// - A viewport reached again while it draws the floor tree draws nothing in that nested pass.
#include "cad/entities/CADEntity.h"
#include "cad/geometry/Point2D.h"
#include <QStringList>

class TViewport_ : public TCAD_Entity {
public:
    TViewport_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int16_t ColIndex,
               std::int32_t LayerID, std::int32_t LinetypeID, const QString& name_,
               TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the factory's creator of kind 29.
    static void RegisterEntityKind();

    QStringList& FrozenLayers() { return FFrozenlayers; }
    const QStringList& FrozenLayers() const { return FFrozenlayers; }
    std::uint8_t Stackval() const { return FStackval; }
    void SetStackval(std::uint8_t v) { FStackval = v; }
    const TPoint3D& Center() const { return FCenter; }
    void SetCenter(const TPoint3D& v) { FCenter = v; }
    double Width() const { return FWidth; }
    void SetWidth(double v) { FWidth = v; }
    double Height() const { return FHeight; }
    void SetHeight(double v) { FHeight = v; }
    std::uint8_t ID() const { return FID; }
    void SetID(std::uint8_t v) { FID = v; }
    const QString& Clipboundobjecthandle() const { return FClipboundobjecthandle; }
    void SetClipboundobjecthandle(const QString& v) { FClipboundobjecthandle = v; }
    std::uint32_t Statusflags() const { return FStatusflags; }
    void SetStatusflags(std::uint32_t v) { FStatusflags = v; }
    std::uint8_t Rendermode() const { return FRendermode; }
    void SetRendermode(std::uint8_t v) { FRendermode = v; }
    const QString& Plotstylesheetname() const { return FPlotstylesheetname; }
    void SetPlotstylesheetname(const QString& v) { FPlotstylesheetname = v; }
    std::uint8_t UCSVP() const { return FUCSVP; }
    void SetUCSVP(std::uint8_t v) { FUCSVP = v; }
    std::uint8_t UCSIconAtUCSOrigin() const { return FUCSIconAtUCSOrigin; }
    void SetUCSIconAtUCSOrigin(std::uint8_t v) { FUCSIconAtUCSOrigin = v; }
    const TPoint3D& UCSOrg() const { return FUCSOrg; }
    void SetUCSOrg(const TPoint3D& v) { FUCSOrg = v; }
    const TPoint3D& UCSXDir() const { return FUCSXDir; }
    void SetUCSXDir(const TPoint3D& v) { FUCSXDir = v; }
    const TPoint3D& UCSYDir() const { return FUCSYDir; }
    void SetUCSYDir(const TPoint3D& v) { FUCSYDir = v; }
    std::uint8_t UCSOrthoViewType() const { return FUCSOrthoViewType; }
    void SetUCSOrthoViewType(std::uint8_t v) { FUCSOrthoViewType = v; }
    double UCSElevation() const { return FUCSElevation; }
    void SetUCSElevation(double v) { FUCSElevation = v; }
    const QString& UCSObjectHandle() const { return FUCSObjectHandle; }
    void SetUCSObjectHandle(const QString& v) { FUCSObjectHandle = v; }
    const QString& BaseUCSObjectHandle() const { return FBaseUCSObjectHandle; }
    void SetBaseUCSObjectHandle(const QString& v) { FBaseUCSObjectHandle = v; }
    const TPoint3D& ViewTarget() const { return FViewTarget; }
    void SetViewTarget(const TPoint3D& v) { FViewTarget = v; }
    const TPoint3D& ViewDir() const { return FViewDir; }
    void SetViewDir(const TPoint3D& v) { FViewDir = v; }
    // Radians.
    double ViewTwist() const { return FViewTwist; }
    void SetViewTwist(double v) { FViewTwist = v; }
    double ViewHeight() const { return FViewHeight; }
    void SetViewHeight(double v) { FViewHeight = v; }
    const TPoint2D& ViewCenter() const { return FViewCenter; }
    void SetViewCenter(const TPoint2D& v) { FViewCenter = v; }
    double Viewlenslength() const { return FViewlenslength; }
    void SetViewlenslength(double v) { FViewlenslength = v; }
    double ViewFrontClip() const { return FViewFrontClip; }
    void SetViewFrontClip(double v) { FViewFrontClip = v; }
    double ViewBackClip() const { return FViewBackClip; }
    void SetViewBackClip(double v) { FViewBackClip = v; }
    std::uint8_t ViewCircleZoom() const { return FViewCircleZoom; }
    void SetViewCircleZoom(std::uint8_t v) { FViewCircleZoom = v; }
    const TPoint2D& ViewSnapDist() const { return FViewSnapDist; }
    void SetViewSnapDist(const TPoint2D& v) { FViewSnapDist = v; }
    const TPoint2D& ViewGridDist() const { return FViewGridDist; }
    void SetViewGridDist(const TPoint2D& v) { FViewGridDist = v; }
    double ViewSnapAngle() const { return FViewSnapAngle; }
    void SetViewSnapAngle(double v) { FViewSnapAngle = v; }
    const TPoint2D& ViewSnapBase() const { return FViewSnapBase; }
    void SetViewSnapBase(const TPoint2D& v) { FViewSnapBase = v; }
    const QString& Name() const { return FName; }
    void SetName(const QString& v) { FName = v; }

    // Model coordinates to the viewport's own: R(ViewDir) T(ViewTarget) T(-ViewCenter) T(-Center)
    // Rz(-ViewTwist) T(Center) S(Height / ViewHeight), the leftmost acting first.
    Matrix ViewMatrix() const;
    // The clip boundary entity: the document's entity of Clipboundobjecthandle; none when empty or missing.
    TCAD_Entity* ClipBoundary() const;
    // The outline of the boundary in the viewport's coordinates by its kind (circle, ellipse, light-weight
    // polyline, 3D face, spline); empty for other kinds.
    static TPointList ClipOutline(TCAD_Entity& Boundary, const TPoint3D& Center_);

    // Empty: the viewport draws in DoRender.
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {}
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    // The frame corners through the object matrix.
    void RebuildExtents() override;
    // The identity translated by Center; the extrusion plays no part.
    void RebuildOCS_WCS() override;
    void AssignEntity(const TGLPersistent* Source) override;
    // Joins the touched list; offers no snap point.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint, const TFangContextInfo&) override { return false; }
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // Moves nothing; only notifies.
    void Move_(const TPoint3D&) override { NotifyChange(this); }
    std::int32_t SortOrder() const override { return 110; }

private:
    // The five frame points (the first repeated) at height 0 in the viewport's coordinates.
    TPointList FramePoints() const;
    void DrawModel(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);

    QStringList FFrozenlayers;
    std::uint8_t FStackval = 0;
    TPoint3D FCenter{0, 0, 0};
    double FWidth = 0;
    double FHeight = 0;
    std::uint8_t FID = 0;
    QString FClipboundobjecthandle;
    std::uint32_t FStatusflags = 0;
    std::uint8_t FRendermode = 0;
    QString FPlotstylesheetname;
    std::uint8_t FUCSVP = 0;
    std::uint8_t FUCSIconAtUCSOrigin = 0;
    TPoint3D FUCSOrg{0, 0, 0};
    TPoint3D FUCSXDir{0, 0, 0};
    TPoint3D FUCSYDir{0, 0, 0};
    std::uint8_t FUCSOrthoViewType = 0;
    double FUCSElevation = 0;
    QString FUCSObjectHandle;
    QString FBaseUCSObjectHandle;
    TPoint3D FViewTarget{0, 0, 0};
    TPoint3D FViewDir{0, 0, 0};
    double FViewTwist = 0;
    double FViewHeight = 0;
    TPoint2D FViewCenter{0, 0};
    double FViewlenslength = 0;
    double FViewFrontClip = 0;
    double FViewBackClip = 0;
    std::uint8_t FViewCircleZoom = 0;
    TPoint2D FViewSnapDist{0, 0};
    TPoint2D FViewGridDist{0, 0};
    double FViewSnapAngle = 0;
    TPoint2D FViewSnapBase{0, 0};
    QString FName;
    // Set while this viewport draws the floor tree.
    bool FDrawingModel = false;
};
