#pragma once
// A scene buffer renders the scene of its camera into a framebuffer: a viewer widget's or an off-screen
// one (TGLOffscreenSceneBuffer). A frame clears colour, depth and stencil to the background, sets viewport,
// projection and the camera's view matrix, places the lights as GL_LIGHT0..7 in tree order, renders the
// scene's objects and then the camera axes when shown. Lighting is on and two-sided, depth test on. An
// exception from the drawing code ends the frame; it is logged, the matrix and attribute stacks are unwound,
// and it goes no further.
//
// Conventions of the conversions (all answer for the last rendered frame; the projection and view matrices
// are all zero before the first render):
// - WorldToScreen(p): window coordinates, y from the bottom, z the depth 0..1;
// - ScreenToWorld(x, y): mouse pixels, y from the top, answered on the near plane;
// - ScreenVectorIntersectWithPlaneXY((x, yBottom, 0, 0), z0) and ScreenVectorIntersectWithPlane: the
//   point where the view ray through the window position meets the plane, and whether it does;
// - PixelToDistance(x, yBottom): the eye distance (along the view direction) read from the depth buffer.
#include "cad/scene/GLColor.h"
#include "cad/scene/GLVectorTypes.h"
#include "foundation/EnumNames.h"

#include <QImage>
#include <QSize>

#include <vector>

class TGLCamera;
class TGLScene;

#define FASTRION_TGLAntiAliasing_VALUES(X) X(aaDefault) X(aaNone) X(aa2x) X(aa2xHQ) X(aa4x) X(aa4xHQ)
FASTRION_ENUM(TGLAntiAliasing, uint8_t, "GLSceneBuffer", FASTRION_TGLAntiAliasing_VALUES)
int SamplesOf(TGLAntiAliasing antiAliasing);

class TGLSceneBuffer {
public:
    TGLSceneBuffer();
    virtual ~TGLSceneBuffer();
    TGLSceneBuffer(const TGLSceneBuffer&) = delete;
    TGLSceneBuffer& operator=(const TGLSceneBuffer&) = delete;

    TGLCamera* Camera() const { return FCamera; }
    void SetCamera(TGLCamera* camera);

    // The size frames are rendered at, in pixels.
    virtual QSize ViewportSize() const { return FSize; }
    int Width() const { return ViewportSize().width(); }
    int Height() const { return ViewportSize().height(); }
    virtual void Resize(int width, int height) = 0;

    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor color);
    TGLAntiAliasing AntiAliasing() const { return FAntiAliasing; }
    virtual void SetAntiAliasing(TGLAntiAliasing antiAliasing);

    // Changes inside an update bracket ask for one frame at its end.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }
    // Something shown changed: ask the host for a frame (held back while updating).
    void NotifyChange();

    virtual bool HasRenderingContext() const = 0;
    // Renders the scene at the image's pixel size into it (viewport, view and projection set as a frame
    // does) and gives it the resolution dpi; line widths and point sizes stay in pixels. A null image is
    // left alone.
    void RenderToImage(QImage& image, int dpi);
    // The frame RenderToImage renders at that size, not read back (for what the frame leaves behind, such as
    // the projection a following zoom works with). Its pixels are never seen, so the frame is drawn with
    // rasterising switched off where the context can; it is drawn again in full when its drawing code read
    // pixels of it (a depth read, an occlusion query), which a following frame may build on. An empty size
    // does nothing.
    void RenderPictureFrame(QSize size);
    // The frame as rendered, at the buffer's size.
    virtual QImage CreateSnapShotBitmap() = 0;

    TMatrix4f ViewMatrix() const;
    void PushViewMatrix(const TMatrix4f& matrix);
    void PopViewMatrix();
    TMatrix4f ProjectionMatrix() const { return FProjection; }
    TMatrix4f BaseProjectionMatrix() const { return FBaseProjection; }
    void SetBaseProjectionMatrix(const TMatrix4f& matrix);

    // Brings the conversions up to date with the camera as it is now, at the viewport size, as the next
    // frame will set them; nothing before the first frame, without a camera or during a frame.
    void PrepareRenderingMatrices();
    TAffineVector WorldToScreen(const TAffineVector& p) const;
    TAffineVector ScreenToWorld(double x, double yTop) const;
    bool ScreenVectorIntersectWithPlaneXY(const TVector4f& screen, float z0, TVector4f& intersection) const;
    bool ScreenVectorIntersectWithPlane(const TVector4f& screen, const TVector4f& planePoint,
                                        const TVector4f& planeNormal, TVector4f& intersection) const;
    float PixelToDistance(int x, int yBottom);

    // Frames rendered so far (also those of RenderToImage).
    int FrameCount() const { return FFrameCount; }

    void SceneDestroyed(TGLScene* scene);

protected:
    // The host's side: a current context with the buffer's framebuffer bound, its id and samples, and a
    // request for a frame.
    virtual bool MakeCurrent() = 0;
    virtual unsigned FramebufferId() = 0;
    virtual int FramebufferSamples() const = 0;
    virtual void RequestFrame() = 0;
    // Brings the framebuffer up to date before it is read (an off-screen buffer renders pending changes).
    virtual void EnsureFrame() {}
    // Renders the picture frame of RenderToImage into the buffer's own framebuffer and reads it back into
    // rendered (unless null), when that framebuffer has the size and samples a separate one would get; false
    // (nothing done) otherwise.
    virtual bool RenderImageInPlace(QSize /*size*/, int /*samples*/, QImage* /*rendered*/) { return false; }
    void SetViewportSize(QSize size) { FSize = size; }
    // One frame of width x height into the framebuffer bound in the current context.
    void RenderFrame(int width, int height);

private:
    void BindScene(TGLScene* scene);
    bool Unproject(double winX, double winY, double winZ, TAffineDblVector& world) const;
    bool RayThrough(const TVector4f& screen, TAffineDblVector& from, TAffineDblVector& to) const;
    void RenderCameraAxes(int width, int height);
    void MakeFrameOpaque();
    // The picture frame of RenderToImage, read back into rendered unless that is null; false without a
    // context.
    bool RenderPicture(QSize size, QImage* rendered);

    TGLCamera* FCamera = nullptr;
    TGLScene* FScene = nullptr;
    QSize FSize;
    TColor FBackgroundColor = clWhite;
    TGLAntiAliasing FAntiAliasing = aaDefault;
    int FUpdateCount = 0;
    bool FChangedWhileUpdating = false;
    TMatrix4f FProjection;
    TMatrix4f FBaseProjection;
    std::vector<TMatrix4f> FViewStack;
    QSize FFrameSize; // viewport of the last frame
    int FFrameCount = 0;
    bool FRendering = false; // changes made by the drawing code itself ask for no further frame
    bool FDiscardPixels = false; // RenderPictureFrame asks for a frame that rasterises nothing
    bool FPixelsRead = false;    // the drawing code read pixels of a frame that rasterised nothing
    bool FRasterisingNothing = false; // the frame being drawn has rasterising off and was not cleared
};
