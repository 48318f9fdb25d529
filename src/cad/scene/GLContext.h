#pragma once
// GL contexts of the scene layer: the compatibility-profile surface format (depth 24, stencil 8, optional
// multisampling), the one share group of all contexts, and an off-screen render target (an FBO with colour
// and depth-stencil on a QOffscreenSurface) that reads back into a QImage.
//
// Creating a context is costly (and each new context compiles its fixed-function programs again), so the
// GUI thread's targets take their context, surface and framebuffer from a small pool and hand them back
// when freed. A pooled context comes back with its GL state at the defaults of a new context: the
// attribute and client attribute stacks hold those defaults at depth 1, restored when the context goes
// back; its framebuffer's contents are undefined until drawn, as a new one's are.
#include <QImage>
#include <QSize>
#include <QSurfaceFormat>

#include <memory>

class QOpenGLContext;
struct GLOffscreenSlot;

QSurfaceFormat GLSurfaceFormat(int samples = 0);

// When the global share context is made: by the application object's start (Qt::AA_ShareOpenGLContexts), or
// by EnsureGLShareContext / GLShareContext, so that a start that shows a window without GL first does not
// load the GL driver before it.
enum class GLShareContextTime { AtApplicationStart, OnFirstUse };

// Call before the application object exists: all contexts share one group and get the scene layer's
// format by default. OnFirstUse: EnsureGLShareContext must run before the first window with a GL view is
// shown (the share group of that window's contexts is fixed when they are made).
void PrepareGLApplication(GLShareContextTime aTime = GLShareContextTime::AtApplicationStart);

// Makes the global share context (and sets Qt::AA_ShareOpenGLContexts) when the application was prepared
// for OnFirstUse and there is none yet; nothing otherwise.
void EnsureGLShareContext();

// The context every context of the scene layer shares with: the global share context when the application
// was prepared (made now if it was prepared for OnFirstUse), else a private one made on first use.
QOpenGLContext* GLShareContext();

class GLOffscreenTarget {
public:
    explicit GLOffscreenTarget(QSize size, int samples = 0);
    ~GLOffscreenTarget();
    GLOffscreenTarget(const GLOffscreenTarget&) = delete;
    GLOffscreenTarget& operator=(const GLOffscreenTarget&) = delete;

    bool IsValid() const { return FValid; }
    // Makes the context current with the target's framebuffer bound; false when there is no context.
    bool MakeCurrent();
    void DoneCurrent();
    QSize Size() const { return FSize; }
    int Samples() const { return FSamples; }
    void Resize(QSize size);
    void SetSamples(int samples);
    QOpenGLContext* Context() const;
    unsigned FramebufferId();

    // The colour buffer as an image (top row first); the target is made current for it.
    QImage ToImage();
    // The colour buffer with every pixel made opaque (top row first, RGB32): the colours as the screen shows
    // them, read once; the target is made current for it.
    QImage ToOpaqueImage();
    // Colour of one pixel, y counted from the top.
    QRgb Pixel(int x, int y);
    // Depth buffer value (0..1) at a pixel, y counted from the bottom; -1 outside the target.
    float Depth(int x, int yBottom);
    int StencilBits();

private:
    void EnsureFramebuffer();

    QSize FSize;
    int FSamples;
    bool FValid = false;
    std::unique_ptr<GLOffscreenSlot> FSlot; // context, surface and framebuffer
};

// Depth value (0..1) of the pixel of the framebuffer `fbo` of the current context (multisampled ones are
// resolved first); y counted from the bottom; -1 when it cannot be read.
float ReadFramebufferDepth(unsigned fbo, QSize size, int samples, int x, int yBottom);
