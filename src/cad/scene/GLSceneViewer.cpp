/*
 * Connects a Qt OpenGL widget to a scene buffer, which does the drawing, and passes mouse input to
 * handlers set by the program. The nested buffer class answers the buffer's questions about
 * context, framebuffer and size from the widget. A frame request becomes a widget update, Qt later
 * calls paintGL, and that renders through the buffer at device pixel size. Cursor ids go through
 * one resolver shared by all viewers, with a small built-in table when none is installed.
 */
#include "cad/scene/GLSceneViewer.h"

#include "cad/scene/GLContext.h"

#include <QMouseEvent>

namespace {

// Built on first use, so it can be set at any point of program start.
TGLCursorResolver& cursorResolver() {
    static TGLCursorResolver resolver;
    return resolver;
}

QCursor standardCursor(std::int16_t id) {
    switch (id) {
    case -7:
        return QCursor(Qt::SizeVerCursor);
    case -9:
        return QCursor(Qt::SizeHorCursor);
    case -21:
        return QCursor(Qt::PointingHandCursor);
    case -22:
        return QCursor(Qt::SizeAllCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

TGLMouseEvent toMouseEvent(const QMouseEvent* event, bool move) {
    // Positions are rounded to whole widget units, not device pixels as in ViewportSize.
    const QPoint p = event->position().toPoint();
    return {move ? Qt::NoButton : event->button(), event->buttons(), event->modifiers(), p.x(), p.y()};
}

} // namespace

void SetGLViewerCursorResolver(TGLCursorResolver resolver) {
    // Viewers keep their present cursor until their next SetCursorId.
    cursorResolver() = std::move(resolver);
}

class TGLSceneViewer::ViewerBuffer : public TGLSceneBuffer {
public:
    // The back pointer is not owned. The viewer owns this buffer and so outlives it.
    explicit ViewerBuffer(TGLSceneViewer* viewer) : FViewer(viewer) {}

    void Resize(int width, int height) override { FViewer->resize(width, height); }
    void SetAntiAliasing(TGLAntiAliasing antiAliasing) override {
        // The samples of a widget's framebuffer are fixed once its context exists.
        if (!FViewer->isValid()) FViewer->setFormat(GLSurfaceFormat(SamplesOf(antiAliasing)));
        TGLSceneBuffer::SetAntiAliasing(antiAliasing);
    }
    bool HasRenderingContext() const override { return FViewer->isValid(); }
    QImage CreateSnapShotBitmap() override { return FViewer->grabFramebuffer(); }

    // At a pixel ratio of 2, a 400 x 300 widget is drawn at 800 x 600.
    QSize ViewportSize() const override { return FViewer->size() * FViewer->devicePixelRatio(); }
    void Paint(int width, int height) { RenderFrame(width, height); }

protected:
    bool MakeCurrent() override {
        // The widget has no context until Qt initializes it, so earlier calls report failure.
        if (!FViewer->isValid()) return false;
        FViewer->makeCurrent();
        return true;
    }
    // A QOpenGLWidget draws into its own framebuffer object, so binding 0 would miss it.
    unsigned FramebufferId() override { return FViewer->defaultFramebufferObject(); }
    // Qt reports -1 when no sample count was set, which becomes 0 here.
    int FramebufferSamples() const override { return std::max(0, FViewer->format().samples()); }
    void RequestFrame() override { FViewer->update(); }

private:
    TGLSceneViewer* FViewer;
};

TGLSceneViewer::TGLSceneViewer(QWidget* parent)
    : QOpenGLWidget(parent), FBuffer(std::make_unique<ViewerBuffer>(this)) {
    // The format must be chosen before the context is created.
    setFormat(GLSurfaceFormat());
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
}

// Defined here because unique_ptr needs the complete ViewerBuffer to delete it.
TGLSceneViewer::~TGLSceneViewer() = default;

TGLSceneBuffer* TGLSceneViewer::Buffer() const {
    return FBuffer.get();
}
TGLCamera* TGLSceneViewer::Camera() const {
    return FBuffer->Camera();
}
void TGLSceneViewer::SetCamera(TGLCamera* camera) {
    FBuffer->SetCamera(camera);
}

void TGLSceneViewer::SetCursorId(std::int16_t cursorId) {
    FCursorId = cursorId;
    const TGLCursorResolver& resolver = cursorResolver();
    setCursor(resolver ? resolver(cursorId) : standardCursor(cursorId));
}

void TGLSceneViewer::SetMouseCapture(bool capture) {
    if (capture)
        grabMouse();
    else
        releaseMouse();
}

void TGLSceneViewer::initializeGL() {}

void TGLSceneViewer::paintGL() {
    const QSize size = FBuffer->ViewportSize();
    FBuffer->Paint(size.width(), size.height());
}

void TGLSceneViewer::mousePressEvent(QMouseEvent* event) {
    // Calling an empty std::function would throw, hence the test in each handler.
    if (OnMouseDown) OnMouseDown(toMouseEvent(event, false));
}

void TGLSceneViewer::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(toMouseEvent(event, true));
}

void TGLSceneViewer::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) OnMouseUp(toMouseEvent(event, false));
}

void TGLSceneViewer::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends the second press of a double click as this event, so OnMouseDown runs only for the
    // first.
    if (OnDblClick) OnDblClick(toMouseEvent(event, false));
}
