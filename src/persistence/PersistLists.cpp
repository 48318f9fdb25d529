// The automatic list handling: a list class (declared with listItems) is written as an object whose items
// key holds the array of its items, followed by the list class's own Persist fields; or, in the compact
// form, as the array alone.
#include "persistence/Persist.h"

using persistence::ListAttribute;
using persistence::ListAttributeKind;
using persistence::TypeKind;

namespace {

const QString kOverrideTag = QStringLiteral("XmlObjectKeyOverrideTageName");
const QString kItemTag = QStringLiteral("XmlArrayItemTagName");

// The attribute on the member, else on the object's class; exact kind only.
const ListAttribute* findAttribute(ListAttributeKind kind, const FieldInfo* aField, ObjectRef aInstance) {
    if (aField && aField->list.kind == kind) return &aField->list;
    if (aInstance.type->listAttribute().kind == kind) return &aInstance.type->listAttribute();
    return nullptr;
}

class ListWriter {
public:
    ListWriter(TPersist& persist, ObjectRef list, const FieldInfo& items, bool objectItems)
        : FPersist(persist), FItemsType(items.type()),
          FStorage(items.address(list.type->upcastTo(list.object, list.type->listOwner()))),
          FObjectItems(objectItems) {}

    int64_t count() const { return FItemsType.arrayLength(FStorage); }

    // One item as a node (objects by their own class, with the type key last when asked).
    TPersistValuePtr itemNode(int64_t i, TPersistInstanceOptions options) {
        const TypeInfo& itemType = *FItemsType.elementType();
        void* slot = FItemsType.arrayItem(FStorage, i);
        if (!FObjectItems) return FPersist.FromValue(itemType, slot, nullptr);
        const ObjectRef item = itemType.object(slot);
        if (!item) return std::make_unique<TPersistValue_Null>(&FPersist);
        auto node = std::make_unique<TPersistValue_Object>(&FPersist);
        FPersist.Object_SaveToPersistObject(item, node.get(), options);
        if (options.PersistInstanceTypeName == pitSaveTypeInObjectList) node->Persist_TypeName(item.type->qualifiedName());
        return node;
    }

    void writeArray(TPersistValue_Array* array, TPersistInstanceOptions options) {
        for (int64_t i = 0, n = count(); i < n; ++i) {
            FPersist.Path_Push(qsizetype(i));
            array->Add_PersistValue(itemNode(i, options));
            FPersist.Path_Pop();
        }
    }

    void writeKeyed(TPersistValue_Object* object, TPersistInstanceOptions options) {
        for (int64_t i = 0, n = count(); i < n; ++i) {
            FPersist.Path_Push(qsizetype(i));
            object->Add_PersistValue(QString::number(i), itemNode(i, options));
            FPersist.Path_Pop();
        }
    }

