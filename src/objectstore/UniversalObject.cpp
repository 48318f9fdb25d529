/*
 * Implements one node of the object store tree: its identity and status, the property, reference
 * and child lists it owns, and the walks through the tree. The node holds a plain pointer to the
 * list containing it, and that list points to its parent node, so every upward step goes node,
 * list, node. Owned lists are created on first use, and a null pointer and an empty list both
 * count as having nothing. Code that changes IDs or the shape of the tree must also tell the
 * free-ID indexes, either by updating the one following the tree or through
 * TFreeIDIndex::NoteChange.
 */
#include "objectstore/UniversalObject.h"

#include "objectstore/FreeIDIndex.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/UniversalList.h"

// Stores parentList only as a back pointer; the object is not put into that list here, so adding
// it remains the caller's job. A new object starts out marked as changed.
TUniversalObject::TUniversalObject(int32_t id, uint8_t id2, int32_t typID, int32_t parentID,
                                   uint8_t parentID2, const QString& name, TUniversalList* parentList)
    : FName(name), FID(id), FID2(id2), FParentID(parentID), FParentID2(parentID2), FTypID(typID),
      FParentList(parentList) {
    SetStatus_Changed(true);
}

TUniversalObject::~TUniversalObject() {
    // The ID leaves the tree with the object, so the free-ID indexes are told before anything is
    // torn down.
    TFreeIDIndex::NoteChange();
    // The lists are freed explicitly in this order, while the object's own fields still exist.
    // Freeing the child list destroys the subtree, and each child runs this same destructor.
    FProps.reset();
    FRefs.reset();
    FChildList.reset();
    FShortProps.reset();
}

void TUniversalObject::SetRefs(std::unique_ptr<TPropertyList_Short> refs) {
    FRefs = std::move(refs);
}

// Changes the back pointer only; neither the old nor the new list gains or loses an entry. The
// indexes are told because the object may now count towards another tree.
void TUniversalObject::SetParentList(TUniversalList* list) {
    TFreeIDIndex::NoteChange();
    FParentList = list;
}

// Gives the object a new ID pair. If an index currently follows this tree it is corrected in
// place, which spares a general change notice; without a list or such an index, NoteChange is used
// instead.
void TUniversalObject::changeIdentity(int32_t id, uint8_t id2) {
    if (TFreeIDIndex* index = FParentList ? FParentList->followedFreeIDIndex(this) : nullptr) {
        index->Insert(id, id2);
        // Erase needs the old pair, so FID and FID2 may be overwritten only after this.
        index->Erase(FID, FID2);
    } else {
        TFreeIDIndex::NoteChange();
    }
    FID = id;
    FID2 = id2;
}

TUniversalObject* TUniversalObject::ParentObject() const {
    return FParentList ? FParentList->ParentObject() : nullptr;
}

void TUniversalObject::SetSortOrder(int32_t value) {
    // Setting the same value again must not mark the object as changed.
    if (value == FSortOrder) return;
    FSortOrder = value;
    SetStatus_Changed(true);
}

// Makes this object a copy of source but keeps its own place: FParentList is not copied. With
// assignProps or assignChildList off, the present property lists or children stay as they are,
// while the references are replaced in either case.
void TUniversalObject::Assign(const TUniversalObject* source, bool assignProps, bool assignChildList,
                              int maxChildLevel) {
    if (!source) {
        // A null source means removal. If an owning list holds this object, Delete frees it, so no
        // member may be touched afterwards and the caller's pointer is no longer valid.
        Delete();
        return;
    }
    // Without this test the resets below would free the very lists about to be copied.
    if (source == this) return;
    TFreeIDIndex::NoteChange();
    FName = source->FName;
    FID = source->FID;
    FID2 = source->FID2;
    FParentID = source->FParentID;
    FParentID2 = source->FParentID2;
    FTypID = source->FTypID;
    FZuordnungNr = source->FZuordnungNr;
    FSecurityValue = source->FSecurityValue;
    FLastUpdate = source->FLastUpdate;
    FUpdateNr = source->FUpdateNr;
    FData = source->FData;
    FStatusDef = source->FStatusDef;
    FServerInfo = source->FServerInfo;
    FSortOrder = source->FSortOrder;
    // The status comes from the source too, so a changed mark set by the constructor does not
    // survive if the source is unmarked.
    FObjectStatus = source->FObjectStatus;
    FSelectedIndex = source->FSelectedIndex;
    FImageIndex = source->FImageIndex;
    if (assignProps) {
        // Both lists go first, so when the source has no properties the old ones do not linger.
        FProps.reset();
        FShortProps.reset();
        if (source->FProps && source->FProps->Count() > 0)
            PreparePropertyList()->Assign(source->FProps.get());
        if (source->FShortProps && source->FShortProps->Count() > 0)
            PreparePropertyListShort()->Assign(source->FShortProps.get(), false);
    }
    FRefs.reset();
    if (source->FRefs) {
        FRefs = std::make_unique<TPropertyList_Short>(this);
        FRefs->Assign(source->FRefs.get(), false);
    }
    if (assignChildList) {
        FChildList.reset();
        // An empty source list is treated like none: this object then ends up without a child
        // list. assignProps is passed on, so the children's properties are copied or left out just
        // as here.
        if (source->FChildList && source->FChildList->Count() > 0)
            PrepareChildList()->Assign(source->FChildList.get(), false, assignProps, maxChildLevel, false);
    }
}

