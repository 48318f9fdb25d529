/*
 * Implements table properties in two halves: a definition that owns the columns with their widths
 * and sort indexes, and a value that owns rows of cells. The width and sort lists run parallel to
 * the header by position, so moving, deleting or sorting columns changes all three together. After
 * rows are loaded, ReferenzUpdate fits their cells to the columns of a definition and binds each
 * matching cell to its column. Sorting by definition and creating default rows then reach that
 * definition through the source property, which must be set first.
 */
#include "objectstore/TablePropertyKinds.h"

#include "objectstore/DataPropertyKinds.h"
#include "objectstore/ListPropertyKinds.h"
#include "objectstore/ListRules.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/StoreTokens.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalObject.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
// Two token bytes and three 4-byte integers: 2 + 12 = 14.
constexpr qint64 minStoredRow = 14;
// Bits 1 to 4 set and bit 0 clear: 2 + 4 + 8 + 16 = 30.
constexpr int32_t defaultFormatDef = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4);

[[noreturn]] void damagedTable() {
    throw EUniListReadError(QStringLiteral("Die Daten einer Tabelleneigenschaft sind beschädigt."));
}

void readListToken(TUniStream& stream, uint8_t expected) {
    if (stream.readByte() != expected) damagedTable();
}

// Pads list to count entries with value.
void padTo(TIntegerList& list, int count, int32_t value) {
    // Existing entries stay as they are, and a list that is already long enough is not shortened.
    while (list.Count() < count)
        list.NewItem(value);
}

// A cell by position without the index report (sorting swallows every error).
const TPropertyObject_Short* cellAt(const TRowPropertyList_Short* row, int index) {
    if (!row || index < 0 || index >= row->Count()) return nullptr;
    return row->Items(index);
}

const TPropertyObject_Short* cellByID(const TRowPropertyList_Short* row, int32_t id) {
    return row ? row->SearchProperty(id) : nullptr;
}

using CellTest = bool (*)(const TPropertyObject_Short&, const TPropertyObject_Short&,
                          const TChooseCompareProc&);

// Null for a cell of another class. Classes derived from Cell match too, so different number
// classes can share one comparison.
template <class Cell> const Cell* as(const TPropertyObject_Short& cell) {
    return dynamic_cast<const Cell*>(&cell);
}

// Like the other tests here it answers whether a belongs strictly after b; equal cells, or cells
// of another class, give false.
bool textAfter(const TPropertyObject_Short& a, const TPropertyObject_Short& b, const TChooseCompareProc&) {
    const auto *ta = as<TPr_Text_Short>(a), *tb = as<TPr_Text_Short>(b);
    return ta && tb && QString::localeAwareCompare(ta->Value_Text(), tb->Value_Text()) > 0;
}

bool numberAfter(const TPropertyObject_Short& a, const TPropertyObject_Short& b, const TChooseCompareProc&) {
    if (!as<TPr_CustomNum_Short>(a) || !as<TPr_CustomNum_Short>(b)) return false;
    bool okA = false, okB = false;
    const double va = a.GetValueAsDouble(okA), vb = b.GetValueAsDouble(okB);
    return vb < va;
}

// False sorts before true: the pair (true, false) is out of order, the pair (false, true) is not.
bool booleanAfter(const TPropertyObject_Short& a, const TPropertyObject_Short& b, const TChooseCompareProc&) {
    const auto *ba = as<TPr_Boolean_Short>(a), *bb = as<TPr_Boolean_Short>(b);
    return ba && bb && ba->scalarBoolean() && !bb->scalarBoolean();
}

bool choiceAfter(const TPropertyObject_Short& a, const TPropertyObject_Short& b,
                 const TChooseCompareProc& compare) {
    const auto *ca = as<TPr_Choose_Short>(a), *cb = as<TPr_Choose_Short>(b);
    if (!ca || !cb || !compare) return false;
    // The catalog to compare in comes from the first cell's definition; 0 is passed when that cell
    // is not bound to a choice definition.
    const auto* definition = dynamic_cast<const TPr_Choose*>(ca->SourceProperty());
    const int32_t chooseID = definition ? definition->ChooseObjectID() : 0;
    return compare(chooseID, ca->ValueID(), cb->ValueID(), true) > 0;
}

// The ascending test for cells of the class of sample, or none for a class that does not sort.
CellTest ascendingTestFor(const TPropertyObject_Short* sample) {
    // One sample cell decides the comparison for a whole column.
    if (!sample) return nullptr;
    if (as<TPr_Text_Short>(*sample)) return textAfter;
    if (as<TPr_CustomNum_Short>(*sample)) return numberAfter;
    if (as<TPr_Boolean_Short>(*sample)) return booleanAfter;
    if (as<TPr_Choose_Short>(*sample)) return choiceAfter;
    return nullptr;
}

