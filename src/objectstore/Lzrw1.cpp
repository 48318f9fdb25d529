#include "objectstore/Lzrw1.h"

#include "objectstore/Lzh.h"
#include "objectstore/UniStream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {
constexpr uint8_t flagCompressed = 0x40;
constexpr uint8_t flagStored = 0x80;
// An LZH symbol of at least one bit yields at most 60 bytes.
constexpr int64_t lzhMaxExpansion = 8 * 60;
// A 4-byte run item yields at most 4095 bytes.
constexpr int64_t lzrwMaxExpansion = 1024;

[[noreturn]] void damaged() {
    throw ELzrw1Exception(QStringLiteral("Packer - Fehler beim Einlesen des Streames! (LZRW1/KH)"));
}
} // namespace

TLZR::TLZR() : FHash(4096, -1) {}

namespace {
inline uint64_t load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The length (up to 4095) of the run of equal bytes starting at x, when it is at least 16; else 0.
inline int runAt(const uint8_t* src, int x, int size) {
    // Bytes x..x+15 are equal when each of the first 8 and each of the 8 from x+7 equals its successor.
    if (size - x < 16 || load64(src + x) != load64(src + x + 1) || load64(src + x + 7) != load64(src + x + 8))
        return 0;
    const int limit = std::min(4095, size - x);
    const uint64_t pattern = load64(src + x);
    int run = 16;
    while (run + 8 <= limit && load64(src + x + run) == pattern)
        run += 8;
    while (run < limit && src[x + run] == src[x])
        ++run;
    return run;
}

// How many of the bytes at x (up to 18, and not past size) equal those at p < x.
inline int matchAt(const uint8_t* src, int x, int p, int size) {
    if (size - x >= 18) {
        // Little-endian: the lowest differing byte is the first.
        if (const uint64_t diff = load64(src + x) ^ load64(src + p)) return __builtin_ctzll(diff) / 8;
        if (const uint64_t diff = load64(src + x + 8) ^ load64(src + p + 8))
            return 8 + __builtin_ctzll(diff) / 8;
        return src[x + 16] != src[p + 16] ? 16 : src[x + 17] != src[p + 17] ? 17 : 18;
    }
    int match = 0;
    while (x + match < size && src[x + match] == src[p + match])
        ++match;
    return match;
}
} // namespace

int TLZR::Compression(const uint8_t* src, uint8_t* dst, int size) {
    std::fill(FHash.begin(), FHash.end(), int16_t(-1));
    dst[0] = flagCompressed;
    int controlPos = 1;
    int y = 3;
    uint32_t control = 0;
    int bits = 0;
    int x = 0;
    while (x < size && y <= size) {
        if (bits == 16) {
            dst[controlPos] = uint8_t(control >> 8);
            dst[controlPos + 1] = uint8_t(control);
            controlPos = y;
            y += 2;
            control = 0;
            bits = 0;
        }
        if (const int run = runAt(src, x, size)) {
            dst[y++] = 0;
            dst[y++] = uint8_t((run - 16) >> 8);
            dst[y++] = uint8_t(run - 16);
            dst[y++] = src[x];
            x += run;
            control = (control << 1) | 1;
            ++bits;
            continue;
        }
        const uint32_t h =
            (((((uint32_t(src[x]) << 4) ^ src[x + 1]) << 4) ^ src[x + 2]) * 40543u >> 4) & 0x0FFF;
        const int p = FHash[h];
        const int match = p != -1 && x - p < 4096 ? matchAt(src, x, p, size) : 0;
        FHash[h] = int16_t(x);
        if (match >= 3) {
            const uint32_t v = (uint32_t(x - p) << 4) + uint32_t(match - 3);
            dst[y++] = uint8_t(v >> 8);
            dst[y++] = uint8_t(v);
            x += match;
            control = (control << 1) | 1;
        } else {
            dst[y++] = src[x++];
            control <<= 1;
        }
        ++bits;
    }
    control <<= (16 - bits);
    dst[controlPos] = uint8_t(control >> 8);
    dst[controlPos + 1] = uint8_t(control);
    if (y > size) {
        dst[0] = flagStored;
        std::memcpy(dst + 1, src, size_t(size));
        return size + 1;
    }
    return y;
}

