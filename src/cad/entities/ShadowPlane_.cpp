/*
 * Renders a plane and then the shadow that one light throws on it, by drawing the casting objects
 * a second time through a matrix that flattens them. DoRender prepares the scissor box and the
 * stencil, lets DrawPlane lay down the plane and its mark, and only then calls RenderShadows,
 * which uses up that mark. Local structs put back the matrix stack and the flags in their
 * destructors, so early returns need no cleanup. Light and caster are not owned: holding one
 * subscribes to the document's freeing notice, Freeing drops it, and the destructor ends the
 * subscription.
 */
#include "cad/entities/ShadowPlane_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/Light_.h"
#include "cad/entities/ShadowCaster.h"
#include "cad/scene/GLCADConversions.h"
#include "cad/scene/GLMaterial.h"
#include "cad/scene/GLSceneBuffer.h"

#include <GL/gl.h>
#include <algorithm>

namespace {

// A parallel light stands as a point this far out in its direction.
constexpr double ParallelLightDistance = 1e10;

TMatrix4f ToSingle(const TMatrix4d& m) {
    TMatrix4f result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.m[r][c] = float(m.m[r][c]);
    return result;
}

} // namespace

// A point p becomes dot * p - (p · plane) * L, so points on the plane stay where they are after
// the division by w. With the plane z = 0 and a light at (0, 0, 10), dot is 10 and the point (1,
// 0, 5) becomes (10, 0, 0, 5), that is (2, 0, 0).
TMatrix4d PlanarShadowMatrix(const TPoint3D& Point, const TPoint3D& Normal, const TVector4d& L) {
    const TVector4d plane{Normal.x, Normal.y, Normal.z, -Normal.Dot(Point)};
    const double dot = plane[0] * L[0] + plane[1] * L[1] + plane[2] * L[2] + plane[3] * L[3];
    TMatrix4d s;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            s.m[j][i] = (i == j ? dot : 0.0) - L[std::size_t(i)] * plane[std::size_t(j)];
    return s;
}

TShadowPlane_::TShadowPlane_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                             double Angle_, const TPoint3D& p, std::int16_t ColIndex, std::int32_t LayerID,
                             std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                             std::uint8_t EntityKind_, const QString& Entityhandle)
    : TPlane_(LW, LTS, Visi, Extr, Thickness_, Angle_, p, ColIndex, LayerID, LinetypeID, ParentEntityList_,
              EntityKind_, Entityhandle) {}

TShadowPlane_::~TShadowPlane_() {
    if (FNoticeDocument) FNoticeDocument->FreeNotice().Unsubscribe(FNoticeId);
}

void TShadowPlane_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(ShadowPlaneKind, [](TCAD_EntityList* list) {
        return std::make_unique<TShadowPlane_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, 0, 0, 0, list,
                                               ShadowPlaneKind, QString());
    });
    CADIntersections::RegisterClass<TShadowPlane_, TPlane_>(ShadowPlaneKind);
}

void TShadowPlane_::WatchFreeing() {
    // One subscription serves both references. Without a document none is made and the field stays
    // null, so the next call tries again.
    if (FNoticeDocument) return;
    FNoticeDocument = Document();
    if (!FNoticeDocument) return;
    FNoticeId = FNoticeDocument->FreeNotice().Subscribe([this](const void* object) { Freeing(object); });
}

void TShadowPlane_::Freeing(const void* object) {
    if (!object) return;
    // Only addresses are compared. The cast to TCAD_Entity comes first because a base part can lie
    // at a different address than the derived object.
    if (FShadowedLight && object == static_cast<const void*>(static_cast<const TCAD_Entity*>(FShadowedLight)))
        FShadowedLight = nullptr;
    if (FShadowingObject && object == FShadowingObjectKey) {
        FShadowingObject = nullptr;
        FShadowingObjectKey = nullptr;
    }
}

void TShadowPlane_::SetShadowingObject(TShadowCaster* value) {
    if (FShadowingObject == value) return;
    FShadowingObject = value;
    // Casting to const void* gives the address of the complete object. That needs a live object,
    // so the key is taken now and not in Freeing, when the object may be partly destroyed.
    FShadowingObjectKey = value ? dynamic_cast<const void*>(value) : nullptr;
    if (value) WatchFreeing();
    NotifyChange(this);
}

