#pragma once
// The save list: copies of the changed objects of a store tree, handed to a store server, and the merge of
// the server's answer back into the source objects, with the memory of every identity change and deletion and
// the operations that carry those changes into other lists.
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <functional>
#include <vector>

class TPropertyObject;
class TPropertyObject_Short;
class TRowPropertyList_Short;
class TIntegerList2D;
class TIntegerDoubleList;

// A copy in a save list; SourceObject is the object it was made from (not owned).
class TUniversalSaveObject : public TUniversalObject {
public:
    TUniversalSaveObject(int32_t id, TUniversalList* parentList, const QString& name, uint8_t parentID2,
                         int32_t parentID, int32_t typID, uint8_t id2);

    TUniversalObject* SourceObject() const { return FSourceObject; }
    void SetSourceObject(TUniversalObject* value) { FSourceObject = value; }
    // Creates the child list as a save list when there is none; answers it when it is a save list, else null.
    TUniversalSaveList* PrepareSaveChildList();

private:
    TUniversalObject* FSourceObject = nullptr;
};

struct RcSavedNewObjectMemory {
    int32_t OldID = 0;
    uint8_t OldID2 = 0;
    int32_t NewID = 0;
    int32_t NewID2 = 0;
    int32_t OldTypID = 0;
    int32_t NewTypID = 0;
    TUniversalObject* Referenz = nullptr;
};

struct RcSavedNewPropMemory {
    int32_t ID = 0;
    int32_t ID2 = 0;
    int32_t TypID = 0;
    int32_t OldPropID = 0;
    int32_t NewPropID = 0;
    TCustomPropertyObject* PropReferenz = nullptr;
};

struct RcSavedNewTableRowMemory {
    int32_t ID = 0;
    uint8_t ID2 = 0;
    int32_t TypID = 0;
    int32_t TablePropID = 0;
    int32_t OldRowID = 0;
    int32_t NewRowID = 0;
    TRowPropertyList_Short* RowReferenz = nullptr;
};

struct RcSavedNewTableColMemory {
    int32_t ID = 0;
    int32_t TypID = 0;
    int32_t TablePropID = 0;
    int32_t OldColID = 0;
    int32_t NewColID = 0;
    TPropertyObject* ColReferenz = nullptr;
};

struct RcDeletedObjectMemory {
    int32_t ID = 0;
    uint8_t ID2 = 0;
    int32_t TypID = 0;
    TUniversalObject* Referenz = nullptr;
};

struct RcDeletedPropMemory {
    int32_t ID = 0;
    int32_t ID2 = 0;
    int32_t TypID = 0;
    int32_t PropID = 0;
    TCustomPropertyObject* PropReferenz = nullptr;
};

struct RcDeletedTableRowMemory {
    int32_t ID = 0;
    int32_t TypID = 0;
    int32_t TablePropID = 0;
    int32_t RowID = 0;
    TRowPropertyList_Short* RowReferenz = nullptr;
};

// Identity-change callback: the numbers not given by an operation are 0.
using TAfterIDChangeProc =
    std::function<void(int objectArt, int32_t oldID, int32_t newID, uint8_t oldID2, uint8_t newID2,
                       int32_t oldPropID, int32_t newPropID, int32_t oldDetailID, int32_t newDetailID)>;

class TUniversalSaveList : public TUniversalList {
public:
    using TUOCheckEvent =
        std::function<void(TUniversalSaveList* sender, TUniversalObject* objectRefBeforeSave,
                           TUniversalObject* objectAfterSave)>;
    using TPropCheckEvent =
        std::function<void(TUniversalSaveList* sender, TCustomPropertyObject* objectRefBeforeSave,
                           TCustomPropertyObject* objectAfterSave, TPropertySource propSource,
                           TCustomPropertyObject* tableRef, TRowPropertyList_Short* rowRef)>;
    using TTableRowCheckEvent =
        std::function<void(TUniversalSaveList* sender, TRowPropertyList_Short* tableRowRefBeforeSave,
                           TRowPropertyList_Short* tableRowAfterSave, TPropertyObject_Short* tableRef)>;

    explicit TUniversalSaveList(TUniversalObject* parentObject = nullptr);
    ~TUniversalSaveList() override;

    TUOCheckEvent OnUONameAlreadyExistsCheck;
    TUOCheckEvent OnUONewObjectExistsCheck;
    TUOCheckEvent OnUOErrorCheck;
    TPropCheckEvent OnPropNameAlreadyExistsCheck;
    TPropCheckEvent OnPropNewObjectExistsCheck;
    TPropCheckEvent OnPropErrorCheck;
    TTableRowCheckEvent OnTableRowNewObjectExistsCheck;
    TTableRowCheckEvent OnTableRowErrorCheck;

