// Change tests, the filtered pre-order iteration and the time figures of TUniversalList.
#include "objectstore/UniversalList.h"

#include "objectstore/PropertyList.h"
#include "objectstore/UniversalObject.h"

#include <algorithm>
#include <unordered_set>

namespace {
bool inRange(TSearchTyp t, TSearchTyp first, TSearchTyp last) { return t >= first && t <= last; }

void flatten(TUniversalList& list, std::vector<TUniversalObject*>& out) {
    for (int i = 0; i < list.Count(); ++i) {
        TUniversalObject* object = list.Get(i);
        out.push_back(object);
        if (object->ChildsExists()) object->PrepareChildList();
        if (object->ChildList()) flatten(*object->ChildList(), out);
    }
}
} // namespace

bool TUniversalObject::HasObjectChanges(TSearchTyp t, bool testOwnChildList, bool testAllChildLists) const {
    if (t == stAll) return true;
    const bool all = t == stAllChanging;
    const bool objectAll = all || t == stObjectAllChanging;
    if ((objectAll || t == stObjectNew) && FID < 0) return true;
    if ((objectAll || t == stObjectTypNew) && FTypID < 0) return true;
    if ((objectAll || t == stObjectChanged) && Status_Changed()) return true;
    if ((objectAll || t == stObjectToDelete) && Status_Deleted()) return true;
    if ((all || inRange(t, stPropertyNew, stPropertyAllChanging)) && FProps && FProps->HasListChanges(t)) return true;
    if ((all || inRange(t, stProperty_ShortNew, stProperty_ShortAllChanging)) && FShortProps &&
        FShortProps->HasListChanges(t))
        return true;
    if ((all || inRange(t, stRefNew, stRefAllChanging)) && FRefs && FRefs->HasListChanges(t)) return true;
    return testOwnChildList && FChildList && FChildList->HasListChanges(t, testAllChildLists);
}

bool TUniversalList::HasListChanges(TSearchTyp searchTyp, bool testChildLists) const {
    for (const TUniversalObject* object : FItems) {
        if (object->HasObjectChanges(searchTyp, false, false)) return true;
        if (testChildLists && object->ChildList() && object->ChildList()->HasListChanges(searchTyp, true)) return true;
    }
    return false;
}

int TUniversalList::CalcListWithChanges(TSearchTyp searchTyp) const {
    int count = 0;
    SearchDepthFirst([&](const TUniversalObject& o) {
        if (o.HasObjectChanges(searchTyp, false, false)) ++count;
        return false;
    }, false);
    return count;
}

double TUniversalList::MaxItemDate(bool testOnlyObjects, bool onlyOneLevel) const {
    double latest = 0.0;
    SearchDepthFirst([&](const TUniversalObject& o) {
        latest = std::max(latest, o.LastUpdate());
        if (!testOnlyObjects) {
            if (o.Props()) latest = std::max(latest, o.Props()->MaxItemDate());
            if (o.ShortProps()) latest = std::max(latest, o.ShortProps()->MaxItemDate());
        }
        return false;
    }, onlyOneLevel);
    return latest;
}

double TUniversalList::MaxItemDateByParent(int32_t parentID) const {
    double latest = 0.0;
    SearchDepthFirst([&](const TUniversalObject& o) {
        if (o.ParentID() == parentID) latest = std::max(latest, o.LastUpdate());
        return false;
    }, false);
    return latest;
}

void TUniversalList::InitializeSearchNext(TSearchTyp searchTyp, TOrderKind searchOrderKind) {
    FGet_UniListSearchTyp = searchTyp;
    FGet_UniListSearchArray.clear();
    flatten(*this, FGet_UniListSearchArray);
    FGet_UniListLastIndex = -1;
    FSearchNextKind = searchOrderKind == orDeletedLast ? 1 : 0;
}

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
            DeInitializeSearchNext();
            return nullptr;
        }
        TUniversalObject* object = FGet_UniListSearchArray[size_t(FGet_UniListLastIndex)];
        if (FGet_UniListSearchTyp != stAll && !object->HasObjectChanges(FGet_UniListSearchTyp, false, false)) continue;
        if (FSearchNextKind == 1 && object->Status_Deleted()) continue;
        if (FSearchNextKind == 2 && !object->Status_Deleted()) continue;
        return object;
    }
}

void TUniversalList::SkipChildObjects() {
    int index = FGet_UniListLastIndex;
    if (index < 0 || index >= int(FGet_UniListSearchArray.size())) return;
    std::unordered_set<int32_t> skipped{FGet_UniListSearchArray[size_t(index)]->ID()};
    while (index + 1 < int(FGet_UniListSearchArray.size()) &&
           skipped.count(FGet_UniListSearchArray[size_t(index + 1)]->ParentID())) {
        ++index;
        skipped.insert(FGet_UniListSearchArray[size_t(index)]->ID());
    }
    FGet_UniListLastIndex = index;
}

void TUniversalList::DeInitializeSearchNext() {
    FGet_UniListSearchArray.clear();
    FGet_UniListSearchArray.shrink_to_fit();
    FGet_UniListLastIndex = -1;
    FSearchNextKind = 0;
}

void TUniversalList::MarkParentObject(TUniversalObject* object) {
    if (!object || !object->ParentList()) return;
    if (TUniversalObject* owner = object->ParentList()->ParentObject()) owner->SetObjectStatusBit(8, true);
}

bool UniIsSourceNewer(const TUniversalObject& source, const TUniversalObject& target, bool timeOnly) {
    if (timeOnly) return target.LastUpdate() < source.LastUpdate();
    if (target.UpdateNr() < source.UpdateNr()) return true;
    if (target.UpdateNr() == source.UpdateNr()) return false;
    return target.LastUpdate() < source.LastUpdate();
}
