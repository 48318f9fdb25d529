/*
 * Backs the entity tests with an in-memory document, a simple entity and an event counter. Lookups
 * by ID or index search the layer and line type tables that the constructor fills, and the two
 * current-item queries repair a bad index before they answer. When an entity reports its
 * destruction, the document counts it and drops its own raw pointers to it, so no test reads a
 * dead one.
 */
#include "FakeDocument.h"

#include <algorithm>

FakeDocument::FakeDocument() {
    Layers.push_back(std::make_unique<FakeLayer>(0, QStringLiteral("0")));
    LineTypes.push_back(std::make_unique<FakeLineType>(1, QStringLiteral("Continuous")));
    LineTypes.push_back(std::make_unique<FakeLineType>(2, QStringLiteral("ByLayer")));
    LineTypes.push_back(std::make_unique<FakeLineType>(3, QStringLiteral("ByBlock")));
}

FakeDocument::~FakeDocument() = default;

QString FakeDocument::IncHandseed() {
    // The seed is used before it is raised and written in upper-case hexadecimal, so seeds 1, 10
    // and 16 give "1", "A" and "10".
    return QString::number(Handseed++, 16).toUpper();
}

std::int32_t FakeDocument::CurrentLineTypeID() {
    if (!CurrentLineType() && !LineTypes.empty()) CurrentLineTypeIndex = 0;
    const TCAD_LTypeView* current = CurrentLineType();
    return current ? current->ID() : 0;
}

std::int32_t FakeDocument::CurrentLayerID() const {
    const auto count = std::int32_t(Layers.size());
    // The index is mutable so that this const query can reset it; the reset persists for later
    // calls.
    if ((CurrentLayerIndex < 0 || CurrentLayerIndex >= count) && count > 0) CurrentLayerIndex = 0;
    return CurrentLayerIndex >= 0 && CurrentLayerIndex < count ? Layers[std::size_t(CurrentLayerIndex)]->ID()
                                                               : 0;
}

const TCAD_LayerView* FakeDocument::LayerByID(std::int32_t id) const {
    const TCAD_LayerView* found = nullptr;
    // The scan does not stop at a hit, so with duplicate IDs the last layer wins.
    for (const auto& layer : Layers)
        if (layer->ID() == id) found = layer.get();
    return found;
}

const TCAD_LTypeView* FakeDocument::LineTypeByID(std::int32_t id) const {
    const TCAD_LTypeView* found = nullptr;
    for (const auto& ltype : LineTypes)
        if (ltype->ID() == id) found = ltype.get();
    return found;
}

const TCAD_LTypeView* FakeDocument::LineTypeByIndex(std::int32_t index) const {
    if (index < 0 || index >= std::int32_t(LineTypes.size())) return nullptr;
    return LineTypes[std::size_t(index)].get();
}

const TCAD_LTypeView* FakeDocument::FirstLineType() const {
    return LineTypeByIndex(0);
}

TPoint FakeDocument::CAD_to_Screen(const TPoint3D& P, const Matrix* OCS) const {
    const TPoint3D q = OCS ? TransformPoint(P, *OCS) : P;
    return {std::int32_t(q.x), std::int32_t(q.y)};
}

void FakeDocument::EntityDestroyed(TCAD_Entity* entity) {
    ++DestroyedCount;
    // ChosenList is null once ReleaseTools has run, and entities may still be destroyed after
    // that.
    if (ChosenList) std::erase(*ChosenList, entity);
    if (DrawEntity == entity) DrawEntity = nullptr;
}

void TestEntity::RebuildExtents() {
    const Matrix* ocs = OCS_WCS();
    for (const TPoint3D& p : Points) {
        GrowExtents(ocs ? TransformPoint(p, *ocs) : p);
        if (Thickness() != 0) {
            // The extruded point is found before the OCS transform: (1, 2, 3) with extrusion (0,
            // 0, 1) and thickness 5 gives (1, 2, 8).
            const TPoint3D q = p.Add(Extrusion().Scale(Thickness()));
            GrowExtents(ocs ? TransformPoint(q, *ocs) : q);
        }
    }
    MarkExtentsBuilt();
}

void RegisterTestEntityKinds(std::initializer_list<std::uint8_t> kinds) {
    for (std::uint8_t kind : kinds)
        TCAD_EntityList::RegisterEntityKind(
            kind, [kind](TCAD_EntityList* list) { return std::make_unique<TestEntity>(list, kind); });
}

ListEvents::ListEvents(TCAD_EntityList& list) : List(list) {
    list.OnChange = [this](const void*) { ++Changes; };
    list.OnDataChange = [this](const void*) { ++DataChanges; };
}

ListEvents::~ListEvents() {
    // Both lambdas capture this, so they must not outlive the counter.
    List.OnChange = {};
    List.OnDataChange = {};
}
