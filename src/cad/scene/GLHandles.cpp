/*
 * Ties display lists, textures and occlusion queries to the share group that was current when
 * their name was made. The base class decides when a name is generated or deleted, and the
 * subclasses supply the GL calls. A release under another group, or under no context, parks the
 * name with its deleter function in a mutex-guarded map keyed by group. A later first allocation
 * or a release under that group empties the parked names.
 */
#include "cad/scene/GLHandles.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <GL/gl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#ifndef GL_SAMPLES_PASSED
// Some platforms ship a gl.h that stops before GL 1.5, where this token was added.
#define GL_SAMPLES_PASSED 0x8914
#endif

namespace {

std::atomic<unsigned> gOcclusionQueriesBegun{0};

QOpenGLExtraFunctions* extra() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? context->extraFunctions() : nullptr;
}

// Names released while no context of their share group was current, by group. Without this each picture
// that frees its scene off any context left its lists and textures in the driver for good.
using PendingName = std::pair<void (*)(std::uint32_t), std::uint32_t>;
struct PendingNames {
    std::mutex mutex;
    std::map<const QOpenGLContextGroup*, std::vector<PendingName>> byGroup;
};
// Never destroyed: a group may go while the program's statics are destroyed.
PendingNames& pendingNames() {
    static auto* pending = new PendingNames;
    return *pending;
}

void keepForLater(QOpenGLContextGroup* aGroup, void (*aDeleter)(std::uint32_t), std::uint32_t aName) {
    PendingNames& pending = pendingNames();
    const std::lock_guard<std::mutex> lock(pending.mutex);
    // The entry stays in the map once its names are deleted, so the destroyed signal is connected
    // once per group, not once per name.
    auto [entry, added] = pending.byGroup.try_emplace(aGroup);
    if (added) // the group's names end with it
        QObject::connect(aGroup, &QObject::destroyed, [aGroup] {
            PendingNames& names = pendingNames();
            const std::lock_guard<std::mutex> lock(names.mutex);
            // Dropping the key also keeps a later group at the same address from inheriting names
            // that are not its own.
            names.byGroup.erase(aGroup);
        });
    entry->second.emplace_back(aDeleter, aName);
}

// Deletes the names kept for the current context's group.
void deletePendingNames(QOpenGLContext& aContext) {
    PendingNames& pending = pendingNames();
    std::vector<PendingName> names;
    {
        const std::lock_guard<std::mutex> lock(pending.mutex);
        const auto entry = pending.byGroup.find(aContext.shareGroup());
        if (entry == pending.byGroup.end()) return;
        // Swapping takes the names out under the lock, and the GL calls then run without it. No
        // other thread can pick up the same names.
        names.swap(entry->second);
    }
    for (const auto& [deleter, name] : names)
        deleter(name);
}

void deleteList(std::uint32_t aName) {
    glDeleteLists(aName, 1);
}
void deleteTexture(std::uint32_t aName) {
    const GLuint name = aName;
    glDeleteTextures(1, &name);
}
void deleteQuery(std::uint32_t aName) {
    const GLuint name = aName;
    if (auto* f = extra()) f->glDeleteQueries(1, &name);
}

} // namespace

std::uint32_t TGLContextHandle::AllocateHandle() {
    // An existing name comes back whichever context is current; IsAllocatedForContext tells
    // whether it is usable there.
    if (FHandle) return FHandle;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return 0;
    deletePendingNames(*context);
    FHandle = DoAllocateHandle();
    // A failed allocation leaves both fields empty, so the next call tries again.
    FGroup = FHandle ? context->shareGroup() : nullptr;
    return FHandle;
}

bool TGLContextHandle::IsAllocatedForContext() const {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return FHandle != 0 && context && context->shareGroup() == FGroup;
}

// Calls the virtual Deleter, so each subclass destructor has to run it; in the base destructor the
// override would already be gone. A second call finds no name and does nothing.
void TGLContextHandle::DestroyHandle() {
    if (!FHandle) return;
    if (IsAllocatedForContext()) {
        deletePendingNames(*QOpenGLContext::currentContext());
        Deleter()(FHandle);
    } else if (FGroup) {
        // A plain function pointer is kept because the name may outlive this handle object.
        keepForLater(FGroup, Deleter(), FHandle);
    }
    FHandle = 0;
    FGroup = nullptr;
}

std::uint32_t TGLListHandle::DoAllocateHandle() {
    return glGenLists(1);
}
TGLContextHandle::NameDeleter TGLListHandle::Deleter() const {
    return deleteList;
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
TGLContextHandle::NameDeleter TGLTextureHandle::Deleter() const {
    return deleteTexture;
}

bool TGLOcclusionQueryHandle::IsSupported() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return false;
    const QSurfaceFormat format = context->format();
    // The pair compares major before minor: 2.0 passes because 2 > 1, while 1.4 needs the
    // extension.
    return format.version() >= qMakePair(1, 5) || context->hasExtension("GL_ARB_occlusion_query");
}

std::uint32_t TGLOcclusionQueryHandle::DoAllocateHandle() {
    GLuint name = 0;
    if (auto* f = extra()) f->glGenQueries(1, &name);
    return name;
}
TGLContextHandle::NameDeleter TGLOcclusionQueryHandle::Deleter() const {
    return deleteQuery;
}
void TGLOcclusionQueryHandle::BeginQuery() {
    ++gOcclusionQueriesBegun;
    // The name is made on first use, and without one no query is started.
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
    // Without a context or a name the count stays 0.
    if (auto* f = extra(); f && Handle()) f->glGetQueryObjectuiv(Handle(), GL_QUERY_RESULT, &count);
    return count;
}
