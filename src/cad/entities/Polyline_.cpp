/*
 * Keeps the POLYLINE's vertices and derives from them the point lists that drawing, extents and
 * hit tests read. An edit passes through NotifyChange, which rebuilds these lists before the base
 * class is told; construction, loading and moving also rebuild them directly. Vertex snaps read
 * the vertex list itself, because they need the bulges. Code that changes the vertices or the flag
 * word must have the lists rebuilt before they are read again.
 */
#include "cad/entities/Polyline_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/DrawSteps.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/EntityXML.h"
#include "cad/entities/Line_.h"
#include "cad/entities/PolylineSteps.h"
#include "cad/entities/XmlTree.h"
#include "cad/geometry/VertexList.h"
#include "cad/scene/CADNodes.h"

#include <GL/gl.h>
#include <cmath>

namespace {

// Closing is done by emitting the first point again, so the same strip serves open and closed
// chains.
void LineStrip(const TPointList& points, bool repeatFirst) {
    glBegin(GL_LINE_STRIP);
    for (const TPoint3D& p : points)
        GLVertex(p);
    if (repeatFirst && !points.empty()) GLVertex(points.front());
    glEnd();
}

} // namespace

TPolyline_::TPolyline_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, const TPoint3D& P1_,
                       double Thickness_, const TVertexList* VertexList_, double StartWidth_,
                       double EndWidth_, std::uint8_t Flag70_, std::int16_t ColIndex, std::int32_t LayerID,
                       std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                       const QString& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, Thickness_, ParentEntityList_,
                  EntityKind_, Entityhandle),
      FP1(P1_), FFlag70(Flag70_), FStartWidth(StartWidth_), FEndWidth(EndWidth_),
      FVertexList(std::make_unique<TVertexList>()) {
    // The rebuild reads the vertex list and the flag word, so both must be set by now.
    FVertexList->Assign(VertexList_);
    RebuildVirtualPoints();
}

// Defined here because the header only forward-declares TVertexList, and the unique_ptr needs the
// complete type to delete it.
TPolyline_::~TPolyline_() = default;

void TPolyline_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(PolylineKind, [](TCAD_EntityList* list) {
        // The blank entity has flag word 0 and a null vertex list, so it starts open and without
        // virtual points.
        return std::make_unique<TPolyline_>(1, 1.0, true, ZAxis3D, TPoint3D{0, 0, 0}, 0, nullptr, 0, 0, 0, 0,
                                            0, 0, list, PolylineKind, QString());
    });
    CADIntersections::RegisterClass<TPolyline_>(PolylineKind);
}

void TPolyline_::SetFlag70(std::int32_t value) {
    StoreAndNotify(FFlag70, value);
}

void TPolyline_::SetStartWidth(double value) {
    StoreAndNotify(FStartWidth, value);
}

void TPolyline_::SetEndWidth(double value) {
    StoreAndNotify(FEndWidth, value);
}

void TPolyline_::SetP1(const TPoint3D& value) {
    // A value within the tolerance is dropped, not stored, so the old P1 stays exactly as it was.
    if (SamePoint(value, FP1, PointTolerance)) return;
    FP1 = value;
    Notify();
}

TPointList TPolyline_::PolyPoints() const {
    return FVertexList->ToPointList();
}

// P is taken as OCS coordinates, like the other vertices. The null sender makes NotifyChange
// rebuild the derived points, so every call walks the whole vertex list again.
void TPolyline_::AddPoint(const TPoint3D& P) {
    FVertexList->NewItem().P = P;
    NotifyChange(nullptr);
}

// Splits the vertices into drawn points and spline frame points. For an open spline with vertices
// F0, C1, F2, C3, F4, where F marks frame vertices, the virtual points become F0, C1, C3, F4 and
// the frame F0, F2, F4. When closed, the virtual points are just C1 and C3. Both lists are cleared
// first, so an emptied polyline leaves no old points behind.
void TPolyline_::RebuildVirtualPoints() {
    FVirtualPoints.clear();
    Fsplfrm_pts.clear();
    const auto& vertices = FVertexList->Items();
    if (vertices.empty()) return;
    // Mask 6 covers curve-fit (2) and spline-fit (4). With neither bit, the frame mark of a vertex
    // is ignored and the frame list stays empty.
    if ((FFlag70 & 6) == 0) {
        for (const auto& vertex : vertices)
            FVirtualPoints.push_back(vertex->P);
        return;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const TPXVertex& vertex = *vertices[i];
        if (!vertex.IsSplineFrame()) {
            FVirtualPoints.push_back(vertex.P);
            continue;
        }
        const bool end = i == 0 || i + 1 == vertices.size();
        // An open fitted curve keeps its first and last frame vertices as drawn points, so that it
        // reaches its ends.
        if (end && !Closed()) FVirtualPoints.push_back(vertex.P);
        Fsplfrm_pts.push_back(vertex.P);
    }
}

