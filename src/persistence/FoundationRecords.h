#pragma once
// Declarations of the foundation's quantity value records: "FValue" and "FUnit" (the unit's name); the
// change callback "FOnChange" is declared too but, as a callback, never written and empty after a read.
#include "foundation/CustomValue.h"
#include "persistence/TypeRegistry.h"

template <typename TUnit, typename TValue, typename TQuantity>
void declarePersistType(persistence::TypeBuilder<CustomValue<TUnit, TValue, TQuantity>>& t) {
    t.name(QStringLiteral("CustomUnits.CustomValue<") + persistence::typeInfo<TUnit>().qualifiedName() +
           u'>');
    PERSIST_FIELD(t, FValue);
    PERSIST_FIELD(t, FUnit);
    PERSIST_FIELD(t, FOnChange);
}
