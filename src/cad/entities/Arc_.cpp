/*
 * Keeps a circular arc as a polyline in its local plane and draws, measures, hit-tests and snaps
 * it from there. RebuildVirtualPoints computes the points from the radius and the angles that
 * TessellationRange returns; drawing, extents, the side surface hit test and the end snaps all
 * read them back through VirtualPoints. The mid, quadrant and perpendicular snaps are computed
 * from the stored angles instead. Stored angles are radians, so calls that take degrees need a
 * conversion.
 */
#include "cad/entities/Arc_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/Line_.h"
#include "cad/geometry/Angles.h"
#include "cad/geometry/PointUtils.h"
#include "cad/geometry/Polygon.h"
#include "cad/scene/GLCADConversions.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <numbers>

TArc_::TArc_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
             double EndAngle_, const TPoint3D& P1_, double Radius_, std::int16_t ColIndex,
             std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
             std::uint8_t EntityKind_, const QString& Entityhandle)
    : TCircle_(LW, LTS, Visi, Extr, Thickness_, Angle_, P1_, Radius_, ColIndex, LayerID, LinetypeID,
               ParentEntityList_, EntityKind_, Entityhandle),
      FEndAngle(EndAngle_) {
    // The base constructor could not reach this class's tessellation.
    TArc_::RebuildVirtualPoints();
}

void TArc_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(ArcKind, [](TCAD_EntityList* list) {
        // The new arc has radius 0 and both angles 0, so it has no usable shape until its values
        // are set, for example by the NewItem and Assign pair in TCAD_BlockList::AddRange.
        return std::make_unique<TArc_>(1, 1.0, true, ZAxis3D, 0, 0, 0, TPoint3D{0, 0, 0}, 0, 0, 0, 0, list,
                                       ArcKind, QString());
    });
    CADIntersections::RegisterClass<TArc_, TCircle_>(ArcKind);
}

void TArc_::SetEndAngle(double value) {
    StoreAndNotify(FEndAngle, value);
}

void TArc_::AssignEntity(const TGLPersistent* Source) {
    // A source that is not an arc leaves the end angle as it was, and the circle part is still
    // handed to the base class.
    if (const auto* source = dynamic_cast<const TArc_*>(Source)) SetEndAngle(source->FEndAngle);
    TCircle_::AssignEntity(Source);
    NotifyChange(this);
}

void TArc_::Move_(const TPoint3D& Relativ_dPoint) {
    TCircle_::Move_(Relativ_dPoint);
    NotifyChange(this);
}

void TArc_::RebuildVirtualPoints() {
    // A derived class that passes another kind gets no points from here and has to fill them
    // itself.
    if (EntityKind() != ArcKind) return;
    double start = 0, end = 0;
    TessellationRange(start, end);
    MutableVirtualPoints() = TPointUtils::GetArcPoints(Radius(), start, end, Segments(), false);
}

void TArc_::TessellationRange(double& start, double& end) const {
    start = Angle();
    end = FEndAngle;
    // Mirroring at the x axis turns an angle a into 2 pi - a and reverses the direction of travel,
    // so the two ends also change places to keep the range rising. An arc from 0 to pi/2 becomes 3
    // pi/2 to 2 pi.
    const bool mirrored =
        ParentEntityList() && ParentEntityList()->ListType() == eltHatchlist && !(PXFlag() & 0x80);
    if (mirrored) {
        start = TwoPi - FEndAngle;
        end = TwoPi - Angle();
    }
}

bool TArc_::IsFullCircle() const {
    const double a = NormalizeAngle(FEndAngle), b = NormalizeAngle(Angle());
    // The tolerance is relative to the smaller angle but never falls below 1e-12: angles near 5
    // may differ by 5e-12, angles near 0.5 by 1e-12. Without the floor, angles close to 0 would
    // have to match almost exactly.
    return std::fabs(a - b) <= std::max(1e-12 * std::min(std::fabs(a), std::fabs(b)), 1e-12);
}

void TArc_::RebuildExtents() {
    const TPointList& points = VirtualPoints();
    // Returning before MarkExtentsBuilt leaves the extents unmarked, so they are not taken as
    // valid while there are no points.
    if (points.empty()) return;
    GrowExtentsByLocalPoints(points);
    MarkExtentsBuilt();
}

void TArc_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    glPushMatrix();
    // The line type branch runs before PushPlacement and therefore pops one matrix. The solid
    // branch pops two at its end, so a new early return must match the pushes made up to that
    // point.
    if (const TCAD_LTypeView* ltype = PatternLineType(*this)) {
        if (Thickness() != 0)
            RenderStackedLineType(*this, rci, *ltype, ParentDrawStates);
        else
            RenderLineType(rci, *ltype, ParentDrawStates);
        glPopMatrix();
        return;
    }
    PushPlacement();
    const TPointList& v = VirtualPoints();
    const double t = Thickness();
    // At least one stack is needed, because the thickness is divided by this number below.
    const int stacks = std::max(1, Stacks());
    const auto strip = [&](double z) {
        glBegin(GL_LINE_STRIP);
        for (const TPoint3D& p : v)
            glVertex3d(p.x, p.y, z);
        glEnd();
    };
    if (std::fabs(t) <= 1e-12) {
        glBegin(GL_LINE_STRIP);
        for (const TPoint3D& p : v)
            glVertex3d(p.x, p.y, p.z);
        glEnd();
    } else if (PXFlag() & 1) {
        const double h = t / stacks;
        // One stack's height as a fraction of the full circumference. With thickness 10, 4 stacks
        // and radius 5, h is 2.5 and dv is 2.5 / 31.4, about 0.08. A radius of 0 gives 0 instead
        // of a division by zero.
        const double dv = Radius() > 0 ? std::fabs(h) / (TwoPi * Radius()) : 0;
        glPushMatrix();
        for (int o = 0; o < stacks; ++o) {
            for (std::size_t i = 0; i + 1 < v.size(); ++i)
                DrawSideQuad(v[i], v[i + 1], true, double(i) / Segments(), RaisedZ(v[i + 1], h),
                             RaisedZ(v[i], h), o * dv, dv);
            // Each stack draws the same local quads, and this shift lifts the next one by h. The
            // inner push and pop keep the shift from leaking out.
            glTranslatef(0, 0, float(h));
        }
        glPopMatrix();
    } else {
        // The wire frame has one more outline than stacks: thickness 10 with 4 stacks puts them at
        // 0, 2.5, 5, 7.5 and 10. Vertical edges at every polyline point then join bottom and top.
        strip(0);
        for (int o = 1; o <= stacks; ++o)
            strip(double(o) / stacks * t);
        for (const TPoint3D& p : v) {
            glBegin(GL_LINE_STRIP);
            glVertex3d(p.x, p.y, 0);
            glVertex3d(p.x, p.y, t);
            glEnd();
        }
    }
    glPopMatrix();
    glPopMatrix();
}

