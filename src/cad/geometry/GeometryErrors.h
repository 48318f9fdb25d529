#pragma once
// The errors the geometry kernel raises, named after the run-time errors they stand for.
#include "platform/Exception.h"

namespace geometry {

// An index outside a list's range.
class EListIndexOutOfRange : public Exception {
public:
    explicit EListIndexOutOfRange(long long aIndex);
};

// A numeric operation that cannot be carried out (sizes that do not fit, a singular system).
class EMathError : public Exception {
public:
    using Exception::Exception;
};

// A division by zero that the operation checks for.
class EZeroDivide : public EMathError {
public:
    using EMathError::EMathError;
};

// A broken precondition of the kernel's containers.
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

} // namespace geometry
