/*
 * Draws, measures and selects a 3D arrow made of four surfaces: a shaft cylinder, a disk closing
 * its tail, a cone and a ring closing the cone's base. BuildList submits them as GLU quadrics, and
 * MeshTest checks the same four with the same radii, lengths and subdivisions, so a change to one
 * has to be repeated in the other or selection no longer matches the picture. RebuildExtents uses
 * a plain box instead of the surfaces. The local z axis runs from the tail at 0 to the point at
 * shaft length plus tip length.
 */
#include "cad/entities/Arrow_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/DrawSteps.h"
#include "cad/entities/EntityConstants.h"
#include "cad/geometry/CADEntityUtils.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <functional>

bool CurrentExtents(TCAD_Entity& Entity, TPoint3D& Max, TPoint3D& Min) {
    // The seeds are inverted, with Max far below Min, so the first point added replaces both:
    // growing by x = 5 makes Max.x and Min.x 5. When the result is false the seeds are not a
    // usable box.
    constexpr double seed = 2147483647;
    Max = {-seed, -seed, -seed};
    Min = {seed, seed, seed};
    return Entity.Max_Min_Extents(Max, Min);
}

TArrow_::TArrow_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int32_t ASegments,
                 double ALengthSchaft, double ARadiusSchaft, double ARadiusSpitze, double ALengthSpitze,
                 const TPoint3D& P1_, std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                 TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle)
    : TQuadricPoint_(LW, LTS, Visi, Extr, 1, 0, P1_, ColIndex, LayerID, LinetypeID, ParentEntityList_,
                     EntityKind_, Entityhandle),
      FLengthSchaft(ALengthSchaft), FLengthSpitze(ALengthSpitze), FRadiusSchaft(ARadiusSchaft),
      FRadiusSpitze(ARadiusSpitze), FSegments(ASegments), FStacks(ASegments), FLoops(ASegments) {}

void TArrow_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(ArrowKind, [](TCAD_EntityList* list) {
        // The new arrow has 16 segments, stacks and loops but zero lengths and radii, so its
        // dimensions must be set before it has a shape.
        return std::make_unique<TArrow_>(1, 1.0, true, ZAxis3D, 16, 0, 0, 0, 0, TPoint3D{0, 0, 0}, 0, 0, 0,
                                         list, ArrowKind, QString());
    });
}

// The seven setters go through StoreAndNotify so that a change is announced. AssignEntity writes
// the fields directly.
void TArrow_::SetLengthSchaft(double value) {
    StoreAndNotify(FLengthSchaft, value);
}
void TArrow_::SetLengthSpitze(double value) {
    StoreAndNotify(FLengthSpitze, value);
}
void TArrow_::SetRadiusSchaft(double value) {
    StoreAndNotify(FRadiusSchaft, value);
}
void TArrow_::SetRadiusSpitze(double value) {
    StoreAndNotify(FRadiusSpitze, value);
}
void TArrow_::SetSegments(std::int32_t value) {
    StoreAndNotify(FSegments, value);
}
void TArrow_::SetStacks(std::int32_t value) {
    StoreAndNotify(FStacks, value);
}
void TArrow_::SetLoops(std::int32_t value) {
    StoreAndNotify(FLoops, value);
}

void TArrow_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    // The scoped matrix is restored on the early return as well as at the end, so neither path
    // needs its own pop.
    ScopedGLMatrix placement;
    MultiplyOCS(*this);
    const bool textured = !PrivateBrush().isEmpty();
    // GLU rejects a disk with fewer than 2 slices, fewer than 1 loop or an outer radius that is
    // not positive, and then sets no normal. Such arrows, and textured ones, take the full path so
    // that the GL state afterwards is the same as with real drawing.
    if (rci.rasterisesNothing && !textured && FSegments >= 2 && FLoops >= 1 && FRadiusSchaft > 0) {
        // Nothing submitted: of the quadrics' calls only the normal of the tail cap (drawn last) stays.
        if (GLUNormals() != GLU_NONE) glNormal3f(0, 0, GLUOrientation(true) == GLU_OUTSIDE ? 1.0f : -1.0f);
        return;
    }
    GLUQuadric quadric;
    PrepareQuadric(quadric, textured);
    {
        // This scope ends the shift to the shaft's end before the shaft is drawn, which has to
        // start at z = 0 again.
        ScopedGLMatrix tip;
        glTranslatef(0, 0, float(FLengthSchaft));
        quadric.Cylinder(FRadiusSpitze, 0, FLengthSpitze, FSegments, FStacks);
        // A GLU disk faces +z by default, whereas the ring under the cone and the tail cap have to
        // face back along -z.
        ApplyInvertedQuadricOrientation(quadric);
        quadric.Disk(FRadiusSchaft, FRadiusSpitze, FSegments, FLoops);
    }
    ScopedGLMatrix shaft;
    // The ring left the quadric inverted, so the normal orientation is set again for the shaft
    // wall.
    ApplyQuadricOrientation(quadric);
    quadric.Cylinder(FRadiusSchaft, FRadiusSchaft, FLengthSchaft, FSegments, FStacks);
    ApplyInvertedQuadricOrientation(quadric);
    quadric.Disk(0, FRadiusSchaft, FSegments, FLoops);
}