    // Which changes the merge records.
    bool SaveNewValues = false;
    bool SaveDeletedValues = false;
    bool SaveNewTableRows = false;
    bool SaveDeletedTableRows = false;
    bool SaveNewTableCols = false;

    int CountOfSavedNewObject() const { return int(FSavedNewObjects.size()); }
    int CountOfSavedNewProps() const { return int(FSavedNewProps.size()); }
    int CountOfSavedNewShortProps() const { return int(FSavedNewShortProps.size()); }
    int CountOfSavedNewTableRows() const { return int(FSavedNewTableRows.size()); }
    int CountOfSavedNewTableCols() const { return int(FSavedNewTableCols.size()); }
    int CountOfDeletedObject() const { return int(FDeletedObjects.size()); }
    int CountOfDeletedProps() const { return int(FDeletedProps.size()); }
    int CountOfDeletedShortProps() const { return int(FDeletedShortProps.size()); }
    int CountOfDeletedTableRows() const { return int(FDeletedTableRows.size()); }

    void ClearMemory();
    // A copy of the entry; a bad index goes through the store's index report and leaves result untouched.
    bool GetSNewObject(int index, RcSavedNewObjectMemory& result) const;
    bool GetSNewProp(int index, RcSavedNewPropMemory& result) const;
    bool GetSNewShortProp(int index, RcSavedNewPropMemory& result) const;
    bool GetSNewTableRow(int index, RcSavedNewTableRowMemory& result) const;
    bool GetSNewTableCol(int index, RcSavedNewTableColMemory& result) const;
    bool GetDeletedObject(int index, RcDeletedObjectMemory& result) const;
    bool GetDeletedProp(int index, RcDeletedPropMemory& result) const;
    bool GetDeletedShortProp(int index, RcDeletedPropMemory& result) const;
    bool GetDeletedTableRow(int index, RcDeletedTableRowMemory& result) const;

    // Appends a save object copied from itemToCopy (SourceObject = itemToCopy); null when it cannot be added.
    TUniversalSaveObject* CopySaveItem(TUniversalObject* itemToCopy, bool copyProperties,
                                       bool copyChildLists);

    // Merges the server's answer (a tree of the same shape whose items carry the verdicts) into the source
    // objects; answers the number of conflicts reported through the events.
    int Update_SavedListFromServer(TUniversalList* listAfterSave, bool deleteValuesDirectly,
                                   bool updateParentObjectStatus, bool updateChildParentIDs);

    // ---- carrying the recorded identity changes into other structures ----
    void Update_SavedTypIDDefinition(TUniversalList* objectListToUpdate) const;
    void Update_SavedTypIDDefinitionForLastPropertyPages(TIntegerList2D* lastSelectedPages) const;
    void Update_SavedIDDefinitionForPartedPropertyPages(TIntegerDoubleList* partedPropertyPages) const;
    void Update_SavedPropIDDefinition(TUniversalList* objectListToUpdate) const;
    bool Update_SavedZuordnungID_Definition(TUniversalList* listToUpdate) const;
    void Update_SavedTypImageIDDefinition(TUniversalList* typListToUpdate) const;
    bool Update_SavedLinkZuordnungDefinition(TUniversalList* zuordnungListToUpdate, bool isTypList) const;
    void Update_SavedObjectIDDefinition(TUniversalList* uniListToUpdate) const;
    void Update_SavedPropertyPageIDDefinitionForGraphicLinks(TUniversalList* uniList) const;
    bool Update_SavedPropSourceIDDefinition(TUniversalList* objectListToUpdate, int dataDef) const;
    void Update_SavedConditionPropIDDefinition(TUniversalList* typListToUpdate) const;
    void Update_SavedUnitIDDefinition(TUniversalList* objectListWithPropsWithUnitsToUpdate) const;
    // The graphic type searched is the low byte of the old type number.
    void Update_SavedGraphicIDDefinition(TUniversalList* objectListWithGraphicLinksToUpdate) const;
    void Update_SavedChooseIDDefinition(TUniversalList* objectListToUpdate) const;
    void Update_SavedLinkDocumentIDDefinition(TUniversalList* objectListToUpdate, uint8_t linkTyp) const;
    void Update_SavedRowIDDefinition_ForChooseProps(TUniversalList* objectListToUpdate,
                                                    const TUniversalList* typList) const;

