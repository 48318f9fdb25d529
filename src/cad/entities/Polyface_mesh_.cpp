/*
 * Turns the flat vertex list of a polyface mesh into points and faces, and draws, selects, copies,
 * saves and loads them. GetVirtualPoints derives both lists from the vertices and the two counts;
 * it runs on construction, on a notification and after loading, so the counts have to fit the
 * vertex list by then. Drawing, picking and the touch test take their corners from Triangle and so
 * agree on the shape, while window selection and extents work from the points alone.
 */
#include "cad/entities/Polyface_mesh_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/DrawSteps.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/EntityXML.h"
#include "cad/entities/PolylineSteps.h"
#include "cad/entities/XmlTree.h"
#include "cad/geometry/VertexList.h"

#include <GL/gl.h>
#include <algorithm>

TPolyface_mesh_::TPolyface_mesh_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr,
                                 const TVertexList* VertexList_, double StartWidth_, double EndWidth_,
                                 std::uint8_t Flag70_, std::int32_t PointCount_, std::int32_t FaceCount_,
                                 std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                                 TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                                 const QString& Entityhandle)
    : TPolyline_(LW, LTS, Visi, Extr, TPoint3D{0, 0, 0}, 0, VertexList_, StartWidth_, EndWidth_, Flag70_,
                 ColIndex, LayerID, LinetypeID, ParentEntityList_, EntityKind_, Entityhandle),
      FPointCount(PointCount_), FFaceCount(FaceCount_) {
    // The base constructor runs before the counts are set and cannot reach this class's overrides,
    // so the lists are built here. With the creator's null vertex list both counts are 0 and no
    // vertex is read.
    GetVirtualPoints();
}

void TPolyface_mesh_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(PolyfaceMeshKind, [](TCAD_EntityList* list) {
        return std::make_unique<TPolyface_mesh_>(1, 1.0, true, ZAxis3D, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, list,
                                                 PolyfaceMeshKind, QString());
    });
    CADIntersections::RegisterClass<TPolyface_mesh_, TPolyline_>(PolyfaceMeshKind);
}

// A record's position decides its role: with 4 points and 2 faces, items 0 to 3 give the points
// and items 4 and 5 the faces. An index error leaves the method midway, with the old points
// already cleared.
void TPolyface_mesh_::GetVirtualPoints() {
    const TVertexList& vertices = VertexList();
    const int points = std::max(0, FPointCount), faces = std::max(0, FFaceCount);
    FVirtualPoints.clear();
    for (int i = 0; i < points; ++i)
        FVirtualPoints.push_back(vertices.Item(i).P);
    FFaceList.assign(std::size_t(faces), TPolyFace{{0, 0, 0, 0}});
    for (int f = 0; f < faces; ++f) {
        const TPXVertex& record = vertices.Item(points + f);
        FFaceList[std::size_t(f)] = TPolyFace{{record.Flag71, record.Flag72, record.Flag73, record.Flag74}};
    }
}

// Face indices count from 1 and the point list from 0, so (1, 2, 3) reads points 0, 1 and 2. An
// index of 0 becomes -1, which VirtualPoint answers with the origin. The fourth index stays in the
// face but is not used here.
std::array<TPoint3D, 3> TPolyface_mesh_::Triangle(const TPolyFace& face) const {
    return {VirtualPoint((long long)face.nf[0] - 1), VirtualPoint((long long)face.nf[1] - 1),
            VirtualPoint((long long)face.nf[2] - 1)};
}

void TPolyface_mesh_::NotifyChange(TGLPersistent* Sender) {
    // Rebuilt before the base passes the notification on, so whoever reacts to it finds points and
    // faces that match the vertices. If the rebuild raises, the base is not called.
    GetVirtualPoints();
    TCAD_Entity::NotifyChange(Sender);
}

void TPolyface_mesh_::AssignEntity(const TGLPersistent* Source) {
    const auto* source = dynamic_cast<const TPolyface_mesh_*>(Source);
    // On self-assignment the copying below is skipped, because a vector's assign may not take
    // iterators into the same vector.
    if (source == this) source = nullptr;
    if (source) {
        // The counts first: the notifications of the copy rebuild the faces from the new vertices.
        FPointCount = source->FPointCount;
        FFaceCount = source->FFaceCount;
    }
    TPolyline_::AssignEntity(Source);
    if (source) {
        // The source's own lists replace those just rebuilt. The minimum keeps the range inside
        // the source's list: a count of 8 against 6 stored points copies 6.
        const std::size_t points =
            std::min(source->FVirtualPoints.size(), std::size_t(std::max(0, FPointCount)));
        FVirtualPoints.assign(source->FVirtualPoints.begin(),
                              source->FVirtualPoints.begin() + std::ptrdiff_t(points));
        FFaceList = source->FFaceList;
    }
}

void TPolyface_mesh_::RebuildExtents() {
    if (GrowByVirtualPoints(false)) MarkExtentsBuilt();
}

