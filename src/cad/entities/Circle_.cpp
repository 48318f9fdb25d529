/*
 * Draws, bounds, picks and snaps a circle that its flag bits, thickness and second radius can turn
 * into a disk, a ring, a cylinder or a cone. A change notice rebuilds FVirtualPoints, the cached
 * base outline that the picking tests and the textured walls read, while the top outline is
 * computed on each request. BuildList picks one of three ways to draw: a line type pattern, a flat
 * figure or an extruded one. Snapping is handed to TCurveSnap once a gate on the snap square has
 * passed.
 */
#include "cad/entities/Circle_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/Line_.h"
#include "cad/entities/RingSteps.h"
#include "cad/geometry/Angles.h"
#include "cad/geometry/PointUtils.h"
#include "cad/scene/GLCADConversions.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

void OutlineStrip(double radius, int segments) {
    glBegin(GL_LINE_STRIP);
    const double step = TwoPi / segments;
    // With 4 segments the step is a quarter turn and i runs from 0 to 3. A line strip does not
    // close itself, so the start point is added after the loop.
    for (int i = 0; i * step < TwoPi; ++i)
        glVertex3d(radius * std::cos(i * step), radius * std::sin(i * step), 0);
    glVertex3d(radius, 0, 0);
    glEnd();
}

} // namespace

TCircle_::TCircle_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                   double Angle_, const TPoint3D& P1_, double Radius_, std::int16_t ColIndex,
                   std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                   std::uint8_t EntityKind_, const QString& Entityhandle)
    : TQuadricPoint_(LW, LTS, Visi, Extr, Thickness_, Angle_, P1_, ColIndex, LayerID, LinetypeID,
                     ParentEntityList_, EntityKind_, Entityhandle),
      FRadius(Radius_), FTopRadius(Radius_) {
    // The qualified name calls this class's version; during construction a virtual call could not
    // reach a derived override anyway.
    TCircle_::RebuildVirtualPoints();
}

void TCircle_::RegisterEntityKind() {
    // The factory makes a blank circle of radius 0 on the Z axis, belonging to the list it is
    // given.
    TCAD_EntityList::RegisterEntityKind(CircleKind, [](TCAD_EntityList* list) {
        return std::make_unique<TCircle_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, 0, 0, 0, 0, list,
                                          CircleKind, QString());
    });
    // No parent is named, so the class chain of a circle holds TCircle_ alone.
    CADIntersections::RegisterClass<TCircle_>(CircleKind);
}

void TCircle_::SetRadius(double value) {
    StoreAndNotify(FRadius, value);
}

void TCircle_::SetTopRadius(double value) {
    StoreAndNotify(FTopRadius, value);
}

void TCircle_::SetSegments(std::uint8_t value) {
    // Three is the least that encloses an area, and step sizes and texture widths divide by this
    // count. The template argument is needed because the literal 3 is an int.
    StoreAndNotify(FSegments, std::max<std::uint8_t>(value, 3));
}

void TCircle_::SetLoops(std::int32_t value) {
    StoreAndNotify(FLoops, std::max(value, 1));
}

int TCircle_::CylinderStacks() const {
    // The negated test also catches NaN, and it keeps the division below away from zero.
    if (!(FRadius > 0)) return 1;
    // One stack for each circumference of height, rounded up: radius 1 and thickness 20 give 20 /
    // 6.28 = 3.18, so 4 stacks. A very small radius is held at 1000, and a quotient that is not
    // finite falls back to 1, before the conversion to int could overflow.
    const double stacks = std::ceil(std::fabs(Thickness() / (TwoPi * FRadius)));
    return std::isfinite(stacks) ? int(std::clamp(stacks, 1.0, 1000.0)) : 1;
}

void TCircle_::RebuildVirtualPoints() {
    // Other entity kinds built on this class get no circle outline from here.
    if (EntityKind() != CircleKind) return;
    FVirtualPoints = TPointUtils::GetCirclePoints(FRadius, FSegments);
}

