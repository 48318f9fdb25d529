#pragma once
// The persistence engine TPersist: one engine per operation, holding its option set, its interceptor
// registries, the member path and the visit counts. It converts single values to and from value-tree nodes
// and walks declared objects (TypeRegistry.h) member by member.
#include "persistence/PersistErrors.h"
#include "persistence/PersistTypes.h"
#include "persistence/PersistValue.h"
#include "persistence/TypeRegistry.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

class TPersist;
class TPersistWriter;
using persistence::ClassInfo;
using persistence::FieldInfo;
using persistence::ObjectRef;
using persistence::TypeInfo;

class TCustomInterceptor {
public:
    explicit TCustomInterceptor(TPersist& aParentPersist) : fPersist(aParentPersist) {}
    virtual ~TCustomInterceptor();

protected:
    TPersist& fPersist;
};

// Writes and reads one record type in place of its fields.
class TRecordInterceptor : public TCustomInterceptor {
public:
    using TCustomInterceptor::TCustomInterceptor;
    virtual TPersistValuePtr FromRecord(const TypeInfo& aType, const void* aRecord,
                                        const FieldInfo* aField) = 0;
    // Sets the record from the node (which may be null); counts as a successful conversion.
    virtual void ToRecord(const TPersistValue* aSource, const TypeInfo& aType, void* aRecord,
                          const FieldInfo* aField) = 0;
};

// Writes and reads one class (and its descendants) in place of the member walk.
class TInstanceInterceptor : public TCustomInterceptor {
public:
    using TCustomInterceptor::TCustomInterceptor;
    // aParent receives the member under aName (empty at the root); aField is null at the root.
    virtual void Persist_InstanceValues(TPersistValue_Object* aParent, const QString& aName,
                                        ObjectRef aInstance, const FieldInfo* aField,
                                        TPersistInstanceOptions aOptions) = 0;
    virtual void Load_InstanceValues(TPersistValue_Object* aParent, const QString& aName, ObjectRef aInstance,
                                     const FieldInfo* aField, TPersistInstanceOptions aOptions) = 0;
};

template <class I> std::unique_ptr<TInstanceInterceptor> makeInstanceInterceptor(TPersist& p) {
    return std::make_unique<I>(p);
}
template <class I> std::unique_ptr<TRecordInterceptor> makeRecordInterceptor(TPersist& p) {
    return std::make_unique<I>(p);
}

class TPersist {
public:
    TPersist();
    ~TPersist();
    TPersist(const TPersist&) = delete;
    TPersist& operator=(const TPersist&) = delete;

    TPersistOptions& Options() { return fOptions; }
    const TPersistOptions& Options() const { return fOptions; }

    // New empty nodes owned by the engine.
    TPersistValue_Object* CreateRootObject();
    TPersistValue_Array* CreateRootArray();
    TPersistValue_Object* AdoptRoot(std::unique_ptr<TPersistValue_Object> aRoot);

    // --- type map and interceptor registries (engine and program-wide) ---
    QString GetMappedTypeName(const QString& aQualifiedName) const;
    void Register_TypeMapping(const QString& aOld, const QString& aNew);
    void Unregister_TypeMapping(const QString& aOld);
    static void Register_Global_TypeMapping(const QString& aOld, const QString& aNew);
    static void Unregister_Global_TypeMapping(const QString& aOld);

    void Register_RecordInterceptor(const QString& aTypeName,
                                    persistence::RecordInterceptorFactory aInterceptor);
    void Unregister_RecordInterceptor(const QString& aTypeName);
    void Register_InstanceInterceptor(const QString& aTypeName,
                                      persistence::InstanceInterceptorFactory aInterceptor);
    void Unregister_InstanceInterceptor(const QString& aTypeName);
    static void Register_Global_RecordInterceptor(const QString& aTypeName,
                                                  persistence::RecordInterceptorFactory aInterceptor);
    static void Unregister_Global_RecordInterceptor(const QString& aTypeName);
    static void Register_Global_InstanceInterceptor(const QString& aTypeName,
                                                    persistence::InstanceInterceptorFactory aInterceptor);
    static void Unregister_Global_InstanceInterceptor(const QString& aTypeName);
    // Member attribute, type attribute, engine registry, global registry; instances also up the ancestors.
    persistence::RecordInterceptorFactory GetRecordInterceptorClass(const TypeInfo* aType,
                                                                    const FieldInfo* aField) const;
    persistence::InstanceInterceptorFactory GetInstanceInterceptorClass(const ClassInfo* aType,
                                                                        const FieldInfo* aField) const;

