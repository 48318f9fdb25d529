/*
 * Keeps a circle as a closed ring of points in local coordinates and draws, measures, snaps and
 * picks it from there; a derived class adds an inner ring. The shared state is FVirtualPoints:
 * NotifyChange refills it from radius and segment count, and extents, wire drawing, textured walls
 * and the rectangle and point tests read it. Filled disks and untextured cylinders are drawn from
 * the radii through GLU quadrics instead. RebuildOCS_WCS supplies the placement of the local
 * points, and IsIntersection has to undo the same steps. Both classes draw through DrawRings,
 * which picks line pattern, flat, wire or solid.
 */
#include "cad/entities/LWCircle_.h"

#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/Line_.h"
#include "cad/entities/RingSteps.h"
#include "cad/geometry/Angles.h"
#include "cad/geometry/PointUtils.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {

// A thickness up to this size, of either sign, is drawn as a flat figure: 1e-13 gives one disk or
// outline, not a cylinder of vanishing height.
constexpr double FlatLimit = 1e-12;

// The given z replaces the point's own. An open strip is enough because the ring repeats its first
// point at the end: 32 segments are 33 vertices and 32 edges.
void Strip(const TPointList& points, double z) {
    glBegin(GL_LINE_STRIP);
    for (const TPoint3D& p : points)
        glVertex3d(p.x, p.y, z);
    glEnd();
}

// A negative height draws downwards from the base plane. The seam line comes twice, since the
// first and last ring points coincide.
void Verticals(const TPointList& points, double height) {
    glBegin(GL_LINES);
    for (const TPoint3D& p : points) {
        glVertex3d(p.x, p.y, 0);
        glVertex3d(p.x, p.y, height);
    }
    glEnd();
}

} // namespace

TLWCircle_::TLWCircle_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                       double Angle_, const TPoint3D& P1_, double Radius_, std::int16_t ColIndex,
                       std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                       std::uint8_t EntityKind_, const QString& Entityhandle)
    : TQuadricPoint_(LW, LTS, Visi, Extr, Thickness_, Angle_, P1_, ColIndex, LayerID, LinetypeID,
                     ParentEntityList_, EntityKind_, Entityhandle),
      FRadius(Radius_) {
    SetStacks(1);
    // Qualified because the derived part does not exist yet while this constructor runs; TDisc_
    // fills its inner ring in its own initialiser list.
    TLWCircle_::RebuildVirtualPoints();
}

void TLWCircle_::RegisterEntityKind() {
    CADIntersections::RegisterClass<TLWCircle_>(LWCircleKind);
}

void TLWCircle_::SetRadius(double value) {
    StoreAndNotify(FRadius, value);
}

// Three corners are the fewest that enclose an area, and DrawSolid divides by the count. Clamping
// comes before the comparison, so passing 1 while 3 is held is no change.
void TLWCircle_::SetSegments(std::uint8_t value) {
    StoreAndNotify(FSegments, std::max<std::uint8_t>(value, 3));
}

void TLWCircle_::SetLoops(std::int32_t value) {
    StoreAndNotify(FLoops, std::max(value, 1));
}

void TLWCircle_::RebuildVirtualPoints() {
    FVirtualPoints = TPointUtils::GetCirclePoints(FRadius, FSegments);
}

// The points are renewed before the base handles the change, so whatever it triggers sees the new
// ring. The rebuild call is virtual: for a disc it also renews the inner ring, which is how a new
// inner radius takes effect.
void TLWCircle_::NotifyChange(TGLPersistent* Sender) {
    FVirtualPoints.clear();
    RebuildVirtualPoints();
    TQuadricPoint_::NotifyChange(Sender);
}

std::uint32_t TLWCircle_::GetPolygonMode() {
    return (PXFlag() & 1) ? TQuadricPoint_::GetPolygonMode() : GL_LINE;
}

