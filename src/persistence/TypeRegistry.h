#pragma once
// The static type registry that stands in for run-time type information: every persisted class and record
// declares its unit-qualified name, its parent and its own fields in declaration order, once, next to the
// class. The persistence engine walks these declarations. See README.md for how a class declares itself.
//
//   // in the header, inside the class (only needed when the fields are private):
//   FASTRION_PERSISTENT(TLoadPair)
//   // in the header, after the class:
//   void declarePersistType(persistence::TypeBuilder<TLoadPair>& t);
//   // in the source:
//   void declarePersistType(persistence::TypeBuilder<TLoadPair>& t) {
//       t.name("ParameterLoads.TLoadPair").parent<TLoadList>();
//       PERSIST_FIELD(t, FDistanceLoads).persist();
//   }
//
// Field types are deduced: integers of every width, bool, float/double/long double, TDate/TTime/TDateTime/
// TColor, QString, QChar, QUuid (the GUID record), enumerations with a name table, sets of them, declared
// records held by value, declared classes held by std::unique_ptr or pointer, std::vector/QList of any of
// these, std::function (a callback: never written, empty after its record is read) and class references
// (`const persistence::ClassInfo*`: never written).
// Declarations are built on first use and are immutable afterwards; registerPersistTypes<...>() makes classes
// findable by name (as "@Type" needs) and by typeid, and is called once at start-up. Persisting an object
// whose class was not registered raises EPersistAssertion rather than writing it as its base class.
#include "persistence/PersistScalars.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

class TPersist;
class TInstanceInterceptor;
class TRecordInterceptor;

namespace persistence {

enum class TypeKind : uint8_t {
    Integer,
    Int64,
    Float,
    Enumeration,
    Boolean,
    Set,
    Char,
    String,
    Record,
    Class,
    DynArray,
    Method,
    ClassRef
};
// The width and sign of an integer type; Color marks TColor, which is written as "#RRGGBB".
enum class IntegerType : uint8_t { ShortInt, Byte, SmallInt, Word, Integer, Cardinal, Int64, UInt64, Color };
enum class FloatType : uint8_t { Single, Double, Extended, Date, Time, DateTime };

class ClassInfo;

// An object together with its class: `object` points to the object as that class (static_cast form).
struct ObjectRef {
    void* object = nullptr;
    const ClassInfo* type = nullptr;
    explicit operator bool() const { return object != nullptr; }
};

using InstanceInterceptorFactory = std::unique_ptr<TInstanceInterceptor> (*)(TPersist&);
using RecordInterceptorFactory = std::unique_ptr<TRecordInterceptor> (*)(TPersist&);

// The interceptor attribute names at most one interceptor of each kind.
struct InterceptorAttribute {
    RecordInterceptorFactory record = nullptr;
    InstanceInterceptorFactory instance = nullptr;
};

// `PersistList` / `PersistObjectList`: the kinds are distinct, neither matches a lookup for the other.
enum class ListAttributeKind : uint8_t { None, PersistList, PersistObjectList };
struct ListAttribute {
    ListAttributeKind kind = ListAttributeKind::None;
    bool clearBeforeLoad = true;
    bool compact = false;
};

// What a type is and how to read and write a value of it in place (`p` points to the storage).
class TypeInfo {
public:
    TypeInfo(TypeKind kind, QString qualifiedName);
    virtual ~TypeInfo();
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    TypeKind kind() const { return FKind; }
    const QString& qualifiedName() const { return FName; }
    QString shortName() const; // the part after the last '.'
    IntegerType integerType() const { return FIntegerType; }
    FloatType floatType() const { return FFloatType; }

