// What the property lists answer about their entries: change and server-answer tests, error entries,
// drawing links, visibility under conditions, order, enumeration and single values.
#include "objectstore/DataPropertyKinds.h"
#include "objectstore/ListPropertyKinds.h"
#include "objectstore/ListRules.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/TablePropertyKinds.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <algorithm>
#include <unordered_set>

namespace {

bool isAnyOf(TSearchTyp t, std::initializer_list<TSearchTyp> set) {
    for (TSearchTyp s : set)
        if (s == t) return true;
    return false;
}

// The three status bits of a property or a row against the filters that count for each of them.
bool statusMatches(const TPropertyChangeState& p, TSearchTyp t, std::initializer_list<TSearchTyp> forNew,
                   std::initializer_list<TSearchTyp> forChanged,
                   std::initializer_list<TSearchTyp> forDeleted) {
    // Each status bit counts only against its own filter set, so a property that is New but not
    // Changed passes stPropertyNew and fails stPropertyChanged. With several bits set, one
    // matching pair is enough.
    return (p.Status_New() && isAnyOf(t, forNew)) || (p.Status_Changed() && isAnyOf(t, forChanged)) ||
           (p.Status_Deleted() && isAnyOf(t, forDeleted));
}

// Walks the list in index order and returns the first entry that is of class Kind and passes
// match, or null. Entries of other classes fail the cast and are skipped without reaching match.
// The pointer stays owned by the list. Callers must name Kind explicitly, because it cannot be
// deduced from a lambda.
template <class Kind, class List>
Kind* firstOf(const List& list, const std::function<bool(const Kind&)>& match) {
    for (int i = 0; i < list.Count(); ++i)
        if (auto* p = dynamic_cast<Kind*>(list.Items(i)); p && match(*p)) return p;
    return nullptr;
}

// Same walk and cast as firstOf, but without an early exit, so match runs on every entry of class
// Kind.
template <class Kind, class List>
int countOf(const List& list, const std::function<bool(const Kind&)>& match) {
    int count = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (auto* p = dynamic_cast<Kind*>(list.Items(i)); p && match(*p)) ++count;
    return count;
}

// Both parts must fit: a construction id found in a link of another drawing is no hit, so the same
// id may occur in several drawings.
bool holdsConstruction(const UniGraphicLinkValue& link, int32_t constructionID, int32_t zeichnungsID) {
    return link.ZeichnungsID == zeichnungsID && link.ConstructionIDList.IndexOfNumber(constructionID) >= 0;
}

// A null list matches no link, which makes the SearchConstructionByList methods answer null for it
// instead of failing.
bool holdsConstructionList(const UniGraphicLinkValue& link, const TIntegerList* list, int32_t zeichnungsID) {
    return list && link.ZeichnungsID == zeichnungsID && link.ConstructionIDList.CompareList(*list);
}

// Appends to destination without clearing it first, so a caller who wants only the changes must
// pass an empty list. The copies belong to destination, but each one points back to its original
// through SourceProperty, so the source list has to outlive any use of that pointer. An entry
// whose copy fails is left out and the walk goes on.
template <class List, class Destination>
void copyChanged(const List& list, Destination* destination, TSearchTyp searchTyp) {
    if (!destination) return;
    for (int i = 0; i < list.Count(); ++i) {
        auto* item = list.Items(i);
        if (!item->HasPropertyChanges(searchTyp)) continue;
        auto* copy = destination->CopyItem(item);
        if (!copy) continue;
        copy->SetSourceProperty(item);
        // The copy starts without a server answer, except for siOverWriteNewerVersion, which must
        // survive the copying.
        if (copy->PropServerInfo() != siOverWriteNewerVersion) copy->SetPropServerInfo(siNone);
    }
}

// UniGapSort sees only indexes. Both callbacks therefore go to the live list, so that a comparison
// after an exchange reads the entries at their new places.
template <class List, class OutOfOrder> void gapSortList(List& list, OutOfOrder outOfOrder) {
    UniGapSort(
        list.Count(), [&](int a, int b) { return outOfOrder(list.Items(a), list.Items(b)); },
        [&](int a, int b) { list.Exchange(a, b); });
}

// Calls proc for the list start, then a start and end pair for each item, then the list end; two
// items give six calls. The list calls carry a null item and the owner, while the item calls carry
// the item's own parent object, which may be null. The same uniTxt goes through all calls, so text
// can be built up across them.
void enumerate(const TUniEnumProc& proc, TCustomPropertyObject* const* items, int count,
               TUniversalObject* owner, TPropertyList* props, TPropertyList_Short* shortProps,
               TUniDataDef start, TUniDataDef end, TUniDataDef itemStart, TUniDataDef itemEnd,
               QString& uniTxt) {
    proc(start, owner ? owner->ParentList() : nullptr, owner, props, shortProps, nullptr, uniTxt);
    for (int i = 0; i < count; ++i) {
        TUniversalObject* parent = items[i]->ParentObject();
        TUniversalList* parentList = parent ? parent->ParentList() : nullptr;
        proc(itemStart, parentList, parent, props, shortProps, items[i], uniTxt);
        proc(itemEnd, parentList, parent, props, shortProps, items[i], uniTxt);
    }
    proc(end, owner ? owner->ParentList() : nullptr, owner, props, shortProps, nullptr, uniTxt);
}

// Takes a snapshot of plain pointers in the common base class, which lets enumerate serve both
// lists. Entries added during the enumeration are not visited, and the ones in the snapshot must
// stay alive until it ends.
template <class List> std::vector<TCustomPropertyObject*> itemsOf(const List& list) {
    std::vector<TCustomPropertyObject*> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Items(i));
    return items;
}

} // namespace

