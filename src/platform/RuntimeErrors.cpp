/*
 * Formats the offending index into the message, which alone carries it.
 */
#include "platform/RuntimeErrors.h"

EListIndexOutOfRange::EListIndexOutOfRange(long long aIndex)
    : Exception(QStringLiteral("Argument out of range (index %1)").arg(aIndex)) {}