    virtual void setZero(void* p) const = 0;
    // Integer, Int64, Enumeration (ordinal), Boolean (0/1), Set (bit mask).
    virtual int64_t ordinal(const void* p) const;
    virtual void setOrdinal(void* p, int64_t value) const;
    // Float kinds (also dates and times).
    virtual double floatValue(const void* p) const;
    virtual void setFloatValue(void* p, double value) const;
    // Char and String.
    virtual QString text(const void* p) const;
    virtual void setText(void* p, const QString& value) const;
    // Enumeration: the value names in ordinal order; the ordinal of a name compared without regard to case
    // (the first such name), or -1.
    virtual int enumCount() const;
    virtual QString enumName(int ordinal) const;
    virtual int enumOrdinal(const QString& name) const;
    // Set: the element enumeration; DynArray: the item type.
    virtual const TypeInfo* elementType() const;
    // Set: the names of the elements in a bit mask, in ordinal order.
    QStringList setElementNames(uint32_t bits) const;
    // Record: its declaration (nullptr for the GUID record); Class: the declared class of the member.
    virtual const ClassInfo* classInfo() const;
    // Class members: the object held (with its actual class) and storing a new one (of the declared class
    // or a descendant; the slot takes ownership).
    virtual ObjectRef object(const void* slot) const;
    virtual void setObject(void* slot, ObjectRef value) const;
    // DynArray.
    virtual int64_t arrayLength(const void* p) const;
    virtual void setArrayLength(void* p, int64_t length) const;
    virtual void* arrayItem(void* p, int64_t index) const;

protected:
    IntegerType FIntegerType = IntegerType::Integer;
    FloatType FFloatType = FloatType::Double;

private:
    TypeKind FKind;
    QString FName;
};

// One declared field (or record field).
struct FieldInfo {
    QString name;
    const TypeInfo& (*type)() = nullptr;
    void* (*address)(void* owner) = nullptr; // owner as the declaring class
    bool hasPersist = false;
    QString persistName;
    bool doNotPersist = false;
    bool doNotValidate = false;
    std::vector<uint32_t> instanceOptions; // every PersistInstance attribute, in declaration order
    ListAttribute list;
    InterceptorAttribute interceptor;
};

// A declared class or record.
class ClassInfo {
public:
    const QString& qualifiedName() const { return FName; }
    QString shortName() const;
    const ClassInfo* parent() const { return FParent ? FParent() : nullptr; }
    const std::vector<FieldInfo>& fields() const { return FFields; } // own fields, in declaration order
    // Own published properties, in declaration order: each reads and writes a member through its accessor.
    const std::vector<FieldInfo>& properties() const { return FProperties; }
    bool inheritsFrom(const ClassInfo* ancestor) const;              // true for itself
    // `object` as this class converted to `ancestor`; nullptr when `ancestor` is not one.
    void* upcastTo(void* object, const ClassInfo* ancestor) const;
    // A new object made by the parameterless constructor, or nullptr when the class has none (abstract,
    // or only constructors with parameters).
    ObjectRef create() const;
    bool canCreate() const { return FCreate != nullptr; }
    void destroy(ObjectRef object) const;
    const std::type_info& typeId() const { return *FTypeId; }
    std::size_t size() const { return FSize; }

    // Type attributes.
    const QStringList& doNotValidateKeys() const { return FDoNotValidateKeys; }
    const ListAttribute& listAttribute() const { return FListAttribute; }
    const InterceptorAttribute& interceptor() const { return FInterceptor; }
    // The item container of a list class (own or inherited); nullptr for other classes.
    const FieldInfo* listItems() const;
    const ClassInfo* listOwner() const; // the class (this or an ancestor) that declares the container
    bool isObjectList() const;          // a list whose items are objects
    bool isList() const;                // a list of values (an object list never counts)

private:
    template <class T> friend class TypeBuilder;
    template <class T> friend const ClassInfo& classInfo();
    ClassInfo() = default;
    // Registers the declaration and hands it to the registry, which frees it when the program ends or the
    // library holding this copy of the registry unloads.
    static const ClassInfo* adopt(std::unique_ptr<ClassInfo> info);

