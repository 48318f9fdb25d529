/*
 * Keeps a document's layers and answers lookups by name, handle or ID. The list owns its layers,
 * while the document holds a plain pointer to the current one, so the paths that free layers first
 * make the document forget that pointer. Entities store only a layer's ID, which is why usage
 * checks and copying work with IDs rather than pointers.
 */
#include "cad/drawing/CADLayer.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/TableRules.h"
#include "cad/entities/CADBlock.h"
#include "platform/DialogService.h"
#include "platform/RuntimeErrors.h"

#include <algorithm>

using namespace tablerules;

TCAD_Layer::TCAD_Layer(const QString& LayerName, TCAD_LayerList* Layerlist_)
    : FName(LayerName), FParentLayerList(Layerlist_) {}

void TCAD_Layer::assign(const TCAD_Layer& source) {
    FName = source.FName;
    FID = source.FID;
    FVisible = source.FVisible;
    FColIndex = source.FColIndex;
    FLinetypeIndex = source.FLinetypeIndex;
    FFlag70 = source.FFlag70;
}

// Usage goes by ID, so layers sharing an ID count as used together. Without a document the answer
// is false.
bool TCAD_Layer::IsLayerUsed() const {
    TCAD_Document* document = FParentLayerList ? FParentLayerList->Document() : nullptr;
    if (!document) return false;
    return document->IsLayerUsedInTree(FID) || document->Blockliste->IsLayerUsed(FID);
}

int cadlayers::TCAD_LayerComparer::Compare(const TCAD_Layer* Left, const TCAD_Layer* Right) const {
    return Left->ID() < Right->ID() ? -1 : (Left->ID() > Right->ID() ? 1 : 0);
}

TCAD_LayerList::TCAD_LayerList(TCAD_Document* Document) : FDocument(Document) {}

TCAD_LayerList::~TCAD_LayerList() {
    ForgetIfCurrent(nullptr);
}

// Null stands for whichever layer is current, used when the whole list goes. Must run while the
// layer still exists and the document is alive.
void TCAD_LayerList::ForgetIfCurrent(const TCAD_Layer* layer) {
    if (!FDocument || !FDocument->CurrentLayer()) return;
    if (!layer || FDocument->CurrentLayer() == layer) FDocument->SetCurrentLayer(nullptr);
}

void TCAD_LayerList::Assign(const TCAD_LayerList* aCadLayerList) {
    // Clearing would empty the source before it is copied.
    if (aCadLayerList == this) return;
    if (!aCadLayerList) {
        Clear(false);
        return;
    }
    Clear(true);
    // The copy's fresh ID is overwritten by the source's, so stored entity IDs still resolve. If a
    // source layer "0" has the standard layer's ID, the standard one stays current at index 0, but
    // a lookup by ID gives the copy at index 1, the last match.
    for (const auto& layer : aCadLayerList->FLayers)
        NewLayer(layer->Name())->assign(*layer);
}

void TCAD_LayerList::Clear(bool CreateStandardLayer) {
    ForgetIfCurrent(nullptr);
    FLayers.clear();
    if (CreateStandardLayer) {
        TCAD_Layer* standard = NewLayer(QStringLiteral("0"));
        if (FDocument) FDocument->SetCurrentLayer(standard);
    }
}

// Unlike NewLayer, this leaves the layer's ID as the caller set it.
int TCAD_LayerList::Add(std::unique_ptr<TCAD_Layer> Layer) {
    FLayers.push_back(std::move(Layer));
    return Count() - 1;
}

TCAD_Layer* TCAD_LayerList::NewLayer(const QString& Layer_Name) {
    auto layer = std::make_unique<TCAD_Layer>(Layer_Name, this);
    // Taken before the layer joins the list, otherwise its own default ID 0 would count as
    // occupied.
    layer->SetID(GetLocalFree_LayerID());
    FLayers.push_back(std::move(layer));
    return FLayers.back().get();
}

void TCAD_LayerList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListIndexOutOfRange(Index);
}

