/*
 * Holds a polyline as vertices with bulges and derives from them FVirtualPoints, the tessellated
 * outline in local coordinates. Drawing, extents and the rectangle and point tests work on that
 * outline, while vertex snapping reads the stored vertices. The outline must be rebuilt after the
 * vertices, FFlag70 or FSegments change: NotifyChange does so, and the constructor, AssignEntity
 * and LoadFromXML call the rebuild themselves. FFlag38 is no part of the points; it lifts the
 * whole outline along the extrusion through the matrix.
 */
#include "cad/entities/LWPolyline_.h"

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
#include "cad/scene/GLCADConversions.h"

#include <GL/gl.h>
#include <algorithm>

namespace {

constexpr TAffineVector UpNormal{0, 0, 1};
constexpr TAffineVector Down{0, 0, -1};

} // namespace

TLWPolyline_::TLWPolyline_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                           const TPointList& Points, const TBulgeList& Bulges, double Flag38_, double Flag43_,
                           std::int16_t Flag70_, std::int16_t ColIndex, std::int32_t LayerID,
                           std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                           std::uint8_t EntityKind_, const QString& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, Thickness_, ParentEntityList_,
                  EntityKind_, Entityhandle),
      FFlag70(Flag70_), FFlag38(Flag38_), FFlag43(Flag43_), FVertexList(std::make_unique<TVertexList>()) {
    for (std::size_t i = 0; i < Points.size(); ++i) {
        TPXVertex& vertex = FVertexList->NewItem();
        vertex.P = Points[i];
        // The bulge list may be shorter than the point list: three points with one bulge give the
        // second and third vertex 0. Surplus bulges are ignored.
        vertex.Bulge = i < Bulges.size() ? Bulges[i] : 0;
    }
    RebuildVirtualPoints();
}

TLWPolyline_::~TLWPolyline_() = default;

void TLWPolyline_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(LWPolylineKind, [](TCAD_EntityList* list) {
        // The factory starts from an empty polyline, which the constructor accepts: no vertex is
        // added and the outline stays empty until the data is loaded.
        return std::make_unique<TLWPolyline_>(1, 1.0, true, ZAxis3D, 0, TPointList(), TBulgeList(), 0, 0, 0,
                                              0, 0, 0, list, LWPolylineKind, QString());
    });
    CADIntersections::RegisterClass<TLWPolyline_>(LWPolylineKind);
}

void TLWPolyline_::SetFlag70(std::int32_t value) {
    StoreAndNotify(FFlag70, value);
}

void TLWPolyline_::SetFlag38(double value) {
    StoreAndNotify(FFlag38, value);
}

void TLWPolyline_::SetFlag43(double value) {
    StoreAndNotify(FFlag43, value);
}

void TLWPolyline_::SetSegments(std::int32_t value) {
    StoreAndNotify(FSegments, value);
}

void TLWPolyline_::AddPoint(const TPoint3D& P, double B) {
    FVertexList->AddPoint(P, B);
}

void TLWPolyline_::InsertPoint(int Index, const TPoint3D& P, double B) {
    auto vertex = std::make_unique<TPXVertex>();
    vertex->P = P;
    vertex->Bulge = B;
    // The list takes over ownership of the vertex.
    FVertexList->Insert(Index, std::move(vertex));
}

void TLWPolyline_::DeletePoint(int i) {
    FVertexList->Delete(i);
    Notify();
}

// The comparison is exact, so even a tiny bulge of either sign counts.
bool TLWPolyline_::hasBulges() const {
    for (const auto& v : FVertexList->Items())
        if (v->Bulge != 0) return true;
    return false;
}

// One positive width at either end of one vertex is enough; zero and negative widths do not count.
bool TLWPolyline_::hasWidths() const {
    for (const auto& v : FVertexList->Items())
        if (v->Startwidth > 0 || v->Endwidth > 0) return true;
    return false;
}

