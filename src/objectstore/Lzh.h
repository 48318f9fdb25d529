#pragma once
// The LZH method of the packer layer: an LZSS window coder (4096 bytes, look-ahead 60) whose literals and
// match lengths go through an adaptive Huffman tree and whose positions use a static prefix code.
#include "objectstore/UniCommon.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

class ElzhException : public Exception {
public:
    using Exception::Exception;
};

// The bit stream of the whole input (empty for an empty input).
QByteArray LZHPack(const uint8_t* input, size_t size);
// Decodes exactly textSize bytes; bits missing at the end of the input read as 0.
QByteArray LZHUnpack(const uint8_t* input, size_t size, int64_t textSize);
