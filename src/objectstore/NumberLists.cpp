/*
 * Implements growable lists of int32 numbers, of doubles, of int/double pairs and of whole rows of
 * numbers, with optional sorting, duplicate rejection and storage in streams and files. A value
 * normally enters through NewItem, which tests for duplicates, makes room, appends, and then moves
 * the entry to its sorted place. FCapacity is kept beside each vector as the list's own capacity
 * figure and is updated together with it. SaveTo_MemoryStream writes a leading type byte, whereas
 * LoadFrom_MemoryStream expects its caller to have read that byte already. The 2D list owns its
 * rows through unique_ptr and stores each one in the row type's own stream form.
 */
#include "objectstore/NumberLists.h"

#include "objectstore/ListRules.h"
#include "objectstore/UniStream.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <new>

namespace {

// The three spellings of a list's name used in messages; they differ in wording and case, so one
// cannot be derived from another.
struct NumberListTexts {
    const char* streamName; // "IntegerListe" in "Beim Laden des Memory-Streams der ..."
    const char* saveName;   // "IntegerList" in "Die Daten der ... wurden nicht ordnungsgemäß gespeichert."
    const char* fileName;   // "Integerlist" in "Diese Datei ist keine gültige ...!"
};

// The primary template has no body, so using a list type without a specialisation below fails at
// link time instead of producing a wrong message text.
template <class L> NumberListTexts textsOf();
template <> NumberListTexts textsOf<TNumberList<int32_t>>() {
    return {"IntegerListe", "IntegerList", "Integerlist"};
}
template <> NumberListTexts textsOf<TNumberList<double>>() {
    return {"DoubleListe", "DoubleList", "Doublelist"};
}
template <> NumberListTexts textsOf<TIntegerDoubleList>() {
    return {"IntegerDoubleListe", "IntegerDoubleList", "IntegerDoubleList"};
}
template <> NumberListTexts textsOf<TNumberList2D<TIntegerList>>() {
    return {"IntegerListe2D", "IntegerList2D", "Integerlist2D"};
}
template <> NumberListTexts textsOf<TNumberList2D<TDoubleList>>() {
    return {"DoubleListe2D", "DoubleList2D", "Doublelist2D"};
}

QString streamLoadFailureText(const NumberListTexts& t) {
    return QStringLiteral("Beim Laden des Memory-Streams der %1 ist ein Fehler aufgetreten.")
        .arg(QLatin1String(t.streamName));
}

// Returns false so that a failure handler can report and hand back its result in one statement.
bool reportNoMemory() {
    ReportUniError(UniErrorClass::List, QStringLiteral("Nicht genügend Speicher im System vorhanden!"));
    return false;
}

// A failed allocation: the capacity follows what the vector really holds, and the lack of memory is reported.
template <class Item> auto noMemoryFor(std::vector<Item>& items, int& capacity) {
    // The handler holds references to the vector and the capacity field, so it must be used while
    // both are alive; the callers below pass it straight into the reserving call.
    return [&items, &capacity](const std::bad_alloc&) {
        capacity = int(items.capacity());
        return reportNoMemory();
    };
}

template <class Item> bool reserveEntries(std::vector<Item>& items, int& capacity, int n) {
    return UniReserveItems(items, capacity, n, noMemoryFor(items, capacity));
}

template <class Item> bool growEntries(std::vector<Item>& items, int& capacity) {
    return UniMakeRoom(items, capacity, noMemoryFor(items, capacity));
}

// Rejects a count that the rest of the stream cannot hold, before any memory is reserved for it.
// The product is formed in 64 bits because a large int32 count times 16 would overflow int. For
// example, 1000 entries of 4 bytes need at least 4000 bytes remaining.
void checkCount(int32_t count, qint64 bytesEach, const TUniStream& stream) {
    if (count < 0 || qint64(count) * bytesEach > stream.remaining())
        throw EUniStreamReadError(QStringLiteral("Ungültige Anzahl im Stream: %1").arg(count));
}

// File form of every member: int16 1, then the memory-stream form.
template <class L> bool saveListFile(const L& list, const QString& fileName) {
    // L selects both the message texts here and, through SaveTo_MemoryStream, the type byte that
    // loadListFile later compares.
    const NumberListTexts t = textsOf<L>();
    if (!UniCheckSaveFileName(fileName) || !UniCheckFileOverwritable(fileName)) return false;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    try {
        // The complete image is built in memory before the file is written, so an exception during
        // serialising leaves an existing file as it was. Three int32 numbers give 2 + 1 + 4 + 12 =
        // 19 bytes.
        TUniStream stream;
        stream.writeInt16(1);
        list.SaveTo_MemoryStream(stream, true);
        platform::writeFileAtomically(fileName, stream.bytes());
        return true;
    } catch (const std::exception& e) {
        ReportUniError(UniErrorClass::Write,
                       QStringLiteral("Die Daten der %1 wurden nicht ordnungsgemäß gespeichert.\r\n%2")
                           .arg(QLatin1String(t.saveName), UniExceptionText(e)));
        return false;
    }
}

template <class L> bool loadListFile(L& list, const QString& fileName) {
    const NumberListTexts t = textsOf<L>();
    // A missing file is reported before Clear, so in that case the list keeps its contents.
    if (!QFileInfo::exists(fileName)) {
        ReportUniError(UniErrorClass::Read,
                       QStringLiteral("Die Datei >%1< wurde nicht gefunden!").arg(fileName));
        return false;
    }
    // From here on the old contents are gone: a file that cannot be opened or has the wrong type
    // byte leaves the list empty.
    list.Clear();
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) throw EUniStreamReadError(file.errorString());
        TUniStream stream(file.readAll());
        // Skips the leading int16 without checking its value. The type byte is consumed next,
        // which puts the stream exactly where LoadFrom_MemoryStream starts reading.
        stream.skip(2);
        if (stream.readByte() != L::StreamByte()) {
            ReportUniError(
                UniErrorClass::Read,
                QStringLiteral("Diese Datei ist keine gültige %1!").arg(QLatin1String(t.fileName)));
            return false;
        }
        list.LoadFrom_MemoryStream(stream);
        return true;
    } catch (const std::exception& e) {
        ReportUniError(UniErrorClass::Read,
                       QStringLiteral("Die Daten der Datei >%1< wurden nicht ordnungsgemäß geladen.\r\n%2")
                           .arg(fileName, UniExceptionText(e)));
        return false;
    }
}

} // namespace

