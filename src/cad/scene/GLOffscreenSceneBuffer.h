#pragma once
// A scene buffer on an off-screen target, for views that are never shown (report pictures, tests).
// A change only marks the frame out of date; it is rendered when the frame is read (snapshot, depth) or
// by Render. A picture of the buffer's own size (RenderToImage) is rendered in its own framebuffer, whose
// frame is then out of date.
#include "cad/scene/GLContext.h"
#include "cad/scene/GLSceneBuffer.h"

class TGLOffscreenSceneBuffer : public TGLSceneBuffer {
public:
    explicit TGLOffscreenSceneBuffer(QSize size = QSize(64, 64));

    void Resize(int width, int height) override;
    void SetAntiAliasing(TGLAntiAliasing antiAliasing) override;
    bool HasRenderingContext() const override { return FTarget.IsValid(); }
    QImage CreateSnapShotBitmap() override;
    // Renders a frame now.
    void Render();
    bool FrameOutOfDate() const { return FOutOfDate; }

protected:
    bool MakeCurrent() override { return FTarget.MakeCurrent(); }
    unsigned FramebufferId() override { return FTarget.FramebufferId(); }
    int FramebufferSamples() const override { return FTarget.Samples(); }
    void RequestFrame() override { FOutOfDate = true; }
    void EnsureFrame() override;
    bool RenderImageInPlace(QSize size, int samples, QImage* rendered) override;

private:
    GLOffscreenTarget FTarget;
    bool FOutOfDate = true;
};
