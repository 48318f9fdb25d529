#pragma once
// The property base classes: the common state of every property, the long form (a self-describing
// definition) and the short form (an id and a value), with their stream framing.
#include "objectstore/UniCommon.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

class TUniStream;
class TUniversalObject;
class TIntegerList2D;

// The change state a property and a table row share: the status byte (bit 0 Changed, 1 Deleted, 2 Empty,
// 3 New), the server's answer, the time of the last update and the update number.
class TPropertyChangeState {
public:
    uint8_t StatusDef() const { return FStatusDef; }
    bool Status_Changed() const { return GetByteBit(FStatusDef, 0); }
    void SetStatus_Changed(bool value) { SetByteBit(FStatusDef, 0, value); }
    bool Status_Deleted() const { return GetByteBit(FStatusDef, 1); }
    // Deleting marks Changed as well.
    void SetStatus_Deleted(bool value) {
        SetByteBit(FStatusDef, 1, value);
        if (value) SetStatus_Changed(true);
    }
    bool Empty() const { return GetByteBit(FStatusDef, 2); }
    void SetEmpty(bool value) {
        SetByteBit(FStatusDef, 2, value);
        SetStatus_Changed(true);
    }
    bool Status_New() const { return GetByteBit(FStatusDef, 3); }
    void SetStatus_New(bool value) { SetByteBit(FStatusDef, 3, value); }
    TServerInfo PropServerInfo() const { return FPropServerInfo; }
    void SetPropServerInfo(TServerInfo value) { FPropServerInfo = value; }
    double LastUpdate() const { return FLastUpdate; }
    void SetLastUpdate(double value) { FLastUpdate = value; }
    int16_t UpdateNr() const { return FUpdateNr; }
    void SetUpdateNr(int16_t value) { FUpdateNr = value; }

protected:
    // The real first: the three small fields then pack into 12 bytes, and a derived class's first 4-byte
    // field takes the rest of the 16.
    double FLastUpdate = UniDefaultLastUpdate;
    uint8_t FStatusDef = 0;
    TServerInfo FPropServerInfo = siNone;
    int16_t FUpdateNr = 0;
};

// An optional handler kept out of line: its holder carries one pointer, not a whole std::function, and
// assigning, testing and calling read as with the std::function itself.
template <class Function> class TUniOptionalHandler {
public:
    TUniOptionalHandler() = default;
    TUniOptionalHandler& operator=(Function handler) {
        FHandler = handler ? std::make_unique<Function>(std::move(handler)) : nullptr;
        return *this;
    }
    explicit operator bool() const { return FHandler != nullptr; }
    template <class... Args> decltype(auto) operator()(Args&&... args) const {
        return (*FHandler)(std::forward<Args>(args)...);
    }

private:
    std::unique_ptr<Function> FHandler;
};

class TCustomPropertyObject : public TPropertyChangeState {
public:
    using TGetValueAsStringEvent = std::function<void(const TCustomPropertyObject* sender, QString& value)>;

    TCustomPropertyObject(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                          TPropertyKind kind);
    virtual ~TCustomPropertyObject();
    TCustomPropertyObject(const TCustomPropertyObject&) = delete;
    TCustomPropertyObject& operator=(const TCustomPropertyObject&) = delete;

    // Properties are made in large numbers (a store holds one per value) and come from the property pool
    // (PropertyObject.cpp); a freed one is kept there for the next of its size.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    TUniversalObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalObject* value) { FParentObject = value; }
    TCustomPropertyObject* SourceProperty() const { return FSourceProperty; }
    void SetSourceProperty(TCustomPropertyObject* value) { FSourceProperty = value; }
    int32_t ID() const { return FID; }
    void SetID(int32_t value) {
        FID = value;
        SetStatusBit(0, true);
    }
    // Sets the id without the Changed mark (reference binding, loading).
    void SetIDQuietly(int32_t value) { FID = value; }
    TPropertyKind PropertyKind() const { return FPropertyKind; }
    int32_t PropStatus() const { return FPropStatus; }
    void SetPropStatus(int32_t value) { FPropStatus = value; }
    bool GetPropStatusBit(int index) const { return GetLongBit(uint32_t(FPropStatus), index); }
    void SetPropStatusBit(int index, bool value);
    const TIntegerList2D* InternPSList() const { return FInternPSList.get(); }

