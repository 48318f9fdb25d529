#pragma once
// The owning property lists of a store object: long definitions, short values and table rows.
#include "objectstore/PropertyObject.h"

#include <QString>

#include <memory>
#include <vector>

class TUniStream;
class TUniversalList;
class TUniversalObject;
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

    // ---- find and replace, kind conversion, name search (PropertyFindReplace.cpp) ----
    // Each answers True when at least one entry was changed; equal old and new numbers change nothing.
    // setStatusChanged marks a changed property Changed (otherwise its Changed flag stays as it was);
    // editOnlyNotServerSavedProps leaves properties with an id above 0 alone (unit, row ids) or touches only
    // properties marked New (links, graphic links). Table definitions pass the unit, choice, row-id,
    // document-id and link-name replacements on to their column definitions.
    bool FindAndReplace_UnitDefID(int32_t oldUnitDefID, int32_t newUnitDefID, bool setStatusChanged,
                                  bool editOnlyNotServerSavedProps);
    bool FindAndReplace_ChooseID(int32_t oldChooseObjectID, int32_t newChooseObjectID, bool setStatusChanged);
    bool FindAndReplace_PropSourceID(int32_t oldID, uint8_t oldID2, int32_t newID, uint8_t newID2,
                                     bool setStatusChanged, int dataDef);
    // tableID is not used.
    bool FindAndReplace_ChooseRowIDValues(int32_t chooseID, int32_t tableID, int32_t oldRowID,
                                          int32_t newRowID, bool setStatusChanged,
                                          bool editOnlyNotServerSavedProps);
    // A link of a type above 1 whose new document id is 0 loses its text.
    bool FindAndReplace_DocumentID(uint8_t linkTyp, int32_t oldDocumentID, int32_t newDocumentID,
                                   int32_t oldDocumentID2, int32_t newDocumentID2, bool setStatusChanged,
                                   bool editOnlyNotServerSavedProps);
    bool FindAndReplace_LinkName(uint8_t linkTyp, int32_t documentID, int32_t documentID2,
                                 const QString& newLinkCaption, bool replaceNameOnlyInNotServerSavedProps,
                                 bool setStatusChanged);
    bool FindAndReplace_GraphicLink_ID(uint8_t graphicTyp, int32_t oldID, int32_t newID,
                                       bool setStatusChanged, bool editOnlyNotServerSavedProps);
    // The construction id list marks its graphic link Changed on every change.
    bool FindAndReplace_ConstructionIDs(int32_t zeichnungsID, int32_t oldConstrID, int32_t newConstrID,
                                        bool setStatusChanged, bool editOnlyNotServerSavedProps);
    bool FindAndReplace_SourceConditionID(int32_t oldValue, int32_t newValue, bool doSetStatusChanged);
    // Replace each picture property by a stream property holding its picture field, and back; the replacement
    // takes the place, id, name and common state of the original. A property whose conversion fails stays as
    // it was. True when at least one property was converted.
    bool ConvertPropertyKind_ImagesToStreams();
    bool ConvertPropertyKind_StreamsToImages();
    // Reports every property whose name matches the search object's name (or, with searchInTableCols, every
    // matching column of a table): a copy of its parent object (SelectedIndex objectArtAsSelectedIndex) with
    // a copy of the property, or of tableProp holding the matching column alone, is added to resultList.
    bool SearchPropNameEx(const TUniversalObject& searchObject, TUniversalList& resultList, int& resultCount,
                          uint16_t objectArtAsSelectedIndex, const TPr_Table* tableProp,
                          bool searchInTableCols) const;
    // ---- end find and replace ----

    int SaveSize() const;
    void SaveTo_Stream(TUniStream& stream, int version) const;
    // Reads after the start byte 5; on damage the list is cleared, the error reported and False returned.
    bool LoadFrom_Stream(TUniStream& stream, int version);

    // ---- queries, error entries, drawing links, conditions and order (PropertyListQueries.cpp) ----
    // True when (item1, item2) are out of order.
    using TPropCustomSortProc =
        std::function<bool(const TPropertyObject* item1, const TPropertyObject* item2)>;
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

    TPr_Error* NewError(int32_t fehlerNummer, uint8_t schweregrad, const QString& sender,
                        uint8_t fehlerObjektOrt, int32_t fehlerObjektIndex,
                        const QString& fehlermeldungEinfach, const QString& fehlermeldungErweitert);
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
    TPr_GraphicLink*
    FindFirstUnAssignedCADConstruction(const TPropertyList_Short* objectPropertyList_Short) const;
    TPr_GraphicLink* SearchConstruction(int32_t constructionID, int32_t zeichnungsID) const;
    TPr_GraphicLink* SearchConstructionByList(const TIntegerList* constructionIDList,
                                              int32_t zeichnungsID) const;

    bool IsPropertyToView_ByCondition(int propIndex, bool isTypProperty) const;
    void SortOrderSort();
    void AlphaSort_ByPropertyNames(bool aToZ);
    // Moves every negative condition that stands behind a property depending on it to that property's place.
    void ConditionSort();
    void CustomSort(const TPropCustomSortProc& propCustomSortProc);
    void EnumItems(const TUniEnumProc& uniEnumProc, QString& uniTxt);
    // ---- end queries ----
};