// Uses the same segment count as the base outline, so that point i of the top belongs to point i
// of the base when the walls are drawn.
TPointList TCircle_::TopPoints() const {
    TPointList top = TPointUtils::GetCirclePoints(FTopRadius, FSegments);
    for (TPoint3D& p : top)
        p = RaisedZ(p, Thickness());
    return top;
}

void TCircle_::NotifyChange(TGLPersistent* Sender) {
    // Cleared first because the rebuild returns early for other kinds, which would otherwise keep
    // an outdated outline.
    FVirtualPoints.clear();
    RebuildVirtualPoints();
    TQuadricPoint_::NotifyChange(Sender);
}

std::uint32_t TCircle_::GetPolygonMode() {
    return (PXFlag() & 1) ? TQuadricPoint_::GetPolygonMode() : GL_LINE;
}

void TCircle_::AssignEntity(const TGLPersistent* Source) {
    // For a source of another class the cast gives null: the radii and counts stay, and the base
    // class still copies what it can.
    if (const auto* source = dynamic_cast<const TCircle_*>(Source)) {
        SetRadius(source->FRadius);
        SetTopRadius(source->FTopRadius);
        SetSegments(source->FSegments);
        SetLoops(source->FLoops);
    }
    TQuadricPoint_::AssignEntity(Source);
    NotifyChange(this);
}

void TCircle_::Move_(const TPoint3D& Relativ_dPoint) {
    // P1 is stored in the OCS but the shift is given in world axes, so the sum is made in world
    // coordinates and converted back. With an extrusion of (0, 0, -1) the OCS X axis points to
    // world -X, so a shift of +1 in X lowers the stored x by 1.
    const TPoint3D world = P1().FromOcsToWcs(Extrusion()) + Relativ_dPoint;
    StoreP1(world.FromWcsToOcs(Extrusion()));
    NotifyChange(this);
}

void TCircle_::RebuildExtents() {
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    // Takes the corners of the enclosing square, not outline points. The box therefore covers the
    // circle however it is turned, but can be larger than needed: radius 5 turned by 45 degrees
    // reaches 7.07.
    const auto square = [&](double r, double z) {
        for (const double x : {-r, r})
            for (const double y : {-r, r})
                GrowExtents(TransformPoint({x, y, z}, m));
    };
    square(FRadius, 0);
    if (Thickness() != 0) square(FTopRadius, Thickness());
    MarkExtentsBuilt();
}

void TCircle_::DrawSideQuad(TPoint3D A, TPoint3D B, bool TwoSided, double u0, TPoint3D C, TPoint3D D,
                            double v0, double dv) const {
    // The last two corners change places in the call. Each quad takes 1 / FSegments of the
    // texture's width, so a full round uses it once.
    DrawWallQuad(A, B, D, C, Thickness() < 0, TwoSided, u0, 1.0 / FSegments, v0, dv);
}

void TCircle_::DrawFlat() {
    if (PXFlag() & 1) {
        GLUQuadric quadric;
        PrepareQuadric(quadric, !PrivateBrush().isEmpty());
        // Flag bit 2 marks a hole, and the entity's Angle then holds the inner radius.
        const double inner = (PXFlag() & 2) ? Angle() : 0;
        glPushMatrix();
        // The disk is drawn twice with opposite orientations, so that it has normals on both
        // sides.
        ApplyQuadricOrientation(quadric);
        quadric.Disk(inner, FRadius, FSegments, FLoops);
        ApplyInvertedQuadricOrientation(quadric);
        quadric.Disk(inner, FRadius, FSegments, FLoops);
        glPopMatrix();
        return;
    }
    OutlineStrip(FRadius, FSegments);
    if (PXFlag() & 2) OutlineStrip(Angle(), FSegments);
}

