/*
 * Keeps the ordered, owning lists of property definitions and of property values, and moves both
 * to and from tagged binary streams. A shared template base holds the items as unique_ptr and does
 * indexing, searching and removal, so the raw pointers it hands out stay valid only while the item
 * remains in its list. New items are appended after makeRoom has secured space. Loading creates
 * values without a source definition; ReferenzUpdate then ties them to a definition list by ID and
 * offers to delete those that no longer fit. Rows extend the value list with their own sort order,
 * status and size fields, stored behind the items.
 */
#include "objectstore/PropertyList.h"

#include "objectstore/ListRules.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/StoreTokens.h"
#include "objectstore/TablePropertyKinds.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalObject.h"

#include <algorithm>
#include <new>

namespace {

// An object without a parent yields an empty name, so the message texts below can be built without
// testing for null first.
QString nameOf(const TUniversalObject* object) {
    return object ? object->Name() : QString();
}

const QString hintReload =
    QStringLiteral("\r\nHinweis: Sie sollten schnellstmöglich Ihre lokalen Daten verwerfen und neu "
                   "vom Server laden!");

// The stored count only reserves room; it is trusted no further than the bytes that remain.
void reserveStoredCount(int32_t count, const TUniStream& stream, const std::function<bool(int)>& reserve) {
    // Requires 8 remaining bytes per announced item: a count of 1000 reserves only if at least
    // 8000 bytes are left. The product is formed in 64 bits because a large int32 count times 8
    // would overflow. If the test fails, loading still goes on and the list grows item by item
    // through makeRoom.
    if (count > 0 && qint64(count) * 8 <= stream.remaining()) reserve(count);
}

} // namespace

// ---- TPropertyListBase
// ---------------------------------------------------------------------------------------

template <class Item> TPropertyListBase<Item>::~TPropertyListBase() = default;

// The list keeps ownership of the returned item. In an empty list the upper bound passed to the
// check is -1, so no index can be valid.
template <class Item> Item* TPropertyListBase<Item>::Items(int index) const {
    if (!CheckUniListIndex(index, Count() - 1)) return nullptr;
    return FItems[size_t(index)].get();
}

// Ownership goes both ways: on success the caller receives the item that was replaced, on a
// rejected index the caller gets back the item it passed in. Dropping the result destroys
// whichever of the two it is.
template <class Item>
std::unique_ptr<Item> TPropertyListBase<Item>::SetItems(int index, std::unique_ptr<Item> item) {
    if (!CheckUniListIndex(index, Count() - 1)) return item;
    std::swap(FItems[size_t(index)], item);
    return item;
}

template <class Item> void TPropertyListBase<Item>::Clear() {
    FItems.clear();
    // The new capacity is derived from the old one, so it is computed before the buffer is
    // rebuilt. shrink_to_fit has to precede reserve, because reserve by itself never makes a
    // vector's buffer smaller.
    FCapacity = UniClearedCapacity(FCapacity);
    FItems.shrink_to_fit();
    FItems.reserve(size_t(FCapacity));
}

// Empties the list without destroying the items; the caller owns them through the returned vector,
// which also takes the old buffer along. That is why a fresh reserve is needed here but no
// shrink_to_fit.
template <class Item> std::vector<std::unique_ptr<Item>> TPropertyListBase<Item>::ClearListOnly() {
    std::vector<std::unique_ptr<Item>> released = std::move(FItems);
    FItems.clear();
    FCapacity = UniClearedCapacity(FCapacity);
    FItems.reserve(size_t(FCapacity));
    return released;
}

template <class Item> bool TPropertyListBase<Item>::Delete(int index) {
    if (!CheckUniListIndex(index, Count() - 1)) return false;
    FItems.erase(FItems.begin() + index);
    return true;
}

