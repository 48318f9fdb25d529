/*
 * Keeps the drawing's tree of floors, groups and constructions: an object owns a child list and an
 * entity list, and a list owns its objects. Raw pointers lead back up, from object to list to
 * parent object, and carry change marks to the root and give each object its document. Rendering,
 * extents, snapping, picking and searches run down the same tree, alternating between list and
 * object. A list must outlive the objects that point to it, also those handed out by Delete,
 * Remove or ClearListOnly, until they get another parent list.
 */
#include "cad/drawing/UniversalCAD.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADTools.h"
#include "cad/entities/CADEntityList.h"
#include "cad/scene/GLKVBObjects.h"
#include "objectstore/NumberLists.h"
#include "objectstore/UniCommon.h"
#include "platform/RuntimeErrors.h"

#include <algorithm>

namespace {
// Positions within FStatusDef. CustomBitChanged has the same number but belongs to the separate
// FCustomStatus word, so Status_Changed and Changed are independent of each other.
constexpr int BitChanged = 3;
constexpr int BitDeleted = 4;
constexpr int BitStandard = 7;
constexpr int CustomBitChanged = 3;

// Folds only A to Z, by adding 32 ('A' is 65, 'a' is 97); other letters must match exactly, so
// "TÜR" and "tür" differ. Unequal lengths are refused first, which keeps b[i] within range.
bool SameAsciiIgnoringCase(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        QChar x = a[i], y = b[i];
        auto lower = [](QChar c) { return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c; };
        if (lower(x) != lower(y)) return false;
    }
    return true;
}
} // namespace

// The list's own CaseSensitivity decides what counts as equal; the first match wins and -1 means
// the handle is not listed.
int TEntityHandleList::IndexOf(const QString& handle) const {
    for (qsizetype i = 0; i < Items.size(); ++i)
        if (Items[i].compare(handle, CaseSensitivity) == 0) return int(i);
    return -1;
}

// ---- TUniversalCADObject ----------------------------------------------------------------------------------

TUniversalCADObject::TUniversalCADObject(std::int32_t ID_, std::uint8_t TypID_, std::int32_t ParentID_,
                                         const QString& Name_, TUniversalCADList* ParentList_)
    : FName(Name_), FID(ID_), FParentID(ParentID_), FTypID(TypID_), FParentList(ParentList_) {}

// The document is told first, while name, entities and children still exist. Resetting the child
// list then frees the children through TUniversalCADList::Clear, and each of them reports to the
// document in turn, which works because their list is still alive at that point.
TUniversalCADObject::~TUniversalCADObject() {
    if (TCAD_Document* document = GetCADDocument()) document->TreeObjectFreeing(this);
    if (FEntities) FEntities->Clear();
    FEntities.reset();
    FChildList.reset();
}

// Marks the object changed even when the value is the same as before; of these setters only
// SetVisible compares first.
void TUniversalCADObject::SetName(const QString& value) {
    FName = value;
    SetStatus_Changed(true);
}

void TUniversalCADObject::SetCustomName(const QString& value) {
    FCustomName = value;
    SetStatus_Changed(true);
}

void TUniversalCADObject::SetID(std::int32_t value) {
    FID = value;
    SetStatus_Changed(true);
}

void TUniversalCADObject::SetParentID(std::int32_t value) {
    FParentID = value;
    SetStatus_Changed(true);
}

void TUniversalCADObject::SetTypID(std::uint8_t value) {
    FTypID = value;
    SetStatus_Changed(true);
}

void TUniversalCADObject::SetVisible(bool value) {
    // Without this return, setting the same visibility again would mark the object and its
    // ancestors as changed.
    if (value == FVisible) return;
    FVisible = value;
    SetStatus_Changed(true);
}

bool TUniversalCADObject::Status_Changed() const {
    return GetByteBit(FStatusDef, BitChanged);
}

// Setting climbs to the root, clearing stays local. Changing a construction marks its group and
// floor too, but after clearing the construction's flag theirs remain set.
void TUniversalCADObject::SetStatus_Changed(bool value) {
    SetByteBit(FStatusDef, BitChanged, value);
    if (!value) return;
    if (TUniversalCADObject* parent = ParentObject()) parent->SetStatus_Changed(true);
}

bool TUniversalCADObject::Status_Deleted() const {
    return GetByteBit(FStatusDef, BitDeleted);
}

// Only flags the object, which stays in its list and keeps its place and ID. Neither the changed
// mark nor the parents are touched, so a caller who wants the deletion seen as a change has to set
// that separately.
void TUniversalCADObject::SetStatus_Deleted(bool value) {
    SetByteBit(FStatusDef, BitDeleted, value);
}

bool TUniversalCADObject::Status_StandardObject() const {
    return GetByteBit(FStatusDef, BitStandard);
}

// Marks the object and its ancestors changed whether the flag is set or cleared.
void TUniversalCADObject::SetStatus_StandardObject(bool value) {
    SetByteBit(FStatusDef, BitStandard, value);
    SetStatus_Changed(true);
}

bool TUniversalCADObject::Changed() const {
    return GetLongBit(std::uint32_t(FCustomStatus), CustomBitChanged);
}

// The bit helper works on an unsigned word, so the signed status is copied out and written back.
// Unlike SetStatus_Changed, nothing is passed on to the parents.
void TUniversalCADObject::SetChangedFlag(bool value) {
    auto status = std::uint32_t(FCustomStatus);
    SetLongBit(status, CustomBitChanged, value);
    FCustomStatus = std::int32_t(status);
}