// Switching sorting on orders the present entries at once; switching it off leaves them in their
// current order and only affects later insertions.
void TCustomNumberList::SetSorted(bool value) {
    FSorted = value;
    if (value) DoSort();
}

// True means that duplicates are allowed. Switching to false also removes those already in the
// list, so that the checks in NewItem start from unique entries.
void TCustomNumberList::SetDuplicates(bool value) {
    FDuplicates = value;
    if (!value) DeleteAllDuplicates();
}

// ---- TNumberList
// ---------------------------------------------------------------------------------------------

template <class T> TNumberList<T>::TNumberList() {
    FListStatus = lsReady;
}

// The status is set before Clear, so OnChange stays silent from here on, while OnDeleting still
// fires for the remaining numbers.
template <class T> TNumberList<T>::~TNumberList() {
    FListStatus = lsDestroying;
    Clear();
}

// The type byte is part of the stored format: changing a value would make loadListFile refuse
// files already written.
template <class T> uint8_t TNumberList<T>::StreamByte() {
    return std::is_same_v<T, double> ? 24 : 21;
}

// OnChange fires only in the state lsReady, which is how loading, assigning and destroying keep
// quiet. OnNewItem and OnDeleting do not depend on the status.
template <class T> void TNumberList<T>::changed() {
    if (FListStatus == lsReady && OnChange) OnChange(this);
}

template <class T> bool TNumberList<T>::makeRoom() {
    return growEntries(FItems, FCapacity);
}

// OnDeleting is told about every number, but its answer is ignored here: unlike Delete, Clear
// cannot be refused. The handler runs while all numbers are still in place, so the indexes it
// receives are valid.
template <class T> void TNumberList<T>::Clear() {
    if (OnDeleting)
        for (int i = 0; i < Count(); ++i) {
            bool allow = true;
            OnDeleting(this, i, allow);
        }
    FItems.clear();
    FCapacity = UniClearedCapacity(FCapacity);
    // The old block is given up first and the kept capacity reserved afterwards; in the opposite
    // order shrink_to_fit could discard the fresh reservation.
    FItems.shrink_to_fit();
    FItems.reserve(size_t(FCapacity));
}

// Returns false for a rejected duplicate or when no room could be made; in both cases no event has
// fired and the list is unchanged.
template <class T> bool TNumberList<T>::NewItem(T number) {
    if (!FDuplicates && IndexOfNumber(number) >= 0) return false;
    if (!makeRoom()) return false;
    changed(); // fires before Count includes the new number
    FItems.push_back(number);
    // The handler sees the number at the end of the list, before it is moved to its sorted place.
    const int index = Count() - 1;
    if (OnNewItem) OnNewItem(this, index);
    // Relies on the earlier entries being in ascending order. The number goes before the first
    // greater one and thus behind its equals: adding 5 to 3, 5, 9 appends it at index 3, finds 9
    // at index 2 and moves it there, giving 3, 5, 5, 9. Without a greater entry it stays at the
    // end. The move fires OnChange a second time.
    if (FSorted && Count() >= 2) {
        for (int i = 0; i < index; ++i)
            if (FItems[size_t(i)] > number) {
                Move(index, i);
                break;
            }
    }
    return true;
}

