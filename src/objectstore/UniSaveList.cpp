/*
 * Collects the changed objects of a tree into a list of copies, merges the server's answer to that
 * list back into the originals, and keeps records of the identities that changed. Each copy holds
 * a link to its source object, and copies and answers are paired purely by position, so neither
 * list may be reordered between sending and merging. The merge clears the old records and writes
 * new ones; the functions that carry or report identity changes read only these records, so they
 * have to run after the merge and before the records are cleared again. The remaining functions
 * prune the list's own tree, mostly of entries that refer to negative IDs.
 */
#include "objectstore/UniSaveList.h"

#include "objectstore/DataPropertyKinds.h"
#include "objectstore/FreeIDIndex.h"
#include "objectstore/ListPropertyKinds.h"
#include "objectstore/ListRules.h"
#include "objectstore/NumberLists.h"
#include "objectstore/PropertyList.h"
#include "objectstore/TablePropertyKinds.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// Capacity grows in steps given by UniGrownCapacity, and only when the vector is full. If memory
// runs out, the error is reported and this one record is lost, but the caller carries on; a merge
// is therefore not aborted by a failed record.
template <class Record> void appendRecord(std::vector<Record>& memory, const Record& record) {
    try {
        if (memory.size() == memory.capacity()) memory.reserve(size_t(UniGrownCapacity(int(memory.size()))));
        memory.push_back(record);
    } catch (const std::bad_alloc&) {
        ReportUniError(UniErrorClass::List,
                       QStringLiteral("Der Speicher der Sicherungsliste konnte nicht vergrößert werden."));
    }
}

// The check receives the highest valid index, which is -1 for an empty memory. On False the result
// keeps whatever the caller had in it.
template <class Record> bool readRecord(const std::vector<Record>& memory, int index, Record& result) {
    if (!CheckUniListIndex(index, int(memory.size()) - 1)) return false;
    result = memory[size_t(index)];
    return true;
}

// Time stamp and update number as the server stored them; works for properties and table rows.
template <class Target, class Answer> void takeStamp(Target& target, const Answer& answer) {
    target.SetLastUpdate(answer.LastUpdate());
    target.SetUpdateNr(answer.UpdateNr());
}

// A saved property: the server's stamp, no verdict, no status.
void markSaved(TCustomPropertyObject& target, const TCustomPropertyObject& answer) {
    takeStamp(target, answer);
    target.SetPropServerInfo(siNone);
    target.ResetStatus();
}

// A saved row: the row's own status only; the cells carry verdicts of their own.
void markSaved(TRowPropertyList_Short& row, const TRowPropertyList_Short& answer) {
    takeStamp(row, answer);
    row.SetPropServerInfo(siNone);
    row.SetStatus_New(false);
    row.SetStatus_Deleted(false);
    row.SetStatus_Changed(false);
}

// Name clashes and newer versions are left out on purpose of the test: they raise events of their
// own, so callers have to ask for them separately.
bool isErrorVerdict(TServerInfo verdict) {
    return verdict == siFalseSaveOrder || verdict == siObjectNotExists || verdict == siAccessDenied ||
           verdict == siError;
}

// True when the object sits in a list that owns it, so that deleting it frees it.
bool ownedByList(const TUniversalObject& object) {
    const TUniversalList* list = object.ParentList();
    // A parent link alone is not enough. The list must own its objects and really contain this
    // one, otherwise deleting through it would not free the object.
    return list && list->OwnsObjects() && list->IndexOfObject(&object) >= 0;
}

// Removes the object from its owning list and frees it; False when it is not owned by a list.
bool eraseObject(TUniversalObject* object) {
    if (!object || !ownedByList(*object)) return false;
    object->Delete();
    return true;
}

// Deletes matching objects anywhere in the tree until none is left; True when any was deleted.
bool eraseAllMatching(TUniversalList& tree, const std::function<bool(const TUniversalObject&)>& match) {
    bool any = false;
    // The search starts again from the root after each deletion, because a deletion takes the
    // whole subtree along and a remembered position could point into freed objects.
    while (TUniversalObject* found = tree.SearchDepthFirst(match, false)) {
        // A match that cannot be deleted would be found again by the next search, so the loop has
        // to end here instead of running forever.
        if (!eraseObject(found)) break;
        any = true;
    }
    return any;
}

// Walks backwards so that a deletion moves only entries that were already tested: after deleting
// index 3, the former index 4 sits at 3 and the walk goes on with 2. A missing list counts as
// nothing removed.
template <class List, class Match> int deleteMatching(List* list, Match match) {
    if (!list) return 0;
    int removed = 0;
    for (int i = list->Count() - 1; i >= 0; --i)
        if (match(*list->Items(i)) && list->Delete(i)) ++removed;
    return removed;
}

bool holdsNegative(const TIntegerList& list) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.Get(i) < 0) return true;
    return false;
}

// Deletes the long properties and, in long tables, the column definitions that match; answers how many.
int deleteDefinitions(TPropertyList* props, const std::function<bool(const TPropertyObject&)>& match) {
    if (!props) return 0;
    int removed = 0;
    for (int i = props->Count() - 1; i >= 0; --i) {
        TPropertyObject* property = props->Items(i);
        if (match(*property)) {
            removed += props->Delete(i);
            // The property may be gone now, so it must not be examined as a table. A matching
            // table takes its columns with it and counts once, not once per column.
            continue;
        }
        if (auto* table = dynamic_cast<TPr_Table*>(property))
            for (int c = table->ColCount() - 1; c >= 0; --c)
                if (match(*table->GetCol(c))) {
                    table->DeleteCol(c);
                    ++removed;
                }
    }
    return removed;
}

// Removes the rows of the short tables of the list that hold a matching cell; answers how many.
int removeRowsWithCell(TPropertyList_Short* values,
                       const std::function<bool(const TPropertyObject_Short&)>& match) {
    if (!values) return 0;
    int removed = 0;
    for (int i = 0; i < values->Count(); ++i) {
        auto* table = dynamic_cast<TPr_Table_Short*>(values->Items(i));
        if (!table) continue;
        // Backwards, so that deleting row r leaves the positions of the rows still to be tested
        // unchanged.
        for (int r = table->RowCount() - 1; r >= 0; --r) {
            const TRowPropertyList_Short* row = table->GetRow(r);
            for (int x = 0; x < row->Count(); ++x)
                if (match(*row->Items(x))) {
                    removed += table->DeleteRow(r);
                    // The row has been handed to DeleteRow and its cells must not be read any
                    // more. Leaving the loop also makes a row with several matching cells count
                    // once.
                    break;
                }
        }
    }
    return removed;
}

} // namespace

// ---- TUniversalSaveObject
// --------------------------------------------------------------------------------------

void TUniversalObject::ReplaceChildList(std::unique_ptr<TUniversalList> childList) {
    TFreeIDIndex::NoteChange();
    // The assignment destroys the previous child list together with what it owns, so pointers into
    // the old children are invalid afterwards.
    FChildList = std::move(childList);
}

// The parameter order differs from that of the base class: here id2 comes last and parentID2
// stands before parentID. The integer types convert into each other silently, so a call with
// swapped arguments still compiles.
TUniversalSaveObject::TUniversalSaveObject(int32_t id, TUniversalList* parentList, const QString& name,
                                           uint8_t parentID2, int32_t parentID, int32_t typID, uint8_t id2)
    : TUniversalObject(id, id2, typID, parentID, parentID2, name, parentList) {}

