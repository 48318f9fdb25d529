/*
 * Draws a textured rectangle centred on the origin of the entity's frame, as one quad or as a grid
 * of tiles. The setters pass through one template that stores a changed value and reports it.
 * Extents, snapping and the rectangle tests start from the four points of Corners and, where edges
 * matter, rely on their order. ScreenRect projects the same rectangle through the scene buffer
 * into a pixel box.
 */
#include "cad/entities/Plane_.h"

#include "cad/entities/Arrow_.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/RingSteps.h"
#include "cad/scene/GLSceneBuffer.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {

// OpenGL attaches the current texture coordinate to a vertex when the vertex is issued, so the
// coordinate has to be set first.
void TexturedVertex(float s, float t, double x, double y) {
    glTexCoord2f(s, t);
    glVertex3d(x, y, 0);
}

} // namespace

TPlane_::TPlane_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                 double Angle_, const TPoint3D& p, std::int16_t ColIndex, std::int32_t LayerID,
                 std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                 const QString& Entityhandle)
    : TPoint_(LW, LTS, Visi, Extr, Thickness_, Angle_, p, ColIndex, LayerID, LinetypeID, ParentEntityList_,
              EntityKind_, Entityhandle) {}

void TPlane_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(PlaneKind, [](TCAD_EntityList* list) {
        return std::make_unique<TPlane_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, 0, 0, 0, list,
                                         PlaneKind, QString());
    });
    CADIntersections::RegisterClass<TPlane_>(PlaneKind);
}

template <typename T> void TPlane_::StorePlaneValue(T& field, const T& value) {
    if (field == value) return;
    field = value;
    // StructureChanged notifies only while no structure change is pending; a directly drawn entity keeps
    // one pending, so its extents and matrix are marked out of date here.
    const bool pending = Changes().contains(ocStructure);
    // The pending state is read before this call, because afterwards it would no longer tell
    // whether a change had already been waiting.
    StructureChanged();
    if (pending) NotifyChange(this);
}

void TPlane_::SetXOffset(float value) {
    StorePlaneValue(FXOffset, value);
}
void TPlane_::SetYOffset(float value) {
    StorePlaneValue(FYOffset, value);
}
// The value is capped at 1 before the comparison, so setting 3 on a scope of 1 counts as no
// change; there is no lower limit.
void TPlane_::SetXScope(float value) {
    StorePlaneValue(FXScope, std::min(value, 1.0f));
}
void TPlane_::SetYScope(float value) {
    StorePlaneValue(FYScope, std::min(value, 1.0f));
}
void TPlane_::SetWidth(float value) {
    StorePlaneValue(FWidth, value);
}
void TPlane_::SetHeight(float value) {
    StorePlaneValue(FHeight, value);
}
void TPlane_::SetXTiles(std::uint32_t value) {
    StorePlaneValue(FXTiles, value);
}
void TPlane_::SetYTiles(std::uint32_t value) {
    StorePlaneValue(FYTiles, value);
}
void TPlane_::SetStyle(TPlaneStyles value) {
    StorePlaneValue(FStyle, value);
}

// Counter-clockwise from the top left, seen from +Z: width 4 and height 2 give (-2, 1), (-2, -1),
// (2, -1), (2, 1). The midpoint snap and the touch outline need neighbours in this order to share
// an edge.
std::array<TPoint3D, 4> TPlane_::Corners() const {
    const double hw = FWidth * 0.5, hh = FHeight * 0.5;
    return {TPoint3D{-hw, hh, 0}, TPoint3D{-hw, -hh, 0}, TPoint3D{hw, -hh, 0}, TPoint3D{hw, hh, 0}};
}

void TPlane_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    PushPlacement();
    const double hw = FWidth * 0.5, hh = FHeight * 0.5;
    glNormal3f(0, 0, 1);
    float tx0 = 0, tx1 = FXScope, ty0 = 0, ty1 = FYScope;
    // When tiled, the scope is the part of the texture spent on each tile: 4 tiles with scope 0.5
    // and offset 0.25 run from 0.25 to 4 * 0.5 + 0.25 = 2.25. Otherwise the range ends at the
    // scope, whatever the tile counts and offsets.
    if (FStyle.contains(psTileTexture)) {
        tx0 = FXOffset;
        tx1 = float(FXTiles) * FXScope + FXOffset;
        ty0 = FYOffset;
        ty1 = float(FYTiles) * FYScope + FYOffset;
    }
    if (FNoZWrite) rci.GLStates.SetDepthWriteMask(false);
    if (FStyle.contains(psSingleQuad)) {
        glBegin(GL_QUADS);
        TexturedVertex(tx1, ty1, hw, hh);
        TexturedVertex(tx0, ty1, -hw, hh);
        TexturedVertex(tx0, ty0, -hw, -hh);
        TexturedVertex(tx1, ty0, hw, -hh);
        glEnd();
    } else {
        DrawGrid(tx0, tx1, ty0, ty1);
    }
    if (FNoZWrite) rci.GLStates.SetDepthWriteMask(true);
    glPopMatrix();
}