void TLWPolyline_::RebuildVirtualPoints() {
    // Cleared first, so that a polyline without vertices ends with an empty outline and not the
    // previous one. BuildList and OutlineClosed test for this before they take the first point.
    FVirtualPoints.clear();
    if (FVertexList->Count() > 0)
        FVirtualPoints = FVertexList->GetPolylinePoints(FFlag70, std::uint8_t(FSegments & 0xFF));
}

bool TLWPolyline_::OutlineClosed() const {
    // An outline also counts as closed when its ends meet within PointTolerance, even if it is not
    // flagged so. The test for emptiness has to come before front and back.
    return Closed() || (!FVirtualPoints.empty() &&
                        SamePoint(FVirtualPoints.front(), FVirtualPoints.back(), PointTolerance));
}

void TLWPolyline_::NotifyChange(TGLPersistent* Sender) {
    // Changes sent by the polyline node classes leave the outline alone and go straight to the
    // base. Any other sender, a null one included, causes a rebuild before the base reacts.
    if (!dynamic_cast<TGLPolyLineNode*>(Sender) && !dynamic_cast<TGLPolyLineNodes*>(Sender))
        RebuildVirtualPoints();
    TCAD_Entity::NotifyChange(Sender);
}

void TLWPolyline_::AssignEntity(const TGLPersistent* Source) {
    // Assigning an entity to itself skips the copying, so the vertex list is not assigned from
    // itself.
    if (const auto* source = dynamic_cast<const TLWPolyline_*>(Source); source && source != this) {
        // Vertices come before the flags, because a changed flag notifies at once and that rebuild
        // should already see the new vertices.
        FVertexList->Assign(source->FVertexList.get());
        SetFlag70(source->FFlag70);
        SetFlag38(source->FFlag38);
        SetFlag43(source->FFlag43);
    }
    TCAD_Entity::AssignEntity(Source);
    // The setters notify only on a change. When the flags already match but the vertices differ,
    // this call brings the outline up to date.
    RebuildVirtualPoints();
}

void TLWPolyline_::RebuildOCS_WCS() {
    TCAD_Entity::RebuildOCS_WCS();
    // The lift is multiplied on the left, so it acts on local points before the extrusion's
    // transform: FFlag38 = 2 raises the outline by 2 along the extrusion, whatever its direction.
    Matrix* m = OwnOCS_WCS();
    *m = TMatrixUtils::TranslateMatrix({0, 0, FFlag38}).MatrixMultiply(*m);
}

void TLWPolyline_::RebuildExtents() {
    GrowExtentsByLocalPoints(FVirtualPoints);
    MarkExtentsBuilt();
}