    // Replaces the items by those read from the nodes.
    void load(const std::vector<TPersistValue*>& nodes, TPersistInstanceOptions options) {
        const TypeInfo& itemType = *FItemsType.elementType();
        if (!FObjectItems) {
            FItemsType.setArrayLength(FStorage, 0);
            FItemsType.setArrayLength(FStorage, int64_t(nodes.size()));
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                FPersist.Path_Push(qsizetype(i));
                void* slot = FItemsType.arrayItem(FStorage, int64_t(i));
                itemType.setZero(slot);
                FPersist.TryToValue(nodes[i], itemType, slot, nullptr);
                FPersist.Path_Pop();
            }
            return;
        }
        std::vector<ObjectRef> loaded;
        try {
            for (TPersistValue* node : nodes) {
                auto* object = node->as<TPersistValue_Object>();
                if (!object) continue;
                const ObjectRef item = FPersist.CreateInstance(FPersist.Load_TypeAsClass(object, itemType.classInfo()));
                if (!item) continue;
                loaded.push_back(item);
                FPersist.Path_Push(qsizetype(loaded.size() - 1));
                FPersist.Object_LoadFromPersistObject(object, item, options);
                FPersist.Path_Pop();
            }
        } catch (...) {
            for (ObjectRef o : loaded) o.type->destroy(o);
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

std::vector<TPersistValue*> naturallyOrdered(const TPersistValue_Object* object) {
    return object->GetAll<TPersistValue>(true);
}

} // namespace

bool TPersist::offerToListHandlers(TPersistValue_Object* aParent, const QString& aKey, ObjectRef aInstance,
                                   const FieldInfo* aField, TPersistInstanceOptions aOptions, bool aLoad) {
    for (const ListAttributeKind kind : {ListAttributeKind::PersistList, ListAttributeKind::PersistObjectList}) {
        const bool objectList = kind == ListAttributeKind::PersistObjectList;
        const ListAttribute* attribute = findAttribute(kind, aField, aInstance);
        const bool isThatList = objectList ? aInstance.type->isObjectList() : aInstance.type->isList();
        if (!attribute && (fOptions.AutoList_RequireAttributes || !isThatList)) continue;
        if (objectList)
            Diag_WarnIfNotObjectList(aInstance, aKey, aField);
        else
            Diag_WarnIfNotList(aInstance, aKey, aField);
        const FieldInfo* items = aInstance.type->listItems();
        if (!items) // marked as a list, but the class declares no items: a declaration fault
            throw EPersistAssertion(QStringLiteral("ListInfo invalid: ") + aInstance.type->qualifiedName());
        ListAttribute effective{kind, true, fOptions.AutoList_Compact};
        if (attribute) effective = *attribute;
        ListWriter list(*this, aInstance, *items, objectList);
        const QString& itemsKey = fOptions.NameItemsArray;

        if (!aLoad) {
            if (effective.compact && !aKey.isEmpty()) {
                list.writeArray(aParent->Add_Array(aKey), aOptions);
            } else if (effective.compact) {
                if (!aParent->Meta_HasKey(kOverrideTag)) {
                    QString tag;
                    aParent->Meta_Add(kOverrideTag, aParent->Meta_TryGetValue(kItemTag, tag) ? tag : QStringLiteral("item"));
                }
                list.writeKeyed(aParent, aOptions);
            } else {
                TPersistValue_Object* target = aKey.isEmpty() ? aParent : aParent->Add_Object(aKey);
                if (aOptions.PersistInstanceTypeName == pitAlwaysSaveType)
                    target->Persist_TypeName(aInstance.type->qualifiedName());
                TPersistValue_Array* array = target->Add_Array(itemsKey);
                array->Meta_Assign(target);
                list.writeArray(array, aOptions);
                Persist_InstanceValues(target, aInstance, aOptions, false);
            }
            return true;
        }

        const bool required = fOptions.Validation_AllFieldsOrPropsRequired;
        if (effective.compact) {
            TPersistValue* node = aParent->Get_Value(aKey);
            if (auto* array = node ? node->as<TPersistValue_Array>() : nullptr)
                list.load(array->GetAll<TPersistValue>(), aOptions);
            else if (auto* keyed = node ? node->as<TPersistValue_Object>() : nullptr; keyed && fOptions.AllowLoadFromUntyped)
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
        source->ExcludeKeyFromValidation(fOptions.NameTypeString);
        source->ExcludeKeyFromValidation(itemsKey);
        if (TPersistValue_Array* array = source->Get_Array(itemsKey)) {
            list.load(array->GetAll<TPersistValue>(), aOptions);
        } else if (TPersistValue_Object* keyed = source->Get_Object(itemsKey); keyed && fOptions.AllowLoadFromUntyped) {
            list.load(naturallyOrdered(keyed), aOptions);
        } else {
            if (required) Validation_RequiredFieldOrPropMissing(aInstance.type, itemsKey, aField);
            list.load({}, aOptions);
        }
        Load_InstanceValues(source, aInstance, aOptions, false);
        return true;
    }
    return false;
}
