// The one export of the language library: answers a text id with its Danish text as a system string.
#include "TextCatalogue.h"
#include "platform/SysString.h"

namespace {
constexpr SysChar kNoEntry[] = u"?";
}

// *text must hold null or a system string; the previous value is released. The caller owns the answer.
// When memory runs out the variable keeps its value. Stateless, so any thread may call it.
extern "C" __attribute__((visibility("default"))) void GetWRes(int32_t id, SysChar** text) noexcept {
    if (!text) return;
    const textcatalogue::Entry* entry = textcatalogue::find(id);
    if (!entry) {
        SysReAllocStringLen(text, kNoEntry, 1);
        return;
    }
    if (entry->length == 0) {
        SysFreeString(*text);
        *text = nullptr;
        return;
    }
    SysChar* answer = SysAllocStringLen(entry->text, entry->length);
    if (!answer) return;
    SysChar* previous = *text;
    *text = answer;
    SysFreeString(previous);
}
