// The ELF section reader behind platform::fileVersion: any bytes, never a crash or an out-of-bounds read.
#include "platform/FileVersion.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString version =
        platform::fileVersionFromBytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A version, when found, is always "a.b.c.d".
    if (!version.isEmpty() && version.count(QLatin1Char('.')) != 3) __builtin_trap();
    return 0;
}
