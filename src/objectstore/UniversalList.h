#pragma once
// One level of the object store tree: the ordered list of objects below one parent (or the top list), its
// searches, sorts and copies, and the store file operations.
#include "objectstore/UniCommon.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TUniversalObject;
class TUniStream;
class TIntegerList;
class TPropertyObject;
class TPropertyObject_Short;
class TPropertyList;
class TPropertyList_Short;
class TCustomPropertyObject;
class TUniversalSaveList;
class TFreeIDIndex;

class TUniversalList {
public:
    // True when (item1, item2) are to be exchanged.
    using TUOCustomSortProc =
        std::function<bool(TUniversalObject* item1, TUniversalObject* item2, int param)>;
    using TUniEnumProc = ::TUniEnumProc;
    using TNotifyEvent = std::function<void(TUniversalList* sender)>;

    explicit TUniversalList(TUniversalObject* parentObject = nullptr);
    // A list that refers to objects owned elsewhere (it never frees them).
    static std::unique_ptr<TUniversalList> CreateView();
    virtual ~TUniversalList();
    TUniversalList(const TUniversalList&) = delete;
    TUniversalList& operator=(const TUniversalList&) = delete;

    // ---- fields ----
    int Count() const { return int(FItems.size()); }
    int Capacity() const { return FCapacity; }
    bool OwnsObjects() const { return FOwnsObjects; }
    TUniversalObject* ParentObject() const { return FParentObject; }
    double LastUpdate() const { return FLastUpdate; }
    void SetLastUpdate(double value) { FLastUpdate = value; }
    int16_t UpdateNr() const { return FUpdateNr; }
    void SetUpdateNr(int16_t value) { FUpdateNr = value; }
    int32_t ZuordnungNr() const { return FZuordnungNr; }
    void SetZuordnungNr(int32_t value) { FZuordnungNr = value; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& value) { FFileName = value; }
    bool SuperProtection() const { return FSuperProtection; }
    void SetSuperProtection(bool value) { FSuperProtection = value; }
    TUniListStatus ListStatus() const { return FListStatus; }
    bool ExtendedStreamAssignMode() const { return FExtendedStreamAssignMode; }
    void SetExtendedStreamAssignMode(bool value) { FExtendedStreamAssignMode = value; }
    TNotifyEvent BeforeDirectSaveToFile;

    // ---- items ----
    TUniversalObject* Get(int index) const;
    TUniversalObject* operator[](int index) const { return Get(index); }
    // Replaces the entry; the former object goes back to the caller (nothing for a bad index).
    std::unique_ptr<TUniversalObject> Put(int index, std::unique_ptr<TUniversalObject> item);
    void Clear();
    // Forgets the objects without freeing them: they go back to the caller (a view hands back nothing).
    std::vector<std::unique_ptr<TUniversalObject>> ClearListOnly();
    TUniversalObject* Add(std::unique_ptr<TUniversalObject> item, bool changeParentList = true);
    // A view only: appends an object owned elsewhere.
    TUniversalObject* AddReference(TUniversalObject* item);
    TUniversalObject* NewItem(int32_t id, uint8_t id2, int32_t typID, const QString& name);
    TUniversalObject* NewItem(TUniversalList* listForStartAutoIDSearch, int32_t typID, const QString& name);
    TUniversalObject* CopyItem(const TUniversalObject* itemToCopy, bool copyProperties, bool copyChildLists,
                               int maxChildLevel);
    bool CopyRetureItems(const TUniversalObject* item, bool copyProperties, TUniversalList* destinationList);
    bool Insert(int index, std::unique_ptr<TUniversalObject> item);
    bool Delete(int index);
    // Delete without freeing: the object goes back to the caller.
    std::unique_ptr<TUniversalObject> Release(int index);
    bool Exchange(int index1, int index2);
    bool Exchange(TUniversalObject* object1, TUniversalObject* object2);
    bool Move(int curIndex, int newIndex);
    int Remove(int32_t id, uint8_t id2, int32_t typID);
    int Remove_Objekt(const TUniversalObject* item);
    bool MoveObjectIntoOtherChildList(TUniversalObject* objectToMove, TUniversalList* destinationChildList);
    bool ReserveCapacity(int newItemCountToReserve);
    void ResetAllCapacity(bool withProps);