class TPropertyList_Short : public TPropertyListBase<TPropertyObject_Short> {
public:
    explicit TPropertyList_Short(TUniversalObject* parentObject = nullptr)
        : TPropertyListBase(parentObject) {}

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

    // ---- find and replace (PropertyFindReplace.cpp) ----
    // As the long list's operations of the same name, for the values; table values pass the row-id,
    // document-id and link-name replacements on to their rows. Before the walk, unbound choice values are
    // bound to the definitions of the parent object's type, found by TypID in typList (rows are bound by
    // their table).
    bool FindAndReplace_ChooseRowIDValues(int32_t chooseID, int32_t tableID, int32_t oldRowID,
                                          int32_t newRowID, bool setStatusChanged,
                                          const TUniversalList* typList, bool editOnlyNotServerSavedProps);
    bool FindAndReplace_GraphicLinkPropertyPageID(int32_t oldPageID, int32_t newPageID,
                                                  bool setStatusChanged);
    // A cleared link text is set through the value's setter, which marks it Changed.
    bool FindAndReplace_LinkDocumentID(uint8_t linkTyp, int32_t oldDocumentID, int32_t newDocumentID,
                                       int32_t oldDocumentID2, int32_t newDocumentID2, bool setStatusChanged,
                                       bool editOnlyNotServerSavedProps);
    // The new text is set through the value's setter, which marks it Changed.
    bool FindAndReplace_LinkName(uint8_t linkTyp, int32_t documentID, int32_t documentID2,
                                 const QString& newLinkCaption, bool replaceNameOnlyInNotServerSavedProps,
                                 bool setStatusChanged);
    bool FindAndReplace_GraphicLink_ID(uint8_t graphicTyp, int32_t oldID, int32_t newID,
                                       bool setStatusChanged, bool editOnlyNotServerSavedProps);
    bool FindAndReplace_ConstructionIDs(int32_t zeichnungsID, int32_t oldConstrID, int32_t newConstrID,
                                        bool setStatusChanged, bool editOnlyNotServerSavedProps);
    // Through the id setter, which marks every renumbered value Changed.
    bool FindAndReplacePropertyID(int32_t oldID, int32_t newID, bool setStatusChanged);
    // ---- end find and replace ----

    virtual int GetSaveSize() const;
    int SaveSize() const { return GetSaveSize(); }
    virtual void SaveTo_Stream(TUniStream& stream, int version) const;
    // Reads after the start byte 9; on damage the list is cleared, the error reported and False returned.
    virtual bool LoadFrom_Stream(TUniStream& stream, int version);

