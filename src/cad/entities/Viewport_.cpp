/*
 * Draws a paper space window in one DoRender pass: its shape is marked in the stencil buffer, the
 * floor tree is drawn where the mark stands, and a rectangular frame follows with the stencil test
 * off. ClipBoundary and ClipOutline supply the shape; fewer than three points fall back to the
 * rectangle. Shape, frame and model share coordinates whose origin is Center, and DrawModel adds
 * ViewMatrix on top of that placement. FramePoints serves frame drawing, extents and selection
 * alike, so these stay in agreement.
 */
#include "cad/entities/Viewport_.h"

#include "cad/entities/3DFace_.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/DrawSteps.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/PolylineSteps.h"
#include "cad/entities/Spline_.h"
#include "cad/geometry/VertexList.h"
#include "cad/scene/GLCADConversions.h"

#include <GL/gl.h>

namespace {

// The placement adds Center back when drawing, so points given in paper space must lose it first.
// With Center (10, 5, 0), a corner at (12, 5, 0) becomes (2, 0, 0).
TPointList MinusCenter(const TPointList& points, const TPoint3D& Center_) {
    TPointList result;
    result.reserve(points.size());
    for (const TPoint3D& p : points)
        result.push_back(p - Center_);
    return result;
}

// Stencil marking: every fragment writes 1, no depth test.
void BeginStencilMarking() {
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    // With the depth test off OpenGL writes no depth either, so the mask shape leaves nothing
    // behind that could hide the model.
    glDisable(GL_DEPTH_TEST);
}

// Stencil testing: only where the mark is 1, with depth test and colour writes.
void BeginStencilTesting() {
    glEnable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 1, 1);
    // Keeping the value on every outcome stops the model from altering the mask it is being tested
    // against.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void MultiplyMatrix(const Matrix& m) {
    const TMatrix4d gl = CADMatrixToGLDblMatrix(m);
    glMultMatrixd(gl.data());
}

} // namespace

TViewport_::TViewport_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int16_t ColIndex,
                       std::int32_t LayerID, std::int32_t LinetypeID, const QString& name_,
                       TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                       const QString& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, 0, ParentEntityList_, EntityKind_,
                  Entityhandle),
      FName(name_) {}

// A viewport made here has zero sizes and a zero view height, so DoRender draws no model for it
// until SetViewHeight gets a non-zero value.
void TViewport_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(ViewportKind, [](TCAD_EntityList* list) {
        return std::make_unique<TViewport_>(1, 1.0, true, ZAxis3D, 0, 0, 0, QString(), list, ViewportKind,
                                            QString());
    });
}

Matrix TViewport_::ViewMatrix() const {
    // The identity stays in place for a direction of (0, 0, 1) or zero, since neither gives a
    // usable cross product with the z axis.
    Matrix r = IdentityMatrix;
    // A zero direction counts as (0, 0, 1); one straight down takes the x axis, so that neither collapses
    // the model into a point.
    if (!SamePoint(FViewDir, ZAxis3D, 1e-10) && !SamePoint(FViewDir, ZeroPoint3D, 1e-10)) {
        TPoint3D ax = ZAxis3D.Cross(FViewDir).Normalize();
        if (SamePoint(ax, ZeroPoint3D, 1e-10)) ax = TPoint3D{1, 0, 0};
        // For a direction of (0, 0, -1) the x axis is (1, 0, 0) and this gives (0, -1, 0), which
        // keeps the three axes perpendicular.
        const TPoint3D ay = FViewDir.Cross(ax).Normalize();
        r = TMatrixUtilsLegacy::CreateTransformation(ax, ay, FViewDir.Normalize());
    }
    // The order matters, because each factor works on the result of those before it. Without a
    // twist the two Center translations cancel. The last factor turns view units into paper units:
    // Height 100 over ViewHeight 50 enlarges by 2. ViewHeight must not be 0 here, which DoRender
    // checks before it calls DrawModel.
    return r.MatrixMultiply(TMatrixUtils::TranslateMatrix(FViewTarget))
        .MatrixMultiply(TMatrixUtils::TranslateMatrix(TPoint3D{-FViewCenter.x, -FViewCenter.y, -0.0}))
        .MatrixMultiply(TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, 0} - FCenter))
        .MatrixMultiply(TMatrixUtils::RotateMatrix(-FViewTwist, ZAxis3D))
        .MatrixMultiply(TMatrixUtils::TranslateMatrix(FCenter))
        .MatrixMultiply(TMatrixUtils::ScaleMatrix(FHeight / FViewHeight));
}

