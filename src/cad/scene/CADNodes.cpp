/*
 * Adds widths to chain nodes and passes changes up: a width setter notifies the collection, which
 * tells the owning scene object unless an update is open.
 */
#include "cad/scene/CADNodes.h"

#include "cad/scene/GLKVBObjects.h"

void TGLPolyLineNode::Assign(const TGLPersistent* Source) {
    if (auto* node = dynamic_cast<const TGLPolyLineNode*>(Source)) {
        // Written directly, without the notification SetWidth sends. A source without widths
        // leaves these as they are.
        FStartWidth = node->FStartWidth;
        FEndWidth = node->FEndWidth;
    }
    TGLNode::Assign(Source);
}

void TGLPolyLineNode::SetWidth(double& field, double value) {
    // Setting an equal value must not invalidate the owner's display list.
    if (field == value) return;
    field = value;
    if (TGLNodes* collection = Collection()) collection->NotifyChange(collection);
}

TGLPolyLineNodes::TGLPolyLineNodes(TGLKVBSceneObject* AOwner)
    : TGLPolyLineNodes(AOwner, [](TGLNodes* c) { return std::make_unique<TGLPolyLineNode>(c); }) {}

TGLPolyLineNodes::TGLPolyLineNodes(TGLKVBSceneObject* AOwner, ItemFactory factory)
    : TGLNodes(AOwner, std::move(factory)) {}

void TGLPolyLineNodes::NotifyChange(TGLPersistent*) {
    if (UpdateCount() != 0) return;
    if (auto* owner = dynamic_cast<TGLKVBSceneObject*>(Owner())) owner->StructureChanged();
}
