#pragma once
// The CIRCLE entity (kind 3): a circle of Radius about P1 in its OCS plane and the engine's solid of
// revolution. By PXFlag (0x1 filled or end disks, 0x2 ring with the inner radius Angle), Thickness and
// TopRadius it is drawn as an outline, a filled disk, a ring, a cylinder, a cone, a capped cylinder or a
// tube. Local coordinates have their origin at the centre.
#include "cad/entities/QuadricPoint_.h"
#include "cad/geometry/PointArrays.h"

#include <functional>

class TCircle_ : public TQuadricPoint_ {
public:
    TCircle_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
             const TPoint3D& P1_, double Radius_, std::int16_t ColIndex, std::int32_t LayerID,
             std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
             const QString& Entityhandle);

    // Registers the factory's creator of kind 3 and the class for the intersection table.
    static void RegisterEntityKind();

    double Radius() const { return FRadius; }
    double TopRadius() const { return FTopRadius; }
    std::uint8_t Segments() const { return FSegments; }
    std::int32_t Loops() const { return FLoops; }
    // Exact comparison; a change notifies with both events.
    void SetRadius(double value);
    void SetTopRadius(double value);
    // Below 3 becomes 3.
    void SetSegments(std::uint8_t value);
    // Below 1 becomes 1.
    void SetLoops(std::int32_t value);
    // The tessellation of the base curve in local coordinates.
    const TPointList& VirtualPoints() const { return FVirtualPoints; }

    // GLU stacks of the walls and loops of the end disks: ceil(|T / (2 pi R)|) within 1..1000 (1 for a
    // radius of 0).
    int CylinderStacks() const;

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void NotifyChange(TGLPersistent* Sender) override;
    // The inherited mode when filled (0x1), otherwise GL_LINE.
    std::uint32_t GetPolygonMode() override;
    void RebuildExtents() override;
    void AssignEntity(const TGLPersistent* Source) override;
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // The centre moved in world coordinates and stored directly; only NotifyChange.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    std::int32_t SortOrder() const override { return 32; }

    virtual void RebuildVirtualPoints();
    virtual bool IsFullCircle() const { return true; }

protected:
    TPointList& MutableVirtualPoints() { return FVirtualPoints; }
    // The top circle (TopRadius, Segments) at z = Thickness.
    TPointList TopPoints() const;
    // The side strip between base points A, B and top points C (above B), D (above A), with texture u from
    // u0 over 1/Segments and v from v0 over dv; the back facing too when TwoSided.
    void DrawSideQuad(TPoint3D A, TPoint3D B, bool TwoSided, double u0, TPoint3D C, TPoint3D D, double v0,
                      double dv) const;
    // The CIRCLE's window, crossing and inside tests.
    bool CircleInsideRect(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2);
    bool CircleTouchRect(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2);
    bool CirclePointInside(TPoint aPoint, const TFangContextInfo& FangContext);
    // The gate of a curve's snap: the snap square touches it or the mouse pixel lies inside.
    bool SnapGate(TPoint P_, const TFangContextInfo& FCI);
    // Local coordinates of a world point: into the OCS (unless the extrusion is +Z), minus the centre.
    std::function<TPoint3D(const TPoint3D&)> WorldToLocal() const;

private:
    void DrawExtruded();
    void DrawFlat();

    double FRadius;
    double FTopRadius;
    std::uint8_t FSegments = 32;
    std::int32_t FLoops = 1;
    TPointList FVirtualPoints;
};
