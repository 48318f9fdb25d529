#pragma once
// The member walk both object persistences share (internal).
#include "persistence/PersistTypes.h"
#include "persistence/TypeRegistry.h"

namespace persistence {

// The classes whose fields the data part selects, most derived first, each with the object as that class.
template <class F> void forEachFieldSet(ObjectRef aInstance, TPersistInstanceOptions aOptions, F&& visit) {
    if (aOptions.PersistInstanceData != pidFields && aOptions.PersistInstanceData != pidDeclaredFields)
        return;
    void* object = aInstance.object;
    for (const ClassInfo* c = aInstance.type; c && object; c = c->parent()) {
        for (const FieldInfo& field : c->fields())
            visit(ObjectRef{object, c}, field);
        if (aOptions.PersistInstanceData == pidDeclaredFields) break;
        object = c->parent() ? c->upcastTo(object, c->parent()) : nullptr;
    }
}

} // namespace persistence
