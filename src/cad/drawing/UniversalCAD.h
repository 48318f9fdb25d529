#pragma once
// The drawing-object tree: floors (100) hold groups (101), groups hold constructions (102), and a
// construction owns one entity list. TUniversalCADList is one level of the tree and owns its objects.
// Lookups by object compare IDs and therefore act on the first object with the same ID.
// The walks (snap, pick, windows, usage guards, notification, clean-up) visit a level in list order and an
// object before its child list, unless their comment says otherwise.
#include "cad/entities/DocumentServices.h"
#include "cad/entities/ShadowCaster.h"
#include "cad/geometry/Point.h"
#include "cad/geometry/Point3D.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TCAD_ChooseList;
class TCAD_Document;
class TCAD_Entity;
class TCAD_EntityList;
class TIntegerList;
class TUniversalCADList;
struct TFangContextInfo;
struct TFangResult;
struct TRenderContextInfo;
struct TParentDrawStates;

inline constexpr std::uint8_t TypID_Floor = 100;
inline constexpr std::uint8_t TypID_Group = 101;
inline constexpr std::uint8_t TypID_Construction = 102;
inline constexpr const char* StandardObjectName = "Standard";

// The handles DeleteNotUsedEntities keeps; letters compare ignoring case unless the list says otherwise.
struct TEntityHandleList {
    QStringList Items;
    Qt::CaseSensitivity CaseSensitivity = Qt::CaseInsensitive;
    int IndexOf(const QString& handle) const;
};

class TUniversalCADObject : public EntityListOwner, public TShadowCaster {
public:
    TUniversalCADObject(std::int32_t ID_, std::uint8_t TypID_, std::int32_t ParentID_, const QString& Name_,
                        TUniversalCADList* ParentList_);
    // Tells the document first (freeing notice, current references), then frees entities and children.
    ~TUniversalCADObject() override;
    TUniversalCADObject(const TUniversalCADObject&) = delete;
    TUniversalCADObject& operator=(const TUniversalCADObject&) = delete;

    const QString& Name() const { return FName; }
    void SetName(const QString& value);
    const QString& CustomName() const { return FCustomName; }
    void SetCustomName(const QString& value);
    std::int32_t ID() const { return FID; }
    void SetID(std::int32_t value);
    std::int32_t ParentID() const { return FParentID; }
    void SetParentID(std::int32_t value);
    std::uint8_t TypIDValue() const { return FTypID; }
    void SetTypID(std::uint8_t value);
    std::uint8_t StatusDef() const { return FStatusDef; }
    std::int32_t SortOrder() const { return FSortOrder; }
    void SetSortOrder(std::int32_t value) { FSortOrder = value; }
    TCAD_EntityList* Entities() const { return FEntities.get(); }
    TUniversalCADList* ChildList() const { return FChildList.get(); }
    TUniversalCADList* ParentList() const { return FParentList; }
    void SetParentList(TUniversalCADList* value) { FParentList = value; }
    bool IsVisible() const { return FVisible; }
    void SetVisible(bool value);
    bool ShellFang() const { return FShellFang; }
    void SetShellFang(bool value) { FShellFang = value; }
    bool CanMove() const { return FCanMove; }
    void SetCanMove(bool value) { FCanMove = value; }
    void* Data() const { return FData; }
    void SetData(void* value) { FData = value; }
    std::int32_t CustomStatus() const { return FCustomStatus; }
    void SetCustomStatus(std::int32_t value) { FCustomStatus = value; }

    // Status bits: 3 changed (climbs to the ancestors when set), 4 deleted, 7 standard object; the custom
    // status's bit 3 marks changed entity data.
    bool Status_Changed() const;
    void SetStatus_Changed(bool value);
    bool Status_Deleted() const;
    void SetStatus_Deleted(bool value);
    bool Status_StandardObject() const;
    void SetStatus_StandardObject(bool value);
    bool Changed() const;
    void SetChangedFlag(bool value);

