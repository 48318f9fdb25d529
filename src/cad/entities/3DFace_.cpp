/*
 * Stores four corners in the OCS and uses them to draw, measure, snap, pick and move a face, and
 * also the prism made by raising that face by its thickness. Drawing multiplies the OCS matrix in
 * and extents transform the corners by it, while world values coming in for a move or a
 * perpendicular snap are converted to the OCS first. Corners supplies the point set for extents
 * and for the window and hull tests, so the prism overrides drawing, extents, assignment and the
 * touch test and inherits the rest.
 */
#include "cad/entities/3DFace_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/DrawSteps.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/PolylineSteps.h"
#include "cad/geometry/PointUtils.h"

#include <GL/gl.h>

// Passes a thickness of 0; only the protected constructor accepts one, which is how TSolid_ hands
// its own through.
T3DFace_::T3DFace_(std::uint8_t LW, double LTS, const TPoint3D& Extr_, bool Visi, const TPoint3D& p1_,
                   const TPoint3D& p2_, const TPoint3D& p3_, const TPoint3D& p4_, std::int16_t Flag70_,
                   std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                   TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle)
    : T3DFace_(LW, LTS, Extr_, Visi, p1_, p2_, p3_, p4_, Flag70_, 0, ColIndex, LayerID, LinetypeID,
               ParentEntityList_, EntityKind_, Entityhandle) {}

// Only the low byte of Flag70_ is kept, so 259 (0x103) is stored as 3.
T3DFace_::T3DFace_(std::uint8_t LW, double LTS, const TPoint3D& Extr_, bool Visi, const TPoint3D& p1_,
                   const TPoint3D& p2_, const TPoint3D& p3_, const TPoint3D& p4_, std::int16_t Flag70_,
                   double Thickness_, std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                   TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr_, ColIndex, LayerID, LinetypeID, Thickness_, ParentEntityList_,
                  EntityKind_, Entityhandle),
      FPolyPoints{p1_, p2_, p3_, p4_}, FFlag70(std::uint8_t(Flag70_ & 0xFF)) {
    // OR keeps whatever bits the base constructor has set. Both fill bits are on for a SOLID too,
    // as it is built through this constructor.
    SetPXFlag(PXFlag() | 1 | 2);
}

void T3DFace_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(FaceKind, [](TCAD_EntityList* list) {
        const TPoint3D o{0, 0, 0};
        // The creator is given only the list, so the new face has all four corners at the origin
        // until they are set.
        return std::make_unique<T3DFace_>(1, 1.0, ZAxis3D, true, o, o, o, o, 0, 0, 0, 0, list, FaceKind,
                                          QString());
    });
    CADIntersections::RegisterClass<T3DFace_>(FaceKind);
}

// index must be 0 to 3, as the array access is unchecked.
void T3DFace_::SetCorner(int index, const TPoint3D& value) {
    TPoint3D& corner = FPolyPoints[std::size_t(index)];
    if (SamePoint(value, corner, PointTolerance)) return;
    corner = value;
    Notify();
}

void T3DFace_::SetFlag70(std::uint8_t value) {
    StoreAndNotify(FFlag70, value);
}

// The raised corners follow the base ones in the same order: with a thickness, corner i has its
// raised copy at i + 4 and the result holds eight points, otherwise four.
std::vector<TPoint3D> T3DFace_::Corners(bool Lifted) const {
    std::vector<TPoint3D> corners(FPolyPoints.begin(), FPolyPoints.end());
    const double t = Thickness();
    if (Lifted && t != 0)
        for (const TPoint3D& p : FPolyPoints)
            corners.push_back(RaisedZ(p, t));
    return corners;
}

void T3DFace_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    const ScopedGLMatrix pushed;
    MultiplyOCS(*this);
    const DocumentServices* document = Document();
    const bool fillmode = document && document->Fillmode();
    // Without a document fillmode is false, so the face is drawn as an outline whatever its
    // PXFlag.
    const bool fillFront = (PXFlag() & 1) && fillmode, fillBack = (PXFlag() & 2) && fillmode;
    const OutlineNodes nodes(this, Corners(false), false, false);
    const TPoint3D &p1 = P1(), &p2 = P2(), &p3 = P3(), &p4 = P4();
    // A triangle may repeat P1 as P2 or P4, which would leave a zero-length edge, so the diagonal
    // to P3 stands in for it. If both directions then coincide there is no usable cross product
    // and the Z axis serves as normal. For corners (0,0,0), (1,0,0), (1,1,0), (0,1,0), u is
    // (1,0,0), v is (0,1,0) and n is (0,0,1).
    const TPoint3D u = SamePoint(p2, p1, PointTolerance) ? p3 - p1 : p2 - p1;
    const TPoint3D v = SamePoint(p4, p1, PointTolerance) ? p3 - p1 : p4 - p1;
    const TPoint3D n =
        SamePoint(u.Normalize(), v.Normalize(), PointTolerance) ? ZAxis3D : u.Cross(v).Normalize();
    const TAffineVector normal{float(n.x), float(n.y), float(n.z)};
    glNormal3d(n.x, n.y, n.z);
    const bool textured = !PrivateBrush().isEmpty();
    const bool submit = !rci.rasterisesNothing;
    if (fillFront) {
        nodes.Pass(true, textured, normal, false, submit);
    } else if (submit) {
        glBegin(GL_LINE_LOOP);
        for (const TPoint3D& p : FPolyPoints)
            GLVertex(p);
        glEnd();
    }
    // Independent of the branch above: with only bit 2 set, the outline and the back fill are both
    // drawn. The normal is reversed for this side.
    if (fillBack) nodes.Pass(true, textured, {-normal[0], -normal[1], -normal[2]}, false, submit);
}

