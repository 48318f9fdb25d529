/*
 * Implements the ordered list that forms one level of an object tree: a list holds objects, and an
 * object may hold a child list of its own. An owning list deletes its objects, while a view merely
 * points at objects that belong elsewhere. Searches, copying, sorting and enumeration descend
 * through the child lists, most lookups by handing a test to SearchDepthFirst. Structural changes
 * call TFreeIDIndex::NoteChange so that a top list's kept figures for the next automatic ID are
 * not used once stale; code that skips the call must keep the index right itself. Objects carry
 * their list position as a hint, which reordering methods renew and IndexOfObject checks before
 * using.
 */
#include "objectstore/UniversalList.h"

#include "objectstore/FreeIDIndex.h"
#include "objectstore/ListRules.h"
#include "objectstore/NumberLists.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/UniversalObject.h"

#include <algorithm>
#include <new>
#include <optional>

namespace {

// Reduces a comparison result to exactly -1, 0 or 1. RefSort tests for == 1, and
// localeAwareCompare promises no more than the sign, so a raw result of 5 would otherwise be
// missed.
int sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// The out-of-memory handler given to UniMakeRoom and UniReserveItems: it turns the exception into
// a List error report and a false result.
bool reportNoMemory(const std::bad_alloc& e) {
    ReportUniError(UniErrorClass::List, QString::fromUtf8(e.what()));
    return false;
}

// Compares two reference entries by the class of the first one; nullopt ends the comparison.
std::optional<int> compareReferenceEntry(const TPropertyObject_Short& a, const TPropertyObject_Short& b) {
    // The class of a alone picks the comparison, and b is read through the same accessor whatever
    // its own class is.
    if (dynamic_cast<const TPr_Text_Short*>(&a))
        return sign(QString::localeAwareCompare(a.scalarText(), b.scalarText()));
    if (dynamic_cast<const TPr_Boolean_Short*>(&a)) return int(a.scalarBoolean()) - int(b.scalarBoolean());
    if (dynamic_cast<const TPr_CustomNum_Short*>(&a)) {
        bool ok = false;
        const double x = a.GetValueAsDouble(ok);
        const double y = b.GetValueAsDouble(ok);
        // Written as two tests instead of a subtraction, so the result stays within -1, 0 and 1; a
        // NaN on either side counts as equal.
        return x > y ? 1 : (x < y ? -1 : 0);
    }
    // A choose entry counts as equal, which lets the next pair decide, whereas nullopt ends the
    // whole comparison as equal.
    if (a.PropertyKind() == pkChoose) return 0;
    return std::nullopt;
}

// Orders two objects by their reference lists, the first unequal pair deciding. An object without
// references comes before one that has some. Beyond the shorter list nothing is compared: texts A,
// B against A alone give 0.
int compareReferences(const TUniversalObject& first, const TUniversalObject& second) {
    const bool hasFirst = first.HasObjectRefs();
    const bool hasSecond = second.HasObjectRefs();
    if (!hasFirst && !hasSecond) return 0;
    if (!hasSecond) return 1;
    if (!hasFirst) return -1;
    // Refs() may be dereferenced here because the tests above have established that both objects
    // have references.
    const TPropertyList_Short& a = *first.Refs();
    const TPropertyList_Short& b = *second.Refs();
    const int n = std::min(a.Count(), b.Count());
    for (int i = 0; i < n; ++i) {
        const std::optional<int> c = compareReferenceEntry(*a.Items(i), *b.Items(i));
        if (!c) return 0;
        if (*c != 0) return *c;
    }
    return 0;
}

} // namespace

// A null parentObject makes this a list without an owner, whose new items get parent ID 0 and
// parent ID2 0.
TUniversalList::TUniversalList(TUniversalObject* parentObject) : FParentObject(parentObject) {}

// Makes a list that does not own its entries. It takes objects through AddReference, refuses Add
// and Put, and leaves the objects alive when it is cleared or destroyed.
std::unique_ptr<TUniversalList> TUniversalList::CreateView() {
    auto view = std::make_unique<TUniversalList>(nullptr);
    view->FOwnsObjects = false;
    return view;
}

// The status is set before Clear, so it already reads lsDestroying while the items are being
// deleted.
TUniversalList::~TUniversalList() {
    FListStatus = lsDestroying;
    Clear();
}

// Rewrites the position hints from the given index to the end. Entries before the first changed
// slot keep valid hints, so callers pass the lowest index they touched; a negative value starts at
// 0.
void TUniversalList::refreshPositions(int from) {
    for (int i = std::max(0, from); i < Count(); ++i)
        FItems[size_t(i)]->FInternListIndex = i;
}

// Must succeed before an entry is appended; on false the adding methods return nullptr and leave
// the list as it was.
bool TUniversalList::makeRoom() {
    return UniMakeRoom(FItems, FCapacity, reportNoMemory);
}

// Takes over a raw pointer and notes its position. The caller must have made room first, since no
// smart pointer guards the item any more.
TUniversalObject* TUniversalList::appendOwned(TUniversalObject* item) {
    FItems.push_back(item);
    item->FInternListIndex = Count() - 1;
    return item;
}

