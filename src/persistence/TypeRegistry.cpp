/*
 * Keeps the registry of class declarations and implements the parts of the type descriptions that
 * need no template. classInfo<T>() completes a ClassInfo and passes it to adopt, which enters it
 * under an exclusive lock; the two findClass functions read under a shared lock. Questions about
 * ancestors, conversion and list containers are answered by walking the parent chain. The TypeInfo
 * methods here are fallbacks for kinds that lack an operation: most accessors raise
 * std::logic_error, while queries return an empty answer.
 */
#include "persistence/TypeRegistry.h"

#include "persistence/PersistErrors.h"

#include <QHash>
#include <QSet>

#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <unordered_map>

namespace persistence {

namespace {

// The mutex guards all three containers. Both maps hold plain pointers to declarations kept by
// owned; these stay valid while the vector grows, because only the unique_ptrs move.
struct Registry {
    std::shared_mutex mutex;
    QHash<QString, const ClassInfo*> byName;
    std::unordered_map<std::type_index, const ClassInfo*> byType;
    std::vector<std::unique_ptr<const ClassInfo>> owned; // every declaration, freed with the registry
};

// A static local is constructed on first call, so a declaration built during static initialisation
// of another source already finds the registry ready.
Registry& registry() {
    static Registry r;
    return r;
}

// Signals a programming mistake, namely an accessor called without checking kind(), and not bad
// input data.
[[noreturn]] void wrongKind(const TypeInfo& type, const char* operation) {
    throw std::logic_error(std::string("TypeInfo::") + operation + " on " +
                           type.qualifiedName().toStdString());
}

} // namespace

TypeInfo::TypeInfo(TypeKind kind, QString qualifiedName) : FKind(kind), FName(std::move(qualifiedName)) {}
TypeInfo::~TypeInfo() = default;

// Without a dot lastIndexOf gives -1, so the cut starts at 0 and the whole name is returned.
// "System.UITypes.TColor" gives "TColor".
QString TypeInfo::shortName() const {
    return FName.mid(FName.lastIndexOf(u'.') + 1);
}
int64_t TypeInfo::ordinal(const void*) const {
    wrongKind(*this, "ordinal");
}
void TypeInfo::setOrdinal(void*, int64_t) const {
    wrongKind(*this, "setOrdinal");
}
double TypeInfo::floatValue(const void*) const {
    wrongKind(*this, "floatValue");
}
void TypeInfo::setFloatValue(void*, double) const {
    wrongKind(*this, "setFloatValue");
}
QString TypeInfo::text(const void*) const {
    wrongKind(*this, "text");
}
void TypeInfo::setText(void*, const QString&) const {
    wrongKind(*this, "setText");
}
// Zero keeps the loop in enumOrdinal from running, so a type that is no enumeration answers -1 for
// any name.
int TypeInfo::enumCount() const {
    return 0;
}
QString TypeInfo::enumName(int) const {
    return QString();
}
// Scans in ordinal order, so the first of several names that differ only in case wins.
int TypeInfo::enumOrdinal(const QString& name) const {
    for (int i = 0; i < enumCount(); ++i)
        if (enumName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
const TypeInfo* TypeInfo::elementType() const {
    return nullptr;
}
// A mask of 5 has bits 0 and 2 set and gives the names of ordinals 0 and 2. Meant for sets: a
// nonzero mask needs an element type, and a bit beyond the enumeration adds an empty name.
QStringList TypeInfo::setElementNames(uint32_t bits) const {
    const TypeInfo* element = elementType();
    QStringList names;
    for (int i = 0; i < 32; ++i)
        if (bits & (uint32_t(1) << i)) names.append(element->enumName(i));
    return names;
}
const ClassInfo* TypeInfo::classInfo() const {
    return nullptr;
}
ObjectRef TypeInfo::object(const void*) const {
    return {};
}
void TypeInfo::setObject(void*, ObjectRef) const {
    wrongKind(*this, "setObject");
}
int64_t TypeInfo::arrayLength(const void*) const {
    return 0;
}
void TypeInfo::setArrayLength(void*, int64_t) const {
    wrongKind(*this, "setArrayLength");
}
void* TypeInfo::arrayItem(void*, int64_t) const {
    wrongKind(*this, "arrayItem");
}

QString ClassInfo::shortName() const {
    return FName.mid(FName.lastIndexOf(u'.') + 1);
}

// Compares addresses, which works because classInfo<T>() keeps a single declaration per class.
bool ClassInfo::inheritsFrom(const ClassInfo* ancestor) const {
    for (const ClassInfo* c = this; c; c = c->parent())
        if (c == ancestor) return true;
    return false;
}

// Converts one level at a time, since each FToParent expects a pointer to exactly its own class
// and may shift the address. Reaching the root without meeting the ancestor returns nullptr.
void* ClassInfo::upcastTo(void* object, const ClassInfo* ancestor) const {
    const ClassInfo* c = this;
    while (c && c != ancestor) {
        if (!c->FToParent) return nullptr;
        object = c->FToParent(object);
        c = c->parent();
    }
    return c ? object : nullptr;
}

// The caller owns the new object and releases it with destroy or by handing it to an owning slot.
ObjectRef ClassInfo::create() const {
    if (!FCreate) return {};
    return {FCreate(), this};
}

// Uses the deleter of the object's own class, not of this one, so a descendant is deleted through
// its real type.
void ClassInfo::destroy(ObjectRef object) const {
    if (object && object.type && FDestroy) object.type->FDestroy(object.object);
}

// Starts at the class itself, so a container declared by a descendant takes precedence over an
// inherited one.
const ClassInfo* ClassInfo::listOwner() const {
    for (const ClassInfo* c = this; c; c = c->parent())
        if (c->FHasListItems) return c;
    return nullptr;
}

// The address function of the result expects the object as listOwner(), so a descendant must first
// be converted with upcastTo.
const FieldInfo* ClassInfo::listItems() const {
    const ClassInfo* owner = listOwner();
    return owner ? &owner->FListItems : nullptr;
}

// Items held by pointer or unique_ptr have kind Class and count as objects; records held by value
// have kind Record, which makes their container a list of values.
bool ClassInfo::isObjectList() const {
    const FieldInfo* items = listItems();
    return items && items->type().elementType() && items->type().elementType()->kind() == TypeKind::Class;
}

bool ClassInfo::isList() const {
    return listItems() && !isObjectList();
}

// Both checks run before anything is inserted, so a rejected declaration leaves the registry
// unchanged. The info arrives fully built, which allows readers to use it without a lock once they
// have the pointer.
const ClassInfo* ClassInfo::adopt(std::unique_ptr<ClassInfo> info) {
    if (info->FName.isEmpty())
        throw std::logic_error(std::string("declarePersistType gave no name for ") + info->FTypeId->name());
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    if (r.byName.contains(info->FName))
        throw std::logic_error("two persisted types named " + info->FName.toStdString());
    // Taken before the move below, which leaves info empty.
    const ClassInfo* c = info.get();
    r.byName.insert(c->FName, c);
    r.byType.emplace(std::type_index(*c->FTypeId), c);
    r.owned.push_back(std::move(info));
    return c;
}

// An unknown name gives nullptr, the default value of the hash.
const ClassInfo* findClass(const QString& qualifiedName) {
    Registry& r = registry();
    std::shared_lock lock(r.mutex);
    return r.byName.value(qualifiedName);
}

const ClassInfo* findClass(const std::type_info& type) {
    Registry& r = registry();
    std::shared_lock lock(r.mutex);
    const auto it = r.byType.find(std::type_index(type));
    return it == r.byType.end() ? nullptr : it->second;
}

// The flag is separate from the key because an empty key still marks the field as persisted.
FieldBuilder& FieldBuilder::persist(const QString& key) {
    FField.hasPersist = true;
    FField.persistName = key;
    return *this;
}
// Repeated calls accumulate in call order, unlike the list setters below, which share one slot so
// that the last call wins.
FieldBuilder& FieldBuilder::instanceOptions(uint32_t options) {
    FField.instanceOptions.push_back(options);
    return *this;
}
FieldBuilder& FieldBuilder::doNotPersist() {
    FField.doNotPersist = true;
    return *this;
}
FieldBuilder& FieldBuilder::doNotValidate() {
    FField.doNotValidate = true;
    return *this;
}
FieldBuilder& FieldBuilder::persistList(bool clearBeforeLoad, bool compact) {
    FField.list = {ListAttributeKind::PersistList, clearBeforeLoad, compact};
    return *this;
}
FieldBuilder& FieldBuilder::persistObjectList(bool clearBeforeLoad, bool compact) {
    FField.list = {ListAttributeKind::PersistObjectList, clearBeforeLoad, compact};
    return *this;
}
// The two overloads fill separate slots, chosen by the factory's type, so one field can have an
// interceptor of each kind.
FieldBuilder& FieldBuilder::interceptor(InstanceInterceptorFactory factory) {
    FField.interceptor.instance = factory;
    return *this;
}
FieldBuilder& FieldBuilder::interceptor(RecordInterceptorFactory factory) {
    FField.interceptor.record = factory;
    return *this;
}

QString checkDeclaredFields(const ClassInfo& type, const QStringList& expected) {
    const auto& fields = type.fields();
    // Runs to the longer of the two lists, so a missing or surplus field shows up as "(nothing)".
    // With A and B declared but only A expected, the text names field 1, B.
    for (qsizetype i = 0; i < qMax(qsizetype(fields.size()), expected.size()); ++i) {
        const QString have = i < qsizetype(fields.size()) ? fields[i].name : QStringLiteral("(nothing)");
        const QString want = i < expected.size() ? expected[i] : QStringLiteral("(nothing)");
        if (have != want)
            return QStringLiteral("%1: field %2 is declared as %3, expected %4")
                .arg(type.qualifiedName())
                .arg(i)
                .arg(have, want);
    }
    // The members must be declared in the order the class lays them out (its declaration order). Only the
    // addresses are computed; the storage is never read.
    std::vector<unsigned char> storage(type.size() + 1);
    void* base = storage.data();
    // Comparing neighbours is enough to prove the whole order. Equality also fails, which catches
    // a member declared twice.
    for (std::size_t i = 1; i < fields.size(); ++i)
        if (fields[i].address(base) <= fields[i - 1].address(base))
            return QStringLiteral("%1: %2 is declared after %3 but comes before it in the class")
                .arg(type.qualifiedName(), fields[i].name, fields[i - 1].name);
    return QString();
}

namespace detail {
void undeclaredClass(const std::type_info& actual, const ClassInfo& declared) {
    throw EPersistAssertion(
        QStringLiteral("An object of %1 has a class that is not registered as a descendant of %1 (%2); "
                       "declare it and call registerPersistTypes at start-up")
            .arg(declared.qualifiedName(), QString::fromLatin1(actual.name())));
}

// Defined only here; the header can hold it as an incomplete type because a shared_ptr remembers
// how to delete its object.
class EnumNameIndex {
public:
    QHash<QString, int> ordinals;
};

// Gives up with nullptr when two names fold to the same key. With "Left" and "LEFT" an exact
// lookup of "LEFT" would give 1, whereas the rule of ignoring case demands the first match, 0.
std::shared_ptr<const EnumNameIndex> indexEnumNames(const QStringList& names) {
    auto index = std::make_shared<EnumNameIndex>();
    QSet<QString> folded;
    for (int i = 0; i < names.size(); ++i) {
        const QString key = names[i].toCaseFolded();
        if (folded.contains(key)) return nullptr;
        folded.insert(key);
        index->ordinals.insert(names[i], i);
    }
    return index;
}

int exactEnumOrdinal(const EnumNameIndex& index, const QString& name) {
    return index.ordinals.value(name, -1);
}

// An empty unit adds no dot, so the bare type name is returned without a leading separator.
QString qualifiedEnumName(std::string_view unit, std::string_view type) {
    QString name = QString::fromLatin1(unit.data(), qsizetype(unit.size()));
    if (!name.isEmpty()) name += u'.';
    return name + QString::fromLatin1(type.data(), qsizetype(type.size()));
}
} // namespace detail

} // namespace persistence
