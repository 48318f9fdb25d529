#pragma once
// The light-weight polyline (kind 12): 2D vertices with bulges in the OCS, the elevation Flag38 (applied
// through the OCS matrix), a constant width Flag43 (stored, not drawn), the closed flag in Flag70 and the
// tessellation density Segments (low byte). Arc segments are tessellated into the virtual points, on which
// drawing, extents, picking and selection work; with a thickness and PXFlag (1 top, 2 bottom, 4 walls) the
// outline becomes a prism.
#include "cad/entities/CADEntity.h"
#include "cad/geometry/PointArrays.h"

#include <memory>

class TVertexList;

class TLWPolyline_ : public TCAD_Entity {
public:
    // A vertex per point, with the bulge of the same index (0 where Bulges is shorter).
    TLWPolyline_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                 const TPointList& Points, const TBulgeList& Bulges, double Flag38_, double Flag43_,
                 std::int16_t Flag70_, std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                 TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);
    ~TLWPolyline_() override;

    // Registers the factory's creator of kind 12 and the class for the intersection table.
    static void RegisterEntityKind();

    std::int32_t Flag70() const { return FFlag70; }
    double Flag38() const { return FFlag38; }
    double Flag43() const { return FFlag43; }
    std::int32_t Segments() const { return FSegments; }
    // Exact comparison; a change notifies with both events.
    void SetFlag70(std::int32_t value);
    void SetFlag38(double value);
    void SetFlag43(double value);
    void SetSegments(std::int32_t value);
    bool Closed() const { return (FFlag70 & 1) != 0; }

    TVertexList& VertexList() const { return *FVertexList; }
    const TPointList& VirtualPoints() const { return FVirtualPoints; }

    // Vertex edits without notification: the caller notifies when done.
    void AddPoint(const TPoint3D& P, double B);
    // Raises for an index outside 0..Count.
    void InsertPoint(int Index, const TPoint3D& P, double B);
    // Removes vertex i and notifies; raises for an index outside the list.
    void DeletePoint(int i);
    bool hasBulges() const;
    bool hasWidths() const;

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // Rebuilds the virtual points unless a polyline node is the sender.
    void NotifyChange(TGLPersistent* Sender) override;
    void RebuildExtents() override;
    // The extrusion's matrix with the elevation in front.
    void RebuildOCS_WCS() override;
    void AssignEntity(const TGLPersistent* Source) override;
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // The OCS part of the displacement moves the vertices in the plane, its z the elevation.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    // The base element with "FFlag70", "FFlag38", "FFlag43", "FSegments" and the "VertexList".
    bool SaveToXML(XmlNode* aParentNode, const QString& aName) override;
    bool LoadFromXML(const XmlNode* aEntityNode) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    std::int32_t SortOrder() const override { return 63; }

private:
    void RebuildVirtualPoints();
    // Closed by the flag, or by the first and last virtual points coinciding.
    bool OutlineClosed() const;

    std::int32_t FFlag70;
    double FFlag38 = 0;
    double FFlag43 = 0;
    std::int32_t FSegments = 32;
    TPointList FVirtualPoints;
    std::unique_ptr<TVertexList> FVertexList;
};
