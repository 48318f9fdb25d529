/*
 * Declares how a text list is persisted, under its "FList" field.
 */
#include "model/StringList.h"

void declarePersistType(persistence::TypeBuilder<TStringList>& t) {
    t.name(QStringLiteral("Classes.TStringList"));
    PERSIST_FIELD(t, FList);
}
