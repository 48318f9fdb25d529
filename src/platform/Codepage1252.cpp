#include "platform/Codepage1252.h"

#include <array>

namespace platform {

namespace {

// 0x80..0x9F; the five bytes 1252 leaves undefined map to the C1 control of the same number.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for a UTF-16 unit, or -1.
int byteFor(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return int(unit);
    for (int i = 0; i < int(kHigh.size()); ++i)
        if (kHigh[size_t(i)] == unit) return 0x80 + i;
    return -1;
}

} // namespace

QString decode1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = (byte >= 0x80 && byte < 0xA0) ? kHigh[byte - 0x80] : char16_t(byte);
    }
    return text;
}

QByteArray encode1252(const QString& text, char replacement) {
    QByteArray bytes;
    bytes.reserve(text.size());
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        // A surrogate pair is one character outside 1252: one replacement for it.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            bytes.append(replacement);
            ++i;
            continue;
        }
        const int byte = byteFor(unit);
        bytes.append(byte < 0 ? replacement : char(byte));
    }
    return bytes;
}

} // namespace platform