namespace {
inline void copy8(uint8_t* to, const uint8_t* from) {
    std::memcpy(to, from, 8);
}
inline void copy16(uint8_t* to, const uint8_t* from) {
    std::memcpy(to, from, 16);
}
inline uint32_t loadBigEndian16(const uint8_t* p) {
    return (uint32_t(p[0]) << 8) | p[1];
}
inline void store64(uint8_t* p, uint64_t v) {
    std::memcpy(p, &v, 8);
}

// Repeats the 3..18 bytes that lie `distance` (1..4095) before `out`; writes 24 bytes (the excess is
// overwritten by what follows or lies beyond the chunk, in the decode room's slack). `wordBefore`: the 8
// bytes before out are output.
inline void copyBack(uint8_t* out, unsigned distance, bool wordBefore) {
    const uint8_t* from = out - distance;
    if (distance >= 8) {
        // Each 8-byte step reads only bytes already final.
        copy8(out, from);
        copy8(out + 8, from + 8);
        copy8(out + 16, from + 16);
        return;
    }
    if (wordBefore) {
        // Each 8 bytes are the last `distance` bytes of the 8 before them, repeated (words little-endian),
        // built in registers: loading bytes just written would wait for those stores.
        static constexpr uint64_t repeat[8] = {0,
                                               0x0101010101010101,
                                               0x0001000100010001,
                                               0x0001000001000001,
                                               0x0000000100000001,
                                               0x0000010000000001,
                                               0x0001000000000001,
                                               0x0100000000000001};
        const unsigned shift = 64 - 8 * distance;
        const uint64_t factor = repeat[distance];
        const uint64_t s0 = (load64(out - 8) >> shift) * factor;
        const uint64_t s1 = (s0 >> shift) * factor;
        const uint64_t s2 = (s1 >> shift) * factor;
        store64(out, s0);
        store64(out + 8, s1);
        store64(out + 16, s2);
        return;
    }
    // Spread the pattern over 8 bytes, then copy from a whole number of periods back (at least 8).
    static constexpr int8_t step4[8] = {0, 1, 2, 1, 0, 4, 4, 4};
    static constexpr int8_t back8[8] = {0, 0, 0, -1, -4, 1, 2, 3};
    out[0] = from[0];
    out[1] = from[1];
    out[2] = from[2];
    out[3] = from[3];
    from += step4[distance];
    std::memcpy(out + 4, from, 4);
    from -= back8[distance];
    copy8(out + 8, from);
    copy8(out + 16, from + 8);
}

// A group's control bits are held next item lowest, above a stop bit, so the literals before the next copy
// are the trailing zeros; only the stop bit is left when the group is used up.
constexpr std::array<uint8_t, 256> reversedBits = [] {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        for (int bit = 0; bit < 8; ++bit)
            if (i & (1 << bit)) table[size_t(i)] |= uint8_t(0x80 >> bit);
    return table;
}();
constexpr uint32_t groupUsedUp = 1;
inline uint32_t groupControl(const uint8_t* code) {
    return reversedBits[code[0]] | (uint32_t(reversedBits[code[1]]) << 8) | 0x10000u;
}

// What the rest of a group may read and write on the unchecked path: 16 literals or copies of 2 bytes each
// plus the 16 bytes one literal step reads, and 16 copies of 18 bytes (runs leave that path).
constexpr int groupInputRoom = 16 * 2 + 16;
constexpr int groupOutputRoom = 16 * 18;
// A literal step writes 16 bytes from at most the chunk limit; a copy 24 bytes from at least 3 before it.
static_assert(LzrwDecodeRoom - LzrwBufferSize >= 21,
              "the decode room holds what copies write past the chunk");
// Farther back than this no copy can reach, so from there on no copy can reach before the output start.
constexpr int farthestCopy = 4095;

// Decodes the rest of a group with no checks but the copy distance (and that only with CheckDistance); stops
// at the group's end or before a run. False for a copy reaching before outStart.
template <bool CheckDistance>
inline bool decodeGroupInRoom(const uint8_t*& inRef, uint8_t*& outRef, uint32_t& controlRef,
                              const uint8_t* outStart) {
    const uint8_t* in = inRef;
    uint8_t* out = outRef;
    uint32_t control = controlRef;
    bool valid = true;
    for (;;) {
        const unsigned literals = unsigned(__builtin_ctz(control)); // control is never 0: the stop bit
        copy16(out, in);
        in += literals;
        out += literals;
        control >>= literals;
        if (control == groupUsedUp) break;
        const uint32_t code = loadBigEndian16(in);
        const unsigned distance = code >> 4;
        if (distance == 0) break; // a run
        if (CheckDistance && distance > unsigned(out - outStart)) {
            valid = false;
            break;
        }
        copyBack(out, distance, !CheckDistance || out - outStart >= 8);
        out += (code & 0x0F) + 3;
        in += 2;
        control >>= 1;
    }
    inRef = in;
    outRef = out;
    controlRef = control;
    return valid;
}
} // namespace

