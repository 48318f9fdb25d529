#include "cad/scene/GLContext.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <vector>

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

// Exported by Qt Gui (declared in its private header): the global share context that
// Qt::AA_ShareOpenGLContexts has the application object make at its start, set later here instead.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {

bool gShareContextOnFirstUse = false;
QtMessageHandler gForwardMessages = nullptr;

// Qt warns that the attribute is set after the application object exists: here it is, by design, with the
// context it stands for; every other message goes on.
void dropLateShareAttributeWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String("AA_ShareOpenGLContexts"))) return;
    if (gForwardMessages) gForwardMessages(type, context, text);
}

void setShareAttributeLate() {
    gForwardMessages = qInstallMessageHandler(dropLateShareAttributeWarning);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(gForwardMessages);
}

} // namespace

void PrepareGLApplication(GLShareContextTime aTime) {
    gShareContextOnFirstUse = aTime == GLShareContextTime::OnFirstUse;
    if (!gShareContextOnFirstUse) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat::setDefaultFormat(GLSurfaceFormat());
}

void EnsureGLShareContext() {
    if (!gShareContextOnFirstUse || QOpenGLContext::globalShareContext() || !QCoreApplication::instance())
        return;
    // As the application object makes it: the default format, no screen; freed with the application
    // object, before the platform integration goes away.
    setShareAttributeLate();
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    qt_gl_set_global_share_context(context);
}

QOpenGLContext* GLShareContext() {
    EnsureGLShareContext();
    if (QOpenGLContext* global = QOpenGLContext::globalShareContext()) return global;
    // Freed with the application object, before the platform integration goes away.
    static QPointer<QOpenGLContext> own;
    if (!own) {
        own = new QOpenGLContext(QCoreApplication::instance());
        own->setFormat(GLSurfaceFormat());
        own->create();
    }
    return own;
}

namespace {

// Makes a context current for a while, then gives the thread back the context it had before (none when
// that was this one).
class ScopedCurrent {
public:
    ScopedCurrent(QOpenGLContext* context, QSurface* surface)
        : FContext(context), FPrevious(QOpenGLContext::currentContext()),
          FPreviousSurface(FPrevious ? FPrevious->surface() : nullptr) {
        FCurrent = FContext->makeCurrent(surface);
    }
    ~ScopedCurrent() {
        FContext->doneCurrent();
        if (FPrevious && FPrevious != FContext) FPrevious->makeCurrent(FPreviousSurface);
    }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;
    bool IsCurrent() const { return FCurrent; }

private:
    QOpenGLContext* FContext;
    QOpenGLContext* FPrevious;
    QSurface* FPreviousSurface;
    bool FCurrent = false;
};

void drainErrors() {
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace

struct GLOffscreenSlot {
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
    int framebufferSamples = 0; // the samples framebuffer was made with
    bool valid = false;
    bool defaultsSaved = false;

    GLOffscreenSlot() {
        surface = std::make_unique<QOffscreenSurface>();
        surface->setFormat(GLSurfaceFormat());
        surface->create();
        context = std::make_unique<QOpenGLContext>();
        context->setFormat(GLSurfaceFormat());
        context->setShareContext(GLShareContext());
        valid = surface->isValid() && context->create();
    }
    ~GLOffscreenSlot() {
        // The FBO's GL names are released in its own context.
        if (!valid || !framebuffer) return;
        ScopedCurrent current(context.get(), surface.get());
        framebuffer.reset();
    }

    // Keeps the defaults of the new context on the attribute stacks.
    void SaveDefaults() {
        ScopedCurrent current(context.get(), surface.get());
        if (!current.IsCurrent()) return;
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        defaultsSaved = glGetError() == GL_NO_ERROR;
    }

    // Back to the defaults SaveDefaults kept, with nothing bound and no error pending; false when the
    // context cannot be made current.
    bool RestoreDefaults() {
        if (!defaultsSaved) return false;
        ScopedCurrent current(context.get(), surface.get());
        if (!current.IsCurrent()) return false;
        QOpenGLExtraFunctions* f = context->extraFunctions();
        glEnd(); // in case the last user stopped between glBegin and glEnd; an error otherwise
        glFlush();
        GLint list = 0;
        glGetIntegerv(GL_LIST_INDEX, &list);
        if (list != 0) glEndList();
        glRenderMode(GL_RENDER);
        f->glUseProgram(0);
        for (GLenum target :
             {GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER, GL_PIXEL_PACK_BUFFER, GL_PIXEL_UNPACK_BUFFER})
            f->glBindBuffer(target, 0);
        // The colour-buffer state kept was the default framebuffer's.
        QOpenGLFramebufferObject::bindDefault();
        GLint depth = 0;
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
        for (; depth > 0; --depth)
            glPopAttrib();
        glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &depth);
        for (; depth > 0; --depth)
            glPopClientAttrib();
        for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
            glMatrixMode(mode);
            GLint stack = 1;
            glGetIntegerv(mode == GL_TEXTURE      ? GL_TEXTURE_STACK_DEPTH
                          : mode == GL_PROJECTION ? GL_PROJECTION_STACK_DEPTH
                                                  : GL_MODELVIEW_STACK_DEPTH,
                          &stack);
            for (; stack > 1; --stack)
                glPopMatrix();
            glLoadIdentity();
        }
        // The driver keeps the current vertex attributes apart from what the pop restores.
        glColor4f(1, 1, 1, 1);
        glNormal3f(0, 0, 1);
        glTexCoord4f(0, 0, 0, 1);
        glEdgeFlag(GL_TRUE);
        drainErrors();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        return glGetError() == GL_NO_ERROR;
    }
};

