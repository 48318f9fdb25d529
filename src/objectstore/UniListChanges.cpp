// Change tests, the filtered pre-order iteration, merging, reference search and renumbering of
// TUniversalList.
#include "objectstore/UniversalList.h"

#include "objectstore/PropertyList.h"
#include "objectstore/UniversalObject.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace {
// Depends on the declaration order of TSearchTyp, where the New, Changed, ToDelete and AllChanging
// entries of one group stand next to each other.
bool inRange(TSearchTyp t, TSearchTyp first, TSearchTyp last) {
    return t >= first && t <= last;
}

// Collects the tree in pre-order, each object directly before its descendants; SkipChildObjects
// relies on that order. The output holds plain pointers and owns nothing.
void flatten(TUniversalList& list, std::vector<TUniversalObject*>& out) {
    for (int i = 0; i < list.Count(); ++i) {
        TUniversalObject* object = list.Get(i);
        out.push_back(object);
        // Has to run before ChildList() is read, so that an object reporting children has its list
        // prepared and they are not left out of the walk.
        if (object->ChildsExists()) object->PrepareChildList();
        if (object->ChildList()) flatten(*object->ChildList(), out);
    }
}
} // namespace

// The filter selects which parts are looked at: stObjectAllChanging covers the four tests on the
// object itself, stRefChanged asks only the references, and stAllChanging asks everything. A
// negative ID or type ID marks something new. The first hit ends the test, and testAllChildLists
// has an effect only together with testOwnChildList.
bool TUniversalObject::HasObjectChanges(TSearchTyp t, bool testOwnChildList, bool testAllChildLists) const {
    if (t == stAll) return true;
    const bool all = t == stAllChanging;
    const bool objectAll = all || t == stObjectAllChanging;
    if ((objectAll || t == stObjectNew) && FID < 0) return true;
    if ((objectAll || t == stObjectTypNew) && FTypID < 0) return true;
    if ((objectAll || t == stObjectChanged) && Status_Changed()) return true;
    if ((objectAll || t == stObjectToDelete) && Status_Deleted()) return true;
    if ((all || inRange(t, stPropertyNew, stPropertyAllChanging)) && FProps && FProps->HasListChanges(t))
        return true;
    if ((all || inRange(t, stProperty_ShortNew, stProperty_ShortAllChanging)) && FShortProps &&
        FShortProps->HasListChanges(t))
        return true;
    if ((all || inRange(t, stRefNew, stRefAllChanging)) && FRefs && FRefs->HasListChanges(t)) return true;
    return testOwnChildList && FChildList && FChildList->HasListChanges(t, testAllChildLists);
}

bool TUniversalObject::HasObjectServerInfo(TServerInfos serverInfos, bool testOwnChildList,
                                           bool testAllChildLists) const {
    // The argument is a bit mask, not a single value: siError is 11 and so stands for 0x800.
    // siNone has a bit too, so a mask containing bit 0 also finds objects without any server
    // message.
    if (serverInfos & UniServerInfoSet(FServerInfo)) return true;
    if ((FProps && FProps->HasListServerInfo(serverInfos)) ||
        (FShortProps && FShortProps->HasListServerInfo(serverInfos)) ||
        (FRefs && FRefs->HasListServerInfo(serverInfos)))
        return true;
    return testOwnChildList && FChildList && FChildList->HasListServerInfo(serverInfos, testAllChildLists);
}

bool TUniversalList::HasListServerInfo(TServerInfos serverInfos, bool testChildLists) const {
    for (const TUniversalObject* object : FItems) {
        // Both child flags are false because the descent is made by this loop; passing true would
        // test the same child lists twice.
        if (object->HasObjectServerInfo(serverInfos, false, false)) return true;
        if (testChildLists && object->ChildList() &&
            object->ChildList()->HasListServerInfo(serverInfos, true))
            return true;
    }
    return false;
}

// Stops at the first hit. Without testChildLists only the objects directly in this list are
// examined; with it the recursion passes true on and so reaches every level of the child lists
// present. An empty list gives false.
bool TUniversalList::HasListChanges(TSearchTyp searchTyp, bool testChildLists) const {
    for (const TUniversalObject* object : FItems) {
        if (object->HasObjectChanges(searchTyp, false, false)) return true;
        if (testChildLists && object->ChildList() && object->ChildList()->HasListChanges(searchTyp, true))
            return true;
    }
    return false;
}

int TUniversalList::CalcListWithChanges(TSearchTyp searchTyp) const {
    int count = 0;
    SearchDepthFirst(
        [&](const TUniversalObject& o) {
            if (o.HasObjectChanges(searchTyp, false, false)) ++count;
            // Returning false keeps SearchDepthFirst going; a true would end the walk at the first
            // changed object. An object with several kinds of change is counted once.
            return false;
        },
        false);
    return count;
}

