#pragma once
// The run-time errors the program's checks raise, named as the run-time library names them.
#include "platform/Exception.h"

// A broken internal assumption or precondition (an unknown unit, a container used out of its rules).
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

// An argument outside its documented range.
class EInvalidArgument : public Exception {
public:
    using Exception::Exception;
};

// An operation that the type does not offer.
class ENotImplemented : public Exception {
public:
    using Exception::Exception;
};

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