// The way up leads through the list: an object in the root list, or in none, has no parent. This
// null ends the upward walks.
TUniversalCADObject* TUniversalCADObject::ParentObject() const {
    return FParentList ? FParentList->ParentObject() : nullptr;
}

// The walk starts with the object itself, so its own flag counts as much as those of its
// ancestors: a visible construction in a hidden floor gives false.
bool TUniversalCADObject::Parentsvisible() const {
    for (const TUniversalCADObject* o = this; o; o = o->ParentObject())
        if (!o->FVisible) return false;
    return true;
}

bool TUniversalCADObject::ShellFangWithParents() const {
    for (const TUniversalCADObject* o = this; o; o = o->ParentObject())
        if (!o->FShellFang) return false;
    return true;
}

// Writes the two bits directly, for this object alone, and leaves the standard flag as it was.
void TUniversalCADObject::ResetStatus() {
    SetByteBit(FStatusDef, BitChanged, false);
    SetByteBit(FStatusDef, BitDeleted, false);
}

// Fields are written directly and not through the setters, so copying marks no parent as changed;
// the target takes over the source's status bits as they are. ID and parent ID are copied too, so
// source and copy share them. The parent list stays the target's own.
void TUniversalCADObject::Assign(const TUniversalCADObject* Source, bool AssignEntities,
                                 bool AssignChildList) {
    // Assigning an object to itself must stop here, since clearing the target's lists would empty
    // the source.
    if (!Source || Source == this) return;
    FName = Source->FName;
    FID = Source->FID;
    FParentID = Source->FParentID;
    FTypID = Source->FTypID;
    FCanMove = Source->FCanMove;
    FVisible = Source->FVisible;
    FStatusDef = Source->FStatusDef;
    FCustomStatus = Source->FCustomStatus;
    if (AssignEntities) {
        // The target's entities go even when the source has none, so the result mirrors the source
        // instead of merging the two.
        if (FEntities) FEntities->Clear();
        // Checking one level only is what makes the source's FEntities certain to exist in the
        // branch below.
        if (Source->HasObjectEntities(true)) {
            PrepareEntityList();
            FEntities->assign(Source->FEntities.get());
        }
    }
    if (AssignChildList) {
        if (FChildList) FChildList->Clear();
        if (Source->HasObjectChilds()) {
            PrepareChildList();
            for (const auto& child : Source->FChildList->FItems) {
                // The zeros and the empty name are placeholders that Assign overwrites. The list
                // pointer is the part that counts: through it the copy finds the document when it
                // prepares its own entity and child lists.
                auto copy = std::make_unique<TUniversalCADObject>(0, 0, 0, QString(), FChildList.get());
                TUniversalCADObject* raw = copy.get();
                // Moving the owner leaves the object at its address, so raw stays valid for the
                // recursive Assign.
                FChildList->Add(std::move(copy));
                raw->Assign(child.get(), true, true);
            }
        }
    }
}

bool TUniversalCADObject::HasObjectChilds() const {
    return FChildList && FChildList->Count() > 0;
}

// With onlyOneLevel false a single entity at any depth is enough. Hidden objects and those flagged
// as deleted count as well.
bool TUniversalCADObject::HasObjectEntities(bool onlyOneLevel) const {
    if (FEntities && FEntities->Count() > 0) return true;
    if (onlyOneLevel || !FChildList) return false;
    return std::any_of(FChildList->FItems.begin(), FChildList->FItems.end(),
                       [](const auto& child) { return child->HasObjectEntities(false); });
}

TUniversalCADObject* TUniversalCADObject::TopObject() {
    TUniversalCADObject* o = this;
    while (TUniversalCADObject* parent = o->ParentObject())
        o = parent;
    return o;
}

// Derived from the list on each call instead of being stored, so it is null for an object outside
// any list.
TCAD_Document* TUniversalCADObject::GetCADDocument() const {
    return FParentList ? FParentList->CADDocument() : nullptr;
}

// The list receives the document known at this moment. An object outside any list therefore gets a
// child list without one, on which NewFloor, NewGroup and NewConstruction would throw.
void TUniversalCADObject::PrepareChildList() {
    if (!FChildList) FChildList = std::make_unique<TUniversalCADList>(this, GetCADDocument());
}

void TUniversalCADObject::PrepareEntityList() {
    if (FEntities) return;
    FEntities = std::make_unique<TCAD_EntityList>(GetCADDocument(), eltStandard);
    FEntities->SetParentObject(this);
}

// Floors and groups hold children, constructions hold entities, and other types get neither list.
// Calling it again changes nothing, because both Prepare methods keep an existing list.
void TUniversalCADObject::Initialize_Standard() {
    if (FTypID == TypID_Floor || FTypID == TypID_Group)
        PrepareChildList();
    else if (FTypID == TypID_Construction)
        PrepareEntityList();
}

// emax comes before emin in the argument order. Both references are handed on through entities and
// children, so the caller supplies the starting values. A deleted object adds nothing, not even
// its children.
void TUniversalCADObject::UpdateLimits(TPoint3D& emax, TPoint3D& emin, bool OnlyVisibleConstructions) {
    if (Status_Deleted() || (OnlyVisibleConstructions && !FVisible)) return;
    if (FEntities) FEntities->max_min_extents(emax, emin);
    if (FChildList) FChildList->UpdateLimits(emax, emin, OnlyVisibleConstructions);
}

