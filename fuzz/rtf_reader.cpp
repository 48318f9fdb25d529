// The RTF-subset reader of the rich-text cells: any text reads without crash, within its limits.
#include "report/engine/RichText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Bytes as Latin-1 code units and, from the same bytes, UTF-16 units (so units above 127 occur).
    const QString latin = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const report::RichText a = report::RichText::fromRtf(latin);
    if (a.paragraphs.isEmpty() || a.toPlainText().size() > report::RichText::kMaxText + a.paragraphs.size())
        __builtin_trap();
    const QString wide(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const report::RichText b = report::RichText::fromRtf(wide);
    if (b.paragraphs.isEmpty()) __builtin_trap();
    return 0;
}