    bool Parentsvisible() const;
    bool ShellFangWithParents() const;
    void ResetStatus();
    void Assign(const TUniversalCADObject* Source, bool AssignEntities, bool AssignChildList);
    bool HasObjectChilds() const;
    bool HasObjectEntities(bool onlyOneLevel) const;
    TUniversalCADObject* TopObject();
    TUniversalCADObject* ParentObject() const;
    void PrepareChildList();
    void PrepareEntityList();
    TCAD_Document* GetCADDocument() const;
    void Initialize_Standard();
    // Skips a deleted object, and an invisible one with the flag.
    void UpdateLimits(TPoint3D& emax, TPoint3D& emin, bool OnlyVisibleConstructions);
    void Render(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    QString NameWithParent(const QString& DelimiterStr) const;

    // The selection window: an invisible object adds nothing; otherwise its own entities that pass the test
    // and lie on a visible layer are chosen, then its child list is searched. Neither the deleted mark,
    // ShellFang nor entity flags are looked at.
    void FindEntities_InsideRect(const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax,
                                 TCAD_ChooseList& Selection);
    void FindEntities_TouchedRect(const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax,
                                  TCAD_ChooseList& Selection);
    // Whether an own entity on a visible layer passes the test, else the child list's answer; false for an
    // invisible object. Unlike the list's, the object's own entities count whatever their PXFlag.
    bool Entities_InsideRect(const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax);
    bool Entities_TouchedRect(const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax);

    // EntityListOwner.
    void SetChanged() override { SetChangedFlag(true); }
    std::int32_t TypID() const override { return FTypID; }
    bool Visible() const override { return FVisible; }
    EntityListOwner* OwnerAbove() const override { return ParentObject(); }

    // TShadowCaster: the child list, and the own entities in the layer style.
    void RenderChildObjects(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void RenderOwnEntities(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;

private:
    friend class TUniversalCADList;
    QString FName;
    std::int32_t FID;
    std::int32_t FParentID;
    std::uint8_t FTypID;
    std::uint8_t FStatusDef = 0;
    std::int32_t FSortOrder = 0;
    std::unique_ptr<TCAD_EntityList> FEntities;
    bool FVisible = true;
    TUniversalCADList* FParentList;
    std::unique_ptr<TUniversalCADList> FChildList;
    bool FShellFang = true;
    bool FCanMove = true;
    void* FData = nullptr;
    std::int32_t FCustomStatus = 8;
    QString FCustomName;
};

// Compares two objects by ID: -1, 0 or 1.
class TUniversalCADComparer {
public:
    int Compare(const TUniversalCADObject* Left, const TUniversalCADObject* Right) const;
};

class TUniversalCADList {
public:
    TUniversalCADList(TUniversalCADObject* ParentObject_, TCAD_Document* CADDocument_);
    ~TUniversalCADList();
    TUniversalCADList(const TUniversalCADList&) = delete;
    TUniversalCADList& operator=(const TUniversalCADList&) = delete;

    TCAD_Document* CADDocument() const { return FCADDocument; }
    void SetCADDocument(TCAD_Document* value) { FCADDocument = value; }
    TUniversalCADObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalCADObject* value) { FParentObject = value; }
    double LastUpdate() const { return FLastUpdate; }
    void SetLastUpdate(double value) { FLastUpdate = value; }

    void Clear();
    // Hands every object to the caller without freeing it.
    [[nodiscard]] std::vector<std::unique_ptr<TUniversalCADObject>> ClearListOnly();
    std::int32_t GetParentID() const;
    int Add(std::unique_ptr<TUniversalCADObject> Item);
    int AddWithParent(std::unique_ptr<TUniversalCADObject> Item);
    TUniversalCADObject* NewItem(std::int32_t ID_, std::uint8_t TypID_, const QString& Name_);
    // Need the document; each makes its new object current there.
    TUniversalCADObject* NewFloor(const QString& Name_);
    TUniversalCADObject* NewGroup(const QString& Name_);
    TUniversalCADObject* NewConstruction(const QString& Name_);
    TUniversalCADObject* CopyItem(const TUniversalCADObject* ItemToCopy, bool CopyEntities, bool CopyBlocks,
                                  bool CopyChildLists);
    // False (and nothing inserted) for an index outside 0..Count.
    bool Insert(int Index, std::unique_ptr<TUniversalCADObject> Item);
    // Without DoFree the removed objects are handed back to the caller (in removal order).
    std::vector<std::unique_ptr<TUniversalCADObject>> Delete(int Index, bool DoFree, bool onlyonelevel);
    std::vector<std::unique_ptr<TUniversalCADObject>> Remove(const TUniversalCADObject* Item, bool DoFree,
                                                             bool onlyonelevel);
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    // Raise EListIndexOutOfRange outside the list; Put frees the replaced object.
    TUniversalCADObject* Get(int Index) const;
    void Put(int Index, std::unique_ptr<TUniversalCADObject> Item);
    int Count() const { return int(FItems.size()); }
    int CountOfAllObjects() const;
    TUniversalCADList* TopList();
    int Level() const;
    int IndexOfName(const QString& Item_Name) const;
    int IndexOfID(std::int32_t ID_) const;
    int IndexOfObject(const TUniversalCADObject* UniObject) const;
    TUniversalCADObject* SearchObjectByID(std::int32_t ID_, bool OnlyOneLevel) const;
    TUniversalCADObject* SearchObjectBySortOrder(std::int32_t SortOrder_, bool OnlyOneLevel) const;
    // With CheckUppercase ASCII letters match in either case.
    TUniversalCADObject* SearchObjectByName(const QString& Item_Name, bool OnlyOneLevel,
                                            bool CheckUppercase) const;
    TUniversalCADObject* SearchObjectByEntityList(const TCAD_EntityList* EntityList, bool OnlyOneLevel) const;
    TCAD_Entity* GetEntityByHandle(const QString& ahandle, bool onlyonelevel) const;
    bool FindAndReplace_ParentID(std::int32_t OldParentID_, std::int32_t NewParentID_, bool SetStatus_Changed,
                                 bool StopAfterFirstObject);
    // CurName, else CurName followed by the smallest n >= 1 that no object of this list or below carries.
    QString FindName_AlsEindeutig(const QString& CurName) const;
    void Initialize_Standard(int TypID);
    // Does not look at the deleted mark.
    void UpdateLimits(TPoint3D& emax, TPoint3D& emin, bool OnlyVisibleConstructions);
    void Render(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);

    // Object snap over the visible, live objects (ShellFang is not looked at); Fangresult is updated in
    // place, and with StopAfterFirstSuccess the walk ends once it holds an entity. The caller resets it.
    void PunktFang(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult,
                   bool StopAfterFirstSuccess);
    // Appends the ID of each visible, pickable, live object of type 102 or 3 that an own entity on a
    // visible layer touches (Pmin-Pmax) or contains (P) to SelectionList, once per call.
    void SearchConstruction_FromCAD3D(TPoint P, const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax,
                                      TIntegerList& SelectionList);
    // The object walks for each object of this level.
    void FindEntities_InsideRect(const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax,
                                 TCAD_ChooseList& Selection);
    void FindEntities_TouchedRect(const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax,
                                  TCAD_ChooseList& Selection);
    // As the object walks, but own entities whose PXFlag has 0x40 are passed over.
    bool Entities_InsideRect(const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax);
    bool Entities_TouchedRect(const TFangContextInfo& FangContext, TPoint Pmin, TPoint Pmax);
    // The usage guards: any entity of the tree, visible or not, deleted or not; blocks are not looked at.
    bool IsLayerUsed(std::int32_t LayerID_) const;
    bool IsLTypeUsed(std::int32_t LTypeID_) const;
    // A text entity with exactly this style name.
    bool IsStyleUsed(const QString& Stylename_) const;
    // A dimension with exactly this dimension style handle.
    bool IsDimStyleUsed(const QString& DimStyleHandle_) const;
    // Every non-empty entity list of this level and below rebuilds its entities.
    void NotifyEntityLists();
    // Frees every entity whose handle the list does not hold (each list from its last entity to its first);
    // an object that lost entities is marked changed.
    void DeleteNotUsedEntities(const TEntityHandleList& Entityhandlelist);
    // Post-order, last to first: a construction without entities at any depth and not named "Standard" is
    // freed when its ID is negative, else marked deleted. Floors and groups stay.
    void DeleteEmptyObjects();

private:
    friend class TUniversalCADObject;
    template <class Match> TUniversalCADObject* Search(const Match& match, bool OnlyOneLevel) const;
    template <class Match> bool AnyEntity(const Match& match) const;
    bool SnapWalk(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult,
                  bool StopAfterFirstSuccess);
    bool ReplaceParentIDs(std::int32_t OldParentID_, std::int32_t NewParentID_, bool SetStatus_Changed,
                          bool StopAfterFirstObject, bool& replaced);
    void CheckIndex(int Index) const;
    TCAD_Document& RequireDocument() const;

    std::vector<std::unique_ptr<TUniversalCADObject>> FItems;
    TUniversalCADComparer FComparer;
    TUniversalCADObject* FParentObject;
    TCAD_Document* FCADDocument;
    double FLastUpdate = 0;
};

// Every non-empty entity list of the object and below rebuilds its entities; nothing for none.
void NotifyObjectEntityLists(TUniversalCADObject* object);
// The entities of the list and below drop their generated line-type patterns; nothing for none.
void ClearAllLtypeELists_Tree(TUniversalCADList* list);
