/*
 * Draws a camera's scene into the framebuffer that is bound and afterwards converts between window
 * and world coordinates. A change goes through NotifyChange to RequestFrame, which leaves the
 * moment of drawing to the host. RenderFrame stores the projection, view stack and frame size that
 * the conversions work with, and RenderPicture saves and restores these three around a picture.
 * Matrices are combined with the transform applied first on the left, so view comes before
 * projection.
 */
#include "cad/scene/GLSceneBuffer.h"

#include "cad/scene/GLCamera.h"
#include "cad/scene/GLContext.h"
#include "cad/scene/GLHandles.h"
#include "cad/scene/GLLightSource.h"
#include "cad/scene/GLRenderContext.h"
#include "cad/scene/GLScene.h"
#include "platform/Exception.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

#include <cmath>
#include <exception>

namespace {

constexpr int kMaxLights = 8;
constexpr float kAxesLengthPixels = 50;
constexpr GLenum kRasterizerDiscard = 0x8C89; // GL_RASTERIZER_DISCARD, OpenGL 3.0

// Whether the current context can switch rasterising off (OpenGL 3.0 or transform feedback).
bool canDiscardPixels() {
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    return context && (context->format().version() >= qMakePair(3, 0) ||
                       context->hasExtension("GL_EXT_transform_feedback"));
}

struct StackDepths {
    GLint modelView = 0, projection = 0, attrib = 0, clientAttrib = 0;
    void Read() {
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelView);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attrib);
        glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &clientAttrib);
    }
};

void drainGLErrors() {
    // The count is bounded because glGetError may never return GL_NO_ERROR without a usable
    // context.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Back to the stack depths of a frame's start after the drawing code stopped in the middle.
void unwindTo(const StackDepths& start) {
    glEnd(); // in case the drawing stopped between glBegin and glEnd; an error otherwise, drained below
    drainGLErrors();
    StackDepths now;
    // The depths are read after glEnd because glGetIntegerv is itself an error between glBegin and
    // glEnd.
    now.Read();
    // Attributes go first because popping them can restore an older matrix mode, which would send
    // later glPopMatrix calls to the wrong stack. From a depth of 3 back to 1 takes two pops.
    for (GLint i = now.attrib; i > start.attrib; --i)
        glPopAttrib();
    for (GLint i = now.clientAttrib; i > start.clientAttrib; --i)
        glPopClientAttrib();
    glMatrixMode(GL_PROJECTION);
    for (GLint i = now.projection; i > start.projection; --i)
        glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    for (GLint i = now.modelView; i > start.modelView; --i)
        glPopMatrix();
    drainGLErrors();
}

} // namespace

int SamplesOf(TGLAntiAliasing antiAliasing) {
    switch (antiAliasing) {
    case aa2x:
    case aa2xHQ:
        return 2;
    case aa4x:
    case aa4xHQ:
        return 4;
    case aaDefault:
    case aaNone:
        return 0;
    }
    return 0;
}

// The zero projection and the empty view stack mark a buffer without a frame; Unproject and
// PrepareRenderingMatrices test for both.
TGLSceneBuffer::TGLSceneBuffer() : FProjection(ZeroMatrix()), FBaseProjection(GLIdentityMatrix()) {}

TGLSceneBuffer::~TGLSceneBuffer() {
    // Leave camera and scene without asking the (already destroyed) host for a frame.
    if (FCamera) std::erase(FCamera->FBuffers, this);
    BindScene(nullptr);
}

void TGLSceneBuffer::SetCamera(TGLCamera* camera) {
    // The same camera still counts as a change when its scene is no longer the bound one. It is
    // then erased and added again, so the camera lists this buffer once.
    if (FCamera == camera && (!camera || camera->Scene() == FScene)) return;
    if (FCamera) std::erase(FCamera->FBuffers, this);
    FCamera = camera;
    if (FCamera) FCamera->FBuffers.push_back(this);
    BindScene(camera ? camera->Scene() : nullptr);
    NotifyChange();
}

void TGLSceneBuffer::BindScene(TGLScene* scene) {
    if (scene == FScene) return;
    if (FScene) FScene->RemoveBuffer(this);
    FScene = scene;
    if (FScene) FScene->AddBuffer(this);
}