void TArrow_::RebuildExtents() {
    // Transforms the eight corners of the local box, since a rotated box has to be measured in its
    // final position. Shaft 10, tip 3 and tip radius 2 give x and y of -2 and 2 and z of 0 and 13.
    // Without a placement matrix the local corners are used as they are.
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    const double r = FRadiusSpitze;
    for (const double z : {0.0, FLengthSchaft + FLengthSpitze})
        for (const double x : {-r, r})
            for (const double y : {-r, r})
                GrowExtents(TransformPoint({x, y, z}, m));
    MarkExtentsBuilt();
}

void TArrow_::AssignEntity(const TGLPersistent* Source) {
    // Another entity type as source leaves these seven fields alone and contributes just what the
    // base class copies.
    if (const auto* source = dynamic_cast<const TArrow_*>(Source)) {
        FLengthSchaft = source->FLengthSchaft;
        FLengthSpitze = source->FLengthSpitze;
        FRadiusSchaft = source->FRadiusSchaft;
        FRadiusSpitze = source->FRadiusSpitze;
        FSegments = source->FSegments;
        FStacks = source->FStacks;
        FLoops = source->FLoops;
    }
    TQuadricPoint_::AssignEntity(Source);
}

void TArrow_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // The arrow joins the touched list; it offers no candidate.
    (void)TouchForSnap(P_, FCI, Fangresult, 0);
}

bool TArrow_::MeshTest(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2, bool Window) {
    // Without a projection nothing can be compared with the pixel rectangle, so both kinds of
    // selection fail.
    if (!FangContext.map_fn) return false;
    using U = TCADEntityUtils;
    const auto cylinder = Window ? &U::IsInsideRect_Cylinder : &U::IsTouchRect_Cylinder;
    const auto disk = Window ? &U::IsInsideRect_Disk : &U::IsTouchRect_Disk;
    const coord_convert& map = FangContext.map_fn;
    const Matrix m = ContextMatrix(FangContext);
    // The shift along the shaft is the counterpart of glTranslatef in BuildList and places the
    // cone and the ring at the shaft's end.
    const Matrix tip = TMatrixUtils::TranslateMatrix({0, 0, FLengthSchaft}).MatrixMultiply(m);
    // Shaft, tail cap, cone, ring: the window test stops at the first miss, the crossing test at the first
    // hit.
    const std::function<bool()> meshes[] = {
        [&] {
            return cylinder(FRadiusSchaft, FRadiusSchaft, FLengthSchaft, FSegments, FStacks, RectP1, RectP2,
                            map, m);
        },
        [&] { return disk(0, FRadiusSchaft, 0, 360, FSegments, FLoops, RectP1, RectP2, map, m); },
        [&] {
            return cylinder(FRadiusSpitze, 0, FLengthSpitze, FSegments, FStacks, RectP1, RectP2, map, tip);
        },
        [&] {
            return disk(FRadiusSchaft, FRadiusSpitze, 0, 360, FSegments, FLoops, RectP1, RectP2, map, tip);
        },
    };
    // With Window true, a mesh outside gives false, differs from Window and returns false; four
    // hits return true. With Window false, the first touching mesh returns true and four misses
    // return false. The meshes are lambdas so that those after the deciding one are never
    // computed.
    for (const auto& mesh : meshes)
        if (mesh() != Window) return !Window;
    return Window;
}

bool TArrow_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    return MeshTest(FangContext, RectP1, RectP2, true);
}

bool TArrow_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    return MeshTest(FangContext, RectP1, RectP2, false);
}

bool TArrow_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    TPoint3D hi, lo;
    // Brings the extents up to date before the base class test, and an arrow without extents is
    // never hit.
    if (!CurrentExtents(*this, hi, lo)) return false;
    return TCAD_Entity::Is_Point_Inside_Object3D(aPoint, FangContext);
}

void TArrow_::Move_(const TPoint3D& Relativ_dPoint) {
    // P1 is stored in the extrusion's own coordinate system while the offset is in world
    // coordinates. For an extrusion along z the two agree and the base class can move the point;
    // otherwise P1 goes to world, is shifted there and is converted back.
    if (SamePoint(Extrusion(), ZAxis3D, 1e-10)) {
        TPoint_::Move_(Relativ_dPoint);
        return;
    }
    const TPoint3D world = P1().FromOcsToWcs(Extrusion()) + Relativ_dPoint;
    SetP1(world.FromWcsToOcs(Extrusion()));
    NotifyChange(this);
}
