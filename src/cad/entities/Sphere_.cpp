/*
 * Keeps a sphere as a centre point, a radius and one segment count that serves both directions of
 * the mesh, and draws it through a GLU quadric. The constructor and AssignEntity pass their values
 * through the setters, so the same change test applies there. For snapping it offers the centre
 * alone, as a node.
 */
#include "cad/entities/Sphere_.h"

#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/EntityConstants.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

TSphere_::TSphere_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extrusion_, const TPoint3D& p,
                   std::int32_t segments, double radius, std::int16_t ColIndex, std::int32_t LayerID,
                   TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle)
    : TQuadricPoint_(LW, LTS, Visi, Extrusion_, 0, 0, p, ColIndex, LayerID, 0, ParentEntityList_, EntityKind_,
                     Entityhandle) {
    SetP1(p);
    SetSegments(segments);
    SetRadius(radius);
}

void TSphere_::RegisterEntityKind() {
    CADIntersections::RegisterClass<TSphere_>(SphereKind);
}

void TSphere_::SetSegments(std::int32_t value) {
    StoreAndNotify(FSegments, value);
}

void TSphere_::SetRadius(double value) {
    // The tolerance grows with large radii and is never below 1e-12: comparing 1000 with a
    // slightly larger value allows 1e-9.
    const double tolerance = std::max(1e-12, 1e-12 * std::min(std::fabs(FRadius), std::fabs(value)));
    if (std::fabs(FRadius - value) <= tolerance) return;
    FRadius = value;
    Notify();
}

void TSphere_::BuildList(TRenderContextInfo&, TParentDrawStates) {
    PushPlacement();
    try {
        GLUQuadric quadric;
        PrepareQuadric(quadric, !PrivateBrush().isEmpty());
        quadric.Sphere(FRadius, FSegments, FSegments);
    } catch (...) {
        // The matrix pushed above is popped here too, so an exception leaves the stack balanced.
        glPopMatrix();
        throw;
    }
    glPopMatrix();
}

void TSphere_::RebuildExtents() {
    const Matrix* ocs = OCS_WCS();
    // Only the centre is transformed: turning a sphere does not change it, so the radius can be
    // added along the world axes.
    const TPoint3D c = TransformPoint({0, 0, 0}, ocs ? *ocs : IdentityMatrix);
    const TPoint3D r{FRadius, FRadius, FRadius};
    GrowExtents(c + r);
    GrowExtents(c - r);
    MarkExtentsBuilt();
}

void TSphere_::AssignEntity(const TGLPersistent* Source) {
    TQuadricPoint_::AssignEntity(Source);
    if (const auto* source = dynamic_cast<const TSphere_*>(Source)) {
        SetSegments(source->FSegments);
        SetRadius(source->FRadius);
    }
}

void TSphere_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!TouchForSnap(P_, FCI, Fangresult, SnapMode::Node)) return;
    TCurveSnap snap(*this, P_, FCI, Fangresult);
    snap.Offer({0, 0, 0}, SnapMode::Node);
}