void TGLSceneBuffer::SceneDestroyed(TGLScene* scene) {
    if (scene == FScene) SetCamera(nullptr);
}

void TGLSceneBuffer::SetBackgroundColor(TColor color) {
    if (FBackgroundColor == color) return;
    FBackgroundColor = color;
    NotifyChange();
}

void TGLSceneBuffer::SetAntiAliasing(TGLAntiAliasing antiAliasing) {
    if (FAntiAliasing == antiAliasing) return;
    FAntiAliasing = antiAliasing;
    NotifyChange();
}

void TGLSceneBuffer::BeginUpdate() {
    ++FUpdateCount;
}

void TGLSceneBuffer::EndUpdate() {
    // A surplus call is ignored, so the count never goes below zero. Changes in two nested
    // brackets lead to one RequestFrame, at the outer end.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0 && FChangedWhileUpdating) {
        FChangedWhileUpdating = false;
        RequestFrame();
    }
}

void TGLSceneBuffer::NotifyChange() {
    // Drawing code that alters objects would otherwise ask for another frame with each frame. Such
    // a change is not noted for later either.
    if (FRendering) return;
    if (FUpdateCount > 0) {
        FChangedWhileUpdating = true;
        return;
    }
    RequestFrame();
}

TMatrix4f TGLSceneBuffer::ViewMatrix() const {
    return FViewStack.empty() ? ZeroMatrix() : FViewStack.back();
}

void TGLSceneBuffer::PushViewMatrix(const TMatrix4f& matrix) {
    FViewStack.push_back(matrix);
}

void TGLSceneBuffer::PopViewMatrix() {
    // The bottom matrix stays, so surplus pops cannot take away the camera's view.
    if (FViewStack.size() > 1) FViewStack.pop_back();
}

void TGLSceneBuffer::SetBaseProjectionMatrix(const TMatrix4f& matrix) {
    FBaseProjection = matrix;
    NotifyChange();
}