// Draws one triangle strip per row with FXTiles + 1 vertex pairs, the upper vertex first so that
// the triangles face +Z like the single quad. Width 4 with 2 tiles puts the pairs at x = -2, 0 and
// 2. A zero count returns before the divisions.
void TPlane_::DrawGrid(float tx0, float tx1, float ty0, float ty1) const {
    if (FXTiles == 0 || FYTiles == 0) return;
    const double hw = FWidth * 0.5, hh = FHeight * 0.5;
    const float su = (tx1 - tx0) / float(FXTiles), sv = (ty1 - ty0) / float(FYTiles);
    const double px = double(FWidth) / FXTiles, py = double(FHeight) / FYTiles;
    float tlow = 0;
    double ylow = -hh;
    for (std::uint32_t y = 0; y < FYTiles; ++y) {
        const float thigh = float(y + 1) * sv;
        const double yhigh = (y + 1) * py - hh;
        glBegin(GL_TRIANGLE_STRIP);
        for (std::uint32_t x = 0; x <= FXTiles; ++x) {
            const float u = float(x) * su + tx0;
            const double xp = x * px - hw;
            TexturedVertex(u, thigh, xp, yhigh);
            TexturedVertex(u, tlow, xp, ylow);
        }
        glEnd();
        // The next row starts from exactly the edge this one ended on, so rounding cannot open a
        // gap between the strips.
        tlow = thigh;
        ylow = yhigh;
    }
}

void TPlane_::RebuildExtents() {
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    for (const TPoint3D& corner : Corners())
        GrowExtents(TransformPoint(corner, m));
    MarkExtentsBuilt();
}

// Writes the fields directly instead of through the setters, so that one notification covers them
// together. A source that is not a plane only goes through the base class.
void TPlane_::AssignEntity(const TGLPersistent* Source) {
    TPoint_::AssignEntity(Source);
    if (const auto* source = dynamic_cast<const TPlane_*>(Source)) {
        FXOffset = source->FXOffset;
        FYOffset = source->FYOffset;
        FXScope = source->FXScope;
        FYScope = source->FYScope;
        FWidth = source->FWidth;
        FHeight = source->FHeight;
        FXTiles = source->FXTiles;
        FYTiles = source->FYTiles;
        FStyle = source->FStyle;
        FNoZWrite = source->FNoZWrite;
        NotifyChange(this);
    }
}

// Passing the snap square test already lists the entity, even when there is no projection to snap
// with. The excluded entity is not listed, yet its corners and midpoints are still offered.
void TPlane_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!SnapSquareTouchesOrInside(*this, P_, FCI)) return;
    if (FCI.ExcludeEntity != this) Fangresult.EntityList.push_back(this);
    if (!FCI.map_fn) return;
    TCurveSnap snap(*this, P_, FCI, Fangresult);
    const std::array<TPoint3D, 4> c = Corners();
    if (snap.ModeOn(SnapMode::End))
        for (const TPoint3D& corner : c)
            snap.Offer(corner, SnapMode::End);
    // The modulo closes the outline: i = 3 pairs the top right corner with the top left one and
    // gives (0, hh).
    if (snap.ModeOn(SnapMode::Mid))
        for (std::size_t i = 0; i < 4; ++i)
            snap.Offer(c[i].Middle(c[(i + 1) % 4]), SnapMode::Mid);
}

bool TPlane_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const std::array<TPoint3D, 4> c = Corners();
    return AllInRect({c.begin(), c.end()}, FangContext.map_fn, ContextMatrix(FangContext), RectP1, RectP2);
}

bool TPlane_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const std::array<TPoint3D, 4> c = Corners();
    // The outline (-hw, hh), (hw, hh), (hw, -hh), (-hw, -hh) and back.
    const TPointList outline{c[0], c[3], c[2], c[1], c[0]};
    return ChainTouchesRect(ProjectedPixels(outline, FangContext.map_fn, ContextMatrix(FangContext)), RectP1,
                            RectP2);
}

bool TPlane_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    TPoint3D hi, lo;
    if (!CurrentExtents(*this, hi, lo)) return false;
    return TPoint_::Is_Point_Inside_Object3D(aPoint, FangContext);
}

TPixelRect TPlane_::ScreenRect(const TRenderContextInfo& rci) {
    const Matrix* ocs = OCS_WCS();
    // Without a buffer, a matrix or a counted frame there is nothing to project with, and the
    // caller gets a default rectangle.
    if (!rci.buffer || !ocs || rci.buffer->FrameCount() == 0) return {};
    const float hw = FWidth * 0.5f, hh = FHeight * 0.5f;
    const DocumentServices* document = Document();
    const Matrix* view = document ? document->GetCurrentOCS() : nullptr;
    int left = 0, right = 0, top = 0, bottom = 0;
    bool first = true;
    for (const TPoint3D corner :
         {TPoint3D{-hw, -hh, 0}, TPoint3D{hw, -hh, 0}, TPoint3D{hw, hh, 0}, TPoint3D{-hw, hh, 0}}) {
        // The matrix already ends in the extrusion's frame: its result is the world point.
        TPoint3D world = TransformPoint(corner, *ocs);
        if (view) world = TransformPoint(world, *view);
        const TAffineVector s = rci.buffer->WorldToScreen({float(world.x), float(world.y), float(world.z)});
        const int x = int(std::lround(s[0]));
        // Flips y, because the rectangle counts it downwards: with a viewport height of 600, a
        // screen y of 450 becomes 150. Top is therefore the smallest value and bottom the largest.
        const int y = rci.viewPortHeight - int(std::lround(s[1]));
        left = first ? x : std::min(left, x);
        right = first ? x : std::max(right, x);
        top = first ? y : std::min(top, y);
        bottom = first ? y : std::max(bottom, y);
        first = false;
    }
    return {left, top, right, bottom};
}
