// A stand-in language library for the preview tests: «id» for every id; the replace question keeps a "%s".
#include "platform/SysString.h"

#include <cstdint>
#include <string>

#define EXPORT extern "C" __attribute__((visibility("default")))

// The caller passes *text zero-initialised and frees the string it receives.
EXPORT void GetWRes(int32_t id, SysChar** text) {
    std::u16string answer = u"«";
    for (char c : std::to_string(id))
        answer += char16_t(c);
    answer += u"»";
    if (id == 20001233) answer += u" %s?";
    *text = SysAllocStringLen(answer.data(), uint32_t(answer.size()));
}