// The turn is multiplied on the left of the finished base matrix, so it acts first on a local
// point. The circle therefore spins about its own centre and not about the OCS origin.
void TLWCircle_::RebuildOCS_WCS() {
    TQuadricPoint_::RebuildOCS_WCS();
    Matrix* m = OwnOCS_WCS();
    *m = RotationZ(Angle()).MatrixMultiply(*m);
}

void TLWCircle_::RebuildExtents() {
    GrowExtentsByLocalPoints(FVirtualPoints);
    MarkExtentsBuilt();
}

// A source of another class passes on only what the base copies. The closing notification runs
// even when no setter saw a change.
void TLWCircle_::AssignEntity(const TGLPersistent* Source) {
    if (const auto* source = dynamic_cast<const TLWCircle_*>(Source)) {
        SetRadius(source->FRadius);
        SetSegments(source->FSegments);
        SetLoops(source->FLoops);
    }
    TQuadricPoint_::AssignEntity(Source);
    NotifyChange(this);
}

// P1 is stored in the OCS but the displacement is a world vector, so the sum is formed in world
// coordinates. With extrusion (0, 0, -1) the OCS x axis is world -x, and a world move of (1, 0, 0)
// lowers the stored x by 1.
void TLWCircle_::Move_(const TPoint3D& Relativ_dPoint) {
    const TPoint3D world = P1().FromOcsToWcs(Extrusion()) + Relativ_dPoint;
    StoreP1(world.FromWcsToOcs(Extrusion()));
    NotifyChange(this);
}

void TLWCircle_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    DrawRings(rci, ParentDrawStates, nullptr, 0);
}

// A pattern line type takes precedence over wire and fill. Inner is null for a plain circle, and
// InnerRadius is then 0, which GLU draws as a disk without a hole.
void TLWCircle_::DrawRings(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates,
                           const TPointList* Inner, double InnerRadius) {
    glPushMatrix();
    try {
        if (const TCAD_LTypeView* ltype = PatternLineType(*this)) {
            if (Thickness() == 0)
                RenderLineType(rci, *ltype, ParentDrawStates);
            else
                RenderStackedLineType(*this, rci, *ltype, ParentDrawStates);
        } else {
            PushPlacement();
            try {
                if (std::fabs(Thickness()) <= FlatLimit)
                    DrawFlat(Inner, InnerRadius);
                else if (!(PXFlag() & 1))
                    DrawWire(Inner);
                else
                    DrawSolid(Inner, InnerRadius);
            } catch (...) {
                // Undoes PushPlacement only; the rethrow reaches the outer handler, which pops the
                // first matrix, so the GL stack stays balanced on each path.
                glPopMatrix();
                throw;
            }
            glPopMatrix();
        }
    } catch (...) {
        glPopMatrix();
        throw;
    }
    glPopMatrix();
}

void TLWCircle_::DrawFlat(const TPointList* Inner, double InnerRadius) {
    if (!(PXFlag() & 1)) {
        Strip(FVirtualPoints, 0);
        if (Inner && !Inner->empty()) Strip(*Inner, 0);
        return;
    }
    GLUQuadric quadric;
    PrepareQuadric(quadric, !PrivateBrush().isEmpty());
    glPushMatrix();
    ApplyQuadricOrientation(quadric);
    // The disk is drawn twice with opposite orientations, so each side has a face with its normal
    // towards the viewer.
    quadric.Disk(InnerRadius, FRadius, FSegments, FLoops);
    ApplyInvertedQuadricOrientation(quadric);
    quadric.Disk(InnerRadius, FRadius, FSegments, FLoops);
    glPopMatrix();
}

void TLWCircle_::DrawWire(const TPointList* Inner) {
    const int stacks = std::max(1, Stacks());
    const double t = Thickness();
    // Both ends are included, giving stacks + 1 rings: thickness 6 with 3 stacks puts them at 0,
    // 2, 4 and 6. The cast to double keeps k / stacks from being cut to a whole number.
    for (int k = 0; k <= stacks; ++k) {
        Strip(FVirtualPoints, double(k) / stacks * t);
        if (Inner) Strip(*Inner, double(k) / stacks * t);
    }
    Verticals(FVirtualPoints, t);
    if (Inner) Verticals(*Inner, t);
}