// The swap test of a column sort; a missing cell fails the ascending test, so the descending one swaps.
TRowCustomSortProc swapTest(CellTest ascending, bool aufsteigend) {
    // The captures are copies, so the returned function may outlive this call. The ascending test
    // must not be null; callers ask ascendingTestFor first.
    return [ascending, aufsteigend](const TRowPropertyList_Short* item1, const TRowPropertyList_Short* item2,
                                    int32_t colID, const TChooseCompareProc& compare) {
        const TPropertyObject_Short* a = cellByID(item1, colID);
        const TPropertyObject_Short* b = cellByID(item2, colID);
        const bool after = a && b && ascending(*a, *b, compare);
        return aufsteigend ? after : !after;
    };
}

std::unique_ptr<TPropertyObject_Short> newCellFor(const TPropertyObject& column, TUniversalObject* parent) {
    // The cell keeps a plain, non-owning pointer to its column, so the column has to outlive it.
    // The cast is needed because that pointer is not const.
    auto cell = CreateShortProperty(column.PropertyKind(), const_cast<TPropertyObject*>(&column), parent);
    cell->SetStandardValue();
    return cell;
}

QString objectName(const TUniversalObject* object) {
    return object ? object->Name() : QString();
}
} // namespace

// One sorting column taken from a definition. The signed sort index is split into rank and
// direction: -2 becomes rank 2, descending. The ID serves the cell lookup while sorting, the
// position serves the search for equal runs.
struct UniTableSortKey {
    int32_t colID;
    int colIndex;
    int rank;
    bool ascending;
};

// ---- TPr_Table
// -----------------------------------------------------------------------------------------------

TPr_Table::TPr_Table(int32_t id, const QString& name, TUniversalObject* parentObject)
    : TPropertyObject(id, name, parentObject, pkTable), FHeaderRow(parentObject),
      FFormatDef(defaultFormatDef) {}

TPropertyObject* TPr_Table::GetCol(int index) const {
    return FHeaderRow.Items(index);
}

// Only the column definition is exchanged; the width and sort index at this position stay.
std::unique_ptr<TPropertyObject> TPr_Table::SetCol(int index, std::unique_ptr<TPropertyObject> col) {
    return FHeaderRow.SetItems(index, std::move(col));
}

int32_t TPr_Table::GetColWidth(int colIndex) const {
    // The width list may be shorter than the header, because columns can exist before any width is
    // set; such columns show the default width.
    if (colIndex >= 0 && colIndex < FColWidths.Count()) return FColWidths.Get(colIndex);
    return FDefaultColWidth;
}

int32_t TPr_Table::GetColSortIndex(int colIndex) const {
    if (colIndex >= 0 && colIndex < FColSortIndexes.Count()) return FColSortIndexes.Get(colIndex);
    // 0 means that the column takes no part in sorting.
    return 0;
}

void TPr_Table::SetColWidth(int colIndex, int32_t colWidth) {
    if (colIndex < 0 || colIndex >= ColCount()) return;
    // With 3 columns and an empty list, the padding makes 4 entries, so every valid column index
    // has a place for the Put below.
    if (colIndex >= FColWidths.Count()) UpdateColWidthMemory();
    FColWidths.Put(colIndex, colWidth);
    MarkChanged();
}

void TPr_Table::SetColSortIndex(int colIndex, int32_t newValue) {
    if (colIndex < 0 || colIndex >= ColCount()) return;
    if (colIndex >= FColSortIndexes.Count()) UpdateColWidthMemory();
    FColSortIndexes.Put(colIndex, newValue);
    MarkChanged();
}

void TPr_Table::UpdateColWidthMemory() {
    // Pads to one entry more than there are columns, so the lists can be longer than the header.
    // Code that walks columns must take its bound from ColCount and not from these lists.
    if (FColWidths.Count() < ColCount()) padTo(FColWidths, ColCount() + 1, FDefaultColWidth);
    if (FColSortIndexes.Count() < ColCount()) padTo(FColSortIndexes, ColCount() + 1, 0);
}

void TPr_Table::padColumnLists(int count) {
    padTo(FColWidths, count, FDefaultColWidth);
    padTo(FColSortIndexes, count, 0);
}