void TShadowPlane_::SetShadowedLight(TLight_* value) {
    if (FShadowedLight == value) return;
    FShadowedLight = value;
    if (value) WatchFreeing();
    NotifyChange(this);
}

void TShadowPlane_::SetShadowOptions(TShadowPlaneOptions value) {
    if (FShadowOptions == value) return;
    FShadowOptions = value;
    NotifyChange(this);
}

void TShadowPlane_::AssignEntity(const TGLPersistent* Source) {
    TPlane_::AssignEntity(Source);
    const auto* source = dynamic_cast<const TShadowPlane_*>(Source);
    if (!source) return;
    FShadowingObject = source->FShadowingObject;
    FShadowingObjectKey = source->FShadowingObjectKey;
    FShadowedLight = source->FShadowedLight;
    FShadowColor = source->FShadowColor;
    FShadowOptions = source->FShadowOptions;
    OnBeginRenderingShadows = source->OnBeginRenderingShadows;
    OnEndRenderingShadows = source->OnEndRenderingShadows;
    if (FShadowingObject || FShadowedLight) WatchFreeing();
}

void TShadowPlane_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool,
                             TParentDrawStates ParentDrawStates) {
    // A shadow pass that reaches the plane again draws nothing.
    if (FRendering) return;
    struct Frame {
        TShadowPlane_& plane;
        TRenderContextInfo& rci;
        bool proxy;
        Frame(TShadowPlane_& p, TRenderContextInfo& r) : plane(p), rci(r), proxy(r.proxySubObject) {
            plane.FRendering = true;
            glPushMatrix();
            rci.proxySubObject = true;
        }
        ~Frame() {
            rci.proxySubObject = proxy;
            glPopMatrix();
            plane.FRendering = false;
        }
    } frame(*this, rci);
    if (!renderSelf) return;
    const TPoint3D camera{rci.cameraPosition[0], rci.cameraPosition[1], rci.cameraPosition[2]};
    // Seen from behind or exactly edge-on, the plane and its shadow are left out.
    if (!((camera - P1()).Dot(Extrusion()) > 0)) return;

    struct Attributes {
        Attributes() { glPushAttrib(GL_ENABLE_BIT); }
        ~Attributes() { glPopAttrib(); }
    } attributes;
    if (FShadowOptions.contains(spoScissor) && camera.VectorLength() > 0) {
        const TPixelRect r = ScreenRect(rci);
        // The box is one pixel wider on each side and cut to the viewport: in a height of 600,
        // rows 100 to 300 become 99 to 301, and the scissor box starts at 299 with height 202. The
        // sizes are held at 0 or more because glScissor rejects negative ones.
        const int left = std::max(0, r.Left - 1), right = std::min(rci.viewPortWidth, r.Right + 1);
        const int top = std::max(0, r.Top - 1), bottom = std::min(rci.viewPortHeight, r.Bottom + 1);
        // The rectangle counts y from the top, the scissor box from the bottom.
        glScissor(left, rci.viewPortHeight - bottom, std::max(0, right - left), std::max(0, bottom - top));
        glEnable(GL_SCISSOR_TEST);
    }
    if (FShadowOptions.contains(spoUseStencil)) {
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
        // The mark 1 is written on each outcome, even where the depth test fails, so hidden parts
        // of the plane are marked too.
        glStencilFunc(GL_ALWAYS, 1, 1);
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    }
    DrawPlane(rci, ParentDrawStates);
    if (FShadowOptions.contains(spoIgnoreZ))
        rci.GLStates.Disable(stDepthTest);
    else
        rci.GLStates.Enable(stDepthTest);
    if (FShadowedLight) RenderShadows(rci, ParentDrawStates);
}

