/*
 * Copies and persists one flag, FIsTR17080; assigning from a source of another type leaves it
 * unchanged.
 */
#include "model/ParameterLaengszug.h"

void TParameterLaengszug::Assign(const TCustomParameter& aSource) {
    if (const auto* source = dynamic_cast<const TParameterLaengszug*>(&aSource))
        FIsTR17080 = source->FIsTR17080;
}

void declarePersistType(persistence::TypeBuilder<TParameterLaengszug>& t) {
    t.name(QStringLiteral("ParameterLaengszug.TParameterLaengszug")).parent<TCustomParameter>();
    PERSIST_FIELD(t, FIsTR17080);
}