// Gives nullptr for an index outside 0 to Count() - 1. The object still belongs to its owner, so
// the caller must not delete it.
TUniversalObject* TUniversalList::Get(int index) const {
    if (!CheckUniListIndex(index, Count() - 1)) return nullptr;
    return FItems[size_t(index)];
}

// Replaces the object at index and hands the former one to the caller. When the call is refused (a
// view, a null item or a bad index) the caller gets back the item passed in, so a returned object
// does not by itself mean success.
std::unique_ptr<TUniversalObject> TUniversalList::Put(int index, std::unique_ptr<TUniversalObject> item) {
    if (!FOwnsObjects || !item || !CheckUniListIndex(index, Count() - 1)) return item;
    TFreeIDIndex::NoteChange();
    std::unique_ptr<TUniversalObject> former(FItems[size_t(index)]);
    FItems[size_t(index)] = item.release();
    FItems[size_t(index)]->FInternListIndex = index;
    return former;
}

// Deletes the objects of an owning list; a view just forgets its entries. ClearListOnly then
// resets the remaining fields.
void TUniversalList::Clear() {
    TFreeIDIndex::NoteChange();
    if (FOwnsObjects)
        for (TUniversalObject* item : FItems)
            delete item;
    // The pointers must be gone before ClearListOnly runs, because it would wrap the deleted
    // objects in smart pointers and delete them a second time.
    FItems.clear();
    (void)ClearListOnly();
}

// Empties the list without deleting: an owning list passes its objects to the caller in list
// order, a view returns an empty vector. Ignoring the result therefore deletes the objects of an
// owning list.
std::vector<std::unique_ptr<TUniversalObject>> TUniversalList::ClearListOnly() {
    TFreeIDIndex::NoteChange();
    std::vector<std::unique_ptr<TUniversalObject>> released;
    if (FOwnsObjects) {
        released.reserve(FItems.size());
        for (TUniversalObject* item : FItems)
            released.emplace_back(item);
    }
    FItems.clear();
    DeInitializeSearchNext();
    // Cuts the kept capacity to at most 4: 100 becomes 4, while 2 stays 2. clear() alone would
    // hold on to the old storage, so the vector is shrunk and then given the small reserve again.
    FCapacity = std::min(FCapacity, 4);
    FItems.shrink_to_fit();
    FItems.reserve(size_t(FCapacity));
    FLastUpdate = UniDefaultLastUpdate;
    FUpdateNr = 0;
    FZuordnungNr = 0;
    FSuperProtection = false;
    return released;
}

// The general way in for an owned object: it marks the free-ID figures stale and then adds. If
// nullptr comes back the item has been destroyed, since ownership was passed in by value.
TUniversalObject* TUniversalList::Add(std::unique_ptr<TUniversalObject> item, bool changeParentList) {
    TFreeIDIndex::NoteChange();
    return addOwned(std::move(item), changeParentList);
}

// Adds without telling the free-ID index, so the caller must either have called NoteChange or
// enter the new ID in the index afterwards. Views are refused here. With changeParentList false
// the item keeps its former FParentList.
TUniversalObject* TUniversalList::addOwned(std::unique_ptr<TUniversalObject> item, bool changeParentList) {
    if (!item || !FOwnsObjects || !makeRoom()) return nullptr;
    if (changeParentList) item->FParentList = this;
    return appendOwned(item.release());
}

// The counterpart of Add for views; an owning list refuses. The position hint and FParentList are
// left alone because they describe the object's place in the list that owns it.
TUniversalObject* TUniversalList::AddReference(TUniversalObject* item) {
    TFreeIDIndex::NoteChange();
    if (!item || FOwnsObjects || !makeRoom()) return nullptr;
    FItems.push_back(item);
    return item;
}

TUniversalObject* TUniversalList::NewItem(int32_t id, uint8_t id2, int32_t typID, const QString& name) {
    TFreeIDIndex::NoteChange();
    return newOwned(id, id2, typID, name);
}

// Builds an object whose parent numbers come from the object owning this list, or are 0 and 0
// without an owner. Like addOwned, it leaves the free-ID index to the caller.
TUniversalObject* TUniversalList::newOwned(int32_t id, uint8_t id2, int32_t typID, const QString& name) {
    const int32_t parentID = FParentObject ? FParentObject->ID() : 0;
    const uint8_t parentID2 = FParentObject ? FParentObject->ID2() : 0;
    return addOwned(std::make_unique<TUniversalObject>(id, id2, typID, parentID, parentID2, name, this),
                    true);
}

TUniversalObject* TUniversalList::NewItem(TUniversalList* listForStartAutoIDSearch, int32_t typID,
                                          const QString& name) {
    int32_t id = 0;
    uint8_t id2 = 0;
    // Without a given list the search covers the whole tree, so the number is new to the tree and
    // not just to this branch.
    TUniversalList* searched = listForStartAutoIDSearch ? listForStartAutoIDSearch : TopList();
    searched->FindNextFreeID(id, id2);
    // A new object of the searched tree itself goes into the tree's index instead of making it stale.
    TFreeIDIndex* index = searched->FFreeIDs.get();
    // The index may be carried on only if it is current and this list provably hangs below the
    // searched list. In any other case the ordinary NewItem is used, which marks the figures stale
    // and so costs a new walk at the next search.
    if (!index || !index->Current() || verifiedTop() != searched) return NewItem(id, id2, typID, name);
    TUniversalObject* item = newOwned(id, id2, typID, name);
    if (item) index->Insert(id, id2);
    return item;
}