    int IndexOfName(const QString& itemName) const;
    int IndexOfID(int32_t id, uint8_t id2) const;
    int IndexOfObject(const TUniversalObject* object) const;

    // ---- searches (depth first; the first match wins) ----
    TUniversalObject* SearchObject(int32_t id, uint8_t id2, int32_t typID, bool onlyOneLevel) const;
    TUniversalObject* SearchObjectByID(int32_t id, uint8_t id2, bool onlyOneLevel) const;
    TUniversalObject* SearchObjectByParentID(int32_t parentID, uint8_t parentID2, bool onlyOneLevel) const;
    TUniversalObject* SearchObjectByParent(int32_t parentID, uint8_t parentID2, int32_t typID,
                                           bool onlyOneLevel) const;
    TUniversalObject* SearchObjectByTypID(int32_t typID, bool onlyOneLevel) const;
    TUniversalObject* SearchObjectBySecurityValue(int32_t value, bool onlyOneLevel) const;
    TUniversalObject* SearchObjectBySortOrder(int32_t value, bool onlyOneLevel) const;
    TUniversalObject* SearchObjectByZuordnungNr(int32_t value, bool onlyOneLevel) const;
    TUniversalObject* SearchObjectByImageIndex(uint16_t value, bool onlyOneLevel) const;
    TUniversalObject* SearchObjectBySelectedIndex(uint16_t value, bool onlyOneLevel) const;
    TUniversalObject* SearchObjectByData(const void* value, bool onlyOneLevel) const;
    TUniversalObject* SearchObjectByName(const QString& itemName, bool onlyOneLevel,
                                         bool compareLowerCase) const;
    TUniversalObject* SearchObjectByNameAndParentID(const QString& itemName, int32_t itemParentID,
                                                    bool onlyOneLevel, bool compareLowerCase) const;
    TUniversalObject* SearchObjectByNameAndSelectedIndex(const QString& itemName, uint16_t itemSelectedIndex,
                                                         bool onlyOneLevel, bool compareLowerCase) const;
    TPropertyObject* SearchPropertyByName(const QString& propertyName, bool onlyOneLevel) const;
    TPropertyObject* SearchPropertyByID(int32_t typID, int32_t propID, bool onlyOneLevel) const;
    TPropertyObject_Short* SearchShortPropertyByID(int32_t typID, int32_t propID, bool onlyOneLevel,
                                                   bool useTypID) const;
    // The generic walk behind the searches.
    TUniversalObject* SearchDepthFirst(const std::function<bool(const TUniversalObject&)>& match,
                                       bool onlyOneLevel) const;
    // Visits every object of the tree in the searches' order (each object, then its children); never stops
    // early.
    void ForEachObject(const std::function<void(TUniversalObject&)>& visit) const;

    QString NameOfTypID(int32_t typID, bool onlyOneLevel) const;
    int32_t TypIDOfName(const QString& name, bool onlyOneLevel) const;
    void GetAllTypID(TIntegerList* typIDList, bool onlyOneLevel) const;

    void FindNextFreeID(int32_t& id, uint8_t& id2) const;
    int32_t FindNextFreeID_OnlyID1() const;
    int32_t FindNextFreeTypID() const;
    QString FindName_AlsEindeutig(const QString& curName, bool onlyOneLevel, bool compareLowerCase,
                                  bool mustNumberExtensionToFirstName) const;
    QString FindName_AlsEindeutig_WithParentID(const QString& curName, int32_t curParentID,
                                               bool onlyOneLevel) const;
    QString FindName_AlsEindeutig_WithSelectedIndex(const QString& curName, uint16_t curSelectedIndex,
                                                    bool onlyOneLevel) const;