int TLZR::Decompression(const uint8_t* src, uint8_t* dst, int size) {
    if (size < 2) return 0;
    if (src[0] == flagStored) {
        if (size - 1 > LzrwBufferSize) damaged();
        std::memcpy(dst, src + 1, size_t(size - 1));
        return size - 1;
    }
    if (src[0] != flagCompressed) damaged();
    const uint8_t* in = src + 1;
    const uint8_t* const end = src + size;
    uint8_t* out = dst;
    uint8_t* const outEnd = dst + LzrwBufferSize;
    uint32_t control = groupUsedUp;
    for (;;) {
        if (control == groupUsedUp) {
            if (in == end) break;
            if (end - in < 2) damaged();
            control = groupControl(in);
            in += 2;
        }
        if (end - in >= groupInputRoom && outEnd - out >= groupOutputRoom) {
            if (out - dst >= farthestCopy)
                decodeGroupInRoom<false>(in, out, control, dst);
            else if (!decodeGroupInRoom<true>(in, out, control, dst))
                damaged();
            if (control == groupUsedUp) continue;
        }
        // One item, every field checked.
        if (in == end) break;
        if (!(control & 1)) {
            if (out == outEnd) damaged();
            *out++ = *in++;
        } else {
            if (end - in < 2) damaged();
            const uint32_t code = loadBigEndian16(in);
            const unsigned distance = code >> 4;
            if (distance != 0) {
                const int length = int(code & 0x0F) + 3;
                if (distance > unsigned(out - dst) || length > outEnd - out) damaged();
                copyBack(out, distance, out - dst >= 8);
                out += length;
                in += 2;
            } else {
                if (end - in < 4) damaged();
                const int run = int(loadBigEndian16(in + 1)) + 16;
                if (run > outEnd - out) damaged();
                std::memset(out, in[3], size_t(run));
                out += run;
                in += 4;
            }
        }
        control >>= 1;
    }
    return int(out - dst);
}

QByteArray UniPackBytes(const QByteArray& plain, TCompressMode mode) {
    TUniStream input(plain);
    TUniStream output;
    Tlzrw1 packer;
    packer.CompressMode = mode;
    packer.InputStream = &input;
    packer.OutputStream = &output;
    packer.Compress();
    return output.takeBytes();
}

QByteArray UniUnpackBytes(const QByteArray& packed) {
    TUniStream input(packed);
    TUniStream output;
    Tlzrw1 packer;
    packer.InputStream = &input;
    packer.OutputStream = &output;
    packer.Decompress();
    return output.takeBytes();
}

bool UniHasPackerTag(const TUniStream& stream) {
    if (stream.size() < 4) return false;
    uint32_t tag;
    std::memcpy(&tag, stream.constData(), 4);
    return tag == UniPackerTagLZRW1 || tag == UniPackerTagLZH;
}