// Creates the child list only when there is none. An existing child list of another class is kept,
// and the result is then null, so callers need a fallback, as collectChanges has.
TUniversalSaveList* TUniversalSaveObject::PrepareSaveChildList() {
    if (!ChildList()) ReplaceChildList(std::make_unique<TUniversalSaveList>(this));
    return dynamic_cast<TUniversalSaveList*>(ChildList());
}

// Unlike PrepareSaveChildList, this replaces a list of another class and drops its content. After
// that the stored list is certain to be a save list, which is why the static_cast below is enough
// and the result is never null.
TUniversalSaveList* TPr_MultiList_Short::PrepareUniSaveList() {
    if (!dynamic_cast<TUniversalSaveList*>(FLists.UniList.get()))
        FLists.UniList = std::make_unique<TUniversalSaveList>();
    return static_cast<TUniversalSaveList*>(FLists.UniList.get());
}

// ---- TUniversalSaveList: memory
// --------------------------------------------------------------------------------

TUniversalSaveList::TUniversalSaveList(TUniversalObject* parentObject) : TUniversalList(parentObject) {}

TUniversalSaveList::~TUniversalSaveList() {
    // The records go first, because those of deleted table rows point into the copies that Clear
    // is about to free.
    ClearMemory();
    Clear();
}

// Drops the records only. The objects, properties and rows they point to belong to their own lists
// and stay alive.
void TUniversalSaveList::ClearMemory() {
    FSavedNewObjects.clear();
    FSavedNewProps.clear();
    FSavedNewShortProps.clear();
    FSavedNewTableRows.clear();
    FSavedNewTableCols.clear();
    FDeletedObjects.clear();
    FDeletedProps.clear();
    FDeletedShortProps.clear();
    FDeletedTableRows.clear();
}

// This getter and those below hand out a copy of the record. A pointer in it still refers to the
// live object, so it may be used only as long as that object exists.
bool TUniversalSaveList::GetSNewObject(int i, RcSavedNewObjectMemory& r) const {
    return readRecord(FSavedNewObjects, i, r);
}
bool TUniversalSaveList::GetSNewProp(int i, RcSavedNewPropMemory& r) const {
    return readRecord(FSavedNewProps, i, r);
}
bool TUniversalSaveList::GetSNewShortProp(int i, RcSavedNewPropMemory& r) const {
    return readRecord(FSavedNewShortProps, i, r);
}
bool TUniversalSaveList::GetSNewTableRow(int i, RcSavedNewTableRowMemory& r) const {
    return readRecord(FSavedNewTableRows, i, r);
}
bool TUniversalSaveList::GetSNewTableCol(int i, RcSavedNewTableColMemory& r) const {
    return readRecord(FSavedNewTableCols, i, r);
}
bool TUniversalSaveList::GetDeletedObject(int i, RcDeletedObjectMemory& r) const {
    return readRecord(FDeletedObjects, i, r);
}
bool TUniversalSaveList::GetDeletedProp(int i, RcDeletedPropMemory& r) const {
    return readRecord(FDeletedProps, i, r);
}
bool TUniversalSaveList::GetDeletedShortProp(int i, RcDeletedPropMemory& r) const {
    return readRecord(FDeletedShortProps, i, r);
}
bool TUniversalSaveList::GetDeletedTableRow(int i, RcDeletedTableRowMemory& r) const {
    return readRecord(FDeletedTableRows, i, r);
}

// Has to run after the object took over its new identity: the new values are read from the object,
// while the old ones can only come from the caller. An object that went from -3 to 120 is kept as
// OldID -3 and NewID 120. With SaveNewValues off nothing is kept, and later updates of other lists
// find nothing to carry over.
void TUniversalSaveList::recordNewObject(int32_t oldID, uint8_t oldID2, int32_t oldTypID,
                                         TUniversalObject& object) {
    if (SaveNewValues)
        appendRecord(FSavedNewObjects, RcSavedNewObjectMemory{oldID, oldID2, object.ID(), object.ID2(),
                                                              oldTypID, object.TypID(), &object});
}

// The owner is merged before its properties, so the record holds the owner's new ID and type ID.
// Only the property's old ID has to be passed in.
void TUniversalSaveList::recordNewProperty(const TUniversalObject& owner, int32_t oldID,
                                           TCustomPropertyObject& property) {
    if (SaveNewValues)
        appendRecord(FSavedNewProps, RcSavedNewPropMemory{owner.ID(), owner.ID2(), owner.TypID(), oldID,
                                                          property.ID(), &property});
}

// As with objects, the row must already carry its new ID when it gets here, since only the old one
// is a parameter.
void TUniversalSaveList::recordNewTableRow(const TUniversalObject& owner, int32_t tableID, int32_t oldRowID,
                                           TRowPropertyList_Short& row) {
    if (SaveNewTableRows)
        appendRecord(FSavedNewTableRows, RcSavedNewTableRowMemory{owner.ID(), owner.ID2(), owner.TypID(),
                                                                  tableID, oldRowID, row.RowID(), &row});
}

// The record for a column has no place for the owner's second ID, which is why
// AfterTableColIDChangeUpdate reports 0 for it.
void TUniversalSaveList::recordNewTableCol(const TUniversalObject& owner, int32_t tableID, int32_t oldColID,
                                           TPropertyObject& column) {
    if (SaveNewTableCols)
        appendRecord(FSavedNewTableCols, RcSavedNewTableColMemory{owner.ID(), owner.TypID(), tableID,
                                                                  oldColID, column.ID(), &column});
}

// Must be called while the object still exists, as its identity is read here. With freed set the
// pointer is stored as null, because the caller deletes the object right afterwards; the IDs
// remain usable.
void TUniversalSaveList::recordDeletedObject(TUniversalObject& object, bool freed) {
    if (SaveDeletedValues)
        appendRecord(FDeletedObjects, RcDeletedObjectMemory{object.ID(), object.ID2(), object.TypID(),
                                                            freed ? nullptr : &object});
}

// Same rule as for objects: call it before the property is removed, and pass freed when it will
// be, so that no pointer to it is kept.
void TUniversalSaveList::recordDeletedProperty(const TUniversalObject& owner, TCustomPropertyObject& property,
                                               bool freed) {
    if (SaveDeletedValues)
        appendRecord(FDeletedProps, RcDeletedPropMemory{owner.ID(), owner.ID2(), owner.TypID(), property.ID(),
                                                        freed ? nullptr : &property});
}

// The row pointer is stored without a freed flag, because the merge passes the row of the save
// copy and not that of the source. It stays valid as long as the copy does.
void TUniversalSaveList::recordDeletedTableRow(const TUniversalObject& owner, int32_t tableID,
                                               TRowPropertyList_Short& row) {
    if (SaveDeletedTableRows)
        appendRecord(FDeletedTableRows,
                     RcDeletedTableRowMemory{owner.ID(), owner.TypID(), tableID, row.RowID(), &row});
}

// ---- copying
// ---------------------------------------------------------------------------------------------------

