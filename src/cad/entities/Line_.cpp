/*
 * Draws, snaps and hit-tests straight segments, and builds rays on the same code. BuildList hands
 * an end point to DrawSegment, which picks a solid outline, a flat dashed line or a stack of
 * dashed lines from the line type and the thickness. Picking and snapping work on the end points,
 * with a second edge shifted by TopOffset when there is thickness. In TRay_ the second point is a
 * unit direction instead of a position, so it replaces the methods that would treat it as an end.
 */
#include "cad/entities/Line_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/DrawSteps.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/Point_.h"
#include "cad/geometry/CADEntityUtils.h"
#include "cad/scene/GLCADConversions.h"

#include <GL/gl.h>
#include <cmath>

namespace {

// Joins a point of the base to its counterpart on the top edge. It opens its own glBegin block, so
// it must not be called inside another one.
void VerticalStroke(const TPoint3D& q, const TPoint3D& up) {
    glBegin(GL_LINE_STRIP);
    GLVertex(q);
    GLVertex(q + up);
    glEnd();
}

} // namespace

// A null result means "draw solid": it covers an entity without a parent list, one without a line
// type, and a line type that has no dashes or makes no patterns.
const TCAD_LTypeView* PatternLineType(const TCAD_Entity& Entity) {
    const TCAD_LTypeView* ltype =
        Entity.ParentEntityList() ? Entity.ParentEntityList()->GetEntityLType(&Entity) : nullptr;
    return ltype && ltype->DashCount() > 0 && ltype->MakesPatterns() ? ltype : nullptr;
}

// Draws the pattern at stacks + 1 heights from base to top, then adds uprights at the pattern's
// own points. With thickness 10 and 4 stacks the copies lie at 0, 2.5, 5, 7.5 and 10 along the
// extrusion.
void RenderStackedLineType(TCAD_Entity& Entity, TRenderContextInfo& rci, const TCAD_LTypeView& LType,
                           TParentDrawStates ParentDrawStates) {
    const TPoint3D up = Entity.Extrusion().Scale(Entity.Thickness());
    // At least 1, which keeps the division below valid and gives both a base and a top copy.
    const int stacks = std::max(1, Entity.Stacks());
    for (int k = 0; k <= stacks; ++k) {
        glPushMatrix();
        const TPoint3D shift = up.Scale(double(k) / stacks);
        glTranslated(shift.x, shift.y, shift.z);
        Entity.RenderLineType(rci, LType, ParentDrawStates);
        glPopMatrix();
    }
    const TCAD_EntityList* pattern = Entity.LTypeElist();
    if (!pattern) return;
    for (int i = 0; i < pattern->Count(); ++i) {
        const TCAD_Entity* element = pattern->GetItem(i);
        if (const auto* line = dynamic_cast<const TLine_*>(element)) {
            VerticalStroke(line->P1(), up);
            VerticalStroke(line->P2(), up);
        } else if (const auto* point = dynamic_cast<const TPoint_*>(element)) {
            VerticalStroke(point->P1(), up);
        }
    }
}

TLine_::TLine_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
               const TPoint3D& p_1, const TPoint3D& p_2, std::int16_t ColIndex, std::int32_t LayerID,
               std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
               const QString& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, Thickness_, ParentEntityList_,
                  EntityKind_, Entityhandle),
      Fp1(p_1), Fp2(p_2) {}

// Gives the list a factory for a blank line, with both points at the origin and no thickness, to
// be filled in afterwards, and enters the class for intersections under the same kind.
void TLine_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(LineKind, [](TCAD_EntityList* list) {
        return std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0}, 0, 0,
                                        0, list, LineKind, QString());
    });
    CADIntersections::RegisterClass<TLine_>(LineKind);
}

void TLine_::SetP1(const TPoint3D& value) {
    if (SamePoint(value, Fp1, PointTolerance)) return;
    Fp1 = value;
    Notify();
}

void TLine_::SetP2(const TPoint3D& value) {
    if (SamePoint(value, Fp2, PointTolerance)) return;
    Fp2 = value;
    Notify();
}

// Going through the setters means a point within tolerance of the present one is left alone and
// raises no notification.
void TLine_::AssignEntity(const TGLPersistent* Source) {
    TCAD_Entity::AssignEntity(Source);
    if (const auto* source = dynamic_cast<const TLine_*>(Source)) {
        SetP1(source->Fp1);
        SetP2(source->Fp2);
    }
}