void TLWPolyline_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    glPushMatrix();
    // A pattern line type replaces the whole drawing below, fill and caps included. The matrix
    // pushed above is popped here too, as on the other early return.
    if (const TCAD_LTypeView* ltype = PatternLineType(*this)) {
        RenderLineType(rci, *ltype, ParentDrawStates);
        glPopMatrix();
        return;
    }
    const Matrix* ocs = OCS_WCS();
    // Without a matrix of its own the outline is drawn as if local and world coordinates were the
    // same.
    const TMatrix4d placement = CADMatrixToGLDblMatrix(ocs ? *ocs : IdentityMatrix);
    glMultMatrixd(placement.data());
    const bool fill = GetPolygonMode() != GL_LINE;
    // Bit 1 fills the top, bit 2 the bottom and bit 4 the sides, but only while the polygon mode
    // is not GL_LINE. A PXFlag of 5 gives a filled top and sides over a bottom drawn as an
    // outline.
    const bool fillTop = fill && (PXFlag() & 1), fillBottom = fill && (PXFlag() & 2),
               sides = fill && (PXFlag() & 4);
    if (FVirtualPoints.empty()) {
        glPopMatrix();
        return;
    }
    const TPointList& v = FVirtualPoints;
    // The closing edge is asked for only when the last point does not already repeat the first;
    // otherwise it would have no length.
    const OutlineNodes nodes(this, v, Closed() && !SamePoint(v.front(), v.back(), PointTolerance), true);
    const bool textured = !PrivateBrush().isEmpty();
    // Fewer than three points enclose no area, so such an outline gets no caps even when it is
    // closed.
    const bool caps = OutlineClosed() && v.size() > 2;
    const double t = Thickness();
    const bool submit = !rci.rasterisesNothing;
    try {
        if (t != 0) {
            if (sides) {
                StripArrays bands;
                // Room for both passes of each edge, with one edge to spare. Five points and one
                // stack reserve 6 * 2 * 4 = 48. The clamp keeps a negative stack count from
                // turning into a huge unsigned size.
                bands.Reserve((v.size() + 1) * 2 * std::size_t(2 + 2 * std::max(0, Stacks())));
                const auto band = [&](const TPoint3D& a, const TPoint3D& b) {
                    AddStackedBand(bands, a, b, false);
                    AddStackedBand(bands, a, b, true);
                };
                for (std::size_t i = 0; i + 1 < v.size(); ++i)
                    if (!v[i].Equals(v[i + 1], 0)) band(v[i], v[i + 1]);
                if (Closed() && v.size() > 2 && !v.back().Equals(v.front(), 0)) band(v.back(), v.front());
                bands.Draw(submit);
                glTexCoord2f(0, 1);
            } else if (submit) {
                // Without filled sides the walls are reduced to one upright line per outline
                // point, which includes the points along tessellated arcs.
                glBegin(GL_LINES);
                for (const TPoint3D& p : v) {
                    glVertex3d(p.x, p.y, p.z);
                    glVertex3d(p.x, p.y, t);
                }
                glEnd();
            }
            if (!sides) {
                // Outlines between the two ends only, as the ends belong to the caps: t = 6 with 3
                // stacks draws them at 2 and 4. With one stack there are none.
                for (int k = 1; k < Stacks(); ++k) {
                    glPushMatrix();
                    glTranslatef(0, 0, float(k * t / Stacks()));
                    nodes.Pass(false, textured, UpNormal, false, submit);
                    glPopMatrix();
                }
            }
            if (caps) {
                const auto cap = [&](bool filled) {
                    // A filled cap is drawn once with each normal, so that it is lit from above
                    // and below; an unfilled one needs a single outline.
                    if (filled) {
                        nodes.Pass(true, textured, Down, true, submit);
                        nodes.Pass(true, textured, UpNormal, false, submit);
                    } else {
                        nodes.Pass(false, textured, UpNormal, false, submit);
                    }
                };
                cap(fillBottom);
                // The top cap reuses the nodes of the bottom one, shifted by the thickness, which
                // may be negative.
                glPushMatrix();
                glTranslated(0, 0, t);
                cap(fillTop);
                glPopMatrix();
            }
        } else if (caps) {
            // A flat outline has a single face, so either fill bit fills it, and it is drawn for
            // both viewing directions.
            if (fillTop || fillBottom) {
                nodes.Pass(true, textured, UpNormal, false, submit);
                nodes.Pass(true, textured, Down, true, submit);
            } else {
                nodes.Pass(false, textured, Down, false, submit);
            }
        } else {
            nodes.Pass(false, textured, UpNormal, false, submit);
        }
    } catch (...) {
        // The matrix is popped before the exception goes on, so a failed draw does not shift what
        // is drawn next.
        glPopMatrix();
        throw;
    }
    glPopMatrix();
}

void TLWPolyline_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!TouchForSnap(P_, FCI, Fangresult, 0)) return;
    const auto& vertices = FVertexList->Items();
    // A single vertex has no segment to snap to, and the excluded entity offers no points of its
    // own.
    if (vertices.size() < 2 || FCI.ExcludeEntity == this) return;
    TCurveSnap snap(*this, P_, FCI, Fangresult);
    PolylineSteps::OfferVertexSnaps(snap, *FVertexList, Closed(), Thickness());
}

bool TLWPolyline_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // Candidates need no shift by a centre or turn by an angle here, because the vertices are
    // stored directly in the OCS.
    return TCurveSnap::IntersectionPass(*this, typeid(TLWPolyline_), P, inx, FCI, Fangresult,
                                        WorldToOcs(Extrusion()));
}