// In a sorted list the index is ignored, since the value alone decides the place.
template <class T> bool TNumberList<T>::Insert(int index, T number) {
    if (FSorted) return NewItem(number);
    // The limit is Count() and not Count() - 1, because inserting at Count() means appending.
    if (!CheckUniListIndex(index, Count())) return false;
    if (!FDuplicates && IndexOfNumber(number) >= 0) return false;
    if (!makeRoom()) return false;
    const int appendedAt = Count();
    changed();
    FItems.push_back(number);
    // Uses moveItem instead of Move so that one insertion fires OnChange only once.
    moveItem(appendedAt, index);
    if (OnNewItem) OnNewItem(this, appendedAt);
    return true;
}

// An OnDeleting handler can refuse by setting allow to false; the number then stays and the result
// is false. OnChange follows only after the removal.
template <class T> bool TNumberList<T>::Delete(int index) {
    if (!CheckUniListIndex(index, Count() - 1)) return false;
    bool allow = true;
    if (OnDeleting) OnDeleting(this, index, allow);
    if (!allow) return false;
    FItems.erase(FItems.begin() + index);
    changed();
    return true;
}

template <class T> int TNumberList<T>::Remove(T number) {
    const int index = IndexOfNumber(number);
    if (index < 0) return -1;
    Delete(index);
    return index;
}

template <class T> void TNumberList<T>::Exchange(int index1, int index2) {
    if (!CheckUniListIndex(index1, Count() - 1) || !CheckUniListIndex(index2, Count() - 1)) return;
    std::swap(FItems[size_t(index1)], FItems[size_t(index2)]);
    changed();
}

// Does the bare move without index checks or events, so callers must pass valid indexes. Because
// the entry is erased first, newIndex is its final position: moving index 0 to 2 in 10, 20, 30, 40
// leaves 20, 30, 40 and then gives 20, 30, 10, 40.
template <class T> void TNumberList<T>::moveItem(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    const T value = FItems[size_t(curIndex)];
    FItems.erase(FItems.begin() + curIndex);
    FItems.insert(FItems.begin() + newIndex, value);
}

template <class T> void TNumberList<T>::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    if (!CheckUniListIndex(curIndex, Count() - 1) || !CheckUniListIndex(newIndex, Count() - 1)) return;
    moveItem(curIndex, newIndex);
    changed();
}

// A linear search for the first exact match. Doubles are compared without tolerance, so a NaN is
// never found.
template <class T> int TNumberList<T>::IndexOfNumber(T number) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)] == number) return i;
    return -1;
}

template <class T> bool TNumberList<T>::SearchAndReplace(T numberToReplace, T newNumber) {
    // The search up front makes the result false when nothing would be replaced, which lets the
    // loop end in a plain true.
    if (numberToReplace == newNumber || IndexOfNumber(numberToReplace) < 0) return false;
    for (T& item : FItems)
        if (item == numberToReplace) {
            item = newNumber;
            // Fires once per replaced entry, inside the range loop over FItems, so an OnChange
            // handler must not add or remove entries here.
            changed();
        }
    return true;
}

// An invalid index yields 0, which cannot be told apart from a stored 0.
template <class T> T TNumberList<T>::Get(int index) const {
    if (!CheckUniListIndex(index, Count() - 1)) return T(0);
    return FItems[size_t(index)];
}

template <class T> void TNumberList<T>::Put(int index, T item) {
    if (!CheckUniListIndex(index, Count() - 1)) return;
    // Writing the value already present is no change and fires no event.
    if (FItems[size_t(index)] != item) {
        FItems[size_t(index)] = item;
        changed();
    }
}

// A null or empty source leaves this list empty. The numbers pass through NewItem, so this list's
// own FSorted and FDuplicates apply, not those of the source: with duplicates forbidden, 1, 1, 2
// arrives as 1, 2. OnChange is muted meanwhile.
template <class T> void TNumberList<T>::Assign(const TNumberList* source) {
    FListStatus = lsLoading;
    Clear();
    if (source && source->Count() > 0) {
        ReserveCapacity(source->Count());
        for (T v : source->FItems)
            NewItem(v);
    }
    FListStatus = lsReady;
}

// Compares numbers and their order only; flags, handlers and capacity play no part.
template <class T> bool TNumberList<T>::CompareList(const TNumberList& other) const {
    return FItems == other.FItems;
}

// Works from the end so that the first occurrence survives and a deletion shifts only entries
// already examined: 4, 7, 4, 4 loses index 3, then index 2, and leaves 4, 7. Since Delete is used,
// an OnDeleting handler can keep a duplicate.
template <class T> void TNumberList<T>::DeleteAllDuplicates() {
    for (int i = Count() - 1; i >= 0; --i) {
        const T value = FItems[size_t(i)];
        for (int k = 0; k < i; ++k)
            if (FItems[size_t(k)] == value) {
                Delete(i);
                break;
            }
    }
}

// The sort works on indexes through two callbacks, one asking whether a pair is out of order and
// one swapping it. Entries are swapped directly, so no OnChange fires. The param value is passed
// unchanged to each comparison.
template <class T> void TNumberList<T>::CustomSort(const TCustomSortProc& outOfOrder, int param) {
    UniGapSort(
        Count(), [&](int a, int b) { return outOfOrder(FItems[size_t(a)], FItems[size_t(b)], param); },
        [&](int a, int b) { std::swap(FItems[size_t(a)], FItems[size_t(b)]); });
}

