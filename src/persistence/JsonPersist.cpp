/*
 * Converts registered objects to a JSON tree and back by walking their declared fields, and adds
 * byte and file forms on top. Saving goes from saveObject or saveListItems down to toJson for
 * plain values; loading mirrors it with loadObject, loadListItems and fromJson. Both directions
 * share the same field walk, key choice and list-kind choice, so a change to one of those helpers
 * alters what is written and what is found again. Class-typed fields are handled by the object
 * functions, since the value converters have no case for them.
 */
#include "persistence/JsonPersist.h"

#include "persistence/FieldWalk.h"
#include "persistence/PersistContainer.h"
#include "persistence/PersistUtils.h"

#include <QFile>

#include <cmath>

using persistence::ClassInfo;
using persistence::FieldInfo;
using persistence::FloatType;
using persistence::IntegerType;
using persistence::ListAttributeKind;
using persistence::ObjectRef;
using persistence::TypeInfo;
using persistence::TypeKind;

namespace vAvodedoruzi {

namespace {

// Loading looks up keys by field name, so an "@Type" entry next to the fields is ignored there;
// just classFor reads it.
const QString kItems = QStringLiteral("@Items");
const QString kType = QStringLiteral("@Type");

using Options = TPersistInstanceOptions;

// The persist name counts only when the field has the Persist attribute and the name is not empty;
// otherwise the declared name is the key. Saving and loading both call this, which keeps the keys
// equal.
QString keyOf(const FieldInfo& f) {
    return f.hasPersist && !f.persistName.isEmpty() ? f.persistName : f.name;
}

// An attribute on the field wins over the one on the object's class. The object must not be null,
// because its type is read as the fallback.
ListAttributeKind listKindOf(const FieldInfo* f, ObjectRef o) {
    if (f && f->list.kind != ListAttributeKind::None) return f->list.kind;
    return o.type->listAttribute().kind;
}
// Tests the same condition as listKindOf, so the clear flag comes from the same attribute as the
// list kind. Change the two together.
bool clearFlagOf(const FieldInfo* f, ObjectRef o) {
    return f && f->list.kind != ListAttributeKind::None ? f->list.clearBeforeLoad
                                                        : o.type->listAttribute().clearBeforeLoad;
}

// Passes on the owner reported by the walk instead of the starting object, because field addresses
// are computed from that owner. Fields marked doNotPersist are dropped here for saving and loading
// alike.
template <class F> void forEachField(ObjectRef o, const Options& opt, F&& visit) {
    persistence::forEachFieldSet(o, opt, [&](ObjectRef owner, const FieldInfo& f) {
        if (!f.doNotPersist) visit(owner.object, f);
    });
}

// The items container of a list object (the storage and its type), or nothing.
struct Items {
    // A null type means the class declares no items container; callers test this before touching
    // the storage.
    const TypeInfo* type = nullptr;
    void* storage = nullptr;
};
Items itemsOf(ObjectRef list) {
    const FieldInfo* items = list.type->listItems();
    if (!items) return {};
    // The items field may be declared in a base class, so the object pointer is first upcast to
    // that class; the field's address is only right relative to its own class.
    return {&items->type(), items->address(list.type->upcastTo(list.object, list.type->listOwner()))};
}

// ---------------------------------------------------------------- saving

TJsonValuePtr toJson(const TypeInfo& type, const void* p);
// Declared ahead because saveListItems and saveObject call each other for nested content.
void saveObject(TJsonObject& target, ObjectRef o, const Options& opt);

// Returns nullptr for a kind without a JSON form here, class references included. Each caller
// tests for it and leaves the value out, so no key or array element is written.
TJsonValuePtr toJson(const TypeInfo& type, const void* p) {
    switch (type.kind()) {
    case TypeKind::Integer:
    case TypeKind::Int64:
        return std::make_unique<TJsonNumber>(double(type.ordinal(p)));
    case TypeKind::Char:
    case TypeKind::String:
        return std::make_unique<TJsonString>(type.text(p));
    case TypeKind::Boolean:
        return MakeJsonBoolean(type.ordinal(p) != 0);
    case TypeKind::Enumeration:
        return std::make_unique<TJsonString>(type.enumName(int(type.ordinal(p))));
    case TypeKind::Set: {
        const QStringList names = type.setElementNames(uint32_t(type.ordinal(p)));
        // Written as one string, not as an array: elements a and b give "[a,b]", an empty set
        // gives "[]".
        return std::make_unique<TJsonString>(u'[' + names.join(u',') + u']');
    }
    case TypeKind::Float: {
        const double v = type.floatValue(p);
        if (type.floatType() == FloatType::Date)
            return std::make_unique<TJsonString>(PersistUtils::String_FromDate(v));
        if (type.floatType() == FloatType::DateTime)
            return std::make_unique<TJsonString>(PersistUtils::String_FromDateTime(v, nullptr, u':'));
        // JSON has no NaN or infinity. The null written instead is read back by fromJson as the
        // type's zero value.
        if (!std::isfinite(v)) return MakeJsonNull();
        return std::make_unique<TJsonNumber>(v);
    }
    case TypeKind::DynArray: {
        auto a = std::make_unique<TJsonArray>();
        // The accessors take a mutable pointer, hence the cast; the array is only read.
        void* storage = const_cast<void*>(p);
        for (int64_t i = 0, n = type.arrayLength(p); i < n; ++i)
            if (auto v = toJson(*type.elementType(), type.arrayItem(storage, i))) a->Add(std::move(v));
        return a;
    }
    case TypeKind::Record: {
        if (type.qualifiedName() == QLatin1String("System.TGUID"))
            return std::make_unique<TJsonString>(
                static_cast<const QUuid*>(p)->toString(QUuid::WithBraces).toUpper());
        const ClassInfo* record = type.classInfo();
        if (!record) return nullptr;
        auto o = std::make_unique<TJsonObject>();
        void* storage = const_cast<void*>(p);
        // Records bypass forEachField and use the plain field name as key, not keyOf; fromJson
        // looks the members up the same way.
        for (const FieldInfo& f : record->fields())
            if (!f.doNotPersist)
                if (auto v = toJson(f.type(), f.address(storage))) o->Add(f.name, std::move(v));
        return o;
    }
    default:
        return nullptr;
    }
}

void saveListItems(TJsonObject& target, ObjectRef list, bool objects, const Options& opt) {
    // The array is added before the container is looked up, so a list without one still yields an
    // empty "@Items".
    auto* array = static_cast<TJsonArray*>(target.Add(kItems, std::make_unique<TJsonArray>()));
    const Items items = itemsOf(list);
    if (!items.type) return;
    const TypeInfo& itemType = *items.type->elementType();
    for (int64_t i = 0, n = items.type->arrayLength(items.storage); i < n; ++i) {
        void* slot = items.type->arrayItem(items.storage, i);
        if (!objects) {
            if (auto v = toJson(itemType, slot)) array->Add(std::move(v));
            continue;
        }
        // Each slot gets its JSON object before the null test below, so the array stays as long as
        // the list: three slots with an empty middle one still give three elements.
        auto* itemObject = static_cast<TJsonObject*>(array->Add(std::make_unique<TJsonObject>()));
        if (opt.PersistInstanceTypeName == pitAlwaysSaveType ||
            opt.PersistInstanceTypeName == pitSaveTypeInObjectList)
            itemObject->Add(kType, std::make_unique<TJsonString>(itemType.classInfo()->qualifiedName()));
        const ObjectRef item = itemType.object(slot);
        if (!item) continue;
        // The kind comes from the declared item class, as a slot has no field attribute of its
        // own. Items that are lists themselves recurse and get their own "@Items".
        const ListAttributeKind kind = itemType.classInfo()->listAttribute().kind;
        if (kind != ListAttributeKind::None)
            saveListItems(*itemObject, item, kind == ListAttributeKind::PersistObjectList, opt);
        else if (opt.PersistInstanceData != pidNone)
            saveObject(*itemObject, item, opt);
    }
}

void saveObject(TJsonObject& target, ObjectRef o, const Options& opt) {
    forEachField(o, opt, [&](void* owner, const FieldInfo& f) {
        const QString key = keyOf(f);
        const TypeInfo& type = f.type();
        void* storage = f.address(owner);
        if (type.kind() != TypeKind::Class) {
            if (auto v = toJson(type, storage)) target.Add(key, std::move(v));
            return;
        }
        // Without the nested option only class fields that carry Persist themselves are followed.
        // The enclosing object's options decide this, not the member's own; loadObject applies the
        // same test.
        if (opt.PersistInstanceNested != pinIncludedNestedInstances && !f.hasPersist) return;
        const ObjectRef member = type.object(storage);
        if (!member) {
            target.Add(key, MakeJsonNull());
            return;
        }
        // A member's own options replace the inherited ones completely and then apply to
        // everything below it, unless a deeper field brings its own.
        const Options memberOptions =
            f.instanceOptions.empty() ? opt : Options::fromInt(f.instanceOptions.front());
        const ListAttributeKind kind = listKindOf(&f, member);
        if (kind != ListAttributeKind::None) {
            auto* child = static_cast<TJsonObject*>(target.Add(key, std::make_unique<TJsonObject>()));
            saveListItems(*child, member, kind == ListAttributeKind::PersistObjectList, memberOptions);
        } else if (memberOptions.PersistInstanceData != pidNone) {
            auto* child = static_cast<TJsonObject*>(target.Add(key, std::make_unique<TJsonObject>()));
            // pitSaveTypeInObjectList does not count here, as it concerns list items. The name is
            // that of the object's actual class, so classFor can recreate a descendant.
            if (memberOptions.PersistInstanceTypeName == pitAlwaysSaveType)
                child->Add(kType, std::make_unique<TJsonString>(member.type->qualifiedName()));
            saveObject(*child, member, memberOptions);
        }
    });
}

// ---------------------------------------------------------------- reading

void loadObject(const TJsonObject& source, ObjectRef o, const Options& opt);

// Sets the value from the JSON value, or to the type's zero value when it does not fit.
void fromJson(const TJsonValue& v, const TypeInfo& type, void* p) {
    const auto* str = v.kind() == TJsonValue::kString ? static_cast<const TJsonString*>(&v) : nullptr;
    const auto* num = v.kind() == TJsonValue::kNumber ? static_cast<const TJsonNumber*>(&v) : nullptr;
    // Zeroing first lets every early return below leave a defined value. It also means record
    // members missing from the JSON end up zero, while loadObject leaves an object's field as it
    // was when its key is missing.
    type.setZero(p);
    switch (type.kind()) {
    case TypeKind::Integer:
    case TypeKind::Int64:
        // Converting a double outside the int64 range is undefined in C++, and the limit lies just
        // under 2^63 (about 9.223e18). Fractions are cut off: 3.9 becomes 3.
        if (num && std::isfinite(num->Value) && std::fabs(num->Value) < 9.2e18)
            type.setOrdinal(p, int64_t(num->Value));
        return;
    case TypeKind::Char:
        if (str && !str->Value.isEmpty()) type.setText(p, str->Value);
        return;
    case TypeKind::String:
        if (str) type.setText(p, str->Value);
        return;
    case TypeKind::Boolean:
        type.setOrdinal(p, v.kind() == TJsonValue::kTrue);
        return;
    case TypeKind::Enumeration: {
        // -1 stands for no match. Names compare without case, numbers are taken as ordinals, and
        // anything out of range keeps the zero value.
        int64_t ordinal = -1;
        if (num && std::isfinite(num->Value)) ordinal = int64_t(num->Value);
        if (str)
            for (int i = 0; i < type.enumCount(); ++i)
                if (type.enumName(i).compare(str->Value, Qt::CaseInsensitive) == 0) ordinal = i;
        if (ordinal >= 0 && ordinal < type.enumCount()) type.setOrdinal(p, ordinal);
        return;
    }
    case TypeKind::Set: {
        if (!str) return;
        QString text = str->Value;
        // Brackets are optional: "[a,b]" has 5 characters, so mid(1, 3) leaves "a,b", and a bare
        // "a,b" works too. Names are not trimmed, and unknown ones are skipped.
        if (text.startsWith(u'[') && text.endsWith(u']') && text.size() >= 2)
            text = text.mid(1, text.size() - 2);
        uint32_t bits = 0;
        const TypeInfo& element = *type.elementType();
        // Element i sets bit i, so the second and third names give binary 110, which is 6. The
        // bound of 32 keeps the shift within the width of the mask.
        for (const QString& name : text.split(u',', Qt::SkipEmptyParts))
            for (int i = 0; i < element.enumCount() && i < 32; ++i)
                if (element.enumName(i).compare(name, Qt::CaseInsensitive) == 0) bits |= 1u << i;
        type.setOrdinal(p, bits);
        return;
    }
    case TypeKind::Float: {
        if (str && type.floatType() == FloatType::Date)
            type.setFloatValue(p, PersistUtils::String_ToDate(str->Value));
        if (str && type.floatType() == FloatType::DateTime)
            type.setFloatValue(p, PersistUtils::String_ToDateTime(str->Value));
        // Applies to date types as well: a number is stored as the raw value, without text
        // conversion. A string for an ordinary float is ignored and leaves zero.
        if (num) type.setFloatValue(p, num->Value);
        return;
    }
    case TypeKind::DynArray: {
        if (v.kind() != TJsonValue::kArray) return;
        const auto& items = static_cast<const TJsonArray&>(v).Items;
        // The slots must exist before arrayItem can address them in the loop.
        type.setArrayLength(p, int64_t(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i)
            fromJson(*items[i], *type.elementType(), type.arrayItem(p, int64_t(i)));
        return;
    }
    case TypeKind::Record: {
        if (type.qualifiedName() == QLatin1String("System.TGUID")) {
            if (str) *static_cast<QUuid*>(p) = QUuid::fromString(str->Value);
            return;
        }
        const ClassInfo* record = type.classInfo();
        if (!record || v.kind() != TJsonValue::kObject) return;
        const auto& object = static_cast<const TJsonObject&>(v);
        for (const FieldInfo& f : record->fields())
            if (!f.doNotPersist)
                if (const TJsonValue* fv = object.Get(f.name)) fromJson(*fv, f.type(), f.address(p));
        return;
    }
    default:
        return;
    }
}

// The class named under "@Type" when it is the declared class or a descendant, else the declared class.
const ClassInfo* classFor(const TJsonObject& source, const ClassInfo* declared) {
    const TJsonValue* name = source.Get(kType);
    if (!name || name->kind() != TJsonValue::kString) return declared;
    const ClassInfo* found = persistence::findClass(static_cast<const TJsonString*>(name)->Value);
    // The descendant test keeps a name in the data from putting an object of an unrelated class
    // into a field or list typed for the declared one.
    return found && found->inheritsFrom(declared) ? found : declared;
}

void loadListItems(const TJsonObject& source, ObjectRef list, bool objects, bool clear, const Options& opt) {
    const Items items = itemsOf(list);
    if (!items.type) return;
    // Happens before "@Items" is looked up, so with the flag set a missing array leaves the list
    // empty; without it the old content stays.
    if (clear) items.type->setArrayLength(items.storage, 0);
    const TJsonArray* array = source.GetArray(kItems);
    if (!array) return;
    const TypeInfo& itemType = *items.type->elementType();
    if (!objects) {
        items.type->setArrayLength(items.storage, int64_t(array->Items.size()));
        for (std::size_t i = 0; i < array->Items.size(); ++i)
            fromJson(*array->Items[i], itemType, items.type->arrayItem(items.storage, int64_t(i)));
        return;
    }
    // Items are completed here first and reach the list only after all have loaded. Until then
    // this function has to destroy them if something throws.
    std::vector<ObjectRef> loaded;
    try {
        for (const auto& element : array->Items) {
            // Elements that are not objects are skipped without leaving a gap: an object, a number
            // and another object give a list of two.
            if (element->kind() != TJsonValue::kObject) continue;
            const auto& object = static_cast<const TJsonObject&>(*element);
            const ObjectRef item = classFor(object, itemType.classInfo())->create();
            if (!item) continue;
            // Recorded before its fields are read, so an item that fails halfway is destroyed with
            // the others.
            loaded.push_back(item);
            loadObject(object, item, opt);
        }
    } catch (...) {
        for (ObjectRef o : loaded)
            o.type->destroy(o);
        throw;
    }
    items.type->setArrayLength(items.storage, int64_t(loaded.size()));
    for (std::size_t i = 0; i < loaded.size(); ++i)
        itemType.setObject(items.type->arrayItem(items.storage, int64_t(i)), loaded[i]);
}

void loadObject(const TJsonObject& source, ObjectRef o, const Options& opt) {
    forEachField(o, opt, [&](void* owner, const FieldInfo& f) {
        const QString key = keyOf(f);
        const TypeInfo& type = f.type();
        void* storage = f.address(owner);
        const TJsonValue* value = source.Get(key);
        if (type.kind() != TypeKind::Class) {
            if (value) fromJson(*value, type, storage);
            return;
        }
        if (opt.PersistInstanceNested != pinIncludedNestedInstances && !f.hasPersist) return;
        const TJsonObject* child = source.GetObject(key);
        ObjectRef member = type.object(storage);
        // A member is created only when the field is empty, the options ask for it and the JSON
        // has an object for it. Existing members are filled in place.
        if (!member && opt.PersistInstanceCreate == picCreateIfNil && child) {
            if (const ObjectRef created = classFor(*child, type.classInfo())->create()) {
                type.setObject(storage, created);
                member = type.object(storage);
            }
        }
        // Without a JSON object under the key, an existing member keeps its content.
        if (!member || !child) return;
        const Options memberOptions =
            f.instanceOptions.empty() ? opt : Options::fromInt(f.instanceOptions.front());
        const ListAttributeKind kind = listKindOf(&f, member);
        if (kind != ListAttributeKind::None)
            loadListItems(*child, member, kind == ListAttributeKind::PersistObjectList,
                          clearFlagOf(&f, member), memberOptions);
        else if (memberOptions.PersistInstanceData != pidNone)
            loadObject(*child, member, memberOptions);
    });
}

} // namespace

// The caller's behavior picks object or list form for the root; the class's list attribute is not
// consulted. A null source leaves the target as it was.
void Object_ToJson(ObjectRef aSource, TJsonObject& aTarget, TPersistInstanceBehavior aBehavior,
                   uint32_t aInstanceOptions) {
    if (!aSource) return;
    const Options opt = Options::fromInt(aInstanceOptions);
    if (aBehavior == pibObject)
        saveObject(aTarget, aSource, opt);
    else
        saveListItems(aTarget, aSource, aBehavior == pibObjectList, opt);
}

void Object_LoadFromJson(const TJsonObject& aSource, ObjectRef aTarget, TPersistInstanceBehavior aBehavior,
                         uint32_t aInstanceOptions) {
    if (!aTarget) return;
    const Options opt = Options::fromInt(aInstanceOptions);
    // The behavior must match the one used for saving, since a list is read only from "@Items" and
    // an object only from its field keys.
    if (aBehavior == pibObject)
        loadObject(aSource, aTarget, opt);
    else
        loadListItems(aSource, aTarget, aBehavior == pibObjectList, false, opt);
}

QByteArray Json_SaveToBytes(const TJsonObject& aSource, uint16_t aSaveOptions) {
    const TPersistSaveOptions o = TPersistSaveOptions::fromInt(aSaveOptions);
    const bool known = o.Text == psoCompact || o.Text == psoPrettyPrint;
    const QByteArray utf8 = known ? JsonDocument::Print(aSource, o.Text == psoPrettyPrint) : QByteArray();
    if (o.Compression == pscCompressed) return PersistContainer::Compress(utf8);
    if (o.Compression == pscUncompressed) return utf8;
    return QByteArray();
}

std::unique_ptr<TJsonObject> Json_LoadFromBytes(const QByteArray& aBytes) {
    QByteArray text;
    // Four tag bytes are skipped, so five is the smallest size that leaves anything to inflate. If
    // inflating fails, text stays empty and the original bytes go to the parser.
    if (aBytes.size() >= 5 && PersistContainer::HasTag(aBytes.constData(), aBytes.size()))
        if (auto inflated = PersistContainer::Inflate(aBytes.constData() + 4, aBytes.size() - 4))
            text = *inflated;
    return JsonDocument::Parse(text.isEmpty() ? aBytes : text);
}

void Object_SaveToFile(ObjectRef aSource, const QString& aFile, TPersistInstanceBehavior aBehavior,
                       uint16_t aSaveOptions, uint32_t aInstanceOptions) {
    // The whole tree and its bytes are built before the file is touched, so an exception during
    // conversion leaves an existing file unchanged.
    TJsonObject root;
    Object_ToJson(aSource, root, aBehavior, aInstanceOptions);
    PersistUtils::SaveBytesToFile(aFile, Json_SaveToBytes(root, aSaveOptions));
}

bool Object_LoadFromFile(const QString& aFile, ObjectRef aTarget, TPersistInstanceBehavior aBehavior,
                         uint32_t aInstanceOptions) {
    QFile file(aFile);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return false;
    // The file is parsed completely before the target is changed, so a false result means the
    // target was not modified.
    const auto root = Json_LoadFromBytes(file.readAll());
    if (!root) return false;
    Object_LoadFromJson(*root, aTarget, aBehavior, aInstanceOptions);
    return true;
}

} // namespace vAvodedoruzi