void TPr_Table::MoveCol(int fromIndex, int newIndex) {
    if (!CheckUniListIndex(fromIndex, ColCount() - 1) || !CheckUniListIndex(newIndex, ColCount() - 1)) return;
    FHeaderRow.Move(fromIndex, newIndex);
    // Both lists are filled up before the moves, as either may still lack entries for the last
    // columns; after that the same two positions are valid in all three.
    padColumnLists(ColCount());
    FColWidths.Move(fromIndex, newIndex);
    FColSortIndexes.Move(fromIndex, newIndex);
}

void TPr_Table::SortHeader() {
    // The width and sort index are exchanged along with the column, otherwise they would end up at
    // a different column.
    UniGapSort(
        ColCount(),
        [this](int a, int b) {
            return FHeaderRow.Items(a)->PropSortOrder() > FHeaderRow.Items(b)->PropSortOrder();
        },
        [this](int a, int b) {
            FHeaderRow.Exchange(a, b);
            const int32_t width = FColWidths.Get(a);
            FColWidths.Put(a, FColWidths.Get(b));
            FColWidths.Put(b, width);
            const int32_t sortIndex = FColSortIndexes.Get(a);
            FColSortIndexes.Put(a, FColSortIndexes.Get(b));
            FColSortIndexes.Put(b, sortIndex);
        });
}

void TPr_Table::DeleteCol(int index) {
    if (index < 0 || index >= FHeaderRow.Count()) return;
    FHeaderRow.Delete(index);
    // Each list is tested by itself because either may be too short to have an entry for this
    // column.
    if (index < FColWidths.Count()) FColWidths.Delete(index);
    if (index < FColSortIndexes.Count()) FColSortIndexes.Delete(index);
}

void TPr_Table::DeleteColByID(int32_t colIDToDelete) {
    // An unknown ID gives a negative index, which DeleteCol ignores.
    DeleteCol(FHeaderRow.IndexOfID(colIDToDelete));
}

// Looks for a column of first rank in either direction, so a sort index of 1 or -1 counts, while 2
// or 0 does not.
bool TPr_Table::ExistsStaticSortOrder() const {
    for (int i = 0; i < FColSortIndexes.Count(); ++i)
        if (std::abs(FColSortIndexes.Get(i)) == 1) return true;
    return false;
}

void TPr_Table::setFormatBit(int bit, bool value) {
    uint32_t bits = uint32_t(FFormatDef);
    SetLongBit(bits, bit, value);
    FFormatDef = int32_t(bits);
}

void TPr_Table::Assign(const TPropertyObject& source) {
    // The class is checked before anything is cleared, so a source of another class raises its
    // error and leaves this definition as it was.
    const auto& s = UniSameClassAs(*this, source);
    FHeaderRow.Clear();
    FColWidths.Clear();
    FColSortIndexes.Clear();
    FHeaderRow.Assign(&s.FHeaderRow);
    FColWidths.Assign(&s.FColWidths);
    FColSortIndexes.Assign(&s.FColSortIndexes);
    FFormatDef = s.FFormatDef;
    FHeaderRowHeight = s.FHeaderRowHeight;
    FDefaultColWidth = s.FDefaultColWidth;
    FDefaultRowHeight = s.FDefaultRowHeight;
    FViewHeight = s.FViewHeight;
    assignLongCommon(s);
}

// The order of these writes is the stream format, and LoadValue reads in the same order. A field
// added here also needs its size in ValueSaveSize and a version test on reading.
void TPr_Table::SaveValue(TUniStream& stream, int version) const {
    stream.writeInt32(FFormatDef);
    FHeaderRow.SaveTo_Stream(stream, version);
    FColWidths.SaveTo_MemoryStream(stream, false);
    FColSortIndexes.SaveTo_MemoryStream(stream, false);
    stream.writeInt32(FHeaderRowHeight);
    stream.writeInt32(FDefaultColWidth);
    stream.writeInt32(FDefaultRowHeight);
    stream.writeInt16(FViewHeight);
}

void TPr_Table::LoadValue(TUniStream& stream, int version) {
    // Lives until the method ends, so it covers the reading of the nested column list too.
    const UniReadNestingGuard nesting;
    FFormatDef = stream.readInt32();
    readListToken(stream, tokLongListStart);
    if (!FHeaderRow.LoadFrom_Stream(stream, version)) damagedTable();
    readListToken(stream, TIntegerList::StreamByte());
    if (!FColWidths.LoadFrom_MemoryStream(stream)) damagedTable();
    FColSortIndexes.Clear();
    // Sort indexes are in the stream from version 13 on. For older streams each column gets 0,
    // which leaves it unsorted.
    if (version >= 13) {
        readListToken(stream, TIntegerList::StreamByte());
        if (!FColSortIndexes.LoadFrom_MemoryStream(stream)) damagedTable();
    } else {
        padTo(FColSortIndexes, ColCount(), 0);
    }
    FHeaderRowHeight = stream.readInt32();
    FDefaultColWidth = stream.readInt32();
    FDefaultRowHeight = stream.readInt32();
    // Streams before version 11 hold no view height, and -1 stands in for it.
    FViewHeight = version >= 11 ? stream.readInt16() : int16_t(-1);
}

