/*
 * Ties an object tree to the buffers that show it: a change is passed to each registered buffer,
 * and lights are gathered by a fresh walk of the tree. Render points hold callbacks keyed by owner
 * and run them in registration order.
 */
#include "cad/scene/GLScene.h"

#include "cad/scene/GLLightSource.h"
#include "cad/scene/GLSceneBuffer.h"

#include <algorithm>

namespace {

class SceneRootObject : public TGLBaseSceneObject {
public:
    explicit SceneRootObject(TGLScene* scene) : FScene(scene) { SetObjectStyle({osDirectDraw}); }
    TGLScene* Scene() const override { return FScene; }

private:
    TGLScene* FScene;
};

void collectLights(const TGLBaseSceneObject* object, std::vector<TGLLightSource*>& lights) {
    for (int i = 0; i < object->Count(); ++i) {
        TGLBaseSceneObject* child = object->Children(i);
        if (auto* light = dynamic_cast<TGLLightSource*>(child)) lights.push_back(light);
        collectLights(child, lights);
    }
}

} // namespace

TGLScene::TGLScene() : FObjects(std::make_unique<SceneRootObject>(this)) {}

TGLScene::~TGLScene() {
    // SceneDestroyed can lead the buffer to call RemoveBuffer, which would invalidate a loop over
    // FBuffers itself.
    const std::vector<TGLSceneBuffer*> buffers = FBuffers;
    for (TGLSceneBuffer* buffer : buffers)
        buffer->SceneDestroyed(this);
    FBuffers.clear();
    FObjects.reset();
}

std::vector<TGLLightSource*> TGLScene::Lights() const {
    std::vector<TGLLightSource*> lights;
    collectLights(FObjects.get(), lights);
    return lights;
}

void TGLScene::NotifyChange(TGLPersistent*) {
    for (TGLSceneBuffer* buffer : FBuffers)
        buffer->NotifyChange();
}

void TGLScene::AddBuffer(TGLSceneBuffer* buffer) {
    if (std::find(FBuffers.begin(), FBuffers.end(), buffer) == FBuffers.end()) FBuffers.push_back(buffer);
}

void TGLScene::RemoveBuffer(TGLSceneBuffer* buffer) {
    FBuffers.erase(std::remove(FBuffers.begin(), FBuffers.end(), buffer), FBuffers.end());
}

TGLRenderPoint::~TGLRenderPoint() {
    std::vector<Entry> callbacks;
    // The member is emptied first, so an onFree that calls UnRegisterCallback finds nothing to
    // erase and the loop stays valid.
    callbacks.swap(FCallbacks);
    for (const Entry& entry : callbacks)
        if (entry.onFree) entry.onFree();
}

void TGLRenderPoint::RegisterCallback(const void* owner, RenderCallback render, FreeCallback onFree) {
    // An owner has one entry: registering again replaces it and moves it to the end, without
    // calling the old onFree.
    UnRegisterCallback(owner);
    FCallbacks.push_back({owner, std::move(render), std::move(onFree)});
}

void TGLRenderPoint::UnRegisterCallback(const void* owner) {
    FCallbacks.erase(std::remove_if(FCallbacks.begin(), FCallbacks.end(),
                                    [owner](const Entry& e) { return e.owner == owner; }),
                     FCallbacks.end());
}

void TGLRenderPoint::BuildList(TRenderContextInfo& rci) {
    // Runs over a copy, so a callback may register or unregister; an entry removed meanwhile is
    // still called this time.
    const std::vector<Entry> callbacks = FCallbacks;
    for (const Entry& entry : callbacks)
        if (entry.render) entry.render(rci);
}