namespace {
// Fills two groups of counters. The plain ones include every object, while the only-counters leave
// out whatever lies below a deleted object and put each remaining object in at most one class:
// deleted before new before changed. A deleted parent with two children, one of them new, gives
// all 3, newObjects 1, deleted 1, deletedChildren 2, onlyDeleted 1 and onlyNew 0.
void countStatus(const TUniversalList& list, bool isTypList, bool belowDeleted,
                 TUniversalList::TObjectStatusCounts& c) {
    for (int i = 0; i < list.Count(); ++i) {
        const TUniversalObject& o = *list.Get(i);
        const bool isNew = o.ID() < 0 || (isTypList && o.TypID() < 0);
        ++c.all;
        c.newObjects += isNew;
        c.changed += o.Status_Changed();
        c.deleted += o.Status_Deleted();
        if (belowDeleted) {
            ++c.deletedChildren;
        } else {
            c.onlyNew += isNew && !o.Status_Deleted();
            c.onlyChanged += o.Status_Changed() && !isNew && !o.Status_Deleted();
            c.onlyDeleted += o.Status_Deleted();
        }
        // Once an ancestor is deleted the flag stays set for the whole subtree, however its
        // members are marked themselves.
        if (o.ChildList()) countStatus(*o.ChildList(), isTypList, belowDeleted || o.Status_Deleted(), c);
    }
}
} // namespace

TUniversalList::TObjectStatusCounts TUniversalList::CountOfAllObjectStatus(bool isTypList) const {
    TObjectStatusCounts counts;
    countStatus(*this, isTypList, false, counts);
    return counts;
}

void TUniversalList::UpdateImageIndex_WithTypList(const TUniversalList* typList, bool onlyOneLevel) {
    if (!typList) return;
    SearchDepthFirst(
        [&](const TUniversalObject& match) {
            // SearchDepthFirst hands out const references; the cast is possible because this
            // method itself is not const and changes only objects of its own tree.
            auto& o = const_cast<TUniversalObject&>(match);
            const TUniversalObject* type = typList->SearchObjectByTypID(o.TypID(), false);
            // A type missing from typList resets both indexes to 0 instead of keeping the old
            // image.
            o.SetImageIndex(type ? type->ImageIndex() : 0);
            o.SetSelectedIndex(type ? type->SelectedIndex() : 0);
            return false;
        },
        onlyOneLevel);
}

// Yields the latest change date found, or 0.0 when there is none. With testOnlyObjects false the
// property and short property lists take part as well; the references are not consulted.
double TUniversalList::MaxItemDate(bool testOnlyObjects, bool onlyOneLevel) const {
    double latest = 0.0;
    SearchDepthFirst(
        [&](const TUniversalObject& o) {
            latest = std::max(latest, o.LastUpdate());
            if (!testOnlyObjects) {
                if (o.Props()) latest = std::max(latest, o.Props()->MaxItemDate());
                if (o.ShortProps()) latest = std::max(latest, o.ShortProps()->MaxItemDate());
            }
            return false;
        },
        onlyOneLevel);
    return latest;
}

double TUniversalList::MaxItemDateByParent(int32_t parentID) const {
    double latest = 0.0;
    SearchDepthFirst(
        [&](const TUniversalObject& o) {
            // Compares the parent ID alone, so parents that differ only in their second ID part
            // are taken together.
            if (o.ParentID() == parentID) latest = std::max(latest, o.LastUpdate());
            return false;
        },
        false);
    return latest;
}

// Starts an iteration: call this, then GetNextObject until it returns null, or
// DeInitializeSearchNext when leaving early. The state lives in the list itself, so only one such
// iteration per list can run at a time, and a second start discards the first.
void TUniversalList::InitializeSearchNext(TSearchTyp searchTyp, TOrderKind searchOrderKind) {
    FGet_UniListSearchTyp = searchTyp;
    FGet_UniListSearchArray.clear();
    flatten(*this, FGet_UniListSearchArray);
    // GetNextObject advances before it reads, so -1 makes index 0 the first object.
    FGet_UniListLastIndex = -1;
    // 0 means a single pass over all objects, 1 the first of two passes that leaves out deleted
    // objects, and 2 the second pass that returns only those.
    FSearchNextKind = searchOrderKind == orDeletedLast ? 1 : 0;
}

// Moves forward until an object passes the filter and the rule of the current pass. With
// orDeletedLast and the objects A, B (deleted), C, the first pass returns A and C, then the index
// is rewound and the second pass returns B.
TUniversalObject* TUniversalList::GetNextObject() {
    for (;;) {
        if (FGet_UniListSearchArray.empty()) return nullptr;
        ++FGet_UniListLastIndex;
        if (FGet_UniListLastIndex >= int(FGet_UniListSearchArray.size())) {
            if (FSearchNextKind == 1) {
                FSearchNextKind = 2;
                FGet_UniListLastIndex = -1;
                continue;
            }
            // Empties the array, so further calls after the end return null at the check on top
            // instead of starting over.
            DeInitializeSearchNext();
            return nullptr;
        }
        TUniversalObject* object = FGet_UniListSearchArray[size_t(FGet_UniListLastIndex)];
        if (FGet_UniListSearchTyp != stAll && !object->HasObjectChanges(FGet_UniListSearchTyp, false, false))
            continue;
        if (FSearchNextKind == 1 && object->Status_Deleted()) continue;
        if (FSearchNextKind == 2 && !object->Status_Deleted()) continue;
        return object;
    }
}