int TPr_Table::ValueSaveSize() const {
    // The 18 bytes are four 32-bit fields and the 16-bit view height: 16 + 2.
    return FHeaderRow.SaveSize() + FColWidths.GetSaveSize() + FColSortIndexes.GetSaveSize() + 18;
}

// ---- TPr_Table_Short
// -----------------------------------------------------------------------------------------

TPr_Table_Short::TPr_Table_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject)
    : TPropertyObject_Short(sourceProperty, parentObject, pkTable) {}

TPr_Table_Short::~TPr_Table_Short() = default;

TRowPropertyList_Short* TPr_Table_Short::GetRow(int rowIndex) const {
    // The second argument is the highest valid index; for an empty table it is -1, so no row index
    // passes.
    if (!CheckUniListIndex(rowIndex, RowCount() - 1)) return nullptr;
    return FRows[size_t(rowIndex)].get();
}

// Ownership of one row goes back to the caller either way: the replaced row on success, the passed
// one when the index is refused. A result that is not null therefore does not prove success.
std::unique_ptr<TRowPropertyList_Short>
TPr_Table_Short::SetRow(int rowIndex, std::unique_ptr<TRowPropertyList_Short> item) {
    if (!CheckUniListIndex(rowIndex, RowCount() - 1)) return item;
    std::swap(FRows[size_t(rowIndex)], item);
    return item;
}

TPropertyObject_Short* TPr_Table_Short::GetCell(int rowIndex, int colIndex) const {
    TRowPropertyList_Short* row = GetRow(rowIndex);
    return row ? row->Items(colIndex) : nullptr;
}

std::unique_ptr<TPropertyObject_Short> TPr_Table_Short::SetCell(int rowIndex, int colIndex,
                                                                std::unique_ptr<TPropertyObject_Short> cell) {
    TRowPropertyList_Short* row = GetRow(rowIndex);
    // Without such a row the cell is handed back, so the caller does not lose it.
    return row ? row->SetItems(colIndex, std::move(cell)) : std::move(cell);
}

int32_t TPr_Table_Short::GetRowHeight(int rowIndex) const {
    TRowPropertyList_Short* row = GetRow(rowIndex);
    return row ? row->RowHeight() : -1;
}

void TPr_Table_Short::SetRowHeight(int rowIndex, int32_t value) {
    TRowPropertyList_Short* row = GetRow(rowIndex);
    if (!row) return;
    row->SetRowHeight(value);
    MarkChanged();
}

void TPr_Table_Short::Clear() {
    FRows.clear();
    FRowCapacity = UniClearedCapacity(FRowCapacity);
}

// The row learns its parent object and this table, but belongs to the table only once appendRow
// has taken it.
std::unique_ptr<TRowPropertyList_Short> TPr_Table_Short::makeRow() const {
    return std::make_unique<TRowPropertyList_Short>(ParentObject(), const_cast<TPr_Table_Short*>(this));
}

// NewRow, AddRow and InsertRow all add through here. Room is reserved before the row is pushed; if
// memory runs out, the error is reported, the row is freed and null comes back, so callers must
// test the result.
TRowPropertyList_Short* TPr_Table_Short::appendRow(std::unique_ptr<TRowPropertyList_Short> row) {
    try {
        if (RowCount() >= FRowCapacity) FRowCapacity = UniGrownCapacity(RowCount());
        FRows.reserve(size_t(FRowCapacity));
        FRows.push_back(std::move(row));
    } catch (const std::bad_alloc&) {
        ReportUniError(UniErrorClass::List, QStringLiteral("Die Tabelle konnte nicht vergrößert werden."));
        return nullptr;
    }
    return FRows.back().get();
}

TRowPropertyList_Short* TPr_Table_Short::NewRow(bool withNextFreeRowID, int32_t startIDSearch) {
    auto row = makeRow();
    // The free ID is searched before the row joins the table, so the new row cannot block an ID
    // itself. Without the search the ID is 0.
    row->SetRowID(withNextFreeRowID ? FindNextFreeRowID(startIDSearch) : 0);
    TRowPropertyList_Short* added = appendRow(std::move(row));
    // One above the highest order places the row last in a later RowSortOrderSort: orders 1, 2 and
    // 5 give 6.
    if (added) added->SetPropSortOrder(int16_t(MaxPropSortOrder() + 1));
    return added;
}

