// The automatic list handling: a list class (declared with listItems) is written as an object whose items
// key holds the array of its items, followed by the list class's own Persist fields; or, in the compact
// form, as the array alone.
#include "persistence/Persist.h"
#include "persistence/PersistWriter.h"

using persistence::ListAttribute;
using persistence::ListAttributeKind;
using persistence::TypeKind;

namespace {

// Metadata keys that writeList uses on tree nodes when a compact list has no key of its own.
const QString kOverrideTag = QStringLiteral("XmlObjectKeyOverrideTageName");
const QString kItemTag = QStringLiteral("XmlArrayItemTagName");

// The attribute on the member, else on the object's class; exact kind only.
const ListAttribute* findAttribute(ListAttributeKind kind, const FieldInfo* aField, ObjectRef aInstance) {
    // An attribute of another kind on the member does not end the search: the class's attribute is
    // still considered for the kind asked.
    if (aField && aField->list.kind == kind) return &aField->list;
    if (aInstance.type->listAttribute().kind == kind) return &aInstance.type->listAttribute();
    return nullptr;
}

// The items of a list object: their container, its item type, and reading them back.
class ListItems {
public:
    // The items are declared by the class listOwner names, so the object pointer is moved to that
    // base before their address is taken. Keeps references to the engine and the type, and a
    // pointer into the list object, all of which must outlive this helper.
    ListItems(TPersist& persist, ObjectRef list, const FieldInfo& items, bool objectItems)
        : FPersist(persist), FItemsType(items.type()),
          FStorage(items.address(list.type->upcastTo(list.object, list.type->listOwner()))),
          FObjectItems(objectItems) {}

    const TypeInfo& type() const { return FItemsType; }
    void* storage() const { return FStorage; }
    int64_t count() const { return FItemsType.arrayLength(FStorage); }
    bool objectItems() const { return FObjectItems; }

    // Replaces the items by those read from the nodes.
    void load(const std::vector<TPersistValue*>& nodes, TPersistInstanceOptions options) {
        const TypeInfo& itemType = *FItemsType.elementType();
        if (!FObjectItems) {
            // Emptied before it is sized, so that no slot carries over an item of the old content.
            FItemsType.setArrayLength(FStorage, 0);
            FItemsType.setArrayLength(FStorage, int64_t(nodes.size()));
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                // The index is on the path while the item is read, so that a problem can be
                // reported with its place in the list.
                FPersist.Path_Push(qsizetype(i));
                void* slot = FItemsType.arrayItem(FStorage, int64_t(i));
                // Gives the slot a defined value in case TryToValue does not store one.
                itemType.setZero(slot);
                FPersist.TryToValue(nodes[i], itemType, slot, nullptr);
                FPersist.Path_Pop();
            }
            return;
        }
        // Objects are loaded completely before the list is touched: if one raises, the list still
        // holds its former items.
        std::vector<ObjectRef> loaded;
        try {
            for (TPersistValue* node : nodes) {
                auto* object = node->as<TPersistValue_Object>();
                // Nodes that are no objects are passed over and the list closes up: an object, a
                // null and an object give two items, reported as 0 and 1. The index on the path
                // counts loaded items, not nodes.
                if (!object) continue;
                const ObjectRef item =
                    FPersist.CreateInstance(FPersist.Load_TypeAsClass(object, itemType.classInfo()));
                if (!item) continue;
                // Recorded before its values are read, so that the handler below also destroys an
                // item that failed halfway.
                loaded.push_back(item);
                FPersist.Path_Push(qsizetype(loaded.size() - 1));
                FPersist.Object_LoadFromPersistObject(object, item, options);
                FPersist.Path_Pop();
            }
        } catch (...) {
            // Nothing has been handed to the list yet, so these instances have no other owner.
            for (ObjectRef o : loaded)
                o.type->destroy(o);
            throw;
        }
        FItemsType.setArrayLength(FStorage, 0);
        FItemsType.setArrayLength(FStorage, int64_t(loaded.size()));
        for (std::size_t i = 0; i < loaded.size(); ++i)
            itemType.setObject(FItemsType.arrayItem(FStorage, int64_t(i)), loaded[i]);
    }

private:
    TPersist& FPersist;
    const TypeInfo& FItemsType;
    void* FStorage;
    bool FObjectItems;
};