// Adds a new object under interim numbers and then lets Assign fill it from the source. The copy
// is a member of this list before it is filled, and a view gives nullptr because Add refuses it.
TUniversalObject* TUniversalList::CopyItem(const TUniversalObject* itemToCopy, bool copyProperties,
                                           bool copyChildLists, int maxChildLevel) {
    if (!itemToCopy) return nullptr;
    TUniversalObject* copy =
        Add(std::make_unique<TUniversalObject>(-88, 88, -88, 0, 0, QString(), this), true);
    if (copy) copy->Assign(itemToCopy, copyProperties, copyChildLists, maxChildLevel);
    return copy;
}

// Rebuilds in destination the path from the outermost ancestor down to item, without siblings or
// the item's children. For an item below B, itself below A, the result is A holding B holding the
// copy of item. What destination held before is deleted.
bool TUniversalList::CopyRetureItems(const TUniversalObject* item, bool copyProperties,
                                     TUniversalList* destination) {
    if (!item || !destination) return false;
    destination->Clear();
    std::vector<const TUniversalObject*> chain;
    for (const TUniversalObject* o = item->ParentObject(); o; o = o->ParentObject())
        chain.push_back(o);
    TUniversalList* level = destination;
    // The chain was gathered from the nearest parent outwards, so it is walked backwards to create
    // the outermost ancestor first; each copy then supplies the child list for the next one.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        TUniversalObject* copy = level->CopyItem(*it, copyProperties, false, 0);
        if (!copy) return false;
        level = copy->PrepareChildList();
    }
    level->CopyItem(item, copyProperties, false, 0);
    return true;
}

// Unlike the other index methods, this one accepts index == Count(), which appends. The item is
// added at the end and then moved: with 4 items, inserting at 1 puts it at 4 and calls Move(4, 1).
bool TUniversalList::Insert(int index, std::unique_ptr<TUniversalObject> item) {
    if (!item || !CheckUniListIndex(index, Count())) return false;
    if (!Add(std::move(item), true)) return false;
    if (index != Count() - 1) Move(Count() - 1, index);
    return true;
}

// An owned object is deleted last, after its entry has gone and the hints behind it are renewed,
// so its destructor runs with the list already in order.
bool TUniversalList::Delete(int index) {
    if (!CheckUniListIndex(index, Count() - 1)) return false;
    TFreeIDIndex::NoteChange();
    TUniversalObject* item = FItems[size_t(index)];
    FItems.erase(FItems.begin() + index);
    refreshPositions(index);
    if (FOwnsObjects) delete item;
    return true;
}

// Takes the entry out without deleting the object. In a view the entry goes too, but the result is
// nullptr, as there is no ownership to hand over.
std::unique_ptr<TUniversalObject> TUniversalList::Release(int index) {
    if (!CheckUniListIndex(index, Count() - 1)) return nullptr;
    TFreeIDIndex::NoteChange();
    TUniversalObject* item = FItems[size_t(index)];
    FItems.erase(FItems.begin() + index);
    refreshPositions(index);
    return FOwnsObjects ? std::unique_ptr<TUniversalObject>(item) : nullptr;
}

// Swaps two entries and renews both hints. The set of IDs stays the same and the hints stay exact,
// so the free-ID figures remain usable and NoteChange is not called.
bool TUniversalList::Exchange(int index1, int index2) {
    if (!CheckUniListIndex(index1, Count() - 1) || !CheckUniListIndex(index2, Count() - 1)) return false;
    std::swap(FItems[size_t(index1)], FItems[size_t(index2)]);
    FItems[size_t(index1)]->FInternListIndex = index1;
    FItems[size_t(index2)]->FInternListIndex = index2;
    return true;
}

// An object that is not in this list gives index -1, which goes through the same index check as a
// number from outside.
bool TUniversalList::Exchange(TUniversalObject* object1, TUniversalObject* object2) {
    return Exchange(IndexOfObject(object1), IndexOfObject(object2));
}

// newIndex is the final position, counted after the removal: in A, B, C, D, Move(0, 2) gives B, C,
// A, D. Entries below the smaller of the two indexes do not shift, so the hints are renewed from
// there.
bool TUniversalList::Move(int curIndex, int newIndex) {
    if (!CheckUniListIndex(curIndex, Count() - 1) || !CheckUniListIndex(newIndex, Count() - 1)) return false;
    if (curIndex == newIndex) return true;
    TUniversalObject* item = FItems[size_t(curIndex)];
    FItems.erase(FItems.begin() + curIndex);
    FItems.insert(FItems.begin() + newIndex, item);
    refreshPositions(std::min(curIndex, newIndex));
    return true;
}

// Searches the child lists as well and deletes the object from whichever list holds it. The
// returned index is the position in that list, which need not be this one; -1 means not found.
int TUniversalList::Remove(int32_t id, uint8_t id2, int32_t typID) {
    TUniversalObject* item = SearchObject(id, id2, typID, false);
    if (!item || !item->FParentList) return -1;
    TUniversalList* list = item->FParentList;
    const int index = list->IndexOfObject(item);
    if (index >= 0) list->Delete(index);
    return index;
}

