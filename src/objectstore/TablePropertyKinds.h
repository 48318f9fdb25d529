#pragma once
// The table kind: the long form holds the column definitions with display settings and the sort definition,
// the short form holds the rows, one short property (cell) per column.
#include "objectstore/NumberLists.h"
#include "objectstore/PropertyList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TPr_Table : public TPropertyObject {
public:
    TPr_Table(int32_t id, const QString& name, TUniversalObject* parentObject);

    TPropertyList& HeaderRow() { return FHeaderRow; }
    const TPropertyList& HeaderRow() const { return FHeaderRow; }
    int ColCount() const { return FHeaderRow.Count(); }
    TPropertyObject* GetCol(int index) const;
    // Replaces the definition at index; the replaced one goes back to the caller (nothing happens off range).
    std::unique_ptr<TPropertyObject> SetCol(int index, std::unique_ptr<TPropertyObject> col);
    TIntegerList& ColWidths() { return FColWidths; }
    const TIntegerList& ColWidths() const { return FColWidths; }
    TIntegerList& ColSortIndexes() { return FColSortIndexes; }
    const TIntegerList& ColSortIndexes() const { return FColSortIndexes; }
    int32_t GetColWidth(int colIndex) const;
    void SetColWidth(int colIndex, int32_t colWidth);
    int32_t GetColSortIndex(int colIndex) const;
    void SetColSortIndex(int colIndex, int32_t newValue);
    void UpdateColWidthMemory();
    void MoveCol(int fromIndex, int newIndex);
    void SortHeader();
    // Deletes the definition at index with its width and sort index (nothing happens off range).
    void DeleteCol(int index);
    void DeleteColByID(int32_t colIDToDelete);
    bool ExistsStaticSortOrder() const;
    void ResetStatusTableValues() { FHeaderRow.ResetStatus(); }

    int32_t FormatDef() const { return FFormatDef; }
    bool ShowVerticalGridLines() const { return formatBit(1); }
    void SetShowVerticalGridLines(bool value) { setFormatBit(1, value); }
    bool ShowHorizontalGridLines() const { return formatBit(2); }
    void SetShowHorizontalGridLines(bool value) { setFormatBit(2, value); }
    bool RowSizing() const { return formatBit(3); }
    void SetRowSizing(bool value) { setFormatBit(3, value); }
    bool ColSizing() const { return formatBit(4); }
    void SetColSizing(bool value) { setFormatBit(4, value); }
    int32_t HeaderRowHeight() const { return FHeaderRowHeight; }
    void SetHeaderRowHeight(int32_t value) {
        FHeaderRowHeight = value;
        MarkChanged();
    }
    int32_t DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int32_t value) {
        FDefaultColWidth = value;
        MarkChanged();
    }
    int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int32_t value) {
        FDefaultRowHeight = value;
        MarkChanged();
    }
    int16_t ViewHeight() const { return FViewHeight; }
    void SetViewHeight(int16_t value) {
        FViewHeight = value;
        MarkChanged();
    }

    void Assign(const TPropertyObject& source) override;
    QString GetValueAsString() const override { return finishValueText(QStringLiteral("Tabelle")); }

protected:
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    int ValueSaveSize() const override;

private:
    bool formatBit(int bit) const { return GetLongBit(uint32_t(FFormatDef), bit); }
    void setFormatBit(int bit, bool value);
    void padColumnLists(int count);

    TPropertyList FHeaderRow;
    int32_t FFormatDef;
    TIntegerList FColWidths;
    TIntegerList FColSortIndexes;
    int32_t FHeaderRowHeight = 24;
    int32_t FDefaultColWidth = 64;
    int32_t FDefaultRowHeight = 24;
    int16_t FViewHeight = -1;
};

// Positive when the choice row rowID1 sorts after rowID2 in the choice object chooseID.
using TChooseCompareProc =
    std::function<int(int32_t chooseID, int32_t rowID1, int32_t rowID2, bool aufsteigend)>;
// True when item1 and item2 are out of order.
using TRowCustomSortProc =
    std::function<bool(const TRowPropertyList_Short* item1, const TRowPropertyList_Short* item2,
                       int32_t colID, const TChooseCompareProc& chooseCompareProc)>;
using TShortPropertyValue_To_FormatedStringProc =
    std::function<QString(const TPropertyObject_Short* shortPropertyWithValue)>;

// The items of a choice combo: one text per row, with the row it stands for.
struct UniComboItems {
    QStringList Texts;
    std::vector<const TRowPropertyList_Short*> Rows;
    void Clear() {
        Texts.clear();
        Rows.clear();
    }
};