TPoint3D TPolyline_::VirtualPoint(long long i) const {
    return i >= 0 && i < (long long)FVirtualPoints.size() ? FVirtualPoints[std::size_t(i)]
                                                          : TPoint3D{0, 0, 0};
}

void TPolyline_::NotifyChange(TGLPersistent* Sender) {
    // The casts yield null for a null sender, so NotifyChange(nullptr) rebuilds. The rebuild
    // precedes the base call so that whatever that call triggers finds current points.
    if (!dynamic_cast<TGLPolyLineNode*>(Sender) && !dynamic_cast<TGLPolyLineNodes*>(Sender))
        RebuildVirtualPoints();
    TCAD_Entity::NotifyChange(Sender);
}

void TPolyline_::AssignEntity(const TGLPersistent* Source) {
    // A source that is no polyline skips only this block; the entity data is still assigned and
    // the change still notified. The self test keeps the vertex list from being assigned from
    // itself.
    if (const auto* source = dynamic_cast<const TPolyline_*>(Source); source && source != this) {
        FP1 = source->FP1;
        FFlag70 = source->FFlag70;
        FStartWidth = source->FStartWidth;
        FEndWidth = source->FEndWidth;
        FVertexList->Assign(source->FVertexList.get());
    }
    TCAD_Entity::AssignEntity(Source);
    NotifyChange(nullptr);
}

// Points are raised in the OCS before the transform, so the thickness follows the extrusion rather
// than world z. A missing OCS matrix counts as identity.
bool TPolyline_::GrowByVirtualPoints(bool WithLifted) {
    if (FVirtualPoints.empty()) return false;
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    const double t = Thickness();
    const bool lifted = WithLifted && std::fabs(t) > 1e-12;
    for (const TPoint3D& p : FVirtualPoints) {
        GrowExtents(TransformPoint(p, m));
        if (lifted) GrowExtents(TransformPoint(RaisedZ(p, t), m));
    }
    return true;
}

void TPolyline_::RebuildExtents() {
    // The result is ignored on purpose of the rule here: a polyline without virtual points is
    // marked as built too.
    GrowByVirtualPoints(true);
    MarkExtentsBuilt();
}

void TPolyline_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    const ScopedGLMatrix pushed;
    if (const TCAD_LTypeView* ltype = PatternLineType(*this)) {
        if (Thickness() == 0)
            RenderLineType(rci, *ltype, ParentDrawStates);
        else
            RenderStackedLineType(*this, rci, *ltype, ParentDrawStates);
        return;
    }
    MultiplyOCS(*this);
    const DocumentServices* document = Document();
    // Stands before the test of bit 8, so the frame of a spline-fit polyline is drawn even when
    // its outline is not. Curve-fit (2) alone does not show it.
    if ((FFlag70 & 4) && document && document->SPLFrame() && !Fsplfrm_pts.empty())
        LineStrip(Fsplfrm_pts, Closed());
    if (FVirtualPoints.empty() || !(FFlag70 & 8)) return;
    const TPointList& v = FVirtualPoints;
    // The list is not empty here, so back() and front() are valid. A closed chain whose last point
    // already equals the first gets no repeated point, which would add a zero-length segment.
    const bool repeatFirst = Closed() && !v.back().Equals(v.front(), 0);
    const double t = Thickness();
    LineStrip(v, repeatFirst);
    if (std::fabs(t) <= 1e-12) return;
    // The raised outline is the same strip shifted along z, followed by one vertical line per
    // point: 4 points with a thickness give 2 outlines and 4 verticals.
    glPushMatrix();
    glTranslated(0, 0, t);
    LineStrip(v, repeatFirst);
    glPopMatrix();
    for (const TPoint3D& p : v)
        LineStrip({p, RaisedZ(p, t)}, false);
}

