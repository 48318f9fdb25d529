#pragma once
// The polygon mesh (kind 16): an M x N grid of the POLYLINE's virtual points (grid point (i, j) is virtual
// point i * N + j), drawn as a wire grid or as filled triangle strips, closed in M by Flag70 1 and in N by
// Flag70 32. (M, N) is (Flag73, Flag74) for a smoothed surface (Flag75 not 0), else (Flag71, Flag72). Grid
// points past the virtual points read the origin. The grid sizes are not part of the XML form.
#include "cad/entities/Polyline_.h"

class TPolygon_mesh_ : public TPolyline_ {
public:
    // The POLYLINE with thickness 0 and zero widths, then the grid sizes.
    TPolygon_mesh_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, const TPoint3D& P1_,
                   const TVertexList* VertexList_, std::uint8_t Flag70_, std::uint8_t Flag71_,
                   std::uint8_t Flag72_, std::uint8_t Flag73_, std::uint8_t Flag74_, std::uint8_t Flag75_,
                   std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                   TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the factory's creator of kind 16 and the class (under POLYLINE) for the intersection table.
    static void RegisterEntityKind();

    std::uint8_t Flag71 = 0;
    std::uint8_t Flag72 = 0;
    std::uint8_t Flag73 = 0;
    std::uint8_t Flag74 = 0;
    std::uint8_t Flag75 = 0;
    // The active grid size.
    int M() const { return Flag75 != 0 ? Flag73 : Flag71; }
    int N() const { return Flag75 != 0 ? Flag74 : Flag72; }

    // Filled (fill mode on and PXFlag 1) as row strips, else the wire grid.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // The virtual points; without any the extents stay out of date.
    void RebuildExtents() override;
    void AssignEntity(const TGLPersistent* Source) override;
    // Inside the hull of the projected extents box.
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    // The row and column segments of the grid; closing segments are not tested.
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    std::int32_t SortOrder() const override { return 65; }

private:
    // Without submit only the normals are set, not the vertices.
    void DrawFilled(int m, int n, bool submit);
    void DrawWire(int m, int n);
};
