/*
 * Turns bytes into a tagged zlib stream and back. Compression runs through a Compressor, whose
 * output starts with the tag and grows with each Feed until Finish closes the stream. Inflation
 * expects the bytes after the tag, so a caller tests HasTag and skips four bytes first. Both
 * directions move data in pieces of at most 32 KiB, which also keeps the lengths within zlib's
 * uInt fields.
 */
#include "persistence/PersistContainer.h"

#include "persistence/PersistErrors.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace PersistContainer {

namespace {
constexpr qsizetype kChunk = 32 * 1024;
const unsigned char kTagBytes[4] = {0xDC, 0x7F, 0x41, 0x02};
} // namespace

bool HasTag(const char* aData, qsizetype aSize) {
    // The size is tested first, so memcmp reads no byte beyond a short input; a negative size
    // fails too.
    return aSize >= 4 && std::memcmp(aData, kTagBytes, 4) == 0;
}

struct Compressor::State {
    z_stream z{};
};

Compressor::Compressor()
    : FState(std::make_unique<State>()), FOut(reinterpret_cast<const char*>(kTagBytes), 4) {
    if (deflateInit2(&FState->z, 6, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EPersistException(QStringLiteral("zlib: deflateInit failed"));
}

Compressor::~Compressor() {
    deflateEnd(&FState->z);
}

void Compressor::run(const char* aData, std::size_t aSize, int aFlush) {
    z_stream& z = FState->z;
    char buffer[kChunk];
    // Runs once even without input, which Finish relies on. 70 KiB go in as 32, 32 and 6 KiB, and
    // only the last piece carries aFlush.
    do { // the input in pieces of at most 32 KiB
        const std::size_t piece = std::min<std::size_t>(aSize, kChunk);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(aData));
        z.avail_in = uInt(piece);
        aData += piece;
        aSize -= piece;
        const int flush = aSize == 0 ? aFlush : Z_NO_FLUSH;
        // A full buffer may mean that more output is pending, so deflate is called until it leaves
        // room. A further call with nothing to do reports Z_BUF_ERROR, which is harmless; only
        // Z_STREAM_ERROR counts as a failure.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = uInt(kChunk);
            if (deflate(&z, flush) == Z_STREAM_ERROR)
                throw EPersistException(QStringLiteral("zlib: deflate failed"));
            FOut.append(buffer, kChunk - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    } while (aSize > 0);
}

void Compressor::Feed(const char* aData, std::size_t aSize) {
    if (aSize > 0) run(aData, aSize, Z_NO_FLUSH);
}

// Ends the stream and moves the result out, so the compressor is spent afterwards: feeding it more
// bytes raises.
QByteArray Compressor::Finish() {
    run(nullptr, 0, Z_FINISH);
    return std::move(FOut);
}

QByteArray Compress(const QByteArray& aBytes) {
    Compressor c;
    c.Feed(aBytes.constData(), std::size_t(aBytes.size()));
    return c.Finish();
}

bool InflateInto(QByteArray& aOut, const char* aData, qsizetype aSize, qsizetype aMaxSize) {
    aOut.resize(0); // keeps the capacity
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    // Inflated straight into aOut, which never grows beyond one byte more than aMaxSize.
    const qsizetype maxSize = qMax<qsizetype>(aMaxSize, 0);
    // With aMaxSize 100 the limit is 101: a text of exactly 100 bytes still leaves room for
    // inflate to reach the end marker, while a 101st byte proves the text too long.
    const qsizetype limit = maxSize < std::numeric_limits<qsizetype>::max() ? maxSize + 1 : maxSize;
    qsizetype used = 0;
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
        if (used == limit) {
            status = Z_MEM_ERROR;
            break;
        }
        if (used == aOut.size()) aOut.resize(qMin(limit, qMax(aOut.size() * 2, kChunk)));
        const qsizetype room = qMin(aOut.size() - used, kChunk);
        z.next_out = reinterpret_cast<Bytef*>(aOut.data() + used);
        z.avail_out = uInt(room);
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        used += room - qsizetype(z.avail_out);
    }
    if (used > maxSize) status = Z_MEM_ERROR;
    // Bytes left in the current piece or not yet handed over mean that something follows the
    // stream.
    const bool trailing = z.avail_in > 0 || offset < aSize;
    inflateEnd(&z);
    aOut.resize(used);
    return status == Z_STREAM_END && !trailing;
}

std::optional<QByteArray> Inflate(const char* aData, qsizetype aSize, qsizetype aMaxSize) {
    QByteArray out;
    if (!InflateInto(out, aData, aSize, aMaxSize)) return std::nullopt;
    return out;
}

} // namespace PersistContainer