// ---- change and server-answer queries
// -------------------------------------------------------------------------

bool TPropertyObject::HasPropertyChanges(TSearchTyp t) const {
    // stAll accepts unchanged properties too, so it has to be answered before any status bit is
    // looked at.
    if (t == stAll) return true;
    if (statusMatches(*this, t, {stAllChanging, stObjectAllChanging, stPropertyNew, stPropertyAllChanging},
                      {stAllChanging, stObjectAllChanging, stPropertyChanged, stPropertyAllChanging},
                      {stAllChanging, stObjectAllChanging, stPropertyToDelete, stPropertyAllChanging}))
        return true;
    // A table whose own bits do not match can still pass through its column definitions. Only the
    // filters listed below are handed on to the header row; stObjectAllChanging is not among them
    // and is decided by the table's own bits alone.
    if (PropertyKind() != pkTable) return false;
    const auto* table = dynamic_cast<const TPr_Table*>(this);
    return table && table->ColCount() > 0 &&
           isAnyOf(t, {stAllChanging, stPropertyNew, stPropertyChanged, stPropertyToDelete,
                       stPropertyAllChanging}) &&
           table->HeaderRow().HasListChanges(t);
}

// A value answers to the short and the reference filters, not to stPropertyNew and its relatives.
// A table value then asks its rows with the unchanged filter, so stTableRowNew or
// stPropertyAllChanging can only be met through a row, never by the value's own bits.
bool TPropertyObject_Short::HasPropertyChanges(TSearchTyp t) const {
    if (t == stAll) return true;
    if (statusMatches(*this, t,
                      {stAllChanging, stObjectAllChanging, stProperty_ShortNew, stProperty_ShortAllChanging,
                       stRefNew, stRefAllChanging},
                      {stAllChanging, stObjectAllChanging, stProperty_ShortChanged,
                       stProperty_ShortAllChanging, stRefChanged, stRefAllChanging},
                      {stAllChanging, stObjectAllChanging, stProperty_ShortToDelete,
                       stProperty_ShortAllChanging, stRefToDelete, stRefAllChanging}))
        return true;
    if (PropertyKind() != pkTable) return false;
    if (const auto* table = dynamic_cast<const TPr_Table_Short*>(this))
        for (int r = 0; r < table->RowCount(); ++r)
            if (table->GetRow(r)->HasListChanges(t)) return true;
    return false;
}

// The row filters stTableRowNew, stTableRowChanged and stTableRowToDelete each go with one bit,
// while the three collective filters accept any of them.
bool TRowPropertyList_Short::HasRowChanges(TSearchTyp t) const {
    return statusMatches(*this, t, {stAllChanging, stObjectAllChanging, stPropertyAllChanging, stTableRowNew},
                         {stAllChanging, stObjectAllChanging, stPropertyAllChanging, stTableRowChanged},
                         {stAllChanging, stObjectAllChanging, stPropertyAllChanging, stTableRowToDelete});
}