// Takes the object out of its list and destroys it. Nothing happens without a list, in a view
// (which does not own its objects) or when the list does not contain the object. After a
// successful call the object no longer exists.
void TUniversalObject::Delete() {
    if (!FParentList || !FParentList->OwnsObjects()) return;
    const int index = FParentList->IndexOfObject(this);
    if (index < 0) return;
    std::unique_ptr<TUniversalObject> self = FParentList->Release(index);
    // `self` frees this object on return.
}

// Builds a blank object and lets Assign fill it, so IDs and status equal the original's and the
// references are copied whatever the flags say. With setParentList the copy merely points at the
// list; it is not an entry there until it is added.
std::unique_ptr<TUniversalObject> TUniversalObject::DuplicateObject(bool setParentList,
                                                                    bool withPropsAndShortProps,
                                                                    bool withChildLists) const {
    auto copy =
        std::make_unique<TUniversalObject>(0, 0, 0, 0, 0, QString(), setParentList ? FParentList : nullptr);
    copy->Assign(this, withPropsAndShortProps, withChildLists, 0);
    return copy;
}

// Clears the change marks of this object and, with withProps, those of its property and reference
// lists. Children are not visited.
void TUniversalObject::ResetStatus(bool withProps) {
    SetStatus_Changed(false);
    setBit(4, false);
    SetStatus_Moved(false);
    SetStatus_NameChanged(false);
    SetParentObjStatusDeleted(false);
    if (!withProps) return;
    if (FProps) FProps->ResetStatus();
    if (FShortProps) FShortProps->ResetStatus();
    if (FRefs) FRefs->ResetStatus();
}

// Climbs from this object to the top. The object itself is tested first, so it counts as lying in
// its own tree; a null treeStartObject gives False.
bool TUniversalObject::IsObjectOneChild(const TUniversalObject* treeStartObject) const {
    for (const TUniversalObject* o = this; o; o = o->ParentObject())
        if (o == treeStartObject) return true;
    return false;
}

// Looks at direct children only. With akAll a single entry is enough; otherwise at least one
// child's security value must pass the access test.
bool TUniversalObject::HasObjectChilds(TAccessKind minAccessKind) const {
    if (!FChildList) return false;
    if (minAccessKind == akAll) return FChildList->Count() > 0;
    for (const TUniversalObject* child : FChildList->FItems)
        if (UniHasAccess(minAccessKind, child->SecurityValue())) return true;
    return false;
}

bool TUniversalObject::HasObjectProps() const {
    return FProps && FProps->Count() > 0;
}
bool TUniversalObject::HasObjectShortProps() const {
    return FShortProps && FShortProps->Count() > 0;
}
bool TUniversalObject::HasObjectRefs() const {
    return FRefs && FRefs->Count() > 0;
}

// The new list gets this object as its parent, which is what lets the children find their way up
// through ParentObject. The list stays owned here.
TUniversalList* TUniversalObject::PrepareChildList() {
    if (!FChildList) FChildList = std::make_unique<TUniversalList>(this);
    return FChildList.get();
}

