#pragma once
// A code image: the bytes of 32-bit code at a 32-bit base address, followed by trampoline memory, with the
// region query and the code stores that the code hook needs. It stands in for the memory of a running
// 32-bit program, which this one is not (see README).
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

struct TCodeRegion {
    uint32_t Start = 0;
    uint32_t Size = 0;
};

// One store into the image's code, as WriteCode made it.
struct TCodeStore {
    uint32_t Address = 0;
    std::vector<uint8_t> Bytes;
    bool operator==(const TCodeStore&) const = default;
};

class TCodeImage {
public:
    // `code` stands at `base` (not 0); `trampolineSpace` zero bytes of trampoline memory follow it.
    TCodeImage(uint32_t base, std::vector<uint8_t> code, uint32_t trampolineSpace = 1024);

    uint32_t Base() const { return FBase; }
    uint32_t CodeSize() const { return FCodeSize; }
    const std::vector<uint8_t>& Bytes() const { return FBytes; }

    // The `count` bytes at `address`; null unless all of them lie inside the image.
    uint8_t* At(uint32_t address, uint32_t count);
    const uint8_t* At(uint32_t address, uint32_t count) const;

    // The memory region holding `address`: the code, or the trampoline memory; none outside the image.
    std::optional<TCodeRegion> Region(uint32_t address) const;

    // A protected image refuses code stores.
    void SetWritable(bool writable) { FWritable = writable; }
    bool Writable() const { return FWritable; }

    // Carries out one store into the image and records it.
    void Store(uint32_t address, const uint8_t* bytes, uint32_t count);
    const std::vector<TCodeStore>& Stores() const { return FStores; }
    void ClearStores() { FStores.clear(); }

    // Zero-filled blocks of trampoline memory; 0 when there is no room.
    uint32_t Allocate(uint32_t size);
    // False when `address` is no block's start.
    bool Free(uint32_t address);

private:
    uint32_t FBase;
    uint32_t FCodeSize;
    std::vector<uint8_t> FBytes;
    bool FWritable = true;
    std::vector<TCodeStore> FStores;
    std::map<uint32_t, uint32_t> FBlocks; // start address -> size
};

// Trampoline memory from the image, zero-filled (a size of 0 counts as 1); raises when there is no room.
uint32_t AllocCodeMem(TCodeImage& image, uint32_t size);
// Releases a block of AllocCodeMem (0 does nothing); raises for any other address.
void FreeCodeMem(TCodeImage& image, uint32_t p);