TUniversalSaveObject* TUniversalSaveList::CopySaveItem(TUniversalObject* itemToCopy, bool copyProperties,
                                                       bool copyChildLists) {
    if (!itemToCopy) return nullptr;
    auto owned =
        std::make_unique<TUniversalSaveObject>(itemToCopy->ID(), this, QString(), GetParentID2(),
                                               GetParentID(), itemToCopy->TypID(), itemToCopy->ID2());
    // The plain pointer is taken before the move, as owned is empty afterwards and the list holds
    // the object.
    TUniversalSaveObject* copy = owned.get();
    if (!Add(std::move(owned), true)) return nullptr;
    copy->Assign(itemToCopy, copyProperties, copyChildLists, 0);
    // The merge writes the server's answer through this link. The original must therefore outlive
    // the merge, or the link must be cleared first, as forgetSourcesWithin does.
    copy->SetSourceObject(itemToCopy);
    return copy;
}

namespace {
// Returns False once the destination holds the maximum.
bool collectChanges(TUniversalList& list, TUniversalSaveList& into, TSearchTyp searchTyp, int maximum,
                    int& copied) {
    // Goes through the tree depth first. A changed object is copied into the given list; the
    // copies of its children go below that copy. The children of an unchanged object go into the
    // list that would have held it. With A unchanged, its child B changed and B's child C changed,
    // B ends up at the top and C below B.
    for (int i = 0; i < list.Count(); ++i) {
        TUniversalObject* object = list.Get(i);
        TUniversalSaveObject* copy = nullptr;
        if (object->HasObjectChanges(searchTyp, false, false)) {
            // Copied without properties and children, since only the changed ones among them are
            // added below.
            copy = into.CopySaveItem(object, false, false);
            if (copy) {
                if (object->Props()) {
                    object->Props()->GetListWithChanges(copy->PreparePropertyList(), searchTyp);
                    copy->Props()->Delete_AllErrors();
                }
                if (object->ShortProps())
                    object->ShortProps()->GetListWithChanges(copy->PreparePropertyListShort(), searchTyp);
                if (object->Refs()) object->Refs()->ResetStatus();
                // A request to overwrite a newer version has to survive into the list that is
                // sent. Any other verdict is a leftover of an earlier save and is cleared.
                if (copy->ServerInfo() != siOverWriteNewerVersion) copy->SetServerInfo(siNone);
                // The count runs across all levels, not per list, and only when a maximum is set.
                // With a maximum of 2, the second copy ends the search at once, before its own
                // children are looked at.
                if (maximum > 0 && ++copied >= maximum) return false;
            }
        }
        TUniversalList* children = object->ChildList();
        // Subtrees without changes are skipped, so that no empty child list is created for a copy.
        if (!children || !children->HasListChanges(searchTyp, true)) continue;
        TUniversalSaveList* childInto = copy ? copy->PrepareSaveChildList() : &into;
        // The copy may already have a child list of another class; the changes are then placed
        // beside the copy instead of being lost.
        if (!childInto) childInto = &into;
        // Passing False upwards stops the loops on all outer levels too, otherwise they would go
        // on copying beyond the maximum.
        if (!collectChanges(*children, *childInto, searchTyp, maximum, copied)) return false;
    }
    return true;
}
} // namespace

bool TUniversalList::GetList_With_Changes(TUniversalSaveList* destination, TSearchTyp searchTyp,
                                          int maxSearchItemCount) {
    // The destination is cleared before the source is read, so a list used as its own destination
    // would lose its content.
    if (!destination || destination == this) return false;
    destination->Clear();
    const int changed = CalcListWithChanges(searchTyp);
    // Only a reservation: 50 changes with a maximum of 20 reserve 20 places, a maximum of 0 or
    // less means no limit and reserves 50. The limit itself is enforced in collectChanges.
    const int room = maxSearchItemCount > 0 ? std::min(changed, maxSearchItemCount) : changed;
    if (room > 0) destination->ReserveCapacity(room);
    int copied = 0;
    collectChanges(*this, *destination, searchTyp, maxSearchItemCount, copied);
    // Asks the list and not the counter, because the counter stays at 0 when no maximum is set.
    return destination->Count() > 0;
}

// ---- merging the server's answer
// ------------------------------------------------------------------------------

struct TUniversalSaveList::MergeState {
    // When set, values the server has deleted are also removed from the source lists. Otherwise
    // they stay there, marked with siDeletedSuccess.
    bool deleteValuesDirectly;
    // When set, MarkParentObject is called for new and changed objects, but not for deleted ones.
    bool updateParentObjectStatus;
    bool updateChildParentIDs;
    // Counts the name clashes, newer versions and errors in the answer, on objects as well as on
    // properties, rows, columns and cells. It rises even when no handler is set for the event.
    int conflicts = 0;
};

// Answers the number of conflicts. A 0 is also returned when this list is empty, when it is passed
// as its own answer, and when the lengths differ, so it does not by itself mean that something was
// merged.
int TUniversalSaveList::Update_SavedListFromServer(TUniversalList* listAfterSave, bool deleteValuesDirectly,
                                                   bool updateParentObjectStatus, bool updateChildParentIDs) {
    if (Count() == 0 || listAfterSave == this) return 0;
    // The objects of the whole tree are counted, not just the top level, because the walk below
    // pairs them one by one. On a mismatch nothing is changed, and the records of the previous
    // merge are still there.
    if (!listAfterSave || CountOfAllObjects() != listAfterSave->CountOfAllObjects()) {
        ReportUniError(
            UniErrorClass::List,
            QStringLiteral("Die vom Server aktualisierte Liste hat nicht die gleiche Länge wie die "
                           "abgeschickte Liste. Damit ist die bearbeitete Liste nicht mehr aktuell. Bitte "
                           "aktualisieren Sie die Liste manuell oder starten das Programm neu!"));
        return 0;
    }
    ClearMemory();
    MergeState state{deleteValuesDirectly, updateParentObjectStatus, updateChildParentIDs};
    // Both lists are walked with the same filter and order, so that the n-th object here meets the
    // n-th answer.
    InitializeSearchNext(stAll, orNormal);
    listAfterSave->InitializeSearchNext(stAll, orNormal);
    for (;;) {
        TUniversalObject* copy = GetNextObject();
        TUniversalObject* answer = listAfterSave->GetNextObject();
        if (!copy || !answer) break;
        auto* saveCopy = dynamic_cast<TUniversalSaveObject*>(copy);
        // Both walks have already moved on, so skipping a pair does not put them out of step. The
        // source link can be missing because an object above it was deleted earlier in this same
        // merge.
        if (!saveCopy || !saveCopy->SourceObject()) continue;
        try {
            mergeObject(*saveCopy, *answer, state);
        } catch (...) {
            // The pair stays as far as it got; the walk goes on.
        }
    }
    DeInitializeSearchNext();
    listAfterSave->DeInitializeSearchNext();
    return state.conflicts;
}

// Copies whose source lies within the object about to be freed lose their link, so the merge loop
// skips them instead of writing into freed memory. It has to run before the deletion, since the
// sources themselves are asked whether they belong to it.
void TUniversalSaveList::forgetSourcesWithin(const TUniversalObject* deleted) {
    ForEachObject([deleted](TUniversalObject& o) {
        auto* saveObject = dynamic_cast<TUniversalSaveObject*>(&o);
        if (saveObject && saveObject->SourceObject() && saveObject->SourceObject()->IsObjectOneChild(deleted))
            saveObject->SetSourceObject(nullptr);
    });
}