// Own entities take precedence: the children are drawn only when the object has none. A hidden or
// deleted object ends the walk for its whole subtree.
void TUniversalCADObject::Render(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    if (!FVisible || Status_Deleted()) return;
    if (FEntities && FEntities->Count() > 0) {
        TSelectDrawStyle style = sdLayer;
        if (TCAD_Document* document = GetCADDocument()) {
            const TCAD_Fang& fang = *document->Fang;
            // Highlighting counts only while nothing is selected. With 7 selected and 9
            // highlighted, object 7 draws as sdSelected and object 9 as plain sdLayer; once the
            // selection is empty, 9 draws as sdHighlighted.
            if (fang.SelectedConstr.Count() > 0) {
                if (fang.SelectedConstr.IndexOfNumber(FID) >= 0) style = sdSelected;
            } else if (fang.HighlightedConstr.IndexOfNumber(FID) >= 0) {
                style = sdHighlighted;
            }
        }
        FEntities->Render_Primitives(rci, style, ParentDrawStates);
    } else if (HasObjectChilds()) {
        FChildList->Render(rci, ParentDrawStates);
    }
}

// Skips this object's own visibility and deleted checks and its entities; the children still apply
// theirs in Render.
void TUniversalCADObject::RenderChildObjects(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    if (HasObjectChilds()) FChildList->Render(rci, ParentDrawStates);
}

// Draws in the layer style whatever is selected or highlighted, and without checking visibility or
// the deleted flag.
void TUniversalCADObject::RenderOwnEntities(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    if (FEntities && FEntities->Count() > 0) FEntities->Render_Primitives(rci, sdLayer, ParentDrawStates);
}

// Recurses to the root first, so names run from the top down with the delimiter only between them:
// floor "A", group "B" and construction "C" with "/" give "A/B/C".
QString TUniversalCADObject::NameWithParent(const QString& DelimiterStr) const {
    const TUniversalCADObject* parent = ParentObject();
    return parent ? parent->NameWithParent(DelimiterStr) + DelimiterStr + FName : FName;
}

// Objects with the same ID compare as equal even when they are different instances, which
// IndexOfObject relies on. Comparing instead of subtracting avoids overflow between far apart IDs.
int TUniversalCADComparer::Compare(const TUniversalCADObject* Left, const TUniversalCADObject* Right) const {
    if (Left->ID() < Right->ID()) return -1;
    return Left->ID() > Right->ID() ? 1 : 0;
}

// ---- TUniversalCADList ------------------------------------------------------------------------------------

TUniversalCADList::TUniversalCADList(TUniversalCADObject* ParentObject_, TCAD_Document* CADDocument_)
    : FParentObject(ParentObject_), FCADDocument(CADDocument_) {}

TUniversalCADList::~TUniversalCADList() {
    Clear();
}

void TUniversalCADList::Clear() {
    // Freed one by one from the end, each while the rest of the list is still consistent.
    while (!FItems.empty()) {
        std::unique_ptr<TUniversalCADObject> last = std::move(FItems.back());
        FItems.pop_back();
        last.reset();
    }
}

// Hands the objects to the caller without running their destructors, so the document hears
// nothing. They still point to this list as their parent list.
std::vector<std::unique_ptr<TUniversalCADObject>> TUniversalCADList::ClearListOnly() {
    return std::exchange(FItems, {});
}

// 0 stands for the root, where no parent object exists.
std::int32_t TUniversalCADList::GetParentID() const {
    return FParentObject ? FParentObject->ID() : 0;
}

// Takes ownership but leaves the item's parent list and parent ID as they are; AddWithParent sets
// both.
int TUniversalCADList::Add(std::unique_ptr<TUniversalCADObject> Item) {
    FItems.push_back(std::move(Item));
    return Count() - 1;
}

int TUniversalCADList::AddWithParent(std::unique_ptr<TUniversalCADObject> Item) {
    // Item is empty after the move, so the pointer has to be taken beforehand.
    TUniversalCADObject* raw = Item.get();
    const int index = Add(std::move(Item));
    // The list must be set before the parent ID: SetParentID marks the object changed, and that
    // mark climbs through whatever list it points to. In the other order it would reach the former
    // parents instead of the new ones.
    raw->SetParentList(this);
    raw->SetParentID(GetParentID());
    return index;
}

// The constructor fills the fields directly, so adding an item here marks neither it nor its
// parents as changed. The returned pointer is borrowed; the list keeps ownership.
TUniversalCADObject* TUniversalCADList::NewItem(std::int32_t ID_, std::uint8_t TypID_, const QString& Name_) {
    auto item = std::make_unique<TUniversalCADObject>(ID_, TypID_, GetParentID(), Name_, this);
    TUniversalCADObject* raw = item.get();
    Add(std::move(item));
    return raw;
}

// The New methods call this before they create anything, so a missing document throws with the
// list still unchanged.
TCAD_Document& TUniversalCADList::RequireDocument() const {
    if (!FCADDocument) throw EAssertionFailed(QStringLiteral("The list has no document"));
    return *FCADDocument;
}

// Makes the new construction the document's current one as a side effect.
TUniversalCADObject* TUniversalCADList::NewConstruction(const QString& Name_) {
    TCAD_Document& document = RequireDocument();
    TUniversalCADObject* item = NewItem(document.FindNextFreeID(), TypID_Construction, Name_);
    item->Initialize_Standard();
    // Count already includes the new item, so 1 means it is the first in this list and becomes the
    // standard object.
    if (Count() == 1) item->SetStatus_StandardObject(true);
    document.SetCurrentConstruction(item);
    return item;
}