    // ---- queries, drawing links, conditions and order (PropertyListQueries.cpp) ----
    // True when (item1, item2) are out of order.
    using TShortPropCustomSortProcEx = std::function<bool(const TPropertyObject_Short* item1,
                                                          const TPropertyObject_Short* item2, int param)>;
    // Copies the values passing the change test into destination (SourceProperty = the original).
    void GetListWithChanges(TPropertyList_Short* destination, TSearchTyp searchTyp) const;
    // The number of graphic-link values (of that type unless graphicTyp is 0).
    int CADConstructionCount(uint8_t graphicTyp) const;
    TPr_GraphicLink_Short* SearchConstruction(int32_t constructionID, int32_t zeichnungsID) const;
    TPr_GraphicLink_Short* SearchConstructionByList(const TIntegerList* constructionIDList,
                                                    int32_t zeichnungsID) const;
    TPr_GraphicLink_Short* GetFirstGraphicLink(int32_t zeichnungsID) const;
    // Fills destination with this list's graphic-link values (still owned here) by ascending Priority;
    // answers their number, -1 for a null destination or a failure.
    int GetSortedCADConstructionList(std::vector<TPr_GraphicLink_Short*>* destination) const;
    // sourcePropertyList: the type's definitions.
    bool IsShortPropertyToView_ByCondition(int32_t propID, const TPropertyList* sourcePropertyList) const;
    void CustomSort(const TShortPropCustomSortProcEx& shortPropCustomSortProcEx, int param);
    void EnumItems(const TUniEnumProc& uniEnumProc, QString& uniTxt);
    // The value with that id (integer, real, date or time kinds) replaces valueToCalc when greater / smaller.
    bool CalcMaxValue(int32_t propertyID, double& valueToCalc) const;
    bool CalcMinValue(int32_t propertyID, double& valueToCalc) const;
    // ---- end queries ----

private:
    TPropertyList* FSourcePropertyList = nullptr;
};

// One row of a short table value: the cells plus row data.
class TRowPropertyList_Short : public TPropertyList_Short, public TPropertyChangeState {
public:
    TRowPropertyList_Short(TUniversalObject* parentObject, TPropertyObject_Short* ownerTableShort);

    int32_t RowID() const { return FRowID; }
    void SetRowID(int32_t value) {
        FRowID = value;
        SetStatus_Changed(true);
    }
    int32_t RowHeight() const { return FRowHeight; }
    void SetRowHeight(int32_t value) {
        FRowHeight = value;
        SetStatus_Changed(true);
    }
    int16_t PropSortOrder() const { return FPropSortOrder; }
    void SetPropSortOrder(int16_t value);
    TPropertyObject_Short* OwnerTableShort() const { return FOwnerTable_Short; }

    void Assign(const TPropertyList_Short* source, bool doResetStatus) override;
    void ResetStatus() override;
    int GetSaveSize() const override;
    void SaveTo_Stream(TUniStream& stream, int version) const override;
    // The caller has read the byte 9.
    bool LoadFrom_Stream(TUniStream& stream, int version) override;

    // ---- change and server-answer queries (PropertyListQueries.cpp) ----
    // The row's own status under the row filters (stAll is not answered by the row itself).
    bool HasRowChanges(TSearchTyp searchTyp) const;
    bool HasRowServerInfo(TServerInfos serverInfos) const {
        return serverInfos & UniServerInfoSet(FPropServerInfo);
    }
    // The cells' answers, and the row's own.
    bool HasListChanges(TSearchTyp searchTyp) const;
    bool HasListServerInfo(TServerInfos serverInfos) const;
    // ---- end queries ----

private:
    void setRowDefaults();

    int32_t FRowID = 0;
    int32_t FRowHeight = -1;
    TPropertyObject_Short* FOwnerTable_Short;
    int16_t FPropSortOrder = 0;
};

// True when both values belong to one counted family (text, integer, real, date, time, boolean) and are
// equal.
bool UniValuesCountAsEqual(const TCustomPropertyObject& a, const TCustomPropertyObject& b);

// The factory by kind; raises EUniListError with the refusal text for kinds without a class.
std::unique_ptr<TPropertyObject> CreateLongProperty(TPropertyKind kind, int32_t id, const QString& name,
                                                    TUniversalObject* parentObject);
std::unique_ptr<TPropertyObject_Short> CreateShortProperty(TPropertyKind kind,
                                                           TCustomPropertyObject* sourceProperty,
                                                           TUniversalObject* parentObject);