TPropertyList* TUniversalObject::PreparePropertyList() {
    if (!FProps) FProps = std::make_unique<TPropertyList>(this);
    return FProps.get();
}

TPropertyList_Short* TUniversalObject::PreparePropertyListShort() {
    if (!FShortProps) FShortProps = std::make_unique<TPropertyList_Short>(this);
    return FShortProps.get();
}

// Unlike the other Prepare methods this can return null: a list is created only from a template
// with entries. References that already exist are kept and the template is then ignored.
TPropertyList_Short* TUniversalObject::PrepareRefList(const TPropertyList_Short* refVorlage) {
    if (!FRefs && refVorlage && refVorlage->Count() > 0) {
        FRefs = std::make_unique<TPropertyList_Short>(this);
        for (int i = 0; i < refVorlage->Count(); ++i)
            FRefs->CopyItem(refVorlage->Items(i));
    }
    return FRefs.get();
}

void TUniversalObject::FreeAndNilChildList() {
    // The IDs of the whole subtree disappear with the list; the other three lists hold no tree
    // objects and need no notice.
    TFreeIDIndex::NoteChange();
    FChildList.reset();
}
void TUniversalObject::FreeAndNilRefList() {
    FRefs.reset();
}
void TUniversalObject::FreeAndNilPropertyList() {
    FProps.reset();
}
void TUniversalObject::FreeAndNilShortPropertyList() {
    FShortProps.reset();
}

// ---- navigation
// ----------------------------------------------------------------------------------------------

int TUniversalObject::GetListIndex() const {
    return FParentList ? FParentList->IndexOfObject(this) : -1;
}

TUniversalObject* TUniversalObject::GetFirstChild() const {
    return FChildList && FChildList->Count() > 0 ? FChildList->FItems.front() : nullptr;
}

TUniversalObject* TUniversalObject::GetLastChild() const {
    return FChildList && FChildList->Count() > 0 ? FChildList->FItems.back() : nullptr;
}

TUniversalObject* TUniversalObject::GetFirstSibling() const {
    return FParentList && FParentList->Count() > 0 ? FParentList->FItems.front() : nullptr;
}

TUniversalObject* TUniversalObject::GetLastSibling() const {
    return FParentList && FParentList->Count() > 0 ? FParentList->FItems.back() : nullptr;
}

TUniversalObject* TUniversalObject::GetNextSibling() const {
    const int index = GetListIndex();
    // A negative index also covers a missing parent list, so FParentList is not used in that case.
    if (index < 0 || index + 1 >= FParentList->Count()) return nullptr;
    return FParentList->FItems[size_t(index + 1)];
}

TUniversalObject* TUniversalObject::GetPrevSibling() const {
    const int index = GetListIndex();
    // Covers both the first entry (0) and an object without a place in a list (-1).
    if (index <= 0) return nullptr;
    return FParentList->FItems[size_t(index - 1)];
}

// Finds the next object outside this subtree by climbing until some ancestor has a following
// sibling. If A holds B and C, and B holds D, then D has no sibling, B has C, and the result is C.
// The climb goes up to the top list, not just to where a walk began.
TUniversalObject* TUniversalObject::GetNextSiblingEx() const {
    for (const TUniversalObject* o = this; o; o = o->ParentObject())
        if (TUniversalObject* next = o->GetNextSibling()) return next;
    return nullptr;
}

// Pre-order step: children first, then whatever follows the subtree. In the tree A(B(D), C) this
// gives A, B, D, C.
TUniversalObject* TUniversalObject::GetNext() const {
    if (TUniversalObject* child = GetFirstChild()) return child;
    return GetNextSiblingEx();
}

// Follows the last child downwards until an object has none; that is the subtree's last object in
// pre-order.
TUniversalObject* TUniversalObject::lastDescendantOrSelf() const {
    const TUniversalObject* o = this;
    while (TUniversalObject* last = o->GetLastChild())
        o = last;
    return const_cast<TUniversalObject*>(o);
}

// Exact reverse of GetNext. In A(B(D), C) the object before C is D, the deepest last descendant of
// sibling B; B has no previous sibling, so its parent A comes before it.
TUniversalObject* TUniversalObject::GetPrev() const {
    if (TUniversalObject* prev = GetPrevSibling()) return prev->lastDescendantOrSelf();
    return ParentObject();
}