// Looks in this level alone, unlike Remove, and returns the former position or -1.
int TUniversalList::Remove_Objekt(const TUniversalObject* item) {
    const int index = IndexOfObject(item);
    if (index >= 0) Delete(index);
    return index;
}

bool TUniversalList::MoveObjectIntoOtherChildList(TUniversalObject* objectToMove,
                                                  TUniversalList* destination) {
    if (!objectToMove || !destination || !objectToMove->FParentList ||
        destination == objectToMove->FParentList)
        return false;
    // Both lists must own their objects: a view as source has nothing to hand over, and a view as
    // destination would refuse Add.
    if (!destination->FOwnsObjects || !objectToMove->FParentList->FOwnsObjects) return false;
    // An object cannot move into its own subtree (it would own itself).
    if (destination->FParentObject && destination->FParentObject->IsObjectOneChild(objectToMove))
        return false;
    // Noted before the move, because Add sets FParentList to the destination.
    TUniversalList* source = objectToMove->FParentList;
    std::unique_ptr<TUniversalObject> owned = source->Release(source->IndexOfObject(objectToMove));
    if (!owned) return false;
    // Asked after Release, so Count() no longer includes the moved object and 0 means the former
    // parent has lost its last child.
    if (source->FParentObject) source->FParentObject->SetChildsExists(source->Count() > 0);
    if (!destination->Add(std::move(owned), true)) return false;
    objectToMove->SetStatus_Moved(true);
    objectToMove->SetStatus_Changed(true);
    TUniversalObject* newParent = destination->FParentObject;
    // The object stores its parent's numbers itself, so they must follow the move or searches by
    // parent ID would still find it under the old parent. A list without an owner gives 0 and 0.
    objectToMove->FParentID = newParent ? newParent->ID() : 0;
    objectToMove->FParentID2 = newParent ? newParent->ID2() : 0;
    if (newParent) newParent->SetChildsExists(true);
    return true;
}

bool TUniversalList::ReserveCapacity(int n) {
    return UniReserveItems(FItems, FCapacity, n, reportNoMemory);
}

// Trims this list and the child lists below it to their present counts, and with withProps the
// three property lists of the objects too.
void TUniversalList::ResetAllCapacity(bool withProps) {
    FCapacity = Count();
    FItems.shrink_to_fit();
    for (TUniversalObject* item : FItems) {
        if (item->ChildList()) item->ChildList()->ResetAllCapacity(withProps);
        if (!withProps) continue;
        if (item->Props()) item->Props()->ResetCapacity();
        if (item->ShortProps()) item->ShortProps()->ResetCapacity();
        if (item->Refs()) item->Refs()->ResetCapacity();
    }
}

// Searches this level alone and returns the first match. Both names pass through UniAsciiUpper,
// and the wanted one is converted once before the loop.
int TUniversalList::IndexOfName(const QString& itemName) const {
    const QString wanted = UniAsciiUpper(itemName);
    for (int i = 0; i < Count(); ++i)
        if (UniAsciiUpper(FItems[size_t(i)]->Name()) == wanted) return i;
    return -1;
}

int TUniversalList::IndexOfID(int32_t id, uint8_t id2) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)]->ID() == id && FItems[size_t(i)]->ID2() == id2) return i;
    return -1;
}

// Tries the object's position hint first and scans only if that fails. The object must still be
// alive, since the hint is read from it.
int TUniversalList::IndexOfObject(const TUniversalObject* object) const {
    if (!object) return -1;
    const int cached = object->FInternListIndex;
    // The hint may stem from another list or an earlier order, so it counts only if that slot
    // really holds this object.
    if (cached >= 0 && cached < Count() && FItems[size_t(cached)] == object) return cached;
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)] == object) {
            const_cast<TUniversalObject*>(object)->FInternListIndex = i;
            return i;
        }
    return -1;
}

// ---- searches
// ------------------------------------------------------------------------------------------------

TUniversalObject* TUniversalList::SearchDepthFirst(const std::function<bool(const TUniversalObject&)>& match,
                                                   bool onlyOneLevel) const {
    for (TUniversalObject* item : FItems) {
        if (match(*item)) return item;
        if (!onlyOneLevel && item->ChildList() && item->ChildList()->Count() > 0)
            if (TUniversalObject* found = item->ChildList()->SearchDepthFirst(match, false)) return found;
    }
    return nullptr;
}

// Uses a test that returns false throughout, which makes the search run over the whole tree. The
// visitor must not add or remove entries in the lists being walked, as that would invalidate the
// running iterators.
void TUniversalList::ForEachObject(const std::function<void(TUniversalObject&)>& visit) const {
    SearchDepthFirst(
        [&](const TUniversalObject& o) {
            visit(const_cast<TUniversalObject&>(o));
            return false;
        },
        false);
}

