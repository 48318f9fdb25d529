// Format patterns come from the language library: any pattern either formats its arguments or raises
// FormatError, never reading past the arguments given; FormatOr always answers; FormatFloat takes any format.
#include "platform/DelphiFormat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const platform::FormatSettings comma{u',', u'.'};
    const QString text = QStringLiteral("Beton");
    try {
        platform::Format(pattern, {text, 42, 12.5}, comma);
    } catch (const platform::FormatError&) {
    }
    platform::FormatOr(pattern, QStringLiteral("%s %d %.2f"), {text, -7, -0.125}, comma);
    platform::FormatOr(pattern, QString(), {}, comma);
    platform::FormatFloat(pattern, -1234.5678, comma);
    platform::FormatFloat(pattern, 1e300, comma);
    return 0;
}