// The points come in strip order, not boundary order: the outline runs P1_, P2_, P4_, P3_. Passing
// corners in boundary order would give a crossed shape.
void T3DFace_::RenderTopQuad(const TPoint3D& P1_, const TPoint3D& P2_, const TPoint3D& P3_,
                             const TPoint3D& P4_) {
    const TPoint3D u = SamePoint(P2_, P1_, PointTolerance) ? P4_ - P1_ : P2_ - P1_;
    const TPoint3D v = SamePoint(P1_, P3_, PointTolerance) ? P4_ - P1_ : P3_ - P1_;
    // The texture axes are turned by the angle of the first edge in the XY plane, so the pattern
    // follows that edge.
    const double angle = GetVectorAngleXY({u.x, u.y, 0});
    if (u.Normalize().Equals(v.Normalize(), 0)) return;
    const TPoint3D n = u.Cross(v).Normalize();
    const bool textured = !PrivateBrush().isEmpty() && GetPolygonMode() == GL_FILL;
    if (textured) {
        const TPoint3D origin{0, 0, 0};
        SetEyePlane(GL_S, RotatePointAroundXY(origin, XAxis3D.FromOcsToWcs(n), angle).Normalize());
        SetEyePlane(GL_T, RotatePointAroundXY(origin, YAxis3D.FromOcsToWcs(n), angle).Normalize());
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    }
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3d(n.x, n.y, n.z);
    GLVertex(P1_);
    GLVertex(P2_);
    GLVertex(P3_);
    GLVertex(P4_);
    glEnd();
    if (textured) {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
}

void T3DFace_::GrowByCorners(bool Lifted) {
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    for (const TPoint3D& p : Corners(Lifted))
        GrowExtents(TransformPoint(p, m));
    // Marked only after all corners have been added, each already transformed, with the identity
    // standing in when there is no OCS matrix.
    MarkExtentsBuilt();
}

void T3DFace_::RebuildExtents() {
    GrowByCorners(false);
}

// A source that is not a face leaves the corners and flag alone and only goes through the base
// assignment. A SOLID passes the cast as well, being derived from this class.
void T3DFace_::AssignEntity(const TGLPersistent* Source) {
    if (const auto* source = dynamic_cast<const T3DFace_*>(Source)) {
        FPolyPoints = source->FPolyPoints;
        FFlag70 = source->FFlag70;
    }
    TCAD_Entity::AssignEntity(Source);
}

void T3DFace_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!TouchForSnap(P_, FCI, Fangresult, 0)) return;
    TCurveSnap snap(*this, P_, FCI, Fangresult);
    const std::array<TPoint3D, 4>& c = FPolyPoints;
    // The fourth edge exists unless P4 closes a triangle onto P1.
    const int edges = SamePoint(c[3], c[0], PointTolerance) ? 3 : 4;
    if (snap.ModeOn(SnapMode::End))
        for (const TPoint3D& p : c)
            snap.Offer(p, SnapMode::End);
    if (snap.ModeOn(SnapMode::Mid))
        for (int i = 0; i < edges; ++i)
            snap.Offer(c[std::size_t(i)].Middle(c[std::size_t((i + 1) % 4)]), SnapMode::Mid);
    const DocumentServices* document = Document();
    if (snap.ModeOn(SnapMode::Perpendicular) && document && document->HasSnapTool()) {
        // The last point is in world coordinates and the corners are in the OCS, so it is
        // converted before the feet are computed.
        const TPoint3D reference = WorldToOcs(Extrusion())(document->LastPoint());
        for (int i = 0; i < edges; ++i)
            snap.Offer(reference.PerpendicularToLine(c[std::size_t(i)], c[std::size_t((i + 1) % 4)]),
                       SnapMode::Perpendicular);
    }
}

// TSolid_ does not override this, so a SOLID also enters the pass with the type id of T3DFace_.
bool T3DFace_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    return TCurveSnap::IntersectionPass(*this, typeid(T3DFace_), P, inx, FCI, Fangresult,
                                        WorldToOcs(Extrusion()));
}