bool TLWPolyline_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    return PolylineSteps::PointInside(FVirtualPoints, Closed(), Thickness(), aPoint, FangContext.map_fn,
                                      ContextMatrix(FangContext));
}

bool TLWPolyline_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    return PolylineSteps::InsideRect(FVirtualPoints, RectP1, RectP2, FangContext.map_fn,
                                     ContextMatrix(FangContext));
}

bool TLWPolyline_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    const TPointList& v = FVirtualPoints;
    if (v.size() < 2 || !FangContext.map_fn) return false;
    const Matrix m = ContextMatrix(FangContext);
    const double t = Thickness();
    const auto touches = [&](const TPoint3D& a, const TPoint3D& b) {
        return PolylineSteps::SegmentTouchesRect(a, b, FangContext.map_fn, m, RectP1, RectP2);
    };
    const auto segment = [&](const TPoint3D& a, const TPoint3D& b) {
        // The base edge is tried first. With a thickness the raised edge and the upright at the
        // segment's start follow, so a rectangle that crosses only the wall's outline still hits.
        if (touches(a, b)) return true;
        return t != 0 && (touches(RaisedZ(a, t), RaisedZ(b, t)) || touches(a, RaisedZ(a, t)));
    };
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        if (segment(v[i], v[i + 1])) return true;
    // The outline has at least two points here, so both ends exist. An open polyline stops at its
    // last drawn segment.
    return Closed() && segment(v.back(), v.front());
}

void TLWPolyline_::Move_(const TPoint3D& Relativ_dPoint) {
    // A displacement is a direction, so it can be converted on its own, without a point to carry
    // it. The in-plane part goes to the vertices and the rest to FFlag38: with extrusion +z, a
    // move of (3, 4, 5) adds (3, 4) to each vertex and 5 to the elevation.
    const TPoint3D d = Relativ_dPoint.FromWcsToOcs(Extrusion());
    for (auto& vertex : FVertexList->Items())
        vertex->P = vertex->P + TPoint3D{d.x, d.y, 0};
    SetFlag38(FFlag38 + d.z);
    // Needed for moves within the plane, where d.z is 0 and SetFlag38 sees no change and stays
    // silent.
    NotifyChange(this);
}

bool TLWPolyline_::SaveToXML(XmlNode* aParentNode, const QString& aName) {
    // The base goes first, and the fields are written to the entity's node only if it succeeded.
    if (!TCAD_Entity::SaveToXML(aParentNode, aName)) return false;
    XmlNode* node = EntityXMLNode();
    XMLWriteInt(node, QStringLiteral("FFlag70"), FFlag70);
    XMLWriteFloat(node, QStringLiteral("FFlag38"), FFlag38);
    XMLWriteFloat(node, QStringLiteral("FFlag43"), FFlag43);
    XMLWriteInt(node, QStringLiteral("FSegments"), FSegments);
    XMLWriteVertexList(*FVertexList, node, QStringLiteral("VertexList"));
    return true;
}

bool TLWPolyline_::LoadFromXML(const XmlNode* aEntityNode) {
    const bool result = TCAD_Entity::LoadFromXML(aEntityNode);
    XMLForEachEntityField(aEntityNode, [this](const QString& name, const XmlNode* child) {
        if (name == QLatin1String("FFlag70")) {
            // The loader writes the fields directly, so no notification fires while the entity is
            // half read. An unreadable number becomes 0, while a field absent from the XML keeps
            // its present value.
            if (!XMLReadIntField(child, FFlag70)) FFlag70 = 0;
        } else if (name == QLatin1String("FSegments")) {
            if (!XMLReadIntField(child, FSegments)) FSegments = 0;
        } else if (name == QLatin1String("FFlag38")) {
            FFlag38 = XMLReadFloat(child, 0);
        } else if (name == QLatin1String("FFlag43")) {
            FFlag43 = XMLReadFloat(child, 0);
        } else if (name == QLatin1String("VertexList")) {
            XMLReadVertexList(*FVertexList, child);
        }
    });
    // Done once after all fields, because the outline depends on vertices, FFlag70 and FSegments
    // together and they may come in any order.
    RebuildVirtualPoints();
    return result;
}