// A group never comes out empty: it is created with one standard construction. The current
// construction is therefore set first, by the nested call, and the current group last.
TUniversalCADObject* TUniversalCADList::NewGroup(const QString& Name_) {
    TCAD_Document& document = RequireDocument();
    TUniversalCADObject* item = NewItem(document.FindNextFreeID(), TypID_Group, Name_);
    // Must run before ChildList is used below, because this is what creates the list.
    item->Initialize_Standard();
    if (Count() == 1) item->SetStatus_StandardObject(true);
    TUniversalCADObject* construction = item->ChildList()->NewConstruction(StandardObjectName);
    construction->Initialize_Standard();
    construction->SetStatus_StandardObject(true);
    document.SetCurrentGroup(item);
    return item;
}

// Builds a whole branch of three objects: the floor, a standard group and, through NewGroup, a
// standard construction. The document's current objects are set in the order floor, construction,
// group. The floor itself does not get the standard flag here; Initialize_Standard adds it.
TUniversalCADObject* TUniversalCADList::NewFloor(const QString& Name_) {
    TCAD_Document& document = RequireDocument();
    TUniversalCADObject* item = NewItem(document.FindNextFreeID(), TypID_Floor, Name_);
    item->Initialize_Standard();
    document.SetCurrentFloor(item);
    TUniversalCADObject* group = item->ChildList()->NewGroup(StandardObjectName);
    group->Initialize_Standard();
    group->SetStatus_StandardObject(true);
    return item;
}

// An unknown type id creates nothing.
void TUniversalCADList::Initialize_Standard(int TypID) {
    TUniversalCADObject* item = nullptr;
    if (TypID == TypID_Floor)
        item = NewFloor(StandardObjectName);
    else if (TypID == TypID_Group)
        item = NewGroup(StandardObjectName);
    else if (TypID == TypID_Construction)
        item = NewConstruction(StandardObjectName);
    // The bit is written directly, so this step by itself does not mark the item or its parents as
    // changed.
    if (item) SetByteBit(item->FStatusDef, BitStandard, true);
}

TUniversalCADObject* TUniversalCADList::CopyItem(const TUniversalCADObject* ItemToCopy, bool CopyEntities,
                                                 bool /*CopyBlocks*/, bool CopyChildLists) {
    // Starts from a blank item already in this list, so that Assign can reach the document. Assign
    // then overwrites ID and parent ID with the source's; the copy thus shares its ID with the
    // original and does not take this list's parent ID. A null source leaves the blank item in
    // place.
    TUniversalCADObject* item = NewItem(0, 0, QString());
    item->Assign(ItemToCopy, CopyEntities, CopyChildLists);
    return item;
}

// An Index equal to Count appends. On false the item is not handed back: the parameter owned it,
// so it is freed on return. Like Add, this leaves parent list and parent ID alone.
bool TUniversalCADList::Insert(int Index, std::unique_ptr<TUniversalCADObject> Item) {
    if (Index < 0 || Index > Count()) return false;
    FItems.insert(FItems.begin() + Index, std::move(Item));
    return true;
}

void TUniversalCADList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListIndexOutOfRange(Index);
}

std::vector<std::unique_ptr<TUniversalCADObject>> TUniversalCADList::Delete(int Index, bool DoFree,
                                                                            bool onlyonelevel) {
    CheckIndex(Index);
    std::vector<std::unique_ptr<TUniversalCADObject>> removed;
    // Taken out and erased before it is freed, so its destructor runs while the list holds neither
    // the object nor an empty slot. With DoFree false the caller becomes the owner through the
    // returned vector.
    std::unique_ptr<TUniversalCADObject> item = std::move(FItems[std::size_t(Index)]);
    FItems.erase(FItems.begin() + Index);
    if (DoFree)
        item.reset();
    else
        removed.push_back(std::move(item));
    if (!onlyonelevel) {
        for (std::size_t i = 0; i < FItems.size(); ++i) {
            TUniversalCADObject* object = FItems[i].get();
            if (!object->HasObjectChilds()) continue;
            auto below = object->ChildList()->Delete(Index, DoFree, false);
            std::move(below.begin(), below.end(), std::back_inserter(removed));
        }
    }
    return removed;
}

// Goes by ID and not by address, taking the first match in each list it visits. With onlyonelevel
// false the child lists are searched even after a hit here, so one call can remove several objects
// that share the ID. A null Item removes nothing.
std::vector<std::unique_ptr<TUniversalCADObject>> TUniversalCADList::Remove(const TUniversalCADObject* Item,
                                                                            bool DoFree, bool onlyonelevel) {
    std::vector<std::unique_ptr<TUniversalCADObject>> removed;
    if (!Item) return removed;
    const std::int32_t id = Item->ID();
    const int index = IndexOfID(id);
    if (index >= 0) {
        std::unique_ptr<TUniversalCADObject> item = std::move(FItems[std::size_t(index)]);
        FItems.erase(FItems.begin() + index);
        if (DoFree)
            item.reset(); // Item may have been this very object
        else
            removed.push_back(std::move(item));
    }
    // The probe has no parent list, so no document is notified when it is destroyed. The recursion
    // reads nothing but its ID.
    if (!onlyonelevel) {
        // A probe carrying the ID, since Item may be freed by now.
        const TUniversalCADObject probe(id, 0, 0, QString(), nullptr);
        for (std::size_t i = 0; i < FItems.size(); ++i) {
            TUniversalCADList* children = FItems[i]->ChildList();
            if (!children) continue;
            auto below = children->Remove(&probe, DoFree, false);
            std::move(below.begin(), below.end(), std::back_inserter(removed));
        }
    }
    return removed;
}