// The children of an object standing where an array is expected; used only with
// AllowLoadFromUntyped.
std::vector<TPersistValue*> naturallyOrdered(const TPersistValue_Object* object) {
    return object->GetAll<TPersistValue>(true);
}

} // namespace

// Decides whether an instance is treated as a list, and in which form; writeList and loadList both
// ask it, so the same attributes and options are needed to read back what was written. False
// leaves aEffective as it was.
bool TPersist::listHandlingOf(ObjectRef aInstance, const FieldInfo* aField, ListAttribute& aEffective) const {
    // PersistList is tried first and wins where both kinds apply. An unmarked class that is only
    // an object list fails the first round and gets PersistObjectList in the second, with
    // AutoList_Compact choosing the form. With AutoList_RequireAttributes an unmarked list is not
    // handled at all.
    for (const ListAttributeKind kind :
         {ListAttributeKind::PersistList, ListAttributeKind::PersistObjectList}) {
        const ListAttribute* attribute = findAttribute(kind, aField, aInstance);
        const bool isThatList = kind == ListAttributeKind::PersistObjectList ? aInstance.type->isObjectList()
                                                                             : aInstance.type->isList();
        if (!attribute && (fOptions.AutoList_RequireAttributes || !isThatList)) continue;
        aEffective = attribute ? *attribute : ListAttribute{kind, true, fOptions.AutoList_Compact};
        return true;
    }
    return false;
}

const FieldInfo& TPersist::checkedListItems(const ListAttribute& aHandling, ObjectRef aInstance,
                                            const QString& aKey, const FieldInfo* aField) {
    // The kind may come from an attribute rather than from the class, so it is compared with the
    // class before its items are used.
    if (aHandling.kind == ListAttributeKind::PersistObjectList)
        Diag_WarnIfNotObjectList(aInstance, aKey, aField);
    else
        Diag_WarnIfNotList(aInstance, aKey, aField);
    const FieldInfo* items = aInstance.type->listItems();
    if (!items) // marked as a list, but the class declares no items: a declaration fault
        throw EPersistAssertion(QStringLiteral("ListInfo invalid: ") + aInstance.type->qualifiedName());
    return *items;
}

// A null aKey means an array element; otherwise the item is written as a member of the current
// object under that key.
void TPersist::writeListItem(TPersistWriter& w, const QString* aKey, const TypeInfo& aItems, void* aStorage,
                             int64_t aIndex, bool aObjectItems, TPersistInstanceOptions aOptions) {
    Path_Push(qsizetype(aIndex));
    const TypeInfo& itemType = *aItems.elementType();
    void* slot = aItems.arrayItem(aStorage, aIndex);
    if (!aObjectItems) {
        // When no value was written, the key is taken back; an array element has no key to remove.
        if (!writeValue(w, aKey, itemType, slot, nullptr) && aKey) w.Remove(*aKey);
    } else if (const ObjectRef item = itemType.object(slot); !item) {
        // An empty slot is written as null, which keeps the later items at their index in the
        // stored array.
        if (aKey) w.Key(*aKey);
        w.Null();
    } else {
        // Objects by their own class, with the type key last when asked.
        if (aKey) w.Key(*aKey);
        writeRootObject(w, item, aOptions, aOptions.PersistInstanceTypeName == pitSaveTypeInObjectList);
    }
    Path_Pop();
}

