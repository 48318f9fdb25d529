#pragma once
// The viewer widget: a QOpenGLWidget hosting a scene buffer. Mouse positions count y from the top.
// Cursors are set by the program's cursor ids (0 default, -7 size N-S, -9 size W-E, -21 hand point,
// -22 size all, and the program's own ids) through a process-wide resolver that the widget kit installs.
#include "cad/scene/GLSceneBuffer.h"

#include <QCursor>
#include <QOpenGLWidget>

#include <cstdint>
#include <functional>
#include <memory>

struct TGLMouseEvent {
    Qt::MouseButton button;   // the button that changed (NoButton for a move)
    Qt::MouseButtons buttons; // the buttons held
    Qt::KeyboardModifiers modifiers;
    int x;
    int y;
};
using TGLMouseHandler = std::function<void(const TGLMouseEvent&)>;

using TGLCursorResolver = std::function<QCursor(std::int16_t cursorId)>;
// Installs the resolver of cursor ids for every viewer; an empty one restores the standard cursors.
void SetGLViewerCursorResolver(TGLCursorResolver resolver);

class TGLSceneViewer : public QOpenGLWidget {
public:
    explicit TGLSceneViewer(QWidget* parent = nullptr);
    ~TGLSceneViewer() override;

    TGLSceneBuffer* Buffer() const;
    TGLCamera* Camera() const;
    void SetCamera(TGLCamera* camera);

    void SetCursorId(std::int16_t cursorId);
    std::int16_t CursorId() const { return FCursorId; }
    void SetMouseCapture(bool capture);

    TGLMouseHandler OnMouseDown, OnMouseMove, OnMouseUp, OnDblClick;

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class ViewerBuffer;
    std::unique_ptr<ViewerBuffer> FBuffer;
    std::int16_t FCursorId = 0;
};