bool TCAD_LayerList::Delete(int Index) {
    CheckIndex(Index);
    const TCAD_Layer* current = FDocument ? FDocument->CurrentLayer() : nullptr;
    if (Index == IndexOfName(QStringLiteral("0")) || (current && Index == IndexOfID(current->ID()))) {
        WarnRefusedDeletion(QStringLiteral("Can not delete layer"));
        return false;
    }
    ForgetIfCurrent(FLayers[std::size_t(Index)].get());
    FLayers.erase(FLayers.begin() + Index);
    return true;
}

int TCAD_LayerList::Remove(const QString& Layer_Name) {
    const int index = IndexOfName(Layer_Name);
    // The index is returned even when Delete refuses, so a non-negative result does not prove the
    // layer is gone.
    if (index >= 0) Delete(index);
    return index;
}

int TCAD_LayerList::Remove_Empty_Layers() {
    // Iterates over a snapshot because erasing shifts FLayers. Its pointers may outlive their
    // layers, so each is compared by address before being dereferenced.
    std::vector<const TCAD_Layer*> visit;
    for (const auto& layer : FLayers)
        visit.push_back(layer.get());
    const cadlayers::TCAD_LayerComparer comparer;
    for (const TCAD_Layer* layer : visit) {
        // A layer freed by an earlier removal of a layer with the same ID is not visited.
        if (std::none_of(FLayers.begin(), FLayers.end(), [&](const auto& l) { return l.get() == layer; }))
            continue;
        // The current layer is not spared here, unlike in Delete; removing it leaves the document
        // without one.
        if (layer->IsLayerUsed() || layer->Name() == QLatin1String("0")) continue;
        const QString question =
            QStringLiteral("Soll der Layer %1 wirklich gelöscht werden ?").arg(layer->Name());
        if (platform::DialogService::instance().confirm(question, platform::dbYes | platform::dbNo,
                                                        platform::dbNo) != platform::dbYes)
            continue;
        // Cannot end at end(), since the visited layer itself is still listed.
        auto it = std::find_if(FLayers.begin(), FLayers.end(),
                               [&](const auto& l) { return comparer.Compare(l.get(), layer) == 0; });
        ForgetIfCurrent(it->get());
        FLayers.erase(it);
    }
    return 0;
}

int TCAD_LayerList::IndexOfName(const QString& LayerName) const {
    return LastIndexWhere(FLayers, [&](const TCAD_Layer& l) { return l.Name() == LayerName; });
}

int TCAD_LayerList::IndexOfHandle(const QString& Layer_Handle) const {
    return LastIndexWhere(FLayers, [&](const TCAD_Layer& l) { return l.Handle() == Layer_Handle; });
}

int TCAD_LayerList::IndexOfID(std::int32_t LayerID) const {
    return LastIndexWhere(FLayers, [&](const TCAD_Layer& l) { return l.ID() == LayerID; });
}

TCAD_Layer* TCAD_LayerList::GetLayer_ByName(const QString& Name) const {
    return EntryAt(FLayers, IndexOfName(Name));
}

TCAD_Layer* TCAD_LayerList::GetLayer_ByHandle(const QString& Handle) const {
    return EntryAt(FLayers, IndexOfHandle(Handle));
}

TCAD_Layer* TCAD_LayerList::GetLayer_ByID(std::int32_t ID) const {
    return EntryAt(FLayers, IndexOfID(ID));
}

std::int32_t TCAD_LayerList::GetLocalFree_LayerID() const {
    return SmallestFreeID(FLayers, [](const TCAD_Layer& l) { return l.ID(); });
}

TCAD_Layer* TCAD_LayerList::GetLayer(int Index) const {
    CheckIndex(Index);
    return FLayers[std::size_t(Index)].get();
}

void TCAD_LayerList::SetLayer(int Index, std::unique_ptr<TCAD_Layer> Item) {
    CheckIndex(Index);
    ForgetIfCurrent(FLayers[std::size_t(Index)].get());
    // Frees the old layer. The new one keeps its own ID, so entities of the old layer follow only
    // if both IDs are equal.
    FLayers[std::size_t(Index)] = std::move(Item);
}