template <class T> void TNumberList<T>::DoSort() {
    CustomSort([](T a, T b, int) { return a > b; }, 0);
}

template <class T> bool TNumberList<T>::ReserveCapacity(int n) {
    return reserveEntries(FItems, FCapacity, n);
}

// Lowers the recorded capacity to the count; shrink_to_fit is only a request, so the vector itself
// may keep more.
template <class T> void TNumberList<T>::ResetAllCapacity() {
    if (FCapacity > Count()) {
        FCapacity = Count();
        FItems.shrink_to_fit();
    }
}

// One type byte and four count bytes make up the 5; ten doubles therefore need 8 * 10 + 5 = 85
// bytes.
template <class T> int TNumberList<T>::GetSaveSize() const {
    return int(sizeof(T)) * Count() + 5;
}

template <class T>
void TNumberList<T>::SaveTo_MemoryStream(TUniStream& stream, bool setStreamSizeBeforeStart) const {
    if (setStreamSizeBeforeStart) stream.setSize(stream.size() + GetSaveSize());
    stream.writeByte(StreamByte());
    stream.writeInt32(Count());
    // The numbers go out as one raw memory block, in the machine's own byte order;
    // LoadFrom_MemoryStream reads them back the same way, one at a time.
    stream.write(FItems.data(), qint64(sizeof(T)) * Count());
}

// Appends to what the list already holds, since only a failure clears it. Stored numbers pass
// through NewItem, so duplicates are dropped when FDuplicates is false.
template <class T> bool TNumberList<T>::LoadFrom_MemoryStream(TUniStream& stream) {
    // The earlier status is remembered because LoadFrom_File may have set lsLoading itself; in
    // that case it must persist until LoadFrom_File ends it.
    const TUniListStatus before = FListStatus;
    FListStatus = lsLoading;
    try {
        const int32_t count = stream.readInt32();
        checkCount(count, sizeof(T), stream);
        if (count > 0) ReserveCapacity(count);
        for (int32_t i = 0; i < count; ++i) {
            T v;
            stream.read(&v, sizeof v);
            NewItem(v);
        }
        FListStatus = before == lsLoading ? lsLoading : lsReady;
        return true;
    } catch (...) {
        // No partial load is kept: numbers that were present before the call are removed as well.
        Clear();
        FListStatus = before == lsLoading ? lsLoading : lsReady;
        ReportUniReadFailure(streamLoadFailureText(textsOf<TNumberList<T>>()));
        return false;
    }
}

template <class T> bool TNumberList<T>::SaveTo_File(const QString& fileName) const {
    return saveListFile(*this, fileName);
}

template <class T> bool TNumberList<T>::LoadFrom_File(const QString& fileName) {
    // For a missing file loadListFile merely reports the error, so the status need not be touched.
    if (!QFileInfo::exists(fileName)) return loadListFile(*this, fileName);
    FListStatus = lsLoading;
    bool ok = false;
    // The status must return to lsReady even when an exception passes through, or OnChange would
    // stay silent for good.
    try {
        ok = loadListFile(*this, fileName);
    } catch (...) {
        FListStatus = lsReady;
        throw;
    }
    FListStatus = lsReady;
    return ok;
}

// The member definitions live in this source file, so other files can use only the element types
// instantiated here. A further type also needs its own textsOf and a distinct StreamByte.
template class TNumberList<int32_t>;
template class TNumberList<double>;

// ---- TIntegerDoubleList
// --------------------------------------------------------------------------------------

bool TIntegerDoubleList::makeRoom() {
    return growEntries(FItems, FCapacity);
}

void TIntegerDoubleList::Clear() {
    FItems.clear();
    FItems.shrink_to_fit();
    FCapacity = 0;
}

// Duplicates and sorting are judged by IntValue alone. With duplicates forbidden, a second pair
// with the same IntValue is refused even if its DblValue differs. A sorted insertion places the
// pair behind those with an equal IntValue.
bool TIntegerDoubleList::NewItem(int32_t intValue, double dblValue) {
    if (!FDuplicates && IndexOfIntValue(intValue) >= 0) return false;
    if (!makeRoom()) return false;
    FItems.push_back({intValue, dblValue});
    const int index = Count() - 1;
    if (FSorted && Count() >= 2)
        for (int i = 0; i < index; ++i)
            if (FItems[size_t(i)].IntValue > intValue) {
                Move(index, i);
                break;
            }
    return true;
}

// In a sorted list the index is ignored and NewItem finds the place; otherwise index may equal
// Count(), which appends.
bool TIntegerDoubleList::Insert(int index, int32_t intValue, double dblValue) {
    if (FSorted) return NewItem(intValue, dblValue);
    if (!CheckUniListIndex(index, Count())) return false;
    if (!FDuplicates && IndexOfIntValue(intValue) >= 0) return false;
    if (!makeRoom()) return false;
    FItems.insert(FItems.begin() + index, TIntDbl{intValue, dblValue});
    return true;
}

