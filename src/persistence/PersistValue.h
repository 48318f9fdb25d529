#pragma once
// The value tree between objects and text: object nodes (keys in the order they were last added), arrays,
// strings, numbers (doubles), booleans, null and bytes. Nodes belong to one engine (TPersist), whose options
// steer the conversions a node makes.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TPersist;
namespace persistence {
class ClassInfo;
class TypeInfo;
struct FieldInfo;
} // namespace persistence

class TPersistValue_Object;
class TPersistValue_Array;
class TPersistValue_String;
class TPersistValue_Number;
class TPersistValue_Boolean;
class TPersistValue_Null;
class TPersistValue_Binary;

class TPersistValue {
public:
    enum Kind : uint8_t { kObject, kArray, kString, kNumber, kBoolean, kNull, kBinary };
    virtual ~TPersistValue();
    TPersistValue(const TPersistValue&) = delete;
    TPersistValue& operator=(const TPersistValue&) = delete;

    Kind kind() const { return FKind; }
    TPersist* ParentPersist() const { return fPersist; }

    // Meta entries: never printed, read by the list handling and the printer.
    void Meta_Add(const QString& aKey, const QString& aValue);
    bool Meta_HasKey(const QString& aKey) const;
    bool Meta_TryGetValue(const QString& aKey, QString& aValue) const;
    void Meta_Assign(const TPersistValue* aSource);

    // The node as T when it is one (T = TPersistValue matches every node), else nullptr.
    template <class T> T* as() {
        if constexpr (std::is_same_v<T, TPersistValue>)
            return this;
        else
            return FKind == T::kKind ? static_cast<T*>(this) : nullptr;
    }
    template <class T> const T* as() const { return const_cast<TPersistValue*>(this)->as<T>(); }

protected:
    TPersistValue(TPersist* aParentPersist, Kind kind) : fPersist(aParentPersist), FKind(kind) {}

private:
    TPersist* fPersist;
    std::unique_ptr<QHash<QString, QString>> fMeta;
    Kind FKind;
};

using TPersistValuePtr = std::unique_ptr<TPersistValue>;

// One key with its node; an empty key with nullptr when nothing was found.
template <class T = TPersistValue> struct TPersistValue_Pair {
    QString Key;
    T* Value = nullptr;
};

// Natural order of keys: letters without regard to case, runs of digits by their numeric value.
int NaturalCompare(const QString& a, const QString& b);

class TPersistValue_String final : public TPersistValue {
public:
    static constexpr Kind kKind = kString;
    explicit TPersistValue_String(TPersist* aOwner, QString aValue = QString())
        : TPersistValue(aOwner, kKind), Value(std::move(aValue)) {}
    QString Value;
};

class TPersistValue_Number final : public TPersistValue {
public:
    static constexpr Kind kKind = kNumber;
    explicit TPersistValue_Number(TPersist* aOwner, double aValue = 0)
        : TPersistValue(aOwner, kKind), Value(aValue) {}
    // Truncated toward zero; AsInteger keeps the low 32 bits.
    int64_t AsInt64() const;
    int32_t AsInteger() const { return int32_t(uint32_t(uint64_t(AsInt64()))); }
    double Value;
};

class TPersistValue_Boolean final : public TPersistValue {
public:
    static constexpr Kind kKind = kBoolean;
    explicit TPersistValue_Boolean(TPersist* aOwner, bool aValue = false)
        : TPersistValue(aOwner, kKind), Value(aValue) {}
    bool Value;
};

class TPersistValue_Null final : public TPersistValue {
public:
    static constexpr Kind kKind = kNull;
    explicit TPersistValue_Null(TPersist* aOwner) : TPersistValue(aOwner, kKind) {}
};

class TPersistValue_Binary final : public TPersistValue {
public:
    static constexpr Kind kKind = kBinary;
    explicit TPersistValue_Binary(TPersist* aOwner, QByteArray aValue = QByteArray())
        : TPersistValue(aOwner, kKind), Value(std::move(aValue)) {}
    QByteArray Value;
};

// Builds nodes of one engine; shared by object and array nodes.
class TPersistValue_Container : public TPersistValue {
protected:
    using TPersistValue::TPersistValue;
    TPersistValuePtr makeNumber(double aValue) const; // NaN/infinities as the engine's options say
    TPersistValuePtr makeBinaryFromBase64(const QString& aBase64) const;
    TPersistValuePtr makeValue(const persistence::TypeInfo& aType, const void* aValue,
                               const persistence::FieldInfo* aField) const;
};