    // ---- reporting identity changes to a callback ----
    void AfterObjectIDChangeUpdate(int objectArt, bool isTypObject, const TAfterIDChangeProc& proc) const;
    void AfterPropIDChangeUpdate(int objectArt, bool isTypObject, const TAfterIDChangeProc& proc,
                                 const TUniversalList* sourceObjectList) const;
    void AfterTableColIDChangeUpdate(int objectArt, bool isTypObject, const TAfterIDChangeProc& proc) const;
    void AfterTableRowIDChangeUpdate(int objectArt, const TAfterIDChangeProc& proc) const;
    void AfterZuordnungIDChangeUpdate(int objectArt, int32_t zuordnungTyp,
                                      const TAfterIDChangeProc& proc) const;

    // ---- operations on the save list's own tree ----
    void TableReferenzUpdate_AfterTypSave(TUniversalList* objectList);
    int RemoveObjects_WithNegativeTypID(int& deletedChildCount);
    bool RemoveObjects_WithNegativeParentIDOrZuordnungID();
    bool RemoveObjects_WithNegativeParentID();
    bool RemoveOneLevelObjects_WithNegativeParentID();
    bool RemoveTypes_WithNegativeTypImageLink();
    int RemoveShortProperties_WithNegativeID();
    bool RemoveProperties_WithNegativeUnitID();
    bool RemoveProperties_WithNegativeChooseObjectID();
    int RemoveProperties_WithNegativeChooseRows();
    int RemoveGraphicLinks_WithNegativeLinkID();
    int RemoveGraphicLinks_WithNegativeConstructionID();
    bool RemoveServerSavedPropsWithNegativeCourceConditionID();
    int UpdateObjectsToSaveAfterPropRemove();
    void PreparePropSourceIDs();

private:
    struct MergeState;
    void mergeObject(TUniversalSaveObject& copy, TUniversalObject& answer, MergeState& state);
    void mergeLongProperties(TUniversalObject& copy, TUniversalObject& answer, TUniversalObject& source,
                             MergeState& state);
    void mergeColumns(TPropertyObject& copyProperty, TPropertyObject& sourceProperty,
                      TPropertyObject& answerProperty, TUniversalObject& source, MergeState& state);
    void mergeShortProperties(TUniversalObject& copy, TUniversalObject& answer, TUniversalObject& source,
                              MergeState& state);
    void mergeRows(TPropertyObject_Short& copyValue, TPropertyObject_Short& sourceValue,
                   TPropertyObject_Short& answerValue, TUniversalObject& source, MergeState& state);
    // Save objects whose source lies in the subtree of a deleted object forget it.
    void forgetSourcesWithin(const TUniversalObject* deleted);
    // Fires the event of a conflict verdict (and counts it); False for other verdicts.
    bool firePropertyEvent(TServerInfo verdict, TCustomPropertyObject* before, TCustomPropertyObject* after,
                           TPropertySource source, TCustomPropertyObject* table, TRowPropertyList_Short* row,
                           MergeState& state);

    void recordNewObject(int32_t oldID, uint8_t oldID2, int32_t oldTypID, TUniversalObject& object);
    void recordNewProperty(const TUniversalObject& owner, int32_t oldID, TCustomPropertyObject& property);
    void recordNewTableRow(const TUniversalObject& owner, int32_t tableID, int32_t oldRowID,
                           TRowPropertyList_Short& row);
    void recordNewTableCol(const TUniversalObject& owner, int32_t tableID, int32_t oldColID,
                           TPropertyObject& column);
    // A freed item is recorded without its reference.
    void recordDeletedObject(TUniversalObject& object, bool freed);
    void recordDeletedProperty(const TUniversalObject& owner, TCustomPropertyObject& property, bool freed);
    void recordDeletedTableRow(const TUniversalObject& owner, int32_t tableID, TRowPropertyList_Short& row);

    std::vector<RcSavedNewObjectMemory> FSavedNewObjects;
    std::vector<RcSavedNewPropMemory> FSavedNewProps;
    std::vector<RcSavedNewPropMemory> FSavedNewShortProps;
    std::vector<RcSavedNewTableRowMemory> FSavedNewTableRows;
    std::vector<RcSavedNewTableColMemory> FSavedNewTableCols;
    std::vector<RcDeletedObjectMemory> FDeletedObjects;
    std::vector<RcDeletedPropMemory> FDeletedProps;
    std::vector<RcDeletedPropMemory> FDeletedShortProps;
    std::vector<RcDeletedTableRowMemory> FDeletedTableRows;
};
