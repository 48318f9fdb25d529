#pragma once
// Exceptions of the foundation's programming-error checks, named as the run-time library names them.
#include "platform/Exception.h"

// A broken internal assumption (an unknown unit, a negative number of decimal places).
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