// Hides the base method rather than overriding it, since that one is not virtual. Called through a
// TPropertyList_Short pointer or reference, the answer covers the cells only and misses a row
// whose own status changed.
bool TRowPropertyList_Short::HasListChanges(TSearchTyp t) const {
    return TPropertyList_Short::HasListChanges(t) || HasRowChanges(t);
}

// Hides a non-virtual base method as HasListChanges does, so the static type of the row decides
// whether its own server answer is included.
bool TRowPropertyList_Short::HasListServerInfo(TServerInfos serverInfos) const {
    return TPropertyList_Short::HasListServerInfo(serverInfos) || HasRowServerInfo(serverInfos);
}

bool TPropertyObject::HasPropertyServerInfo(TServerInfos serverInfos) const {
    // UniServerInfoSet turns the single answer into a set, so the bitwise and tests whether it is
    // one of those asked for.
    if (serverInfos & UniServerInfoSet(PropServerInfo())) return true;
    if (PropertyKind() != pkTable) return false;
    // An exception while the columns are asked counts as no matching answer and does not reach the
    // caller.
    try {
        const auto* table = dynamic_cast<const TPr_Table*>(this);
        return table && table->HeaderRow().HasListServerInfo(serverInfos);
    } catch (const std::exception&) {
        return false;
    }
}

// The value's own answer comes first, then the rows in order up to the first hit. An exception
// during the row walk ends it and the result is false.
bool TPropertyObject_Short::HasPropertyServerInfo(TServerInfos serverInfos) const {
    if (serverInfos & UniServerInfoSet(PropServerInfo())) return true;
    if (PropertyKind() != pkTable) return false;
    try {
        if (const auto* table = dynamic_cast<const TPr_Table_Short*>(this))
            for (int r = 0; r < table->RowCount(); ++r)
                if (table->GetRow(r)->HasListServerInfo(serverInfos)) return true;
    } catch (const std::exception&) {
    }
    return false;
}

// A numeric property answers from its own unit, where 0 does not count as negative. A table asks
// its columns through this same method, so one column with unit -3 is enough to make the whole
// table answer true.
bool TPropertyObject::HasProperty_NegativeUnitID() const {
    if (const auto* numeric = dynamic_cast<const TPr_CustomNum*>(this)) return numeric->UnitDefID() < 0;
    if (const auto* table = dynamic_cast<const TPr_Table*>(this))
        for (int c = 0; c < table->ColCount(); ++c)
            if (table->GetCol(c)->HasProperty_NegativeUnitID()) return true;
    return false;
}

void TPropertyList::GetListWithChanges(TPropertyList* destination, TSearchTyp searchTyp) const {
    copyChanged(*this, destination, searchTyp);
}

void TPropertyList_Short::GetListWithChanges(TPropertyList_Short* destination, TSearchTyp searchTyp) const {
    copyChanged(*this, destination, searchTyp);
}

void TPropertyList::SetAllProps_Status_Changed() {
    for (auto& item : FItems)
        item->SetStatus_Changed(true);
}

int TPropertyList::CountOfPropViewObjects() const {
    int count = 0;
    for (const auto& item : FItems)
        count += item->IsPropertyToView();
    return count;
}

// ---- single values
// ---------------------------------------------------------------------------------------------

QString TPropertyList::GetStringValueByPropertyName(const QString& propertyName) const {
    const int index = IndexOfName(propertyName);
    // The kind is tested before the text is read. An unknown name and a property of another kind
    // both give an empty string, so the caller cannot tell them from an empty text.
    if (index < 0 || !UniIsTextKind(FItems[size_t(index)]->PropertyKind())) return QString();
    return FItems[size_t(index)]->scalarText();
}

int32_t TPropertyList::GetIntegerValueByPropertyName(const QString& propertyName) const {
    const int index = IndexOfName(propertyName);
    // 0 stands for an unknown name and for a non-integer kind as well as for a stored 0.
    if (index < 0 || !UniIsIntegerKind(FItems[size_t(index)]->PropertyKind())) return 0;
    return int32_t(FItems[size_t(index)]->scalarInteger());
}