    // --- member path and diagnostics ---
    void Path_Init(const QString& aTypeName);
    void Path_Push(const QString& aFieldOrPropertyName);
    void Path_Push(qsizetype aIndex);
    void Path_Pop();
    QString Path_Print() const; // empty, or CR LF + "Current path: " + the path
    QStringList Path_Steps() const; // the member names and "[index]" entries of the path, outermost first
    void Validation_RequiredFieldOrPropMissing(const ClassInfo* aObject, const QString& aName,
                                               const FieldInfo* aField);
    void Validation_UnusedData(const QStringList& aUnusedKeys, const ClassInfo* aObject);
    void Diag_UnhandledFieldOrPropType(const QString& aFunctionName, const QString& aTypeName,
                                       const FieldInfo* aField);
    void Diag_WarnIfList(ObjectRef aObject, const QString& aName, const FieldInfo* aField);
    void Diag_WarnIfNotList(ObjectRef aObject, const QString& aName, const FieldInfo* aField);
    void Diag_WarnIfObjectList(ObjectRef aObject, const QString& aName, const FieldInfo* aField);
    void Diag_WarnIfNotObjectList(ObjectRef aObject, const QString& aName, const FieldInfo* aField);
    void Diag_InfiniteLoopCheckAndWarn(ObjectRef aObject, const QString& aName, const FieldInfo* aField);
    void Diag_InfiniteLoopReset() { fKnownObjects.clear(); }

    // --- single values ---
    // The node of a value (nullptr when it converts to nothing).
    TPersistValuePtr FromValue(const TypeInfo& aType, const void* aValue, const FieldInfo* aField);
    TPersistValuePtr FromDouble(double aValue);
    // Sets *aTarget from the node when it converts; false leaves it unchanged.
    bool TryToValue(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget,
                    const FieldInfo* aField);

    // --- objects ---
    // The member key: the Persist name when set, else the converted member name.
    QString KeyOf(const FieldInfo& aField) const;
    void Persist_InstanceValues(TPersistValue_Object* aTarget, ObjectRef aInstance,
                                TPersistInstanceOptions aOptions, bool aIncludeByDefault);
    void Load_InstanceValues(TPersistValue_Object* aSource, ObjectRef aInstance,
                             TPersistInstanceOptions aOptions, bool aIncludeByDefault);
    void Persist_NestedInstance(TPersistValue_Object* aParent, const QString& aKey, ObjectRef aInstance,
                                TPersistInstanceOptions aParentOptions, const FieldInfo* aField);
    void Load_NestedInstance(TPersistValue_Object* aParent, const QString& aKey, ObjectRef aInstance,
                             TPersistInstanceOptions aParentOptions, const FieldInfo* aField);
    // The class named under the type key when it is aFallback or a descendant of it, else aFallback.
    const ClassInfo* Load_TypeAsClass(TPersistValue_Object* aSource, const ClassInfo* aFallback);
    ObjectRef CreateInstance(const ClassInfo* aType);
    TPersistInstanceOptions GetPersistInstanceOptions(const FieldInfo* aField,
                                                      TPersistInstanceOptions aParent) const;

    // Root entry points.
    void Object_SaveToPersistObject(ObjectRef aSource, TPersistValue_Object* aTarget,
                                    TPersistInstanceOptions aOptions);
    // The object as one object value, as Object_SaveToPersistObject into a new root would build it, but
    // written event by event (for JSON text, straight away; PersistWriter.h). A writer of text receives
    // an object whose keys may repeat as a node built first, so that the text is the tree's.
    void Object_SaveToWriter(ObjectRef aSource, TPersistWriter& aWriter, TPersistInstanceOptions aOptions);
    bool Object_LoadFromPersistObject(TPersistValue_Object* aSource, ObjectRef aTarget,
                                      TPersistInstanceOptions aOptions);

private:
    // The keys an object's text may hold: its class's fields (with the type key), a list's own Persist fields
    // (with the type and the items key), or a record's fields.
    enum class KeySet : uint8_t { Fields, ListFields, Record };