void TLWCircle_::DrawSolid(const TPointList* Inner, double InnerRadius) {
    const double t = Thickness();
    const int stacks = std::max(1, Stacks());
    GLUQuadric quadric;
    PrepareQuadric(quadric, false);
    ApplyQuadricOrientation(quadric);
    // The bottom faces away from the top, the top away from the bottom.
    const auto caps = [&] {
        // With t = 5 the disk at z = 0 is the lower cap and gets the inverted orientation; with t
        // = -5 it is the upper one and keeps the normal orientation.
        if (t > 0)
            ApplyInvertedQuadricOrientation(quadric);
        else
            ApplyQuadricOrientation(quadric);
        quadric.Disk(InnerRadius, FRadius, FSegments, FLoops);
        glPushMatrix();
        glTranslated(0, 0, t);
        if (t > 0)
            ApplyQuadricOrientation(quadric);
        else
            ApplyInvertedQuadricOrientation(quadric);
        quadric.Disk(InnerRadius, FRadius, FSegments, FLoops);
        glPopMatrix();
    };
    if (!PrivateBrush().isEmpty()) {
        const double band = t / stacks;
        const auto walls = [&](const TPointList& ring, double radius) {
            const double circumference = TwoPi * radius;
            // Texture height of one band, as a share of the circumference, so that the image keeps
            // its proportions. Radius 1 with bands 3.1416 high gives dt = 0.5, and the second band
            // starts at 0.5. A zero radius gives 0 instead of a division by zero.
            const double dt = circumference > 0 ? std::fabs(band) / circumference : 0;
            glPushMatrix();
            for (int b = 0; b < stacks; ++b) {
                // Written as i + 1 < size so that an empty ring makes no pass; size - 1 would wrap
                // round.
                for (std::size_t i = 0; i + 1 < ring.size(); ++i)
                    DrawWallQuad(ring[i], ring[i + 1], RaisedZ(ring[i], band), RaisedZ(ring[i + 1], band),
                                 t < 0, true, double(i) / FSegments, 1.0 / FSegments, b * dt, dt);
                // The ring points stay at the base; the matrix carries each further band along by
                // the signed band height.
                glTranslatef(0, 0, float(band));
            }
            glPopMatrix();
        };
        walls(FVirtualPoints, FRadius);
        if (Inner) walls(*Inner, InnerRadius);
        glPushMatrix();
        // GLU starts disk slices on the +y axis, and this turn brings the start to +x. It covers
        // the caps only, as the walls come from the ring points.
        glRotated(-90, 0, 0, 1);
        caps();
        glPopMatrix();
        return;
    }
    const auto cylinder = [&](double radius) {
        if (t > 0) {
            quadric.Cylinder(radius, radius, t, FSegments, stacks);
            return;
        }
        // GLU takes no negative height, so the cylinder starts at the lower end and grows upwards:
        // t = -4 begins at z = -4 and ends at 0.
        glPushMatrix();
        glTranslated(0, 0, t);
        quadric.Cylinder(radius, radius, -t, FSegments, stacks);
        glPopMatrix();
    };
    cylinder(FRadius);
    if (Inner) {
        // The inner wall faces the axis. The orientation left behind does not matter to caps,
        // which sets its own before each disk.
        ApplyInvertedQuadricOrientation(quadric);
        cylinder(InnerRadius);
    }
    caps();
}

void TLWCircle_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!SnapSquareTouchesOrInside(*this, P_, FCI) || FCI.ExcludeEntity == this) return;
    Fangresult.EntityList.push_back(this);
    // Without a projection the entity is still listed as hit, but no snap points are offered.
    if (!FCI.map_fn) return;
    TCurveSnap snap(*this, P_, FCI, Fangresult);
    OfferCircleCandidates(snap, Document(), FRadius, FRadius, Thickness());
}