double TPropertyList::GetDoubleValueByPropertyName(const QString& propertyName) const {
    const int index = IndexOfName(propertyName);
    // Integer properties are not converted here: they give 0.0 just as an unknown name does.
    if (index < 0 || !UniIsRealKind(FItems[size_t(index)]->PropertyKind())) return 0.0;
    return FItems[size_t(index)]->scalarReal();
}

TPr_Choose* TPropertyList::SearchPropertyByChooseID(int32_t chooseID) const {
    return firstOf<TPr_Choose>(*this, [&](const TPr_Choose& p) { return p.ChooseObjectID() == chooseID; });
}

TPr_Table* TPropertyList::SearchPropertyTableByChooseID(int32_t chooseID, TPropertyObject*& colProp) const {
    TPr_Table* found = nullptr;
    colProp = nullptr;
    // The loop has no early exit, so a later table overwrites an earlier hit. found and colProp
    // are set together and always belong to each other; within a table it is the first matching
    // column that counts.
    for (const auto& item : FItems)
        if (auto* table = dynamic_cast<TPr_Table*>(item.get()))
            if (TPr_Choose* column = table->HeaderRow().SearchPropertyByChooseID(chooseID)) {
                found = table;
                colProp = column;
            }
    return found;
}

int32_t TPropertyList::MaxPropSortOrder() const {
    // Starting at 0 makes 0 the lower bound: an empty list gives 0, and so do the orders -5 and
    // -2.
    int32_t largest = 0;
    for (const auto& item : FItems)
        largest = std::max<int32_t>(largest, item->PropSortOrder());
    return largest;
}

namespace {
// Serves both CalcMaxValue and CalcMinValue. valueToCalc is input and output, so one variable can
// be carried through many lists, but the caller must set it before the first call. With 10 in it
// and greater set, a value of 12 replaces it and answers true, while 10 or 8 leaves it and answers
// false. False therefore also means "no improvement", not just a missing value or an unsuitable
// kind.
bool calcExtreme(const TPropertyList_Short& list, int32_t propertyID, double& valueToCalc, bool greater) {
    const TPropertyObject_Short* value = list.SearchProperty(propertyID);
    if (!value) return false;
    const TPropertyKind k = value->PropertyKind();
    if (!UniIsIntegerKind(k) && !UniIsRealKind(k) && k != pkDate && k != pkTime) return false;
    // Date and time values are read as reals, like the real kinds; only the integer kinds need the
    // conversion.
    const double v = UniIsIntegerKind(k) ? double(value->scalarInteger()) : value->scalarReal();
    // The comparisons are negated so that a NaN on either side counts as not better and leaves
    // valueToCalc untouched.
    if (greater ? !(v > valueToCalc) : !(v < valueToCalc)) return false;
    valueToCalc = v;
    return true;
}
} // namespace

bool TPropertyList_Short::CalcMaxValue(int32_t propertyID, double& valueToCalc) const {
    return calcExtreme(*this, propertyID, valueToCalc, true);
}

bool TPropertyList_Short::CalcMinValue(int32_t propertyID, double& valueToCalc) const {
    return calcExtreme(*this, propertyID, valueToCalc, false);
}

// ---- error entries
// ---------------------------------------------------------------------------------------------

TPr_Error* TPropertyList::NewError(int32_t fehlerNummer, uint8_t schweregrad, const QString& sender,
                                   uint8_t fehlerObjektOrt, int32_t fehlerObjektIndex,
                                   const QString& fehlermeldungEinfach,
                                   const QString& fehlermeldungErweitert) {
    // All error entries are created with the same id 999 and name, so neither can tell them apart;
    // GetError looks for the object place and index instead. The new entry belongs to the list,
    // and the caller gets a plain pointer, or null when no entry could be made.
    auto* error = dynamic_cast<TPr_Error*>(NewItem(999, QStringLiteral("Fehler"), pkError));
    if (!error) return nullptr;
    error->FehlerNummer = fehlerNummer;
    error->Schweregrad = schweregrad;
    error->Sender = sender;
    error->FehlerObjektOrt = fehlerObjektOrt;
    error->FehlerObjektIndex = fehlerObjektIndex;
    error->FehlermeldungEinfach = fehlermeldungEinfach;
    error->FehlermeldungErweitert = fehlermeldungErweitert;
    return error;
}