// Decides by the verdict on the object. New, changed and unremarkable objects go on to their
// properties; deleted ones, conflicts and errors return early and leave the properties of the
// source as they are.
void TUniversalSaveList::mergeObject(TUniversalSaveObject& copy, TUniversalObject& answer,
                                     MergeState& state) {
    TUniversalObject& source = *copy.SourceObject();
    switch (answer.ServerInfo()) {
    case siPrivateNew: {
        // The old identity is saved before it is overwritten, because the record and the
        // children's parent IDs are both matched against it.
        const int32_t oldID = source.ID();
        const uint8_t oldID2 = source.ID2();
        const int32_t oldTypID = source.TypID();
        source.SetID(answer.ID());
        source.SetID2(answer.ID2());
        source.SetParentID(answer.ParentID());
        source.SetParentID2(answer.ParentID2());
        source.SetTypID(answer.TypID());
        source.SetSecurityValue(answer.SecurityValue());
        source.SetLastUpdate(answer.LastUpdate());
        source.SetUpdateNr(answer.UpdateNr());
        source.SetZuordnungNr(answer.ZuordnungNr());
        source.SetServerInfo(siNone);
        if (state.updateParentObjectStatus) MarkParentObject(&source);
        source.ResetStatus(false);
        TUniversalList* children = source.ChildList();
        try {
            if (state.updateChildParentIDs && children)
                for (int i = 0; i < children->Count(); ++i)
                    if (children->Get(i)->ParentID() == oldID) children->Get(i)->SetParentID(source.ID());
        } catch (...) {
        }
        // Placed after the setters above, as the record reads the new identity from the source.
        recordNewObject(oldID, oldID2, oldTypID, source);
        // Brings both parts of the parent identity of the direct children into line with the new
        // one, whether or not updateChildParentIDs is set. An exception ends only this step; the
        // properties are still merged.
        try {
            if (children)
                for (int i = 0; i < children->Count(); ++i) {
                    TUniversalObject* child = children->Get(i);
                    if (child->ParentID() != source.ID()) child->SetParentID(source.ID());
                    if (child->ParentID2() != source.ID2()) child->SetParentID2(source.ID2());
                }
        } catch (...) {
        }
        break;
    }
    case siPrivateChanged:
        // A changed object keeps its ID, type and parent, so only the security value and the
        // server's stamp are taken over and no identity record is written.
        source.SetSecurityValue(answer.SecurityValue());
        source.SetLastUpdate(answer.LastUpdate());
        source.SetUpdateNr(answer.UpdateNr());
        source.SetServerInfo(siNone);
        if (state.updateParentObjectStatus) MarkParentObject(&source);
        source.ResetStatus(false);
        break;
    case siPrivateDeleted: {
        // Settled once and before recording, so that the record and the deletion agree. An object
        // that no owning list holds is only marked, even when direct deletion was asked for.
        const bool freed = state.deleteValuesDirectly && ownedByList(source);
        recordDeletedObject(source, freed);
        copy.SetServerInfo(siDeletedSuccess);
        if (freed) {
            // The order matters: first the links of other copies are cut, then the object is freed
            // together with its children.
            forgetSourcesWithin(&source);
            source.Delete();
        } else {
            source.SetServerInfo(siDeletedSuccess);
        }
        // The source may no longer exist, so the properties must not be merged.
        return;
    }
    case siNameAlreadyExists:
        // The source keeps its status and values, so its changes remain pending. The handler gets
        // both sides, the source and the server's answer.
        ++state.conflicts;
        if (OnUONameAlreadyExistsCheck) OnUONameAlreadyExistsCheck(this, &source, &answer);
        return;
    case siNewerObjectExists:
        ++state.conflicts;
        if (OnUONewObjectExistsCheck) OnUONewObjectExistsCheck(this, &source, &answer);
        return;
    default:
        if (isErrorVerdict(answer.ServerInfo())) {
            ++state.conflicts;
            if (OnUOErrorCheck) OnUOErrorCheck(this, &source, &answer);
            return;
        }
        // An object without a verdict of its own can still carry saved or rejected properties, so
        // it goes on to the merging below.
        break;
    }
    mergeLongProperties(copy, answer, source, state);
    mergeShortProperties(copy, answer, source, state);
}

// True means that the verdict was a conflict, with or without a handler, and the caller leaves the
// value alone. False means there was nothing to report, and the caller may go on to the columns or
// rows inside the value.
bool TUniversalSaveList::firePropertyEvent(TServerInfo verdict, TCustomPropertyObject* before,
                                           TCustomPropertyObject* after, TPropertySource propSource,
                                           TCustomPropertyObject* table, TRowPropertyList_Short* row,
                                           MergeState& state) {
    const TPropCheckEvent* event = nullptr;
    if (verdict == siNameAlreadyExists)
        event = &OnPropNameAlreadyExistsCheck;
    else if (verdict == siNewerObjectExists)
        event = &OnPropNewObjectExistsCheck;
    else if (isErrorVerdict(verdict))
        event = &OnPropErrorCheck;
    else
        return false;
    // Counted before the handler runs, so that the conflict is not lost if the handler throws and
    // the merge loop swallows the exception.
    ++state.conflicts;
    if (*event) (*event)(this, before, after, propSource, table, row);
    return true;
}

void TUniversalSaveList::mergeLongProperties(TUniversalObject& copy, TUniversalObject& answer,
                                             TUniversalObject& source, MergeState& state) {
    TPropertyList* answers = answer.Props();
    TPropertyList* copies = copy.Props();
    if (!answers || !copies) return;
    for (int i = 0; i < answers->Count() && i < copies->Count(); ++i) {
        TPropertyObject* answered = answers->Items(i);
        if (answered->PropertyKind() == pkError) continue;
        TPropertyObject* copied = copies->Items(i);
        // The copy holds only the changed properties, so its positions do not match those of the
        // source. The position links the answer to the copy, and the copy's own link leads to the
        // source property.
        auto* property = dynamic_cast<TPropertyObject*>(copied->SourceProperty());
        if (!property) continue;
        const TServerInfo verdict = answered->PropServerInfo();
        if (verdict == siPrivateNew || verdict == siPrivateChanged) {
            const int32_t oldID = property->ID();
            // Only a new property takes over an ID; a changed one keeps its own. The old ID was
            // read just before and goes into the record.
            if (verdict == siPrivateNew) property->SetIDQuietly(answered->ID());
            property->SetPropSecurityValue(answered->PropSecurityValue());
            markSaved(*property, *answered);
            if (verdict == siPrivateNew) recordNewProperty(source, oldID, *property);
        } else if (verdict == siPrivateDeleted) {
            TPropertyList* owner = source.Props();
            // Freed only if the source's list really holds this property; otherwise it is just
            // marked as deleted.
            const bool freed = state.deleteValuesDirectly && owner && owner->IndexOfProperty(property) >= 0;
            recordDeletedProperty(source, *property, freed);
            copied->SetPropServerInfo(siDeletedSuccess);
            if (freed) {
                // The copy's link is cut before the property is removed, so that the copy never
                // points to a freed property.
                copied->SetSourceProperty(nullptr);
                owner->Remove_ByProperty(property);
            } else {
                property->SetPropServerInfo(siDeletedSuccess);
            }
            // The property may be gone, so its columns must not be visited.
            continue;
        } else if (firePropertyEvent(verdict, property, answered, psProperty, nullptr, nullptr, state)) {
            continue;
        }
        // Also reached when the property itself has no verdict, because the columns of a long
        // table carry their own.
        mergeColumns(*copied, *property, *answered, source, state);
    }
}

