// A tiny shared library for the platform tests: it hands out system strings the way the language library
// does (GetWRes), so the tests can show that such a string outlives the library, and it carries a version.
#include "platform/SysString.h"

#include <cstdint>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
const SysChar kUnknown[] = u"?";
const SysChar* const kTexts[] = {u"Beton", u"Ankerschiene", u"Übergreifungslänge"};
} // namespace

// Replaces *text (which may be null or a string of the caller's) by the text with number `id`.
EXPORT void GetWRes(int32_t id, SysChar** text) {
    const SysChar* source = id >= 0 && id < 3 ? kTexts[id] : kUnknown;
    uint32_t length = 0;
    while (source[length])
        ++length;
    SysReAllocStringLen(text, source, length);
}

EXPORT int32_t fastrion_test_answer() {
    return 42;
}