// The handle is looked up on every call and no pointer is kept, so a changed handle takes effect
// at the next drawing.
TCAD_Entity* TViewport_::ClipBoundary() const {
    const DocumentServices* document = Document();
    if (FClipboundobjecthandle.isEmpty() || !document) return nullptr;
    return document->EntityByHandle(FClipboundobjecthandle);
}

TPointList TViewport_::ClipOutline(TCAD_Entity& Boundary, const TPoint3D& Center_) {
    // The kind number picks the case and the cast confirms the class. If the two disagree the
    // result is the empty list, which DoRender treats like a missing boundary.
    switch (Boundary.EntityKind()) {
    case 3:
    case 8:
        if (auto* circle = dynamic_cast<TCircle_*>(&Boundary)) return circle->VirtualPoints();
        break;
    case 12:
        if (auto* poly = dynamic_cast<TLWPolyline_*>(&Boundary))
            return MinusCenter(poly->VertexList().ToPointList(), Center_);
        break;
    case 13:
        if (auto* face = dynamic_cast<T3DFace_*>(&Boundary)) {
            const auto& c = face->PolyPoints();
            return MinusCenter(TPointList(c.begin(), c.end()), Center_);
        }
        break;
    case 19:
        if (auto* spline = dynamic_cast<TSpline_*>(&Boundary))
            return MinusCenter(spline->SplinePoints(), Center_);
        break;
    default:
        break;
    }
    return {};
}

// Runs from the top left corner clockwise. Width 4 and Height 2 give (-2, 1), (2, 1), (2, -1),
// (-2, -1) and (-2, 1) again, so walking neighbouring pairs yields the four edges with no special
// case for the last.
TPointList TViewport_::FramePoints() const {
    const double w = FWidth / 2, h = FHeight / 2;
    return {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}, {-w, h, 0}};
}

void TViewport_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                          TParentDrawStates ParentDrawStates) {
    if (FID == 1 || FDrawingModel) return;
    TCAD_Entity::DoRender(rci, renderSelf, renderChildren, ParentDrawStates);
    const ScopedGLMatrix placement;
    MultiplyOCS(*this);
    // Colour writes stay off until BeginStencilTesting, so that marking the shape changes only the
    // stencil buffer.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    // Marks left by a viewport drawn earlier would otherwise let this model show through that
    // one's window.
    glClear(GL_STENCIL_BUFFER_BIT);

    TCAD_Entity* boundary = ClipBoundary();
    TPointList outline;
    if (boundary) outline = ClipOutline(*boundary, FCenter);
    // Three points are the least from which the normal below can be formed.
    const bool outlined = outline.size() >= 3;
    BeginStencilMarking();
    if (outlined) {
        glColor4f(0, 0, 0, 1);
        const TPoint3D &p0 = outline[0], &p1 = outline[1], &p2 = outline[2];
        // The first three points set the plane: (0, 0, 0), (1, 0, 0) and (0, 1, 0) give (0, 0, 1).
        // The outline is then passed once with this normal and once with its opposite.
        const TPoint3D n = (p1 - p0).Normalize().Cross((p2 - p0).Normalize()).Normalize();
        const TAffineVector normal{float(n.x), float(n.y), float(n.z)};
        const OutlineNodes nodes(this, outline, true, false);
        nodes.Pass(true, false, normal, false);
        nodes.Pass(true, false, {-normal[0], -normal[1], -normal[2]}, false);
    } else {
        glRectd(-FWidth / 2, -FHeight / 2, FWidth / 2, FHeight / 2);
    }
    BeginStencilTesting();

    // A zero view height would be a division by zero in ViewMatrix.
    if (FViewHeight != 0) DrawModel(rci, ParentDrawStates);
    // The frame lies on the edge of the marked area, so it is drawn without the stencil test,
    // which could cut into its lines.
    glDisable(GL_STENCIL_TEST);

    if (!outlined) {
        const TPointList frame = FramePoints();
        for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
            glBegin(GL_LINE_STRIP);
            GLVertex(frame[i]);
            GLVertex(frame[i + 1]);
            glEnd();
        }
    }
}

