/*
 * Declares the abstract parameter base to persistence, with no fields.
 */
#include "model/CustomParameter.h"

void declarePersistType(persistence::TypeBuilder<TCustomParameter>& t) {
    t.name(QStringLiteral("CustomParameter.TCustomParameter"));
}
