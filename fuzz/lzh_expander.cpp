// Drives the LZH expander with outside bytes; the first two bytes give the text size to decode.
#include "objectstore/Lzh.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int64_t textSize = (int64_t(data[0]) << 8) | data[1];
    const QByteArray text = LZHUnpack(data + 2, size - 2, textSize);
    if (text.size() != textSize) __builtin_trap();
    return 0;
}