// Leaves out the descendants of the object returned last. Since the array is in pre-order they
// follow it directly, and each one has a parent ID already in the set. With IDs 5, 6 (parent 5), 7
// (parent 6) and 8 (parent 0), a call at 5 moves the index to 7, and the next object considered is
// 8.
void TUniversalList::SkipChildObjects() {
    int index = FGet_UniListLastIndex;
    if (index < 0 || index >= int(FGet_UniListSearchArray.size())) return;
    std::unordered_set<int32_t> skipped{FGet_UniListSearchArray[size_t(index)]->ID()};
    while (index + 1 < int(FGet_UniListSearchArray.size()) &&
           skipped.count(FGet_UniListSearchArray[size_t(index + 1)]->ParentID())) {
        ++index;
        skipped.insert(FGet_UniListSearchArray[size_t(index)]->ID());
    }
    // Points at the last skipped entry, not behind it, because GetNextObject increments first.
    FGet_UniListLastIndex = index;
}

void TUniversalList::DeInitializeSearchNext() {
    FGet_UniListSearchArray.clear();
    FGet_UniListSearchArray.shrink_to_fit();
    FGet_UniListLastIndex = -1;
    FSearchNextKind = 0;
}

void TUniversalList::MarkParentObject(TUniversalObject* object) {
    // An object in no list, or in a list without an owning object, has nothing to mark.
    if (!object || !object->ParentList()) return;
    if (TUniversalObject* owner = object->ParentList()->ParentObject()) owner->SetObjectStatusBit(8, true);
}

// The update number decides before the date. Source 7 against target 5 is newer whatever the dates
// say, and equal numbers are never newer even with a later date. Only when the target has the
// higher number does a later source date still win. With timeOnly the numbers are ignored.
bool UniIsSourceNewer(const TUniversalObject& source, const TUniversalObject& target, bool timeOnly) {
    if (timeOnly) return target.LastUpdate() < source.LastUpdate();
    if (target.UpdateNr() < source.UpdateNr()) return true;
    if (target.UpdateNr() == source.UpdateNr()) return false;
    return target.LastUpdate() < source.LastUpdate();
}

// ---- merging
// -------------------------------------------------------------------------------------------------

namespace {

// Date-time values count days, so a span of seconds is divided by 86400.
constexpr double fiveSeconds = 5.0 / 86400.0;

// Long properties: replaced when neither side insists on its version, the numbers differ and the source is
// later.
bool longReplaceable(const TCustomPropertyObject& source, const TCustomPropertyObject& target) {
    return source.PropServerInfo() != siOverWriteNewerVersion &&
           target.PropServerInfo() != siOverWriteNewerVersion && source.UpdateNr() != target.UpdateNr() &&
           source.LastUpdate() > target.LastUpdate();
}

// Short values: as long ones, or whenever the source is more than five seconds later.
bool shortReplaceable(const TCustomPropertyObject& source, const TCustomPropertyObject& target) {
    // Tested first because this mark on either side must block both routes below, including the
    // one that looks at time alone.
    if (source.PropServerInfo() == siOverWriteNewerVersion ||
        target.PropServerInfo() == siOverWriteNewerVersion)
        return false;
    // With equal update numbers, a source 3 seconds later is left alone and one 6 seconds later
    // replaces the target.
    return (source.UpdateNr() != target.UpdateNr() && source.LastUpdate() > target.LastUpdate()) ||
           source.LastUpdate() > target.LastUpdate() + fiveSeconds;
}

// Brings the entries of one list into another by ID, adding missing ones and replacing those the
// test allows. Nothing is removed from the target. The changed flag is only ever raised, so
// several calls can share one flag.
template <class List, class Copy, class Replace, class Test>
void mergeProperties(const List* from, List& into, bool resetStatus, bool& changed, Copy copy,
                     Replace replace, Test replaceable) {
    if (!from) return;
    for (int i = 0; i < from->Count(); ++i) {
        const auto* source = from->Items(i);
        // An entry marked siError is never taken over, whether or not the target already has that
        // ID.
        if (source->PropServerInfo() == siError) continue;
        auto* target = into.SearchProperty(source->ID());
        // A hit of another kind counts as no hit, so its value is not overwritten with one of a
        // different kind.
        if (target && target->PropertyKind() != source->PropertyKind()) target = nullptr;
        if (!target) {
            target = copy(into, source);
        } else if (replaceable(*source, *target)) {
            replace(*target, *source);
        } else {
            continue;
        }
        if (target && resetStatus) target->ResetStatus(false, false);
        changed = true;
    }
}

// Covers only the attached lists, references in every case; callers reset the status of the object
// itself separately.
void resetAllStatus(TUniversalObject& object, bool withProperties) {
    if (object.Refs()) object.Refs()->ResetStatus();
    if (withProperties) {
        if (object.Props()) object.Props()->ResetStatus();
        if (object.ShortProps()) object.ShortProps()->ResetStatus();
    }
}

} // namespace

