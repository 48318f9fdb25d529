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

#include <memory>
#include <vector>

class TPersist;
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
    virtual TPersistValuePtr FromRecord(const TypeInfo& aType, const void* aRecord, const FieldInfo* aField) = 0;
    // Sets the record from the node (which may be null); counts as a successful conversion.
    virtual void ToRecord(const TPersistValue* aSource, const TypeInfo& aType, void* aRecord,
                          const FieldInfo* aField) = 0;
};

// Writes and reads one class (and its descendants) in place of the member walk.
class TInstanceInterceptor : public TCustomInterceptor {
public:
    using TCustomInterceptor::TCustomInterceptor;
    // aParent receives the member under aName (empty at the root); aField is null at the root.
    virtual void Persist_InstanceValues(TPersistValue_Object* aParent, const QString& aName, ObjectRef aInstance,
                                        const FieldInfo* aField, TPersistInstanceOptions aOptions) = 0;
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

    void Register_RecordInterceptor(const QString& aTypeName, persistence::RecordInterceptorFactory aInterceptor);
    void Unregister_RecordInterceptor(const QString& aTypeName);
    void Register_InstanceInterceptor(const QString& aTypeName, persistence::InstanceInterceptorFactory aInterceptor);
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
    bool TryToValue(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget, const FieldInfo* aField);

    // --- objects ---
    // The member key: the Persist name when set, else the converted member name.
    QString KeyOf(const FieldInfo& aField) const;
    void Persist_InstanceValues(TPersistValue_Object* aTarget, ObjectRef aInstance,
                                TPersistInstanceOptions aOptions, bool aIncludeByDefault);
    void Load_InstanceValues(TPersistValue_Object* aSource, ObjectRef aInstance, TPersistInstanceOptions aOptions,
                             bool aIncludeByDefault);
    void Persist_NestedInstance(TPersistValue_Object* aParent, const QString& aKey, ObjectRef aInstance,
                                TPersistInstanceOptions aParentOptions, const FieldInfo* aField);
    void Load_NestedInstance(TPersistValue_Object* aParent, const QString& aKey, ObjectRef aInstance,
                             TPersistInstanceOptions aParentOptions, const FieldInfo* aField);
    // The class named under the type key when it is aFallback or a descendant of it, else aFallback.
    const ClassInfo* Load_TypeAsClass(TPersistValue_Object* aSource, const ClassInfo* aFallback);
    ObjectRef CreateInstance(const ClassInfo* aType);
    TPersistInstanceOptions GetPersistInstanceOptions(const FieldInfo* aField, TPersistInstanceOptions aParent) const;

    // Root entry points.
    void Object_SaveToPersistObject(ObjectRef aSource, TPersistValue_Object* aTarget, TPersistInstanceOptions aOptions);
    bool Object_LoadFromPersistObject(TPersistValue_Object* aSource, ObjectRef aTarget,
                                      TPersistInstanceOptions aOptions);

private:
    friend class TPersistListHandler;
    void persistMember(TPersistValue_Object* aTarget, ObjectRef aOwner, const FieldInfo& aField,
                       TPersistInstanceOptions aOptions);
    void loadMember(TPersistValue_Object* aSource, ObjectRef aOwner, const ClassInfo* aOwnerClass,
                    const FieldInfo& aField, TPersistInstanceOptions aOptions, QStringList* aUnused);
    bool offerToListHandlers(TPersistValue_Object* aParent, const QString& aKey, ObjectRef aInstance,
                             const FieldInfo* aField, TPersistInstanceOptions aOptions, bool aLoad);
    bool tryToRecord(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget, const FieldInfo* aField);
    bool tryToEnumeration(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget);
    bool tryToSet(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget);
    bool tryToArray(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget);
    QString trace(const ClassInfo* aObject, const QString& aName, const FieldInfo* aField) const;
    void listCheck(bool aFires, const char* aWhat, ObjectRef aObject, const QString& aName, const FieldInfo* aField);

    QHash<QString, persistence::RecordInterceptorFactory> fRecordInterceptors;
    QHash<QString, persistence::InstanceInterceptorFactory> fInstanceInterceptors;
    QHash<QString, QString> fTypeMap;
    TPersistOptions fOptions;
    std::vector<std::unique_ptr<TPersistValue>> fOwnedItems;
    QHash<const void*, int> fKnownObjects;
    QStringList fCurrentPath;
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
