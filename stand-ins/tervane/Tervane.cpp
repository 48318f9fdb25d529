// The one export of Tervane.so. No C++ exception leaves it.
#include "TervaneCalculation.h"

#include "platform/SysStringQt.h"

extern "C" __attribute__((visibility("default"))) int32_t calc(const char16_t* in, char16_t** out,
                                                               int32_t index, int32_t /*flag*/) {
    try {
        QString answer;
        const int32_t code = tervane::calculate(fromSysString(in), index, answer);
        // The caller's previous string is freed before the answer replaces it, so *out must hold
        // null or a string SysFreeString accepts. With any other code *out stays as it was.
        if (code == tervane::CodeDone && out) {
            SysFreeString(*out);
            *out = toSysString(answer);
        }
        return code;
    } catch (...) {
        return tervane::CodeBadDocument;
    }
}
