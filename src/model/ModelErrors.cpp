/*
 * Rejects a list index outside an inclusive range; with limit -1 every index raises.
 */
#include "model/ModelErrors.h"

void CheckListIndex(long long aIndex, long long aLimit) {
    if (aIndex < 0 || aIndex > aLimit)
        throw EArgumentOutOfRangeException(
            QStringLiteral("List index %1 out of range 0..%2").arg(aIndex).arg(aLimit));
}