// Updates this object from source in one of two ways. Without useLastUpdateTimeProperties the
// properties travel with the object, and only when the object as a whole is newer. With it, the
// object data and each property are judged separately, so a newer property can arrive even though
// the object stays as it is. Both output flags are cleared first, which also holds for a null
// source or the object itself.
void TUniversalObject::Assign_OnlyNewerData(const TUniversalObject* source, bool assignProps,
                                            bool useLastUpdateTimeProperties, bool resetStatusAssignedData,
                                            bool assignData, bool assignImageIndex, bool& listObjectChanged,
                                            bool testOnlyLastUpdate, bool& onlySecurityChanged) {
    listObjectChanged = false;
    onlySecurityChanged = false;
    if (!source || source == this) return;
    if (UniIsSourceNewer(*source, *this, testOnlyLastUpdate) && FServerInfo != siOverWriteNewerVersion) {
        listObjectChanged = true;
        // Assign can overwrite these members, so they are kept beforehand and put back when the
        // caller did not ask for them.
        void* const data = FData;
        const uint16_t image = FImageIndex;
        const uint16_t selected = FSelectedIndex;
        // Properties are left out here when they are to be merged one by one below; copying them
        // now would overwrite entries that are newer on this side.
        Assign(source, assignProps && !useLastUpdateTimeProperties, false, 0);
        if (!assignData) FData = data;
        if (!assignImageIndex) {
            FImageIndex = image;
            FSelectedIndex = selected;
        }
        if (resetStatusAssignedData) {
            ResetStatus(false);
            // When the properties are merged singly their status must survive here, because they
            // may hold local changes; the merge resets only those it adds or replaces.
            resetAllStatus(*this, !useLastUpdateTimeProperties);
        }
    } else if (FUpdateNr == source->FUpdateNr && FSecurityValue != source->FSecurityValue) {
        // With equal update numbers only the security value is taken over, and the flag lets the
        // caller tell this case from a full update.
        FSecurityValue = source->FSecurityValue;
        listObjectChanged = true;
        onlySecurityChanged = true;
    }
    // From here on the merge runs regardless of whether the object itself was newer.
    if (!(useLastUpdateTimeProperties && assignProps)) return;
    mergeProperties(
        source->Props(), *PreparePropertyList(), resetStatusAssignedData, listObjectChanged,
        [](TPropertyList& into, const TPropertyObject* p) { return into.CopyItem(p); },
        [](TPropertyObject& target, const TPropertyObject& p) { target.Assign(p); }, longReplaceable);
    mergeProperties(
        source->ShortProps(), *PreparePropertyListShort(), resetStatusAssignedData, listObjectChanged,
        [](TPropertyList_Short& into, const TPropertyObject_Short* p) { return into.CopyItem(p); },
        [](TPropertyObject_Short& target, const TPropertyObject_Short& p) { target.Assign(p); },
        shortReplaceable);
}

// Overwrites without comparing age, unlike AddOrUpdate_WithTime. The match is sought only among
// the objects directly in this list: by type ID for type objects, otherwise by both ID parts, and
// the first one wins. Without a match a copy is added. The result is null for a null item or a
// failed copy.
TUniversalObject* TUniversalList::AddOrUpdate(const TUniversalObject* item, bool withProperties,
                                              bool isTypObject, bool doResetStatus) {
    if (!item) return nullptr;
    TUniversalObject* target = nullptr;
    for (TUniversalObject* o : FItems)
        if (isTypObject ? o->TypID() == item->TypID() : (o->ID() == item->ID() && o->ID2() == item->ID2())) {
            target = o;
            break;
        }
    if (target)
        target->Assign(item, withProperties, false, 0);
    else
        target = CopyItem(item, withProperties, false, 0);
    if (!target) return nullptr;
    if (withProperties && doResetStatus) resetAllStatus(*target, true);
    if (doResetStatus) target->ResetStatus(false);
    return target;
}

// Like AddOrUpdate, but an existing object takes only newer data. A caller that already knows the
// target passes it in searched and saves the lookup. All four output flags are cleared before
// anything else, so they are valid even when null is returned.
TUniversalObject* TUniversalList::AddOrUpdate_WithTime(const TUniversalObject* item, bool withProperties,
                                                       bool useLastUpdateTimeProperties, bool isTypObject,
                                                       bool& newObjectCreated, bool& listObjectChanged,
                                                       bool assignImageIndex, bool& imageIndexChanged,
                                                       bool& onlySecurityChanged, TUniversalObject* searched,
                                                       bool testOnlyLastUpdate) {
    newObjectCreated = listObjectChanged = imageIndexChanged = onlySecurityChanged = false;
    if (!item) return nullptr;
    TUniversalObject* target = searched;
    if (!target)
        for (TUniversalObject* o : FItems)
            if (isTypObject ? o->TypID() == item->TypID()
                            : (o->ID() == item->ID() && o->ID2() == item->ID2())) {
                target = o;
                break;
            }
    if (target) {
        const uint16_t image = target->ImageIndex();
        // Status is reset for whatever is taken over, while the data pointer of the existing
        // object is kept.
        target->Assign_OnlyNewerData(item, withProperties, useLastUpdateTimeProperties, true, false,
                                     assignImageIndex, listObjectChanged, testOnlyLastUpdate,
                                     onlySecurityChanged);
        imageIndexChanged = target->ImageIndex() != image;
        return target;
    }
    TUniversalObject* copy = CopyItem(item, withProperties, false, 0);
    if (!copy) return nullptr;
    if (TPropertyList* props = copy->Props())
        for (int i = props->Count() - 1; i >= 0; --i)
            if (props->Items(i)->PropServerInfo() == siError) props->Delete(i);
    if (TPropertyList_Short* shortProps = copy->ShortProps())
        for (int i = shortProps->Count() - 1; i >= 0; --i)
            if (shortProps->Items(i)->PropServerInfo() == siError) shortProps->Delete(i);
    resetAllStatus(*copy, true);
    copy->ResetStatus(false);
    newObjectCreated = listObjectChanged = true;
    return copy;
}