bool TIntegerDoubleList::Delete(int index) {
    if (!CheckUniListIndex(index, Count() - 1)) return false;
    FItems.erase(FItems.begin() + index);
    return true;
}

int TIntegerDoubleList::IndexOfIntValue(int32_t intValue) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)].IntValue == intValue) return i;
    return -1;
}

int TIntegerDoubleList::RemoveByIntValue(int32_t intValue) {
    const int index = IndexOfIntValue(intValue);
    if (index >= 0) Delete(index);
    return index;
}

// Changes every matching pair and leaves the DblValue of each untouched.
bool TIntegerDoubleList::SearchAndReplaceIntValue(int32_t intValueToReplace, int32_t newIntValue) {
    if (intValueToReplace == newIntValue || IndexOfIntValue(intValueToReplace) < 0) return false;
    for (TIntDbl& item : FItems)
        if (item.IntValue == intValueToReplace) item.IntValue = newIntValue;
    return true;
}

// Only the first pair with this IntValue is edited; later ones with the same key keep their value.
bool TIntegerDoubleList::EditDblValue(int32_t intValue, double newDblValue) {
    const int index = IndexOfIntValue(intValue);
    if (index < 0) return false;
    FItems[size_t(index)].DblValue = newDblValue;
    return true;
}

// The predicate answers whether the first pair belongs behind the second, in which case the two
// are swapped; it is not a less-than test.
template <class Less> void TIntegerDoubleList::sortBy(Less outOfOrder) {
    UniGapSort(
        Count(), [&](int a, int b) { return outOfOrder(FItems[size_t(a)], FItems[size_t(b)]); },
        [&](int a, int b) { std::swap(FItems[size_t(a)], FItems[size_t(b)]); });
}

void TIntegerDoubleList::SortByIntegerValues(bool forward) {
    if (forward)
        sortBy([](const TIntDbl& a, const TIntDbl& b) { return a.IntValue > b.IntValue; });
    else
        sortBy([](const TIntDbl& a, const TIntDbl& b) { return a.IntValue <= b.IntValue; });
}

// This order is not maintained: with FSorted set, a later NewItem still places its pair by
// IntValue.
void TIntegerDoubleList::SortByDoubleValues(bool forward) {
    if (forward)
        sortBy([](const TIntDbl& a, const TIntDbl& b) { return a.DblValue > b.DblValue; });
    else
        sortBy([](const TIntDbl& a, const TIntDbl& b) { return a.DblValue <= b.DblValue; });
}

TIntDbl TIntegerDoubleList::Get(int index) const {
    if (!CheckUniListIndex(index, Count() - 1)) return {};
    return FItems[size_t(index)];
}

void TIntegerDoubleList::Put(int index, TIntDbl item) {
    if (CheckUniListIndex(index, Count() - 1)) FItems[size_t(index)] = item;
}

void TIntegerDoubleList::Exchange(int index1, int index2) {
    if (CheckUniListIndex(index1, Count() - 1) && CheckUniListIndex(index2, Count() - 1))
        std::swap(FItems[size_t(index1)], FItems[size_t(index2)]);
}

// The pair is copied out and erased before it is inserted again, so newIndex is its position in
// the finished list.
void TIntegerDoubleList::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex || !CheckUniListIndex(curIndex, Count() - 1) ||
        !CheckUniListIndex(newIndex, Count() - 1))
        return;
    const TIntDbl v = FItems[size_t(curIndex)];
    FItems.erase(FItems.begin() + curIndex);
    FItems.insert(FItems.begin() + newIndex, v);
}

// A null source simply empties the list. The copy goes through NewItem and so follows this list's
// own sorting and duplicate settings.
void TIntegerDoubleList::Assign(const TIntegerDoubleList* source) {
    Clear();
    if (!source || source->Count() == 0) return;
    ReserveCapacity(source->Count());
    for (const TIntDbl& v : source->FItems)
        NewItem(v.IntValue, v.DblValue);
}

// Pairs count as duplicates by IntValue only, and the first one wins: (1, 0.5), (2, 1.0), (1, 9.0)
// loses the last pair although its double differs.
void TIntegerDoubleList::DeleteAllDuplicates() {
    for (int i = Count() - 1; i >= 0; --i)
        for (int k = 0; k < i; ++k)
            if (FItems[size_t(k)].IntValue == FItems[size_t(i)].IntValue) {
                Delete(i);
                break;
            }
}

bool TIntegerDoubleList::ReserveCapacity(int n) {
    return reserveEntries(FItems, FCapacity, n);
}

void TIntegerDoubleList::ResetAllCapacity() {
    if (FCapacity > Count()) {
        FCapacity = Count();
        FItems.shrink_to_fit();
    }
}

