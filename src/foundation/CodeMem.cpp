/*
 * Keeps code and trampoline memory in one byte vector and translates 32-bit addresses into it. At
 * is the bounds check that the other accesses build on, and FBlocks alone decides which trampoline
 * bytes are taken. AllocCodeMem and FreeCodeMem turn the image's failure results into exceptions.
 */
#include "foundation/CodeMem.h"

#include "platform/RuntimeErrors.h"

#include <algorithm>
#include <cstring>

TCodeImage::TCodeImage(uint32_t base, std::vector<uint8_t> code, uint32_t trampolineSpace)
    : FBase(base), FCodeSize(uint32_t(code.size())), FBytes(std::move(code)) {
    // An image may end exactly at 4 GB: base 0xFFFFF000 with 0x1000 bytes passes. Base 0 is
    // refused; Allocate uses 0 for failure.
    if (base == 0 || uint64_t(base) + FBytes.size() + trampolineSpace > 0x100000000ull)
        throw EInvalidArgument(QStringLiteral("The code image does not fit the 32-bit address space"));
    FBytes.resize(FBytes.size() + trampolineSpace, 0);
}

uint8_t* TCodeImage::At(uint32_t address, uint32_t count) {
    return const_cast<uint8_t*>(std::as_const(*this).At(address, count));
}

const uint8_t* TCodeImage::At(uint32_t address, uint32_t count) const {
    // The 64-bit sum keeps a large count from wrapping past the check.
    if (address < FBase || uint64_t(address - FBase) + count > FBytes.size()) return nullptr;
    return FBytes.data() + (address - FBase);
}

std::optional<TCodeRegion> TCodeImage::Region(uint32_t address) const {
    if (!At(address, 1)) return std::nullopt;
    if (address - FBase < FCodeSize) return TCodeRegion{FBase, FCodeSize};
    return TCodeRegion{FBase + FCodeSize, uint32_t(FBytes.size()) - FCodeSize};
}

void TCodeImage::Store(uint32_t address, const uint8_t* bytes, uint32_t count) {
    uint8_t* target = At(address, count);
    if (!target) throw EInvalidArgument(QStringLiteral("Code store outside the image"));
    std::memmove(target, bytes, count);
    FStores.push_back(TCodeStore{address, std::vector<uint8_t>(bytes, bytes + count)});
}

// First fit: blocks come sorted by address, so start moves behind each one until the gap before
// the next is large enough. Freed blocks need no merging, as gaps are worked out anew.
uint32_t TCodeImage::Allocate(uint32_t size) {
    uint32_t start = FBase + FCodeSize;
    const uint64_t end = uint64_t(FBase) + FBytes.size();
    for (const auto& [blockStart, blockSize] : FBlocks) {
        if (uint64_t(start) + size <= blockStart) break;
        start = blockStart + blockSize;
    }
    if (uint64_t(start) + size > end) return 0;
    FBlocks.emplace(start, size);
    std::memset(At(start, size), 0, size);
    return start;
}

bool TCodeImage::Free(uint32_t address) {
    const auto block = FBlocks.find(address);
    if (block == FBlocks.end()) return false;
    std::memset(At(block->first, block->second), 0, block->second);
    FBlocks.erase(block);
    return true;
}

uint32_t AllocCodeMem(TCodeImage& image, uint32_t size) {
    // A block of size 0 would take no room, and the next one would get the same start.
    const uint32_t block = image.Allocate(std::max<uint32_t>(size, 1));
    if (block == 0) throw Exception(QStringLiteral("Not enough memory for a code block"));
    return block;
}

void FreeCodeMem(TCodeImage& image, uint32_t p) {
    if (p != 0 && !image.Free(p)) throw Exception(QStringLiteral("Invalid code memory block"));
}