void TViewport_::DrawModel(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    DocumentServices* document = Document();
    if (!document) return;
    // A nested pass through this viewport draws nothing; the stencil state of this pass is kept.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard{FDrawingModel};
    // The view is multiplied onto the placement already set by DoRender, so a model point passes
    // through ViewMatrix first and through the placement second.
    const ScopedGLMatrix view;
    MultiplyMatrix(ViewMatrix());
    // The stencil function is read before the floor tree is drawn and put back afterwards, so a
    // change made during that drawing does not outlast it.
    GLint stencilFunc = 0, stencilRef = 0, stencilMask = 0;
    glGetIntegerv(GL_STENCIL_FUNC, &stencilFunc);
    glGetIntegerv(GL_STENCIL_REF, &stencilRef);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &stencilMask);
    document->RenderFloors(rci, ParentDrawStates);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GLenum(stencilFunc), stencilRef, GLuint(stencilMask));
}

void TViewport_::RebuildExtents() {
    // Without an object matrix the corners count as they are, around the origin.
    const Matrix* ocs = OCS_WCS();
    for (const TPoint3D& p : FramePoints())
        GrowExtents(ocs ? p.Transform(*ocs) : p);
    MarkExtentsBuilt();
}

void TViewport_::RebuildOCS_WCS() {
    // The base class goes first, so that the matrix set below is the one that remains.
    TCAD_Entity::RebuildOCS_WCS();
    SetOCS_WCS(
        std::make_unique<Matrix>(IdentityMatrix.MatrixMultiply(TMatrixUtils::TranslateMatrix(FCenter))));
}

void TViewport_::AssignEntity(const TGLPersistent* Source) {
    TCAD_Entity::AssignEntity(Source);
    const auto* v = dynamic_cast<const TViewport_*>(Source);
    // A source of another class hands over only what the base class copies. FDrawingModel is left
    // out of the list below because it belongs to a drawing in progress on one object; a new
    // stored field has to be added by hand.
    if (!v || v == this) return;
    FFrozenlayers = v->FFrozenlayers;
    FStackval = v->FStackval;
    FCenter = v->FCenter;
    FWidth = v->FWidth;
    FHeight = v->FHeight;
    FID = v->FID;
    FClipboundobjecthandle = v->FClipboundobjecthandle;
    FStatusflags = v->FStatusflags;
    FRendermode = v->FRendermode;
    FPlotstylesheetname = v->FPlotstylesheetname;
    FUCSVP = v->FUCSVP;
    FUCSIconAtUCSOrigin = v->FUCSIconAtUCSOrigin;
    FUCSOrg = v->FUCSOrg;
    FUCSXDir = v->FUCSXDir;
    FUCSYDir = v->FUCSYDir;
    FUCSOrthoViewType = v->FUCSOrthoViewType;
    FUCSElevation = v->FUCSElevation;
    FUCSObjectHandle = v->FUCSObjectHandle;
    FBaseUCSObjectHandle = v->FBaseUCSObjectHandle;
    FViewTarget = v->FViewTarget;
    FViewDir = v->FViewDir;
    FViewTwist = v->FViewTwist;
    FViewHeight = v->FViewHeight;
    FViewCenter = v->FViewCenter;
    FViewlenslength = v->FViewlenslength;
    FViewFrontClip = v->FViewFrontClip;
    FViewBackClip = v->FViewBackClip;
    FViewCircleZoom = v->FViewCircleZoom;
    FViewSnapDist = v->FViewSnapDist;
    FViewGridDist = v->FViewGridDist;
    FViewSnapAngle = v->FViewSnapAngle;
    FViewSnapBase = v->FViewSnapBase;
    FName = v->FName;
}

void TViewport_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    TouchForSnap(P_, FCI, Fangresult, 0);
}

bool TViewport_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    TPointList corners = FramePoints();
    // The closing point repeats the first corner and would only be tested twice.
    corners.pop_back();
    return PolylineSteps::InsideRect(corners, RectP1, RectP2, FangContext.map_fn, ContextMatrix(FangContext));
}

bool TViewport_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix m = ContextMatrix(FangContext);
    const TPointList frame = FramePoints();
    // Only the four edges are tested, not the area between them, and the first hit ends the
    // search.
    for (std::size_t i = 0; i + 1 < frame.size(); ++i)
        if (PolylineSteps::SegmentTouchesRect(frame[i], frame[i + 1], FangContext.map_fn, m, RectP1, RectP2))
            return true;
    return false;
}
