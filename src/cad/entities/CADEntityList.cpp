/*
 * Owns the entities in drawing order and connects them with the document, the owner object and the
 * listeners. Entities enter through Append, which binds their change handler, gives them a handle
 * where needed and raises the events; copies and factory products take the same path through
 * NewItem and AddEntity. Changes run inside a WriteScope, which counts nested writers in the
 * access flag and does not lock anything. During drawing, Render_Primitives stores the draw style
 * in the list, and the entities ask the list back for width, line type and colour context.
 */
#include "cad/entities/CADEntityList.h"

#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "platform/RuntimeErrors.h"

#include <algorithm>
#include <map>
#include <new>

namespace {

// Created at the first call, so creators can be registered from static initialisers in other
// source files whatever their order.
std::map<std::uint8_t, TCAD_EntityList::EntityCreator>& Creators() {
    static std::map<std::uint8_t, TCAD_EntityList::EntityCreator> creators;
    return creators;
}

// The styles that show a selected or highlighted entity with a thicker line; GetEntityLineWidth
// adds the extra step for them.
bool IsBoldFangStyle(TCADFang_Style style) {
    return style == fsFangBold || style == fsRed_and_Bold || style == fsBlendedAndBold ||
           style == fsBlendedAndBold_OnlyBlendTextures;
}

} // namespace

// Brackets a mutating operation with BeginWrite/EndWrite, also when an exception passes.
bool TCAD_EntityList::IsFactoryKind(std::uint8_t kind) {
    return (kind >= 1 && kind <= 9) || (kind >= 12 && kind <= 21) || kind == 24 || kind == 25 || kind == 27 ||
           kind == 29 || kind == 31 || kind == 34 || kind == 35 || kind == 41;
}

void TCAD_EntityList::RegisterEntityKind(std::uint8_t kind, EntityCreator creator) {
    if (!IsFactoryKind(kind))
        throw EInvalidArgument(QStringLiteral("The entity factory does not make kind %1").arg(kind));
    Creators()[kind] = std::move(creator);
}

TCAD_EntityList::TCAD_EntityList(DocumentServices* Document_, TEntityListType ListType)
    : FDocument(Document_), FListType(ListType) {}

TCAD_EntityList::~TCAD_EntityList() {
    WriteScope scope(*this);
    // The listeners are detached before Clear, so nobody is called with a list that is going away.
    // A parent object is still told through SetChanged if entities were left, so it must be alive
    // at this point.
    OnChange = {};
    OnDataChange = {};
    Clear();
}

// Raises no event: the style is a drawing state that Render_Primitives sets for each pass, not a
// change of the data.
void TCAD_EntityList::SetDrawStyle(TSelectDrawStyle value) {
    if (value == FDrawStyle) return;
    WriteScope scope(*this);
    FDrawStyle = value;
}

void TCAD_EntityList::SetBlockColInx(std::int32_t value) {
    if (value == FBlockcolinx) return;
    WriteScope scope(*this);
    FBlockcolinx = value;
}

void TCAD_EntityList::SetParentObject(EntityListOwner* value) {
    if (value == FParentObject) return;
    WriteScope scope(*this);
    FParentObject = value;
}

void TCAD_EntityList::DoChange(const void* Sender) {
    WriteScope scope(*this);
    if (OnChange) OnChange(Sender);
}

// Marks the owner as changed before the listener runs, so a listener already finds it in that
// state.
void TCAD_EntityList::DoDataChange(const void* Sender) {
    if (FParentObject) FParentObject->SetChanged();
    if (OnDataChange) OnDataChange(Sender);
}

void TCAD_EntityList::EntityChanged(TGLPersistent* Sender) {
    WriteScope scope(*this);
    // Without a document the structure is not rebuilt, but the change is still passed on with the
    // original sender.
    if (auto* entity = dynamic_cast<TCAD_Entity*>(Sender); entity && FDocument) entity->StructureChanged();
    DoChange(Sender);
}

TNotifyEvent TCAD_EntityList::EntityChangeHandler() {
    // The handler holds a plain pointer to this list. It stays on entities handed out by
    // RemoveEntity, SetItem or ClearListOnly until their new holder replaces it.
    return [this](TGLPersistent* Sender) { EntityChanged(Sender); };
}

TCAD_Entity* TCAD_EntityList::GetItem(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FEntities[std::size_t(Index)].get();
}