namespace {
// Shared loop of the four filtered walks. The start object is never tested, so passing in the last
// match finds the following one. valueItem is handed to the comparison unchanged, and an empty
// comparison finds nothing.
template <class Step>
TUniversalObject* stepWhile(const TUniversalObject* from, Step step,
                            const TUniversalObject::TUOCompareProc& compareProc, const void* valueItem) {
    if (!compareProc) return nullptr;
    for (TUniversalObject* o = step(from); o; o = step(o))
        if (compareProc(o, valueItem)) return o;
    return nullptr;
}
} // namespace

// Walks on in pre-order to the end of the whole tree, not just through this object's subtree.
TUniversalObject* TUniversalObject::GetNext(const TUOCompareProc& compareProc, const void* valueItem) const {
    return stepWhile(
        this, [](const TUniversalObject* o) { return o->GetNext(); }, compareProc, valueItem);
}
// Walks back to the very first object, so ancestors are tested as well.
TUniversalObject* TUniversalObject::GetPrev(const TUOCompareProc& compareProc, const void* valueItem) const {
    return stepWhile(
        this, [](const TUniversalObject* o) { return o->GetPrev(); }, compareProc, valueItem);
}
// Stays within the one list; children and ancestors are not tested.
TUniversalObject* TUniversalObject::GetNextSibling(const TUOCompareProc& compareProc,
                                                   const void* valueItem) const {
    return stepWhile(
        this, [](const TUniversalObject* o) { return o->GetNextSibling(); }, compareProc, valueItem);
}
TUniversalObject* TUniversalObject::GetPrevSibling(const TUOCompareProc& compareProc,
                                                   const void* valueItem) const {
    return stepWhile(
        this, [](const TUniversalObject* o) { return o->GetPrevSibling(); }, compareProc, valueItem);
}

// ---- properties
// ----------------------------------------------------------------------------------------------

TPropertyObject* TUniversalObject::SearchPropertyByName(const QString& propertyName) const {
    return FProps ? FProps->SearchPropertyByName(propertyName) : nullptr;
}

TPropertyObject* TUniversalObject::SearchPropertyByID(int32_t propID) const {
    return FProps ? FProps->SearchProperty(propID) : nullptr;
}

TPropertyObject_Short* TUniversalObject::SearchShortPropertyByID(int32_t propID) const {
    return FShortProps ? FShortProps->SearchProperty(propID) : nullptr;
}

// A missing property gives an empty string, which cannot be told from a property whose text is
// empty.
QString TUniversalObject::GetStringValueByPropertyName(const QString& propertyName) const {
    const TPropertyObject* property = SearchPropertyByName(propertyName);
    return property ? property->GetValueAsString() : QString();
}

// Finds the short property with this ID or creates it. An existing one of another kind is neither
// converted nor replaced, and the result is null: if ID 5 holds a text, SetShortPropertyLongInt(5,
// 1) changes nothing and returns null.
TPropertyObject_Short* TUniversalObject::ProvideShortProperty(TPropertyKind kind, int32_t propID) {
    TPropertyList_Short* list = PreparePropertyListShort();
    TPropertyObject_Short* property = list->SearchProperty(propID);
    if (!property) {
        property = list->NewItem(nullptr, kind);
        // NewItem for short properties takes no ID, so it is set afterwards; without it the next
        // search for propID would not find this entry.
        if (property) property->SetID(propID);
    }
    return property && property->PropertyKind() == kind ? property : nullptr;
}

// Long-list counterpart of ProvideShortProperty with the same rule on kinds; here NewItem takes
// the ID directly and the name is left empty.
TPropertyObject* TUniversalObject::ProvideProperty(TPropertyKind kind, int32_t propID) {
    TPropertyList* list = PreparePropertyList();
    TPropertyObject* property = list->SearchProperty(propID);
    if (!property) property = list->NewItem(propID, QString(), kind);
    return property && property->PropertyKind() == kind ? property : nullptr;
}