TRowPropertyList_Short* TPr_Table_Short::NewRow_WithDefaultValues(int32_t startIDSearch) {
    // Looked up before the row is made, so a table without a definition returns null and gains no
    // row.
    const auto* definition = dynamic_cast<const TPr_Table*>(SourceProperty());
    if (!definition) return nullptr;
    TRowPropertyList_Short* row = NewRow(true, startIDSearch);
    if (!row) return nullptr;
    // Cells are added in column order, because position c in a row has to match column c of the
    // definition.
    for (int c = 0; c < definition->ColCount(); ++c)
        row->Add(newCellFor(*definition->GetCol(c), ParentObject()));
    return row;
}

TRowPropertyList_Short* TPr_Table_Short::AddRow(std::unique_ptr<TRowPropertyList_Short> row) {
    if (!row) return nullptr;
    return appendRow(std::move(row));
}

TRowPropertyList_Short* TPr_Table_Short::InsertRow(int index) {
    // An index equal to the row count is allowed and appends.
    if (!CheckUniListIndex(index, RowCount())) return nullptr;
    auto row = makeRow();
    TRowPropertyList_Short* inserted = row.get();
    if (!appendRow(std::move(row))) return nullptr;
    // The new row was appended last and is now turned into place: inserting N at 1 in A, B, C
    // makes A, B, C, N and then A, N, B, C. Only the owning pointers move, so the address taken
    // above stays valid.
    std::rotate(FRows.begin() + index, FRows.end() - 1, FRows.end());
    return inserted;
}

bool TPr_Table_Short::DeleteRow(int index) {
    // The released row is a temporary, so it is destroyed when this statement ends.
    return ReleaseRow(index) != nullptr;
}

// Takes the row out and gives it to the caller; the rows behind it move up by one index.
std::unique_ptr<TRowPropertyList_Short> TPr_Table_Short::ReleaseRow(int index) {
    if (!CheckUniListIndex(index, RowCount() - 1)) return nullptr;
    std::unique_ptr<TRowPropertyList_Short> row = std::move(FRows[size_t(index)]);
    FRows.erase(FRows.begin() + index);
    return row;
}

// Returns the index the row had, or -1 if it is not in this table. Without a place to release it
// to, the row is freed here.
int TPr_Table_Short::RemoveRow(const TRowPropertyList_Short* rowToRemove,
                               std::unique_ptr<TRowPropertyList_Short>* released) {
    const int index = IndexOfRow(rowToRemove);
    if (index < 0) return -1;
    std::unique_ptr<TRowPropertyList_Short> row = ReleaseRow(index);
    if (released) *released = std::move(row);
    return index;
}

int TPr_Table_Short::IndexOfRow(const TRowPropertyList_Short* row) const {
    if (!row) return -1;
    for (int i = 0; i < RowCount(); ++i)
        if (FRows[size_t(i)].get() == row) return i;
    return -1;
}

int TPr_Table_Short::IndexOfRowID(int32_t rowID) const {
    for (int i = 0; i < RowCount(); ++i)
        if (FRows[size_t(i)]->RowID() == rowID) return i;
    return -1;
}

TRowPropertyList_Short* TPr_Table_Short::SearchRowByRowID(int32_t rowID) const {
    const int index = IndexOfRowID(rowID);
    return index < 0 ? nullptr : FRows[size_t(index)].get();
}

int32_t TPr_Table_Short::FindNextFreeRowID(int32_t startIDSearch) const {
    // New IDs are negative and count downwards. A start of -1 or above begins at -1: with -1 and
    // -2 taken, the result is -3. A start of -5 begins at -5.
    int32_t id = startIDSearch < -1 ? startIDSearch : -1;
    // Stops at the smallest integer, where another decrement would overflow.
    while (id > INT32_MIN && IndexOfRowID(id) >= 0)
        --id;
    return id;
}

bool TPr_Table_Short::ReserveRowCapacity(int newItemCountToReserve) {
    return UniReserveItems(FRows, FRowCapacity, newItemCountToReserve, [](const std::bad_alloc&) {
        ReportUniError(UniErrorClass::Read,
                       QStringLiteral("Für die Tabellenzeilen konnte kein Speicher reserviert werden."));
        return false;
    });
}

int TPr_Table_Short::MaxPropSortOrder() const {
    // Starting from 0 means that an empty table, or one with only negative orders, gives 0 and the
    // first new row gets 1.
    int result = 0;
    for (const auto& row : FRows)
        result = std::max<int>(result, row->PropSortOrder());
    return result;
}