    QString FName;
    const ClassInfo* (*FParent)() = nullptr;
    void* (*FToParent)(void*) = nullptr;
    std::vector<FieldInfo> FFields;
    std::vector<FieldInfo> FProperties;
    void* (*FCreate)() = nullptr;
    void (*FDestroy)(void*) = nullptr;
    const std::type_info* FTypeId = nullptr;
    std::size_t FSize = 0;
    QStringList FDoNotValidateKeys;
    ListAttribute FListAttribute;
    InterceptorAttribute FInterceptor;
    bool FHasListItems = false;
    FieldInfo FListItems;
};

// Lookup of registered classes (thread-safe; filled at start-up).
const ClassInfo* findClass(const QString& qualifiedName);
const ClassInfo* findClass(const std::type_info& type);

template <class T> class TypeBuilder;

template <class T>
concept Declared = requires(TypeBuilder<T>& b) {
    declarePersistType(b);
};

template <class T> const ClassInfo& classInfo();
template <class T> const TypeInfo& typeInfo();

namespace detail {

template <class M> struct MemberPointer;
template <class C, class V> struct MemberPointer<V C::*> {
    using Class = C;
    using Value = V;
};

template <auto Member> void* fieldAddress(void* owner) {
    using C = typename MemberPointer<decltype(Member)>::Class;
    return &(static_cast<C*>(owner)->*Member);
}

template <class T> const TypeInfo& typeGetter() {
    return typeInfo<T>();
}
template <class T> const ClassInfo* classGetter() {
    return &classInfo<T>();
}

} // namespace detail

// Chained setters for the attributes of one declared field.
class FieldBuilder {
public:
    explicit FieldBuilder(FieldInfo& field) : FField(field) {}
    // `Persist`: persisted also where members are not included by default; a non-empty name is the key.
    FieldBuilder& persist(const QString& key = QString());
    // `PersistInstance` (all four bytes, or one part with the others at their keep-the-parent values).
    FieldBuilder& instanceOptions(uint32_t options);
    FieldBuilder& doNotPersist();
    FieldBuilder& doNotValidate();
    FieldBuilder& persistList(bool clearBeforeLoad, bool compact);
    FieldBuilder& persistObjectList(bool clearBeforeLoad, bool compact);
    FieldBuilder& interceptor(InstanceInterceptorFactory factory);
    FieldBuilder& interceptor(RecordInterceptorFactory factory);

private:
    FieldInfo& FField;
};

template <class T> class TypeBuilder {
public:
    using Self = T;
    explicit TypeBuilder(ClassInfo& info) : FInfo(info) {}

    // The unit-qualified name, e.g. "ParameterLoads.TLoadPair".
    TypeBuilder& name(const QString& qualifiedName) {
        FInfo.FName = qualifiedName;
        return *this;
    }
    template <class P> TypeBuilder& parent() {
        static_assert(std::is_base_of_v<P, T> && !std::is_same_v<P, T>, "parent<P>: P must be a base class");
        static_assert(Declared<P>, "parent<P>: P has no declarePersistType");
        FInfo.FParent = &detail::classGetter<P>;
        FInfo.FToParent = [](void* p) -> void* { return static_cast<P*>(static_cast<T*>(p)); };
        return *this;
    }
    // One own field; use PERSIST_FIELD(t, FName) so that the key and the member cannot differ.
    template <auto Member> FieldBuilder field(const char* memberName) {
        using M = detail::MemberPointer<decltype(Member)>;
        static_assert(std::is_same_v<typename M::Class, T>,
                      "field: declare only the class's own fields; inherited ones belong to the parent");
        FieldInfo f;
        f.name = QString::fromLatin1(memberName);
        f.type = &detail::typeGetter<typename M::Value>;
        f.address = &detail::fieldAddress<Member>;
        FInfo.FFields.push_back(std::move(f));
        return FieldBuilder(FInfo.FFields.back());
    }
    // One own published property named `propertyName`, read and written through the member; use
    // PERSIST_PROPERTY(t, FName) for the usual name (the member's without its leading "F").
    template <auto Member> FieldBuilder property(const QString& propertyName) {
        using M = detail::MemberPointer<decltype(Member)>;
        static_assert(std::is_same_v<typename M::Class, T>,
                      "property: declare only the class's own properties; inherited ones belong to the parent");
        FieldInfo f;
        f.name = propertyName;
        f.type = &detail::typeGetter<typename M::Value>;
        f.address = &detail::fieldAddress<Member>;
        FInfo.FProperties.push_back(std::move(f));
        return FieldBuilder(FInfo.FProperties.back());
    }
    // Marks the class as a list whose items live in this container member (std::vector or QList of values
    // or of std::unique_ptr to objects); the container itself is not written as a field.
    template <auto Member> TypeBuilder& listItems() {
        using M = detail::MemberPointer<decltype(Member)>;
        static_assert(std::is_same_v<typename M::Class, T>, "listItems: the container must be an own member");
        FInfo.FHasListItems = true;
        FInfo.FListItems.name = QStringLiteral("FItems");
        FInfo.FListItems.type = &detail::typeGetter<typename M::Value>;
        FInfo.FListItems.address = &detail::fieldAddress<Member>;
        return *this;
    }
    // `DoNotValidateKeys`: the text is split at every "," without trimming.
    TypeBuilder& doNotValidateKeys(const QString& keys) {
        FInfo.FDoNotValidateKeys = keys.split(QLatin1Char(','));
        return *this;
    }
    TypeBuilder& persistList(bool clearBeforeLoad, bool compact) {
        FInfo.FListAttribute = {ListAttributeKind::PersistList, clearBeforeLoad, compact};
        return *this;
    }
    TypeBuilder& persistObjectList(bool clearBeforeLoad, bool compact) {
        FInfo.FListAttribute = {ListAttributeKind::PersistObjectList, clearBeforeLoad, compact};
        return *this;
    }
    TypeBuilder& interceptor(InstanceInterceptorFactory factory) {
        FInfo.FInterceptor.instance = factory;
        return *this;
    }
    TypeBuilder& interceptor(RecordInterceptorFactory factory) {
        FInfo.FInterceptor.record = factory;
        return *this;
    }

private:
    ClassInfo& FInfo;
};

// The declaration of T, built once on first use.
template <class T> const ClassInfo& classInfo() {
    static_assert(Declared<T>, "classInfo<T>: T has no declarePersistType(persistence::TypeBuilder<T>&)");
    static const ClassInfo* const info = [] {
        std::unique_ptr<ClassInfo> c(new ClassInfo());
        TypeBuilder<T> builder(*c);
        declarePersistType(builder);
        c->FTypeId = &typeid(T);
        c->FSize = sizeof(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            c->FCreate = []() -> void* { return new T(); };
        c->FDestroy = [](void* p) { delete static_cast<T*>(p); };
        return ClassInfo::adopt(std::move(c));
    }();
    return *info;
}

// Makes the classes findable by their qualified names ("@Type"); call once at start-up for every class that
// a document may name.
template <class... T> void registerPersistTypes() {
    (classInfo<T>(), ...);
}

// For tests of declarations: empty when the class's own fields are registered exactly as `expected` and in
// the order their members are laid out in the class; otherwise a text naming the first difference.
QString checkDeclaredFields(const ClassInfo& type, const QStringList& expected);
template <class T> QString checkDeclaredFields(const QStringList& expected) {
    return checkDeclaredFields(classInfo<T>(), expected);
}

} // namespace persistence

// Inside a class with private persisted fields: lets its declaration reach them.
#define FASTRION_PERSISTENT(Class) friend void declarePersistType(persistence::TypeBuilder<Class>&);

// Declares the member `Member` of the builder's class under its own name.
#define PERSIST_FIELD(builder, Member)                                                                       \
    (builder).template field<&std::remove_reference_t<decltype(builder)>::Self::Member>(#Member)

// Declares the published property of the member `Member` under the member's name without its leading "F".
#define PERSIST_PROPERTY(builder, Member)                                                                    \
    (builder).template property<&std::remove_reference_t<decltype(builder)>::Self::Member>(                  \
        QString::fromLatin1(#Member).mid(1))

#include "persistence/TypeInfoImpl.h"
