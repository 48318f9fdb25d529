// A stand-in language library for the tests: a few answers by id, "?" for every other id. Built twice, as
// the Danish and as the German library (FASTRION_FAKE_DANISH).
#include "platform/SysString.h"

#include <cstdint>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
#ifdef FASTRION_FAKE_DANISH
const SysChar kConcrete[] = u"Beton (dansk)";
#else
const SysChar kConcrete[] = u"Beton (deutsch)";
#endif
} // namespace

// The caller passes *text zero-initialised and frees the string it receives.
EXPORT void GetWRes(int32_t id, SysChar** text) {
    const SysChar* answer = u"?";
    switch (id) {
    case 1000:
        answer = kConcrete;
        break;
    case 1001:
        answer = u"";
        break;
    case 1002:
        answer = u"??";
        break;
    case 1003:
        answer = u" ?";
        break;
    default:
        break;
    }
    *text = SysAllocString(answer);
}