// Shifts both points before the single notification, so no listener sees a line with only one end
// moved.
void TLine_::Move_(const TPoint3D& Relativ_dPoint) {
    Fp1 = Fp1 + Relativ_dPoint;
    Fp2 = Fp2 + Relativ_dPoint;
    NotifyChange(this);
}

// The points are already world coordinates, so the extrusion must not turn them; it matters only
// for the thickness.
void TLine_::RebuildOCS_WCS() {
    SetOCS_WCS(std::make_unique<Matrix>(IdentityMatrix));
}

void TLine_::RebuildExtents() {
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    GrowExtents(TransformPoint(Fp1, m));
    GrowExtents(TransformPoint(Fp2, m));
    // A negative thickness counts too, as the second edge then lies on the other side.
    if (Thickness() != 0) {
        GrowExtents(TransformPoint(Fp1 + TopOffset(), m));
        GrowExtents(TransformPoint(Fp2 + TopOffset(), m));
    }
    MarkExtentsBuilt();
}

void TLine_::DrawSegment(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates, const TPoint3D& Start,
                         const TPoint3D& End) {
    glPushMatrix();
    const Matrix* ocs = OCS_WCS();
    const TMatrix4d placement = CADMatrixToGLDblMatrix(ocs ? *ocs : IdentityMatrix);
    glMultMatrixd(placement.data());
    const TCAD_LTypeView* ltype = PatternLineType(*this);
    const bool dashed = ltype != nullptr;
    const TPoint3D up = TopOffset();
    if (!dashed) {
        // A line strip does not close itself, so with thickness Start is sent again as the fifth
        // vertex to complete the rectangle.
        glBegin(GL_LINE_STRIP);
        GLVertex(Start);
        GLVertex(End);
        if (std::fabs(Thickness()) > 0) {
            GLVertex(End + up);
            GLVertex(Start + up);
            GLVertex(Start);
        }
        glEnd();
    } else if (std::fabs(Thickness()) <= 1e-12) {
        // The dashed branches do not pass Start and End on; RenderLineType works from the entity
        // itself.
        RenderLineType(rci, *ltype, ParentDrawStates);
    } else {
        RenderStackedLineType(*this, rci, *ltype, ParentDrawStates);
    }
    glPopMatrix();
}

void TLine_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    DrawSegment(rci, ParentDrawStates, Fp2);
}

bool TLine_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix s = ContextMatrix(FangContext);
    // Sorted so the drag direction does not matter: corners (80,60) and (20,10) give the range 20
    // to 80 by 10 to 60.
    const TDblRect rect{double(std::min(RectP1.X, RectP2.X)), double(std::min(RectP1.Y, RectP2.Y)),
                        double(std::max(RectP1.X, RectP2.X)), double(std::max(RectP1.Y, RectP2.Y))};
    // Testing the ends is enough, since a segment with both ends in a rectangle lies wholly within
    // it.
    for (const TPoint3D& p : {Fp1, Fp2}) {
        const TPoint pixel = FangContext.map_fn(p, &s);
        if (!TCADEntityUtils::IsPointInRect({double(pixel.X), double(pixel.Y)}, rect)) return false;
    }
    return true;
}

bool TLine_::Is_Point_Inside_Object3D(TPoint, const TFangContextInfo&) {
    return false;
}

bool TLine_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix s = ContextMatrix(FangContext);
    // A segment that merely crosses the rectangle counts as well, unlike in IsInsideRect3D.
    if (TCADEntityUtils::IsTouchRect_Line(FangContext.map_fn(Fp1, &s), FangContext.map_fn(Fp2, &s), RectP1,
                                          RectP2))
        return true;
    // The top edge counts for a positive thickness only.
    if (Thickness() <= 0) return false;
    const TPoint3D up = TopOffset();
    return TCADEntityUtils::IsTouchRect_Line(FangContext.map_fn(Fp1 + up, &s),
                                             FangContext.map_fn(Fp2 + up, &s), RectP1, RectP2);
}