void TPolyline_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // The vertex count is tested first, so a polyline without a segment never reaches the touch
    // test.
    if (FVertexList->Count() < 2 || !TouchForSnap(P_, FCI, Fangresult, 0)) return;
    TCurveSnap snap(*this, P_, FCI, Fangresult);
    PolylineSteps::OfferVertexSnaps(snap, *FVertexList, Closed(), 0);
}

bool TPolyline_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // typeid names TPolyline_ itself, not the dynamic type, so a derived class that inherits this
    // method is passed on as a polyline.
    return TCurveSnap::IntersectionPass(*this, typeid(TPolyline_), P, inx, FCI, Fangresult,
                                        WorldToOcs(Extrusion()));
}

bool TPolyline_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    return PolylineSteps::PointInside(FVirtualPoints, Closed(), Thickness(), aPoint, FangContext.map_fn,
                                      ContextMatrix(FangContext));
}

bool TPolyline_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    // Only the base points are tested; the thickness plays no part.
    return PolylineSteps::InsideRect(FVirtualPoints, RectP1, RectP2, FangContext.map_fn,
                                     ContextMatrix(FangContext));
}

bool TPolyline_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    const TPointList& v = FVirtualPoints;
    // Fewer than two points form no segment. The test also keeps back() and front() valid for the
    // closing segment below.
    if (v.size() < 2 || !FangContext.map_fn) return false;
    const Matrix m = ContextMatrix(FangContext);
    const double t = Thickness();
    const auto touches = [&](const TPoint3D& a, const TPoint3D& b) {
        return PolylineSteps::SegmentTouchesRect(a, b, FangContext.map_fn, m, RectP1, RectP2);
    };
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        if (touches(v[i], v[i + 1])) return true;
        if (t != 0 && touches(v[i], RaisedZ(v[i], t))) return true;
    }
    return Closed() && touches(v.back(), v.front());
}

void TPolyline_::Move_(const TPoint3D& Relativ_dPoint) {
    const TPoint3D extrusion = Extrusion();
    // The vertices are stored in the OCS but the displacement is a world vector, so each vertex
    // goes to the world, is moved and comes back. With extrusion (0, 0, -1), whose OCS x axis
    // points along world -x, a move by (5, 0, 0) lowers each OCS x by 5.
    for (auto& vertex : FVertexList->Items())
        vertex->P = (vertex->P.FromOcsToWcs(extrusion) + Relativ_dPoint).FromWcsToOcs(extrusion);
    RebuildVirtualPoints();
    NotifyChange(this);
}

bool TPolyline_::SaveToXML(XmlNode* aParentNode, const QString& aName) {
    // A failure in the base class ends the save before any polyline field is written.
    if (!TCAD_Entity::SaveToXML(aParentNode, aName)) return false;
    XmlNode* node = EntityXMLNode();
    XMLWriteInt(node, QStringLiteral("FFlag70"), FFlag70);
    XMLWriteFloat(node, QStringLiteral("FStartWidth"), FStartWidth);
    XMLWriteFloat(node, QStringLiteral("FEndWidth"), FEndWidth);
    XMLWritePoint3D(node, QStringLiteral("FP1"), FP1);
    XMLWriteVertexList(*FVertexList, node, QStringLiteral("VertexList"));
    return true;
}

bool TPolyline_::LoadFromXML(const XmlNode* aEntityNode) {
    const bool result = TCAD_Entity::LoadFromXML(aEntityNode);
    // Fields are matched by name, so their order is free and a missing one keeps its current
    // value. They are read even when the base class reports failure; only its result is returned.
    XMLForEachEntityField(aEntityNode, [this](const QString& name, const XmlNode* child) {
        if (name == QLatin1String("FFlag70")) {
            if (!XMLReadIntField(child, FFlag70)) FFlag70 = 0;
        } else if (name == QLatin1String("FStartWidth")) {
            FStartWidth = XMLReadFloat(child, 0);
        } else if (name == QLatin1String("FEndWidth")) {
            FEndWidth = XMLReadFloat(child, 0);
        } else if (name == QLatin1String("FP1")) {
            FP1 = XMLReadPoint3D(child);
        } else if (name == QLatin1String("VertexList")) {
            XMLReadVertexList(*FVertexList, child);
        }
    });
    // Waits until all fields are read, because the derived points depend on both the flag word and
    // the vertices, which may come in either order.
    RebuildVirtualPoints();
    return result;
}
