#pragma once
// The base of every parameter class of a position: one virtual operation, Assign, which each descendant
// overrides to copy its fields from a source of its own class (any other source is ignored).
#include "persistence/TypeRegistry.h"

class TCustomParameter {
public:
    virtual ~TCustomParameter() = default;
    virtual void Assign(const TCustomParameter& aSource) = 0;
};
void declarePersistType(persistence::TypeBuilder<TCustomParameter>& t);