void TUniversalCADList::Exchange(int Index1, int Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FItems[std::size_t(Index1)], FItems[std::size_t(Index2)]);
}

// NewIndex is the position the item has afterwards, in the shortened list: moving 0 to 2 in A B C
// D first leaves B C D, then gives B C A D. The last valid index puts the item at the end.
void TUniversalCADList::Move(int CurIndex, int NewIndex) {
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    std::unique_ptr<TUniversalCADObject> item = std::move(FItems[std::size_t(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(item));
}

// Throws on an index outside the list, whereas the Search methods answer a miss with null.
TUniversalCADObject* TUniversalCADList::Get(int Index) const {
    CheckIndex(Index);
    return FItems[std::size_t(Index)].get();
}

void TUniversalCADList::Put(int Index, std::unique_ptr<TUniversalCADObject> Item) {
    CheckIndex(Index);
    // The new item is in place before the old one is freed, so the old destructor finds a complete
    // list. The new item's parent list and parent ID are not adjusted.
    std::unique_ptr<TUniversalCADObject> old = std::exchange(FItems[std::size_t(Index)], std::move(Item));
    old.reset();
}

// Counts every depth below this list: a single floor fresh from NewFloor gives 3, for itself, its
// group and its construction.
int TUniversalCADList::CountOfAllObjects() const {
    int count = Count();
    for (const auto& item : FItems)
        if (item->ChildList()) count += item->ChildList()->CountOfAllObjects();
    return count;
}

// Stops at the list whose parent object is missing or is itself in no list.
TUniversalCADList* TUniversalCADList::TopList() {
    TUniversalCADList* list = this;
    while (list->FParentObject && list->FParentObject->ParentList())
        list = list->FParentObject->ParentList();
    return list;
}

// Computed from the parent's type id and not by counting ancestors: a parent with type id 100
// gives 2, and a list without a parent gives 1.
int TUniversalCADList::Level() const {
    return FParentObject ? int(FParentObject->TypIDValue()) - 98 : 1;
}

// Case matters here and only this list is looked at; SearchObjectByName can ignore case and go
// deeper.
int TUniversalCADList::IndexOfName(const QString& Item_Name) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)]->Name() == Item_Name) return i;
    return -1;
}

int TUniversalCADList::IndexOfID(std::int32_t ID_) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)]->ID() == ID_) return i;
    return -1;
}

// Compares IDs, so an object that is not in this list still finds the entry that shares its ID.
int TUniversalCADList::IndexOfObject(const TUniversalCADObject* UniObject) const {
    if (!UniObject) return -1;
    for (int i = 0; i < Count(); ++i)
        if (FComparer.Compare(FItems[std::size_t(i)].get(), UniObject) == 0) return i;
    return -1;
}

// Depth first: an object is tested before its children, and its whole subtree before the next
// sibling. With duplicate IDs or names the first in that order is returned. Hidden and deleted
// objects are found too.
template <class Match>
TUniversalCADObject* TUniversalCADList::Search(const Match& match, bool OnlyOneLevel) const {
    for (const auto& item : FItems) {
        if (match(*item)) return item.get();
        if (!OnlyOneLevel && item->HasObjectChilds())
            if (TUniversalCADObject* hit = item->ChildList()->Search(match, false)) return hit;
    }
    return nullptr;
}

TUniversalCADObject* TUniversalCADList::SearchObjectByID(std::int32_t ID_, bool OnlyOneLevel) const {
    return Search([&](const TUniversalCADObject& o) { return o.ID() == ID_; }, OnlyOneLevel);
}

TUniversalCADObject* TUniversalCADList::SearchObjectBySortOrder(std::int32_t SortOrder_,
                                                                bool OnlyOneLevel) const {
    return Search([&](const TUniversalCADObject& o) { return o.SortOrder() == SortOrder_; }, OnlyOneLevel);
}

// CheckUppercase true ignores the case of A to Z only; false demands an exact match.
TUniversalCADObject* TUniversalCADList::SearchObjectByName(const QString& Item_Name, bool OnlyOneLevel,
                                                           bool CheckUppercase) const {
    return Search(
        [&](const TUniversalCADObject& o) {
            return CheckUppercase ? SameAsciiIgnoringCase(o.Name(), Item_Name) : o.Name() == Item_Name;
        },
        OnlyOneLevel);
}

// Compares addresses, so a null EntityList would match the first object that has no entity list.
TUniversalCADObject* TUniversalCADList::SearchObjectByEntityList(const TCAD_EntityList* EntityList,
                                                                 bool OnlyOneLevel) const {
    return Search([&](const TUniversalCADObject& o) { return o.Entities() == EntityList; }, OnlyOneLevel);
}

