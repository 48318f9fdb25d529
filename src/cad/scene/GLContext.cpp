#include "cad/scene/GLContext.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QPointer>

#include <GL/gl.h>

QSurfaceFormat GLSurfaceFormat(int samples) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(samples > 0 ? samples : -1);
    return format;
}

void PrepareGLApplication() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat::setDefaultFormat(GLSurfaceFormat());
}

QOpenGLContext* GLShareContext() {
    if (QOpenGLContext* global = QOpenGLContext::globalShareContext()) return global;
    // Freed with the application object, before the platform integration goes away.
    static QPointer<QOpenGLContext> own;
    if (!own) {
        own = new QOpenGLContext(qApp);
        own->setFormat(GLSurfaceFormat());
        own->create();
    }
    return own;
}

GLOffscreenTarget::GLOffscreenTarget(QSize size, int samples) : FSize(size), FSamples(samples) {
    FSurface = std::make_unique<QOffscreenSurface>();
    FSurface->setFormat(GLSurfaceFormat());
    FSurface->create();
    FContext = std::make_unique<QOpenGLContext>();
    FContext->setFormat(GLSurfaceFormat());
    FContext->setShareContext(GLShareContext());
    FValid = FSurface->isValid() && FContext->create();
}

GLOffscreenTarget::~GLOffscreenTarget() {
    if (FValid && FFramebuffer) {
        // The FBO's GL names are released in its own context.
        QOpenGLContext* previous = QOpenGLContext::currentContext();
        QSurface* previousSurface = previous ? previous->surface() : nullptr;
        FContext->makeCurrent(FSurface.get());
        FFramebuffer.reset();
        FContext->doneCurrent();
        if (previous && previous != FContext.get()) previous->makeCurrent(previousSurface);
    }
}

bool GLOffscreenTarget::MakeCurrent() {
    if (!FValid || !FContext->makeCurrent(FSurface.get())) return false;
    EnsureFramebuffer();
    FFramebuffer->bind();
    return true;
}

void GLOffscreenTarget::DoneCurrent() {
    if (FValid) FContext->doneCurrent();
}

void GLOffscreenTarget::EnsureFramebuffer() {
    const QSize size(qMax(1, FSize.width()), qMax(1, FSize.height()));
    const int samples = qMax(0, FSamples);
    // Compared with what was asked for: a driver may grant fewer samples.
    if (FFramebuffer && FFramebuffer->size() == size && FFramebufferSamples == samples) return;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(samples);
    format.setInternalTextureFormat(GL_RGBA8);
    FFramebuffer = std::make_unique<QOpenGLFramebufferObject>(size, format);
    FFramebufferSamples = samples;
}

void GLOffscreenTarget::Resize(QSize size) {
    FSize = size;
}

void GLOffscreenTarget::SetSamples(int samples) {
    FSamples = samples;
}

unsigned GLOffscreenTarget::FramebufferId() {
    if (!MakeCurrent()) return 0;
    return FFramebuffer->handle();
}

QImage GLOffscreenTarget::ToImage() {
    if (!MakeCurrent()) return QImage();
    glFinish();
    return FFramebuffer->toImage(true);
}

QRgb GLOffscreenTarget::Pixel(int x, int y) {
    return ToImage().pixel(x, y);
}

float GLOffscreenTarget::Depth(int x, int yBottom) {
    if (!MakeCurrent()) return -1;
    return ReadFramebufferDepth(FFramebuffer->handle(), FFramebuffer->size(),
                                FFramebuffer->format().samples(), x, yBottom);
}

int GLOffscreenTarget::StencilBits() {
    if (!MakeCurrent()) return 0;
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits;
}

float ReadFramebufferDepth(unsigned fbo, QSize size, int samples, int x, int yBottom) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context || x < 0 || yBottom < 0 || x >= size.width() || yBottom >= size.height()) return -1;
    QOpenGLExtraFunctions* f = context->extraFunctions();
    GLfloat depth = -1;
    if (samples <= 0) {
        f->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glReadPixels(x, yBottom, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return depth;
    }
    // A multisampled depth buffer cannot be read directly: resolve it into a single-sampled one.
    QOpenGLFramebufferObject resolved(size, QOpenGLFramebufferObject::CombinedDepthStencil);
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.handle());
    f->glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(),
                         GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    f->glBindFramebuffer(GL_FRAMEBUFFER, resolved.handle());
    glReadPixels(x, yBottom, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    f->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    return depth;
}
