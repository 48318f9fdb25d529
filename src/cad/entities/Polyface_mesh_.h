#pragma once
// The polyface mesh (kind 15): PointCount point vertices followed by FaceCount face records in the
// POLYLINE's vertex list. The virtual points are the point vertices; each face takes its four 1-based point
// indices from the Flag71..Flag74 of its record. Faces are drawn, picked and selected as the triangle of
// their first three indices; an index outside 1..PointCount reads the origin.
#include "cad/entities/Polyline_.h"

class TPolyface_mesh_ : public TPolyline_ {
public:
    // The POLYLINE with P1 at the origin and thickness 0, then the counts; raises when the vertex list
    // holds fewer than PointCount_ + FaceCount_ vertices.
    TPolyface_mesh_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr,
                    const TVertexList* VertexList_, double StartWidth_, double EndWidth_,
                    std::uint8_t Flag70_, std::int32_t PointCount_, std::int32_t FaceCount_,
                    std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                    TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                    const QString& Entityhandle);

    // Registers the factory's creator of kind 15 and the class (under POLYLINE) for the intersection table.
    static void RegisterEntityKind();

    std::int32_t PointCount() const { return FPointCount; }
    std::int32_t FaceCount() const { return FFaceCount; }
    const TFaceList& FaceList() const { return FFaceList; }

    // Rebuilds the virtual points and the face list from the vertex list; raises (the vertex list's index
    // error) when it holds fewer than PointCount + FaceCount vertices. Negative counts count as 0.
    void GetVirtualPoints();

    // Each face as a triangle: filled with eye-plane textures when textured, else a line loop.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // Always rebuilds the points and faces, then the entity's own notification.
    void NotifyChange(TGLPersistent* Sender) override;
    void RebuildExtents() override;
    void AssignEntity(const TGLPersistent* Source) override;
    // Selected when at least one of its points lies in the window.
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // The POLYLINE elements with "FPointCount" and "FFaceCount".
    bool SaveToXML(XmlNode* aParentNode, const QString& aName) override;
    // False, with both counts 0, when a count is negative, the counts exceed the vertex list or a face
    // index is no integer; it never raises for such input.
    bool LoadFromXML(const XmlNode* aEntityNode) override;
    std::int32_t SortOrder() const override { return 64; }

private:
    // The three corners a face is drawn and picked by.
    std::array<TPoint3D, 3> Triangle(const TPolyFace& face) const;

    std::int32_t FPointCount = 0;
    std::int32_t FFaceCount = 0;
    TFaceList FFaceList;
};
