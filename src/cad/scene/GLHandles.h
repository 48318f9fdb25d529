#pragma once
// GL object names bound to the share group of the context that made them: display lists, textures and
// occlusion queries. A handle allocates in the current context and releases its name when destroyed or
// asked to. Released while no context of that share group is current, the name is deleted the next time a
// handle allocates or releases in a context of the group (a group that goes takes its names with it).
#include <cstdint>

class QOpenGLContextGroup;

class TGLContextHandle {
public:
    TGLContextHandle() = default;
    TGLContextHandle(const TGLContextHandle&) = delete;
    TGLContextHandle& operator=(const TGLContextHandle&) = delete;
    virtual ~TGLContextHandle() = default;

    std::uint32_t Handle() const { return FHandle; }
    // Allocates a GL name in the current context when the handle has none; answers the name (0 without a
    // current context).
    std::uint32_t AllocateHandle();
    // True when the handle has a name that the current context can use.
    bool IsAllocatedForContext() const;
    void DestroyHandle();

protected:
    using NameDeleter = void (*)(std::uint32_t handle);
    virtual std::uint32_t DoAllocateHandle() = 0;
    // Deletes a name of this kind in the current context.
    virtual NameDeleter Deleter() const = 0;
    void DestroyOnDestruction() { DestroyHandle(); }

private:
    std::uint32_t FHandle = 0;
    QOpenGLContextGroup* FGroup = nullptr;
};

class TGLListHandle : public TGLContextHandle {
public:
    ~TGLListHandle() override { DestroyOnDestruction(); }
    void NewList(unsigned mode); // GL_COMPILE or GL_COMPILE_AND_EXECUTE
    void EndList();
    void CallList() const;

protected:
    std::uint32_t DoAllocateHandle() override;
    NameDeleter Deleter() const override;
};

class TGLTextureHandle : public TGLContextHandle {
public:
    ~TGLTextureHandle() override { DestroyOnDestruction(); }

protected:
    std::uint32_t DoAllocateHandle() override;
    NameDeleter Deleter() const override;
};

class TGLOcclusionQueryHandle : public TGLContextHandle {
public:
    ~TGLOcclusionQueryHandle() override { DestroyOnDestruction(); }
    // Whether the current context offers occlusion queries (GL 1.5 or ARB_occlusion_query).
    static bool IsSupported();
    void BeginQuery();
    void EndQuery();
    // Samples that passed in the last finished query (waits for the result).
    std::uint32_t PixelCount() const;
    // Queries begun so far in the process (a frame can tell whether its drawing counted pixels).
    static unsigned QueriesBegun();

protected:
    std::uint32_t DoAllocateHandle() override;
    NameDeleter Deleter() const override;
};