void TPolyface_mesh_::BuildList(TRenderContextInfo&, TParentDrawStates) {
    const ScopedGLMatrix pushed;
    MultiplyOCS(*this);
    // Filling needs both a brush and fill mode; otherwise the faces are outlines, even in fill
    // mode.
    const bool textured = !PrivateBrush().isEmpty() && GetPolygonMode() == GL_FILL;
    if (textured) {
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    }
    for (const TPolyFace& face : FFaceList) {
        const auto [a, b, c] = Triangle(face);
        // The corner order decides where the normal points: (0,0,0), (1,0,0), (0,1,0) gives
        // (0,0,1), and swapping the last two gives (0,0,-1).
        const TPoint3D n = (b - a).Cross(c - a).Normalize();
        if (textured) {
            // The texture axes follow from the face's normal, so they differ from face to face.
            // Texture generation state may not change between glBegin and glEnd, hence one pair
            // per face and not one for the whole mesh.
            SetEyePlane(GL_S, XAxis3D.FromOcsToWcs(n));
            SetEyePlane(GL_T, YAxis3D.FromOcsToWcs(n));
            glNormal3d(n.x, n.y, n.z);
            glBegin(GL_TRIANGLES);
        } else {
            glBegin(GL_LINE_LOOP);
        }
        GLVertex(a);
        GLVertex(b);
        GLVertex(c);
        glEnd();
    }
    if (textured) {
        // Left on, texture generation would carry over to whatever is drawn next.
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
}

// Tests the three edges of a face's triangle, not its area: a window lying wholly inside a face
// touches no edge and gives false.
bool TPolyface_mesh_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    const Matrix m = ContextMatrix(FangContext);
    const auto touches = [&](const TPoint3D& a, const TPoint3D& b) {
        return PolylineSteps::SegmentTouchesRect(a, b, FangContext.map_fn, m, RectP1, RectP2);
    };
    return std::any_of(FFaceList.begin(), FFaceList.end(), [&](const TPolyFace& face) {
        const auto [a, b, c] = Triangle(face);
        return touches(a, b) || touches(b, c) || touches(a, c);
    });
}

bool TPolyface_mesh_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    const Matrix m = ContextMatrix(FangContext);
    // One face over the point is enough, and the search stops there; a face hidden behind others
    // counts too.
    return std::any_of(FFaceList.begin(), FFaceList.end(), [&](const TPolyFace& face) {
        const auto [a, b, c] = Triangle(face);
        return PolylineSteps::InProjectedPolygon({a, b, c}, aPoint, FangContext.map_fn, m);
    });
}

bool TPolyface_mesh_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix m = ContextMatrix(FangContext);
    // InsideRect gets one point at a time, so a single hit suffices. Points that no face uses
    // count as well.
    return std::any_of(FVirtualPoints.begin(), FVirtualPoints.end(), [&](const TPoint3D& p) {
        return PolylineSteps::InsideRect({p}, RectP1, RectP2, FangContext.map_fn, m);
    });
}

bool TPolyface_mesh_::SaveToXML(XmlNode* aParentNode, const QString& aName) {
    // The base call comes first because the counts are added to the entity's node after it. The
    // face list is not written here, as loading derives it from the vertex records.
    if (!TPolyline_::SaveToXML(aParentNode, aName)) return false;
    XmlNode* node = EntityXMLNode();
    XMLWriteInt(node, QStringLiteral("FPointCount"), FPointCount);
    XMLWriteInt(node, QStringLiteral("FFaceCount"), FFaceCount);
    return true;
}

bool TPolyface_mesh_::LoadFromXML(const XmlNode* aEntityNode) {
    bool result = TPolyline_::LoadFromXML(aEntityNode);
    // The elements may come in any order, so the counts are compared with the vertex list only
    // after the loop. An unreadable count becomes 0 without making the result false.
    XMLForEachEntityField(aEntityNode, [this, &result](const QString& name, const XmlNode* child) {
        if (name == QLatin1String("FPointCount")) {
            if (!XMLReadIntField(child, FPointCount)) FPointCount = 0;
        } else if (name == QLatin1String("FFaceCount")) {
            if (!XMLReadIntField(child, FFaceCount)) FFaceCount = 0;
        } else if (name == QLatin1String("FFaceList")) {
            // GetVirtualPoints replaces this list at the end, so reading it matters only as a
            // check: an index that cannot be converted makes the result false.
            try {
                FFaceList = XMLReadFaceList(child);
            } catch (const EXMLConvertError&) {
                result = false;
            }
        }
    });
    // The counts come from outside: they must describe the vertex list read.
    if (FPointCount < 0 || FFaceCount < 0 ||
        std::int64_t(FPointCount) + std::int64_t(FFaceCount) > std::int64_t(VertexList().Count())) {
        // The sum is taken in 64 bits because two large 32-bit counts could overflow. With 5
        // points, 3 faces and 7 vertices, 8 > 7 clears both counts; otherwise GetVirtualPoints
        // would raise an index error.
        FPointCount = 0;
        FFaceCount = 0;
        result = false;
    }
    GetVirtualPoints();
    return result;
}
