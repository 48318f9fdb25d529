#pragma once
// The packer layer of store files: the LZRW1/KH block coder TLZR and the packer component Tlzrw1, which
// writes and reads the packed form (method tag, unpacked size, then LZRW1/KH chunks or one LZH bit stream).
#include "objectstore/UniCommon.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class TUniStream;

class ELzrw1Exception : public Exception {
public:
    using Exception::Exception;
};
class ELzrw1KHCompressor : public ELzrw1Exception {
public:
    using ELzrw1Exception::ELzrw1Exception;
};

constexpr uint32_t UniPackerTagLZRW1 = 0x4C5A5257;
constexpr uint32_t UniPackerTagLZH = 0x4C5A4821;
constexpr int LzrwBufferSize = 32768;
// A work buffer: one chunk plus 16 spare bytes that the hash may read past the input.
constexpr int LzrwWorkBufferSize = 32784;
// The room a chunk decodes into: one chunk plus slack for copies done in whole 8- and 16-byte steps.
constexpr int LzrwDecodeRoom = LzrwBufferSize + 32;

class TLZR {
public:
    TLZR();
    // Codes up to 32768 bytes into dest (at least SourceSize + 8 bytes); source must carry 2 readable bytes
    // beyond sourceSize. Returns the body length.
    int Compression(const uint8_t* source, uint8_t* dest, int sourceSize);
    // Decodes one chunk body into dest (room for LzrwDecodeRoom bytes); raises ELzrw1Exception for a damaged
    // body.
    static int Decompression(const uint8_t* source, uint8_t* dest, int sourceSize);

private:
    std::vector<int16_t> FHash;
};

class Tlzrw1 {
public:
    TCompressMode CompressMode = Good;
    int Threshold = 40;
    TUniStream* InputStream = nullptr;
    TUniStream* OutputStream = nullptr;

    // Packs the input from its position to its end into the output at its position; returns the bytes
    // written.
    int64_t Compress();
    // Unpacks the input from its position; returns the bytes written. A damaged stream raises
    // ELzrw1Exception.
    int64_t Decompress();
    TCompressMode Advise();
};

// Whole-buffer forms of Compress and Decompress.
QByteArray UniPackBytes(const QByteArray& plain, TCompressMode mode);
QByteArray UniUnpackBytes(const QByteArray& packed);

// True when the 4 bytes at the stream's start are one of the packer tags.
bool UniHasPackerTag(const TUniStream& stream);
