// Drives the packer component's expander (LZRW1/KH chunks, or LZH after its tag) with outside bytes.
#include "objectstore/Lzrw1.h"
#include "objectstore/UniStream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Inputs without a packer tag get the LZRW1/KH tag, so the chunk decoder is reached.
    uint32_t start = 0;
    if (size >= 4) std::memcpy(&start, data, 4);
    if (start != UniPackerTagLZRW1 && start != UniPackerTagLZH) {
        uint32_t tag = UniPackerTagLZRW1;
        bytes.prepend(reinterpret_cast<const char*>(&tag), 4);
    }
    TUniStream input(bytes);
    TUniStream output;
    Tlzrw1 packer;
    packer.InputStream = &input;
    packer.OutputStream = &output;
    try {
        packer.Decompress();
    } catch (const ELzrw1Exception&) {
    }
    return 0;
}
