#pragma once
// The owning property lists of a store object: long definitions, short values and table rows.
#include "objectstore/PropertyObject.h"

#include <QString>

#include <memory>
#include <vector>

class TUniStream;
class TUniversalObject;
class TUniversalList;
class TIntegerList;
class TPr_Choose;
class TPr_Error;
class TPr_GraphicLink;
class TPr_GraphicLink_Short;
class TPr_Table;

// Storage and the index operations shared by the long and the short list.
template <class Item> class TPropertyListBase {
public:
    explicit TPropertyListBase(TUniversalObject* parentObject) : FParentObject(parentObject) {}
    virtual ~TPropertyListBase();
    TPropertyListBase(const TPropertyListBase&) = delete;
    TPropertyListBase& operator=(const TPropertyListBase&) = delete;

    int Count() const { return int(FItems.size()); }
    int Capacity() const { return FCapacity; }
    TUniversalObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalObject* value) { FParentObject = value; }

    Item* Items(int index) const;
    Item* operator[](int index) const { return Items(index); }
    // Replaces the entry; the replaced property goes back to the caller.
    std::unique_ptr<Item> SetItems(int index, std::unique_ptr<Item> item);
    void Clear();
    // Forgets every item without freeing it: the items go back to the caller.
    std::vector<std::unique_ptr<Item>> ClearListOnly();
    bool Delete(int index);
    std::unique_ptr<Item> Release(int index);
    int Remove_ByProperty(const Item* item);
    int Remove_ByID(int32_t id);
    void Move(int curIndex, int newIndex);
    bool Exchange(int index1, int index2);
    int IndexOfProperty(const Item* item) const;
    int IndexOfID(int32_t id) const;
    Item* SearchProperty(int32_t id) const;
    bool HasListChanges(TSearchTyp searchTyp) const;
    bool HasListServerInfo(TServerInfos serverInfos) const;
    // The largest LastUpdate of the items (0.0 for an empty list).
    double MaxItemDate() const;
    bool ReserveCapacity(int newItemCountToReserve);
    void ResetCapacity();

protected:
    bool makeRoom(UniErrorClass errorClass);
    Item* append(std::unique_ptr<Item> item);

    std::vector<std::unique_ptr<Item>> FItems;
    int FCapacity = 0;
    TUniversalObject* FParentObject;
};

extern template class TPropertyListBase<TPropertyObject>;
extern template class TPropertyListBase<TPropertyObject_Short>;

class TPropertyList : public TPropertyListBase<TPropertyObject> {
public:
    explicit TPropertyList(TUniversalObject* parentObject = nullptr) : TPropertyListBase(parentObject) {}

    TPropertyObject* NewItem(int32_t id, const QString& name, TPropertyKind kind);
    TPropertyObject* Add(std::unique_ptr<TPropertyObject> item);
    TPropertyObject* CopyItem(const TPropertyObject* itemToCopy);
    TPropertyObject* AddOrUpdate(const TPropertyObject* item);
    void UpdateWithOtherList(const TPropertyList* listWithNews);
    void Assign(const TPropertyList* source);
    int Remove_ByName(const QString& itemName);
    int IndexOfName(const QString& itemName) const;
    int CountOfNames(const QString& itemName) const;
    TPropertyObject* SearchPropertyByName(const QString& propName) const;
    int FindNextFreeID(int startID) const;
    QString FindName_AlsEindeutig(const QString& curName) const;
    void ResetStatus();

    int SaveSize() const;
    void SaveTo_Stream(TUniStream& stream, int version) const;
    // Reads after the start byte 5; on damage the list is cleared, the error reported and False returned.
    bool LoadFrom_Stream(TUniStream& stream, int version);

    // ---- queries, error entries, drawing links, conditions and order (PropertyListQueries.cpp) ----
    // True when (item1, item2) are out of order.
    using TPropCustomSortProc = std::function<bool(const TPropertyObject* item1, const TPropertyObject* item2)>;
    // Copies the properties passing the change test into destination (SourceProperty = the original).
    void GetListWithChanges(TPropertyList* destination, TSearchTyp searchTyp) const;
    void SetAllProps_Status_Changed();
    int CountOfPropViewObjects() const;
    int32_t MaxPropSortOrder() const;
    QString GetStringValueByPropertyName(const QString& propertyName) const;
    int32_t GetIntegerValueByPropertyName(const QString& propertyName) const;
    double GetDoubleValueByPropertyName(const QString& propertyName) const;
    TPr_Choose* SearchPropertyByChooseID(int32_t chooseID) const;
    // The last table with a choice column of that choice object; colProp is that column (both null for none).
    TPr_Table* SearchPropertyTableByChooseID(int32_t chooseID, TPropertyObject*& colProp) const;