bool T3DFace_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    return InsideProjectedHull(Corners(true), aPoint, FangContext.map_fn, ContextMatrix(FangContext));
}

// Tests the four edges rather than the area. It is kept apart from the virtual IsTouchRect3D so
// that TSolid_ can use it as its first step.
bool T3DFace_::FaceTouchesRect(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    const Matrix m = ContextMatrix(FangContext);
    for (std::size_t i = 0; i < 4; ++i)
        if (PolylineSteps::SegmentTouchesRect(FPolyPoints[i], FPolyPoints[(i + 1) % 4], FangContext.map_fn, m,
                                              RectP1, RectP2))
            return true;
    return false;
}

bool T3DFace_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    return FaceTouchesRect(FangContext, RectP1, RectP2);
}

bool T3DFace_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    return PolylineSteps::InsideRect(Corners(true), RectP1, RectP2, FangContext.map_fn,
                                     ContextMatrix(FangContext));
}

void T3DFace_::Move_(const TPoint3D& Relativ_dPoint) {
    const TPoint3D d = Relativ_dPoint.FromWcsToOcs(Extrusion());
    for (TPoint3D& p : FPolyPoints)
        p = p + d;
    // One notification covers all four corners; going through SetP1 to SetP4 would notify for each
    // and drop displacements within the tolerance.
    NotifyChange(this);
}

TSolid_::TSolid_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& p1_, const TPoint3D& p2_,
                 const TPoint3D& p3_, const TPoint3D& p4_, const TPoint3D& Extrusion_, double Thickness_,
                 std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                 TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle)
    : T3DFace_(LW, LTS, Extrusion_, Visi, p1_, p2_, p3_, p4_, 0, Thickness_, ColIndex, LayerID, LinetypeID,
               ParentEntityList_, EntityKind_, Entityhandle) {}

void TSolid_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(SolidKind, [](TCAD_EntityList* list) {
        const TPoint3D o{0, 0, 0};
        // The first zero after the extrusion is the thickness, so a new SOLID draws as a plain
        // face until one is set.
        return std::make_unique<TSolid_>(1, 1.0, true, o, o, o, o, ZAxis3D, 0, 0, 0, 0, list, SolidKind,
                                         QString());
    });
    CADIntersections::RegisterClass<TSolid_, T3DFace_>(SolidKind);
}

void TSolid_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    const double t = Thickness();
    if (t == 0) {
        T3DFace_::BuildList(rci, ParentDrawStates);
        return;
    }
    const ScopedGLMatrix pushed;
    MultiplyOCS(*this);
    std::array<TPoint3D, 4> p = PolyPoints(), l;
    for (std::size_t i = 0; i < 4; ++i)
        l[i] = RaisedZ(p[i], t);
    // The walls are drawn before the swap below, so they start from the unraised corners for
    // either sign of t.
    for (std::size_t i = 0; i < 4; ++i)
        RenderExtrudedSegment(p[i], p[(i + 1) % 4], false);
    // A negative thickness puts the raised ring underneath; after the swap p is the lower ring and
    // l the upper one.
    if (t < 0) std::swap(p, l);
    // The two caps take opposite windings. For a counterclockwise unit square the lower one gets
    // (-1,0,0) x (0,1,0) = (0,0,-1) and the upper one (1,0,0) x (0,1,0) = (0,0,1). The last two
    // arguments are exchanged between the calls to keep strip order.
    RenderTopQuad(p[1], p[0], p[2], p[3]);
    RenderTopQuad(l[0], l[1], l[3], l[2]);
}

void TSolid_::RebuildExtents() {
    GrowByCorners(true);
}

void TSolid_::AssignEntity(const TGLPersistent* Source) {
    T3DFace_::AssignEntity(Source);
    if (const auto* source = dynamic_cast<const TSolid_*>(Source)) SetThickness(source->Thickness());
}

// Up to twelve segments are tested: four base edges, four raised edges and four verticals,
// stopping at the first hit. With zero thickness the raised outline would equal the base, so the
// base result stands.
bool TSolid_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (FaceTouchesRect(FangContext, RectP1, RectP2)) return true;
    const double t = Thickness();
    if (t == 0 || !FangContext.map_fn) return false;
    const Matrix m = ContextMatrix(FangContext);
    const auto touches = [&](const TPoint3D& a, const TPoint3D& b) {
        return PolylineSteps::SegmentTouchesRect(a, b, FangContext.map_fn, m, RectP1, RectP2);
    };
    const std::array<TPoint3D, 4>& p = PolyPoints();
    for (std::size_t i = 0; i < 4; ++i)
        if (touches(RaisedZ(p[i], t), RaisedZ(p[(i + 1) % 4], t))) return true;
    for (const TPoint3D& c : p)
        if (touches(RaisedZ(c, t), c)) return true;
    return false;
}