TPr_Error* TPropertyList::GetError(uint8_t fehlerObjektOrt, int32_t fehlerObjektIndex) const {
    // Several errors may share the same place and index; the first in list order is returned.
    return firstOf<TPr_Error>(*this, [&](const TPr_Error& e) {
        return e.FehlerObjektOrt == fehlerObjektOrt && e.FehlerObjektIndex == fehlerObjektIndex;
    });
}

TPr_Error* TPropertyList::GetFirstError() const {
    return firstOf<TPr_Error>(*this, [](const TPr_Error&) { return true; });
}

int TPropertyList::CountOfAllErrorProps() const {
    return countOf<TPr_Error>(*this, [](const TPr_Error&) { return true; });
}

int TPropertyList::Delete_AllErrors() {
    int deleted = 0;
    // Runs backwards because a deletion shifts the entries behind it. With error, text, error,
    // index 2 goes first, index 0 is still valid afterwards, and the result is 2.
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[size_t(i)]->PropertyKind() == pkError && Delete(i)) ++deleted;
    return deleted;
}

void TPropertyList::Move_AllErrors_ToErrorList(TPropertyList* errorList) {
    // Handing the errors over to the same list does nothing, as does a null list.
    if (!errorList || errorList == this) return;
    for (int i = Count() - 1; i >= 0; --i) {
        if (FItems[size_t(i)]->PropertyKind() != pkError) continue;
        // Release takes the entry out of this list before the other one becomes its owner, so it
        // is never owned twice. When Add answers null the walk stops, and the errors at lower
        // indexes stay here.
        std::unique_ptr<TPropertyObject> error = Release(i);
        if (error && !errorList->Add(std::move(error))) break;
    }
}

// ---- drawing links
// ---------------------------------------------------------------------------------------------

int TPropertyList::CountOfAllCADConstructions() const {
    return countOf<TPr_GraphicLink>(*this, [](const TPr_GraphicLink&) { return true; });
}

TPr_GraphicLink* TPropertyList::NewCADConstruction(int32_t constructionID, int32_t zeichnungsID) {
    // The id comes from FindNextFreeID, searching from -1, and the name stays empty. The list owns
    // the new link.
    auto* link = dynamic_cast<TPr_GraphicLink*>(NewItem(FindNextFreeID(-1), QString(), pkGraphicLink));
    if (!link) return nullptr;
    UniGraphicLinkValue& value = link->EditLink();
    value.ZeichnungsID = zeichnungsID;
    // Clearing first guarantees that the link holds exactly this one construction.
    value.ConstructionIDList.Clear();
    value.ConstructionIDList.NewItem(constructionID);
    return link;
}

TPr_GraphicLink* TPropertyList::FindFirstCADConstruction() const {
    return firstOf<TPr_GraphicLink>(*this, [](const TPr_GraphicLink&) { return true; });
}

TPr_GraphicLink* TPropertyList::FindFirstUnAssignedCADConstruction(const TPropertyList_Short* values) const {
    // Without a value list the answer is null, not the first link.
    if (!values) return nullptr;
    // A link counts as assigned when a value carries the same id. With links 4 and 7 and a value
    // for 4 only, link 7 is returned.
    return firstOf<TPr_GraphicLink>(*this,
                                    [&](const TPr_GraphicLink& p) { return values->IndexOfID(p.ID()) < 0; });
}

TPr_GraphicLink* TPropertyList::SearchConstruction(int32_t constructionID, int32_t zeichnungsID) const {
    return firstOf<TPr_GraphicLink>(*this, [&](const TPr_GraphicLink& p) {
        return holdsConstruction(p.Link(), constructionID, zeichnungsID);
    });
}

TPr_GraphicLink* TPropertyList::SearchConstructionByList(const TIntegerList* list,
                                                         int32_t zeichnungsID) const {
    return firstOf<TPr_GraphicLink>(
        *this, [&](const TPr_GraphicLink& p) { return holdsConstructionList(p.Link(), list, zeichnungsID); });
}

int TPropertyList_Short::CADConstructionCount(uint8_t graphicTyp) const {
    return countOf<TPr_GraphicLink_Short>(*this, [&](const TPr_GraphicLink_Short& p) {
        return graphicTyp == 0 || p.Link().GraphicTyp == graphicTyp;
    });
}