// As in the searches below, one limits the search to this level; otherwise the first match in
// depth-first order is returned, or nullptr.
TUniversalObject* TUniversalList::SearchObject(int32_t id, uint8_t id2, int32_t typID, bool one) const {
    return SearchDepthFirst(
        [&](const TUniversalObject& o) { return o.ID() == id && o.ID2() == id2 && o.TypID() == typID; }, one);
}
TUniversalObject* TUniversalList::SearchObjectByID(int32_t id, uint8_t id2, bool one) const {
    return SearchDepthFirst([&](const TUniversalObject& o) { return o.ID() == id && o.ID2() == id2; }, one);
}
TUniversalObject* TUniversalList::SearchObjectByParentID(int32_t parentID, uint8_t parentID2,
                                                         bool one) const {
    return SearchDepthFirst(
        [&](const TUniversalObject& o) { return o.ParentID() == parentID && o.ParentID2() == parentID2; },
        one);
}
TUniversalObject* TUniversalList::SearchObjectByParent(int32_t parentID, uint8_t parentID2, int32_t typID,
                                                       bool one) const {
    return SearchDepthFirst(
        [&](const TUniversalObject& o) {
            return o.ParentID() == parentID && o.ParentID2() == parentID2 && o.TypID() == typID;
        },
        one);
}
TUniversalObject* TUniversalList::SearchObjectByTypID(int32_t typID, bool one) const {
    return SearchDepthFirst([&](const TUniversalObject& o) { return o.TypID() == typID; }, one);
}
TUniversalObject* TUniversalList::SearchObjectBySecurityValue(int32_t v, bool one) const {
    return SearchDepthFirst([&](const TUniversalObject& o) { return o.SecurityValue() == v; }, one);
}
TUniversalObject* TUniversalList::SearchObjectBySortOrder(int32_t v, bool one) const {
    return SearchDepthFirst([&](const TUniversalObject& o) { return o.SortOrder() == v; }, one);
}
TUniversalObject* TUniversalList::SearchObjectByZuordnungNr(int32_t v, bool one) const {
    return SearchDepthFirst([&](const TUniversalObject& o) { return o.ZuordnungNr() == v; }, one);
}
TUniversalObject* TUniversalList::SearchObjectByImageIndex(uint16_t v, bool one) const {
    return SearchDepthFirst([&](const TUniversalObject& o) { return o.ImageIndex() == v; }, one);
}
TUniversalObject* TUniversalList::SearchObjectBySelectedIndex(uint16_t v, bool one) const {
    return SearchDepthFirst([&](const TUniversalObject& o) { return o.SelectedIndex() == v; }, one);
}
TUniversalObject* TUniversalList::SearchObjectByData(const void* v, bool one) const {
    return SearchDepthFirst([&](const TUniversalObject& o) { return o.Data() == v; }, one);
}

namespace {
// Builds the name test once per search, so the wanted name is lowered a single time. The strings
// are captured by value, which keeps the test independent of the caller's variables.
std::function<bool(const QString&)> nameMatcher(const QString& wanted, bool compareLowerCase) {
    if (!compareLowerCase) return [wanted](const QString& name) { return name == wanted; };
    return [lower = wanted.toLower()](const QString& name) { return name.toLower() == lower; };
}
} // namespace

TUniversalObject* TUniversalList::SearchObjectByName(const QString& itemName, bool one,
                                                     bool compareLowerCase) const {
    if (Count() == 0) return nullptr;
    const auto sameName = nameMatcher(itemName, compareLowerCase);
    return SearchDepthFirst([&](const TUniversalObject& o) { return sameName(o.Name()); }, one);
}

TUniversalObject* TUniversalList::SearchObjectByNameAndParentID(const QString& itemName, int32_t itemParentID,
                                                                bool one, bool compareLowerCase) const {
    const auto sameName = nameMatcher(itemName, compareLowerCase);
    return SearchDepthFirst(
        [&](const TUniversalObject& o) { return o.ParentID() == itemParentID && sameName(o.Name()); }, one);
}

TUniversalObject* TUniversalList::SearchObjectByNameAndSelectedIndex(const QString& itemName,
                                                                     uint16_t itemSelectedIndex, bool one,
                                                                     bool compareLowerCase) const {
    const auto sameName = nameMatcher(itemName, compareLowerCase);
    return SearchDepthFirst(
        [&](const TUniversalObject& o) {
            return o.SelectedIndex() == itemSelectedIndex && sameName(o.Name());
        },
        one);
}

// The test stores the property as a side effect. A miss stores nullptr, so after the search found
// holds either the property that ended it or nothing.
TPropertyObject* TUniversalList::SearchPropertyByName(const QString& propertyName, bool one) const {
    TPropertyObject* found = nullptr;
    SearchDepthFirst(
        [&](const TUniversalObject& o) { return (found = o.SearchPropertyByName(propertyName)) != nullptr; },
        one);
    return found;
}

TPropertyObject* TUniversalList::SearchPropertyByID(int32_t typID, int32_t propID, bool one) const {
    TPropertyObject* found = nullptr;
    SearchDepthFirst(
        [&](const TUniversalObject& o) {
            // The type is tested first, so found is assigned only for objects of the wanted type.
            return o.TypID() == typID && (found = o.SearchPropertyByID(propID)) != nullptr;
        },
        one);
    return found;
}

TPropertyObject_Short* TUniversalList::SearchShortPropertyByID(int32_t typID, int32_t propID, bool one,
                                                               bool useTypID) const {
    // useTypID governs this level alone; the child lists are searched with the type filter on. An
    // object's own short properties are tried before those of its children.
    for (TUniversalObject* item : FItems) {
        if (!useTypID || item->TypID() == typID)
            if (TPropertyObject_Short* found = item->SearchShortPropertyByID(propID)) return found;
        if (!one && item->ChildList() && item->ChildList()->Count() > 0)
            if (TPropertyObject_Short* found =
                    item->ChildList()->SearchShortPropertyByID(typID, propID, false, true))
                return found;
    }
    return nullptr;
}