void TCircle_::DrawExtruded() {
    const double t = Thickness();
    const int stacks = CylinderStacks();
    const bool textured = !PrivateBrush().isEmpty();
    const TPointList top = TopPoints();
    GLUQuadric quadric;
    PrepareQuadric(quadric, false);
    // A GLU cylinder grows from z = 0 upward. For a negative thickness the origin moves down and
    // the radii swap: with t = -3, base 2 and upper 1, it starts at z = -3 with radius 1 and
    // reaches radius 2 at z = 0.
    const auto wall = [&](double base, double upper) {
        if (t > 0) {
            quadric.Cylinder(base, upper, t, FSegments, stacks);
            return;
        }
        glPushMatrix();
        glTranslatef(0, 0, float(t));
        quadric.Cylinder(upper, base, -t, FSegments, stacks);
        glPopMatrix();
    };
    // The bottom faces away from the top, the top away from the bottom.
    const auto bottomOrientation = [&] {
        if (t <= 0)
            ApplyQuadricOrientation(quadric);
        else
            ApplyInvertedQuadricOrientation(quadric);
    };
    const auto topOrientation = [&] {
        if (t <= 0)
            ApplyInvertedQuadricOrientation(quadric);
        else
            ApplyQuadricOrientation(quadric);
    };
    // Height measured in circumferences, so the texture keeps its proportions on the wall: a wall
    // as high as the circle is round gives 1.
    const double dv = FRadius > 0 ? std::fabs(t) / (TwoPi * FRadius) : 0;
    const auto sideQuads = [&](const TPointList& lower, const TPointList& upper) {
        for (std::size_t i = 0; i + 1 < lower.size() && i + 1 < upper.size(); ++i)
            DrawSideQuad(lower[i], lower[i + 1], true, double(i) / FSegments, upper[i + 1], upper[i], 0, dv);
    };
    if (PXFlag() & 2) {
        glPushMatrix();
        if (textured) {
            // Both outlines get the same turn; turning only one would twist the wall.
            const Matrix turn = TMatrixUtils::RotateMatrix(std::numbers::pi_v<long double> / 2, ZAxis3D);
            TPointList lower = FVirtualPoints, upper = top;
            for (TPoint3D& p : lower)
                p = TransformPoint(p, turn);
            for (TPoint3D& p : upper)
                p = TransformPoint(p, turn);
            sideQuads(lower, upper);
        } else {
            wall(FRadius, FTopRadius);
        }
        bottomOrientation();
        quadric.Disk(Angle(), FRadius, FSegments, stacks);
        // A cone that ends in a point has no top to cover.
        if (FTopRadius > 0) {
            glPushMatrix();
            glTranslatef(0, 0, float(t));
            topOrientation();
            quadric.Disk(Angle(), FTopRadius, FSegments, stacks);
            glPopMatrix();
        }
        if (!textured) {
            // The inner wall faces the axis, hence the inverted orientation. It has the same
            // radius at both ends, so the hole stays straight even where the outside tapers.
            ApplyInvertedQuadricOrientation(quadric);
            wall(Angle(), Angle());
        } else if (std::fabs(Angle()) > 1e-12) {
            const TPointList inner = TPointUtils::GetCirclePoints(Angle(), FSegments);
            TPointList innerTop = inner;
            for (TPoint3D& p : innerTop)
                p = RaisedZ(p, t);
            sideQuads(inner, innerTop);
        }
        glPopMatrix();
        return;
    }
    ApplyQuadricOrientation(quadric);
    const auto endDisks = [&] {
        bottomOrientation();
        quadric.Disk(0, FRadius, FSegments, stacks);
        if (FTopRadius > 0 || textured) {
            glPushMatrix();
            glTranslatef(0, 0, float(t));
            topOrientation();
            quadric.Disk(0, FTopRadius, FSegments, stacks);
            glPopMatrix();
        }
    };
    if (textured) {
        sideQuads(FVirtualPoints, top);
        glPushMatrix();
        glRotatef(-90, 0, 0, 1);
        endDisks();
        glPopMatrix();
        return;
    }
    wall(FRadius, FTopRadius);
    // Without a texture the ends are closed only for a filled circle; the textured branch above
    // has drawn them regardless of the flag.
    if (PXFlag() & 1) endDisks();
}

