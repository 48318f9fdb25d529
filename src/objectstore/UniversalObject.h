/*
 * Holds a single entry of the tree and owns what hangs below it through unique pointers: children,
 * long properties, short properties and references. The way up is a plain pointer to the
 * containing list, so moving through the tree means going up by that list and down by the child
 * list. The inline setters for name, identity, parent IDs, type, assignment number and security
 * value raise a changed bit in one 32-bit status word, while those for display and bookkeeping
 * values leave it alone. The plain list getters may return null; the Prepare methods are the way
 * to get a list for filling.
 */
#pragma once
// One node of the object store tree: identity, type, status bits, its child list and its property lists.
#include "objectstore/UniCommon.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// Forward declarations are enough because the list and property classes appear here just as
// pointers, references or unique_ptr targets. Code that calls into them must include their own
// headers.
class TUniversalList;
class TPropertyList;
class TPropertyList_Short;
class TPropertyObject;
class TPropertyObject_Short;

class TUniversalObject {
public:
    TUniversalObject(int32_t id, uint8_t id2, int32_t typID, int32_t parentID, uint8_t parentID2,
                     const QString& name, TUniversalList* parentList);
    // The destructor must be defined where the list classes are complete, since unique_ptr cannot
    // delete an incomplete type. Moving its body into this header would break that.
    virtual ~TUniversalObject();
    // A member-wise copy is ruled out because each child and property list has exactly one owner.
    // Use Assign to fill an existing object or DuplicateObject to get a new one.
    TUniversalObject(const TUniversalObject&) = delete;
    TUniversalObject& operator=(const TUniversalObject&) = delete;

    // ---- fields ----
    const QString& Name() const { return FName; }
    // Raises the changed bit even if the new name equals the old one. Status_NameChanged is a
    // separate bit and is not touched here.
    void SetName(const QString& value) {
        FName = value;
        SetStatus_Changed(true);
    }
    int32_t ID() const { return FID; }
    // Goes through changeIdentity with the other half of the ID pair unchanged. Writing FID
    // directly would leave the tree's next-free-ID index out of date.
    void SetID(int32_t value) {
        changeIdentity(value, FID2);
        SetStatus_Changed(true);
    }
    uint8_t ID2() const { return FID2; }
    void SetID2(uint8_t value) {
        changeIdentity(FID, value);
        SetStatus_Changed(true);
    }
    int32_t ParentID() const { return FParentID; }
    // Stores the number and nothing more: the object stays in its present list and FParentList
    // keeps its value. Moving an object therefore takes more than this call.
    void SetParentID(int32_t value) {
        FParentID = value;
        SetStatus_Changed(true);
    }
    uint8_t ParentID2() const { return FParentID2; }
    void SetParentID2(uint8_t value) {
        FParentID2 = value;
        SetStatus_Changed(true);
    }
    int32_t TypID() const { return FTypID; }
    void SetTypID(int32_t value) {
        FTypID = value;
        SetStatus_Changed(true);
    }
    int32_t ZuordnungNr() const { return FZuordnungNr; }
    void SetZuordnungNr(int32_t value) {
        FZuordnungNr = value;
        SetStatus_Changed(true);
    }
    int32_t SecurityValue() const { return FSecurityValue; }
    void SetSecurityValue(int32_t value) {
        FSecurityValue = value;
        SetStatus_Changed(true);
    }
    int32_t SortOrder() const { return FSortOrder; }
    void SetSortOrder(int32_t value);
    TServerInfo ServerInfo() const { return FServerInfo; }
    // From here to SetInternListIndex the setters do not raise the changed bit, so a caller that
    // wants such a change noticed must call SetStatus_Changed itself.
    void SetServerInfo(TServerInfo value) { FServerInfo = value; }
    uint16_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(uint16_t value) { FImageIndex = value; }
    uint16_t SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(uint16_t value) { FSelectedIndex = value; }
    double LastUpdate() const { return FLastUpdate; }
    void SetLastUpdate(double value) { FLastUpdate = value; }
    int16_t UpdateNr() const { return FUpdateNr; }
    void SetUpdateNr(int16_t value) { FUpdateNr = value; }
    void* Data() const { return FData; }
    void SetData(void* value) { FData = value; }
    // The casts keep the bit pattern: a status with all 32 bits set reads as -1, and writing -1
    // sets them all again.
    int32_t ObjectStatus_AsInteger() const { return int32_t(FObjectStatus); }
    void SetObjectStatus_AsInteger(int32_t value) { FObjectStatus = uint32_t(value); }
    // Works on FObjectStatus, a different word from the one behind the named status bits below.
    // The index is passed on without a range check here.
    bool GetObjectStatusBit(int index) const { return GetLongBit(FObjectStatus, index); }
    void SetObjectStatusBit(int index, bool value) { SetLongBit(FObjectStatus, index, value); }
    uint32_t StatusDef() const { return FStatusDef; }
    // Replaces the whole word at once, so every named flag and every private bit is overwritten,
    // including the changed bit.
    void SetStatusDef(uint32_t value) { FStatusDef = value; }
    int InternListIndex() const { return FInternListIndex; }
    void SetInternListIndex(int value) { FInternListIndex = value; }

