// Drives the JSON parser of the persistence: any bytes must parse or fail cleanly, and whatever parses must
// print to a text that parses again to the same text.
#include "persistence/JsonText.h"
#include "persistence/Persist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TPersist persist;
    auto root = JsonText::ParseObject(reinterpret_cast<const char*>(data), qsizetype(size), &persist);
    if (!root) return 0;
    const QByteArray printed = JsonText::Print(*root, false);
    auto again = JsonText::ParseObject(printed, &persist);
    if (!again || JsonText::Print(*again, false) != printed) std::abort();
    (void)JsonText::Print(*root, true);
    return 0;
}