// Does nothing unless the answer and the source are both long tables. Columns are paired by
// position between these two; the copy is needed only to mark deleted columns and may be missing
// or shorter.
void TUniversalSaveList::mergeColumns(TPropertyObject& copyProperty, TPropertyObject& sourceProperty,
                                      TPropertyObject& answerProperty, TUniversalObject& source,
                                      MergeState& state) {
    auto* answers = dynamic_cast<TPr_Table*>(&answerProperty);
    auto* sources = dynamic_cast<TPr_Table*>(&sourceProperty);
    auto* copies = dynamic_cast<TPr_Table*>(&copyProperty);
    if (!answers || !sources || answers->ColCount() == 0) return;
    // Removed columns leave the list only after the walk, so that the positions stay paired; by position, as
    // a column may meanwhile share its id with one that the server just numbered.
    std::vector<int> removedColumns;
    for (int c = 0; c < answers->ColCount() && c < sources->ColCount(); ++c) {
        TPropertyObject* column = sources->GetCol(c);
        TPropertyObject* answered = answers->GetCol(c);
        const TServerInfo verdict = answered->PropServerInfo();
        if (verdict == siPrivateNew || verdict == siPrivateChanged) {
            const int32_t oldID = column->ID();
            if (verdict == siPrivateNew) column->SetIDQuietly(answered->ID());
            column->SetPropSecurityValue(answered->PropSecurityValue());
            markSaved(*column, *answered);
            if (verdict == siPrivateNew) recordNewTableCol(source, sources->ID(), oldID, *column);
        } else if (verdict == siPrivateDeleted) {
            if (copies && c < copies->ColCount()) copies->GetCol(c)->SetPropServerInfo(siDeletedSuccess);
            if (state.deleteValuesDirectly)
                removedColumns.push_back(c);
            else
                column->SetPropServerInfo(siDeletedSuccess);
        } else {
            firePropertyEvent(verdict, column, answered, psTableProperty, sources, nullptr, state);
        }
    }
    // From the highest position down, as each deletion moves the columns behind it. For positions
    // 1 and 3, column 3 goes first; the other way round, the former column 3 would already sit at
    // 2.
    for (auto c = removedColumns.rbegin(); c != removedColumns.rend(); ++c)
        sources->DeleteCol(*c);
}

// Works like the merge of the long properties, but a short value takes over only the server's
// stamp: it gets no new ID and no security value, and neither saving nor deleting it is recorded.
void TUniversalSaveList::mergeShortProperties(TUniversalObject& copy, TUniversalObject& answer,
                                              TUniversalObject& source, MergeState& state) {
    TPropertyList_Short* answers = answer.ShortProps();
    TPropertyList_Short* copies = copy.ShortProps();
    if (!answers || !copies) return;
    for (int j = 0; j < answers->Count() && j < copies->Count(); ++j) {
        TPropertyObject_Short* answered = answers->Items(j);
        TPropertyObject_Short* copied = copies->Items(j);
        auto* value = dynamic_cast<TPropertyObject_Short*>(copied->SourceProperty());
        if (!value) continue;
        const TServerInfo verdict = answered->PropServerInfo();
        if (verdict == siPrivateNew || verdict == siPrivateChanged) {
            markSaved(*value, *answered);
        } else if (verdict == siPrivateDeleted) {
            copied->SetPropServerInfo(siDeletedSuccess);
            TPropertyList_Short* owner = source.ShortProps();
            if (state.deleteValuesDirectly && owner && owner->IndexOfProperty(value) >= 0) {
                // Cut before the removal for the same reason as with long properties: the link
                // would otherwise point to a freed value.
                copied->SetSourceProperty(nullptr);
                owner->Remove_ByProperty(value);
            } else {
                value->SetPropServerInfo(siDeletedSuccess);
            }
            continue;
        } else if (firePropertyEvent(verdict, value, answered, psShortProperty, nullptr, nullptr, state)) {
            continue;
        }
        mergeRows(*copied, *value, *answered, source, state);
    }
}

void TUniversalSaveList::mergeRows(TPropertyObject_Short& copyValue, TPropertyObject_Short& sourceValue,
                                   TPropertyObject_Short& answerValue, TUniversalObject& source,
                                   MergeState& state) {
    auto* answers = dynamic_cast<TPr_Table_Short*>(&answerValue);
    auto* copies = dynamic_cast<TPr_Table_Short*>(&copyValue);
    auto* sources = dynamic_cast<TPr_Table_Short*>(&sourceValue);
    if (!answers || !copies || !sources || answers->RowCount() == 0) return;
    bool rowWasNew = false;
    // The row ID is set first because the record reads the new one from the row. The old ID comes
    // from the copy, which still holds what was sent.
    const auto takeNewRowID = [&](TRowPropertyList_Short& row, const TRowPropertyList_Short& answered,
                                  int32_t oldRowID) {
        row.SetRowID(answered.RowID());
        recordNewTableRow(source, sources->ID(), oldRowID, row);
        markSaved(row, answered);
    };
    // Removed rows and cells leave their lists only after the walk, so that the positions stay paired.
    std::vector<TRowPropertyList_Short*> removedRows;
    // The shortest of the three tables sets the limit, so rows without a counterpart are left
    // untouched: with 5, 5 and 4 rows only the first 4 are merged.
    const int rows = std::min({copies->RowCount(), answers->RowCount(), sources->RowCount()});
    for (int k = 0; k < rows; ++k) {
        TRowPropertyList_Short* row = sources->GetRow(k);
        TRowPropertyList_Short* answered = answers->GetRow(k);
        TRowPropertyList_Short* copied = copies->GetRow(k);
        const TServerInfo verdict = answered->PropServerInfo();
        if (verdict == siPrivateNew) {
            takeNewRowID(*row, *answered, copied->RowID());
            rowWasNew = true;
        } else if (verdict == siPrivateChanged) {
            markSaved(*row, *answered);
        } else if (verdict == siPrivateDeleted) {
            copied->SetPropServerInfo(siDeletedSuccess);
            // The copied row is recorded, not the source row, since the latter may be removed at
            // the end of this function.
            recordDeletedTableRow(source, sources->ID(), *copied);
            if (state.deleteValuesDirectly)
                removedRows.push_back(row);
            else
                row->SetPropServerInfo(siDeletedSuccess);
            // The cells of a deleted row are not looked at; any verdicts on them are neither
            // merged nor counted.
            continue;
        } else if (verdict == siNewerObjectExists || isErrorVerdict(verdict)) {
            ++state.conflicts;
            const TTableRowCheckEvent& event =
                verdict == siNewerObjectExists ? OnTableRowNewObjectExistsCheck : OnTableRowErrorCheck;
            if (event) event(this, row, answered, copies);
            continue;
        }
        // A server that marks only the first cell of a new row.
        if (!rowWasNew && answers->GetRow(0)->Count() > 0 && answered->Count() > 0 &&
            answered->Items(0)->PropServerInfo() == siPrivateNew && row->RowID() < 0)
            takeNewRowID(*row, *answered, copied->RowID());
        std::vector<TPropertyObject_Short*> removedCells;
        for (int x = 0; x < row->Count() && x < answered->Count(); ++x) {
            TPropertyObject_Short* cell = row->Items(x);
            TPropertyObject_Short* answeredCell = answered->Items(x);
            const TServerInfo cellVerdict = answeredCell->PropServerInfo();
            if (cellVerdict == siPrivateNew || cellVerdict == siPrivateChanged) {
                markSaved(*cell, *answeredCell);
            } else if (cellVerdict == siPrivateDeleted) {
                // The copied row may have fewer cells than the source row, so the position is
                // checked before marking.
                if (x < copied->Count()) copied->Items(x)->SetPropServerInfo(siDeletedSuccess);
                if (state.deleteValuesDirectly)
                    removedCells.push_back(cell);
                else
                    cell->SetPropServerInfo(siDeletedSuccess);
            } else {
                // The result is not needed, as there is nothing to merge below a cell. The call
                // counts the conflict and raises the event.
                firePropertyEvent(cellVerdict, cell, answeredCell, psTableShortProperty, copies, row, state);
            }
        }
        for (TPropertyObject_Short* cell : removedCells)
            row->Remove_ByProperty(cell);
    }
    // Rows are removed by pointer, so unlike the columns above they need no particular order: an
    // earlier removal does not change which row is meant.
    for (TRowPropertyList_Short* row : removedRows)
        sources->RemoveRow(row);
}