    // ---- find and replace, kind conversion (PropertyFindReplace.cpp) ----
    // The whole status byte, as carried over when a property is replaced by one of another kind.
    void SetStatusDef(uint8_t value) { FStatusDef = value; }
    // ---- end find and replace ----

    void ResetStatus(bool resetWithoutTableValues = false, bool resetMultiListPropValues = false);
    void DeletePropSourceValues(int dataDef);

    virtual int GetSaveSize() const;
    int SaveSize() const { return GetSaveSize(); }
    virtual void SaveTo_Stream(TUniStream& stream, int version) const = 0;
    // Reads what follows the kind byte (the list reader has consumed the start byte and the kind).
    virtual void LoadFrom_Stream(TUniStream& stream, int version) = 0;
    // 0 when equal; -2 when not comparable.
    virtual int CompareValue(const TCustomPropertyObject* valueToCompare) const;
    virtual bool AssignValue(const TCustomPropertyObject* source);
    virtual QString GetValueAsString() const;

    // The value seen through its kind's family, used to copy and count across long and short forms.
    virtual QString scalarText() const { return QString(); }
    virtual int64_t scalarInteger() const { return 0; }
    virtual double scalarReal() const { return 0.0; }
    virtual bool scalarBoolean() const { return false; }

protected:
    void SetStatusBit(int bit, bool value) { SetByteBit(FStatusDef, bit, value); }
    void MarkChanged() { SetStatus_Changed(true); }
    QString finishValueText(QString text) const;
    void saveCommonHeader(TUniStream& stream) const;
    void loadCommonHeader(TUniStream& stream, int version);
    void assignCommon(const TCustomPropertyObject& source);
    int32_t psValue(int dataDef, int column) const;
    void setPSValue(int dataDef, int column, int32_t value, int columnCount);
    // The bytes of the value that follows the frame.
    virtual void SaveValue(TUniStream& stream, int version) const;
    virtual void LoadValue(TUniStream& stream, int version);
    virtual int ValueSaveSize() const { return 0; }

private:
    // In this order a short value of 4 or 8 bytes takes 72 (the id fills the change state's last 4 bytes,
    // the kind ends the class, so that a derived class's byte follows it).
    int32_t FID = 0;
    TUniversalObject* FParentObject;
    TCustomPropertyObject* FSourceProperty;
    std::unique_ptr<TIntegerList2D> FInternPSList;

public:
    TUniOptionalHandler<TGetValueAsStringEvent> OnGetValueAsString;

private:
    int32_t FPropStatus = 0;
    TPropertyKind FPropertyKind;
};

// Long form: a property definition with name, formats and visibility condition.
class TPropertyObject : public TCustomPropertyObject {
public:
    TPropertyObject(int32_t id, const QString& name, TUniversalObject* parentObject, TPropertyKind kind);

    const QString& Name() const { return FName; }
    void SetName(const QString& value) {
        FName = value;
        MarkChanged();
    }
    int32_t ExternFormatID() const { return FExternFormatID; }
    void SetExternFormatID(int32_t value) {
        FExternFormatID = value;
        MarkChanged();
    }
    int32_t PropSecurityValue() const { return FPropSecurityValue; }
    void SetPropSecurityValue(int32_t value) {
        FPropSecurityValue = value;
        MarkChanged();
    }
    int16_t PropSortOrder() const { return FPropSortOrder; }
    void SetPropSortOrder(int16_t value);
    int32_t SourceConditionPropID() const { return FSourceConditionPropID; }
    void SetSourceConditionPropID(int32_t value) {
        FSourceConditionPropID = value;
        MarkChanged();
    }
    int32_t PropertyStatus_AsInteger() const { return FPropertyStatus; }
    void SetPropertyStatus_AsInteger(int32_t value) { FPropertyStatus = value; }
    bool PropertyStatus(int index) const { return GetLongBit(uint32_t(FPropertyStatus), index); }
    void SetPropertyStatus(int index, bool value);