// Takes over every object of otherList one at a time. Type objects all go into the top list.
// Ordinary objects go into this list or, with searchParentObject, below the parent they name. An
// entry with ID or type ID 0 is skipped unless the caller accepts it, and UniAskUser decides only
// whether the user is told.
void TUniversalList::Update_WithOtherList(const TUniversalList* otherList, bool isTypList,
                                          bool acceptIDValue0, bool acceptTypIDValue0,
                                          bool searchParentObject) {
    if (!otherList || otherList->Count() == 0 || otherList == this) return;
    const TUniListStatus before = FListStatus;
    FListStatus = lsUpdating;
    const auto refuse = [](const char* pattern, const QString& name) {
        if (UniAskUser) ShowUniMessage(QString::fromUtf8(pattern).arg(name), mtUniError, mbUniOK);
    };
    TUniversalList* top = TopList();
    otherList->ForEachObject([&](const TUniversalObject& o) {
        if (isTypList) {
            if (o.TypID() == 0 && !acceptTypIDValue0)
                return refuse(
                    "Typ >%1< wird nicht übernommen, da TypID=0! (Keine eindeutige Zuordnung möglich)",
                    o.Name());
            top->AddOrUpdate(&o, true, true, true);
            return;
        }
        if (o.ID() == 0 && !acceptIDValue0)
            return refuse("Objekt >%1< wird nicht übernommen, da ID=0! (Keine eindeutige Zuordnung möglich)",
                          o.Name());
        if (o.TypID() == 0 && !acceptTypIDValue0)
            return refuse(
                "Objekt >%1< wird nicht übernommen, da TypID=0! (Keine eindeutige Zuordnung möglich)",
                o.Name());
        TUniversalList* into = this;
        if (searchParentObject) {
            TUniversalObject* parent =
                o.ParentID() != 0 ? top->SearchObjectByID(o.ParentID(), o.ParentID2(), false) : nullptr;
            // An object whose parent is 0 or cannot be found lands in the top list instead of
            // being lost.
            into = parent ? parent->PrepareChildList() : top;
        }
        into->AddOrUpdate(&o, true, false, true);
    });
    // When this call runs inside another update, the status stays lsUpdating so that the outer one
    // can finish; otherwise the list ends as lsReady.
    FListStatus = before == lsUpdating ? lsUpdating : lsReady;
}

// ---- reference search and renumbering
// ------------------------------------------------------------------------

namespace {
bool sameReferenceValue(const TPropertyObject_Short& wanted, const TPropertyObject_Short& stored) {
    const TPropertyKind k = wanted.PropertyKind();
    // Relies on the text kinds standing first in TPropertyKind, up to pkChar100. Only the kind of
    // the wanted value is looked at, and texts must agree exactly, including case.
    if (k <= pkChar100) return wanted.scalarText() == stored.scalarText();
    switch (k) {
    case pkDate:
    case pkTime:
    case pkDouble:
    case pkSingle:
    case pkMoney:
        return wanted.scalarReal() == stored.scalarReal();
    case pkByte:
    case pkSmallInt:
    case pkLongInt:
        return wanted.scalarInteger() == stored.scalarInteger();
    case pkBoolean:
        return wanted.scalarBoolean() == stored.scalarBoolean();
    default:
        return true; // not compared
    }
}
} // namespace

// Finds the first object whose references begin with the wanted values, compared by position.
// Wanted (A, B) matches stored (A, B, C) but not (B, A). An empty wanted list gives null, since it
// would otherwise match the first object that has references.
TUniversalObject* TUniversalList::SearchObjectByRef(const TPropertyList_Short* ref, bool onlyOneLevel) const {
    if (!ref || ref->Count() == 0) return nullptr;
    return SearchDepthFirst(
        [&](const TUniversalObject& o) {
            const TPropertyList_Short* refs = o.Refs();
            if (!refs || refs->Count() < ref->Count()) return false;
            for (int i = 0; i < ref->Count(); ++i)
                if (!sameReferenceValue(*ref->Items(i), *refs->Items(i))) return false;
            return true;
        },
        onlyOneLevel);
}

namespace {
bool partMatchesAt(const QString& text, qsizetype at, const QString& part) {
    // Keeps the loop below inside the text. An empty part fits at every position up to and
    // including the end.
    if (at < 0 || at + part.size() > text.size()) return false;
    for (qsizetype i = 0; i < part.size(); ++i)
        if (part[i] != QLatin1Char('?') && part[i] != text[at + i]) return false;
    return true;
}

qsizetype findPart(const QString& text, qsizetype from, qsizetype last, const QString& part) {
    // The last position is inclusive. For a part longer than the text it is negative, the loop
    // does not run and the result is -1.
    for (qsizetype at = from; at <= last; ++at)
        if (partMatchesAt(text, at, part)) return at;
    return -1;
}
} // namespace