// ---- carrying identity changes
// ---------------------------------------------------------------------------------

void TUniversalSaveList::Update_SavedTypIDDefinition(TUniversalList* list) const {
    // A missing or empty list is left alone here and in the other functions that carry identities
    // over.
    if (!list || list->Count() == 0) return;
    // The records are applied in the order in which the merge wrote them. Each call answers
    // whether it replaced something and is repeated until it finds nothing more.
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects)
        while (list->FindAndReplace_TypID(r.OldTypID, r.NewTypID, false)) {
        }
}

void TUniversalSaveList::Update_SavedTypIDDefinitionForLastPropertyPages(
    TIntegerList2D* lastSelectedPages) const {
    if (!lastSelectedPages || lastSelectedPages->RowCount() == 0) return;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects)
        lastSelectedPages->SearchAndReplace(r.OldTypID, r.NewTypID, 0);
}

// Carries the object IDs, whereas the function for the last selected pages carries the type IDs
// from the same records.
void TUniversalSaveList::Update_SavedIDDefinitionForPartedPropertyPages(
    TIntegerDoubleList* partedPropertyPages) const {
    if (!partedPropertyPages || partedPropertyPages->Count() == 0) return;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects)
        partedPropertyPages->SearchAndReplaceIntValue(r.OldID, r.NewID);
}

void TUniversalSaveList::Update_SavedPropIDDefinition(TUniversalList* list) const {
    if (!list || list->Count() == 0) return;
    for (const RcSavedNewPropMemory& r : FSavedNewProps)
        while (list->FindAndReplace_ShortPropID(r.TypID, r.OldPropID, r.NewPropID, false, true)) {
        }
}

// Looks at the top level of the list only. Both parts of the parent identity must match: for a
// record from -4 to 57 with second ID 0, an object with parent -4 and second parent ID 1 stays as
// it is.
bool TUniversalSaveList::Update_SavedZuordnungID_Definition(TUniversalList* list) const {
    if (!list || list->Count() == 0) return false;
    bool changed = false;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects)
        for (int i = 0; i < list->Count(); ++i) {
            TUniversalObject* o = list->Get(i);
            if (o->ParentID() != r.OldID || o->ParentID2() != r.OldID2) continue;
            o->SetParentID(r.NewID);
            o->SetParentID2(uint8_t(r.NewID2));
            changed = true;
        }
    return changed;
}

// Treats the ZuordnungNr of the objects in the list as a reference to the ID of a saved object.
void TUniversalSaveList::Update_SavedTypImageIDDefinition(TUniversalList* list) const {
    if (!list || list->Count() == 0) return;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects)
        while (list->FindAndReplace_ZuordnungNr(r.OldID, r.NewID, false)) {
        }
}

bool TUniversalSaveList::Update_SavedLinkZuordnungDefinition(TUniversalList* list, bool isTypList) const {
    if (!list || list->Count() == 0) return false;
    bool changed = false;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects) {
        // The properties in this list use their own ID as a reference to a saved object, either to
        // its type ID or to its object ID. The flag selects which pair of the record is compared
        // and written.
        const int32_t oldID = isTypList ? r.OldTypID : r.OldID;
        const int32_t newID = isTypList ? r.NewTypID : r.NewID;
        list->ForEachObject([&](TUniversalObject& o) {
            if (!o.Props()) return;
            for (int i = 0; i < o.Props()->Count(); ++i)
                if (TPropertyObject* p = o.Props()->Items(i); p->ID() == oldID) {
                    p->SetID(newID);
                    changed = true;
                }
        });
    }
    return changed;
}

void TUniversalSaveList::Update_SavedObjectIDDefinition(TUniversalList* list) const {
    if (!list || list->Count() == 0) return;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects) {
        if (r.OldID == r.NewID) return;
        while (list->FindAndReplace_ObjectID(r.OldID, r.NewID, r.OldID2, uint8_t(r.NewID2), false)) {
        }
    }
}

// The page IDs inside graphic links are compared with the object IDs of the records. The whole
// tree is visited, but only the short values are changed.
void TUniversalSaveList::Update_SavedPropertyPageIDDefinitionForGraphicLinks(TUniversalList* list) const {
    if (!list || list->Count() == 0) return;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects)
        list->ForEachObject([&](TUniversalObject& o) {
            if (o.ShortProps())
                o.ShortProps()->FindAndReplace_GraphicLinkPropertyPageID(r.OldID, r.NewID, false);
        });
}

bool TUniversalSaveList::Update_SavedPropSourceIDDefinition(TUniversalList* list, int dataDef) const {
    if (!list || list->Count() == 0) return false;
    // The replacing call must stay on the left of the || below. On the right it would be skipped
    // as soon as one earlier list had changed, and the remaining objects would keep their old IDs.
    bool changed = false;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects)
        for (int i = 0; i < list->Count(); ++i)
            if (TPropertyList* props = list->Get(i)->Props())
                changed = props->FindAndReplace_PropSourceID(r.OldID, r.OldID2, r.NewID, uint8_t(r.NewID2),
                                                             false, dataDef) ||
                          changed;
    return changed;
}

// The record holds the type ID that the owner had after the merge. Types in the list that still
// carry an old type ID do not match, so the type IDs have to be carried over first.
void TUniversalSaveList::Update_SavedConditionPropIDDefinition(TUniversalList* typList) const {
    if (!typList || typList->Count() == 0) return;
    for (const RcSavedNewPropMemory& r : FSavedNewProps)
        for (int i = 0; i < typList->Count(); ++i)
            if (TUniversalObject* type = typList->Get(i); type->TypID() == r.TypID && type->Props())
                type->Props()->FindAndReplace_SourceConditionID(r.OldPropID, r.NewPropID, false);
}

void TUniversalSaveList::Update_SavedUnitIDDefinition(TUniversalList* list) const {
    if (!list || list->Count() == 0) return;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects)
        list->FindAndReplace_UnitDefID(r.OldID, r.NewID, false, false);
}