    TUniversalList* ParentList() const { return FParentList; }
    void SetParentList(TUniversalList* list);
    // This getter and the three after it lend out pointers that the object still owns. Callers
    // must not delete them and must expect null as long as no such list exists.
    TUniversalList* ChildList() const { return FChildList.get(); }
    TPropertyList* Props() const { return FProps.get(); }
    TPropertyList_Short* ShortProps() const { return FShortProps.get(); }
    TPropertyList_Short* Refs() const { return FRefs.get(); }
    // The object takes the reference list over.
    void SetRefs(std::unique_ptr<TPropertyList_Short> refs);
    TUniversalObject* ParentObject() const;

    // ---- status bits ----
    bool ChildsExists() const { return bit(0); }
    void SetChildsExists(bool v) { setBit(0, v); }
    bool Properties_Loaded() const { return bit(1); }
    void SetProperties_Loaded(bool v) { setBit(1, v); }
    bool ChildList_Loaded() const { return bit(2); }
    void SetChildList_Loaded(bool v) { setBit(2, v); }
    bool Status_Changed() const { return bit(3); }
    void SetStatus_Changed(bool v) { setBit(3, v); }
    bool Status_Deleted() const { return bit(4); }
    // Marking as deleted also marks as changed. Taking the mark back clears bit 4 alone, so the
    // changed bit stays set.
    void SetStatus_Deleted(bool v) {
        setBit(4, v);
        if (v) setBit(3, true);
    }
    bool Status_Moved() const { return bit(5); }
    void SetStatus_Moved(bool v) { setBit(5, v); }
    bool Status_Archiv() const { return bit(6); }
    void SetStatus_Archiv(bool v) { setBit(6, v); }
    bool Status_X() const { return bit(7); }
    void SetStatus_X(bool v) { setBit(7, v); }
    bool ParentObjStatusDeleted() const { return bit(8); }
    void SetParentObjStatusDeleted(bool v) { setBit(8, v); }
    bool Status_NameChanged() const { return bit(9); }
    void SetStatus_NameChanged(bool v) { setBit(9, v); }
    // Private indexes 0 to 15 lie on bits 15 to 30, clear of the named flags on bits 0 to 9; index
    // 3, for example, is bit 18. An index outside the range reads as False and is ignored when
    // setting.
    bool GetPrivateStatusBit(int index) const { return index >= 0 && index < 16 && bit(15 + index); }
    void SetPrivateStatusBit(int index, bool v) {
        if (index >= 0 && index < 16) setBit(15 + index, v);
    }

    // ---- copying ----
    // A null source deletes the object (see Delete).
    void Assign(const TUniversalObject* source, bool assignProps, bool assignChildList,
                int maxChildLevel = 0);
    // Removes the object from its list and frees it; a free-standing object is left to its owner.
    void Delete();
    // The caller owns the returned copy.
    std::unique_ptr<TUniversalObject> DuplicateObject(bool setParentList, bool withPropsAndShortProps,
                                                      bool withChildLists) const;
    void ResetStatus(bool withProps);
    // Takes the source's data when it is newer (see UniIsSourceNewer), its security value alone when only
    // that differs, and with useLastUpdateTimeProperties merges the properties one by one by time.
    void Assign_OnlyNewerData(const TUniversalObject* source, bool assignProps,
                              bool useLastUpdateTimeProperties, bool resetStatusAssignedData, bool assignData,
                              bool assignImageIndex, bool& listObjectChanged, bool testOnlyLastUpdate,
                              bool& onlySecurityChanged);

    // ---- tree ----
    bool IsObjectOneChild(const TUniversalObject* treeStartObject) const;
    bool HasObjectChilds(TAccessKind minAccessKind = akAll) const;
    bool HasObjectProps() const;
    bool HasObjectShortProps() const;
    bool HasObjectRefs() const;
    bool HasObjectChanges(TSearchTyp searchTyp, bool testOwnChildList, bool testAllChildLists) const;
    bool HasObjectServerInfo(TServerInfos serverInfos, bool testOwnChildList, bool testAllChildLists) const;
    TUniversalList* PrepareChildList();
    TPropertyList* PreparePropertyList();
    TPropertyList_Short* PreparePropertyListShort();
    TPropertyList_Short* PrepareRefList(const TPropertyList_Short* refVorlage);
    void FreeAndNilChildList();
    void FreeAndNilRefList();
    void FreeAndNilPropertyList();
    void FreeAndNilShortPropertyList();