int64_t Tlzrw1::Compress() {
    if (!InputStream)
        throw ELzrw1Exception(QStringLiteral("Packer - Eingabestream konnte nicht erstellt werden!"));
    if (!OutputStream)
        throw ELzrw1Exception(QStringLiteral("Packer - Ausgabestream konnte nicht erstellt werden!"));
    const TCompressMode mode = CompressMode == Auto ? Advise() : CompressMode;
    const int64_t start = OutputStream->position();
    const int64_t size = InputStream->size();
    if (size > INT32_MAX)
        throw ELzrw1Exception(QStringLiteral("Packer - Fehler bei Größenbestimmung des Eingabestreames!"));
    OutputStream->writeUInt32(mode == Fast ? UniPackerTagLZRW1 : UniPackerTagLZH);
    OutputStream->writeInt32(int32_t(size));
    if (mode == Fast) {
        std::vector<uint8_t> source(LzrwWorkBufferSize, 0);
        std::vector<uint8_t> dest(LzrwWorkBufferSize, 0);
        TLZR coder;
        int read;
        do {
            read = int(std::min<int64_t>(LzrwBufferSize, InputStream->remaining()));
            InputStream->read(source.data(), read);
            std::fill(source.begin() + read, source.begin() + read + 2, uint8_t(0));
            const int length = coder.Compression(source.data(), dest.data(), read);
            OutputStream->writeUInt16(uint16_t(length));
            OutputStream->write(dest.data(), length);
        } while (read == LzrwBufferSize);
    } else {
        const QByteArray packed =
            LZHPack(InputStream->constData() + InputStream->position(), size_t(InputStream->remaining()));
        InputStream->seek(InputStream->size());
        OutputStream->write(packed.constData(), packed.size());
    }
    return OutputStream->position() - start;
}

int64_t Tlzrw1::Decompress() {
    if (!InputStream)
        throw ELzrw1Exception(QStringLiteral("Packer - Eingabestream konnte nicht erstellt werden!"));
    if (!OutputStream)
        throw ELzrw1Exception(QStringLiteral("Packer - Ausgabestream konnte nicht erstellt werden!"));
    const int64_t start = OutputStream->position();
    try {
        const uint32_t tag = InputStream->readUInt32();
        if (tag != UniPackerTagLZRW1 && tag != UniPackerTagLZH)
            throw ELzrw1Exception(QStringLiteral("Packer - Eingabestream hat ungültigen Dateibeginn!"));
        const int32_t unpackedSize = InputStream->readInt32();
        if (unpackedSize < 0) damaged();
        if (tag == UniPackerTagLZRW1) {
            // Room for the stated size, trusted no further than the input could expand to.
            OutputStream->reserve(
                start + std::min<int64_t>(unpackedSize, lzrwMaxExpansion * (InputStream->remaining() + 1)) +
                LzrwBufferSize);
            int produced = LzrwBufferSize;
            while (produced == LzrwBufferSize) {
                const int length = InputStream->readUInt16();
                if (length > LzrwBufferSize + 1 || length > InputStream->remaining()) damaged();
                uint8_t* dest = OutputStream->beginWrite(LzrwDecodeRoom);
                produced =
                    TLZR::Decompression(InputStream->constData() + InputStream->position(), dest, length);
                InputStream->skip(length);
                OutputStream->commitWrite(produced);
                if (OutputStream->position() - start > unpackedSize) break;
            }
        } else {
            if (unpackedSize > lzhMaxExpansion * (InputStream->remaining() + 1)) damaged();
            const QByteArray text = LZHUnpack(InputStream->constData() + InputStream->position(),
                                              size_t(InputStream->remaining()), unpackedSize);
            InputStream->seek(InputStream->size());
            OutputStream->write(text.constData(), text.size());
        }
        if (OutputStream->position() - start != unpackedSize)
            throw ELzrw1Exception(
                QStringLiteral("Packer - Orginalgröße und gepackte Größe stimmen nicht überein!"));
    } catch (const EUniStreamReadError&) {
        damaged();
    }
    return OutputStream->position() - start;
}

TCompressMode Tlzrw1::Advise() {
    if (!InputStream)
        throw ELzrw1Exception(QStringLiteral("Packer - Eingabestream konnte nicht initialisiert werden!"));
    const int64_t position = InputStream->position();
    const int64_t size = InputStream->size();
    if (size < 98304) {
        CompressMode = Good;
        return Good;
    }
    std::vector<uint8_t> source(LzrwWorkBufferSize, 0);
    std::vector<uint8_t> dest(LzrwWorkBufferSize, 0);
    TLZR coder;
    int64_t packed = 0;
    int64_t read = 0;
    for (const int64_t offset :
         {(size / 3) / LzrwBufferSize * LzrwBufferSize, (2 * size / 3) / LzrwBufferSize * LzrwBufferSize}) {
        InputStream->seek(offset);
        const int n = int(std::min<int64_t>(LzrwBufferSize, InputStream->remaining()));
        InputStream->read(source.data(), n);
        packed += coder.Compression(source.data(), dest.data(), n);
        read += n;
    }
    InputStream->seek(position);
    return packed < read * Threshold / 100 ? Fast : Good;
}
