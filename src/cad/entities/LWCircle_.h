#pragma once
// The tessellated circle (kind 38) and the disc (kind 39): a closed polygon of Segments edges about P1 in
// the OCS plane, turned by Angle, kept as virtual points in local coordinates and rebuilt at every change
// notification. With a thickness it is a cylinder (wire, or solid with the fill bit 0x1 of PXFlag), flat
// with the fill bit a disc seen from both sides. The disc adds an inner ring of InnerRadius: a ring, or a
// tube with an inner wall. Neither is made by the list's factory.
#include "cad/entities/QuadricPoint_.h"
#include "cad/geometry/PointArrays.h"

class TLWCircle_ : public TQuadricPoint_ {
public:
    TLWCircle_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
               const TPoint3D& P1_, double Radius_, std::int16_t ColIndex, std::int32_t LayerID,
               std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
               const QString& Entityhandle);

    // Registers the class for the intersection table (the factory makes no kind 38).
    static void RegisterEntityKind();

    double Radius() const { return FRadius; }
    std::uint8_t Segments() const { return FSegments; }
    std::int32_t Loops() const { return FLoops; }
    // Exact comparison; a change notifies with both events.
    void SetRadius(double value);
    // Below 3 becomes 3.
    void SetSegments(std::uint8_t value);
    // Below 1 becomes 1.
    void SetLoops(std::int32_t value);
    // Segments + 1 corner points in local coordinates, the last equal to the first.
    const TPointList& VirtualPoints() const { return FVirtualPoints; }

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // Rebuilds the virtual points, then the entity base's change handling.
    void NotifyChange(TGLPersistent* Sender) override;
    // The inherited mode when filled (0x1), otherwise GL_LINE.
    std::uint32_t GetPolygonMode() override;
    // The outer ring and, with a thickness, the ring raised by it.
    void RebuildExtents() override;
    // Rz(Angle) x T(P1) x OCS: local points are turned, moved to P1, then into the world.
    void RebuildOCS_WCS() override;
    void AssignEntity(const TGLPersistent* Source) override;
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // The centre moved by the world displacement, whatever the extrusion; only NotifyChange.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    std::int32_t SortOrder() const override { return 32; }

    virtual void RebuildVirtualPoints();

protected:
    // The drawing of the outer ring and, when given, the inner ring of InnerRadius.
    void DrawRings(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates, const TPointList* Inner,
                   double InnerRadius);

private:
    void DrawFlat(const TPointList* Inner, double InnerRadius);
    void DrawWire(const TPointList* Inner);
    void DrawSolid(const TPointList* Inner, double InnerRadius);

    double FRadius;
    std::uint8_t FSegments = 32;
    std::int32_t FLoops = 1;
    TPointList FVirtualPoints;
};

class TDisc_ : public TLWCircle_ {
public:
    TDisc_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
           const TPoint3D& P1_, double Radius_, double InnerRadius_, std::int16_t ColIndex,
           std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
           std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the class under the tessellated circle for the intersection table.
    static void RegisterEntityKind();

    // Read and written directly: no notification, and the inner points follow at the next notification.
    double InnerRadius() const { return FInnerRadius; }
    void SetInnerRadius(double value) { FInnerRadius = value; }
    const TPointList& InnerPoints() const { return FInnerPoints; }
    void SetInnerPoints(const TPointList& value) { FInnerPoints = value; }

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void AssignEntity(const TGLPersistent* Source) override;
    // A disc offers no intersection points.
    bool IsIntersection(TPoint, int, const TFangContextInfo&, TFangResult&) override { return false; }
    std::int32_t SortOrder() const override { return 31; }
    void RebuildVirtualPoints() override;

private:
    double FInnerRadius;
    TPointList FInnerPoints;
};