namespace {

// The GUI thread's free slots, freed with the application object (before the platform integration goes).
class SlotPool : public QObject {
public:
    using Slot = std::unique_ptr<GLOffscreenSlot>;
    static constexpr size_t Capacity = 4;

    static SlotPool* Instance() {
        // Not qApp: that names the widgets application, and a GUI-only program has none.
        QCoreApplication* application = QCoreApplication::instance();
        if (!application || QThread::currentThread() != application->thread()) return nullptr;
        static QPointer<SlotPool> pool;
        if (!pool) pool = new SlotPool(application);
        return pool;
    }

    // A free slot, preferably one whose framebuffer has the size; null when none is free.
    Slot Take(QSize size, int samples) {
        if (FFree.empty()) return nullptr;
        auto fits = std::find_if(FFree.begin(), FFree.end(), [&](const Slot& slot) {
            return slot->framebuffer && slot->framebuffer->size() == size &&
                   slot->framebufferSamples == samples;
        });
        if (fits == FFree.end()) fits = FFree.end() - 1;
        Slot slot = std::move(*fits);
        FFree.erase(fits);
        return slot;
    }
    void Give(Slot slot) {
        if (FFree.size() >= Capacity) FFree.erase(FFree.begin());
        FFree.push_back(std::move(slot));
    }

private:
    explicit SlotPool(QObject* parent) : QObject(parent) {}
    std::vector<Slot> FFree;
};

} // namespace

GLOffscreenTarget::GLOffscreenTarget(QSize size, int samples) : FSize(size), FSamples(samples) {
    SlotPool* pool = SlotPool::Instance();
    if (pool) FSlot = pool->Take(QSize(qMax(1, size.width()), qMax(1, size.height())), qMax(0, samples));
    if (!FSlot) {
        FSlot = std::make_unique<GLOffscreenSlot>();
        if (FSlot->valid && pool) FSlot->SaveDefaults();
    }
    FValid = FSlot->valid;
}

GLOffscreenTarget::~GLOffscreenTarget() {
    if (!FValid) return;
    SlotPool* pool = SlotPool::Instance();
    if (pool && FSlot->RestoreDefaults()) pool->Give(std::move(FSlot));
}

QOpenGLContext* GLOffscreenTarget::Context() const {
    return FSlot->context.get();
}

bool GLOffscreenTarget::MakeCurrent() {
    if (!FValid || !FSlot->context->makeCurrent(FSlot->surface.get())) return false;
    EnsureFramebuffer();
    FSlot->framebuffer->bind();
    return true;
}

void GLOffscreenTarget::DoneCurrent() {
    if (FValid) FSlot->context->doneCurrent();
}

void GLOffscreenTarget::EnsureFramebuffer() {
    const QSize size(qMax(1, FSize.width()), qMax(1, FSize.height()));
    const int samples = qMax(0, FSamples);
    // Compared with what was asked for: a driver may grant fewer samples.
    if (FSlot->framebuffer && FSlot->framebuffer->size() == size && FSlot->framebufferSamples == samples)
        return;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(samples);
    format.setInternalTextureFormat(GL_RGBA8);
    FSlot->framebuffer = std::make_unique<QOpenGLFramebufferObject>(size, format);
    FSlot->framebufferSamples = samples;
}

void GLOffscreenTarget::Resize(QSize size) {
    FSize = size;
}

void GLOffscreenTarget::SetSamples(int samples) {
    FSamples = samples;
}

unsigned GLOffscreenTarget::FramebufferId() {
    if (!MakeCurrent()) return 0;
    return FSlot->framebuffer->handle();
}

QImage GLOffscreenTarget::ToImage() {
    if (!MakeCurrent()) return QImage();
    glFinish();
    return FSlot->framebuffer->toImage(true);
}

QImage GLOffscreenTarget::ToOpaqueImage() {
    if (!MakeCurrent()) return QImage();
    if (FSlot->framebufferSamples > 0 || FSlot->framebuffer->format().samples() > 0)
        return ToImage(); // read through a resolving copy
    const QSize size = FSlot->framebuffer->size();
    QImage image(size, QImage::Format_RGB32);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    glReadPixels(0, 0, size.width(), size.height(), GL_BGRA, GL_UNSIGNED_BYTE, bits);
    // The rows come bottom first: turned over in place, each pixel made opaque on the way.
    const auto line = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    for (int top = 0, bottom = size.height() - 1; top <= bottom; ++top, --bottom) {
        QRgb *a = line(top), *b = line(bottom);
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = a[x];
            a[x] = b[x] | 0xff000000u;
            b[x] = p | 0xff000000u;
        }
    }
    return image;
}

QRgb GLOffscreenTarget::Pixel(int x, int y) {
    return ToImage().pixel(x, y);
}

float GLOffscreenTarget::Depth(int x, int yBottom) {
    if (!MakeCurrent()) return -1;
    return ReadFramebufferDepth(FSlot->framebuffer->handle(), FSlot->framebuffer->size(),
                                FSlot->framebuffer->format().samples(), x, yBottom);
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