    // The save walk: writeValue gives false (and writes no key) when the value converts to nothing.
    bool writeValue(TPersistWriter& aWriter, const QString* aKey, const TypeInfo& aType, const void* aValue,
                    const FieldInfo* aField);
    void writeDouble(TPersistWriter& aWriter, double aValue);
    void writeTypeName(TPersistWriter& aWriter, const ClassInfo* aType);
    void writeInstanceValues(TPersistWriter& aWriter, ObjectRef aInstance, TPersistInstanceOptions aOptions,
                             bool aIncludeByDefault);
    void writeMember(TPersistWriter& aWriter, ObjectRef aOwner, const FieldInfo& aField,
                     TPersistInstanceOptions aOptions);
    void writeNestedInstance(TPersistWriter& aWriter, const QString& aKey, ObjectRef aInstance,
                             TPersistInstanceOptions aParentOptions, const FieldInfo* aField);
    void writeObjectMembers(TPersistWriter& aWriter, ObjectRef aSource, TPersistInstanceOptions aOptions);
    void writeRootObject(TPersistWriter& aWriter, ObjectRef aSource, TPersistInstanceOptions aOptions,
                         bool aTypeLast);
    void interceptInstance(TPersistWriter& aWriter, persistence::InstanceInterceptorFactory aInterceptor,
                           const QString& aKey, ObjectRef aInstance, const FieldInfo* aField,
                           TPersistInstanceOptions aOptions);
    bool distinctKeys(const ClassInfo* aClass, TPersistInstanceOptions aOptions, KeySet aSet);
    bool rootKeysDistinct(ObjectRef aSource, TPersistInstanceOptions aOptions, bool aTypeLast);
    // What fills an object value: a reference to a callable taking the writer.
    class Fill {
    public:
        template <class F>
        Fill(const F& aFill) // NOLINT: made from the lambda at each call
            : FCallable(&aFill),
              FCall([](const void* f, TPersistWriter& w) { (*static_cast<const F*>(f))(w); }) {}
        void operator()(TPersistWriter& aWriter) const { FCall(FCallable, aWriter); }

    private:
        const void* FCallable;
        void (*FCall)(const void*, TPersistWriter&);
    };
    void writeObjectValue(TPersistWriter& aWriter, bool aDistinctKeys, Fill aFill);

    // The automatic list handling (PersistLists.cpp): whether the instance is written as a list, and how.
    bool listHandlingOf(ObjectRef aInstance, const FieldInfo* aField,
                        persistence::ListAttribute& aEffective) const;
    const FieldInfo& checkedListItems(const persistence::ListAttribute& aHandling, ObjectRef aInstance,
                                      const QString& aKey, const FieldInfo* aField);
    bool writeList(TPersistWriter& aWriter, const QString& aKey, ObjectRef aInstance, const FieldInfo* aField,
                   TPersistInstanceOptions aOptions);
    void writeListItem(TPersistWriter& aWriter, const QString* aKey, const TypeInfo& aItems, void* aStorage,
                       int64_t aIndex, bool aObjectItems, TPersistInstanceOptions aOptions);
    bool loadList(TPersistValue_Object* aParent, const QString& aKey, ObjectRef aInstance,
                  const FieldInfo* aField, TPersistInstanceOptions aOptions);