    // ---- sorting ----
    void AlphaSort(bool aToZ, bool onlyOneLevel);
    void SortOrderSort(bool onlyOneLevel, bool sortAscending);
    void RefSort(bool onlyOneLevel);
    void CustomSort(const TUOCustomSortProc& sortProc, bool onlyOneLevel, int param);

    // ---- copying and tree figures ----
    void Assign(const TUniversalList* source, bool onlyOneLevel, bool copyProperties, int maxChildLevel,
                bool onlyAppendNewItems);
    TUniversalList* TopList();
    TUniversalObject* TopItem();
    TUniversalObject* LastItem() const;
    int Level() const;
    int MaxLevel() const;
    int CountOfAllObjects() const;
    int32_t GetParentID() const;
    uint8_t GetParentID2() const;
    bool GetParentOfParent_ObjectList(const TUniversalObject* startObject, TUniversalList* parentOfParentList,
                                      bool startAtTopList) const;
    void EnumItems(const TUniEnumProc& proc, bool withChilds, bool withProps, QString& uniTxt);

    // ---- change tracking and iteration (UniListChanges.cpp) ----
    bool HasListChanges(TSearchTyp searchTyp, bool testChildLists) const;
    bool HasListServerInfo(TServerInfos serverInfos, bool testChildLists) const;
    int CalcListWithChanges(TSearchTyp searchTyp) const;
    struct TObjectStatusCounts {
        int all = 0, newObjects = 0, changed = 0, deleted = 0;
        int onlyNew = 0, onlyChanged = 0, onlyDeleted = 0, deletedChildren = 0;
    };
    TObjectStatusCounts CountOfAllObjectStatus(bool isTypList) const;
    void UpdateImageIndex_WithTypList(const TUniversalList* typList, bool onlyOneLevel);
    double MaxItemDate(bool testOnlyObjects, bool onlyOneLevel) const;
    double MaxItemDateByParent(int32_t parentID) const;
    // Flattens the tree in pre-order; GetNextObject then gives the objects passing the filter (with
    // orDeletedLast the deleted ones in a second pass) and none at the end.
    void InitializeSearchNext(TSearchTyp searchTyp, TOrderKind searchOrderKind);
    TUniversalObject* GetNextObject();
    void SkipChildObjects();
    void DeInitializeSearchNext();
    // ---- merging, reference search and renumbering (UniListChanges.cpp) ----
    TUniversalObject* AddOrUpdate(const TUniversalObject* item, bool withProperties, bool isTypObject,
                                  bool doResetStatus);
    TUniversalObject* AddOrUpdate_WithTime(const TUniversalObject* item, bool withProperties,
                                           bool useLastUpdateTimeProperties, bool isTypObject,
                                           bool& newObjectCreated, bool& listObjectChanged,
                                           bool assignImageIndex, bool& imageIndexChanged,
                                           bool& onlySecurityChanged,
                                           TUniversalObject* searchedObjectToUpdate, bool testOnlyLastUpdate);
    void Update_WithOtherList(const TUniversalList* otherList, bool isTypList, bool acceptIDValue0,
                              bool acceptTypIDValue0, bool searchParentObject);
    TUniversalObject* SearchObjectByRef(const TPropertyList_Short* ref, bool onlyOneLevel) const;
    // Copies the items of itemList in as new objects (not server-saved, changed); the optional statusLabel
    // gets "Bearbeite: <name>" and progressStep is called once per item. mainTopList defaults to this list's
    // top list.
    void AddAsNewItems(const TUniversalList* itemList, bool withProperties, bool withChildLists, bool autoID,
                       bool propertyAutoID, bool nameNichtMehrfach, bool propertyIDUnveraendert,
                       const std::function<void(const QString&)>& statusLabel = {},
                       const std::function<void()>& progressStep = {}, TUniversalList* mainTopList = nullptr);
    // Pattern searches over the whole tree: each match is copied (without properties and children) into
    // resultList with SelectedIndex objectArtAsSelectedIndex; resultCount grows; True when anything matched.
    bool SearchNameEx(const TUniversalObject& searchObject, TUniversalList& resultList, int& resultCount,
                      uint16_t objectArtAsSelectedIndex, int32_t objectZuordnungTyp) const;
    bool SearchRefEx(const TUniversalObject& searchObject, TUniversalList& resultList, int& resultCount,
                     uint16_t objectArtAsSelectedIndex, int32_t objectZuordnungTyp) const;
    bool FindAndReplace_TypID(int32_t oldTypID, int32_t newTypID, bool setStatusChanged);
    bool FindAndReplace_ObjectID(int32_t oldID, int32_t newID, uint8_t oldID2, uint8_t newID2,
                                 bool setStatusChanged);
    bool FindAndReplace_ZuordnungNr(int32_t oldZuordnungNr, int32_t newZuordnungNr, bool setStatusChanged);
    bool FindAndReplace_ShortPropID(int32_t typID, int32_t oldPropID, int32_t newPropID,
                                    bool setStatusChanged, bool useTypID);
    bool FindAndReplace_SortOrder(int32_t typID, int32_t oldSortOrder, int32_t newSortOrder,
                                  bool setStatusChanged);
    bool FindAndReplace_ParentID(int32_t oldParentID, uint8_t oldParentID2, int32_t newParentID,
                                 uint8_t newParentID2, bool setStatusChanged, bool stopAfterFirstObject);