void TIntegerDoubleList::SaveTo_MemoryStream(TUniStream& stream, bool setStreamSizeBeforeStart) const {
    if (setStreamSizeBeforeStart) stream.setSize(stream.size() + GetSaveSize());
    stream.writeByte(StreamByte());
    stream.writeInt32(Count());
    // Each pair takes 16 bytes: four for the integer, four of zero padding and eight for the
    // double.
    for (const TIntDbl& v : FItems) {
        stream.writeInt32(v.IntValue);
        stream.writeInt32(0);
        stream.writeDouble(v.DblValue);
    }
}

bool TIntegerDoubleList::LoadFrom_MemoryStream(TUniStream& stream) {
    try {
        const int32_t count = stream.readInt32();
        // The 16 must match the bytes written per pair by SaveTo_MemoryStream, including the
        // padding skipped below.
        checkCount(count, 16, stream);
        if (count > 0) ReserveCapacity(count);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t intValue = stream.readInt32();
            stream.skip(4);
            NewItem(intValue, stream.readDouble());
        }
        return true;
    } catch (...) {
        Clear();
        ReportUniReadFailure(streamLoadFailureText(textsOf<TIntegerDoubleList>()));
        return false;
    }
}

bool TIntegerDoubleList::SaveTo_File(const QString& fileName) const {
    return saveListFile(*this, fileName);
}
bool TIntegerDoubleList::LoadFrom_File(const QString& fileName) {
    return loadListFile(*this, fileName);
}

// ---- TNumberList2D
// -------------------------------------------------------------------------------------------

template <class Row>
TNumberList2D<Row>::TNumberList2D(int countOfCol) : FColCount(countOfCol < 0 ? 0 : countOfCol) {}
template <class Row> TNumberList2D<Row>::~TNumberList2D() = default;

template <class Row> uint8_t TNumberList2D<Row>::StreamByte() {
    return std::is_same_v<Row, TDoubleList> ? 25 : 22;
}

// Refuses a null row as well as one of the wrong length. The message appears only when UniAskUser
// is set; the result is the same either way.
template <class Row> bool TNumberList2D<Row>::checkRow(const Row* row) const {
    if (row && row->Count() == FColCount) return true;
    if (UniAskUser)
        ShowUniMessage(
            QStringLiteral("Das gegebene Listenelement hat nicht die richtige Länge! ( %1 Spalten sind "
                           "erforderlich)")
                .arg(FColCount),
            mtUniError, mbUniOK);
    return false;
}

template <class Row> bool TNumberList2D<Row>::makeRoom() {
    return growEntries(FRows, FCapacity);
}

template <class Row> bool TNumberList2D<Row>::rowsEqual(const Row& a, const Row& b) const {
    if (a.Count() != b.Count()) return false;
    for (int c = 0; c < a.Count(); ++c)
        if (a.data()[c] != b.data()[c]) return false;
    return true;
}

template <class Row> void TNumberList2D<Row>::Clear() {
    FRows.clear();
    FRows.shrink_to_fit();
    FCapacity = 0;
}

// Takes ownership of the row. If no room can be made, the row is destroyed on return and the
// result is nullptr. The returned pointer still belongs to the list and stays valid when the
// vector grows, because only the owning pointers are relocated.
template <class Row> Row* TNumberList2D<Row>::appendRow(std::unique_ptr<Row> row) {
    if (!makeRoom()) return nullptr;
    FRows.push_back(std::move(row));
    return FRows.back().get();
}

// A blank row goes to the end whatever FSorted and FDuplicates say.
template <class Row> Row* TNumberList2D<Row>::NewItem() {
    auto row = std::make_unique<Row>();
    row->ReserveCapacity(FColCount);
    for (int c = 0; c < FColCount; ++c)
        row->NewItem(0);
    return appendRow(std::move(row));
}

// Stores a copy, so the caller keeps its own row. The result is nullptr for an unsuitable row, for
// a forbidden duplicate or when no room could be made.
template <class Row> Row* TNumberList2D<Row>::NewItem(const Row* item) {
    if (!checkRow(item)) return nullptr;
    if (!FDuplicates && IndexOf_AllColValuesInOneRow(item) >= 0) return nullptr;
    auto row = std::make_unique<Row>();
    row->Assign(item);
    Row* added = appendRow(std::move(row));
    if (added && FSorted && FColCount > 0) {
        // Column 0 is the sort key. The loop stops before the last row, which is the new one; Move
        // shifts only the owning pointers, so the pointer in added remains valid.
        const auto key = added->Get(0);
        for (int i = 0; i < RowCount() - 1; ++i)
            if (FRows[size_t(i)]->Get(0) > key) {
                Move(RowCount() - 1, i);
                break;
            }
    }
    return added;
}

template <class Row> Row* TNumberList2D<Row>::Insert(int index) {
    if (!CheckUniListIndex(index, RowCount())) return nullptr;
    Row* row = NewItem();
    if (row) Move(RowCount() - 1, index);
    return row;
}

template <class Row> Row* TNumberList2D<Row>::Insert(int index, const Row* item) {
    if (!checkRow(item)) return nullptr;
    if (FSorted) return NewItem(item);
    if (!CheckUniListIndex(index, RowCount())) return nullptr;
    auto row = std::make_unique<Row>();
    row->Assign(item);
    Row* added = appendRow(std::move(row));
    // After the append the new row sits at RowCount() - 1, so an index equal to the former row
    // count needs no move.
    if (added && index != RowCount() - 1) Move(RowCount() - 1, index);
    return added;
}