int32_t TPr_Table_Short::CalcMaxRowID() const {
    // An empty table returns this start value, so callers have to expect it.
    int32_t result = -2147483647;
    for (const auto& row : FRows)
        result = std::max(result, row->RowID());
    return result;
}

void TPr_Table_Short::UpdateRowSortOrder() {
    if (RowCount() < 2) return;
    for (int i = 0; i < RowCount(); ++i) {
        TRowPropertyList_Short& row = *FRows[size_t(i)];
        // Only rows whose number differs are written, so a table already numbered 1, 2, 3 is not
        // marked as changed. Orders 1, 3, 4 become 1, 2, 3.
        if (row.PropSortOrder() != i + 1) {
            row.SetPropSortOrder(int16_t(i + 1));
            MarkChanged();
        }
    }
}

// Sorts only the rows from first to first + count - 1. The sort counts from 0, so with first = 4
// its pair 0 and 1 means rows 4 and 5. Owning pointers are swapped, so row addresses held
// elsewhere stay valid.
void TPr_Table_Short::sortRange(
    int first, int count,
    const std::function<bool(const TRowPropertyList_Short*, const TRowPropertyList_Short*)>& outOfOrder) {
    UniGapSort(
        count,
        [&](int a, int b) {
            return outOfOrder(FRows[size_t(first + a)].get(), FRows[size_t(first + b)].get());
        },
        [&](int a, int b) { std::swap(FRows[size_t(first + a)], FRows[size_t(first + b)]); });
}

void TPr_Table_Short::RowSortOrderSort() {
    sortRange(0, RowCount(), [](const TRowPropertyList_Short* a, const TRowPropertyList_Short* b) {
        return a->PropSortOrder() > b->PropSortOrder();
    });
}

void TPr_Table_Short::RowCustomSort(const TRowCustomSortProc& rowCustomSortProc, int32_t colID,
                                    const TChooseCompareProc& chooseCompareProc) {
    if (!rowCustomSortProc) return;
    sortRange(0, RowCount(), [&](const TRowPropertyList_Short* a, const TRowPropertyList_Short* b) {
        return rowCustomSortProc(a, b, colID, chooseCompareProc);
    });
}

void TPr_Table_Short::RowSortByCol(int32_t colID, bool aufsteigend,
                                   const TChooseCompareProc& chooseCompareProc) {
    if (RowCount() < 2) return;
    // The first row's cell decides how the column compares. If that cell is missing or its class
    // does not sort, the rows keep their order.
    const CellTest ascending = ascendingTestFor(cellByID(FRows.front().get(), colID));
    if (!ascending) return;
    RowCustomSort(swapTest(ascending, aufsteigend), colID, chooseCompareProc);
}

// Refines an order already made by the key before keyIndex, so keyIndex must be at least 1. Rows
// equal in that earlier key form a run, and each run is sorted by the current key and then refined
// by the next. Earlier values 1, 1, 2, 2, 2 give runs of two and three rows, and no row leaves its
// run.
void TPr_Table_Short::sortByKeys(int first, int count, const std::vector<UniTableSortKey>& keys,
                                 size_t keyIndex, const TChooseCompareProc& chooseCompareProc) {
    if (keyIndex >= keys.size()) return;
    const UniTableSortKey& previous = keys[keyIndex - 1];
    const UniTableSortKey& key = keys[keyIndex];
    int runStart = first;
    while (runStart < first + count) {
        const TPropertyObject_Short* head = cellAt(FRows[size_t(runStart)].get(), previous.colIndex);
        int runEnd = runStart + 1;
        // A row without a cell in the earlier column stays a run of its own.
        while (runEnd < first + count && head) {
            const TPropertyObject_Short* cell = cellAt(FRows[size_t(runEnd)].get(), previous.colIndex);
            // Cells that cannot be compared return -2, which ends the run just as a different
            // value does.
            if (!cell || cell->CompareValue(head) != 0) break;
            ++runEnd;
        }
        const int runLength = runEnd - runStart;
        if (runLength >= 2) {
            if (const CellTest ascending =
                    ascendingTestFor(cellAt(FRows[size_t(runStart)].get(), key.colIndex))) {
                const TRowCustomSortProc test = swapTest(ascending, key.ascending);
                sortRange(runStart, runLength,
                          [&](const TRowPropertyList_Short* a, const TRowPropertyList_Short* b) {
                              return test(a, b, key.colID, chooseCompareProc);
                          });
            }
            // Goes on even when this key's class does not sort; the next level then uses the runs
            // that happen to stand next to each other.
            sortByKeys(runStart, runLength, keys, keyIndex + 1, chooseCompareProc);
        }
        runStart = runEnd;
    }
}

