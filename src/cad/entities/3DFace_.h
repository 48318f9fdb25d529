#pragma once
// The 3DFACE entity (kind 13): four corners P1..P4 in the OCS, in boundary order, drawn filled (front and
// back by PXFlag 1 and 2 under the document's fill mode) or as their closed outline; and the SOLID (kind 14),
// a 3DFACE extruded by the thickness into a prism with side walls and caps. Flag70 (invisible edges) is
// stored only. Neither writes its corners to the XML form.
#include "cad/entities/CADEntity.h"

#include <array>

class T3DFace_ : public TCAD_Entity {
public:
    // Flag70 takes the low byte of Flag70_; PXFlag gets 1 and 2 (fill front and back).
    T3DFace_(std::uint8_t LW, double LTS, const TPoint3D& Extr_, bool Visi, const TPoint3D& p1_,
             const TPoint3D& p2_, const TPoint3D& p3_, const TPoint3D& p4_, std::int16_t Flag70_,
             std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
             TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the factory's creator of kind 13 and the class for the intersection table.
    static void RegisterEntityKind();

    const TPoint3D& P1() const { return FPolyPoints[0]; }
    const TPoint3D& P2() const { return FPolyPoints[1]; }
    const TPoint3D& P3() const { return FPolyPoints[2]; }
    const TPoint3D& P4() const { return FPolyPoints[3]; }
    const std::array<TPoint3D, 4>& PolyPoints() const { return FPolyPoints; }
    // Ignored within 1e-10 in each coordinate; otherwise both events.
    void SetP1(const TPoint3D& value) { SetCorner(0, value); }
    void SetP2(const TPoint3D& value) { SetCorner(1, value); }
    void SetP3(const TPoint3D& value) { SetCorner(2, value); }
    void SetP4(const TPoint3D& value) { SetCorner(3, value); }
    std::uint8_t Flag70() const { return FFlag70; }
    void SetFlag70(std::uint8_t value);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // The four corners; a thickness is not included.
    void RebuildExtents() override;
    void AssignEntity(const TGLPersistent* Source) override;
    // Corners, edge midpoints and perpendicular feet from the snap tool's last point; thickness ignored.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    // All corners in the window (and the lifted corners with a thickness); the SOLID's test as well.
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // Inside the convex hull of the corners (and the lifted corners with a thickness); the SOLID's test too.
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // The world displacement taken into the OCS moves all four corners (the SOLID's as well).
    void Move_(const TPoint3D& Relativ_dPoint) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    std::int32_t SortOrder() const override { return 50; }

    // One quadrilateral as the triangle strip A, B, C, D with the normal of (B - A) x (C - A), textured by
    // eye planes when the entity has a material and is filled; nothing for a degenerate one.
    void RenderTopQuad(const TPoint3D& P1_, const TPoint3D& P2_, const TPoint3D& P3_, const TPoint3D& P4_);

protected:
    T3DFace_(std::uint8_t LW, double LTS, const TPoint3D& Extr_, bool Visi, const TPoint3D& p1_,
             const TPoint3D& p2_, const TPoint3D& p3_, const TPoint3D& p4_, std::int16_t Flag70_,
             double Thickness_, std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
             TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);
    // The corners, and with Lifted and a thickness also the corners raised by it.
    std::vector<TPoint3D> Corners(bool Lifted) const;
    // The extents of Corners(Lifted) through the OCS matrix.
    void GrowByCorners(bool Lifted);
    bool FaceTouchesRect(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2);

private:
    void SetCorner(int index, const TPoint3D& value);

    std::array<TPoint3D, 4> FPolyPoints;
    std::uint8_t FFlag70;
};

class TSolid_ : public T3DFace_ {
public:
    // The 3DFACE with Flag70 0 and the thickness stored as it stands.
    TSolid_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& p1_, const TPoint3D& p2_,
            const TPoint3D& p3_, const TPoint3D& p4_, const TPoint3D& Extrusion_, double Thickness_,
            std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
            TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the factory's creator of kind 14 and the class (under 3DFACE) for the intersection table.
    static void RegisterEntityKind();

    // Without a thickness the 3DFACE; otherwise the prism: walls, bottom and top caps facing outwards.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // The corners and, with a thickness, the lifted corners.
    void RebuildExtents() override;
    // The 3DFACE data, then the thickness of a SOLID.
    void AssignEntity(const TGLPersistent* Source) override;
    // The face's outline, then the lifted outline and the vertical edges.
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    std::int32_t SortOrder() const override { return 51; }
};