// Counterpart to Delete: the item leaves the list alive and belongs to the caller. The erase
// removes the emptied slot, so later items move down by one.
template <class Item> std::unique_ptr<Item> TPropertyListBase<Item>::Release(int index) {
    if (!CheckUniListIndex(index, Count() - 1)) return nullptr;
    std::unique_ptr<Item> item = std::move(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
    return item;
}

// Matches by address, not by content. The item is destroyed on success, so the pointer passed in
// must not be used afterwards. Returns the index the item had, or -1 if it was not in the list.
template <class Item> int TPropertyListBase<Item>::Remove_ByProperty(const Item* item) {
    const int index = IndexOfProperty(item);
    if (index >= 0) FItems.erase(FItems.begin() + index);
    return index;
}

// Removes the first item with this ID only; further items with the same ID stay.
template <class Item> int TPropertyListBase<Item>::Remove_ByID(int32_t id) {
    const int index = IndexOfID(id);
    if (index >= 0) FItems.erase(FItems.begin() + index);
    return index;
}

template <class Item> void TPropertyListBase<Item>::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex || !CheckUniListIndex(curIndex, Count() - 1) ||
        !CheckUniListIndex(newIndex, Count() - 1))
        return;
    // newIndex is the position the item has after the move, since the insert happens on the
    // already shortened list. With A, B, C, D, Move(0, 2) first leaves B, C, D and then gives B,
    // C, A, D.
    std::unique_ptr<Item> item = std::move(FItems[size_t(curIndex)]);
    FItems.erase(FItems.begin() + curIndex);
    FItems.insert(FItems.begin() + newIndex, std::move(item));
}

template <class Item> bool TPropertyListBase<Item>::Exchange(int index1, int index2) {
    if (!CheckUniListIndex(index1, Count() - 1) || !CheckUniListIndex(index2, Count() - 1)) return false;
    std::swap(FItems[size_t(index1)], FItems[size_t(index2)]);
    return true;
}

template <class Item> int TPropertyListBase<Item>::IndexOfProperty(const Item* item) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)].get() == item) return i;
    return -1;
}

// Linear search that returns the first hit. The list does not enforce unique IDs, so with
// duplicates the order of the items decides which one is found.
template <class Item> int TPropertyListBase<Item>::IndexOfID(int32_t id) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)]->ID() == id) return i;
    return -1;
}

template <class Item> Item* TPropertyListBase<Item>::SearchProperty(int32_t id) const {
    const int index = IndexOfID(id);
    return index >= 0 ? FItems[size_t(index)].get() : nullptr;
}

template <class Item> bool TPropertyListBase<Item>::HasListChanges(TSearchTyp searchTyp) const {
    for (const auto& item : FItems)
        if (item->HasPropertyChanges(searchTyp)) return true;
    return false;
}

template <class Item> bool TPropertyListBase<Item>::HasListServerInfo(TServerInfos serverInfos) const {
    for (const auto& item : FItems)
        if (item->HasPropertyServerInfo(serverInfos)) return true;
    return false;
}

// Starts from 0.0, which is therefore the result for an empty list and the lower limit of any
// result.
template <class Item> double TPropertyListBase<Item>::MaxItemDate() const {
    double latest = 0.0;
    for (const auto& item : FItems)
        latest = std::max(latest, item->LastUpdate());
    return latest;
}

// Running out of memory is reported and answered with false here, while makeRoom raises. Callers
// in this code ignore the result, since reserving ahead only saves later growth.
template <class Item> bool TPropertyListBase<Item>::ReserveCapacity(int n) {
    return UniReserveItems(FItems, FCapacity, n, [](const std::bad_alloc& e) {
        ReportUniError(std::is_same_v<Item, TPropertyObject> ? UniErrorClass::List : UniErrorClass::Read,
                       QString::fromUtf8(e.what()));
        return false;
    });
}

// Gives up spare room by setting the tracked capacity to the current count; the next append then
// has to make room again.
template <class Item> void TPropertyListBase<Item>::ResetCapacity() {
    FCapacity = Count();
    FItems.shrink_to_fit();
}

// Called before an item is added so that lack of memory shows up while the list is still
// unchanged. The error class is chosen by the caller and decides what is raised.
template <class Item> bool TPropertyListBase<Item>::makeRoom(UniErrorClass errorClass) {
    return UniMakeRoom(FItems, FCapacity, [errorClass](const std::bad_alloc& e) -> bool {
        RaiseUniError(errorClass, QString::fromUtf8(e.what()));
    });
}