    TPr_Error* NewError(int32_t fehlerNummer, uint8_t schweregrad, const QString& sender, uint8_t fehlerObjektOrt,
                        int32_t fehlerObjektIndex, const QString& fehlermeldungEinfach,
                        const QString& fehlermeldungErweitert);
    TPr_Error* GetError(uint8_t fehlerObjektOrt, int32_t fehlerObjektIndex) const;
    TPr_Error* GetFirstError() const;
    int CountOfAllErrorProps() const;
    int Delete_AllErrors();
    // Hands every error entry, last first, over to errorList (nothing for null).
    void Move_AllErrors_ToErrorList(TPropertyList* errorList);

    int CountOfAllCADConstructions() const;
    TPr_GraphicLink* NewCADConstruction(int32_t constructionID, int32_t zeichnungsID);
    TPr_GraphicLink* FindFirstCADConstruction() const;
    // The first graphic link whose id no value of objectPropertyList_Short has.
    TPr_GraphicLink* FindFirstUnAssignedCADConstruction(const TPropertyList_Short* objectPropertyList_Short) const;
    TPr_GraphicLink* SearchConstruction(int32_t constructionID, int32_t zeichnungsID) const;
    TPr_GraphicLink* SearchConstructionByList(const TIntegerList* constructionIDList, int32_t zeichnungsID) const;

    bool IsPropertyToView_ByCondition(int propIndex, bool isTypProperty) const;
    void SortOrderSort();
    void AlphaSort_ByPropertyNames(bool aToZ);
    // Moves every negative condition that stands behind a property depending on it to that property's place.
    void ConditionSort();
    void CustomSort(const TPropCustomSortProc& propCustomSortProc);
    void EnumItems(const TUniEnumProc& uniEnumProc, QString& uniTxt);
    // Reports the properties (with searchInTableCols: the columns of the tables) whose name matches the search
    // object's name, each as a copy of its object holding a copy of the property (or of tableProp with only
    // the matching column).
    bool SearchPropNameEx(const TUniversalObject& searchObject, TUniversalList& resultList, int& resultCount,
                          uint16_t objectArtAsSelectedIndex, const TPr_Table* tableProp, bool searchInTableCols) const;
};

class TPropertyList_Short : public TPropertyListBase<TPropertyObject_Short> {
public:
    explicit TPropertyList_Short(TUniversalObject* parentObject = nullptr) : TPropertyListBase(parentObject) {}

    TPropertyList* SourcePropertyList() const { return FSourcePropertyList; }
    void SetSourcePropertyList(TPropertyList* value) { FSourcePropertyList = value; }

    TPropertyObject_Short* NewItem(TCustomPropertyObject* sourceProperty, TPropertyKind kind);
    TPropertyObject_Short* Add(std::unique_ptr<TPropertyObject_Short> item);
    bool Insert(std::unique_ptr<TPropertyObject_Short> item, int index);
    TPropertyObject_Short* CopyItem(const TPropertyObject_Short* itemToCopy);
    virtual void Assign(const TPropertyList_Short* source, bool doResetStatus);
    virtual void ResetStatus();
    bool CompareListValues(const TPropertyList_Short* source) const;
    int CountOfExistingValues(const TPropertyObject_Short* searchedValue) const;
    void ReferenzUpdate(const TPropertyList* objectTypPropertyList);
    void SetNumberValueTest_BySourceProperty(bool newValue);

    virtual int GetSaveSize() const;
    int SaveSize() const { return GetSaveSize(); }
    virtual void SaveTo_Stream(TUniStream& stream, int version) const;
    // Reads after the start byte 9; on damage the list is cleared, the error reported and False returned.
    virtual bool LoadFrom_Stream(TUniStream& stream, int version);

    // ---- queries, drawing links, conditions and order (PropertyListQueries.cpp) ----
    // True when (item1, item2) are out of order.
    using TShortPropCustomSortProcEx =
        std::function<bool(const TPropertyObject_Short* item1, const TPropertyObject_Short* item2, int param)>;
    // Copies the values passing the change test into destination (SourceProperty = the original).
    void GetListWithChanges(TPropertyList_Short* destination, TSearchTyp searchTyp) const;
    // The number of graphic-link values (of that type unless graphicTyp is 0).
    int CADConstructionCount(uint8_t graphicTyp) const;
    TPr_GraphicLink_Short* SearchConstruction(int32_t constructionID, int32_t zeichnungsID) const;
    TPr_GraphicLink_Short* SearchConstructionByList(const TIntegerList* constructionIDList, int32_t zeichnungsID) const;
    TPr_GraphicLink_Short* GetFirstGraphicLink(int32_t zeichnungsID) const;
    // Fills destination with this list's graphic-link values (still owned here) by ascending Priority; answers
    // their number, -1 for a null destination or a failure.
    int GetSortedCADConstructionList(std::vector<TPr_GraphicLink_Short*>* destination) const;
    // sourcePropertyList: the type's definitions.
    bool IsShortPropertyToView_ByCondition(int32_t propID, const TPropertyList* sourcePropertyList) const;
    void CustomSort(const TShortPropCustomSortProcEx& shortPropCustomSortProcEx, int param);
    void EnumItems(const TUniEnumProc& uniEnumProc, QString& uniTxt);
    // The value with that id (integer, real, date or time kinds) replaces valueToCalc when greater / smaller.
    bool CalcMaxValue(int32_t propertyID, double& valueToCalc) const;
    bool CalcMinValue(int32_t propertyID, double& valueToCalc) const;

private:
    TPropertyList* FSourcePropertyList = nullptr;
};