std::unique_ptr<TCAD_Entity> TCAD_EntityList::SetItem(int Index, std::unique_ptr<TCAD_Entity> Item) {
    if (Index < 0 || Index >= Count()) return Item;
    WriteScope scope(*this);
    // After the swap Item holds the previous entity, and the listeners called below already see
    // the new entry.
    std::swap(FEntities[std::size_t(Index)], Item);
    DoChange(this);
    DoDataChange(this);
    return Item;
}

// Common end of both add methods, which check for null and open the write scope first.
void TCAD_EntityList::Append(std::unique_ptr<TCAD_Entity> Entity, bool ForceStructureChanged) {
    // The plain pointer is kept because Entity is empty after the move. It stays valid when the
    // vector grows, since only the owning pointers are moved.
    TCAD_Entity* entity = Entity.get();
    entity->OnChange = EntityChangeHandler();
    FEntities.push_back(std::move(Entity));
    // An entity that brings its own handle keeps it; only an empty one takes the next number from
    // the document.
    if (entity->Entityhandle().isEmpty() && FDocument) entity->SetEntityhandle(FDocument->IncHandseed());
    if (FDocument || ForceStructureChanged) entity->StructureChanged();
    DoChange(this);
    DoDataChange(this);
}

bool TCAD_EntityList::AddEntity(std::unique_ptr<TCAD_Entity> Entity) {
    if (!Entity) throw EInvalidArgument(QStringLiteral("AddEntity: no entity"));
    WriteScope scope(*this);
    Append(std::move(Entity), false);
    return true;
}

bool TCAD_EntityList::AddEntityWithParent(std::unique_ptr<TCAD_Entity> Entity) {
    if (!Entity) throw EInvalidArgument(QStringLiteral("AddEntityWithParent: no entity"));
    WriteScope scope(*this);
    // The parent is set before Append, so that StructureChanged, forced here even without a
    // document, already finds it.
    Entity->SetParentEntityList(this);
    Append(std::move(Entity), true);
    return true;
}

std::unique_ptr<TCAD_Entity> TCAD_EntityList::RemoveEntity(TCAD_Entity* Entity, bool DoDeleteEntity) {
    WriteScope scope(*this);
    std::unique_ptr<TCAD_Entity> released;
    auto it = std::find_if(FEntities.begin(), FEntities.end(),
                           [Entity](const auto& e) { return e.get() == Entity; });
    if (it != FEntities.end()) {
        // The entity leaves the vector before it is freed, so its destructor does not meet itself
        // in the list.
        released = std::move(*it);
        FEntities.erase(it);
        if (DoDeleteEntity) released.reset();
    }
    DoChange(this);
    DoDataChange(this);
    return released;
}

void TCAD_EntityList::Clear() {
    // An empty list raises no events, unlike RemoveEntity and ClearListOnly, which notify in any
    // case.
    if (FEntities.empty()) return;
    WriteScope scope(*this);
    // Freed in index order; an entity's destruction may look at the list, so each leaves it first.
    std::vector<std::unique_ptr<TCAD_Entity>> entities = std::move(FEntities);
    FEntities.clear();
    for (auto& entity : entities)
        entity.reset();
    DoChange(this);
    DoDataChange(this);
}

std::vector<std::unique_ptr<TCAD_Entity>> TCAD_EntityList::ClearListOnly() {
    WriteScope scope(*this);
    std::vector<std::unique_ptr<TCAD_Entity>> released = std::move(FEntities);
    FEntities.clear();
    DoDataChange(this);
    return released;
}

// Source must be another list, because this list's entities are freed before it is read. With a
// null Source the list ends up empty and keeps its document and styles.
void TCAD_EntityList::assign(const TCAD_EntityList* Source) {
    WriteScope scope(*this);
    std::vector<std::unique_ptr<TCAD_Entity>> dropped = std::move(FEntities);
    FEntities.clear();
    dropped.clear();
    if (Source) {
        FEntities.reserve(std::size_t(Source->Count()));
        // The document has to be in place before the entities are copied: Append takes new handles
        // from it.
        FDocument = Source->FDocument;
        FDrawStyle = Source->FDrawStyle;
        FBlockcolinx = Source->FBlockcolinx;
        FBlockMaterialInfo = Source->FBlockMaterialInfo;
        for (const auto& entity : Source->FEntities)
            CopyItem(entity.get());
        FListFlag = Source->FListFlag;
    }
    DoDataChange(this);
    DoChange(this);
}

