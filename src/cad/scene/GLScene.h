#pragma once
// A scene: the object tree that scene buffers render, and the list of buffers that show it.
#include "cad/scene/GLSceneObject.h"

#include <functional>
#include <memory>
#include <vector>

class TGLLightSource;
class TGLSceneBuffer;

class TGLScene {
public:
    TGLScene();
    ~TGLScene();
    TGLScene(const TGLScene&) = delete;
    TGLScene& operator=(const TGLScene&) = delete;

    // The root of the tree; cameras, lights and drawn objects are its descendants.
    TGLBaseSceneObject* Objects() const { return FObjects.get(); }
    // The light sources of the tree, depth first in child order.
    std::vector<TGLLightSource*> Lights() const;

    // Any change in the tree: every buffer showing the scene asks for a new frame.
    void NotifyChange(TGLPersistent* Sender);
    void AddBuffer(TGLSceneBuffer* buffer);
    void RemoveBuffer(TGLSceneBuffer* buffer);

private:
    std::unique_ptr<TGLBaseSceneObject> FObjects;
    std::vector<TGLSceneBuffer*> FBuffers;
};

// A scene object at which callbacks run during the render (a pre-render hook of effects); a callback's
// owner is told when the render point goes away.
class TGLRenderPoint : public TGLBaseSceneObject {
public:
    using RenderCallback = std::function<void(TRenderContextInfo& rci)>;
    using FreeCallback = std::function<void()>;
    TGLRenderPoint() { SetObjectStyle({osDirectDraw}); }
    ~TGLRenderPoint() override;
    void RegisterCallback(const void* owner, RenderCallback render, FreeCallback onFree);
    void UnRegisterCallback(const void* owner);
    void BuildList(TRenderContextInfo& rci) override;

private:
    struct Entry {
        const void* owner;
        RenderCallback render;
        FreeCallback onFree;
    };
    std::vector<Entry> FCallbacks;
};
