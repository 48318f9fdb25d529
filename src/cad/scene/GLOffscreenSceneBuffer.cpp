/*
 * Keeps an off-screen target and the base class's viewport size in step, and draws again on a read
 * only when the frame is marked out of date.
 */
#include "cad/scene/GLOffscreenSceneBuffer.h"

TGLOffscreenSceneBuffer::TGLOffscreenSceneBuffer(QSize size) : FTarget(size) {
    SetViewportSize(size);
}

void TGLOffscreenSceneBuffer::Resize(int width, int height) {
    // Each side is at least 1, so Resize(0, 300) gives a 1x300 target.
    const QSize size(std::max(1, width), std::max(1, height));
    if (size == FTarget.Size()) return;
    FTarget.Resize(size);
    SetViewportSize(size);
    NotifyChange();
}

void TGLOffscreenSceneBuffer::SetAntiAliasing(TGLAntiAliasing antiAliasing) {
    FTarget.SetSamples(SamplesOf(antiAliasing));
    TGLSceneBuffer::SetAntiAliasing(antiAliasing);
}

void TGLOffscreenSceneBuffer::Render() {
    if (!FTarget.MakeCurrent()) return;
    // Cleared before RenderFrame, so a PixelToDistance call from the drawing code does not start
    // Render again. If MakeCurrent fails, the mark stays for the next read.
    FOutOfDate = false;
    RenderFrame(FTarget.Size().width(), FTarget.Size().height());
}

void TGLOffscreenSceneBuffer::EnsureFrame() {
    if (FOutOfDate) Render();
}

QImage TGLOffscreenSceneBuffer::CreateSnapShotBitmap() {
    EnsureFrame();
    return FTarget.ToImage();
}

bool TGLOffscreenSceneBuffer::RenderImageInPlace(QSize size, int samples, QImage* rendered) {
    if (size != FTarget.Size() || samples != FTarget.Samples() || !FTarget.MakeCurrent()) return false;
    RenderFrame(size.width(), size.height());
    if (rendered) *rendered = FTarget.ToOpaqueImage();
    FOutOfDate = true; // the frame's conversions stay those of the frame before the picture
    return true;
}