    void loadMember(TPersistValue_Object* aSource, ObjectRef aOwner, const ClassInfo* aOwnerClass,
                    const FieldInfo& aField, TPersistInstanceOptions aOptions, QStringList* aUnused);
    bool tryToRecord(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget,
                     const FieldInfo* aField);
    bool tryToEnumeration(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget);
    bool tryToSet(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget);
    bool tryToArray(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget);
    // TryToValue for a member or item; with Validation_ValuesConvert a present value that fails raises.
    bool tryToMember(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget,
                     const FieldInfo* aField);
    QString trace(const ClassInfo* aObject, const QString& aName, const FieldInfo* aField) const;
    // Raises EListTypeError (with Diag_ListTypeError on) unless the object is of the kind exactly when
    // expected.
    void listCheck(bool (ClassInfo::*aIsKind)() const, bool aExpected, const char* aWhat, ObjectRef aObject,
                   const QString& aName, const FieldInfo* aField);
    // The registered interceptors by type, remembered until a registry changes.
    void dropStaleLookups() const;
    // The key of a field without a copy (aConverted holds a converted name).
    const QString& keyOf(const FieldInfo& aField, QString& aConverted) const;
    void pathPushField(const FieldInfo& aField);

    // Values remembered by a pointer and a small tag: a direct-mapped front for the common case, backed by a
    // hash for the ones that clash in it.
    template <class K, class V> class Memo {
    public:
        const V* find(const K* aKey, int aTag) const {
            Slot& s = FSlots[slotOf(aKey, aTag)];
            if (s.key == aKey && s.tag == aTag) return &s.value;
            const auto it = FAll.constFind({aKey, aTag});
            if (it == FAll.constEnd()) return nullptr;
            s = {aKey, aTag, *it};
            return &s.value;
        }
        void put(const K* aKey, int aTag, V aValue) {
            FSlots[slotOf(aKey, aTag)] = {aKey, aTag, aValue};
            FAll.insert({aKey, aTag}, aValue);
        }
        void clear() {
            FSlots.fill({});
            FAll.clear();
        }

    private:
        struct Slot {
            const K* key = nullptr;
            int tag = 0;
            V value{};
        };
        static std::size_t slotOf(const K* aKey, int aTag) {
            return std::size_t(((std::uintptr_t(aKey) ^ std::uintptr_t(aTag)) * 0x9E3779B97F4A7C15ull) >> 58);
        }
        mutable std::array<Slot, 64> FSlots{};
        QHash<std::pair<const K*, int>, V> FAll;
    };
    struct PathScope;
    // One step of the member path: a field's own name or a pushed text (kept in fPathTexts), or an index.
    struct PathStep {
        const QString* name;
        qsizetype index; // kOwnedText for a pushed text
    };
    static constexpr qsizetype kOwnedText = -1;

    QHash<QString, persistence::RecordInterceptorFactory> fRecordInterceptors;
    QHash<QString, persistence::InstanceInterceptorFactory> fInstanceInterceptors;
    QHash<QString, QString> fTypeMap;
    TPersistOptions fOptions;
    std::vector<std::unique_ptr<TPersistValue>> fOwnedItems;
    QHash<const void*, int> fKnownObjects;
    QString fPathRoot;
    std::vector<PathStep> fCurrentPath;
    std::deque<QString> fPathTexts;
    mutable Memo<TypeInfo, persistence::RecordInterceptorFactory> fRecordInterceptorOf;
    mutable Memo<ClassInfo, persistence::InstanceInterceptorFactory> fInstanceInterceptorOf;
    mutable int fLookupGeneration = -1;
    Memo<ClassInfo, int8_t> fDistinctKeys; // for one text written: 1 distinct, 0 not
};

// Typed forms over declared classes.
template <class T> ObjectRef persistObjectRef(T& aObject) {
    return persistence::detail::actualObject<T>(&aObject);
}

template <class T> TPersistValue* TPersistValue_Object::AddValue(const QString& aKey, const T& aValue) {
    return AddValue(aKey, persistence::typeInfo<T>(), &aValue, nullptr);
}

template <class T> bool TPersistValue_Object::GetValue(const QString& aKey, T& aValue) const {
    aValue = T{};
    const TPersistValue* node = GetValueByKey(aKey);
    if (!node) return false;
    T converted{};
    if (ParentPersist() && ParentPersist()->TryToValue(node, persistence::typeInfo<T>(), &converted, nullptr))
        aValue = std::move(converted);
    return true;
}