    // ---- property renumbering, kind conversion and property name search (PropertyFindReplace.cpp) ----
    // The property list operations of the same name over every object of the tree (long lists; for graphic
    // links, row ids and document ids also the short lists, the latter as FindAndReplace_LinkDocumentID);
    // True when any of them changed something.
    bool FindAndReplace_UnitDefID(int32_t oldUnitDefID, int32_t newUnitDefID, bool setStatusChanged,
                                  bool editOnlyNotServerSavedProps);
    bool FindAndReplace_ChooseID(int32_t oldChooseObjectID, int32_t newChooseObjectID, bool setStatusChanged);
    bool FindAndReplace_GraphicLink_ID(uint8_t graphicTyp, int32_t oldID, int32_t newID,
                                       bool setStatusChanged, bool editOnlyNotServerSavedProps);
    bool FindAndReplace_ChooseRowIDValues(int32_t chooseID, int32_t tableID, int32_t oldRowID,
                                          int32_t newRowID, bool setStatusChanged,
                                          const TUniversalList* typList, bool editOnlyNotServerSavedProps);
    bool FindAndReplace_DocumentID(uint8_t linkTyp, int32_t oldDocumentID, int32_t newDocumentID,
                                   int32_t oldDocumentID2, int32_t newDocumentID2, bool setStatusChanged,
                                   bool editOnlyNotServerSavedProps);
    // Over the long lists of the whole tree, from the top list in pre-order.
    bool ConvertPropertyKind_ImagesToStreams();
    bool ConvertPropertyKind_StreamsToImages();
    // The long lists' property name search over the whole tree; the copies have Status_Archiv and Status_X
    // cleared.
    bool SearchPropNameEx(const TUniversalObject& searchObject, TUniversalList& resultList, int& resultCount,
                          uint16_t objectArtAsSelectedIndex, bool searchInTableCols) const;
    // ---- end property renumbering ----

    // Sets object status bit 8 of the object that owns the given object's list.
    static void MarkParentObject(TUniversalObject* object);

    // ---- save list (UniSaveList.cpp) ----
    // Copies the objects passing the change test (with their changed properties and all references) into
    // destination as save objects, depth first, until it holds maxSearchItemCount (0 or less: no limit);
    // True when destination is not empty.
    bool GetList_With_Changes(TUniversalSaveList* destination, TSearchTyp searchTyp, int maxSearchItemCount);
    // ---- end save list ----