TPr_GraphicLink_Short* TPropertyList_Short::SearchConstruction(int32_t constructionID,
                                                               int32_t zeichnungsID) const {
    return firstOf<TPr_GraphicLink_Short>(*this, [&](const TPr_GraphicLink_Short& p) {
        return holdsConstruction(p.Link(), constructionID, zeichnungsID);
    });
}

TPr_GraphicLink_Short* TPropertyList_Short::SearchConstructionByList(const TIntegerList* list,
                                                                     int32_t zeichnungsID) const {
    return firstOf<TPr_GraphicLink_Short>(*this, [&](const TPr_GraphicLink_Short& p) {
        return holdsConstructionList(p.Link(), list, zeichnungsID);
    });
}

TPr_GraphicLink_Short* TPropertyList_Short::GetFirstGraphicLink(int32_t zeichnungsID) const {
    return firstOf<TPr_GraphicLink_Short>(
        *this, [&](const TPr_GraphicLink_Short& p) { return p.Link().ZeichnungsID == zeichnungsID; });
}

int TPropertyList_Short::GetSortedCADConstructionList(
    std::vector<TPr_GraphicLink_Short*>* destination) const {
    if (!destination) return -1;
    try {
        // Old content is dropped first. After -1 from the catch block the vector may be partly
        // filled and should not be used.
        destination->clear();
        for (const auto& item : FItems)
            if (auto* link = dynamic_cast<TPr_GraphicLink_Short*>(item.get())) destination->push_back(link);
        // Equal priorities keep the list's order.
        std::stable_sort(destination->begin(), destination->end(),
                         [](const TPr_GraphicLink_Short* a, const TPr_GraphicLink_Short* b) {
                             return a->Link().Priority < b->Link().Priority;
                         });
        return int(destination->size());
    } catch (const std::exception&) {
        return -1;
    }
}

// ---- visibility under conditions
// -------------------------------------------------------------------------------

bool TPropertyList::IsPropertyToView_ByCondition(int propIndex, bool isTypProperty) const {
    // For a type's own properties conditions are not evaluated; they are always shown.
    if (isTypProperty) return true;
    const TPropertyObject* property = Items(propIndex);
    // An index without a property also counts as visible, as does a property with no condition (id
    // 0).
    if (!property || property->SourceConditionPropID() == 0) return true;
    const TPropertyObject* condition = SearchProperty(property->SourceConditionPropID());
    // A chain that comes back to a property already tested counts as fulfilled.
    std::unordered_set<const TPropertyObject*> visited{property};
    // Follows the chain from condition to condition, and each one must hold. If property 10
    // depends on 20 and 20 on 30, a true 20 with a false 30 still hides 10. A condition id that is
    // not in the list ends the chain as fulfilled.
    while (condition && visited.insert(condition).second) {
        const auto* tested = dynamic_cast<const TPr_Condition*>(condition);
        if (!tested) return true;
        // A deleted condition never hides anything itself, but the walk goes on to the condition
        // it depends on.
        if (!tested->Status_Deleted() && !tested->Value_Condition()) return false;
        const int32_t next = tested->SourceConditionPropID();
        if (next == 0) return true;
        condition = SearchProperty(next);
    }
    return true;
}

// The chain is read from the type's definitions, the values from this list, matched by id. Without
// definitions, or without a condition on the property, it is visible.
bool TPropertyList_Short::IsShortPropertyToView_ByCondition(int32_t propID,
                                                            const TPropertyList* definitions) const {
    if (!definitions) return true;
    const TPropertyObject* definition = definitions->SearchProperty(propID);
    if (!definition || definition->SourceConditionPropID() == 0) return true;
    const TPropertyObject* condition = definitions->SearchProperty(definition->SourceConditionPropID());
    // This kind test covers the first link only; further links are judged by the class of their
    // value inside the loop.
    if (!condition || condition->PropertyKind() != pkCondition) return true;
    std::unordered_set<const TPropertyObject*> visited{definition};
    while (condition && visited.insert(condition).second) {
        const TPropertyObject_Short* value = SearchProperty(condition->ID());
        // A condition without a value in this list hides the property. This differs from the long
        // list, where a missing condition leaves it visible.
        if (!value) return false;
        const auto* tested = dynamic_cast<const TPr_Condition_Short*>(value);
        if (!tested) return true;
        // Tested before the deleted flag, so either of these status bits hides the property even
        // when the condition value is deleted or true.
        if (tested->GetPropStatusBit(1) || tested->GetPropStatusBit(2)) return false;
        if (!tested->Status_Deleted() && !tested->Value_Condition()) return false;
        // The next link comes from the definition, since the value only supplies the result of the
        // test.
        const int32_t next = condition->SourceConditionPropID();
        if (next == 0) return true;
        condition = definitions->SearchProperty(next);
    }
    return true;
}