// Adds to the entities already present and takes over only the document, whereas assign replaces
// the contents and copies the list fields too.
void TCAD_EntityList::CopyEntityList(const TCAD_EntityList* SourceList) {
    if (!SourceList) return;
    WriteScope scope(*this);
    FDocument = SourceList->FDocument;
    for (const auto& entity : SourceList->FEntities)
        CopyItem(entity.get());
}

TCAD_Entity* TCAD_EntityList::CopyItem(const TCAD_Entity* SourceItem) {
    if (!SourceItem) return nullptr;
    WriteScope scope(*this);
    // The new entity is already in the list, with factory defaults, when its data arrives.
    // Listeners are therefore called once before Assign and again after it.
    TCAD_Entity* copy = NewItem(SourceItem->EntityKind());
    if (!copy) return nullptr;
    copy->Assign(SourceItem);
    // Bound again after Assign, so that changes reach this list whatever Assign does to the
    // handler.
    copy->OnChange = EntityChangeHandler();
    DoChange(this);
    return copy;
}

TCAD_Entity* TCAD_EntityList::NewItem(std::uint8_t EntityKind_) {
    WriteScope scope(*this);
    TCAD_Entity* result = nullptr;
    auto it = Creators().find(EntityKind_);
    if (it != Creators().end()) {
        std::unique_ptr<TCAD_Entity> entity = it->second(this);
        result = entity.get();
        // A creator may answer null; then nothing is added and the result is null, as for a kind
        // without a creator.
        if (entity) AddEntity(std::move(entity));
    }
    // Runs also when nothing was made. After a successful add it comes on top of the events raised
    // by Append.
    DoChange(this);
    return result;
}

// Treats the entities of another list as if they had changed here: each one passes through
// EntityChanged of this list.
void TCAD_EntityList::EntitiesChanged(const TCAD_EntityList* AEntities) {
    if (!AEntities) return;
    for (int i = 0; i < AEntities->Count(); ++i)
        EntityChanged(AEntities->GetItem(i));
}

void TCAD_EntityList::ChooseAll(bool aChoosed) {
    WriteScope scope(*this);
    for (std::size_t i = 0; i < FEntities.size(); ++i)
        FEntities[i]->SetChoosed(aChoosed);
}

// RenderLineType reuses a pattern once it is built, so the patterns have to be dropped here for a
// line type change to show.
void TCAD_EntityList::ClearAllLtypeELists() {
    for (const auto& entity : FEntities)
        entity->DeleteLineTypeEntityList();
}