// Passes only the lowest byte of the old type ID: 261, which is 0x105, becomes 5. The old value is
// used and not the new one, although the object has already been renumbered.
void TUniversalSaveList::Update_SavedGraphicIDDefinition(TUniversalList* list) const {
    if (!list || list->Count() == 0) return;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects)
        list->FindAndReplace_GraphicLink_ID(uint8_t(r.OldTypID & 0xFF), r.OldID, r.NewID, false, false);
}

void TUniversalSaveList::Update_SavedChooseIDDefinition(TUniversalList* list) const {
    if (!list || list->Count() == 0) return;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects)
        list->FindAndReplace_ChooseID(r.OldID, r.NewID, false);
}

// Hands over both parts of the old and new identity, together with the link kind that the caller
// chose.
void TUniversalSaveList::Update_SavedLinkDocumentIDDefinition(TUniversalList* list, uint8_t linkTyp) const {
    if (!list || list->Count() == 0) return;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects)
        list->FindAndReplace_DocumentID(linkTyp, r.OldID, r.NewID, r.OldID2, r.NewID2, false, false);
}

// Only table rows that received a new ID are carried here, so SaveNewTableRows must have been on
// during the merge. The owner's ID in the record is already the new one.
void TUniversalSaveList::Update_SavedRowIDDefinition_ForChooseProps(TUniversalList* list,
                                                                    const TUniversalList* typList) const {
    if (!list || list->Count() == 0) return;
    for (const RcSavedNewTableRowMemory& r : FSavedNewTableRows)
        list->FindAndReplace_ChooseRowIDValues(r.ID, r.TablePropID, r.OldRowID, r.NewRowID, false, typList,
                                               false);
}

// ---- reporting identity changes
// --------------------------------------------------------------------------------

void TUniversalSaveList::AfterObjectIDChangeUpdate(int objectArt, bool isTypObject,
                                                   const TAfterIDChangeProc& proc) const {
    if (!proc) return;
    // The callback takes its values as old and new pairs: ID, second ID, property ID, and row or
    // column ID. A level that did not change is passed with the same value twice, one that does
    // not apply as 0.
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects) {
        if (isTypObject)
            proc(objectArt, r.OldTypID, r.NewTypID, 0, 0, 0, 0, 0, 0);
        else
            proc(objectArt, r.OldID, r.NewID, r.OldID2, uint8_t(r.NewID2), 0, 0, 0, 0);
    }
}

void TUniversalSaveList::AfterPropIDChangeUpdate(int objectArt, bool isTypObject,
                                                 const TAfterIDChangeProc& proc,
                                                 const TUniversalList* sourceObjectList) const {
    if (!proc) return;
    for (const RcSavedNewPropMemory& r : FSavedNewProps) {
        // For types one call per new property is enough, with the type ID standing in the place of
        // the object ID.
        if (isTypObject) {
            proc(objectArt, r.TypID, r.TypID, 0, 0, r.OldPropID, r.NewPropID, 0, 0);
        } else if (sourceObjectList && sourceObjectList->Count() > 0) {
            // For ordinary objects the change is reported once for each object of that type in the
            // given tree: two new properties and three such objects give six calls. Without a
            // source list nothing is reported.
            sourceObjectList->ForEachObject([&](TUniversalObject& o) {
                if (o.TypID() == r.TypID)
                    proc(objectArt, o.ID(), o.ID(), o.ID2(), o.ID2(), r.OldPropID, r.NewPropID, 0, 0);
            });
        }
    }
}

void TUniversalSaveList::AfterTableColIDChangeUpdate(int objectArt, bool isTypObject,
                                                     const TAfterIDChangeProc& proc) const {
    if (!proc) return;
    for (const RcSavedNewTableColMemory& r : FSavedNewTableCols) {
        // Type tables are reported under the type ID, others under the object ID. The column IDs
        // go into the last pair, behind the unchanged ID of the table property.
        const int32_t id = isTypObject ? r.TypID : r.ID;
        proc(objectArt, id, id, 0, 0, r.TablePropID, r.TablePropID, r.OldColID, r.NewColID);
    }
}

void TUniversalSaveList::AfterTableRowIDChangeUpdate(int objectArt, const TAfterIDChangeProc& proc) const {
    if (!proc) return;
    for (const RcSavedNewTableRowMemory& r : FSavedNewTableRows)
        proc(objectArt, r.ID, r.ID, r.ID2, r.ID2, r.TablePropID, r.TablePropID, r.OldRowID, r.NewRowID);
}

// Uses the places of the property IDs for zuordnungTyp, so a callback shared with the other
// reports has to know which of them is running.
void TUniversalSaveList::AfterZuordnungIDChangeUpdate(int objectArt, int32_t zuordnungTyp,
                                                      const TAfterIDChangeProc& proc) const {
    if (!proc) return;
    for (const RcSavedNewObjectMemory& r : FSavedNewObjects)
        proc(objectArt, r.OldID, r.NewID, r.OldID2, uint8_t(r.NewID2), zuordnungTyp, zuordnungTyp, 0, 0);
}

// ---- operations on the own tree
// --------------------------------------------------------------------------------

void TUniversalSaveList::TableReferenzUpdate_AfterTypSave(TUniversalList* objectList) {
    if (!objectList || objectList->Count() == 0) return;
    // For each saved type with a table among its properties, the objects of that type in the given
    // list have their short values matched against the type's properties again.
    ForEachObject([&](TUniversalObject& o) {
        const auto* saveObject = dynamic_cast<TUniversalSaveObject*>(&o);
        // The definition is read from the source and not from the copy, because the copy holds
        // only the changed properties. Copies without a source, for example after a deletion, are
        // skipped.
        const TUniversalObject* type = saveObject ? saveObject->SourceObject() : nullptr;
        if (!type || !type->Props()) return;
        bool hasTable = false;
        for (int i = 0; i < type->Props()->Count() && !hasTable; ++i)
            hasTable = type->Props()->Items(i)->PropertyKind() == pkTable;
        if (!hasTable) return;
        objectList->ForEachObject([&](TUniversalObject& target) {
            if (target.TypID() == type->TypID() && target.ShortProps())
                target.ShortProps()->ReferenzUpdate(type->Props());
        });
    });
}

// The result counts the objects found by their negative type ID; deletedChildCount counts what
// went with them. An object with two children and no other dependants gives 1 and 2. Dependants
// are objects elsewhere in the tree whose parent ID names a deleted object.
int TUniversalSaveList::RemoveObjects_WithNegativeTypID(int& deletedChildCount) {
    deletedChildCount = 0;
    int removed = 0;
    const auto countSubtree = [](const TUniversalObject& o) {
        return 1 + (o.ChildList() ? o.ChildList()->CountOfAllObjects() : 0);
    };
    while (TUniversalObject* first =
               SearchDepthFirst([](const TUniversalObject& o) { return o.TypID() < 0; }, false)) {
        // The identities whose dependants go too, with the deleted object's own subtree.
        std::vector<std::pair<int32_t, uint8_t>> identities;
        const auto collect = [&](TUniversalObject& o) {
            identities.emplace_back(o.ID(), o.ID2());
            if (o.ChildList())
                o.ChildList()->ForEachObject(
                    [&](TUniversalObject& d) { identities.emplace_back(d.ID(), d.ID2()); });
        };
        // Identities and sizes must be taken before the deletion, as the object and its subtree no
        // longer exist afterwards.
        collect(*first);
        deletedChildCount += countSubtree(*first) - 1;
        if (!eraseObject(first)) break;
        ++removed;
        // The list grows while it is walked, since each dependant adds its own identities, so
        // dependants of dependants are found too. That is why it runs by index and copies the
        // pair: growing may move the elements and would invalidate iterators and references.
        for (size_t i = 0; i < identities.size(); ++i) {
            const auto [id, id2] = identities[i];
            while (TUniversalObject* dependant = SearchObjectByParentID(id, id2, false)) {
                collect(*dependant);
                const int size = countSubtree(*dependant);
                // A dependant that cannot be deleted would be found again at once, so the search
                // for this identity ends here.
                if (!eraseObject(dependant)) break;
                deletedChildCount += size;
            }
        }
    }
    return removed;
}