// ---- order
// -----------------------------------------------------------------------------------------------------

void TPropertyList::CustomSort(const TPropCustomSortProc& propCustomSortProc) {
    // An empty function leaves the order as it is; calling it would throw std::bad_function_call.
    if (!propCustomSortProc) return;
    gapSortList(*this, propCustomSortProc);
}

void TPropertyList_Short::CustomSort(const TShortPropCustomSortProcEx& proc, int param) {
    if (!proc) return;
    // Binds param so that the three-argument procedure fits the two-argument test of gapSortList.
    gapSortList(*this, [&](const TPropertyObject_Short* a, const TPropertyObject_Short* b) {
        return proc(a, b, param);
    });
}

void TPropertyList::SortOrderSort() {
    // Ascending order. The strict comparison matters: two equal sort orders are not out of order
    // and cause no exchange.
    CustomSort([](const TPropertyObject* a, const TPropertyObject* b) {
        return a->PropSortOrder() > b->PropSortOrder();
    });
}

void TPropertyList::AlphaSort_ByPropertyNames(bool aToZ) {
    CustomSort([aToZ](const TPropertyObject* a, const TPropertyObject* b) {
        // Names are compared by the rules of the user's locale, so the order can differ from one
        // system to another.
        const bool greater = QString::localeAwareCompare(a->Name(), b->Name()) > 0;
        return aToZ ? greater : !greater;
    });
}

void TPropertyList::ConditionSort() {
    if (Count() < 2) return;
    // Each condition moves at most once in data without cycles; a second move ends the sort.
    std::unordered_set<const TPropertyObject*> moved;
    bool again = true;
    while (again) {
        again = false;
        // Every move shifts indexes, so the scan restarts from the front. Take A depending on -2,
        // followed by -2, which depends on -3, and then -3. The first pass puts -2 before A, the
        // second puts -3 before -2, and the third finds nothing left to move.
        for (int i = 0; i < Count(); ++i) {
            const int32_t conditionID = FItems[size_t(i)]->SourceConditionPropID();
            // Only negative condition ids are sorted; 0 means no condition, and positive ids keep
            // their place.
            if (conditionID >= 0) continue;
            const int conditionIndex = IndexOfID(conditionID);
            // Covers three cases at once: the condition is not in the list (a negative index),
            // already stands in front, or is the property itself.
            if (conditionIndex <= i) continue;
            // The set holds object addresses, which stay the same when entries change places. On a
            // second move of the same condition the sort stops with the order reached so far.
            if (!moved.insert(FItems[size_t(conditionIndex)].get()).second) return;
            Move(conditionIndex, i);
            again = i != Count() - 1;
            break;
        }
    }
}

// ---- enumeration
// -----------------------------------------------------------------------------------------------

void TPropertyList::EnumItems(const TUniEnumProc& uniEnumProc, QString& uniTxt) {
    if (!uniEnumProc) return;
    const std::vector<TCustomPropertyObject*> items = itemsOf(*this);
    // The short list slot stays null here and the long one is null in the other EnumItems, so the
    // callback can tell which kind of list it is in.
    enumerate(uniEnumProc, items.data(), int(items.size()), ParentObject(), this, nullptr,
              udd_PropertyList_Start, udd_PropertyList_End, udd_PropertyObject_Start, udd_PropertyObject_End,
              uniTxt);
}

void TPropertyList_Short::EnumItems(const TUniEnumProc& uniEnumProc, QString& uniTxt) {
    if (!uniEnumProc) return;
    const std::vector<TCustomPropertyObject*> items = itemsOf(*this);
    enumerate(uniEnumProc, items.data(), int(items.size()), ParentObject(), nullptr, this,
              udd_ShortPropertyList_Start, udd_ShortPropertyList_End, udd_ShortPropertyObject_Start,
              udd_ShortPropertyObject_End, uniTxt);
}
