#pragma once
// The POLYLINE entity (kind 21): vertices with bulges and their own flags in the OCS plus the header values
// (point P1, flag word Flag70: 1 closed, 2 curve-fit, 4 spline-fit, 8 3D polyline; default widths). The
// virtual points (the drawn, hit and measured points) and the spline frame points are derived from the
// vertices; bulges are not expanded. Only 3D polylines draw a continuous outline; any polyline draws
// through a dashed line type. Base of the polygon and polyface meshes.
#include "cad/entities/CADEntity.h"
#include "cad/geometry/PointArrays.h"

#include <memory>

class TVertexList;

class TPolyline_ : public TCAD_Entity {
public:
    // Copies VertexList_ (the caller keeps it); null gives no vertices.
    TPolyline_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, const TPoint3D& P1_,
               double Thickness_, const TVertexList* VertexList_, double StartWidth_, double EndWidth_,
               std::uint8_t Flag70_, std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
               TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);
    ~TPolyline_() override;

    // Registers the factory's creator of kind 21 and the class for the intersection table.
    static void RegisterEntityKind();

    std::int32_t Flag70() const { return FFlag70; }
    double StartWidth() const { return FStartWidth; }
    double EndWidth() const { return FEndWidth; }
    const TPoint3D& P1() const { return FP1; }
    // Exact comparison (P1: within 1e-10 per coordinate); a change notifies with both events.
    void SetFlag70(std::int32_t value);
    void SetStartWidth(double value);
    void SetEndWidth(double value);
    void SetP1(const TPoint3D& value);
    bool Closed() const { return (FFlag70 & 1) != 0; }

    // The vertex positions, bulges ignored; built on each call.
    TPointList PolyPoints() const;
    TVertexList& VertexList() const { return *FVertexList; }
    const TPointList& VirtualPoints() const { return FVirtualPoints; }
    const TPointList& SplineFramePoints() const { return Fsplfrm_pts; }

    // Appends a vertex at P (zero widths, bulge and flags), then NotifyChange without sender.
    void AddPoint(const TPoint3D& P);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // Rebuilds the derived points unless a polyline node or node chain is the sender.
    void NotifyChange(TGLPersistent* Sender) override;
    void RebuildExtents() override;
    // From a polyline: P1, Flag70, the widths and the vertices by value; then the entity data.
    void AssignEntity(const TGLPersistent* Source) override;
    // End points and the midpoints of straight segments; thickness ignored.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // Each vertex through the world: the displacement is a world vector. P1 stays.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    // The base element with "FFlag70", "FStartWidth", "FEndWidth", "FP1" and the "VertexList".
    bool SaveToXML(XmlNode* aParentNode, const QString& aName) override;
    bool LoadFromXML(const XmlNode* aEntityNode) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    std::int32_t SortOrder() const override { return 62; }

protected:
    void RebuildVirtualPoints();
    // Grows the extents by the virtual points through the OCS matrix (and their lifted points with
    // WithLifted and a thickness); false without virtual points.
    bool GrowByVirtualPoints(bool WithLifted);
    // Virtual point i; the origin for an index outside the list.
    TPoint3D VirtualPoint(long long i) const;

    TPointList FVirtualPoints;
    TPointList Fsplfrm_pts;

private:
    TPoint3D FP1;
    std::int32_t FFlag70;
    double FStartWidth;
    double FEndWidth;
    std::unique_ptr<TVertexList> FVertexList;
};