// Offers candidates to the snap helper for each mode that is on, repeating them on the top edge
// when there is thickness. The entity named in ExcludeEntity offers nothing.
void TLine_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!TouchForSnap(P_, FCI, Fangresult, 0) || FCI.ExcludeEntity == this) return;
    TCurveSnap snap(*this, P_, FCI, Fangresult);
    const bool thick = Thickness() != 0;
    const TPoint3D up = TopOffset();
    if (snap.ModeOn(SnapMode::End)) {
        snap.Offer(Fp1, SnapMode::End);
        snap.Offer(Fp2, SnapMode::End);
        if (thick) {
            snap.Offer(Fp1 + up, SnapMode::End);
            snap.Offer(Fp2 + up, SnapMode::End);
        }
    }
    if (snap.ModeOn(SnapMode::Mid)) {
        const TPoint3D mid = Fp1.Middle(Fp2);
        snap.Offer(mid, SnapMode::Mid);
        if (thick) snap.Offer(mid + up, SnapMode::Mid);
    }
    if (snap.ModeOn(SnapMode::Perpendicular) && FCI.P) {
        const auto offerFoot = [&](const TPoint3D& a, const TPoint3D& b) {
            const TPoint3D wa = TransformPointHomogeneous(a, snap.World());
            const TPoint3D wb = TransformPointHomogeneous(b, snap.World());
            // The foot is found in world space, where FCI.P lies: for a line from (0,0,0) to
            // (10,0,0) and P at (3,4,0) it is (3,0,0). A line of zero length has no direction, so
            // P itself is used.
            const TPoint3D foot = SamePoint(wa, wb, 0) ? *FCI.P : FCI.P->PerpendicularToLine(wa, wb);
            snap.OfferWorld(foot, foot, SnapMode::Perpendicular);
        };
        offerFoot(Fp1, Fp2);
        if (thick) offerFoot(Fp1 + up, Fp2 + up);
    }
}

bool TLine_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // The matrix of a LINE is the identity: world points are its local points.
    return TCurveSnap::IntersectionPass(*this, typeid(TLine_), P, inx, FCI, Fangresult,
                                        [](const TPoint3D& q) { return q; });
}

// The second point is normalized before it is stored, so P2() returns a direction: (3,4,0) becomes
// (0.6,0.8,0).
TRay_::TRay_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
             const TPoint3D& p_1, const TPoint3D& p_2, std::int16_t ColIndex, std::int32_t LayerID,
             std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
             const QString& Entityhandle)
    : TLine_(LW, LTS, Visi, Extr, Thickness_, p_1, p_2.Normalize(), ColIndex, LayerID, LinetypeID,
             ParentEntityList_, EntityKind_, Entityhandle) {}

void TRay_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(RayKind, [](TCAD_EntityList* list) {
        return std::make_unique<TRay_>(1, 1.0, true, ZAxis3D, 0, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0}, 0, 0,
                                       0, list, RayKind, QString());
    });
    CADIntersections::RegisterClass<TRay_, TLine_>(RayKind);
}

void TRay_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    // Must be set before drawing. With P1 at (1,0,0) and direction (0,1,0) the drawn end is
    // (1,Length,0).
    FCalculatedP2 = P1() + P2().Scale(Length);
    DrawSegment(rci, ParentDrawStates, FCalculatedP2);
}

// Only the start point counts, so the drawn length does not inflate the extents.
void TRay_::RebuildExtents() {
    GrowExtents(P1());
    MarkExtentsBuilt();
}

// Skips the identity matrix of TLine_ and goes back to the base entity's own.
void TRay_::RebuildOCS_WCS() {
    TCAD_Entity::RebuildOCS_WCS();
}

// Left empty because the TLine_ version would offer the direction as an end point.
void TRay_::ClosestVertex(TPoint, const TFangContextInfo&, TFangResult&) {}

// Never picked by a rectangle, here or in IsTouchRect3D: the inherited tests would map the
// direction to a pixel as if it were a position.
bool TRay_::IsInsideRect3D(const TFangContextInfo&, TPoint, TPoint) {
    return false;
}

bool TRay_::IsTouchRect3D(const TFangContextInfo&, TPoint, TPoint) {
    return false;
}

// Only the start moves; adding the offset to P2 would turn the ray and spoil its unit length.
void TRay_::Move_(const TPoint3D& Relativ_dPoint) {
    SetP1(P1() + Relativ_dPoint);
    NotifyChange(this);
}

bool TRay_::IsIntersection(TPoint, int, const TFangContextInfo&, TFangResult&) {
    return false;
}