TCAD_Entity* TUniversalCADList::GetEntityByHandle(const QString& ahandle, bool onlyonelevel) const {
    for (const auto& item : FItems) {
        if (item->Entities() && item->Entities()->Count() > 0) {
            // Children are searched only below an object without own entities, the same precedence
            // that TUniversalCADObject::Render follows.
            if (TCAD_Entity* hit = item->Entities()->GetEntityByHandle(ahandle)) return hit;
        } else if (!onlyonelevel && item->ChildList()) {
            if (TCAD_Entity* hit = item->ChildList()->GetEntityByHandle(ahandle, false)) return hit;
        }
    }
    return nullptr;
}

// The return value only means "stop the walk" and stays false when all matches are to be replaced;
// whether something was replaced is reported through the replaced argument. Without the early stop
// the entire tree below is covered.
bool TUniversalCADList::ReplaceParentIDs(std::int32_t OldParentID_, std::int32_t NewParentID_,
                                         bool SetStatus_Changed, bool StopAfterFirstObject, bool& replaced) {
    for (const auto& item : FItems) {
        if (item->FParentID == OldParentID_) {
            // Written directly so that the changed mark remains the caller's choice; SetParentID
            // would always set it.
            item->FParentID = NewParentID_;
            if (SetStatus_Changed) item->SetStatus_Changed(true);
            replaced = true;
            if (StopAfterFirstObject) return true;
        }
        if (item->ChildList() &&
            item->ChildList()->ReplaceParentIDs(OldParentID_, NewParentID_, SetStatus_Changed,
                                                StopAfterFirstObject, replaced))
            return true;
    }
    return false;
}

bool TUniversalCADList::FindAndReplace_ParentID(std::int32_t OldParentID_, std::int32_t NewParentID_,
                                                bool SetStatus_Changed, bool StopAfterFirstObject) {
    bool replaced = false;
    ReplaceParentIDs(OldParentID_, NewParentID_, SetStatus_Changed, StopAfterFirstObject, replaced);
    return replaced;
}

// Appends 1, 2 and so on to the original name, not to the previous attempt: with "Wall" and
// "Wall1" taken the result is "Wall2". The search is case-sensitive and covers this list and
// everything below it, but not the lists above. An empty name stays empty.
QString TUniversalCADList::FindName_AlsEindeutig(const QString& CurName) const {
    if (CurName.isEmpty()) return {};
    QString candidate = CurName;
    for (int n = 1; SearchObjectByName(candidate, false, false); ++n)
        candidate = CurName + QString::number(n);
    return candidate;
}

void TUniversalCADList::UpdateLimits(TPoint3D& emax, TPoint3D& emin, bool OnlyVisibleConstructions) {
    for (const auto& item : FItems) {
        // With OnlyVisibleConstructions a hidden item drops out together with everything below it.
        if (OnlyVisibleConstructions && !item->IsVisible()) continue;
        if (item->Entities()) item->Entities()->max_min_extents(emax, emin);
        if (item->ChildList()) item->ChildList()->UpdateLimits(emax, emin, OnlyVisibleConstructions);
    }
}

void TUniversalCADList::Render(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        FItems[i]->Render(rci, ParentDrawStates);
}

// ---- Walks: snap, pick, windows, usage guards, notification, clean-up
// ----------------------------------------

namespace {
// Construction picking also takes objects of this type id, which the tree itself never creates.
constexpr std::uint8_t TypID_PickableOther = 3;
// Entities with this PXFlag bit are passed over by the list-level Boolean window walks.
constexpr std::int32_t PXFlagWindowExcluded = 0x40;

bool HasOwnEntities(const TUniversalCADObject& object) {
    return object.Entities() && object.Entities()->Count() > 0;
}

using WindowTest = bool (TCAD_Entity::*)(const TFangContextInfo&, TPoint, TPoint);

// Declared ahead because the object and list versions call each other. The member pointer lets one
// walk serve both the inside test and the touch test.
void FindEntities(TUniversalCADObject& object, WindowTest test, const TFangContextInfo& FangContext,
                  TPoint Pmin, TPoint Pmax, TCAD_ChooseList& Selection);

void FindEntities(TUniversalCADList& list, WindowTest test, const TFangContextInfo& FangContext, TPoint Pmin,
                  TPoint Pmax, TCAD_ChooseList& Selection) {
    for (int i = 0; i < list.Count(); ++i)
        FindEntities(*list.Get(i), test, FangContext, Pmin, Pmax, Selection);
}

void FindEntities(TUniversalCADObject& object, WindowTest test, const TFangContextInfo& FangContext,
                  TPoint Pmin, TPoint Pmax, TCAD_ChooseList& Selection) {
    // A hidden object takes its whole subtree out of the search.
    if (!object.IsVisible()) return;
    if (TCAD_EntityList* entities = object.Entities())
        for (int i = 0; i < entities->Count(); ++i) {
            TCAD_Entity* entity = entities->GetItem(i);
            // Entities are collected in addition to those of the children, unlike in Render, where
            // own entities keep the children out.
            if ((entity->*test)(FangContext, Pmin, Pmax) && entity->IsLayerVisible()) Selection.Add(entity);
        }
    if (TUniversalCADList* children = object.ChildList())
        FindEntities(*children, test, FangContext, Pmin, Pmax, Selection);
}

// Declared ahead for the same mutual recursion; this pair stops at the first hit instead of
// collecting.
bool AnyInWindow(TUniversalCADList& list, WindowTest test, const TFangContextInfo& FangContext, TPoint Pmin,
                 TPoint Pmax);

// An object's answer; the list level passes over its objects' flagged entities, the object level does not.
bool AnyInWindow(TUniversalCADObject& object, WindowTest test, const TFangContextInfo& FangContext,
                 TPoint Pmin, TPoint Pmax, bool skipFlagged) {
    if (!object.IsVisible()) return false;
    if (TCAD_EntityList* entities = object.Entities())
        for (int i = 0; i < entities->Count(); ++i) {
            TCAD_Entity* entity = entities->GetItem(i);
            // skipFlagged is false only for the object the query starts on, since the recursion
            // goes through the list version, which passes true. An entity with PXFlag 0x41
            // therefore counts when it lies directly in that object, but not in one of its
            // children.
            if ((entity->*test)(FangContext, Pmin, Pmax) &&
                !(skipFlagged && (entity->PXFlag() & PXFlagWindowExcluded) != 0) && entity->IsLayerVisible())
                return true;
        }
    TUniversalCADList* children = object.ChildList();
    return children && AnyInWindow(*children, test, FangContext, Pmin, Pmax);
}

bool AnyInWindow(TUniversalCADList& list, WindowTest test, const TFangContextInfo& FangContext, TPoint Pmin,
                 TPoint Pmax) {
    for (int i = 0; i < list.Count(); ++i)
        if (AnyInWindow(*list.Get(i), test, FangContext, Pmin, Pmax, true)) return true;
    return false;
}
} // namespace