bool TCAD_EntityList::ReserveCapacity(std::uint16_t ItemCount_ToReserve) {
    if (ItemCount_ToReserve == 0) return false;
    try {
        // The count is added to the capacity, not to the number of entities: with capacity 10 and
        // 4 entities, a request for 5 asks for 15. If memory runs out, the list stays as it was
        // and the answer is false.
        FEntities.reserve(FEntities.capacity() + ItemCount_ToReserve);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

void TCAD_EntityList::ResetCapacity() {
    FEntities.shrink_to_fit();
}

// Searches from the front and returns the first match, so the cost grows with the list.
TCAD_Entity* TCAD_EntityList::GetEntityByHandle(const QString& ahandle) const {
    for (const auto& entity : FEntities)
        if (entity->Entityhandle() == ahandle) return entity.get();
    return nullptr;
}

bool TCAD_EntityList::IsLayerDrawn(const TCAD_Entity* Entity) const {
    const TCAD_LayerView* layer = FDocument ? FDocument->LayerByID(Entity->LayerID()) : nullptr;
    // An unknown layer counts as hidden, and so does a missing document; Render_Primitives draws
    // nothing from such a list.
    return layer && layer->Visible();
}

void TCAD_EntityList::Render_Primitives(TRenderContextInfo& rci, TSelectDrawStyle DrawStyle,
                                        TParentDrawStates ParentDrawStates) {
    // Stored before the loop because the entities read it back while drawing, for their colour in
    // ResolveColorIndex and their width in GetEntityLineWidth.
    SetDrawStyle(DrawStyle);
    for (std::size_t i = 0; i < FEntities.size(); ++i) {
        TCAD_Entity* entity = FEntities[i].get();
        if (!IsLayerDrawn(entity) || !entity->Visibility()) continue;
        // Inserts take part in both the solid and the transparent pass. They receive the same
        // render mode, with which their contents can be sorted one by one.
        const bool insert = entity->EntityKind() == InsertKind;
        bool draw = false;
        switch (ParentDrawStates.ParentRenderMode) {
        case rmAll:
            draw = true;
            break;
        case rmSolidOnly:
            draw = insert || !entity->IsBlended();
            break;
        case rmTransparentOnly:
            draw = insert || entity->IsBlended();
            break;
        }
        if (draw) entity->Render(rci, ParentDrawStates);
    }
}

std::uint8_t TCAD_EntityList::GetEntityLineWidth(const TCAD_Entity* Entity,
                                                 TParentDrawStates ParentDrawStates) const {
    int width = Entity->LineWidth();
    // A chosen parent and the entity's own mark add one step together, not two. A width of 1 in a
    // chosen block becomes 2, and 3 if the list is also selected under a bold style.
    if ((FListType == eltBlock || FListType == eltLinetype) && ParentDrawStates.ParentChoosed)
        ++width;
    else if (Entity->Choosed())
        ++width;
    if ((FDrawStyle == sdSelected || FDrawStyle == sdHighlighted) && FDocument &&
        IsBoldFangStyle(FDocument->FangStyle()))
        ++width;
    return std::uint8_t(width % 256);
}

const TCAD_LTypeView* TCAD_EntityList::GetEntityLType(const TCAD_Entity* Entity) const {
    if (!FDocument) return nullptr;
    const TCAD_LTypeView* ltype = FDocument->LineTypeByID(Entity->LineTypeID());
    // An unknown id falls back to the first line type, which then goes through the same by-layer
    // and by-block steps.
    if (!ltype) ltype = FDocument->FirstLineType();
    if (ltype && ltype->Name() == QLatin1String("ByLayer")) {
        const TCAD_LayerView* layer = FDocument->LayerByID(Entity->LayerID());
        // The layer's line type may itself be ByBlock and is then resolved below. A missing layer
        // gives null, and RenderEffectiveLineType reports that no pattern was drawn.
        ltype = layer ? FDocument->LineTypeByIndex(layer->LinetypeIndex()) : nullptr;
    }
    if (!ltype || ltype->Name() != QLatin1String("ByBlock")) return ltype;
    // What counts is the list the entity names as its parent, which need not be the list being
    // asked.
    const TCAD_EntityList* parent = Entity->ParentEntityList();
    if (parent && parent->ListType() == eltBlock) return FDocument->CurrentLineType();
    return FDocument->FirstLineType();
}

bool TCAD_EntityList::GetEntityVisible(const TCAD_Entity* AEntity) const {
    // A list without an owner reports its entities as visible without looking at their own flag or
    // layer.
    if (!FParentObject) return true;
    bool visible = AEntity->Visibility() && FParentObject->Visible();
    const std::int32_t typId = FParentObject->TypID();
    // The owner's type decides how many owners above it must be visible too: two for 102 and 3,
    // one for 101 and 2, none otherwise. A missing owner on the way up counts as hidden.
    int levelsAbove = 0;
    if (typId == 102 || typId == 3)
        levelsAbove = 2;
    else if (typId == 101 || typId == 2)
        levelsAbove = 1;
    const EntityListOwner* above = FParentObject;
    for (int level = 0; level < levelsAbove && visible; ++level) {
        above = above->OwnerAbove();
        visible = above && above->Visible();
    }
    return visible && FListType == eltStandard && IsLayerDrawn(AEntity);
}

bool TCAD_EntityList::max_min_extents(TPoint3D& emax, TPoint3D& emin) {
    bool any = false;
    for (std::size_t i = 0; i < FEntities.size(); ++i)
        any = FEntities[i]->Max_Min_Extents(emax, emin) || any;
    return any;
}

void TCAD_EntityList::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // A private copy gives each entity the same context, even if the caller's object changes
    // during the search. Fangresult is shared instead, so it carries the result from one entity to
    // the next.
    const TFangContextInfo context = FCI;
    for (std::size_t i = 0; i < FEntities.size(); ++i)
        FEntities[i]->ClosestVertex(P_, context, Fangresult);
}

void TCAD_EntityList::Move_AllEntities(const TPoint3D& Relativ_dPoint) {
    for (std::size_t i = 0; i < FEntities.size(); ++i)
        FEntities[i]->Move_(Relativ_dPoint);
}

int TCADEntityComparer::Compare(const TCAD_Entity* Left, const TCAD_Entity* Right) const {
    const std::int32_t left = Left->SortOrder();
    const std::int32_t right = Right->SortOrder();
    // Compares instead of subtracting, because the difference of two 32-bit orders can overflow.
    // Orders 5 and 9 give -1, equal orders give 0.
    return left < right ? -1 : (left > right ? 1 : 0);
}