    // ---- navigation ----
    int GetListIndex() const;
    TUniversalObject* GetFirstChild() const;
    TUniversalObject* GetLastChild() const;
    TUniversalObject* GetFirstSibling() const;
    TUniversalObject* GetLastSibling() const;
    TUniversalObject* GetNextSibling() const;
    TUniversalObject* GetPrevSibling() const;
    TUniversalObject* GetNextSiblingEx() const;
    TUniversalObject* GetNext() const;
    TUniversalObject* GetPrev() const;
    // The same steps, passing over objects for which compareProc(object, valueItem) is False.
    using TUOCompareProc = std::function<bool(const TUniversalObject* listObject, const void* valueItem)>;
    // The value behind valueItem is untyped, so the caller and compareProc must agree on its real
    // type. It has to stay valid for the duration of the call.
    TUniversalObject* GetNext(const TUOCompareProc& compareProc, const void* valueItem) const;
    TUniversalObject* GetPrev(const TUOCompareProc& compareProc, const void* valueItem) const;
    TUniversalObject* GetNextSibling(const TUOCompareProc& compareProc, const void* valueItem) const;
    TUniversalObject* GetPrevSibling(const TUOCompareProc& compareProc, const void* valueItem) const;

    // ---- properties ----
    TPropertyObject* SearchPropertyByName(const QString& propertyName) const;
    TPropertyObject* SearchPropertyByID(int32_t propID) const;
    TPropertyObject_Short* SearchShortPropertyByID(int32_t propID) const;
    TPropertyObject_Short* FindShortProperty(int32_t propID) const { return SearchShortPropertyByID(propID); }
    QString GetStringValueByPropertyName(const QString& propertyName) const;
    TPropertyObject_Short* ProvideShortProperty(TPropertyKind kind, int32_t propID);
    TPropertyObject* ProvideProperty(TPropertyKind kind, int32_t propID);

    // These getters answer twice: the property object as the return value and its content through
    // the reference parameter.
    TPropertyObject_Short* GetShortPropertyText(int32_t n, QString& value) const;
    TPropertyObject_Short* GetShortPropertyByte(int32_t n, uint8_t& value) const;
    TPropertyObject_Short* GetShortPropertyLongInt(int32_t n, int32_t& value) const;
    TPropertyObject_Short* GetShortPropertyDouble(int32_t n, double& value) const;
    TPropertyObject_Short* GetShortPropertyBoolean(int32_t n, bool& value) const;
    TPropertyObject_Short* GetShortPropertyDate(int32_t n, double& value) const;
    // The setters also work on an object that has no such property yet; a freshly created item can
    // be given a value directly.
    TPropertyObject_Short* SetShortPropertyText(int32_t n, const QString& value);
    TPropertyObject_Short* SetShortPropertyLongInt(int32_t n, int32_t value);
    TPropertyObject_Short* SetShortPropertyDouble(int32_t n, double value);
    TPropertyObject_Short* SetShortPropertyBoolean(int32_t n, bool value);
    TPropertyObject* SetPropertyLongInt(int32_t n, int32_t value);

    int SaveSize() const;

    // ---- save list (UniSaveList.cpp) ----
protected:
    // Installs a child list of a derived list class (the save list); the object owns it from now on.
    void ReplaceChildList(std::unique_ptr<TUniversalList> childList);
    // ---- end save list ----

private:
    // The list class can write the fields directly, and such writes bypass the setters, so neither
    // the changed bit nor the ID index follows by itself.
    friend class TUniversalList;
    bool bit(int n) const { return GetLongBit(FStatusDef, n); }
    void setBit(int n, bool v) { SetLongBit(FStatusDef, n, v); }
    TUniversalObject* lastDescendantOrSelf() const;
    // Sets the ID pair, keeping the next-free-ID index of the object's tree up to date.
    void changeIdentity(int32_t id, uint8_t id2);

    QString FName;
    // The identity, parent and type fields and FParentList have no default values; the constructor
    // has to set them all.
    int32_t FID;
    uint8_t FID2;
    int32_t FParentID;
    uint8_t FParentID2;
    int32_t FTypID;
    int32_t FZuordnungNr = 0;
    TUniversalList* FParentList;
    uint32_t FStatusDef = 0;
    TServerInfo FServerInfo = siNone;
    uint16_t FImageIndex = 0;
    uint16_t FSelectedIndex = 0;
    double FLastUpdate = UniDefaultLastUpdate;
    int16_t FUpdateNr = 0;
    void* FData = nullptr;
    // Members are destroyed in reverse order, so the references go first and the child list last,
    // unless the destructor body frees them earlier.
    std::unique_ptr<TUniversalList> FChildList;
    std::unique_ptr<TPropertyList> FProps;
    std::unique_ptr<TPropertyList_Short> FShortProps;
    std::unique_ptr<TPropertyList_Short> FRefs;
    int32_t FSecurityValue = 0;
    int32_t FSortOrder = 0;
    uint32_t FObjectStatus = 0;
    int FInternListIndex = 0;
};