// Three bits of searchStatus steer the comparison: bit 1 makes it case-sensitive, bit 2 ties the
// pattern to both ends of the text, and bit 3 turns the star into a wildcard. A question mark
// stands for any one character whatever the bits say.
bool UniMatchesSearchText(const QString& textIn, const QString& patternIn, uint32_t searchStatus) {
    if (patternIn == QLatin1String("*") || patternIn == QLatin1String("*.*")) return true;
    const bool caseSensitive = GetLongBit(searchStatus, 1);
    const QString text = caseSensitive ? textIn : textIn.toLower();
    const QString pattern = caseSensitive ? patternIn : patternIn.toLower();
    QStringList parts;
    if (GetLongBit(searchStatus, 3)) {
        const qsizetype star1 = pattern.indexOf(QLatin1Char('*'));
        const qsizetype star2 = star1 < 0 ? -1 : pattern.indexOf(QLatin1Char('*'), star1 + 1);
        if (star1 < 0)
            parts << pattern;
        else if (star2 < 0)
            parts << pattern.left(star1) << pattern.mid(star1 + 1);
        else
            parts << pattern.left(star1) << pattern.mid(star1 + 1, star2 - star1 - 1)
                  << pattern.mid(star2 + 1);
    } else {
        parts << pattern;
    }
    if (!GetLongBit(searchStatus, 2)) {
        qsizetype pos = 0;
        for (const QString& part : parts) {
            // Taking the leftmost hit is enough, since it leaves the most text for the parts that
            // follow. In "xabcyzq" the pattern "ab*yz" finds "ab" at 1, continues at 3 and finds
            // "yz" at 4.
            const qsizetype at = findPart(text, pos, text.size() - part.size(), part);
            if (at < 0) return false;
            pos = at + part.size();
        }
        return true;
    }
    const QString& first = parts.front();
    const QString& last = parts.back();
    if (!partMatchesAt(text, 0, first)) return false;
    if (parts.size() == 1)
        return pattern.contains(QLatin1Char('*')) ? partMatchesAt(text, text.size() - last.size(), last)
                                                  : text.size() == first.size();
    const qsizetype lastStart = text.size() - last.size();
    // The two ends must not share characters: "aba*ba" does not match "aba", because the last part
    // would start at 1, inside the first one of length 3.
    if (lastStart < first.size() || !partMatchesAt(text, lastStart, last)) return false;
    // The middle part has to lie wholly between the ends. For "a*b*c" in "axbyc" it may start at 1
    // to 3 and is found at 2.
    if (parts.size() == 3) return findPart(text, first.size(), lastStart - parts[1].size(), parts[1]) >= 0;
    return true;
}

// Compares references by position under the control of the search object: its references hold the
// wanted values, and its properties hold boolean flags saying which positions count. Bit 8 of its
// status reverses the test, so every selected position must then differ. For wanted (10, 20),
// flags (true, false) and stored (10, 99) the answer is true, and with bit 8 set it is false.
// Unlike SearchObjectByRef, both reference lists must have the same length.
bool UniMatchesRefValues(const TUniversalObject& object, const TUniversalObject& searchObject) {
    const TPropertyList_Short* wanted = searchObject.Refs();
    const TPropertyList* selected = searchObject.Props();
    const TPropertyList_Short* stored = object.Refs();
    if (!wanted || wanted->Count() == 0 || !selected || selected->Count() == 0 || !stored ||
        stored->Count() != wanted->Count())
        return false;
    const bool allDiffer = searchObject.GetObjectStatusBit(8);
    for (int i = 0; i < wanted->Count() && i < selected->Count(); ++i) {
        const TPropertyObject* flag = selected->Items(i);
        // A position without a true flag places no condition, so with no flag set at all every
        // object of matching length is accepted.
        if (flag->PropertyKind() != pkBoolean || !flag->scalarBoolean()) continue;
        const bool equal = wanted->Items(i)->CompareValue(stored->Items(i)) == 0;
        if (equal == allDiffer) return false;
    }
    return true;
}

namespace {
// Walks the whole tree and puts a copy of each match into resultList. Copies are added while the
// walk is still running, so the two lists must be different. resultCount is increased, not reset,
// which lets several searches add up; the return value speaks only for this call.
bool copyMatches(const TUniversalList& tree, TUniversalList& resultList, int& resultCount,
                 uint16_t selectedIndex, std::optional<int32_t> typID,
                 const std::function<bool(const TUniversalObject&)>& matches) {
    bool found = false;
    tree.SearchDepthFirst(
        [&](const TUniversalObject& o) {
            if (!matches(o)) return false;
            TUniversalObject* copy = resultList.CopyItem(&o, false, false, 0);
            if (!copy) return false;
            copy->SetSelectedIndex(selectedIndex);
            copy->SetStatus_Archiv(false);
            copy->SetStatus_X(false);
            if (typID) copy->SetTypID(*typID);
            ++resultCount;
            found = true;
            return false;
        },
        false);
    return found;
}
} // namespace

