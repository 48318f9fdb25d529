#pragma once
// The error the kernel's lists raise for an index outside their range.
#include "platform/Exception.h"

class EListIndexOutOfRange : public Exception {
public:
    explicit EListIndexOutOfRange(long long aIndex);
};