class TPersistValue_Object final : public TPersistValue_Container {
public:
    static constexpr Kind kKind = kObject;
    explicit TPersistValue_Object(TPersist* aOwner);
    ~TPersistValue_Object() override;

    // Adding: a present key is removed (its node freed) and appended again at the end; nullptr only removes.
    TPersistValue* Add_PersistValue(const QString& aKey, TPersistValuePtr aValue);
    TPersistValue_Object* Add_Object(const QString& aKey);
    TPersistValue_Array* Add_Array(const QString& aKey);
    TPersistValue_String* Add_String(const QString& aKey, const QString& aValue);
    TPersistValue_Boolean* Add_Boolean(const QString& aKey, bool aValue);
    TPersistValue_Null* Add_Null(const QString& aKey);
    TPersistValue* Add_Number(const QString& aKey, double aValue);
    TPersistValue_Binary* Add_Binary(const QString& aKey, const QByteArray& aBytes);
    TPersistValue_Binary* Add_BinaryFromBase64(const QString& aKey, const QString& aBase64);
    // A typed value converted by the engine; nothing is added when it converts to nothing.
    TPersistValue* AddValue(const QString& aKey, const persistence::TypeInfo& aType, const void* aValue,
                            const persistence::FieldInfo* aField = nullptr);
    template <class T> TPersistValue* AddValue(const QString& aKey, const T& aValue);

    // Reading.
    template <class T = TPersistValue> T* Get(const QString& aKey) const {
        TPersistValue* v = GetValueByKey(aKey);
        return v ? v->as<T>() : nullptr;
    }
    TPersistValue* Get_Value(const QString& aKey) const { return Get<TPersistValue>(aKey); }
    TPersistValue_Object* Get_Object(const QString& aKey) const { return Get<TPersistValue_Object>(aKey); }
    TPersistValue_Array* Get_Array(const QString& aKey) const { return Get<TPersistValue_Array>(aKey); }
    TPersistValue_String* Get_String(const QString& aKey) const { return Get<TPersistValue_String>(aKey); }
    TPersistValue_Number* Get_Number(const QString& aKey) const { return Get<TPersistValue_Number>(aKey); }
    TPersistValue_Boolean* Get_Boolean(const QString& aKey) const { return Get<TPersistValue_Boolean>(aKey); }
    TPersistValue_Null* Get_Null(const QString& aKey) const { return Get<TPersistValue_Null>(aKey); }
    TPersistValue_Binary* Get_Binary(const QString& aKey) const { return Get<TPersistValue_Binary>(aKey); }
    TPersistValue* GetValueByKey(const QString& aKey) const;
    TPersistValue* GetValueByIndex(qsizetype aIndex) const;
    TPersistValue_Pair<> GetPairByKey(const QString& aKey) const;
    TPersistValue_Pair<> GetPairByIndex(qsizetype aIndex) const;
    bool HasKey(const QString& aKey) const { return indexOf(aKey) >= 0; }
    qsizetype Count() const { return qsizetype(FEntries.size()); }
    QStringList Keys() const;

    // Every node that is a T (with its key), in key order or naturally sorted by key.
    template <class T = TPersistValue>
    std::vector<TPersistValue_Pair<T>> GetAllPairs(bool aSortByKey = false) const;
    template <class T = TPersistValue> std::vector<T*> GetAll(bool aSortByKey = false) const {
        std::vector<T*> r;
        for (const auto& p : GetAllPairs<T>(aSortByKey))
            r.push_back(p.Value);
        return r;
    }
    std::vector<TPersistValue*> Values() const { return GetAll<TPersistValue>(); }

    // The node under the key converted to T by the engine's conversion rules; false with T's zero value when
    // the key is missing; true with an empty value when the node does not convert. (Defined in Persist.h.)
    template <class T> bool GetValue(const QString& aKey, T& aValue) const;
    template <class T> T GetValueOrDefault(const QString& aKey, const T& aDefault = T()) const {
        T v{};
        return GetValue(aKey, v) ? v : aDefault;
    }

    void Remove(const QString& aKey);
    void Clear();

    // Validation keys.
    void ExcludeKeyFromValidation(const QString& aKey);
    void GetKeysForValidation(const persistence::ClassInfo* aNamedObject, QStringList* aList) const;
    void UpdateKeysForValidation(QStringList* aList) const;