void TPr_Table_Short::RowSortByTypDefinition(const TChooseCompareProc& chooseCompareProc) {
    try {
        const auto* definition = dynamic_cast<const TPr_Table*>(SourceProperty());
        if (RowCount() < 2 || !definition) return;
        std::vector<UniTableSortKey> keys;
        for (int c = 0; c < definition->ColCount(); ++c) {
            // The size of the index gives the rank and its sign the direction: indexes 2, -1, 0
            // sort by the second column descending, then by the first ascending, and leave the
            // third out.
            const int32_t sortIndex = definition->GetColSortIndex(c);
            if (sortIndex != 0)
                keys.push_back({definition->GetCol(c)->ID(), c, std::abs(sortIndex), sortIndex > 0});
        }
        if (keys.empty()) return;
        // Stable, so columns that share a rank keep their order in the header.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const UniTableSortKey& a, const UniTableSortKey& b) { return a.rank < b.rank; });
        // The first key orders the whole table; the call below needs that order and starts at key
        // 1.
        RowSortByCol(keys.front().colID, keys.front().ascending, chooseCompareProc);
        sortByKeys(0, RowCount(), keys, 1, chooseCompareProc);
    } catch (...) {
        // The rows keep the order they reached.
    }
}

// Gives every row one cell per column in column order, working from left to right, so the cells
// before position c are already settled. The result is false if some cell has a different kind
// than its column, but the remaining cells are still processed.
bool TPr_Table_Short::referenzUpdateRows(const TPr_Table& definition) {
    bool result = true;
    const int colCount = definition.ColCount();
    // Without columns there is nothing a row could hold, so the rows are dropped.
    if (colCount == 0) {
        Clear();
        return true;
    }
    for (int i = 0; i < RowCount(); ++i) {
        TRowPropertyList_Short& row = *FRows[size_t(i)];
        for (int c = 0; c < colCount; ++c) {
            TPropertyObject* column = definition.GetCol(c);
            const auto insertNewCell = [&] {
                auto cell = newCellFor(*column, ParentObject());
                // Runs after newCellFor has set the standard value, so the reset acts on the
                // finished cell.
                cell->ResetStatus();
                if (!row.Insert(std::move(cell), c))
                    throw EUniListError(QStringLiteral("Eine Tabellenzelle konnte nicht erzeugt werden."));
            };
            // Ensures that position c exists before it is read.
            if (row.Count() < c + 1) insertNewCell();
            TPropertyObject_Short* cell = row.Items(c);
            if (cell->ID() != column->ID()) {
                // A cell with the column's ID further along is moved here. Otherwise a cell of the
                // same kind with a provisional negative ID takes over the column's positive one,
                // -3 becoming 21 for example, without a Changed mark. Failing both, a new cell is
                // inserted and the present one shifts right: cells 10, 30 for columns 10, 20, 30
                // become 10, new, 30.
                const int elsewhere = row.IndexOfID(column->ID());
                if (elsewhere >= 0)
                    row.Move(elsewhere, c);
                else if (cell->PropertyKind() == column->PropertyKind() && cell->ID() < 0 && column->ID() > 0)
                    cell->SetIDQuietly(column->ID());
                else
                    insertNewCell();
                // Moving or inserting put another cell at this position, so the pointer has to be
                // fetched again.
                cell = row.Items(c);
            }
            // Binding needs equal kinds; a cell of another kind keeps the source property it had.
            if (cell->PropertyKind() == column->PropertyKind()) {
                cell->SetSourceProperty(column);
            } else {
                if (UniAskUser)
                    ShowUniMessage(
                        QStringLiteral("Zeile %1, Spalte %2 der Tabelle >%3< des Objektes >%4< kann nicht "
                                       "aktualisiert werden!\r\nUnterschiedliche PropertyKind (%5 <> %6).")
                            .arg(i)
                            .arg(c)
                            .arg(definition.Name(), objectName(ParentObject()),
                                 UniPropertyKindName(cell->PropertyKind()),
                                 UniPropertyKindName(column->PropertyKind())),
                        mtUniError, mbUniOK);
                result = false;
            }
        }
        // Whatever stands behind the last column matched none, and is removed from the end.
        while (row.Count() > colCount)
            row.Delete(row.Count() - 1);
    }
    return result;
}

