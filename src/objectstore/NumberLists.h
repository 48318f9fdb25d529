/*
 * Holds numbers in vectors and moves them to and from a TUniStream or a file. A common base keeps
 * the sorted and duplicates flags and declares the virtual sort and duplicate-removal passes,
 * which each container overrides. The plain lists are one template over the number type, and the
 * tables are a template over such a list as the row type, so a table cell is reached through its
 * row. The member function bodies of both templates are kept out of the header, which is why the
 * instantiations are declared extern for the number and row types in use.
 */
#pragma once
// The store's number containers: integer, double and integer-double lists and the integer and double tables.
// Each writes a memory-stream form (a leading member byte) and a file form (int16 1, then the stream form).
#include "objectstore/UniCommon.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TUniStream;

class TCustomNumberList {
public:
    virtual ~TCustomNumberList() = default;
    bool Sorted() const { return FSorted; }
    bool Duplicates() const { return FDuplicates; }
    void SetSorted(bool value);
    void SetDuplicates(bool value);
    virtual void DoSort() = 0;
    virtual void DeleteAllDuplicates() = 0;

protected:
    bool FSorted = false;
    bool FDuplicates = true;
};

// The two plain lists (TIntegerList, TDoubleList) share this implementation.
template <class T> class TNumberList : public TCustomNumberList {
public:
    using Sender = TNumberList<T>;
    using TNotifyEvent = std::function<void(Sender*)>;
    using TNewItemEvent = std::function<void(Sender*, int index)>;
    using TDeletingEvent = std::function<void(Sender*, int index, bool& allow)>;
    // True when (item1, item2) are out of order.
    using TCustomSortProc = std::function<bool(T item1, T item2, int param)>;

    TNumberList();
    ~TNumberList() override;
    // Copying is ruled out because it would also copy the event handlers below, which were set for
    // one particular list. Content is taken over with Assign.
    TNumberList(const TNumberList&) = delete;
    TNumberList& operator=(const TNumberList&) = delete;

    int Count() const { return int(FItems.size()); }
    // This is the list's own counter, not FItems.capacity(), so the two need not agree.
    int Capacity() const { return FCapacity; }
    TUniListStatus ListStatus() const { return FListStatus; }
    // Points into the vector's storage, so it must not be kept across a call that adds items or
    // changes the capacity.
    const T* data() const { return FItems.data(); }

    void Clear();
    bool NewItem(T number);
    bool Insert(int index, T number);
    bool Delete(int index);
    int Remove(T number);
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    // A negative result means not found; callers test for >= 0, as index 0 is a hit.
    int IndexOfNumber(T number) const;
    bool SearchAndReplace(T numberToReplace, T newNumber);
    T Get(int index) const;
    T operator[](int index) const { return Get(index); }
    void Put(int index, T item);
    void Assign(const TNumberList* source);
    bool CompareList(const TNumberList& other) const;
    void DeleteAllDuplicates() override;
    // The callback answers the opposite of a std::sort comparison. For ascending order it is item1
    // > item2, so (5, 3) gives True and (3, 5) gives False.
    void CustomSort(const TCustomSortProc& outOfOrder, int param);
    void DoSort() override;
    bool ReserveCapacity(int newItemCountToReserve);
    void ResetAllCapacity();

    int GetSaveSize() const;
    void SaveTo_MemoryStream(TUniStream& stream, bool setStreamSizeBeforeStart) const;
    // Reads the body after the member byte; on damage the list is cleared and the error reported.
    bool LoadFrom_MemoryStream(TUniStream& stream);
    bool SaveTo_File(const QString& fileName) const;
    bool LoadFrom_File(const QString& fileName);

    static uint8_t StreamByte();

    TNotifyEvent OnChange;
    TNewItemEvent OnNewItem;
    // The handler answers through allow, which is passed by reference.
    TDeletingEvent OnDeleting;

private:
    bool makeRoom();
    void changed();
    void moveItem(int curIndex, int newIndex);

    std::vector<T> FItems;
    int FCapacity = 0;
    TUniListStatus FListStatus = lsCreating;
};

// Users link against these two instantiations. Another number type would compile against the
// header but fail to link until it gets an explicit instantiation too.
extern template class TNumberList<int32_t>;
extern template class TNumberList<double>;

// Real classes rather than aliases, so they can be forward declared by name. Handlers still
// receive the base type TNumberList<int32_t>*, not TIntegerList*.
class TIntegerList : public TNumberList<int32_t> {};
class TDoubleList : public TNumberList<double> {};

struct TIntDbl {
    int32_t IntValue = 0;
    double DblValue = 0.0;
};