bool TLWCircle_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // World points back into the local frame, the turn by Angle included, so that each candidate's pixel
    // is its own.
    const auto toOcs = WorldToOcs(Extrusion());
    // Reverses RebuildOCS_WCS step by step: world to OCS, minus the centre, then turned by -Angle.
    // A change to the order there must be mirrored here.
    const TPoint3D centre = P1();
    const Matrix unturn = RotationZ(-Angle());
    const auto toLocal = [toOcs, centre, unturn](const TPoint3D& q) {
        return TransformPoint(toOcs(q) - centre, unturn);
    };
    return TCurveSnap::IntersectionPass(*this, typeid(TLWCircle_), P, inx, FCI, Fangresult, toLocal);
}

bool TLWCircle_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix s = ContextMatrix(FangContext);
    const auto pixels = [&](const TPointList& points) {
        return ProjectedPixels(points, FangContext.map_fn, s);
    };
    // An empty second ring stands for a flat circle, which has no raised edge to test.
    return RingTouchesRect(pixels(FVirtualPoints),
                           Thickness() == 0 ? TPointList{} : pixels(RaisedRing(FVirtualPoints, Thickness())),
                           RectP1, RectP2);
}

bool TLWCircle_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix s = ContextMatrix(FangContext);
    const bool lower = AllInRect(FVirtualPoints, FangContext.map_fn, s, RectP1, RectP2);
    // A flat circle passes this half automatically. With a thickness both rings must lie inside;
    // the walls run between them.
    const bool upper = Thickness() == 0 || AllInRect(RaisedRing(FVirtualPoints, Thickness()),
                                                     FangContext.map_fn, s, RectP1, RectP2);
    return lower && upper;
}

bool TLWCircle_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    if (!FangContext.map_fn) return false;
    const Matrix s = ContextMatrix(FangContext);
    const auto pixels = [&](const TPointList& points) {
        return ProjectedPixels(points, FangContext.map_fn, s);
    };
    return RingContainsPixel(
        pixels(FVirtualPoints),
        Thickness() == 0 ? TPointList{} : pixels(RaisedRing(FVirtualPoints, Thickness())), true, aPoint);
}

// ---- TDisc_
// -------------------------------------------------------------------------------------------------

TDisc_::TDisc_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
               const TPoint3D& P1_, double Radius_, double InnerRadius_, std::int16_t ColIndex,
               std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
               std::uint8_t EntityKind_, const QString& Entityhandle)
    : TLWCircle_(LW, LTS, Visi, Extr, Thickness_, Angle_, P1_, Radius_, ColIndex, LayerID, LinetypeID,
                 ParentEntityList_, EntityKind_, Entityhandle),
      FInnerRadius(InnerRadius_), FInnerPoints(TPointUtils::GetCirclePoints(InnerRadius_, Segments())) {}

void TDisc_::RegisterEntityKind() {
    CADIntersections::RegisterClass<TDisc_, TLWCircle_>(DiscKind);
}

void TDisc_::RebuildVirtualPoints() {
    TLWCircle_::RebuildVirtualPoints();
    // Both rings use the same segment count, so their corners pair up.
    FInnerPoints = TPointUtils::GetCirclePoints(FInnerRadius, Segments());
}

void TDisc_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    DrawRings(rci, ParentDrawStates, &FInnerPoints, FInnerRadius);
}

void TDisc_::AssignEntity(const TGLPersistent* Source) {
    // Stored before the base call, whose notification already rebuilds the inner ring from this
    // radius. A plain circle as source leaves the radius alone.
    if (const auto* source = dynamic_cast<const TDisc_*>(Source)) FInnerRadius = source->FInnerRadius;
    TLWCircle_::AssignEntity(Source);
    NotifyChange(this);
}