// With doFree false the row object outlives its removal, so the caller must already hold its
// pointer, for instance from GetRow, and becomes responsible for deleting it.
template <class Row> bool TNumberList2D<Row>::Delete(int index, bool doFree) {
    if (!CheckUniListIndex(index, RowCount() - 1)) return false;
    if (!doFree) (void)FRows[size_t(index)].release(); // the caller keeps the row (see Release)
    FRows.erase(FRows.begin() + index);
    return true;
}

// Ownership passes to the caller. The moved-from slot holds a null pointer until the erase, which
// therefore destroys no row.
template <class Row> std::unique_ptr<Row> TNumberList2D<Row>::Release(int index) {
    if (!CheckUniListIndex(index, RowCount() - 1)) return nullptr;
    std::unique_ptr<Row> row = std::move(FRows[size_t(index)]);
    FRows.erase(FRows.begin() + index);
    return row;
}

template <class Row> void TNumberList2D<Row>::Exchange(int index1, int index2) {
    if (CheckUniListIndex(index1, RowCount() - 1) && CheckUniListIndex(index2, RowCount() - 1))
        std::swap(FRows[size_t(index1)], FRows[size_t(index2)]);
}

template <class Row> void TNumberList2D<Row>::Move(int curRowIndex, int newRowIndex) {
    if (curRowIndex == newRowIndex || !CheckUniListIndex(curRowIndex, RowCount() - 1) ||
        !CheckUniListIndex(newRowIndex, RowCount() - 1))
        return;
    std::unique_ptr<Row> row = std::move(FRows[size_t(curRowIndex)]);
    FRows.erase(FRows.begin() + curRowIndex);
    FRows.insert(FRows.begin() + newRowIndex, std::move(row));
}

// The search value is an int32 converted to the element type, so in rows of doubles only whole
// numbers can be found. A column out of range gives -1 without any report.
template <class Row> int TNumberList2D<Row>::IndexOfNumber(int32_t number, int colIndex) const {
    if (colIndex < 0 || colIndex >= FColCount) return -1;
    for (int i = 0; i < RowCount(); ++i)
        if (FRows[size_t(i)]->data()[colIndex] == Value(number)) return i;
    return -1;
}

template <class Row> bool TNumberList2D<Row>::RemoveByNumber(int32_t number, int colIndex) {
    const int index = IndexOfNumber(number, colIndex);
    return index >= 0 && Delete(index, true);
}

// Compares addresses, not contents; a row with equal numbers is found by
// IndexOf_AllColValuesInOneRow instead.
template <class Row> int TNumberList2D<Row>::IndexOfRow(const Row* row) const {
    for (int i = 0; i < RowCount(); ++i)
        if (FRows[size_t(i)].get() == row) return i;
    return -1;
}

template <class Row> int TNumberList2D<Row>::IndexOf_AllColValuesInOneRow(const Row* values) const {
    // An empty list answers before checkRow runs, so no message about the row length appears in
    // that case.
    if (RowCount() == 0 || !checkRow(values)) return -1;
    for (int i = 0; i < RowCount(); ++i)
        if (rowsEqual(*FRows[size_t(i)], *values)) return i;
    return -1;
}

template <class Row>
bool TNumberList2D<Row>::SearchAndReplace(int32_t numberToReplace, int32_t newNumber, int colIndex) {
    if (numberToReplace == newNumber || colIndex < 0 || colIndex >= FColCount) return false;
    bool found = false;
    for (auto& row : FRows)
        if (row->data()[colIndex] == Value(numberToReplace)) {
            row->Put(colIndex, Value(newNumber));
            found = true;
        }
    return found;
}

// Sorts ascending by one column and swaps only the owning pointers, so row pointers handed out
// earlier stay valid while their indexes change.
template <class Row> void TNumberList2D<Row>::DoSortAllItems(int colIndex) {
    if (colIndex < 0 || colIndex >= FColCount) return;
    UniGapSort(
        RowCount(),
        [&](int a, int b) { return FRows[size_t(a)]->data()[colIndex] > FRows[size_t(b)]->data()[colIndex]; },
        [&](int a, int b) { std::swap(FRows[size_t(a)], FRows[size_t(b)]); });
}

// Rows are duplicates only when all columns agree. Going backwards keeps the first of them and
// leaves the indexes still to be examined unchanged.
template <class Row> void TNumberList2D<Row>::DeleteAllDuplicates() {
    for (int i = RowCount() - 1; i >= 0; --i)
        for (int k = 0; k < i; ++k)
            if (rowsEqual(*FRows[size_t(k)], *FRows[size_t(i)])) {
                Delete(i, true);
                break;
            }
}