bool TUniversalList::SearchNameEx(const TUniversalObject& searchObject, TUniversalList& resultList,
                                  int& resultCount, uint16_t objectArtAsSelectedIndex,
                                  int32_t objectZuordnungTyp) const {
    const uint32_t status = uint32_t(searchObject.ObjectStatus_AsInteger());
    // These two bits choose by status bit 0 of the examined object: bit 5 admits objects where it
    // is clear, bit 6 those where it is set. With neither bit nothing can match, with both every
    // object goes on to the name test.
    const bool takeClear = GetLongBit(status, 5), takeSet = GetLongBit(status, 6);
    return copyMatches(*this, resultList, resultCount, objectArtAsSelectedIndex,
                       objectArtAsSelectedIndex == 7 ? std::optional<int32_t>(objectZuordnungTyp)
                                                     : std::nullopt,
                       [&](const TUniversalObject& o) {
                           const bool bit0 = o.GetObjectStatusBit(0);
                           return ((takeClear && !bit0) || (takeSet && bit0)) &&
                                  UniMatchesSearchText(o.Name(), searchObject.Name(), status);
                       });
}

bool TUniversalList::SearchRefEx(const TUniversalObject& searchObject, TUniversalList& resultList,
                                 int& resultCount, uint16_t objectArtAsSelectedIndex,
                                 int32_t objectZuordnungTyp) const {
    return copyMatches(*this, resultList, resultCount, objectArtAsSelectedIndex,
                       objectArtAsSelectedIndex != 0 ? std::optional<int32_t>(objectZuordnungTyp)
                                                     : std::nullopt,
                       [&](const TUniversalObject& o) { return UniMatchesRefValues(o, searchObject); });
}

namespace {
// Gives a copied property the state of one never saved: update number 0 and the default date,
// flagged both new and changed so that the change tests find it.
void markAsNewProperty(TCustomPropertyObject& property) {
    property.SetPropServerInfo(siNone);
    property.SetStatus_Deleted(false);
    property.SetStatus_Changed(true);
    property.SetStatus_New(true);
    property.SetUpdateNr(0);
    property.SetLastUpdate(UniDefaultLastUpdate);
}
} // namespace

// Copies the objects of itemList into this list as new, unsaved ones. With withChildLists it calls
// itself for each child list, so every copy is attached to the copy of its parent rather than to
// the original. An entry whose copy fails is left out together with its children.
void TUniversalList::AddAsNewItems(const TUniversalList* itemList, bool withProperties, bool withChildLists,
                                   bool autoID, bool propertyAutoID, bool nameNichtMehrfach,
                                   bool propertyIDUnveraendert,
                                   const std::function<void(const QString&)>& statusLabel,
                                   const std::function<void()>& progressStep, TUniversalList* mainTopList) {
    if (!itemList || itemList->Count() == 0) return;
    // Settled at the outermost call and handed down, so that free IDs are sought across the whole
    // target tree and not in a single child list.
    if (!mainTopList) mainTopList = TopList();
    ReserveCapacity(itemList->Count());
    const TUniversalObject* parent = ParentObject();
    const bool parentFlag = parent && parent->GetObjectStatusBit(0);
    for (int i = 0; i < itemList->Count(); ++i) {
        const TUniversalObject* item = itemList->Get(i);
        if (statusLabel) statusLabel(QStringLiteral("Bearbeite: ") + item->Name());
        if (progressStep) progressStep();
        int32_t id = 0;
        uint8_t id2 = 0;
        // ID and name are worked out before CopyItem, because the copy enters the list with the
        // values of its source and would otherwise take part in the search for a free ID or a
        // unique name.
        if (autoID) mainTopList->FindNextFreeID(id, id2);
        const QString name =
            nameNichtMehrfach ? FindName_AlsEindeutig(item->Name(), false, false, false) : item->Name();
        TUniversalObject* copy = CopyItem(item, false, false, 0);
        if (!copy) continue;
        if (autoID) {
            copy->SetID(id);
            copy->SetID2(id2);
        }
        copy->SetName(name);
        copy->SetParentID(parent ? parent->ID() : 0);
        copy->SetParentID2(parent ? parent->ID2() : 0);
        copy->SetServerInfo(siNone);
        // The reset comes before the status settings below; in the other order it could wipe out
        // the changed mark just set.
        copy->ResetStatus(false);
        copy->SetStatus_Changed(true);
        copy->SetProperties_Loaded(true);
        copy->SetObjectStatusBit(0, parentFlag);
        copy->SetUpdateNr(0);
        copy->SetLastUpdate(UniDefaultLastUpdate);
        if (withProperties) {
            if (const TPropertyList* props = item->Props()) {
                TPropertyList* target = copy->PreparePropertyList();
                for (int p = 0; p < props->Count(); ++p) {
                    TPropertyObject* property = target->CopyItem(props->Items(p));
                    if (!property) continue;
                    if (!propertyIDUnveraendert) {
                        // The old ID is cleared first so that it does not count as taken when the
                        // next free one is sought. Without propertyAutoID the property stays at 0.
                        property->SetIDQuietly(0);
                        if (propertyAutoID) property->SetIDQuietly(target->FindNextFreeID(-1));
                    }
                    markAsNewProperty(*property);
                }
            }
            // Short values keep their IDs in every case; the two property ID options apply only to
            // the long properties above.
            if (const TPropertyList_Short* values = item->ShortProps()) {
                TPropertyList_Short* target = copy->PreparePropertyListShort();
                for (int p = 0; p < values->Count(); ++p)
                    if (TPropertyObject_Short* value = target->CopyItem(values->Items(p)))
                        markAsNewProperty(*value);
            }
        }
        if (withChildLists && item->ChildList())
            copy->PrepareChildList()->AddAsNewItems(item->ChildList(), withProperties, withChildLists, autoID,
                                                    propertyAutoID, nameNichtMehrfach, propertyIDUnveraendert,
                                                    statusLabel, progressStep, mainTopList);
    }
}