bool TUniversalSaveList::RemoveObjects_WithNegativeParentIDOrZuordnungID() {
    return eraseAllMatching(
        *this, [](const TUniversalObject& o) { return o.ParentID() < 0 || o.ZuordnungNr() < 0; });
}

bool TUniversalSaveList::RemoveObjects_WithNegativeParentID() {
    return eraseAllMatching(*this, [](const TUniversalObject& o) { return o.ParentID() < 0; });
}

// Tests only the top level. Children with a negative parent ID below an object that remains are
// not touched.
bool TUniversalSaveList::RemoveOneLevelObjects_WithNegativeParentID() {
    bool any = false;
    for (int i = Count() - 1; i >= 0; --i)
        if (Get(i)->ParentID() < 0 && Delete(i)) any = true;
    return any;
}

bool TUniversalSaveList::RemoveTypes_WithNegativeTypImageLink() {
    return eraseAllMatching(*this, [](const TUniversalObject& o) { return o.ZuordnungNr() < 0; });
}

int TUniversalSaveList::RemoveShortProperties_WithNegativeID() {
    int removed = 0;
    ForEachObject([&](TUniversalObject& o) {
        // Whole values go first, then the rows of the tables that are left. One negative cell is
        // enough to remove its entire row, and the result adds up values and rows.
        removed += deleteMatching(o.ShortProps(), [](const TPropertyObject_Short& p) { return p.ID() < 0; });
        removed += removeRowsWithCell(o.ShortProps(),
                                      [](const TPropertyObject_Short& cell) { return cell.ID() < 0; });
    });
    return removed;
}

bool TUniversalSaveList::RemoveProperties_WithNegativeUnitID() {
    int removed = 0;
    ForEachObject([&](TUniversalObject& o) {
        removed += deleteMatching(o.Props(),
                                  [](const TPropertyObject& p) { return p.HasProperty_NegativeUnitID(); });
    });
    return removed > 0;
}

bool TUniversalSaveList::RemoveProperties_WithNegativeChooseObjectID() {
    int removed = 0;
    ForEachObject([&](TUniversalObject& o) {
        // Checks the columns of long tables as well as the properties themselves, so a table can
        // stay while one of its columns goes.
        removed += deleteDefinitions(o.Props(), [](const TPropertyObject& p) {
            const auto* choice = dynamic_cast<const TPr_Choose*>(&p);
            return choice && choice->ChooseObjectID() < 0;
        });
    });
    return removed > 0;
}

// Negative row IDs can sit in three places: in the default values of a definition or column, in a
// short value, and in a cell of a short table. The result adds up the removals of all three; for a
// cell the whole row is removed.
int TUniversalSaveList::RemoveProperties_WithNegativeChooseRows() {
    int removed = 0;
    const auto negativeChoice = [](const TPropertyObject_Short& p) {
        const auto* choice = dynamic_cast<const TPr_Choose_Short*>(&p);
        return choice && holdsNegative(choice->ValueIDList());
    };
    ForEachObject([&](TUniversalObject& o) {
        removed += deleteDefinitions(o.Props(), [](const TPropertyObject& p) {
            const auto* choice = dynamic_cast<const TPr_Choose*>(&p);
            return choice && holdsNegative(choice->DefaultValueIDList());
        });
        removed += deleteMatching(o.ShortProps(), negativeChoice);
        removed += removeRowsWithCell(o.ShortProps(), negativeChoice);
    });
    return removed;
}

namespace {
// Applies the same test to definitions and to short values, so both kinds of link go by one rule.
// The link is removed as a whole together with its property, not just emptied.
int removeGraphicLinks(TUniversalList& tree, const std::function<bool(const UniGraphicLinkValue&)>& match) {
    int removed = 0;
    tree.ForEachObject([&](TUniversalObject& o) {
        removed += deleteMatching(o.Props(), [&](const TPropertyObject& p) {
            const auto* link = dynamic_cast<const TPr_GraphicLink*>(&p);
            return link && match(link->Link());
        });
        removed += deleteMatching(o.ShortProps(), [&](const TPropertyObject_Short& p) {
            const auto* link = dynamic_cast<const TPr_GraphicLink_Short*>(&p);
            return link && match(link->Link());
        });
    });
    return removed;
}
} // namespace

int TUniversalSaveList::RemoveGraphicLinks_WithNegativeLinkID() {
    return removeGraphicLinks(*this, [](const UniGraphicLinkValue& link) { return link.ZeichnungsID < 0; });
}

// A single negative entry in the list of construction IDs is enough to remove the link, even if
// the others are valid. An empty list never matches.
int TUniversalSaveList::RemoveGraphicLinks_WithNegativeConstructionID() {
    return removeGraphicLinks(
        *this, [](const UniGraphicLinkValue& link) { return holdsNegative(link.ConstructionIDList); });
}

bool TUniversalSaveList::RemoveServerSavedPropsWithNegativeCourceConditionID() {
    int removed = 0;
    ForEachObject([&](TUniversalObject& o) {
        // Properties with an ID of 0 or below stay, as do those marked as deleted, whatever their
        // condition refers to.
        removed += deleteMatching(o.Props(), [](const TPropertyObject& p) {
            return p.ID() > 0 && !p.Status_Deleted() && p.SourceConditionPropID() < 0;
        });
    });
    return removed > 0;
}

// Meant to run after properties were removed from the copies: top-level objects that have no
// change left, neither of their own nor below them, are dropped from the list to be sent.
int TUniversalSaveList::UpdateObjectsToSaveAfterPropRemove() {
    int removed = 0;
    // An object whose children still carry changes stays, so that they are not lost.
    for (int i = Count() - 1; i >= 0; --i)
        if (!Get(i)->HasObjectChanges(stAllChanging, true, true) && Delete(i)) ++removed;
    return removed;
}

// Clears only the reference to the source and keeps the property. The data definitions 1 and 2 are
// checked separately, so a negative ID in one leaves the other alone, and an ID of 0 is not
// touched. Columns of long tables are included, child objects are not.
void TUniversalSaveList::PreparePropSourceIDs() {
    const auto prepare = [](TPropertyObject& p) {
        for (int dataDef = 1; dataDef <= 2; ++dataDef)
            if (p.PropSourceIDex(dataDef) < 0) p.DeletePropSourceValues(dataDef);
    };
    for (int i = 0; i < Count(); ++i) {
        TPropertyList* props = Get(i)->Props();
        if (!props) continue;
        for (int p = 0; p < props->Count(); ++p) {
            TPropertyObject* property = props->Items(p);
            prepare(*property);
            if (auto* table = dynamic_cast<TPr_Table*>(property))
                for (int c = 0; c < table->ColCount(); ++c)
                    prepare(*table->GetCol(c));
        }
    }
}
