#include "platform/Codepage1252.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

// 0x80..0x9F; the five bytes 1252 leaves undefined map to the C1 control of the same number.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Reverse table up to the highest mapped unit (U+2122): the byte for a unit, or -1.
constexpr char16_t kHighestMapped = 0x2122;
constexpr auto kReverse = [] {
    std::array<int16_t, kHighestMapped + 1> table{};
    for (auto& entry : table)
        entry = -1;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t unit = (byte >= 0x80 && byte < 0xA0) ? kHigh[size_t(byte - 0x80)] : char16_t(byte);
        table[unit] = int16_t(byte);
    }
    return table;
}();

int byteFor(char16_t unit) {
    return unit <= kHighestMapped ? kReverse[unit] : -1;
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
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    QByteArray bytes(size, Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        // A surrogate pair is one character outside 1252: one replacement for it.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            *out++ = replacement;
            ++i;
            continue;
        }
        const int byte = byteFor(unit);
        *out++ = byte < 0 ? replacement : char(byte);
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

} // namespace platform
