#include "cad/scene/GLHandles.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <GL/gl.h>

#include <atomic>

#ifndef GL_SAMPLES_PASSED
#define GL_SAMPLES_PASSED 0x8914
#endif

namespace {

std::atomic<unsigned> gOcclusionQueriesBegun{0};

QOpenGLExtraFunctions* extra() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? context->extraFunctions() : nullptr;
}

} // namespace

std::uint32_t TGLContextHandle::AllocateHandle() {
    if (FHandle) return FHandle;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return 0;
    FHandle = DoAllocateHandle();
    FGroup = FHandle ? context->shareGroup() : nullptr;
    return FHandle;
}

bool TGLContextHandle::IsAllocatedForContext() const {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return FHandle != 0 && context && context->shareGroup() == FGroup;
}

void TGLContextHandle::DestroyHandle() {
    if (!FHandle) return;
    if (IsAllocatedForContext()) DoDestroyHandle(FHandle);
    FHandle = 0;
    FGroup = nullptr;
}

std::uint32_t TGLListHandle::DoAllocateHandle() {
    return glGenLists(1);
}
void TGLListHandle::DoDestroyHandle(std::uint32_t handle) {
    glDeleteLists(handle, 1);
}
void TGLListHandle::NewList(unsigned mode) {
    glNewList(AllocateHandle(), mode);
}
void TGLListHandle::EndList() {
    glEndList();
}
void TGLListHandle::CallList() const {
    if (Handle()) glCallList(Handle());
}

std::uint32_t TGLTextureHandle::DoAllocateHandle() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}
void TGLTextureHandle::DoDestroyHandle(std::uint32_t handle) {
    GLuint name = handle;
    glDeleteTextures(1, &name);
}

bool TGLOcclusionQueryHandle::IsSupported() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return false;
    const QSurfaceFormat format = context->format();
    return format.version() >= qMakePair(1, 5) || context->hasExtension("GL_ARB_occlusion_query");
}

std::uint32_t TGLOcclusionQueryHandle::DoAllocateHandle() {
    GLuint name = 0;
    if (auto* f = extra()) f->glGenQueries(1, &name);
    return name;
}
void TGLOcclusionQueryHandle::DoDestroyHandle(std::uint32_t handle) {
    GLuint name = handle;
    if (auto* f = extra()) f->glDeleteQueries(1, &name);
}
void TGLOcclusionQueryHandle::BeginQuery() {
    ++gOcclusionQueriesBegun;
    if (auto* f = extra(); f && AllocateHandle()) f->glBeginQuery(GL_SAMPLES_PASSED, Handle());
}
unsigned TGLOcclusionQueryHandle::QueriesBegun() {
    return gOcclusionQueriesBegun.load();
}
void TGLOcclusionQueryHandle::EndQuery() {
    if (auto* f = extra()) f->glEndQuery(GL_SAMPLES_PASSED);
}
std::uint32_t TGLOcclusionQueryHandle::PixelCount() const {
    GLuint count = 0;
    if (auto* f = extra(); f && Handle()) f->glGetQueryObjectuiv(Handle(), GL_QUERY_RESULT, &count);
    return count;
}