// One row of a short table value: the cells plus row data.
class TRowPropertyList_Short : public TPropertyList_Short {
public:
    TRowPropertyList_Short(TUniversalObject* parentObject, TPropertyObject_Short* ownerTableShort);

    int32_t RowID() const { return FRowID; }
    void SetRowID(int32_t value) { FRowID = value; SetStatus_Changed(true); }
    int32_t RowHeight() const { return FRowHeight; }
    void SetRowHeight(int32_t value) { FRowHeight = value; SetStatus_Changed(true); }
    int16_t PropSortOrder() const { return FPropSortOrder; }
    void SetPropSortOrder(int16_t value);
    TPropertyObject_Short* OwnerTableShort() const { return FOwnerTable_Short; }
    uint8_t StatusDef() const { return FStatusDef; }
    bool Status_Changed() const { return GetByteBit(FStatusDef, 0); }
    void SetStatus_Changed(bool value) { SetByteBit(FStatusDef, 0, value); }
    bool Status_Deleted() const { return GetByteBit(FStatusDef, 1); }
    void SetStatus_Deleted(bool value);
    bool Empty() const { return GetByteBit(FStatusDef, 2); }
    void SetEmpty(bool value) { SetByteBit(FStatusDef, 2, value); SetStatus_Changed(true); }
    bool Status_New() const { return GetByteBit(FStatusDef, 3); }
    void SetStatus_New(bool value) { SetByteBit(FStatusDef, 3, value); }
    TServerInfo PropServerInfo() const { return FPropServerInfo; }
    void SetPropServerInfo(TServerInfo value) { FPropServerInfo = value; }
    double LastUpdate() const { return FLastUpdate; }
    void SetLastUpdate(double value) { FLastUpdate = value; }
    int16_t UpdateNr() const { return FUpdateNr; }
    void SetUpdateNr(int16_t value) { FUpdateNr = value; }

    void Assign(const TPropertyList_Short* source, bool doResetStatus) override;
    void ResetStatus() override;
    int GetSaveSize() const override;
    void SaveTo_Stream(TUniStream& stream, int version) const override;
    // The caller has read the byte 9.
    bool LoadFrom_Stream(TUniStream& stream, int version) override;

    // ---- change and server-answer queries (PropertyListQueries.cpp) ----
    // The row's own status under the row filters (stAll is not answered by the row itself).
    bool HasRowChanges(TSearchTyp searchTyp) const;
    bool HasRowServerInfo(TServerInfos serverInfos) const { return serverInfos & UniServerInfoSet(FPropServerInfo); }
    // The cells' answers, and the row's own.
    bool HasListChanges(TSearchTyp searchTyp) const;
    bool HasListServerInfo(TServerInfos serverInfos) const;

private:
    void setRowDefaults();

    int32_t FRowID = 0;
    int32_t FRowHeight = -1;
    TPropertyObject_Short* FOwnerTable_Short;
    int16_t FPropSortOrder = 0;
    TServerInfo FPropServerInfo = siNone;
    uint8_t FStatusDef = 0;
    double FLastUpdate = UniDefaultLastUpdate;
    int16_t FUpdateNr = 0;
};

// True when both values belong to one counted family (text, integer, real, date, time, boolean) and are equal.
bool UniValuesCountAsEqual(const TCustomPropertyObject& a, const TCustomPropertyObject& b);

// The factory by kind; raises EUniListError with the refusal text for kinds without a class.
std::unique_ptr<TPropertyObject> CreateLongProperty(TPropertyKind kind, int32_t id, const QString& name,
                                                    TUniversalObject* parentObject);
std::unique_ptr<TPropertyObject_Short> CreateShortProperty(TPropertyKind kind, TCustomPropertyObject* sourceProperty,
                                                           TUniversalObject* parentObject);