// Returns false, with nothing written, when the instance is not handled as a list, so the caller
// can write it another way.
bool TPersist::writeList(TPersistWriter& w, const QString& aKey, ObjectRef aInstance, const FieldInfo* aField,
                         TPersistInstanceOptions aOptions) {
    ListAttribute effective;
    if (!listHandlingOf(aInstance, aField, effective)) return false;
    const ListItems list(*this, aInstance, checkedListItems(effective, aInstance, aKey, aField),
                         effective.kind == ListAttributeKind::PersistObjectList);
    const int64_t n = list.count();
    // Items 7 and 8 under the key "L" become "L": [7, 8]. The compact form has no place for the
    // list's own fields.
    if (effective.compact && !aKey.isEmpty()) {
        w.Key(aKey);
        w.BeginArray();
        for (int64_t i = 0; i < n; ++i)
            writeListItem(w, nullptr, list.type(), list.storage(), i, list.objectItems(), aOptions);
        w.EndArray();
    } else if (effective.compact) {
        // Without a key there is no array to open, so the items become members "0", "1" and so on
        // of the current object. The metadata is set only where the writer has a node, and an
        // override already present is kept.
        if (TPersistValue* parent = w.CurrentNode(); parent && !parent->Meta_HasKey(kOverrideTag)) {
            QString tag;
            parent->Meta_Add(kOverrideTag,
                             parent->Meta_TryGetValue(kItemTag, tag) ? tag : QStringLiteral("item"));
        }
        for (int64_t i = 0; i < n; ++i) {
            const QString key = QString::number(i);
            writeListItem(w, &key, list.type(), list.storage(), i, list.objectItems(), aOptions);
        }
    } else {
        const auto fill = [&](TPersistWriter& o) {
            if (aOptions.PersistInstanceTypeName == pitAlwaysSaveType) writeTypeName(o, aInstance.type);
            // Taken before BeginArray, after which CurrentNode is the array; the array node then
            // receives the object's metadata.
            TPersistValue* target = o.CurrentNode();
            o.Key(fOptions.NameItemsArray);
            o.BeginArray();
            if (target) o.CurrentNode()->Meta_Assign(target);
            for (int64_t i = 0; i < n; ++i)
                writeListItem(o, nullptr, list.type(), list.storage(), i, list.objectItems(), aOptions);
            o.EndArray();
            writeInstanceValues(o, aInstance, aOptions, false);
        };
        // A list without a key fills the object that is already open; opening another would nest
        // it one level too deep.
        if (aKey.isEmpty()) {
            fill(w);
        } else {
            w.Key(aKey);
            writeObjectValue(w, w.WritesText() && distinctKeys(aInstance.type, aOptions, KeySet::ListFields),
                             fill);
        }
    }
    return true;
}

bool TPersist::loadList(TPersistValue_Object* aParent, const QString& aKey, ObjectRef aInstance,
                        const FieldInfo* aField, TPersistInstanceOptions aOptions) {
    ListAttribute effective;
    // False means that this is no list and nothing was read. From here on the result is true even
    // when data is missing, since the list has been dealt with.
    if (!listHandlingOf(aInstance, aField, effective)) return false;
    ListItems list(*this, aInstance, checkedListItems(effective, aInstance, aKey, aField),
                   effective.kind == ListAttributeKind::PersistObjectList);
    const QString& itemsKey = fOptions.NameItemsArray;
    const bool required = fOptions.Validation_AllFieldsOrPropsRequired;
    if (effective.compact) {
        // When the node is absent or of an unusable kind, load is not called and the list keeps
        // its items.
        TPersistValue* node = aParent->Get_Value(aKey);
        if (auto* array = node ? node->as<TPersistValue_Array>() : nullptr)
            list.load(array->GetAll<TPersistValue>(), aOptions);
        else if (auto* keyed = node ? node->as<TPersistValue_Object>() : nullptr;
                 keyed && fOptions.AllowLoadFromUntyped)
            list.load(naturallyOrdered(keyed), aOptions);
        else if (required)
            Validation_RequiredFieldOrPropMissing(aInstance.type, aKey, aField);
        return true;
    }
    TPersistValue_Object* source = aKey.isEmpty() ? aParent : aParent->Get_Object(aKey);
    if (!source) {
        if (required) Validation_RequiredFieldOrPropMissing(aInstance.type, aKey, aField);
        return true;
    }
    // The type name and the items are not among the list's own fields, so they are excluded here
    // lest validation count them as unused data.
    source->ExcludeKeyFromValidation(fOptions.NameTypeString);
    source->ExcludeKeyFromValidation(itemsKey);
    if (TPersistValue_Array* array = source->Get_Array(itemsKey)) {
        list.load(array->GetAll<TPersistValue>(), aOptions);
    } else if (TPersistValue_Object* keyed = source->Get_Object(itemsKey);
               keyed && fOptions.AllowLoadFromUntyped) {
        list.load(naturallyOrdered(keyed), aOptions);
    } else {
        if (required) Validation_RequiredFieldOrPropMissing(aInstance.type, itemsKey, aField);
        // The object is there but has no usable items, so the list is emptied; when the whole
        // object is missing, above, it keeps its content.
        list.load({}, aOptions);
    }
    // The list class's own fields come after the items, in the order writeList stores them.
    Load_InstanceValues(source, aInstance, aOptions, false);
    return true;
}