void TUniversalCADObject::FindEntities_InsideRect(const TFangContextInfo& FangContext, TPoint Pmin,
                                                  TPoint Pmax, TCAD_ChooseList& Selection) {
    FindEntities(*this, &TCAD_Entity::IsInsideRect3D, FangContext, Pmin, Pmax, Selection);
}

void TUniversalCADObject::FindEntities_TouchedRect(const TFangContextInfo& FangContext, TPoint Pmin,
                                                   TPoint Pmax, TCAD_ChooseList& Selection) {
    FindEntities(*this, &TCAD_Entity::IsTouchRect3D, FangContext, Pmin, Pmax, Selection);
}

bool TUniversalCADObject::Entities_InsideRect(const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax) {
    return AnyInWindow(*this, &TCAD_Entity::IsInsideRect3D, FangContext, Pmin, Pmax, false);
}

bool TUniversalCADObject::Entities_TouchedRect(const TFangContextInfo& FangContext, TPoint Pmin,
                                               TPoint Pmax) {
    return AnyInWindow(*this, &TCAD_Entity::IsTouchRect3D, FangContext, Pmin, Pmax, false);
}

void TUniversalCADList::FindEntities_InsideRect(const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax,
                                                TCAD_ChooseList& Selection) {
    FindEntities(*this, &TCAD_Entity::IsInsideRect3D, FangContext, Pmin, Pmax, Selection);
}

void TUniversalCADList::FindEntities_TouchedRect(const TFangContextInfo& FangContext, TPoint Pmin,
                                                 TPoint Pmax, TCAD_ChooseList& Selection) {
    FindEntities(*this, &TCAD_Entity::IsTouchRect3D, FangContext, Pmin, Pmax, Selection);
}

bool TUniversalCADList::Entities_InsideRect(const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax) {
    return AnyInWindow(*this, &TCAD_Entity::IsInsideRect3D, FangContext, Pmin, Pmax);
}

bool TUniversalCADList::Entities_TouchedRect(const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax) {
    return AnyInWindow(*this, &TCAD_Entity::IsTouchRect3D, FangContext, Pmin, Pmax);
}

// True tells the callers up the recursion to stop; it is not the snap answer, which builds up in
// Fangresult. Hidden and deleted objects are skipped with their subtrees. With
// StopAfterFirstSuccess the caller has to pass a result whose Entity is null, because one that is
// already set ends the walk early.
bool TUniversalCADList::SnapWalk(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult,
                                 bool StopAfterFirstSuccess) {
    for (const auto& item : FItems) {
        if (!item->IsVisible() || item->Status_Deleted()) continue;
        if (HasOwnEntities(*item)) {
            item->Entities()->ClosestVertex(P_, FCI, Fangresult);
            if (StopAfterFirstSuccess && Fangresult.Entity) return true;
        }
        if (item->ChildList() && item->ChildList()->SnapWalk(P_, FCI, Fangresult, StopAfterFirstSuccess))
            return true;
        if (StopAfterFirstSuccess && Fangresult.Entity) return true;
    }
    return false;
}

// The stop signal has no use outside the recursion; callers read the outcome from Fangresult.
void TUniversalCADList::PunktFang(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult,
                                  bool StopAfterFirstSuccess) {
    SnapWalk(P_, FCI, Fangresult, StopAfterFirstSuccess);
}

void TUniversalCADList::SearchConstruction_FromCAD3D(TPoint P, const TFangContextInfo& FangContext,
                                                     TPoint Pmin, TPoint Pmax, TIntegerList& SelectionList) {
    for (const auto& item : FItems) {
        // Because the subtree is skipped as well, an object below a parent without ShellFang
        // cannot be picked, in line with ShellFangWithParents for the levels walked here.
        if (!item->IsVisible() || !item->ShellFang() || item->Status_Deleted()) continue;
        const bool pickable = item->FTypID == TypID_Construction || item->FTypID == TypID_PickableOther;
        if (pickable && HasOwnEntities(*item)) {
            const TCAD_EntityList& entities = *item->Entities();
            for (int i = 0; i < entities.Count(); ++i) {
                TCAD_Entity* entity = entities.GetItem(i);
                if (!entity->IsLayerVisible()) continue;
                // Touching the window is enough, and so is a pick point inside the body, which
                // catches a click in the middle of a large object away from its edges.
                if (entity->IsTouchRect3D(FangContext, Pmin, Pmax) ||
                    entity->Is_Point_Inside_Object3D(P, FangContext)) {
                    SelectionList.NewItem(item->FID);
                    // One hit settles the object, so its ID is entered once however many of its
                    // entities match. The children below are still searched.
                    break;
                }
            }
        }
        if (item->ChildList())
            item->ChildList()->SearchConstruction_FromCAD3D(P, FangContext, Pmin, Pmax, SelectionList);
    }
}

