#pragma once
// The member walk both object persistences share (internal).
#include "persistence/PersistTypes.h"
#include "persistence/TypeRegistry.h"

namespace persistence {

// The members the data part selects (fields or published properties), the class's own first, then each
// ancestor's, each with the object as its declaring class.
template <class F> void forEachFieldSet(ObjectRef aInstance, TPersistInstanceOptions aOptions, F&& visit) {
    const uint8_t data = aOptions.PersistInstanceData;
    const bool fields = data == pidFields || data == pidDeclaredFields;
    if (!fields && data != pidProperties && data != pidDeclaredProperties) return;
    const bool declaredOnly = data == pidDeclaredFields || data == pidDeclaredProperties;
    void* object = aInstance.object;
    for (const ClassInfo* c = aInstance.type; c && object; c = c->parent()) {
        for (const FieldInfo& field : fields ? c->fields() : c->properties())
            visit(ObjectRef{object, c}, field);
        if (declaredOnly) break;
        object = c->parent() ? c->upcastTo(object, c->parent()) : nullptr;
    }
}

} // namespace persistence