void TShadowPlane_::DrawPlane(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    glPolygonMode(GL_FRONT_AND_BACK, GetPolygonMode());
    if (FShadowOptions.contains(spoTransparent)) {
        // With colour and depth writes off, the plane leaves at most its stencil mark, so the
        // shadow falls on whatever is already in the picture.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        rci.GLStates.SetDepthWriteMask(false);
        struct Restore {
            TRenderContextInfo& rci;
            ~Restore() {
                rci.GLStates.SetDepthWriteMask(true);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            }
        } restore{rci};
        BuildList(rci, ParentDrawStates);
        return;
    }
    ApplyMaterial(rci);
    const bool libraryMaterial = GetLibMaterial() != nullptr;
    do {
        BuildList(rci, ParentDrawStates);
    } while (libraryMaterial && UnApplyMaterial(rci));
}

void TShadowPlane_::RenderShadows(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    TGLSceneBuffer* buffer = rci.buffer;
    if (!buffer) return;
    const TPoint3D lp = FShadowedLight->P1();
    // For a parallel light P1 is read as a direction: (0, 0, 1) becomes a point at z = 1e10.
    TVector4d light{lp.x, lp.y, lp.z, 1};
    if (FShadowedLight->LightStyle() == lsParallel)
        for (std::size_t i = 0; i < 3; ++i)
            light[i] *= ParallelLightDistance;
    const TMatrix4d shadow = PlanarShadowMatrix(P1(), Extrusion(), light);
    const DocumentServices* document = Document();
    const Matrix* ocs = document ? document->GetCurrentOCS() : nullptr;
    const TMatrix4d orientation = ToDouble(ocs ? CADMatrixToGLMatrix(*ocs) : GLIdentityMatrix());
    // Drawing points are flattened in drawing coordinates, then turned by the view and seen by the camera.
    const TMatrix4f view = buffer->ViewMatrix();
    // The order matters: flatten, orient, then view. The product is formed in double and narrowed
    // last, since the 1e10 of a parallel light would swallow small terms in single precision.
    const TMatrix4f casting = ToSingle(MatrixMultiply(MatrixMultiply(shadow, orientation), ToDouble(view)));

    struct Pass {
        TRenderContextInfo& rci;
        TGLSceneBuffer& buffer;
        bool ignoreMaterials;
        Pass(TRenderContextInfo& r, TGLSceneBuffer& b, const TMatrix4f& casting)
            : rci(r), buffer(b), ignoreMaterials(r.ignoreMaterials) {
            glPushMatrix();
            buffer.PushViewMatrix(casting);
            glLoadMatrixf(casting.data());
        }
        ~Pass() {
            rci.ignoreMaterials = ignoreMaterials;
            buffer.PopViewMatrix();
            glLoadMatrixf(buffer.ViewMatrix().data());
            glPopMatrix();
        }
    } pass(rci, *buffer, casting);

    // Flattening can reverse the winding of a face, so culling would tear holes in the shadow.
    rci.GLStates.Disable(stCullFace);
    glEnable(GL_NORMALIZE);
    // The shadow lies exactly in the plane; the negative offset moves it toward the viewer so that
    // it wins the depth test.
    glPolygonOffset(-1, -1);
    glEnable(GL_POLYGON_OFFSET_FILL);
    rci.ignoreMaterials = true;
    glDisable(GL_TEXTURE_2D);
    rci.GLStates.Disable(stLighting);
    glDisable(GL_FOG);
    glColor4fv(FShadowColor.data());
    if (FShadowOptions.contains(spoUseStencil)) {
        rci.GLStates.Enable(stBlend);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glStencilFunc(GL_EQUAL, 1, 1);
        // A drawn pixel clears its mark, so overlapping casters blend once. With alpha 0.3, two
        // layers would otherwise cover 0.51 of the ground instead of 0.3.
        glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    } else {
        // Without the mark, overlaps could not be told apart, so the colour is laid on opaque and
        // a second layer changes nothing.
        rci.GLStates.Disable(stBlend);
    }
    if (OnBeginRenderingShadows) OnBeginRenderingShadows(this);
    if (FShadowingObject) {
        FShadowingObject->RenderChildObjects(rci, ParentDrawStates);
        FShadowingObject->RenderOwnEntities(rci, ParentDrawStates);
    } else if (DocumentServices* drawing = Document()) {
        drawing->RenderFloors(rci, ParentDrawStates);
    }
    if (OnEndRenderingShadows) OnEndRenderingShadows(this);
}
