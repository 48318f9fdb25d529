/*
 * Does nothing for line type points, light sources and floors, and keeps callbacks by id that are
 * told which object was freed.
 */
#include "cad/entities/DocumentServices.h"

#include "cad/scene/GLKVBObjects.h"

#include <vector>

void TCAD_LTypeView::GetLTypePoints(TCAD_Entity*, TCAD_EntityList*) const {}

bool DocumentServices::AddLightSource(TGLLightSource*) {
    return false;
}

void DocumentServices::RenderFloors(TRenderContextInfo&, TParentDrawStates) {}

int TFreeNotice::Subscribe(Listener listener) {
    // Ids count up and are not taken back by Unsubscribe.
    const int id = FNextId++;
    FListeners.emplace(id, std::move(listener));
    return id;
}

void TFreeNotice::Unsubscribe(int id) {
    FListeners.erase(id);
}

void TFreeNotice::Notify(const void* freedObject) {
    // Listeners may unsubscribe while they are told: visit the ids that are still subscribed.
    std::vector<int> ids;
    ids.reserve(FListeners.size());
    // A listener added during the round is first told at the next Notify.
    for (const auto& [id, listener] : FListeners)
        ids.push_back(id);
    for (int id : ids) {
        auto it = FListeners.find(id);
        if (it == FListeners.end()) continue;
        // The copy outlives the map entry when a listener unsubscribes itself mid-call.
        Listener listener = it->second;
        listener(freedObject);
    }
}
