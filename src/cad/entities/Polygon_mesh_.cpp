/*
 * Draws and selects a mesh whose virtual points form a grid of M rows by N columns, stored row
 * after row, so point j of row i has index i * N + j. BuildList picks one of three ways: a
 * patterned line type, filled triangle strips between neighbouring rows, or a wire grid. In the
 * last two, bit 1 of Flag70 joins the last row to the first and bit 32 the last column to the
 * first. The index arithmetic holds only while M() and N() match the layout of FVirtualPoints.
 */
#include "cad/entities/Polygon_mesh_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/DrawSteps.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/Line_.h"
#include "cad/geometry/CADEntityUtils.h"

#include <GL/gl.h>

namespace {

void Normal(const TPoint3D& n) {
    glNormal3d(n.x, n.y, n.z);
}

// Applied to cross products before they are normalised, so the tolerance bears on the product of
// two lengths: edges of 1e-7 give at most 1e-14 and count as collapsed.
bool IsZeroVector(const TPoint3D& v) {
    return SamePoint(v, ZeroPoint3D, 1e-12);
}

} // namespace

TPolygon_mesh_::TPolygon_mesh_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr,
                               const TPoint3D& P1_, const TVertexList* VertexList_, std::uint8_t Flag70_,
                               std::uint8_t Flag71_, std::uint8_t Flag72_, std::uint8_t Flag73_,
                               std::uint8_t Flag74_, std::uint8_t Flag75_, std::int16_t ColIndex,
                               std::int32_t LayerID, std::int32_t LinetypeID,
                               TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                               const QString& Entityhandle)
    : TPolyline_(LW, LTS, Visi, Extr, P1_, 0, VertexList_, 0, 0, Flag70_, ColIndex, LayerID, LinetypeID,
                 ParentEntityList_, EntityKind_, Entityhandle),
      Flag71(Flag71_), Flag72(Flag72_), Flag73(Flag73_), Flag74(Flag74_), Flag75(Flag75_) {}

void TPolygon_mesh_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(PolygonMeshKind, [](TCAD_EntityList* list) {
        return std::make_unique<TPolygon_mesh_>(1, 1.0, true, ZAxis3D, TPoint3D{0, 0, 0}, nullptr, 0, 0, 0, 0,
                                                0, 0, 0, 0, 0, list, PolygonMeshKind, QString());
    });
    CADIntersections::RegisterClass<TPolygon_mesh_, TPolyline_>(PolygonMeshKind);
}

void TPolygon_mesh_::AssignEntity(const TGLPersistent* Source) {
    TPolyline_::AssignEntity(Source);
    // A source of another class leaves the five flags as they are.
    if (const auto* source = dynamic_cast<const TPolygon_mesh_*>(Source)) {
        Flag71 = source->Flag71;
        Flag72 = source->Flag72;
        Flag73 = source->Flag73;
        Flag74 = source->Flag74;
        Flag75 = source->Flag75;
    }
}

void TPolygon_mesh_::RebuildExtents() {
    if (GrowByVirtualPoints(false)) MarkExtentsBuilt();
}

void TPolygon_mesh_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    const ScopedGLMatrix pushed;
    // This way returns before MultiplyOCS, so RenderLineType starts without the entity's OCS
    // multiplied on here.
    if (const TCAD_LTypeView* ltype = PatternLineType(*this)) {
        RenderLineType(rci, *ltype, ParentDrawStates);
        return;
    }
    MultiplyOCS(*this);
    // A frame that rasterises nothing gets no vertices, only the normals that end current.
    if (GetPolygonMode() != GL_LINE && (PXFlag() & 1))
        DrawFilled(M(), N(), !rci.rasterisesNothing);
    else if (!rci.rasterisesNothing)
        DrawWire(M(), N());
}