class TIntegerDoubleList : public TCustomNumberList {
public:
    int Count() const { return int(FItems.size()); }
    int Capacity() const { return FCapacity; }
    void Clear();
    bool NewItem(int32_t intValue, double dblValue);
    bool Insert(int index, int32_t intValue, double dblValue);
    bool Delete(int index);
    int IndexOfIntValue(int32_t intValue) const;
    int RemoveByIntValue(int32_t intValue);
    bool SearchAndReplaceIntValue(int32_t intValueToReplace, int32_t newIntValue);
    bool EditDblValue(int32_t intValue, double newDblValue);
    void SortByIntegerValues(bool sortDirectionForward);
    void SortByDoubleValues(bool sortDirectionForward);
    TIntDbl Get(int index) const;
    void Put(int index, TIntDbl item);
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    void Assign(const TIntegerDoubleList* source);
    void DoSort() override { SortByIntegerValues(true); }
    void DeleteAllDuplicates() override;
    bool ReserveCapacity(int n);
    void ResetAllCapacity();

    // Each pair counts 12 bytes, 4 for the int32_t and 8 for the double, plus 5 fixed bytes: three
    // pairs give 12 * 3 + 5 = 41. sizeof(TIntDbl) is usually 16 because of padding, so the size
    // must not be derived from it.
    int GetSaveSize() const { return 12 * Count() + 5; }
    void SaveTo_MemoryStream(TUniStream& stream, bool setStreamSizeBeforeStart) const;
    bool LoadFrom_MemoryStream(TUniStream& stream);
    bool SaveTo_File(const QString& fileName) const;
    bool LoadFrom_File(const QString& fileName);
    static constexpr uint8_t StreamByte() { return 23; }

private:
    bool makeRoom();
    template <class Less> void sortBy(Less outOfOrder);
    std::vector<TIntDbl> FItems;
    int FCapacity = 0;
};

// Tables of rows with ColCount numbers; the table owns its rows.
template <class Row> class TNumberList2D : public TCustomNumberList {
public:
    using Value = decltype(std::declval<Row>().Get(0));

    // There is no default column count, and explicit keeps a plain int from turning into a table
    // unnoticed.
    explicit TNumberList2D(int countOfCol);
    ~TNumberList2D() override;
    TNumberList2D(const TNumberList2D&) = delete;
    TNumberList2D& operator=(const TNumberList2D&) = delete;

    int ColCount() const { return FColCount; }
    int RowCount() const { return int(FRows.size()); }
    int Capacity() const { return FCapacity; }

    void Clear();
    Row* NewItem();
    Row* NewItem(const Row* item);
    Row* Insert(int index);
    Row* Insert(int index, const Row* item);
    bool Delete(int index, bool doFree = true);
    // Delete without freeing: the row goes back to the caller.
    std::unique_ptr<Row> Release(int index);
    void Exchange(int index1, int index2);
    void Move(int curRowIndex, int newRowIndex);
    // The number is an int32_t in the double table too, so a fractional value cannot be searched
    // for.
    int IndexOfNumber(int32_t number, int colIndex) const;
    bool RemoveByNumber(int32_t number, int colIndex);
    int IndexOfRow(const Row* row) const;
    int IndexOf_AllColValuesInOneRow(const Row* values) const;
    bool SearchAndReplace(int32_t numberToReplace, int32_t newNumber, int colIndex);
    void DoSortAllItems(int colIndex);
    void DoSort() override { DoSortAllItems(0); }
    void DeleteAllDuplicates() override;
    Value Get(int rowIndex, int colIndex) const;
    void Put(int rowIndex, int colIndex, Value item);
    // The table keeps ownership: the caller must not delete the row, and the pointer is dead once
    // the row is freed.
    Row* GetRow(int rowIndex) const;
    // Replaces the row; the former row is handed back to the caller.
    std::unique_ptr<Row> PutRow(int rowIndex, std::unique_ptr<Row> item);
    void Assign(const TNumberList2D* source);
    bool ReserveCapacity(int n);

    int GetSaveSize() const;
    void SaveTo_MemoryStream(TUniStream& stream, bool setStreamSizeBeforeStart) const;
    bool LoadFrom_MemoryStream(TUniStream& stream);
    bool SaveTo_File(const QString& fileName) const;
    bool LoadFrom_File(const QString& fileName);
    static uint8_t StreamByte();

private:
    bool checkRow(const Row* row) const;
    bool makeRoom();
    bool rowsEqual(const Row& a, const Row& b) const;
    Row* appendRow(std::unique_ptr<Row> row);

    int FColCount;
    // Held by pointer, so a row keeps its address while the vector grows or the rows are
    // reordered.
    std::vector<std::unique_ptr<Row>> FRows;
    int FCapacity = 0;
};

extern template class TNumberList2D<TIntegerList>;
extern template class TNumberList2D<TDoubleList>;

// The using line below is needed because constructors are not inherited by themselves; without it
// no table could be built from a column count.
class TIntegerList2D : public TNumberList2D<TIntegerList> {
public:
    using TNumberList2D::TNumberList2D;
};
class TDoubleList2D : public TNumberList2D<TDoubleList> {
public:
    using TNumberList2D::TNumberList2D;
};