namespace {
// Common reader of the typed getters. The value is written in any case, so only the returned
// pointer tells a stored value from the fallback: a stored 0 gives 0 and a pointer, a missing
// number gives 0 and null.
template <class Kind, class V, class Get>
TPropertyObject_Short* readShort(const TUniversalObject& object, int32_t n, V& value, V fallback, Get get) {
    value = fallback;
    // The cast gives null for a missing property as well as for one of another type, so both end
    // in the fallback.
    auto* property = dynamic_cast<Kind*>(object.FindShortProperty(n));
    if (!property) return nullptr;
    value = get(*property);
    return property;
}
} // namespace

TPropertyObject_Short* TUniversalObject::GetShortPropertyText(int32_t n, QString& value) const {
    return readShort<TPr_Text_Short>(*this, n, value, QString(),
                                     [](const TPr_Text_Short& p) { return p.Value_Text(); });
}
TPropertyObject_Short* TUniversalObject::GetShortPropertyByte(int32_t n, uint8_t& value) const {
    return readShort<TPr_Byte_Short>(*this, n, value, uint8_t(0),
                                     [](const TPr_Byte_Short& p) { return p.Value(); });
}
TPropertyObject_Short* TUniversalObject::GetShortPropertyLongInt(int32_t n, int32_t& value) const {
    return readShort<TPr_LongInt_Short>(*this, n, value, 0,
                                        [](const TPr_LongInt_Short& p) { return p.Value(); });
}
TPropertyObject_Short* TUniversalObject::GetShortPropertyDouble(int32_t n, double& value) const {
    return readShort<TPr_Double_Short>(*this, n, value, 0.0,
                                       [](const TPr_Double_Short& p) { return p.Value(); });
}
TPropertyObject_Short* TUniversalObject::GetShortPropertyBoolean(int32_t n, bool& value) const {
    return readShort<TPr_Boolean_Short>(*this, n, value, false,
                                        [](const TPr_Boolean_Short& p) { return p.Value_Boolean(); });
}
// The fallback is today's date rather than zero, so callers that must know whether a date is
// stored have to test the returned pointer.
TPropertyObject_Short* TUniversalObject::GetShortPropertyDate(int32_t n, double& value) const {
    return readShort<TPr_Date_Short>(*this, n, value, UniToday(),
                                     [](const TPr_Date_Short& p) { return p.Value(); });
}

TPropertyObject_Short* TUniversalObject::SetShortPropertyText(int32_t n, const QString& value) {
    // The static cast relies on ProvideShortProperty returning only the requested kind; the kind
    // constant and the class must therefore be changed together, here and in the setters below.
    auto* property = static_cast<TPr_Text_Short*>(ProvideShortProperty(pkText, n));
    if (property) property->SetValue_Text(value);
    return property;
}
TPropertyObject_Short* TUniversalObject::SetShortPropertyLongInt(int32_t n, int32_t value) {
    auto* property = static_cast<TPr_LongInt_Short*>(ProvideShortProperty(pkLongInt, n));
    if (property) property->SetValue(value);
    return property;
}
TPropertyObject_Short* TUniversalObject::SetShortPropertyDouble(int32_t n, double value) {
    auto* property = static_cast<TPr_Double_Short*>(ProvideShortProperty(pkDouble, n));
    if (property) property->SetValue(value);
    return property;
}
TPropertyObject_Short* TUniversalObject::SetShortPropertyBoolean(int32_t n, bool value) {
    auto* property = static_cast<TPr_Boolean_Short*>(ProvideShortProperty(pkBoolean, n));
    if (property) property->SetValue_Boolean(value);
    return property;
}
// Writes to the long list, so a short property with the same number is left alone.
TPropertyObject* TUniversalObject::SetPropertyLongInt(int32_t n, int32_t value) {
    auto* property = static_cast<TPr_LongInt*>(ProvideProperty(pkLongInt, n));
    if (property) property->SetValue(value);
    return property;
}

// Adds up the size figure: a fixed 55 plus the name's length in UTF-16 units, then the lists that
// exist. A ten-character name without lists gives 65. A reference list costs one more than its own
// figure, even when it is empty.
int TUniversalObject::SaveSize() const {
    int size = int(FName.size()) + 55;
    if (FRefs) size += 1 + FRefs->SaveSize();
    if (FChildList) size += FChildList->SaveSize();
    if (FProps) size += FProps->SaveSize();
    if (FShortProps) size += FShortProps->SaveSize();
    return size;
}