    // Adds the unit-qualified class name under the engine's type key (at the end of the order).
    void Persist_TypeName(const QString& aQualifiedName);

    // Range-for over (key, node) in key order.
    struct Entry {
        QString Key;
        TPersistValuePtr Value;
    };
    auto begin() const { return FEntries.begin(); }
    auto end() const { return FEntries.end(); }
    // Adds the entries in order, as Add_PersistValue would, and empties the list (used by the parser).
    void Adopt(std::vector<Entry>& aEntries);
    // The entries in key order; the object is left empty.
    std::vector<Entry> TakeEntries();

private:
    qsizetype indexOf(const QString& aKey) const;
    void dropIndex();

    std::vector<Entry> FEntries;
    mutable std::unique_ptr<QHash<QString, qsizetype>> FIndex; // built for larger objects only
    mutable qsizetype FLastFound = -1;                         // where the last key asked for was
    std::unique_ptr<QStringList> fKeysNoValidation;
};

class TPersistValue_Array final : public TPersistValue_Container {
public:
    static constexpr Kind kKind = kArray;
    explicit TPersistValue_Array(TPersist* aOwner);
    ~TPersistValue_Array() override;

    TPersistValue* Add_PersistValue(TPersistValuePtr aValue); // nullptr is ignored
    TPersistValue_Object* Add_Object();
    TPersistValue_Array* Add_Array();
    TPersistValue_String* Add_String(const QString& aValue);
    TPersistValue_Boolean* Add_Boolean(bool aValue);
    TPersistValue_Null* Add_Null();
    TPersistValue* Add_Number(double aValue);
    TPersistValue_Binary* Add_Binary(const QByteArray& aBytes);
    TPersistValue_Binary* Add_BinaryFromBase64(const QString& aBase64);
    TPersistValue* AddValue(const persistence::TypeInfo& aType, const void* aValue,
                            const persistence::FieldInfo* aField = nullptr);

    // nullptr out of range or of another kind.
    template <class T = TPersistValue> T* Get(qsizetype aIndex) const {
        if (aIndex < 0 || aIndex >= Count()) return nullptr;
        return FItems[std::size_t(aIndex)]->as<T>();
    }
    TPersistValue* Get_Value(qsizetype i) const { return Get<TPersistValue>(i); }
    TPersistValue_Object* Get_Object(qsizetype i) const { return Get<TPersistValue_Object>(i); }
    TPersistValue_Array* Get_Array(qsizetype i) const { return Get<TPersistValue_Array>(i); }
    TPersistValue_String* Get_String(qsizetype i) const { return Get<TPersistValue_String>(i); }
    TPersistValue_Number* Get_Number(qsizetype i) const { return Get<TPersistValue_Number>(i); }
    TPersistValue_Boolean* Get_Boolean(qsizetype i) const { return Get<TPersistValue_Boolean>(i); }
    TPersistValue_Null* Get_Null(qsizetype i) const { return Get<TPersistValue_Null>(i); }
    TPersistValue_Binary* Get_Binary(qsizetype i) const { return Get<TPersistValue_Binary>(i); }
    // Raises EPersistRangeError out of range.
    TPersistValue* GetValueByIndex(qsizetype aIndex) const;
    template <class T = TPersistValue> std::vector<T*> GetAll() const {
        std::vector<T*> r;
        for (const auto& v : FItems)
            if (T* t = v->as<T>()) r.push_back(t);
        return r;
    }
    qsizetype Count() const { return qsizetype(FItems.size()); }
    void Clear() { FItems.clear(); }
    void Delete(qsizetype aIndex); // raises EPersistRangeError out of range
    void Remove(const TPersistValue* aValue);

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }
    void Adopt(std::vector<TPersistValuePtr>& aItems); // appends them all and empties the list

private:
    std::vector<TPersistValuePtr> FItems;
};

template <class T>
std::vector<TPersistValue_Pair<T>> TPersistValue_Object::GetAllPairs(bool aSortByKey) const {
    std::vector<TPersistValue_Pair<T>> r;
    for (const Entry& e : FEntries)
        if (T* t = e.Value->as<T>()) r.push_back({e.Key, t});
    if (aSortByKey)
        std::stable_sort(r.begin(), r.end(),
                         [](const auto& a, const auto& b) { return NaturalCompare(a.Key, b.Key) < 0; });
    return r;
}