template <class Row>
typename TNumberList2D<Row>::Value TNumberList2D<Row>::Get(int rowIndex, int colIndex) const {
    if (!CheckUniListIndex(colIndex, FColCount - 1) || !CheckUniListIndex(rowIndex, RowCount() - 1))
        return Value(0);
    return FRows[size_t(rowIndex)]->Get(colIndex);
}

template <class Row> void TNumberList2D<Row>::Put(int rowIndex, int colIndex, Value item) {
    if (!CheckUniListIndex(colIndex, FColCount - 1) || !CheckUniListIndex(rowIndex, RowCount() - 1)) return;
    FRows[size_t(rowIndex)]->Put(colIndex, item);
}

template <class Row> Row* TNumberList2D<Row>::GetRow(int rowIndex) const {
    if (!CheckUniListIndex(rowIndex, RowCount() - 1)) return nullptr;
    return FRows[size_t(rowIndex)].get();
}

// Returns whichever row the list does not keep: the replaced one on success, or the given item
// itself when the index or its length is refused. The caller owns the result in both cases.
template <class Row>
std::unique_ptr<Row> TNumberList2D<Row>::PutRow(int rowIndex, std::unique_ptr<Row> item) {
    if (!CheckUniListIndex(rowIndex, RowCount() - 1) || !checkRow(item.get())) return item;
    std::swap(FRows[size_t(rowIndex)], item);
    return item;
}

template <class Row> void TNumberList2D<Row>::Assign(const TNumberList2D* source) {
    Clear();
    if (!source) return;
    // The column count must be taken over before the rows, because NewItem checks every row
    // against FColCount and would refuse those of another width.
    FColCount = source->FColCount;
    if (source->RowCount() > 0) ReserveCapacity(source->RowCount());
    for (const auto& row : source->FRows)
        NewItem(row.get());
}

template <class Row> bool TNumberList2D<Row>::ReserveCapacity(int n) {
    return reserveEntries(FRows, FCapacity, n);
}

template <class Row> int TNumberList2D<Row>::GetSaveSize() const {
    return (int(sizeof(Value)) * FColCount + 5) * RowCount() + 8;
}

template <class Row>
void TNumberList2D<Row>::SaveTo_MemoryStream(TUniStream& stream, bool setStreamSizeBeforeStart) const {
    if (setStreamSizeBeforeStart) stream.setSize(stream.size() + GetSaveSize());
    stream.writeByte(StreamByte());
    // The order of column count, FSorted, FDuplicates and row count is the one
    // LoadFrom_MemoryStream reads back.
    stream.writeInt32(FColCount);
    stream.writeByte(FSorted ? 1 : 0);
    stream.writeByte(FDuplicates ? 1 : 0);
    stream.writeInt32(RowCount());
    // The rows pass false because each would otherwise enlarge the stream by its own save size
    // again.
    for (const auto& row : FRows)
        row->SaveTo_MemoryStream(stream, false);
}

template <class Row> bool TNumberList2D<Row>::LoadFrom_MemoryStream(TUniStream& stream) {
    try {
        const int32_t colCount = stream.readInt32();
        if (colCount < 0)
            throw EUniStreamReadError(QStringLiteral("Ungültige Spaltenanzahl: %1").arg(colCount));
        FColCount = colCount;
        // The flags are set directly, not through SetSorted and SetDuplicates, so loading neither
        // sorts nor removes rows; appendRow keeps them in stored order.
        FSorted = stream.readByte() != 0;
        FDuplicates = stream.readByte() != 0;
        const int32_t rowCount = stream.readInt32();
        // A row takes at least 5 bytes, its type byte and its count, so 100 rows need at least 500
        // bytes remaining.
        checkCount(rowCount, 5, stream);
        if (rowCount > 0) ReserveCapacity(rowCount);
        for (int32_t r = 0; r < rowCount; ++r) {
            // The row's type byte has to be consumed here, as the row's own loader starts at the
            // count.
            if (stream.readByte() != Row::StreamByte())
                throw EUniStreamReadError(QStringLiteral("Ungültige Zeile im Stream."));
            auto row = std::make_unique<Row>();
            if (!row->LoadFrom_MemoryStream(stream))
                throw EUniListReadError(streamLoadFailureText(textsOf<TNumberList2D>()));
            if (!appendRow(std::move(row)))
                throw EUniListReadError(streamLoadFailureText(textsOf<TNumberList2D>()));
        }
        return true;
    } catch (...) {
        // A single bad row discards the whole list, including the rows already loaded.
        Clear();
        ReportUniReadFailure(streamLoadFailureText(textsOf<TNumberList2D>()));
        return false;
    }
}

template <class Row> bool TNumberList2D<Row>::SaveTo_File(const QString& fileName) const {
    return saveListFile(*this, fileName);
}
template <class Row> bool TNumberList2D<Row>::LoadFrom_File(const QString& fileName) {
    return loadListFile(*this, fileName);
}

// As with the one-dimensional lists, only the row types instantiated here can be used from other
// source files.
template class TNumberList2D<TIntegerList>;
template class TNumberList2D<TDoubleList>;
