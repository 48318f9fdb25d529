// A stand-in language library for the tests: every text id answers "T" followed by the id.
#include "platform/SysString.h"

#include <cstdint>
#include <string>

#define EXPORT extern "C" __attribute__((visibility("default")))

// The caller passes *text zero-initialised and frees the string it receives.
EXPORT void GetWRes(int32_t id, SysChar** text) {
    const std::u16string digits = [id] {
        std::u16string out;
        for (char c : std::to_string(id))
            out += char16_t(c);
        return out;
    }();
    *text = SysAllocString((u"T" + digits).c_str());
}