// Visibility and the deleted flag are ignored on purpose of the usage questions below: a layer or
// style that only a hidden entity refers to still counts as used.
template <class Match> bool TUniversalCADList::AnyEntity(const Match& match) const {
    for (const auto& item : FItems) {
        if (const TCAD_EntityList* entities = item->Entities())
            for (int i = 0; i < entities->Count(); ++i)
                if (match(*entities->GetItem(i))) return true;
        if (item->ChildList() && item->ChildList()->AnyEntity(match)) return true;
    }
    return false;
}

bool TUniversalCADList::IsLayerUsed(std::int32_t LayerID_) const {
    return AnyEntity([LayerID_](const TCAD_Entity& e) { return e.LayerID() == LayerID_; });
}

bool TUniversalCADList::IsLTypeUsed(std::int32_t LTypeID_) const {
    return AnyEntity([LTypeID_](const TCAD_Entity& e) { return e.LineTypeID() == LTypeID_; });
}

// A null pointer means the entity has no text style to report, so it never matches, not even an
// empty name.
bool TUniversalCADList::IsStyleUsed(const QString& Stylename_) const {
    return AnyEntity([&](const TCAD_Entity& e) {
        const QString* style = e.UsedTextStyleName();
        return style && *style == Stylename_;
    });
}

// Dimension styles are matched by handle and not by name, and exactly, including case.
bool TUniversalCADList::IsDimStyleUsed(const QString& DimStyleHandle_) const {
    return AnyEntity([&](const TCAD_Entity& e) {
        const QString* handle = e.UsedDimStyleHandle();
        return handle && *handle == DimStyleHandle_;
    });
}

// Serves one object and everything below it, alternating with NotifyEntityLists. Each list is
// passed as its own sender, and empty lists are not notified.
void NotifyObjectEntityLists(TUniversalCADObject* object) {
    if (!object) return;
    if (HasOwnEntities(*object)) object->Entities()->EntitiesChanged(object->Entities());
    if (object->ChildList()) object->ChildList()->NotifyEntityLists();
}

void TUniversalCADList::NotifyEntityLists() {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        NotifyObjectEntityLists(FItems[i].get());
}

// The null check ends the recursion, since objects without children may have no child list at all.
void ClearAllLtypeELists_Tree(TUniversalCADList* list) {
    if (!list) return;
    for (int i = 0; i < list->Count(); ++i) {
        TUniversalCADObject* object = list->Get(i);
        if (HasOwnEntities(*object)) object->Entities()->ClearAllLtypeELists();
        ClearAllLtypeELists_Tree(object->ChildList());
    }
}

// The handles name the entities to keep, so an empty list removes every entity in the tree.
void TUniversalCADList::DeleteNotUsedEntities(const TEntityHandleList& Entityhandlelist) {
    for (const auto& item : FItems) {
        if (TCAD_EntityList* entities = item->Entities())
            for (int i = entities->Count() - 1; i >= 0; --i) {
                TCAD_Entity* entity = entities->GetItem(i);
                if (Entityhandlelist.IndexOf(entity->Entityhandle()) >= 0) continue;
                entities->RemoveEntity(entity, true);
                // Also marks the ancestors, so the floor shows that something below it was
                // removed.
                item->SetStatus_Changed(true);
            }
        if (item->ChildList()) item->ChildList()->DeleteNotUsedEntities(Entityhandlelist);
    }
}

// Works from the end so that erasing an item does not shift those still to come, and goes into the
// children before judging the object. Floors and groups stay even when nothing is left in them.
void TUniversalCADList::DeleteEmptyObjects() {
    for (int i = Count() - 1; i >= 0; --i) {
        TUniversalCADObject* item = FItems[std::size_t(i)].get();
        if (item->ChildList()) item->ChildList()->DeleteEmptyObjects();
        // A construction survives if it or a descendant holds an entity, or if it bears the
        // standard name; the name decides here, not the standard flag.
        if (item->FTypID != TypID_Construction || item->HasObjectEntities(false) ||
            item->FName == QLatin1String(StandardObjectName))
            continue;
        // An ID of 0 or more is only flagged and stays in the list; a negative one is removed at
        // once. An empty construction with ID 12 is thus marked deleted, one with ID -3 is freed.
        if (item->FID >= 0) {
            item->SetStatus_Deleted(true);
            continue;
        }
        // The judged object itself goes, not the first one carrying its ID: copies share IDs, and an
        // earlier copy may hold entities.
        std::unique_ptr<TUniversalCADObject> removed = std::move(FItems[std::size_t(i)]);
        // The slot goes before the object is freed, so the document's TreeObjectFreeing never
        // meets an empty entry in this list.
        FItems.erase(FItems.begin() + i);
        removed.reset();
    }
}