// Expects makeRoom to have run already. The returned pointer survives later growth of the vector,
// because only the unique_ptr entries move, not the objects they own.
template <class Item> Item* TPropertyListBase<Item>::append(std::unique_ptr<Item> item) {
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

// The member templates are defined in this source file, so other translation units can link only
// against the instantiations made here. A list over another item type needs its own line.
template class TPropertyListBase<TPropertyObject>;
template class TPropertyListBase<TPropertyObject_Short>;

// ---- TPropertyList
// -------------------------------------------------------------------------------------------

TPropertyObject* TPropertyList::NewItem(int32_t id, const QString& name, TPropertyKind kind) {
    // Room is made before the object is created. Failures do not leave this method: they are
    // reported together with the kind, and the caller gets null and has to test for it.
    try {
        makeRoom(UniErrorClass::List);
        return append(CreateLongProperty(kind, id, name, FParentObject));
    } catch (const std::exception& e) {
        ReportUniError(
            UniErrorClass::List,
            UniExceptionText(e) +
                QStringLiteral("\r\nBeim Erzeugen einer Eigenschaft vom Typ %1 ist ein Fehler aufgetreten.")
                    .arg(UniPropertyKindName(kind)));
        return nullptr;
    }
}

// Takes ownership in every case: if no room can be made, the item is destroyed when the parameter
// goes out of scope. Neither ID nor name is checked for duplicates.
TPropertyObject* TPropertyList::Add(std::unique_ptr<TPropertyObject> item) {
    if (!item) return nullptr;
    try {
        makeRoom(UniErrorClass::List);
    } catch (const EUniListError& e) {
        ReportUniError(UniErrorClass::List, e.message());
        return nullptr;
    }
    return append(std::move(item));
}

TPropertyObject* TPropertyList::CopyItem(const TPropertyObject* itemToCopy) {
    if (!itemToCopy) return nullptr;
    // The kind must be known at creation, so it is taken from the original; ID and name are only
    // initial values in force until Assign runs on the new object. The copy gets this list's
    // parent object, not that of the original.
    TPropertyObject* copy = NewItem(-88, QString(), itemToCopy->PropertyKind());
    if (copy) copy->Assign(*itemToCopy);
    return copy;
}

TPropertyObject* TPropertyList::AddOrUpdate(const TPropertyObject* item) {
    if (!item) return nullptr;
    // The ID decides between the two paths: an existing item is overwritten in place, so pointers
    // to it stay valid, and otherwise a copy is appended. ResetStatus comes last so that it acts
    // on the state after Assign.
    TPropertyObject* target = SearchProperty(item->ID());
    if (target)
        target->Assign(*item);
    else
        target = CopyItem(item);
    if (target) target->ResetStatus(false, false);
    return target;
}

// Merges and never removes: with IDs 1 and 2 here and 2 and 3 in the other list, 1 stays, 2 is
// overwritten and an item for 3 is appended.
void TPropertyList::UpdateWithOtherList(const TPropertyList* listWithNews) {
    if (!listWithNews) return;
    for (int i = 0; i < listWithNews->Count(); ++i)
        AddOrUpdate(listWithNews->FItems[size_t(i)].get());
}

void TPropertyList::Assign(const TPropertyList* source) {
    // The old items are destroyed first, so source must be a different list. A null or empty
    // source simply leaves this list empty.
    Clear();
    if (!source || source->Count() == 0) return;
    ReserveCapacity(source->Count());
    for (const auto& item : source->FItems)
        CopyItem(item.get());
}

int TPropertyList::Remove_ByName(const QString& itemName) {
    const int index = IndexOfName(itemName);
    if (index >= 0) FItems.erase(FItems.begin() + index);
    return index;
}

// Both sides go through UniAsciiUpper, so letter case does not separate names. Remove_ByName and
// FindName_AlsEindeutig build on this comparison.
int TPropertyList::IndexOfName(const QString& itemName) const {
    const QString wanted = UniAsciiUpper(itemName);
    for (int i = 0; i < Count(); ++i)
        if (UniAsciiUpper(FItems[size_t(i)]->Name()) == wanted) return i;
    return -1;
}

int TPropertyList::CountOfNames(const QString& itemName) const {
    const QString wanted = UniAsciiUpper(itemName);
    int count = 0;
    for (const auto& item : FItems)
        if (UniAsciiUpper(item->Name()) == wanted) ++count;
    return count;
}

TPropertyObject* TPropertyList::SearchPropertyByName(const QString& propName) const {
    // Uses Qt's case-insensitive comparison instead of UniAsciiUpper, so do not assume that this
    // search and IndexOfName agree for every name.
    for (const auto& item : FItems)
        if (QString::compare(item->Name(), propName, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

int TPropertyList::FindNextFreeID(int startID) const {
    // Searches downwards through negative IDs only; a start of -1 or above begins at -1. With -1
    // and -2 in use, a start of 5 gives -3, and a start of -10 gives -10 if that is free.
    int id = startID < -1 ? startID : -1;
    while (IndexOfID(id) >= 0)
        --id;
    return id;
}

QString TPropertyList::FindName_AlsEindeutig(const QString& curName) const {
    if (curName.isEmpty()) return QString();
    if (IndexOfName(curName) < 0) return curName;
    // Appends 1, 2, 3 and so on until the name is unused: if Farbe and Farbe1 exist, the result is
    // Farbe2. The loop ends because a finite list can occupy only finitely many candidates.
    for (int n = 1;; ++n) {
        const QString candidate = curName + QString::number(n);
        if (IndexOfName(candidate) < 0) return candidate;
    }
}

void TPropertyList::ResetStatus() {
    for (auto& item : FItems)
        item->ResetStatus(false, false);
}

int TPropertyList::SaveSize() const {
    int size = 5;
    for (const auto& item : FItems)
        size += item->SaveSize();
    return size;
}

void TPropertyList::SaveTo_Stream(TUniStream& stream, int version) const {
    stream.writeByte(tokLongListStart);
    stream.writeInt32(Count());
    for (const auto& item : FItems)
        item->SaveTo_Stream(stream, version);
    stream.writeByte(tokLongListEnd);
}

// The first thing read is the count, so the caller must already have consumed the start token that
// SaveTo_Stream writes. Loaded items are appended to existing ones, but a failure clears the whole
// list, including what was there before.
bool TPropertyList::LoadFrom_Stream(TUniStream& stream, int version) {
    try {
        reserveStoredCount(stream.readInt32(), stream, [this](int n) { return ReserveCapacity(n); });
        for (;;) {
            const uint8_t token = stream.readByte();
            if (token == tokLongListEnd) break;
            // A byte that is neither the end token nor a property token is skipped, and reading
            // goes on with the next byte.
            if (token != tokLongProperty) continue;
            const uint8_t kind = stream.readByte();
            if (kind == pkTAVUUser)
                RaiseReportedUniError(
                    QStringLiteral("Die Eigenschaftsart pkCalcIntern wird nicht mehr unterstützt!"));
            if (kind == pkMultiBit)
                RaiseReportedUniError(
                    QStringLiteral("Die Eigenschaftsart pkCalcLevel wird nicht mehr unterstützt!"));
            // Entries of this kind are read into a temporary object and dropped. The fields after
            // it must be consumed as well, or the loop would take their bytes for tokens. The list
            // can thus end up shorter than the stored count.
            if (kind == pkTableFormel) {
                TPropertyObject legacy(0, QString(), nullptr, pkTableFormel);
                legacy.LoadFrom_Stream(stream, version);
                stream.skip(8);
                ReadUniString(stream, version);
                stream.skip(1);
                continue;
            }
            TPropertyObject* property = NewItem(0, QString(), TPropertyKind(kind));
            // Carrying on without an object would leave the property's data unread in the stream,
            // so the load is given up through the catch block.
            if (!property)
                throw EUniListError(QStringLiteral("Eine Eigenschaft konnte nicht erzeugt werden."));
            property->LoadFrom_Stream(stream, version);
        }
        return true;
    } catch (...) {
        Clear();
        ReportUniReadFailure(QStringLiteral(
            "Beim Laden des Memory-Streams ist in einer Propertyliste ein Fehler aufgetreten."));
        return false;
    }
}

// ---- TPropertyList_Short
// -------------------------------------------------------------------------------------

TPropertyObject_Short* TPropertyList_Short::NewItem(TCustomPropertyObject* sourceProperty,
                                                    TPropertyKind kind) {
    try {
        makeRoom(UniErrorClass::List);
        return append(CreateShortProperty(kind, sourceProperty, FParentObject));
    } catch (const std::exception& e) {
        ReportUniError(
            UniErrorClass::List,
            UniExceptionText(e) +
                QStringLiteral("\r\nBeim Erzeugen eines Eigenschaftswertes vom Typ %1 ist ein Fehler "
                               "aufgetreten.")
                    .arg(UniPropertyKindName(kind)));
        return nullptr;
    }
}

TPropertyObject_Short* TPropertyList_Short::Add(std::unique_ptr<TPropertyObject_Short> item) {
    if (!item) return nullptr;
    try {
        makeRoom(UniErrorClass::Read);
    } catch (const EUniListError&) {
        ShowUniMessage(QStringLiteral("Nicht genügend Speicher im System vorhanden!"), mtUniError, mbUniOK);
        return nullptr;
    }
    return append(std::move(item));
}

// The upper bound is Count() rather than Count() - 1, so inserting at the end is allowed and an
// empty list accepts index 0. The item is consumed even when false is returned.
bool TPropertyList_Short::Insert(std::unique_ptr<TPropertyObject_Short> item, int index) {
    if (!item || !CheckUniListIndex(index, Count())) return false;
    try {
        makeRoom(UniErrorClass::Read);
    } catch (const EUniListError&) {
        ShowUniMessage(QStringLiteral("Nicht genügend Speicher im System vorhanden!"), mtUniError, mbUniOK);
        return false;
    }
    FItems.insert(FItems.begin() + index, std::move(item));
    return true;
}

TPropertyObject_Short* TPropertyList_Short::CopyItem(const TPropertyObject_Short* itemToCopy) {
    if (!itemToCopy) return nullptr;
    // The copy refers to the same definition as the original. A source that is not a
    // TPropertyObject becomes null here, so the copy is then created without one.
    TCustomPropertyObject* source = dynamic_cast<TPropertyObject*>(itemToCopy->SourceProperty());
    TPropertyObject_Short* copy = NewItem(source, itemToCopy->PropertyKind());
    if (copy) copy->Assign(*itemToCopy);
    return copy;
}

void TPropertyList_Short::Assign(const TPropertyList_Short* source, bool doResetStatus) {
    Clear();
    if (!source) return;
    if (source->Count() > 0) ReserveCapacity(source->Count());
    for (const auto& item : source->FItems) {
        TPropertyObject_Short* copy = CopyItem(item.get());
        // The reset follows the copying, so it applies to the new items only and leaves the source
        // untouched.
        if (copy && doResetStatus) copy->ResetStatus(false, false);
    }
}

void TPropertyList_Short::ResetStatus() {
    for (auto& item : FItems)
        item->ResetStatus(false, false);
}

// Compares position by position, so equal values in a different order do not match. Two empty
// lists give false, too: true requires at least one pair.
bool TPropertyList_Short::CompareListValues(const TPropertyList_Short* source) const {
    if (Count() == 0 || !source || source->Count() != Count()) return false;
    for (int i = 0; i < Count(); ++i) {
        const TPropertyObject_Short* mine = FItems[size_t(i)].get();
        const TPropertyObject_Short* theirs = source->FItems[size_t(i)].get();
        if (mine->PropertyKind() != theirs->PropertyKind() || mine->CompareValue(theirs) != 0) return false;
    }
    return true;
}

namespace {
enum class ValueGroup { None, Text, Integer, Real, Date, Time, Boolean };

// Sorts kinds into groups whose values can be compared with each other. Kinds that fall into None
// never count as equal, not even to a value of the same kind.
ValueGroup groupOf(TPropertyKind kind) {
    if (UniIsTextKind(kind)) return ValueGroup::Text;
    switch (kind) {
    case pkByte:
    case pkSmallInt:
    case pkLongInt:
        return ValueGroup::Integer;
    case pkSingle:
    case pkDouble:
    case pkMoney:
        return ValueGroup::Real;
    case pkDate:
        return ValueGroup::Date;
    case pkTime:
        return ValueGroup::Time;
    case pkBoolean:
        return ValueGroup::Boolean;
    default:
        return ValueGroup::None;
    }
}

bool sameValue(ValueGroup group, const TCustomPropertyObject& a, const TCustomPropertyObject& b) {
    switch (group) {
    case ValueGroup::Text:
        return a.scalarText() == b.scalarText();
    case ValueGroup::Integer:
        return a.scalarInteger() == b.scalarInteger();
    case ValueGroup::Real:
    case ValueGroup::Date:
    case ValueGroup::Time:
        // Real numbers, dates and times are compared exactly, without a tolerance.
        return a.scalarReal() == b.scalarReal();
    case ValueGroup::Boolean:
        return a.scalarBoolean() == b.scalarBoolean();
    case ValueGroup::None:
        break;
    }
    return false;
}
} // namespace

bool UniValuesCountAsEqual(const TCustomPropertyObject& a, const TCustomPropertyObject& b) {
    const ValueGroup group = groupOf(b.PropertyKind());
    // Kinds may differ within a group: a pkByte 5 equals a pkLongInt 5, but not a pkDouble 5.0,
    // because Integer and Real are separate groups. The None test comes first so that two
    // ungrouped kinds are not treated as a match.
    return group != ValueGroup::None && groupOf(a.PropertyKind()) == group && sameValue(group, a, b);
}

// If the searched value is itself an item of this list and its kind belongs to a group, it is
// normally counted as well.
int TPropertyList_Short::CountOfExistingValues(const TPropertyObject_Short* searchedValue) const {
    if (!searchedValue) return 0;
    int count = 0;
    for (const auto& item : FItems)
        if (UniValuesCountAsEqual(*item, *searchedValue)) ++count;
    return count;
}

void TPropertyList_Short::ReferenzUpdate(const TPropertyList* typeList) {
    if (Count() == 0 || !typeList) return;
    const auto askDelete = [&](const TPropertyObject_Short& value, const TPropertyObject* definition) {
        // Without UniAskUser nothing is asked and the value stays in the list.
        if (!UniAskUser) return false;
        QString text;
        if (definition)
            text = QStringLiteral(
                       "Ein Eigenschaftswert (Typ: %1 / PropID: %2 des Objektes >%3< kann keiner "
                       "Eigenschaftsdefinition des Objekttypes >%4< zugeordnet werden, da die entsprechende "
                       "Typdefinition von einem abweichenden Eigenschaftstyp (%5) ist. Soll dieser Wert "
                       "gelöscht "
                       "werden?")
                       .arg(UniPropertyKindName(value.PropertyKind()))
                       .arg(value.ID())
                       .arg(nameOf(value.ParentObject()), nameOf(typeList->ParentObject()),
                            UniPropertyKindName(definition->PropertyKind()));
        else
            text =
                QStringLiteral(
                    "Ein gespeicherter Eigenschaftswert (Typ: %1 / PropID: %2 des Objektes >%3< kann keiner "
                    "Eigenschaftsdefinition des Objekttypes >%4< mehr zugeordnet werden. Soll dieser Wert "
                    "gelöscht werden?")
                    .arg(UniPropertyKindName(value.PropertyKind()))
                    .arg(value.ID())
                    .arg(nameOf(value.ParentObject()), nameOf(typeList->ParentObject()));
        return ShowUniMessage(text + hintReload, mtUniConfirmation, mbUniYes | mbUniNo) == mrUniYes;
    };
    // A table value whose rows cannot follow its definition may be deleted.
    const auto tableFails = [&](TPropertyObject_Short& value, const TPropertyObject* definition) {
        auto* table = dynamic_cast<TPr_Table_Short*>(&value);
        // The order of the tests matters: the table's own ReferenzUpdate must run even when no
        // user can be asked. Only a table that fails it leads to the question.
        if (!table || table->ReferenzUpdate(dynamic_cast<const TPr_Table*>(definition)) || !UniAskUser)
            return false;
        return ShowUniMessage(QStringLiteral("Soll die fehlerhafte Tabelle des Objektes %1 gelöscht werden?")
                                  .arg(nameOf(value.ParentObject())),
                              mtUniConfirmation, mbUniYes | mbUniNo) == mrUniYes;
    };
    int i = 0;
    // Advances only when the value is kept. After an erase the next value has moved to index i,
    // and stepping on would skip it.
    while (i < Count()) {
        TPropertyObject_Short& value = *FItems[size_t(i)];
        bool remove = false;
        if (TCustomPropertyObject* source = value.SourceProperty()) {
            const auto* definition = dynamic_cast<const TPropertyObject*>(source);
            // A value that already has a source is checked by the address of that definition, not
            // by ID. The cast reads the source object, so it must still exist at this point.
            if (definition && typeList->IndexOfProperty(definition) >= 0) {
                // Replaces a provisional negative ID once the definition has a positive one: a
                // value with -3 whose definition has 17 becomes 17. Other IDs stay as they are.
                if (value.ID() < 0 && definition->ID() > 0) value.SetIDQuietly(definition->ID());
                remove = tableFails(value, definition);
            } else {
                remove = askDelete(value, nullptr);
            }
        } else if (TPropertyObject* definition = typeList->SearchProperty(value.ID())) {
            // Values without a source, such as freshly loaded ones, are matched by ID. The kinds
            // must agree before the link is set; otherwise the value stays unlinked and the user
            // is asked about the mismatch.
            if (definition->PropertyKind() == value.PropertyKind()) {
                value.SetSourceProperty(definition);
                remove = tableFails(value, definition);
            } else {
                remove = askDelete(value, definition);
            }
        } else {
            remove = askDelete(value, nullptr);
        }
        if (remove)
            FItems.erase(FItems.begin() + i);
        else
            ++i;
    }
}

int TPropertyList_Short::GetSaveSize() const {
    // One byte each for the start and end tokens plus four for the count.
    int size = 6;
    for (const auto& item : FItems)
        size += item->SaveSize();
    return size;
}

void TPropertyList_Short::SaveTo_Stream(TUniStream& stream, int version) const {
    stream.writeByte(tokShortListStart);
    stream.writeInt32(Count());
    for (const auto& item : FItems)
        item->SaveTo_Stream(stream, version);
    stream.writeByte(tokShortListEnd);
}

// Like the long list, this starts at the count, after the start token. Values are created with no
// source because the stream is read without the definitions; ReferenzUpdate sets the link later.
bool TPropertyList_Short::LoadFrom_Stream(TUniStream& stream, int version) {
    try {
        reserveStoredCount(stream.readInt32(), stream, [this](int n) { return ReserveCapacity(n); });
        for (;;) {
            const uint8_t token = stream.readByte();
            if (token == tokShortListEnd) break;
            if (token != tokShortProperty) continue;
            const uint8_t kind = stream.readByte();
            if (kind == pkMultiBit)
                RaiseReportedUniError(
                    QStringLiteral("Die Eigenschaftsart pkCalcLevel wird nicht mehr unterstützt!"));
            // The old entry is read and discarded, including the string behind it, to keep the
            // stream aligned for the next token.
            if (kind == pkTableFormel) {
                TPropertyObject_Short legacy(nullptr, nullptr, pkTableFormel);
                legacy.LoadFrom_Stream(stream, version);
                ReadUniString(stream, version);
                continue;
            }
            TPropertyObject_Short* property = NewItem(nullptr, TPropertyKind(kind));
            if (!property)
                throw EUniListError(QStringLiteral("Ein Eigenschaftswert konnte nicht erzeugt werden."));
            property->LoadFrom_Stream(stream, version);
        }
        return true;
    } catch (...) {
        Clear();
        ReportUniReadFailure(
            QStringLiteral("Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler "
                           "aufgetreten."));
        return false;
    }
}

void TPropertyList_Short::SetNumberValueTest_BySourceProperty(bool newValue) {
    for (auto& item : FItems)
        SetValueTestBySource(*item, newValue);
}

// ---- TRowPropertyList_Short
// ----------------------------------------------------------------------------------

TRowPropertyList_Short::TRowPropertyList_Short(TUniversalObject* parentObject,
                                               TPropertyObject_Short* ownerTableShort)
    : TPropertyList_Short(parentObject), FOwnerTable_Short(ownerTableShort) {
    setRowDefaults();
}

void TRowPropertyList_Short::setRowDefaults() {
    FRowID = 0;
    FRowHeight = -1;
    FPropSortOrder = 0;
    FStatusDef = 0;
    // A new row starts with bits 0 and 3 set, which makes FStatusDef 9; ResetStatus clears both,
    // together with bit 1.
    SetByteBit(FStatusDef, 0, true);
    SetByteBit(FStatusDef, 3, true);
    FPropServerInfo = siNone;
    FLastUpdate = UniDefaultLastUpdate;
    FUpdateNr = 0;
}

void TRowPropertyList_Short::SetPropSortOrder(int16_t value) {
    // The comparison needs the old value, so it precedes the assignment. The owning table is
    // marked only for a real change, the row itself on each call.
    if (value != FPropSortOrder && FOwnerTable_Short) FOwnerTable_Short->SetStatus_Changed(true);
    FPropSortOrder = value;
    SetStatus_Changed(true);
}

void TRowPropertyList_Short::Assign(const TPropertyList_Short* source, bool doResetStatus) {
    Clear();
    // Any source that is not a row, null included, gives default row fields. FOwnerTable_Short is
    // not copied, so the row keeps its own table. doResetStatus reaches only the copied items; the
    // row's status byte is taken over as it is.
    if (auto* row = dynamic_cast<const TRowPropertyList_Short*>(source)) {
        FRowID = row->FRowID;
        FRowHeight = row->FRowHeight;
        FPropSortOrder = row->FPropSortOrder;
        FStatusDef = row->FStatusDef;
        FPropServerInfo = row->FPropServerInfo;
        FLastUpdate = row->FLastUpdate;
        FUpdateNr = row->FUpdateNr;
    } else {
        setRowDefaults();
    }
    TPropertyList_Short::Assign(source, doResetStatus);
}

void TRowPropertyList_Short::ResetStatus() {
    SetByteBit(FStatusDef, 0, false);
    SetByteBit(FStatusDef, 1, false);
    SetByteBit(FStatusDef, 3, false);
    TPropertyList_Short::ResetStatus();
}

int TRowPropertyList_Short::GetSaveSize() const {
    return TPropertyList_Short::GetSaveSize() + 30;
}

void TRowPropertyList_Short::SaveTo_Stream(TUniStream& stream, int version) const {
    // The item list comes first and the row fields follow its end token. Their order here has to
    // match the reads in LoadFrom_Stream.
    TPropertyList_Short::SaveTo_Stream(stream, version);
    stream.writeInt16(FPropSortOrder);
    stream.writeByte(FStatusDef);
    stream.writeByte(FPropServerInfo);
    stream.writeDouble(FLastUpdate);
    stream.writeInt16(FUpdateNr);
    stream.writeInt32(FRowID);
    stream.writeInt32(FRowHeight);
}

bool TRowPropertyList_Short::LoadFrom_Stream(TUniStream& stream, int version) {
    // If the items fail to load, the base class has already cleared and reported, and the row
    // fields keep their previous values.
    if (!TPropertyList_Short::LoadFrom_Stream(stream, version)) return false;
    try {
        // Defaults go in first because older versions hold fewer fields: below 3 only row ID and
        // height, from 3 the sort order in front of them, and from 5 also status, server info,
        // last update and update number.
        setRowDefaults();
        FPropSortOrder = version >= 3 ? stream.readInt16() : 0;
        if (version >= 5) {
            FStatusDef = stream.readByte();
            FPropServerInfo = TServerInfo(stream.readByte());
            FLastUpdate = stream.readDouble();
            FUpdateNr = stream.readInt16();
        }
        FRowID = stream.readInt32();
        FRowHeight = stream.readInt32();
        return true;
    } catch (...) {
        // Items without complete row data are not kept, so a failure here also drops the list that
        // was loaded successfully above.
        Clear();
        ReportUniReadFailure(
            QStringLiteral("Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler "
                           "aufgetreten."));
        return false;
    }
}