bool TPr_Table_Short::ReferenzUpdate(const TPr_Table* referenzTableProperty) {
    // Without a definition the rows stay untouched, unlike a definition with no columns, which
    // clears them.
    if (!referenzTableProperty) return false;
    try {
        return referenzUpdateRows(*referenzTableProperty);
    } catch (const std::exception& e) {
        const QString text =
            UniExceptionText(e) + QStringLiteral("\r\nFehler beim Referenzupdate der Tabelle.");
        // With messages switched off, the caller gets the failure as an exception; otherwise it is
        // shown and false is returned. Rows handled before the failure keep their new cells.
        if (!UniShowErrorMessages) throw EUniListError(text);
        ShowUniMessage(text, mtUniError, mbUniOK);
        return false;
    }
}

int TPr_Table_Short::CountOfExistingValues(int colIndex, const TPropertyObject_Short* searchedValue) const {
    if (!searchedValue) return 0;
    int count = 0;
    for (const auto& row : FRows) {
        // Rows too short to have this column are passed over.
        if (!CheckUniListIndex(colIndex, row->Count() - 1)) continue;
        if (UniValuesCountAsEqual(*row->Items(colIndex), *searchedValue)) ++count;
    }
    return count;
}

int TPr_Table_Short::UpdateColComboItems(UniComboItems& cbxItems, int32_t choosedID,
                                         const TShortPropertyValue_To_FormatedStringProc& toString) const {
    int result = -1;
    for (const auto& row : FRows) {
        const TPropertyObject_Short* first = cellAt(row.get(), 0);
        // A row without a first cell or a formatter still adds an empty text, so Texts and Rows
        // grow together and one position serves both.
        cbxItems.Texts.append(toString && first ? toString(first) : QString());
        cbxItems.Rows.push_back(row.get());
        // The position counts entries that were in the list before this call. If several rows have
        // the ID, the last one is returned.
        if (row->RowID() == choosedID) result = int(cbxItems.Texts.size()) - 1;
    }
    return result;
}

// Resets the rows and leaves the table's own status byte alone.
void TPr_Table_Short::ResetStatusTableValues() {
    for (auto& row : FRows)
        row->ResetStatus();
}

bool TPr_Table_Short::AssignValue(const TCustomPropertyObject* source) {
    // The old rows go first, so a null source or one of another class leaves the table empty and
    // returns false.
    Clear();
    const auto* table = dynamic_cast<const TPr_Table_Short*>(source);
    if (!table) return false;
    for (const auto& sourceRow : table->FRows) {
        // The row starts with ID 0 and is then filled from its source row.
        TRowPropertyList_Short* row = NewRow(false, -1);
        if (!row) return false;
        row->Assign(sourceRow.get(), false);
    }
    FViewHeight = table->FViewHeight;
    return true;
}

void TPr_Table_Short::Assign(const TPropertyObject_Short& source) {
    // Raises its error for another class before AssignValue can clear the rows.
    const auto& s = UniSameClassAs(*this, source);
    AssignValue(&s);
    TPropertyObject_Short::Assign(s);
}

void TPr_Table_Short::SaveValue(TUniStream& stream, int version) const {
    // The row count and the view height are the fixed part of the value: 4 + 2 = 6 bytes, the 6 in
    // ValueSaveSize.
    stream.writeInt32(RowCount());
    for (const auto& row : FRows)
        row->SaveTo_Stream(stream, version);
    stream.writeInt16(FViewHeight);
}

void TPr_Table_Short::LoadValue(TUniStream& stream, int version) {
    const UniReadNestingGuard nesting;
    Clear();
    // The count is held against the bytes left before any memory is reserved for it: 100 rows need
    // at least 1400 bytes. The product is formed in 64 bits so that a huge count cannot overflow.
    const int32_t count = stream.readInt32();
    // Every row takes at least its two tokens, its cell count, its row ID and its row height.
    if (count < 0 || qint64(count) * minStoredRow > stream.remaining()) damagedTable();
    // The result is not needed, as appendRow makes room row by row if this fails.
    if (count > 0) ReserveRowCapacity(count);
    // Reading is not an edit: the Changed bit is put back after the rows are built, whatever
    // building them did to it.
    const bool wasChanged = Status_Changed();
    for (int32_t r = 0; r < count; ++r) {
        // The start token is consumed here because the row's own reader begins behind it.
        readListToken(stream, tokShortListStart);
        TRowPropertyList_Short* row = NewRow(false, -1);
        if (!row || !row->LoadFrom_Stream(stream, version)) damagedTable();
    }
    SetStatus_Changed(wasChanged);
    FViewHeight = version >= 11 ? stream.readInt16() : int16_t(-1);
}

int TPr_Table_Short::ValueSaveSize() const {
    // Takes the first row's size for every row, so the result is an estimate when rows differ: 10
    // rows with a first row of 50 bytes give 506.
    return 6 + (FRows.empty() ? 0 : RowCount() * FRows.front()->SaveSize());
}
