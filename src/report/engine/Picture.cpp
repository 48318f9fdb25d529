/*
 * Reads the pixel size of PNG, JPEG, BMP and GIF data from header bytes alone and builds pictures
 * around it. A path is read into memory and handed to the factory for encoded bytes, which takes
 * its dimensions from encodedPictureSize; raw pixels go through a separate factory with its own
 * checks. Input that fails a check ends as a zero size or a null picture.
 */
#include "report/engine/Picture.h"

#include <QFile>

#include <cstdint>
#include <cstring>

namespace report {

namespace {

constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

uint32_t be16(const uchar* p) {
    return uint32_t(p[0]) << 8 | p[1];
}
uint32_t be32(const uchar* p) {
    return be16(p) << 16 | be16(p + 2);
}
uint32_t le16(const uchar* p) {
    return uint32_t(p[1]) << 8 | p[0];
}
uint32_t le32(const uchar* p) {
    return le16(p + 2) << 16 | le16(p);
}

// The 64-bit parameters keep a PNG width above the int range positive, so it fails the 65535 limit
// before the narrowing to int.
PictureSize checked(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return {};
    return {int(width), int(height)};
}

PictureSize jpegSize(const uchar* p, qsizetype size) {
    qsizetype i = 2;
    while (i + 4 <= size) {
        if (p[i] != 0xFF) return {};
        const uchar marker = p[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            i += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 2 + 2 + 16 = 20.
        const qsizetype length = be16(p + i + 2);
        if (length < 2) return {};
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // The loop guarantees only four bytes, while height at i + 5 and width at i + 7 reach
            // up to i + 8.
            if (i + 9 > size || length < 7) return {};
            return checked(be16(p + i + 7), be16(p + i + 5));
        }
        if (marker == 0xD9 || marker == 0xDA) return {}; // end of image or scan before any frame header
        i += 2 + length;
    }
    return {};
}

} // namespace

PictureSize encodedPictureSize(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size >= 24 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0)
        return checked(be32(p + 16), be32(p + 20));
    if (size >= 4 && p[0] == 0xFF && p[1] == 0xD8) return jpegSize(p, size);
    if (size >= 26 && p[0] == 'B' && p[1] == 'M') {
        const uint32_t headerSize = le32(p + 14);
        if (headerSize == 12) return checked(le16(p + 18), le16(p + 20));
        // A negative height means rows stored top-down. It is widened before negation because
        // -2147483648 has no positive int32_t.
        const int32_t height = int32_t(le32(p + 22));
        return checked(int32_t(le32(p + 18)), height < 0 ? -int64_t(height) : height);
    }
    if (size >= 10 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0))
        return checked(le16(p + 6), le16(p + 8));
    return {};
}

Picture Picture::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) return {};
    return fromEncoded(file.readAll());
}

Picture Picture::fromEncoded(const QByteArray& bytes) {
    const PictureSize size = encodedPictureSize(bytes);
    Picture picture;
    if (size.width <= 0) return picture;
    picture.FWidth = size.width;
    picture.FHeight = size.height;
    picture.FEncoded = true;
    picture.FData = bytes;
    return picture;
}

Picture Picture::fromPixels(int width, int height, int bytesPerLine, const QByteArray& argb32Premultiplied) {
    Picture picture;
    // The range checks come first so that width * 4 cannot overflow. The product needs 64 bits:
    // 262140 bytes per line times 65535 rows is about 17 billion.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || bytesPerLine < width * 4 ||
        qint64(bytesPerLine) * height > argb32Premultiplied.size())
        return picture;
    picture.FWidth = width;
    picture.FHeight = height;
    picture.FBytesPerLine = bytesPerLine;
    picture.FData = argb32Premultiplied;
    return picture;
}

} // namespace report
