/*
 * Gives each persistable C++ type one immutable descriptor that reads, writes and zeroes a value
 * in place through an untyped pointer. typeInfo<T>() goes to TypeOf<T>, whose specialisations
 * select a descriptor class from detail and return a static instance built on first use. Array and
 * set descriptors call typeInfo again for their element type, while records and object slots lead
 * to the declaration from classInfo. The descriptors hold no value themselves, and the pointer
 * handed to one must point to storage of exactly its type, because nothing checks that at run
 * time.
 */
#pragma once
// The type descriptors behind typeInfo<T>(); included by TypeRegistry.h only.
//
// Enumerations take part through their name table: an enumeration E qualifies when
// `fastrionEnumInfo(E{})`, found by argument-dependent lookup, returns a table with `unitName`, `typeName`
// (string views), `count` and `nameOf(ordinal)`. Sets qualify when they offer `bits()`, a static
// `fromBits(uint32_t)` and `contains(E)` for such an enumeration.

namespace persistence {

// An enumeration without a table fails this concept quietly, so TypeOf<E> stays undefined and the
// static_assert in typeInfo reports the field.
template <class E>
concept NamedEnumeration = std::is_enum_v<E> && requires(E e) {
    fastrionEnumInfo(e).count;
    fastrionEnumInfo(e).typeName;
    fastrionEnumInfo(e).unitName;
    fastrionEnumInfo(e).nameOf(0);
};

namespace detail {

// Extracts E from the signature of S::contains. Only a const, non-noexcept member that returns
// bool and takes one argument matches; an overloaded or differently declared contains leaves S
// outside EnumerationSet.
template <class F> struct ContainsArgument;
template <class S, class E> struct ContainsArgument<bool (S::*)(E) const> { using type = E; };

} // namespace detail

// The element check stands after the requires block so that it is evaluated only once &S::contains
// is known to be valid. A failure in either part makes the concept false and is not a compile
// error by itself.
template <class S>
concept EnumerationSet = requires(const S s) {
    { s.bits() } -> std::convertible_to<uint32_t>;
    { S::fromBits(uint32_t(0)) } -> std::same_as<S>;
    &S::contains;
}
&&NamedEnumeration<typename detail::ContainsArgument<decltype(&S::contains)>::type>;

template <class T> struct TypeOf; // specialised below; no definition means "not a persistable type"

// Looks only at whether TypeOf<T> is defined and has get(); the body of get() is not instantiated
// here. The vector and QList specialisations apply this test to their item type, so a nested
// container qualifies only if its innermost item does.
template <class T>
concept Persistable = requires {
    TypeOf<T>::get();
};

// The assertion comes first so that an unsupported field type is reported in words as well as by
// the failing TypeOf<T>::get().
template <class T> const TypeInfo& typeInfo() {
    static_assert(Persistable<T>, "typeInfo<T>: this field type has no persistence mapping");
    return TypeOf<T>::get();
}

namespace detail {

QString qualifiedEnumName(std::string_view unit, std::string_view type);
// The ordinals of enumeration names as they are written (TypeRegistry.cpp); none when two names differ only
// in case, as then only a comparison without regard to case finds the first of them.
class EnumNameIndex;
std::shared_ptr<const EnumNameIndex> indexEnumNames(const QStringList& names);
int exactEnumOrdinal(const EnumNameIndex& index, const QString& name); // -1 when it is not there

// One template serves every integer width by carrying the value in an int64_t. The largest
// uint64_t therefore travels as -1 and is restored by the cast in setOrdinal, so code that formats
// or compares an ordinal must consult integerType() for the sign.
template <class T> class IntegerInfo final : public TypeInfo {
public:
    // The kind follows the 64-bit subtypes only. Cardinal stays TypeKind::Integer although
    // 4294967295 exceeds the signed 32-bit range; the int64_t carrier still holds it exactly.
    IntegerInfo(IntegerType sub, const char* name)
        : TypeInfo(sub == IntegerType::Int64 || sub == IntegerType::UInt64 ? TypeKind::Int64
                                                                           : TypeKind::Integer,
                   QString::fromLatin1(name)) {
        FIntegerType = sub;
    }
    void setZero(void* p) const override { setOrdinal(p, 0); }
    int64_t ordinal(const void* p) const override {
        if constexpr (std::is_same_v<T, TColor>)
            return static_cast<const TColor*>(p)->Value;
        else
            return int64_t(*static_cast<const T*>(p));
    }
    // Never raises on a value out of range: 300 stored in a uint8_t becomes 44. A caller that must
    // reject such input has to test the range before the call.
    void setOrdinal(void* p, int64_t v) const override {
        // The casts through unsigned types keep the low 32 bits, so 4294967295 is converted to -1.
        if constexpr (std::is_same_v<T, TColor>)
            static_cast<TColor*>(p)->Value = int32_t(uint32_t(uint64_t(v)));
        else
            *static_cast<T*>(p) = T(v); // modular: a narrower type receives the low-order bits
    }
};

// Date and time classes are reached through their Value member, plain floating types directly. All
// pass through double, so a long double that is wider than double is rounded on the way.
template <class T> class FloatInfo final : public TypeInfo {
public:
    FloatInfo(FloatType sub, const char* name) : TypeInfo(TypeKind::Float, QString::fromLatin1(name)) {
        FFloatType = sub;
    }
    void setZero(void* p) const override { setFloatValue(p, 0); }
    double floatValue(const void* p) const override {
        if constexpr (std::is_class_v<T>)
            return static_cast<const T*>(p)->Value;
        else
            return double(*static_cast<const T*>(p));
    }
    void setFloatValue(void* p, double v) const override {
        if constexpr (std::is_class_v<T>)
            static_cast<T*>(p)->Value = v;
        else
            *static_cast<T*>(p) = T(v);
    }
};

// Any ordinal other than 0 is stored as true and reads back as 1, so 2 does not survive a round
// trip.
class BooleanInfo final : public TypeInfo {
public:
    BooleanInfo() : TypeInfo(TypeKind::Boolean, QStringLiteral("System.Boolean")) {}
    void setZero(void* p) const override { *static_cast<bool*>(p) = false; }
    int64_t ordinal(const void* p) const override { return *static_cast<const bool*>(p) ? 1 : 0; }
    void setOrdinal(void* p, int64_t v) const override { *static_cast<bool*>(p) = v != 0; }
};

class StringInfo final : public TypeInfo {
public:
    StringInfo() : TypeInfo(TypeKind::String, QStringLiteral("System.string")) {}
    void setZero(void* p) const override { static_cast<QString*>(p)->clear(); }
    QString text(const void* p) const override { return *static_cast<const QString*>(p); }
    void setText(void* p, const QString& v) const override { *static_cast<QString*>(p) = v; }
};

// Holds a single UTF-16 unit. Empty text stores U+0000 and longer text keeps its first unit, so a
// character written as a surrogate pair loses its second half.
template <class C> class CharInfo final : public TypeInfo {
public:
    CharInfo() : TypeInfo(TypeKind::Char, QStringLiteral("System.Char")) {}
    void setZero(void* p) const override { *static_cast<C*>(p) = C(0); }
    QString text(const void* p) const override { return QString(QChar(*static_cast<const C*>(p))); }
    void setText(void* p, const QString& v) const override {
        *static_cast<C*>(p) = C(v.isEmpty() ? QChar(0).unicode() : v.at(0).unicode());
    }
};

// Names are matched to values by position: name i of the table belongs to the enumerator with the
// numeric value i. An enumeration with gaps needs a table that accounts for them.
template <class E> class EnumInfo final : public TypeInfo {
public:
    // E{} is passed so that argument-dependent lookup selects the overload for this enumeration.
    EnumInfo()
        : TypeInfo(TypeKind::Enumeration,
                   qualifiedEnumName(fastrionEnumInfo(E{}).unitName, fastrionEnumInfo(E{}).typeName)) {
        const auto table = fastrionEnumInfo(E{});
        for (int i = 0; i < int(table.count); ++i) {
            const auto name = table.nameOf(i);
            FNames.append(QString::fromLatin1(name.data(), qsizetype(name.size())));
        }
        // Must follow the loop, since the index is computed from the finished name list and is not
        // updated later.
        FExact = indexEnumNames(FNames);
    }
    void setZero(void* p) const override { *static_cast<E*>(p) = E(0); }
    int64_t ordinal(const void* p) const override { return int64_t(*static_cast<const E*>(p)); }
    // The ordinal is cast without a range check, so callers validate a number from outside against
    // enumCount() first.
    void setOrdinal(void* p, int64_t v) const override { *static_cast<E*>(p) = E(v); }
    int enumCount() const override { return int(FNames.size()); }
    // An ordinal outside the table yields an empty string instead of raising, which lets callers
    // probe a value that has no name.
    QString enumName(int ordinal) const override {
        return ordinal >= 0 && ordinal < FNames.size() ? FNames[ordinal] : QString();
    }
    // The hash lookup answers the usual case of a name in its exact spelling. Anything else falls
    // back to the linear scan of the base class, which ignores case. Both give the same ordinal
    // for an exact name, because the index exists only when no two names differ merely in case.
    int enumOrdinal(const QString& name) const override {
        if (FExact)
            if (const int ordinal = exactEnumOrdinal(*FExact, name); ordinal >= 0) return ordinal;
        return TypeInfo::enumOrdinal(name);
    }

private:
    // Built once: the names are read for every value written or read.
    QStringList FNames;
    // Null when names collide after case folding; enumOrdinal then relies on the scan alone.
    std::shared_ptr<const EnumNameIndex> FExact;
};
// The ordinal of a set is its bit mask, in which bit n stands for the element with ordinal n, as
// setElementNames reads it. Storing keeps the low 32 bits, so ordinals above 31 cannot be
// represented.
template <class S> class SetInfo final : public TypeInfo {
    using E = typename ContainsArgument<decltype(&S::contains)>::type;

public:
    SetInfo() : TypeInfo(TypeKind::Set, QStringLiteral("set of ") + typeInfo<E>().qualifiedName()) {}
    void setZero(void* p) const override { *static_cast<S*>(p) = S::fromBits(0); }
    int64_t ordinal(const void* p) const override { return int64_t(static_cast<const S*>(p)->bits()); }
    void setOrdinal(void* p, int64_t v) const override { *static_cast<S*>(p) = S::fromBits(uint32_t(v)); }
    const TypeInfo* elementType() const override { return &typeInfo<E>(); }
};

// Reports TypeKind::Record but leaves classInfo() at the base's nullptr. Code that walks record
// fields must test for that null before using the declaration.
class GuidInfo final : public TypeInfo {
public:
    GuidInfo() : TypeInfo(TypeKind::Record, QStringLiteral("System.TGUID")) {}
    void setZero(void* p) const override { *static_cast<QUuid*>(p) = QUuid(); }
};

// Describes a declared type held by value. Building it builds the declaration of T, but that
// stores only getter functions for the field types, so a record that refers to itself through a
// container or pointer does not recurse.
template <class T> class RecordInfo final : public TypeInfo {
public:
    RecordInfo() : TypeInfo(TypeKind::Record, persistence::classInfo<T>().qualifiedName()) {}
    // T{} runs first to reset members that are not declared, and it also applies default member
    // initialisers. The loop then zeroes the declared fields, so one initialised to 10 ends as 0.
    // fields() covers own fields only; inherited ones keep what T{} gave them.
    void setZero(void* p) const override {
        *static_cast<T*>(p) = T{};
        for (const FieldInfo& f : persistence::classInfo<T>().fields())
            f.type().setZero(f.address(p));
    }
    const ClassInfo* classInfo() const override { return &persistence::classInfo<T>(); }
};

// Raises EPersistAssertion: an object's class has no declaration (or does not declare C as an ancestor), so
// its own fields would be lost silently.
[[noreturn]] void undeclaredClass(const std::type_info& actual, const ClassInfo& declared);

// The object with its actual class: for a polymorphic C the declared class found by typeid.
template <class C> ObjectRef actualObject(C* object) {
    // An empty slot gives an empty reference without touching the registry.
    if (!object) return {};
    const ClassInfo& declared = classInfo<C>();
    // Without virtual functions typeid sees just the static type, so such an object is always
    // described as C.
    if constexpr (std::is_polymorphic_v<C>) {
        // The exact class needs no lookup, which spares the registry lock in the common case.
        if (typeid(*object) != typeid(C)) {
            const ClassInfo* actual = findClass(typeid(*object));
            if (!actual || !actual->inheritsFrom(&declared)) undeclaredClass(typeid(*object), declared);
            // ObjectRef needs the address of the object as its actual class. dynamic_cast to void*
            // yields the start of the most derived object, which can differ from the C pointer
            // when C is not the first base.
            return {dynamic_cast<void*>(object), actual};
        }
    }
    return {object, &declared};
}

// Describes a member that holds an object, where P is either C* or std::unique_ptr<C>. classInfo()
// names the declared class C, while object() reports the class the held object really has.
template <class P, class C> class ObjectSlotInfo final : public TypeInfo {
public:
    ObjectSlotInfo() : TypeInfo(TypeKind::Class, persistence::classInfo<C>().qualifiedName()) {}
    // Assigning nullptr deletes the object held by a unique_ptr, but merely forgets the address in
    // a plain pointer.
    void setZero(void* p) const override { *static_cast<P*>(p) = nullptr; }
    const ClassInfo* classInfo() const override { return &persistence::classInfo<C>(); }
    ObjectRef object(const void* slot) const override {
        const P& held = *static_cast<const P*>(slot);
        if constexpr (std::is_pointer_v<P>)
            return actualObject<C>(held);
        else
            return actualObject<C>(held.get());
    }
    // The reference points to the object as its own class, so upcastTo converts it to C before the
    // static_cast; casting the untyped pointer directly would give a wrong address when the base
    // lies at an offset. An empty reference clears the slot. A unique_ptr frees its former object
    // through reset, a plain pointer is just overwritten.
    void setObject(void* slot, ObjectRef value) const override {
        C* object = value ? static_cast<C*>(value.type->upcastTo(value.object, classInfo())) : nullptr;
        if constexpr (std::is_pointer_v<P>)
            *static_cast<P*>(slot) = object;
        else
            static_cast<P*>(slot)->reset(object);
    }
};

// Serves std::vector and QList alike. Both produce the same qualified name for the same item type,
// such as TArray<System.Integer>, but each has its own descriptor.
template <class A> class ArrayInfo final : public TypeInfo {
    using Item = typename A::value_type;

public:
    ArrayInfo()
        : TypeInfo(TypeKind::DynArray, QStringLiteral("TArray<") + typeInfo<Item>().qualifiedName() + u'>') {}
    void setZero(void* p) const override { static_cast<A*>(p)->clear(); }
    const TypeInfo* elementType() const override { return &typeInfo<Item>(); }
    int64_t arrayLength(const void* p) const override { return int64_t(static_cast<const A*>(p)->size()); }
    // Existing items up to the new length are kept and added ones are value-initialised. Growing
    // can move the storage, so addresses obtained from arrayItem must be fetched again afterwards.
    void setArrayLength(void* p, int64_t length) const override { static_cast<A*>(p)->resize(length); }
    // The index is not checked and must lie in 0 to arrayLength - 1. On a QList the non-const
    // access detaches shared data, so a write through the result does not reach other copies.
    void* arrayItem(void* p, int64_t index) const override { return &(*static_cast<A*>(p))[index]; }
};

// Can only be cleared. Reading or storing through the other accessors falls to the base class,
// which raises for them or returns an empty answer.
template <class F> class MethodInfo final : public TypeInfo {
public:
    MethodInfo() : TypeInfo(TypeKind::Method, QStringLiteral("System.TMethod")) {}
    void setZero(void* p) const override { *static_cast<F*>(p) = F(); }
};

class ClassRefInfo final : public TypeInfo {
public:
    ClassRefInfo() : TypeInfo(TypeKind::ClassRef, QStringLiteral("System.TClass")) {}
    void setZero(void* p) const override { *static_cast<const ClassInfo**>(p) = nullptr; }
};

// One instance per Info type, with construction made thread-safe by the static local. Info needs a
// parameterless constructor; the integer and float descriptors take arguments and so keep their
// own static in the macros.
template <class Info> const TypeInfo& singleton() {
    static const Info info;
    return info;
}

} // namespace detail

#define FASTRION_PERSIST_INTEGER(T, Sub, Name)                                                               \
    template <> struct TypeOf<T> {                                                                           \
        static const TypeInfo& get() {                                                                       \
            static const detail::IntegerInfo<T> info(IntegerType::Sub, Name);                                \
            return info;                                                                                     \
        }                                                                                                    \
    };
// Plain char is a distinct type from int8_t and uint8_t and has no entry here, so a char field is
// rejected at compile time.
FASTRION_PERSIST_INTEGER(int8_t, ShortInt, "System.ShortInt")
FASTRION_PERSIST_INTEGER(uint8_t, Byte, "System.Byte")
FASTRION_PERSIST_INTEGER(int16_t, SmallInt, "System.SmallInt")
FASTRION_PERSIST_INTEGER(uint16_t, Word, "System.Word")
FASTRION_PERSIST_INTEGER(int32_t, Integer, "System.Integer")
FASTRION_PERSIST_INTEGER(uint32_t, Cardinal, "System.Cardinal")
FASTRION_PERSIST_INTEGER(int64_t, Int64, "System.Int64")
FASTRION_PERSIST_INTEGER(uint64_t, UInt64, "System.UInt64")
FASTRION_PERSIST_INTEGER(long long, Int64, "System.Int64")
FASTRION_PERSIST_INTEGER(unsigned long long, UInt64, "System.UInt64")
FASTRION_PERSIST_INTEGER(TColor, Color, "System.UITypes.TColor")
#undef FASTRION_PERSIST_INTEGER

#define FASTRION_PERSIST_FLOAT(T, Sub, Name)                                                                 \
    template <> struct TypeOf<T> {                                                                           \
        static const TypeInfo& get() {                                                                       \
            static const detail::FloatInfo<T> info(FloatType::Sub, Name);                                    \
            return info;                                                                                     \
        }                                                                                                    \
    };
FASTRION_PERSIST_FLOAT(float, Single, "System.Single")
FASTRION_PERSIST_FLOAT(double, Double, "System.Double")
FASTRION_PERSIST_FLOAT(long double, Extended, "System.Extended")
FASTRION_PERSIST_FLOAT(TDate, Date, "System.TDate")
FASTRION_PERSIST_FLOAT(TTime, Time, "System.TTime")
FASTRION_PERSIST_FLOAT(TDateTime, DateTime, "System.TDateTime")
#undef FASTRION_PERSIST_FLOAT

template <> struct TypeOf<bool> {
    static const TypeInfo& get() { return detail::singleton<detail::BooleanInfo>(); }
};
template <> struct TypeOf<QString> {
    static const TypeInfo& get() { return detail::singleton<detail::StringInfo>(); }
};
template <> struct TypeOf<QChar> {
    static const TypeInfo& get() { return detail::singleton<detail::CharInfo<QChar>>(); }
};
template <> struct TypeOf<char16_t> {
    static const TypeInfo& get() { return detail::singleton<detail::CharInfo<char16_t>>(); }
};
template <> struct TypeOf<QUuid> {
    static const TypeInfo& get() { return detail::singleton<detail::GuidInfo>(); }
};
// Applies to enumerations that meet the concept, so a new one joins by supplying its table,
// without an entry here.
template <NamedEnumeration E> struct TypeOf<E> {
    static const TypeInfo& get() { return detail::singleton<detail::EnumInfo<E>>(); }
};
template <EnumerationSet S> struct TypeOf<S> {
    static const TypeInfo& get() { return detail::singleton<detail::SetInfo<S>>(); }
};
// A type that is both declared and a set would match two specialisations with neither preferred.
// The exclusion settles it in favour of the set form, which carries a bit mask and not fields.
template <class T>
requires Declared<T> &&(!EnumerationSet<T>)struct TypeOf<T> {
    static const TypeInfo& get() { return detail::singleton<detail::RecordInfo<T>>(); }
};
template <Declared C> struct TypeOf<std::unique_ptr<C>> {
    static const TypeInfo& get() {
        return detail::singleton<detail::ObjectSlotInfo<std::unique_ptr<C>, C>>();
    }
};
// A pointer to a class without a declaration matches nothing and fails to compile, so such a
// member cannot be declared as a field by accident.
template <Declared C> struct TypeOf<C*> {
    static const TypeInfo& get() { return detail::singleton<detail::ObjectSlotInfo<C*, C>>(); }
};
template <Persistable T> struct TypeOf<std::vector<T>> {
    static const TypeInfo& get() { return detail::singleton<detail::ArrayInfo<std::vector<T>>>(); }
};
template <Persistable T> struct TypeOf<QList<T>> {
    static const TypeInfo& get() { return detail::singleton<detail::ArrayInfo<QList<T>>>(); }
};
template <> struct TypeOf<const ClassInfo*> {
    static const TypeInfo& get() { return detail::singleton<detail::ClassRefInfo>(); }
};
// The signature takes no part in the description; callbacks of all signatures share one type name
// and differ only in how setZero empties them.
template <class R, class... A> struct TypeOf<std::function<R(A...)>> {
    static const TypeInfo& get() { return detail::singleton<detail::MethodInfo<std::function<R(A...)>>>(); }
};

} // namespace persistence