    // ---- files and streams (UniListFile.cpp) ----
    bool LoadFrom_File(const QString& fileName, const QString& passwort, bool saveFileName);
    bool LoadFrom_FileEx(const QString& fileName, const QString& passwort, int& streamVersion,
                         bool saveFileName);
    bool LoadFrom_ExternMemoryStream(TUniStream& externStream, const QString& passwort,
                                     bool modifyStreamAllowed);
    // The result code: 0 read, 249 password refused, 250 no store, 251 damaged, 252 bad list marker, 253 too
    // old, 254 unknown version.
    int LoadFrom_OleVariant(const QByteArray& bytes, const QString& passwort);
    bool SaveTo_File(const QString& fileName, bool usePacker, const QString& passwort, bool saveFileName,
                     int saveToVersion);
    bool SaveTo_ExternMemoryStream(TUniStream& externStream, bool usePacker, const QString& passwort,
                                   int saveToVersion);
    bool SaveTo_DefaultFile(bool usePacker, const QString& passwort);
    QByteArray SaveTo_OleVariant(bool usePacker, const QString& passwort, int saveToVersion);
    static QByteArray CopyUniListFile_ToOleVariant(const QString& fileName, int& errorCode);
    int SaveSize() const;

    // The list record (after its start marker) and the object record; exposed for the container's tests.
    void ReadListRecord(TUniStream& stream, int version);
    void WriteListRecord(TUniStream& stream, int version) const;

private:
    friend class TUniversalObject;
    bool makeRoom();
    TUniversalObject* appendOwned(TUniversalObject* item);
    // Add and NewItem without telling the next-free-ID indexes (for the additions an index follows itself).
    TUniversalObject* addOwned(std::unique_ptr<TUniversalObject> item, bool changeParentList);
    TUniversalObject* newOwned(int32_t id, uint8_t id2, int32_t typID, const QString& name);
    // The list at the top of this one whose every step up is a child list its owner holds and an owner its
    // list holds; none when a step does not hold or a list is a view.
    const TUniversalList* verifiedTop() const;
    // The index that follows the tree holding `object` (an object of this list), when it is current.
    TFreeIDIndex* followedFreeIDIndex(const TUniversalObject* object) const;
    // The highest ID2 below this list and the IDs at it; `consistent` turns false where an object or a child
    // list does not point back at the list holding it, or a list is a view.
    void collectFreeIDs(uint8_t& level, std::vector<int32_t>& ids, bool& consistent) const;
    void refreshPositions(int from);
    void sortLevel(const TUOCustomSortProc& proc, bool onlyOneLevel, int param);
    int loadPlainStream(TUniStream& stream, const QString& passwort, int* streamVersion);
    void encodeInto(TUniStream& stream, bool usePacker, const QString& passwort, int version) const;

    std::vector<TUniversalObject*> FItems;
    int FCapacity = 0;
    bool FOwnsObjects = true;
    TUniversalObject* FParentObject;
    double FLastUpdate = UniDefaultLastUpdate;
    int16_t FUpdateNr = 0;
    int32_t FZuordnungNr = 0;
    QString FFileName;
    bool FSuperProtection = false;
    TUniListStatus FListStatus = lsReady;
    bool FExtendedStreamAssignMode = false;
    TSearchTyp FGet_UniListSearchTyp = stAll;
    std::vector<TUniversalObject*> FGet_UniListSearchArray;
    int FGet_UniListLastIndex = -1;
    int FSearchNextKind = 0;
    mutable std::unique_ptr<TFreeIDIndex> FFreeIDs;
};

// The newer test of the merges: S is newer than T by update number, or by time when the numbers say so.
bool UniIsSourceNewer(const TUniversalObject& source, const TUniversalObject& target, bool timeOnly);

// The name pattern test of the searches; searchStatus is the search object's object status (bit 1 case
// sensitive, bit 2 anchored, bit 3 "*" splits the pattern into up to three parts, "?" matches any character).
bool UniMatchesSearchText(const QString& text, const QString& pattern, uint32_t searchStatus);
// The reference test of SearchRefEx: the positions whose Boolean long property of the search object is True
// must all equal the object's references (all differ with search object status bit 8).
bool UniMatchesRefValues(const TUniversalObject& object, const TUniversalObject& searchObject);