// Changes the first object found in the whole tree, not all that carry the old type ID. False
// means that old and new are equal or that nothing was found.
bool TUniversalList::FindAndReplace_TypID(int32_t oldTypID, int32_t newTypID, bool setStatusChanged) {
    if (oldTypID == newTypID) return false;
    TUniversalObject* o = SearchObjectByTypID(oldTypID, false);
    if (!o) return false;
    // The flag is read before the setter and written back afterwards, so with setStatusChanged
    // false the object keeps the changed status it had, whatever the setter does to it.
    const bool changed = o->Status_Changed();
    o->SetTypID(newTypID);
    o->SetStatus_Changed(changed || setStatusChanged);
    return true;
}

// Both ID parts identify the object, and a difference in either one is enough to go ahead. This
// method does not itself adjust the parent IDs of the children; FindAndReplace_ParentID serves
// that purpose.
bool TUniversalList::FindAndReplace_ObjectID(int32_t oldID, int32_t newID, uint8_t oldID2, uint8_t newID2,
                                             bool setStatusChanged) {
    if (oldID == newID && oldID2 == newID2) return false;
    TUniversalObject* o = SearchObjectByID(oldID, oldID2, false);
    if (!o) return false;
    const bool changed = o->Status_Changed();
    o->SetID(newID);
    o->SetID2(newID2);
    o->SetStatus_Changed(changed || setStatusChanged);
    return true;
}

bool TUniversalList::FindAndReplace_ZuordnungNr(int32_t oldNr, int32_t newNr, bool setStatusChanged) {
    if (oldNr == newNr) return false;
    TUniversalObject* o = SearchObjectByZuordnungNr(oldNr, false);
    if (!o) return false;
    const bool changed = o->Status_Changed();
    o->SetZuordnungNr(newNr);
    o->SetStatus_Changed(changed || setStatusChanged);
    return true;
}

bool TUniversalList::FindAndReplace_ShortPropID(int32_t typID, int32_t oldPropID, int32_t newPropID,
                                                bool setStatusChanged, bool useTypID) {
    if (oldPropID == newPropID) return false;
    TPropertyObject_Short* p = SearchShortPropertyByID(typID, oldPropID, false, useTypID);
    if (!p) return false;
    // The status is touched only on request, so a renumbering without setStatusChanged does not
    // mark the value here.
    p->SetIDQuietly(newPropID);
    if (setStatusChanged) p->SetStatus_Changed(true);
    return true;
}

// Looks only at the objects directly in this list, but changes every one that has the type and the
// old sort order, where the ID variants stop at the first hit.
bool TUniversalList::FindAndReplace_SortOrder(int32_t typID, int32_t oldSortOrder, int32_t newSortOrder,
                                              bool setStatusChanged) {
    if (oldSortOrder == newSortOrder) return false;
    bool found = false;
    for (TUniversalObject* o : FItems)
        if (o->TypID() == typID && o->SortOrder() == oldSortOrder) {
            const bool changed = o->Status_Changed();
            o->SetSortOrder(newSortOrder);
            o->SetStatus_Changed(changed || setStatusChanged);
            found = true;
        }
    return found;
}

// Moves all objects of the tree that name the old parent, or only the first one with
// stopAfterFirstObject. Only the stored parent IDs change; the objects stay in the lists they are
// in. Equal old and new values are not sorted out beforehand, so true means that a match was
// found.
bool TUniversalList::FindAndReplace_ParentID(int32_t oldParentID, uint8_t oldParentID2, int32_t newParentID,
                                             uint8_t newParentID2, bool setStatusChanged,
                                             bool stopAfterFirstObject) {
    bool found = false;
    SearchDepthFirst(
        [&](const TUniversalObject& match) {
            if (match.ParentID() != oldParentID || match.ParentID2() != oldParentID2) return false;
            auto& o = const_cast<TUniversalObject&>(match);
            const bool changed = o.Status_Changed();
            o.SetParentID(newParentID);
            o.SetParentID2(newParentID2);
            o.SetStatus_Changed(changed || setStatusChanged);
            found = true;
            // The return value controls the walk: true ends it after this object, false goes on to
            // the next.
            return stopAfterFirstObject;
        },
        false);
    return found;
}