void TCircle_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    glPushMatrix();
    if (const TCAD_LTypeView* ltype = PatternLineType(*this)) {
        // Stacked patterns are used only for a straight cylinder; flat and tapered circles take
        // the plain line type.
        if (Thickness() == 0 || FTopRadius != FRadius)
            RenderLineType(rci, *ltype, ParentDrawStates);
        else
            RenderStackedLineType(*this, rci, *ltype, ParentDrawStates);
        glPopMatrix();
        return;
    }
    // This adds a second matrix level to the one pushed at the start, which is why two pops follow
    // here but only one in the line type branch.
    PushPlacement();
    try {
        if (Thickness() == 0)
            DrawFlat();
        else
            DrawExtruded();
    } catch (...) {
        // Both levels must also be popped when drawing throws, or later drawing would inherit this
        // circle's placement.
        glPopMatrix();
        glPopMatrix();
        throw;
    }
    glPopMatrix();
    glPopMatrix();
}

bool TCircle_::CircleInsideRect(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix s = ContextMatrix(FangContext);
    // Testing the two outlines is enough: the walls lie between them and a rectangle is convex.
    return AllInRect(FVirtualPoints, FangContext.map_fn, s, RectP1, RectP2) &&
           (Thickness() == 0 || AllInRect(TopPoints(), FangContext.map_fn, s, RectP1, RectP2));
}

bool TCircle_::CircleTouchRect(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix s = ContextMatrix(FangContext);
    const auto closed = [&](const TPointList& points) {
        TPointList pixels = ProjectedPixels(points, FangContext.map_fn, s);
        // Repeats the first pixel so that the edge from last to first is tested too. A figure that
        // is not a full circle stays open, and the empty test protects front().
        if (IsFullCircle() && !pixels.empty()) pixels.push_back(pixels.front());
        return pixels;
    };
    return RingTouchesRect(closed(FVirtualPoints), Thickness() == 0 ? TPointList{} : closed(TopPoints()),
                           RectP1, RectP2);
}

bool TCircle_::CirclePointInside(TPoint aPoint, const TFangContextInfo& FangContext) {
    if (!FangContext.map_fn) return false;
    const Matrix s = ContextMatrix(FangContext);
    const TPointList base = ProjectedPixels(FVirtualPoints, FangContext.map_fn, s);
    const TPointList upper =
        Thickness() == 0 ? TPointList{} : ProjectedPixels(TopPoints(), FangContext.map_fn, s);
    return RingContainsPixel(base, upper, false, aPoint);
}

void TCircle_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!SnapGate(P_, FCI) || FCI.ExcludeEntity == this) return;
    // The entity is recorded before the projection check, so it is listed even when no snap
    // candidates can be computed.
    Fangresult.EntityList.push_back(this);
    if (!FCI.map_fn) return;
    TCurveSnap snap(*this, P_, FCI, Fangresult);
    OfferCircleCandidates(snap, Document(), FRadius, FTopRadius, Thickness());
}

std::function<TPoint3D(const TPoint3D&)> TCircle_::WorldToLocal() const {
    const TPoint3D extrusion = Extrusion();
    const bool planar = extrusion.Equals(ZAxis3D, 0);
    const TPoint3D centre = P1();
    // The values are captured by copy, so the function does not depend on the entity afterwards.
    // The centre is in the OCS and is subtracted only after the conversion: with no tilt and
    // centre (2, 3, 0), the point (5, 3, 0) becomes (3, 0, 0).
    return [planar, extrusion, centre](const TPoint3D& q) {
        return (planar ? q : q.FromWcsToOcs(extrusion)) - centre;
    };
}

bool TCircle_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // The caller class is fixed as TCircle_, not taken from the object's dynamic type, so a
    // derived class that keeps this method is looked up as a circle.
    return TCurveSnap::IntersectionPass(*this, typeid(TCircle_), P, inx, FCI, Fangresult, WorldToLocal());
}

bool TCircle_::SnapGate(TPoint P_, const TFangContextInfo& FCI) {
    return SnapSquareTouchesOrInside(*this, P_, FCI);
}

bool TCircle_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    return CircleInsideRect(FangContext, RectP1, RectP2);
}

bool TCircle_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    return CircleTouchRect(FangContext, RectP1, RectP2);
}

bool TCircle_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    return CirclePointInside(aPoint, FangContext);
}
