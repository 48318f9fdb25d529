#include "persistence/PersistContainer.h"

#include "persistence/PersistErrors.h"

#include <zlib.h>

#include <cstring>

namespace PersistContainer {

namespace {
constexpr qsizetype kChunk = 32 * 1024;
const unsigned char kTagBytes[4] = {0xDC, 0x7F, 0x41, 0x02};
} // namespace

bool HasTag(const char* aData, qsizetype aSize) { return aSize >= 4 && std::memcmp(aData, kTagBytes, 4) == 0; }

QByteArray Compress(const QByteArray& aBytes) {
    z_stream z{};
    if (deflateInit2(&z, 6, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EPersistException(QStringLiteral("zlib: deflateInit failed"));
    QByteArray out(reinterpret_cast<const char*>(kTagBytes), 4);
    out.reserve(4 + aBytes.size() / 4 + 64);
    char buffer[kChunk];
    qsizetype offset = 0;
    int flush;
    do {
        const qsizetype piece = qMin(kChunk, aBytes.size() - offset);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(aBytes.constData() + offset));
        z.avail_in = uInt(piece);
        offset += piece;
        flush = offset >= aBytes.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = uInt(kChunk);
            if (deflate(&z, flush) == Z_STREAM_ERROR) {
                deflateEnd(&z);
                throw EPersistException(QStringLiteral("zlib: deflate failed"));
            }
            out.append(buffer, kChunk - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return out;
}

std::optional<QByteArray> Inflate(const char* aData, qsizetype aSize, qsizetype aMaxSize) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    QByteArray out;
    char buffer[kChunk];
    qsizetype offset = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (z.avail_in == 0) {
            if (offset >= aSize) break; // the input ends before the end marker
            const qsizetype piece = qMin(kChunk, aSize - offset);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(aData + offset));
            z.avail_in = uInt(piece);
            offset += piece;
        }
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = uInt(kChunk);
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const qsizetype produced = kChunk - qsizetype(z.avail_out);
        if (out.size() + produced > aMaxSize) {
            status = Z_MEM_ERROR;
            break;
        }
        out.append(buffer, produced);
    }
    const bool trailing = z.avail_in > 0 || offset < aSize;
    inflateEnd(&z);
    if (status != Z_STREAM_END || trailing) return std::nullopt;
    return out;
}

} // namespace PersistContainer