bool TArc_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    if (IsFullCircle()) return CirclePointInside(aPoint, FangContext);
    if (Thickness() == 0 || !FangContext.map_fn) return false;
    const Matrix s = ContextMatrix(FangContext);
    const TPointList& v = VirtualPoints();
    // Each chord is raised by the thickness to a quad, projected to pixels and tested there. A
    // point on the quad's border counts as a hit, since just piOutside is rejected.
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        TPolygon quad;
        for (const TPoint3D& c :
             {v[i], v[i + 1], RaisedZ(v[i + 1], Thickness()), RaisedZ(v[i], Thickness())}) {
            const TPoint pixel = FangContext.map_fn(c, &s);
            quad.Add({double(pixel.X), double(pixel.Y)});
        }
        if (quad.IsPointInPolygon({double(aPoint.X), double(aPoint.Y)}) != piOutside) return true;
    }
    return false;
}

void TArc_::CandidateRange(double& s, double& e) const {
    s = NormalizeAngleRad(Angle());
    e = NormalizeAngleRad(FEndAngle);
    // Keeps e above s when the arc passes angle 0: normalised values s = 3 pi/2 and e = pi/2 give
    // e = 5 pi/2. Equal angles become one full turn.
    if (e <= s) e += TwoPi;
}

void TArc_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // Compares the raw angles, so a start equal to the end leaves before the arc joins the touched
    // list, while 0 and 2 pi go on.
    if (std::fabs(Angle() - FEndAngle) <= 1e-16) return;
    if (!SnapGate(P_, FCI)) return;
    if (FCI.ExcludeEntity != this) Fangresult.EntityList.push_back(this);
    if (!FCI.map_fn) return;
    TCurveSnap snap(*this, P_, FCI, Fangresult);
    const double t = Thickness();
    // A flat or very thin arc offers no top candidates, which would nearly coincide with the
    // bottom ones.
    const bool top = std::fabs(t) > TopCandidateLimit;
    const auto offer = [&](const TPoint3D& c, std::int32_t mode) {
        snap.Offer(c, mode);
        if (top) snap.Offer({c.x, c.y, t}, mode);
    };
    const TPointList& v = VirtualPoints();
    const bool arcKind = EntityKind() == ArcKind;
    if (snap.ModeOn(SnapMode::End) && v.size() >= 2) {
        snap.Offer(v.front(), SnapMode::End);
        snap.Offer(v.back(), SnapMode::End);
        if (top) {
            snap.Offer(RaisedZ(v.front(), t), SnapMode::End);
            snap.Offer(RaisedZ(v.back(), t), SnapMode::End);
        }
    }
    if (snap.ModeOn(SnapMode::Center)) offer({0, 0, 0}, SnapMode::Center);
    // Other kinds derived from this class stop here, with end and centre candidates at most.
    if (!arcKind) return;
    const double degrees = 180 / std::numbers::pi;
    if (snap.ModeOn(SnapMode::Mid))
        offer(TPoint3D{0, 0, 0}.NewPointPolar(Radius(), (Angle() + FEndAngle) / 2 * degrees), SnapMode::Mid);
    double s = 0, e = 0;
    CandidateRange(s, e);
    // Eight steps cover 0 to 7 pi/2, because CandidateRange can move e past 2 pi. For s = 3 pi/2
    // and e = 5 pi/2 the steps 3 pi/2 and 2 pi pass; the open upper end keeps a full turn from
    // offering a quadrant twice.
    if (snap.ModeOn(SnapMode::Quadrant))
        for (int k = 0; k < 8; ++k) {
            const double a = k * std::numbers::pi / 2;
            if (s <= a && a < e)
                offer({Radius() * std::cos(a), Radius() * std::sin(a), 0}, SnapMode::Quadrant);
        }
    const DocumentServices* document = Document();
    if (snap.ModeOn(SnapMode::Perpendicular) && document) {
        const TPoint3D centre = TransformPointHomogeneous({0, 0, 0}, snap.World());
        // The foot of the perpendicular lies in the direction from the centre to the last point.
        // Both w and w + 2 pi are tried against the range since it may run past 2 pi; either way
        // the same point is offered.
        const double w = GetVectorAngleXY(document->LastPoint() - centre) / degrees;
        for (const double a : {w, w + TwoPi})
            if (s <= a && a < e)
                offer(TPoint3D{0, 0, 0}.NewPointPolar(Radius(), w * degrees), SnapMode::Perpendicular);
    }
}

bool TArc_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    return TCurveSnap::IntersectionPass(*this, typeid(TArc_), P, inx, FCI, Fangresult, WorldToLocal());
}
