#pragma once
// The errors of the design model's lists.
#include "platform/Exception.h"

// An index outside the list (the error the object lists raise).
class EArgumentOutOfRangeException : public Exception {
public:
    using Exception::Exception;
};

// Raises EArgumentOutOfRangeException unless 0 <= aIndex <= aLimit.
void CheckListIndex(long long aIndex, long long aLimit);