void TGLSceneBuffer::RenderFrame(int width, int height) {
    ++FFrameCount;
    width = std::max(1, width);
    height = std::max(1, height);
    glViewport(0, 0, width, height);
    const TVector4f background = ConvertWinColor(FBackgroundColor);
    glClearColor(background[0], background[1], background[2], 1);
    glClearDepth(1);
    glClearStencil(0);
    // glClear obeys the write masks and the scissor box, so settings left by earlier drawing are
    // reset first, or parts of the old frame would survive.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(~0u);
    glDisable(GL_SCISSOR_TEST);
    // A frame that rasterises nothing leaves the buffers unread (PixelToDistance answers as from cleared
    // ones), so its clear is left out too.
    const bool discard = FDiscardPixels && FCamera && canDiscardPixels();
    if (!discard) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!FCamera) return;
    BindScene(FCamera->Scene()); // the camera may have entered its scene after it was given to this buffer
    if (!FScene) return;
    // The frame's alpha stays the clear's 1 (MakeFrameOpaque).
    if (!discard) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    const TMatrix4f view = FCamera->ViewMatrix();
    FProjection = MatrixMultiply(FCamera->ProjectionMatrix(width, height), FBaseProjection);
    FViewStack.assign(1, view);
    FFrameSize = QSize(width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(FProjection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(view.data());

    TRenderContextInfo rci;
    rci.drawState = dsRendering;
    rci.cameraPosition = PointMake(FCamera->AbsolutePosition());
    rci.cameraDirection = VectorMake(FCamera->AbsoluteDirection());
    rci.viewPortWidth = width;
    rci.viewPortHeight = height;
    rci.buffer = this;
    glDepthFunc(GL_LESS);
    glShadeModel(GL_SMOOTH);
    // Both faces are lit with their own material and the normal turned towards the viewer.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    rci.GLStates.Enable(stDepthTest);
    rci.GLStates.Enable(stLighting);
    rci.GLStates.Disable(stBlend);
    rci.GLStates.Disable(stAlphaTest);
    rci.GLStates.Disable(stCullFace);
    rci.GLStates.SetDepthWriteMask(true);

    StackDepths start;
    start.Read();
    if (discard) glEnable(kRasterizerDiscard);
    rci.rasterisesNothing = discard;
    FRendering = true;
    FRasterisingNothing = discard;
    try {
        const std::vector<TGLLightSource*> lights = FScene->Lights();
        int index = 0;
        for (; index < kMaxLights && index < int(lights.size()); ++index) {
            TGLLightSource* light = lights[size_t(index)];
            // OpenGL transforms a light's position by the modelview matrix in force when it is
            // set, so the view and the parent's placement are loaded before SetupGLLight.
            glLoadMatrixf(view.data());
            if (light->Parent()) glMultMatrixf(light->Parent()->AbsoluteMatrix().data());
            light->SetupGLLight(index);
        }
        // Switches off units an earlier frame may have used: with three lights, units 3 to 7.
        // Lights after the eighth get no unit.
        for (; index < kMaxLights; ++index)
            glDisable(GLenum(GL_LIGHT0 + index));
        // The loop can leave a light's parent matrix loaded, while the objects must start from the
        // plain view.
        glLoadMatrixf(view.data());

        FScene->Objects()->Render(rci);
        if (FCamera->ShowAxes()) RenderCameraAxes(width, height);
    } catch (const Exception& e) {
        unwindTo(start);
        qWarning().noquote() << "Scene frame ended by an error:" << e.message();
    } catch (const std::exception& e) {
        unwindTo(start);
        qWarning().noquote() << "Scene frame ended by an error:" << e.what();
    } catch (...) {
        unwindTo(start);
        qWarning().noquote() << "Scene frame ended by an unknown error";
    }
    // Reached after an exception too, since the handlers above fall through. If FRendering stayed
    // true, NotifyChange would ignore all later changes.
    FRendering = false;
    FRasterisingNothing = false;
    if (discard) {
        glDisable(kRasterizerDiscard);
    } else {
        GLboolean writes[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
        glGetBooleanv(GL_COLOR_WRITEMASK, writes);
        if (writes[3]) MakeFrameOpaque(); // an entity wrote alpha again
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // An exception can skip PopViewMatrix calls; cutting the stack to one entry leaves the
    // camera's view for the conversions.
    FViewStack.resize(1);
    glFlush();
}

// Blending writes less than full alpha where translucent faces lie; the frame is shown, grabbed and read back
// as the opaque picture its colours are. A frame writes no alpha after its clear; where an entity has
// turned alpha writes on again, its alpha goes back to 1 here (the colours stay).
void TGLSceneBuffer::MakeFrameOpaque() {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
}

void TGLSceneBuffer::RenderCameraAxes(int width, int height) {
    const TAffineVector eye = FCamera->AbsolutePosition();
    // The depth of the world origin, where the axes start, along the view direction: an eye at (0,
    // 0, 10) looking along (0, 0, -1) gives 10. Scaling by the pixel size at that depth keeps the
    // axes' length on screen steady while zooming.
    const float distance = std::fabs(VectorDotProduct(VectorNegate(eye), FCamera->AbsoluteDirection()));
    const float length = kAxesLengthPixels * FCamera->WorldUnitsPerPixel(width, height, distance);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glLineWidth(1);
    glBegin(GL_LINES);
    glColor3f(1, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(length, 0, 0);
    glColor3f(0, 1, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, length, 0);
    glColor3f(0, 0, 1);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, length);
    glEnd();
    glPopAttrib();
}

namespace {

// The frame is opaque (MakeFrameOpaque): its picture is the frame's colours as RGB32.
QImage Opaque(QImage frame) {
    if (!frame.hasAlphaChannel()) return frame;
    return frame.convertToFormat(QImage::Format_RGB32);
}

} // namespace

bool TGLSceneBuffer::RenderPicture(QSize size, QImage* rendered) {
    if (!MakeCurrent()) return false;
    const TMatrix4f previousProjection = FProjection;
    const std::vector<TMatrix4f> previousView = FViewStack;
    const QSize previousFrameSize = FFrameSize;
    const bool hadFrame = !FViewStack.empty();
    const int samples = SamplesOf(FAntiAliasing);
    if (!RenderImageInPlace(size, samples, rendered)) {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(samples);
        format.setInternalTextureFormat(GL_RGBA8);
        QOpenGLFramebufferObject target(size, format);
        target.bind();
        RenderFrame(size.width(), size.height());
        if (rendered) *rendered = target.toImage(true);
        target.release();
    }
    // Without an earlier frame there is nothing to go back to, so the conversions keep the
    // picture's projection, view and size.
    if (hadFrame) {
        FProjection = previousProjection;
        FViewStack = previousView;
        FFrameSize = previousFrameSize;
    }
    // Releasing the separate framebuffer binds the context's default one, so the buffer's own has
    // to be bound again.
    MakeCurrent();
    return true;
}

void TGLSceneBuffer::RenderToImage(QImage& image, int dpi) {
    if (image.isNull()) return;
    QImage rendered;
    if (!RenderPicture(image.size(), &rendered)) return;
    rendered = Opaque(std::move(rendered));
    const QImage::Format wanted = image.format();
    if (wanted != QImage::Format_Invalid && wanted != rendered.format())
        rendered = rendered.convertToFormat(wanted);
    // Set while the picture has no second owner: on a shared image it would copy every pixel.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    // An inch is 0.0254 m, so 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780.
    rendered.setDotsPerMeterX(dotsPerMeter);
    rendered.setDotsPerMeterY(dotsPerMeter);
    image = std::move(rendered);
}

void TGLSceneBuffer::RenderPictureFrame(QSize size) {
    if (size.isEmpty()) return;
    // A different count after the frame means that the drawing code began an occlusion query,
    // which can count no samples while rasterising is off.
    const unsigned queries = TGLOcclusionQueryHandle::QueriesBegun();
    FDiscardPixels = true;
    FPixelsRead = false;
    const bool rendered = RenderPicture(size, nullptr);
    // Cleared before the possible second RenderPicture, which must rasterise.
    FDiscardPixels = false;
    if (rendered && (FPixelsRead || TGLOcclusionQueryHandle::QueriesBegun() != queries))
        RenderPicture(size, nullptr);
}

void TGLSceneBuffer::PrepareRenderingMatrices() {
    // During a frame the drawing code may have pushed view matrices, which the assign below would
    // drop.
    if (!FCamera || FRendering || FViewStack.empty() || IsZeroMatrix(FProjection)) return;
    const QSize size = ViewportSize();
    const int width = std::max(1, size.width()), height = std::max(1, size.height());
    FProjection = MatrixMultiply(FCamera->ProjectionMatrix(width, height), FBaseProjection);
    FViewStack.assign(1, FCamera->ViewMatrix());
    FFrameSize = QSize(width, height);
}

bool TGLSceneBuffer::Unproject(double winX, double winY, double winZ, TAffineDblVector& world) const {
    if (IsZeroMatrix(FProjection) || FViewStack.empty() || FFrameSize.isEmpty()) return false;
    const TMatrix4d inverse = MatrixInvert(MatrixMultiply(ToDouble(ViewMatrix()), ToDouble(FProjection)));
    // Window coordinates are mapped to -1..1: in a frame 800 wide, winX 600 becomes 2 * 600 / 800
    // - 1 = 0.5, and depth 0 becomes -1.
    const TVector4d ndc{2.0 * winX / FFrameSize.width() - 1.0, 2.0 * winY / FFrameSize.height() - 1.0,
                        2.0 * winZ - 1.0, 1.0};
    const TVector4d p = VectorTransform(ndc, inverse);
    // A w of zero is a point at infinity without a world position; world is then left untouched.
    if (p[3] == 0) return false;
    world = {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
    return true;
}

TAffineVector TGLSceneBuffer::WorldToScreen(const TAffineVector& p) const {
    if (FFrameSize.isEmpty()) return {0, 0, 0};
    const TMatrix4d m = MatrixMultiply(ToDouble(ViewMatrix()), ToDouble(FProjection));
    const TVector4d clip = VectorTransform(TVector4d{p[0], p[1], p[2], 1.0}, m);
    // A point behind a perspective camera has a negative w and still gets a position, so a result
    // does not prove that the point is visible.
    if (clip[3] == 0) return {0, 0, 0};
    // In an 800x600 frame, clip coordinates (1, 0, 0, 2) give x = (0.5 + 1) / 2 * 800 = 600, y =
    // 300 and depth 0.5.
    return {float((clip[0] / clip[3] + 1.0) / 2.0 * FFrameSize.width()),
            float((clip[1] / clip[3] + 1.0) / 2.0 * FFrameSize.height()),
            float((clip[2] / clip[3] + 1.0) / 2.0)};
}

TAffineVector TGLSceneBuffer::ScreenToWorld(double x, double yTop) const {
    TAffineDblVector world{};
    // Flips y to count from the bottom: in a frame 600 high, 100 becomes 500. A failure answers
    // the origin, which looks the same as a real hit there.
    if (!Unproject(x, FFrameSize.height() - yTop, 0, world)) return {0, 0, 0};
    return {float(world[0]), float(world[1]), float(world[2])};
}

bool TGLSceneBuffer::RayThrough(const TVector4f& screen, TAffineDblVector& from, TAffineDblVector& to) const {
    return Unproject(screen[0], screen[1], 0, from) && Unproject(screen[0], screen[1], 1, to);
}

bool TGLSceneBuffer::ScreenVectorIntersectWithPlaneXY(const TVector4f& screen, float z0,
                                                      TVector4f& intersection) const {
    return ScreenVectorIntersectWithPlane(screen, {0, 0, z0, 1}, {0, 0, 1, 0}, intersection);
}

bool TGLSceneBuffer::ScreenVectorIntersectWithPlane(const TVector4f& screen, const TVector4f& planePoint,
                                                    const TVector4f& planeNormal,
                                                    TVector4f& intersection) const {
    TAffineDblVector from{}, to{};
    if (!RayThrough(screen, from, to)) return false;
    const double dir[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    const double n[3] = {planeNormal[0], planeNormal[1], planeNormal[2]};
    const double denominator = n[0] * dir[0] + n[1] * dir[1] + n[2] * dir[2];
    // Near zero the ray runs along the plane and has no single meeting point. Neither vector is
    // normalised, so their lengths affect this test.
    if (std::fabs(denominator) < 1e-12) return false;
    // t is 0 on the near plane and 1 on the far plane but is not limited to that range. A ray from
    // z = 10 to z = -10 meets the plane z = 5 at t = -5 / -20 = 0.25.
    const double t = (n[0] * (planePoint[0] - from[0]) + n[1] * (planePoint[1] - from[1]) +
                      n[2] * (planePoint[2] - from[2])) /
                     denominator;
    intersection = {float(from[0] + t * dir[0]), float(from[1] + t * dir[1]), float(from[2] + t * dir[2]),
                    1.0f};
    return true;
}

float TGLSceneBuffer::PixelToDistance(int x, int yBottom) {
    // Tells RenderPictureFrame to draw again in full, since the answer given now is that of an
    // empty frame.
    if (FRendering && FDiscardPixels) FPixelsRead = true;
    EnsureFrame();
    if (!FCamera || FFrameSize.isEmpty() || !MakeCurrent()) return 0;
    const bool outside = x < 0 || yBottom < 0 || x >= FFrameSize.width() || yBottom >= FFrameSize.height();
    // Nothing is drawn into a frame that rasterises nothing: every pixel has the depth cleared to.
    const float depth = !FRasterisingNothing ? ReadFramebufferDepth(FramebufferId(), FFrameSize,
                                                                    FramebufferSamples(), x, yBottom)
                        : outside            ? -1.0f
                                             : 1.0f;
    TAffineDblVector world{};
    // Adding 0.5 aims at the pixel's centre: pixel 10 spans 10 to 11. A negative depth, as for a
    // pixel outside the frame, answers 0.
    if (depth < 0 || !Unproject(x + 0.5, yBottom + 0.5, depth, world)) return 0;
    const TAffineVector eye = FCamera->AbsolutePosition();
    const TAffineVector forward = FCamera->AbsoluteDirection();
    return float((world[0] - eye[0]) * forward[0] + (world[1] - eye[1]) * forward[1] +
                 (world[2] - eye[2]) * forward[2]);
}