    int32_t PropSourceIDex(int dataDef) const { return psValue(dataDef, 1); }
    void SetPropSourceIDex(int dataDef, int32_t v) { setPSValue(dataDef, 1, v, 5); }
    uint8_t PropSourceID2ex(int dataDef) const { return uint8_t(psValue(dataDef, 2)); }
    void SetPropSourceID2ex(int dataDef, uint8_t v) { setPSValue(dataDef, 2, v, 5); }
    uint8_t PropSourceObjectArtex(int dataDef) const { return uint8_t(psValue(dataDef, 3)); }
    void SetPropSourceObjectArtex(int dataDef, uint8_t v) { setPSValue(dataDef, 3, v, 5); }
    int32_t QueryCommandex(int dataDef) const { return psValue(dataDef, 4); }
    void SetQueryCommandex(int dataDef, int32_t v) { setPSValue(dataDef, 4, v, 5); }

    // Copies the definition of a property of the same class (another class raises EInvalidCast).
    virtual void Assign(const TPropertyObject& source);
    // Removes the property from its parent object's long list and frees it.
    void Delete();
    int GetListIndex() const;
    TPropertyObject* DuplicateProperty(class TPropertyList* destination, bool setParentObject) const;
    std::unique_ptr<TPropertyObject> DuplicatePropertyFreeStanding(bool setParentObject) const;
    void SetSourcePropertyNil() { SetSourceProperty(nullptr); }
    bool IsPropertyToView() const;
    bool HasPropertyChanges(TSearchTyp searchTyp) const;
    double GetValueAsDouble(bool& success) const;
    virtual double GetMinValueAsDouble(bool& success) const;
    virtual double GetMaxValueAsDouble(bool& success) const;

    // ---- server-answer and unit queries (PropertyListQueries.cpp) ----
    // Its own server info in the set, or (tables) one of its column definitions'.
    bool HasPropertyServerInfo(TServerInfos serverInfos) const;
    // A numeric definition with a negative unit id, or a table with such a column.
    bool HasProperty_NegativeUnitID() const;
    // ---- end queries ----

    int GetSaveSize() const override;
    void SaveTo_Stream(TUniStream& stream, int version) const override;
    void LoadFrom_Stream(TUniStream& stream, int version) override;

protected:
    void assignLongCommon(const TPropertyObject& source);

private:
    QString FName;
    int32_t FExternFormatID = 0;
    int32_t FPropSecurityValue = 0;
    int16_t FPropSortOrder = 0;
    int32_t FSourceConditionPropID = 0;
    int32_t FPropertyStatus = 0;
};

// Short form: an id and a value, bound to its long definition through SourceProperty.
class TPropertyObject_Short : public TCustomPropertyObject {
public:
    TPropertyObject_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                          TPropertyKind kind);

    int32_t QueryResultex(int dataDef) const { return psValue(dataDef, 1); }
    void SetQueryResultex(int dataDef, int32_t v) { setPSValue(dataDef, 1, v, 2); }

    virtual void SetStandardValue() {}
    // Copies value and common state from a property of the same class (another class raises EInvalidCast).
    virtual void Assign(const TPropertyObject_Short& source);
    void Delete();
    int GetListIndex() const;
    TPropertyObject_Short* DuplicateProperty(class TPropertyList_Short* destination,
                                             bool setParentObject) const;
    void SetSourcePropertyNil() { SetSourceProperty(nullptr); }
    double GetValueAsDouble(bool& success) const;
    bool HasPropertyChanges(TSearchTyp searchTyp) const;

    // ---- server-answer query (PropertyListQueries.cpp) ----
    // Its own server info in the set, or (tables) one of its rows'.
    bool HasPropertyServerInfo(TServerInfos serverInfos) const;
    // ---- end queries ----

    int GetSaveSize() const override;
    void SaveTo_Stream(TUniStream& stream, int version) const override;
    void LoadFrom_Stream(TUniStream& stream, int version) override;
};

// The source as the class of self; another class raises EInvalidCast.
template <class T> const T& UniSameClassAs(const T& self, const TCustomPropertyObject& source) {
    if (typeid(source) != typeid(self))
        throw EInvalidCast(QStringLiteral("Ungültige Typumwandlung einer Eigenschaft."));
    return static_cast<const T&>(source);
}

// Skips a legacy block (int32 n, n entries of 1 + 4 + 4 bytes, 4 more each from version 8).
void SkipUniLegacyBlock(TUniStream& stream, int version);