QString TUniversalList::NameOfTypID(int32_t typID, bool one) const {
    const TUniversalObject* found = SearchObjectByTypID(typID, one);
    return found ? found->Name() : QString();
}

// The name must match in case too; -1 is returned when no object bears it.
int32_t TUniversalList::TypIDOfName(const QString& name, bool one) const {
    const TUniversalObject* found = SearchObjectByName(name, one, false);
    return found ? found->TypID() : -1;
}

void TUniversalList::GetAllTypID(TIntegerList* typIDList, bool one) const {
    if (!typIDList) return;
    typIDList->Clear();
    // Duplicates are switched off before the walk, since many objects may share one type and each
    // visited object offers its number.
    typIDList->SetDuplicates(false);
    SearchDepthFirst(
        [&](const TUniversalObject& o) {
            typIDList->NewItem(o.TypID());
            return false;
        },
        one);
}

// Gathers the IDs found at the highest ID2 seen so far and checks the links on the way. For (ID,
// ID2) pairs (-5, 0), (-2, 1), (-7, 0), (-3, 1) it ends with level 1 and IDs -2 and -3. The caller
// starts with level 0, no IDs and consistent true.
void TUniversalList::collectFreeIDs(uint8_t& level, std::vector<int32_t>& ids, bool& consistent) const {
    consistent = consistent && FOwnsObjects;
    for (const TUniversalObject* o : FItems) {
        // A higher ID2 makes the IDs collected so far irrelevant, so they are dropped before this
        // object's own ID is added below.
        if (o->FID2 > level) {
            level = o->FID2;
            ids.clear();
        }
        if (o->FID2 == level) ids.push_back(o->FID);
        // A changed object must be able to find its way up to the top list that keeps the figures,
        // so one wrong link in either direction rules out keeping them.
        if (o->FParentList != this) consistent = false;
        if (const TUniversalList* children = o->FChildList.get()) {
            if (children->FParentObject != o) consistent = false;
            children->collectFreeIDs(level, ids, consistent);
        }
    }
}

// Climbs to the top list and confirms each step from both sides: the owner must hold this very
// list, and must stand at its noted position in the list above. A view or a broken link gives
// nullptr. A stale hint also counts as broken, as no scan is made here.
const TUniversalList* TUniversalList::verifiedTop() const {
    const TUniversalList* list = this;
    for (;;) {
        if (!list->FOwnsObjects) return nullptr;
        const TUniversalObject* owner = list->FParentObject;
        if (!owner) return list;
        if (owner->FChildList.get() != list) return nullptr;
        const TUniversalList* above = owner->FParentList;
        // An owner that is in no list ends the climb, so its child list counts as the top.
        if (!above) return list;
        const int at = owner->FInternListIndex;
        if (at < 0 || at >= above->Count() || above->FItems[size_t(at)] != owner) return nullptr;
        list = above;
    }
}

// Gives the index that a change to this object would have to update, or nullptr if there is no
// current one. The object must stand at its noted position here, and the way up must be verified.
TFreeIDIndex* TUniversalList::followedFreeIDIndex(const TUniversalObject* object) const {
    const int at = object->FInternListIndex;
    if (at < 0 || at >= Count() || FItems[size_t(at)] != object) return nullptr;
    const TUniversalList* top = verifiedTop();
    return top && top->FFreeIDs && top->FFreeIDs->Current() ? top->FFreeIDs.get() : nullptr;
}

// The smallest ID at the highest ID2 of the tree, less one (at ID2 0 starting from -1); when it would reach
// -2147483647, -1 at the next ID2. A top list keeps these figures (TFreeIDIndex) until the tree changes other
// than by its own automatic-ID additions and ID changes.
void TUniversalList::FindNextFreeID(int32_t& id, uint8_t& id2) const {
    // Current figures answer at once, without walking the tree.
    if (FFreeIDs && FFreeIDs->Current()) {
        FFreeIDs->Next(id, id2);
        return;
    }
    uint8_t level = 0;
    std::vector<int32_t> ids;
    bool consistent = true;
    collectFreeIDs(level, ids, consistent);
    // Figures are kept only by a verified top list with sound links below it. A list further down
    // could not be relied on to hear of automatic additions, which are entered in the index of the
    // list that was searched.
    if (consistent && verifiedTop() == this) {
        if (!FFreeIDs) FFreeIDs = std::make_unique<TFreeIDIndex>();
        FFreeIDs->Reset(level, std::move(ids));
        FFreeIDs->Next(id, id2);
        return;
    }
    // Old figures are discarded, and the answer comes from the IDs just gathered.
    if (FFreeIDs) FFreeIDs->Forget();
    // In an empty tree there is no smallest ID, which NextOf is told by a null pointer.
    const auto smallest = std::min_element(ids.begin(), ids.end());
    TFreeIDIndex::NextOf(level, smallest == ids.end() ? nullptr : &*smallest, id, id2);
}

int32_t TUniversalList::FindNextFreeID_OnlyID1() const {
    int32_t id = 0;
    uint8_t id2 = 0;
    FindNextFreeID(id, id2);
    return id;
}