// With submit false no vertex is sent, but the GL state ends as after a full drawing: same current
// normal, texture generation off. DrawWire sets no normal, which is why BuildList can leave it out
// altogether in such a frame.
void TPolygon_mesh_::DrawFilled(int m, int n, bool submit) {
    const auto p = [this](long long u) { return VirtualPoint(u); };
    const bool closedN = (Flag70() & 32) != 0;
    // Besides the closing bit this needs a row and a column, since the closing strip takes u % n.
    const bool closingStrip = (Flag70() & 1) && m > 0 && n > 0;
    // The normal of the strip quad at u, and that of the closing strip's quad (not normalised).
    const auto stripNormal = [&](long long u) {
        TPoint3D normal = (p(u + n) - p(u)).Cross(p(u + 1) - p(u));
        // When p(u) and p(u + n) coincide, the first edge has no length and the next row's edge
        // takes its place. With both at (0,0,0), p(u + 1) at (1,0,0) and p(u + n + 1) at (1,1,0),
        // the product is (0,0,-1). If p(u) and p(u + 1) coincide, both products vanish and the Z
        // axis is used.
        if (IsZeroVector(normal)) normal = (p(u + n + 1) - p(u + n)).Cross(p(u + 1) - p(u));
        if (IsZeroVector(normal)) normal = ZAxis3D;
        return normal.Normalize();
    };
    const auto closingNormal = [&](long long u) { return (p(u % n) - p(u)).Cross(p(u + 1) - p(u)); };
    if (!submit) { // only the last normal set stays current, and texture generation ends off
        // These indices repeat where the loops below set their last normal and must change with
        // them. For m = 3 and n = 4 the closing strip ends with the normal at u = 10, and without
        // it the last strip ends with the one at u = 6.
        if (closingStrip && n > 1)
            Normal(closingNormal((long long)n * m - 2));
        else if (m > 1 && n > 1)
            Normal(stripNormal((long long)(m - 2) * n + n - 2));
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        return;
    }
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    // A strip joins rows i and i + 1, so m rows give m - 1 strips and a single row gives none.
    for (long long i = 0; i + 1 < m; ++i) {
        glBegin(GL_TRIANGLE_STRIP);
        for (long long j = 0; j < n; ++j) {
            const long long u = i * n + j;
            // The last column has no quad to its right, so its vertices keep the normal of the
            // quad before.
            if (j < n - 1) Normal(stripNormal(u));
            GLVertex(p(u));
            GLVertex(p(u + n));
        }
        // Repeating the first column's pair adds the quad from the last column back to the first,
        // still with the last normal set.
        if (closedN) {
            GLVertex(p(i * n));
            GLVertex(p((i + 1) * n));
        }
        glEnd();
    }
    if (closingStrip) {
        // The closing strip from the last row back to the first; its normals are not normalised.
        const long long last = (long long)n * m - 1;
        glBegin(GL_TRIANGLE_STRIP);
        // u runs along the last row and u % n finds the partner in row 0: for m = 3 and n = 4, u
        // goes from 8 to 11 and pairs with 0 to 3.
        for (long long u = (long long)n * (m - 1); u <= last; ++u) {
            if (u < last) Normal(closingNormal(u));
            GLVertex(p(u));
            GLVertex(p(u % n));
        }
        if (closedN) {
            GLVertex(p((long long)n * (m - 1)));
            GLVertex(p(0));
        }
        glEnd();
    }
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
}

// Draws the rows first and then the columns, which covers each grid edge once. Bit 32 leads a row
// back to its first point, bit 1 a column back to row 0.
void TPolygon_mesh_::DrawWire(int m, int n) {
    const auto p = [this](long long u) { return VirtualPoint(u); };
    if (n <= 0) return;
    for (long long i = 0; i < m; ++i) {
        glBegin(GL_LINE_STRIP);
        for (long long j = 0; j < n; ++j)
            GLVertex(p(i * n + j));
        if (Flag70() & 32) GLVertex(p(i * n));
        glEnd();
    }
    for (long long j = 0; j < n; ++j) {
        glBegin(GL_LINE_STRIP);
        for (long long i = 0; i < m; ++i)
            GLVertex(p(i * n + j));
        if (Flag70() & 1) GLVertex(p(j));
        glEnd();
    }
}

bool TPolygon_mesh_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    // Goes past TPolyline_ to the entity base, whose test uses the projected extents box; a point
    // in the box but off the mesh counts as a hit.
    return TCAD_Entity::Is_Point_Inside_Object3D(aPoint, FangContext);
}

bool TPolygon_mesh_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (FVirtualPoints.size() < 3 || !FangContext.map_fn) return false;
    const long long m = M(), n = N();
    const Matrix matrix = ContextMatrix(FangContext);
    // Points are projected once up front, because an inner one belongs to four edges. The pixels
    // keep the grid's order, so the same indices apply.
    std::vector<TPoint> pixels;
    pixels.reserve(std::size_t(m * n));
    for (long long u = 0; u < m * n; ++u)
        pixels.push_back(FangContext.map_fn(VirtualPoint(u), &matrix));
    const auto touches = [&](long long a, long long b) {
        return TCADEntityUtils::IsTouchRect_Line(pixels[std::size_t(a)], pixels[std::size_t(b)], RectP1,
                                                 RectP2);
    };
    // Edges along the rows come first, then those along the columns, and the first hit ends the
    // search. With n = 4, point 5 is joined to 6 in its row and to 9 in its column.
    for (long long i = 0; i < m; ++i)
        for (long long j = 0; j + 1 < n; ++j)
            if (touches(i * n + j, i * n + j + 1)) return true;
    for (long long j = 0; j < n; ++j)
        for (long long i = 0; i + 1 < m; ++i)
            if (touches(i * n + j, (i + 1) * n + j)) return true;
    return false;
}
