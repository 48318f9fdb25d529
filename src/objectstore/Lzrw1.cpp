#include "objectstore/Lzrw1.h"

#include "objectstore/Lzh.h"
#include "objectstore/UniStream.h"

#include <algorithm>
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
        int run = 1;
        while (x + run < size && run < 4095 && src[x + run] == src[x]) ++run;
        if (run >= 16) {
            dst[y++] = 0;
            dst[y++] = uint8_t((run - 16) >> 8);
            dst[y++] = uint8_t(run - 16);
            dst[y++] = src[x];
            x += run;
            control = (control << 1) | 1;
            ++bits;
            continue;
        }
        const uint32_t h = (((((uint32_t(src[x]) << 4) ^ src[x + 1]) << 4) ^ src[x + 2]) * 40543u >> 4) & 0x0FFF;
        const int p = FHash[h];
        int match = 0;
        if (p != -1 && x - p < 4096)
            while (match < 18 && x + match < size && src[x + match] == src[p + match]) ++match;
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

int TLZR::Decompression(const uint8_t* src, uint8_t* dst, int size) {
    if (size < 2) return 0;
    if (src[0] == flagStored) {
        if (size - 1 > LzrwBufferSize) damaged();
        std::memcpy(dst, src + 1, size_t(size - 1));
        return size - 1;
    }
    if (src[0] != flagCompressed) damaged();
    int x = 1;
    int y = 0;
    while (x < size) {
        if (x + 2 > size) damaged();
        uint32_t control = (uint32_t(src[x]) << 8) | src[x + 1];
        x += 2;
        for (int bits = 0; bits < 16 && x < size; ++bits, control <<= 1) {
            if (!(control & 0x8000)) {
                if (y >= LzrwBufferSize) damaged();
                dst[y++] = src[x++];
                continue;
            }
            if (x + 2 > size) damaged();
            const int distance = (int(src[x]) << 4) | (src[x + 1] >> 4);
            if (distance != 0) {
                const int length = (src[x + 1] & 0x0F) + 3;
                if (distance > y || y + length > LzrwBufferSize) damaged();
                uint8_t* out = dst + y;
                const uint8_t* from = out - distance;
                if (distance >= 8) {
                    // Whole 8-byte steps never read what the same step writes; dest has slack for the excess.
                    for (int k = 0; k < length; k += 8) std::memcpy(out + k, from + k, 8);
                } else {
                    for (int k = 0; k < length; ++k) out[k] = from[k]; // repeats the last `distance` bytes
                }
                y += length;
                x += 2;
            } else {
                if (x + 4 > size) damaged();
                const int run = ((int(src[x + 1]) << 8) | src[x + 2]) + 16;
                if (y + run > LzrwBufferSize) damaged();
                std::memset(dst + y, src[x + 3], size_t(run));
                y += run;
                x += 4;
            }
        }
    }
    return y;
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
    if (!InputStream) throw ELzrw1Exception(QStringLiteral("Packer - Eingabestream konnte nicht erstellt werden!"));
    if (!OutputStream) throw ELzrw1Exception(QStringLiteral("Packer - Ausgabestream konnte nicht erstellt werden!"));
    const TCompressMode mode = CompressMode == Auto ? Advise() : CompressMode;
    const int64_t start = OutputStream->position();
    const int64_t size = InputStream->size();
    if (size > INT32_MAX) throw ELzrw1Exception(QStringLiteral("Packer - Fehler bei Größenbestimmung des Eingabestreames!"));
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
    if (!InputStream) throw ELzrw1Exception(QStringLiteral("Packer - Eingabestream konnte nicht erstellt werden!"));
    if (!OutputStream) throw ELzrw1Exception(QStringLiteral("Packer - Ausgabestream konnte nicht erstellt werden!"));
    const int64_t start = OutputStream->position();
    try {
        const uint32_t tag = InputStream->readUInt32();
        if (tag != UniPackerTagLZRW1 && tag != UniPackerTagLZH)
            throw ELzrw1Exception(QStringLiteral("Packer - Eingabestream hat ungültigen Dateibeginn!"));
        const int32_t unpackedSize = InputStream->readInt32();
        if (unpackedSize < 0) damaged();
        if (tag == UniPackerTagLZRW1) {
            // Room for the stated size, trusted no further than the input could expand to.
            OutputStream->reserve(start + std::min<int64_t>(unpackedSize, lzrwMaxExpansion * (InputStream->remaining() + 1)) +
                                  LzrwBufferSize);
            int produced = LzrwBufferSize;
            while (produced == LzrwBufferSize) {
                const int length = InputStream->readUInt16();
                if (length > LzrwBufferSize + 1 || length > InputStream->remaining()) damaged();
                uint8_t* dest = OutputStream->beginWrite(LzrwDecodeRoom);
                produced = TLZR::Decompression(InputStream->constData() + InputStream->position(), dest, length);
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
            throw ELzrw1Exception(QStringLiteral("Packer - Orginalgröße und gepackte Größe stimmen nicht überein!"));
    } catch (const EUniStreamReadError&) {
        damaged();
    }
    return OutputStream->position() - start;
}

TCompressMode Tlzrw1::Advise() {
    if (!InputStream) throw ELzrw1Exception(QStringLiteral("Packer - Eingabestream konnte nicht initialisiert werden!"));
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
    for (const int64_t offset : {(size / 3) / LzrwBufferSize * LzrwBufferSize,
                                 (2 * size / 3) / LzrwBufferSize * LzrwBufferSize}) {
        InputStream->seek(offset);
        const int n = int(std::min<int64_t>(LzrwBufferSize, InputStream->remaining()));
        InputStream->read(source.data(), n);
        packed += coder.Compression(source.data(), dest.data(), n);
        read += n;
    }
    InputStream->seek(position);
    return packed < read * Threshold / 100 ? Fast : Good;
}