int32_t TUniversalList::FindNextFreeTypID() const {
    // Starting at -1 keeps new type IDs negative: with types 5 and 7 the result is -2, with 5 and
    // -4 it is -5.
    int32_t smallest = -1;
    SearchDepthFirst(
        [&](const TUniversalObject& o) {
            smallest = std::min(smallest, o.TypID());
            return false;
        },
        false);
    return smallest - 1;
}

// Appends a growing number until no object bears the name: if Pump and Pump1 exist, the result is
// Pump2. With mustNumberExtensionToFirstName the bare name is not tried and the first candidate is
// Pump1. An empty name stays empty.
QString TUniversalList::FindName_AlsEindeutig(const QString& curName, bool one, bool compareLowerCase,
                                              bool mustNumberExtensionToFirstName) const {
    if (curName.isEmpty()) return QString();
    int counter = mustNumberExtensionToFirstName ? 1 : 0;
    QString candidate = mustNumberExtensionToFirstName ? curName + QLatin1Char('1') : curName;
    while (SearchObjectByName(candidate, one, compareLowerCase))
        candidate = curName + QString::number(++counter);
    return candidate;
}

// Here a name counts as taken only among objects with the same parent ID, ignoring case, so the
// same name may occur under another parent.
QString TUniversalList::FindName_AlsEindeutig_WithParentID(const QString& curName, int32_t curParentID,
                                                           bool one) const {
    if (curName.isEmpty()) return QString();
    int counter = 0;
    QString candidate = curName;
    while (SearchObjectByNameAndParentID(candidate, curParentID, one, true))
        candidate = curName + QString::number(++counter);
    return candidate;
}

// The same numbering, with names compared, ignoring case, among objects of the same SelectedIndex.
QString TUniversalList::FindName_AlsEindeutig_WithSelectedIndex(const QString& curName,
                                                                uint16_t curSelectedIndex, bool one) const {
    if (curName.isEmpty()) return QString();
    int counter = 0;
    QString candidate = curName;
    while (SearchObjectByNameAndSelectedIndex(candidate, curSelectedIndex, one, true))
        candidate = curName + QString::number(++counter);
    return candidate;
}

// ---- sorting
// -------------------------------------------------------------------------------------------------

void TUniversalList::CustomSort(const TUOCustomSortProc& sortProc, bool onlyOneLevel, int param) {
    if (!sortProc) return;
    if (!onlyOneLevel)
        for (TUniversalObject* item : FItems)
            if (item->ChildList()) item->ChildList()->CustomSort(sortProc, false, param);
    UniGapSort(
        Count(), [&](int a, int b) { return sortProc(FItems[size_t(a)], FItems[size_t(b)], param); },
        [&](int a, int b) { std::swap(FItems[size_t(a)], FItems[size_t(b)]); });
    // The sort swaps bare pointers, so the position hints are wrong until they are renewed here.
    refreshPositions(0);
}

void TUniversalList::AlphaSort(bool aToZ, bool onlyOneLevel) {
    CustomSort(
        [aToZ](TUniversalObject* a, TUniversalObject* b, int) {
            const int c = QString::localeAwareCompare(a->Name(), b->Name());
            // Going from Z to A, equal names also answer true, so this is no strict ordering of
            // the kind std::sort demands.
            return aToZ ? c > 0 : c <= 0;
        },
        onlyOneLevel, 0);
}

void TUniversalList::SortOrderSort(bool onlyOneLevel, bool sortAscending) {
    CustomSort(
        [sortAscending](TUniversalObject* a, TUniversalObject* b, int) {
            return sortAscending ? a->SortOrder() > b->SortOrder() : a->SortOrder() <= b->SortOrder();
        },
        onlyOneLevel, 0);
}

// Objects without references come first. Pairs that compare as 0 are not reported as out of order.
void TUniversalList::RefSort(bool onlyOneLevel) {
    CustomSort([](TUniversalObject* a, TUniversalObject* b, int) { return compareReferences(*a, *b) == 1; },
               onlyOneLevel, 0);
}

// ---- copying and figures
// -------------------------------------------------------------------------------------

void TUniversalList::Assign(const TUniversalList* source, bool onlyOneLevel, bool copyProperties,
                            int maxChildLevel, bool onlyAppendNewItems) {
    if (!onlyAppendNewItems) Clear();
    if (!source || source->Count() == 0 || source == this) return;
    ReserveCapacity(source->Count());
    // maxChildLevel counts this level too: 3 passes on 2, and a list called with 1 copies no child
    // lists. 0 stays 0 and sets no limit here, while onlyOneLevel overrides the number.
    const bool copyChildLists = !(onlyOneLevel || maxChildLevel == 1);
    const int nextLevel = maxChildLevel > 1 ? maxChildLevel - 1 : 0;
    for (const TUniversalObject* item : source->FItems)
        CopyItem(item, copyProperties, copyChildLists, nextLevel);
}

// Climbs as long as the owning object is itself in a list. A list whose owner is in none is
// returned as the top.
TUniversalList* TUniversalList::TopList() {
    TUniversalList* list = this;
    while (list->FParentObject && list->FParentObject->ParentList())
        list = list->FParentObject->ParentList();
    return list;
}

