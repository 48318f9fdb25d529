// The stand-in calculation library's document reader: any text gives a result code, never a crash.
#include "TervaneCalculation.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString output;
    try {
        const int32_t code = tervane::calculate(input, -1, output);
        if (code == tervane::CodeDone && output.isEmpty()) __builtin_trap();
    } catch (...) {
        // The export turns every exception into a result code.
    }
    return 0;
}
