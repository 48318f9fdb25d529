/*
 * Builds the message that carries the offending index as given.
 */
#include "cad/geometry/ListIndexError.h"

EListIndexOutOfRange::EListIndexOutOfRange(long long aIndex)
    : Exception(QStringLiteral("Argument out of range (index %1)").arg(aIndex)) {}