class TPr_Table_Short : public TPropertyObject_Short {
public:
    TPr_Table_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject);
    ~TPr_Table_Short() override;

    int RowCount() const { return int(FRows.size()); }
    TRowPropertyList_Short* GetRow(int rowIndex) const;
    // Replaces the row at rowIndex; the former row goes back to the caller.
    std::unique_ptr<TRowPropertyList_Short> SetRow(int rowIndex,
                                                   std::unique_ptr<TRowPropertyList_Short> item);
    TPropertyObject_Short* GetCell(int rowIndex, int colIndex) const;
    // Replaces the cell; the former cell goes back to the caller.
    std::unique_ptr<TPropertyObject_Short> SetCell(int rowIndex, int colIndex,
                                                   std::unique_ptr<TPropertyObject_Short> cell);
    int32_t GetRowHeight(int rowIndex) const;
    void SetRowHeight(int rowIndex, int32_t value);
    int16_t ViewHeight() const { return FViewHeight; }
    void SetViewHeight(int16_t value) {
        FViewHeight = value;
        MarkChanged();
    }

    void Clear();
    TRowPropertyList_Short* NewRow(bool withNextFreeRowID, int32_t startIDSearch);
    TRowPropertyList_Short* NewRow_WithDefaultValues(int32_t startIDSearch);
    TRowPropertyList_Short* AddRow(std::unique_ptr<TRowPropertyList_Short> row);
    TRowPropertyList_Short* InsertRow(int index);
    // Removes and frees the row.
    bool DeleteRow(int index);
    // Removes the row and hands it back.
    std::unique_ptr<TRowPropertyList_Short> ReleaseRow(int index);
    // The row's former index or -1; the row goes back through released, or is freed without it.
    int RemoveRow(const TRowPropertyList_Short* rowToRemove,
                  std::unique_ptr<TRowPropertyList_Short>* released = nullptr);
    int IndexOfRow(const TRowPropertyList_Short* row) const;
    int IndexOfRowID(int32_t rowID) const;
    TRowPropertyList_Short* SearchRowByRowID(int32_t rowID) const;
    int32_t FindNextFreeRowID(int32_t startIDSearch) const;
    bool ReserveRowCapacity(int newItemCountToReserve);
    int MaxPropSortOrder() const;
    int32_t CalcMaxRowID() const;
    void UpdateRowSortOrder();

    void RowSortOrderSort();
    void RowCustomSort(const TRowCustomSortProc& rowCustomSortProc, int32_t colID,
                       const TChooseCompareProc& chooseCompareProc);
    void RowSortByCol(int32_t colID, bool aufsteigend, const TChooseCompareProc& chooseCompareProc);
    void RowSortByTypDefinition(const TChooseCompareProc& chooseCompareProc);

    bool ReferenzUpdate(const TPr_Table* referenzTableProperty);
    int CountOfExistingValues(int colIndex, const TPropertyObject_Short* searchedValue) const;
    // Appends one item per row (the text of its first cell); answers the index of the last row with
    // choosedID, or -1.
    int UpdateColComboItems(UniComboItems& cbxItems, int32_t choosedID,
                            const TShortPropertyValue_To_FormatedStringProc& toString) const;
    void ResetStatusTableValues();

    // ---- find and replace (PropertyFindReplace.cpp) ----
    // The short list operations of the same name applied to every row; True when any row changed. Unbound
    // choice cells are first bound to the table's definition (its source, or the definition of the table's id
    // among the definitions of the parent object's type in typList).
    bool FindAndReplace_LinkDocumentID(uint8_t linkTyp, int32_t oldDocumentID, int32_t newDocumentID,
                                       int32_t oldDocumentID2, int32_t newDocumentID2, bool setStatusChanged,
                                       bool editOnlyNotServerSavedProps);
    bool FindAndReplace_ChooseRowIDValues(int32_t chooseID, int32_t tableID, int32_t oldRowID,
                                          int32_t newRowID, bool setStatusChanged,
                                          const TUniversalList* typList, bool editOnlyNotServerSavedProps);
    // ---- end find and replace ----

    void SetStandardValue() override {}
    bool AssignValue(const TCustomPropertyObject* source) override;
    void Assign(const TPropertyObject_Short& source) override;
    QString GetValueAsString() const override { return finishValueText(QStringLiteral("Tabelle")); }

protected:
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    int ValueSaveSize() const override;

private:
    std::unique_ptr<TRowPropertyList_Short> makeRow() const;
    TRowPropertyList_Short* appendRow(std::unique_ptr<TRowPropertyList_Short> row);
    void sortRange(
        int first, int count,
        const std::function<bool(const TRowPropertyList_Short*, const TRowPropertyList_Short*)>& outOfOrder);
    void sortByKeys(int first, int count, const std::vector<struct UniTableSortKey>& keys, size_t keyIndex,
                    const TChooseCompareProc& chooseCompareProc);
    bool referenzUpdateRows(const TPr_Table& definition);

    std::vector<std::unique_ptr<TRowPropertyList_Short>> FRows;
    int FRowCapacity = 0;
    int16_t FViewHeight = -1;
};