TUniversalObject* TUniversalList::TopItem() {
    TUniversalList* top = TopList();
    return top->Count() > 0 ? top->FItems.front() : nullptr;
}

TUniversalObject* TUniversalList::LastItem() const {
    return Count() > 0 ? FItems.back() : nullptr;
}

// Counts from 1 for a list without an owner, so the child list of one of its objects has level 2.
int TUniversalList::Level() const {
    int level = 1;
    for (const TUniversalList* list = this; list && list->FParentObject;
         list = list->FParentObject->ParentList())
        ++level;
    return level;
}

// The depth of the tree from here down, counting this list as 1. Empty child lists add nothing.
int TUniversalList::MaxLevel() const {
    int deepest = 0;
    for (const TUniversalObject* item : FItems)
        if (item->ChildList() && item->ChildList()->Count() > 0)
            deepest = std::max(deepest, item->ChildList()->MaxLevel());
    return 1 + deepest;
}

int TUniversalList::CountOfAllObjects() const {
    int count = Count();
    for (const TUniversalObject* item : FItems)
        if (item->ChildList()) count += item->ChildList()->CountOfAllObjects();
    return count;
}

int32_t TUniversalList::GetParentID() const {
    return FParentObject ? FParentObject->ID() : 0;
}
uint8_t TUniversalList::GetParentID2() const {
    return FParentObject ? FParentObject->ID2() : 0;
}

// Fills target with the ancestors of startObject, nearest first, or outermost first with
// startAtTopList. target must be a view, because the ancestors belong to other lists and would
// otherwise be deleted along with it.
bool TUniversalList::GetParentOfParent_ObjectList(const TUniversalObject* startObject, TUniversalList* target,
                                                  bool startAtTopList) const {
    if (!startObject || !target || target->FOwnsObjects) return false;
    target->Clear();
    for (TUniversalObject* o = startObject->ParentObject(); o; o = o->ParentObject())
        target->AddReference(o);
    // Reversing the bare entries is enough, since a view's order is not recorded in the objects.
    if (startAtTopList) std::reverse(target->FItems.begin(), target->FItems.end());
    return true;
}

// Reports the tree as nested pairs of Start and End calls. Within an object the order is
// references, properties, short properties, child list, and the object's End follows last. uniTxt
// is handed by reference through all levels, so the callback can build up one text.
void TUniversalList::EnumItems(const TUniEnumProc& proc, bool withChilds, bool withProps, QString& uniTxt) {
    if (!proc) return;
    proc(udd_UniList_Start, this, nullptr, nullptr, nullptr, nullptr, uniTxt);
    for (TUniversalObject* item : FItems) {
        proc(udd_UniObject_Start, this, item, item->Props(), item->ShortProps(), nullptr, uniTxt);
        // References are reported even without withProps, which governs just the two property
        // lists below.
        if (item->HasObjectRefs()) {
            proc(udd_RefList_Start, this, item, nullptr, item->Refs(), nullptr, uniTxt);
            for (int i = 0; i < item->Refs()->Count(); ++i) {
                proc(udd_ShortPropertyObject_Start, this, item, nullptr, item->Refs(), item->Refs()->Items(i),
                     uniTxt);
                proc(udd_ShortPropertyObject_End, this, item, nullptr, item->Refs(), item->Refs()->Items(i),
                     uniTxt);
            }
            proc(udd_RefList_End, this, item, nullptr, item->Refs(), nullptr, uniTxt);
        }
        if (withProps) {
            if (TPropertyList* props = item->Props()) {
                proc(udd_PropertyList_Start, this, item, props, nullptr, nullptr, uniTxt);
                for (int i = 0; i < props->Count(); ++i) {
                    proc(udd_PropertyObject_Start, this, item, props, nullptr, props->Items(i), uniTxt);
                    proc(udd_PropertyObject_End, this, item, props, nullptr, props->Items(i), uniTxt);
                }
                proc(udd_PropertyList_End, this, item, props, nullptr, nullptr, uniTxt);
            }
            if (TPropertyList_Short* shortProps = item->ShortProps()) {
                proc(udd_ShortPropertyList_Start, this, item, nullptr, shortProps, nullptr, uniTxt);
                for (int i = 0; i < shortProps->Count(); ++i) {
                    proc(udd_ShortPropertyObject_Start, this, item, nullptr, shortProps, shortProps->Items(i),
                         uniTxt);
                    proc(udd_ShortPropertyObject_End, this, item, nullptr, shortProps, shortProps->Items(i),
                         uniTxt);
                }
                proc(udd_ShortPropertyList_End, this, item, nullptr, shortProps, nullptr, uniTxt);
            }
        }
        // The child list sends its own list Start and End, which thus fall between the Start and
        // End of the owning object.
        if (withChilds && item->ChildList()) item->ChildList()->EnumItems(proc, true, withProps, uniTxt);
        proc(udd_UniObject_End, this, item, item->Props(), item->ShortProps(), nullptr, uniTxt);
    }
    proc(udd_UniList_End, this, nullptr, nullptr, nullptr, nullptr, uniTxt);
}

int TUniversalList::SaveSize() const {
    // An empty list still counts 21; the items add their own sizes to that.
    int size = 21;
    for (const TUniversalObject* item : FItems)
        size += item->SaveSize();
    return size;
}
