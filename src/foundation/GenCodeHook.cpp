/*
 * Patches machine code held in a TCodeImage and can take the patch back. InstallCodeHook measures
 * whole instructions at the routine's start, copies them into an allocated record and only then
 * writes the jump through WriteCode. The record's header keeps the original bytes and the
 * routine's address. RemoveCodeHook finds that header from the trampoline address alone, so the
 * caller must keep that value between the two calls.
 */
#include "foundation/GenCodeHook.h"

#include "foundation/CodeLen.h"
#include "foundation/CodeMap.h"
#include "foundation/CodeMem.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The end of the whole instructions that cover the first `length` bytes.
int coveringEnd(const TCodeMap& map, int length) {
    int end = 0;
    // Instructions of 1, 2 and 4 bytes with length 6 give 1, 3, 7, so 7 is returned. The minimum
    // step of 1 keeps the loop moving over a map entry whose length is 0.
    while (end < length && end < int(map.size()))
        end += std::max(map[size_t(end)] & kMapLengthMask, 1);
    return end;
}

uint32_t relativeTo(uint32_t target, uint32_t fieldEnd) {
    // Unsigned wrap-around gives backward jumps their two's complement form: target 0x1000 with
    // field end 0x1005 yields 0xFFFFFFFB, which is -5.
    return target - fieldEnd;
}

} // namespace

bool WriteCode(TCodeImage& image, uint32_t address, const uint8_t* src, int size, int total, uint8_t pad) {
    if (size < 1) return true;
    // The range includes the padding and is checked before the first store, so a refusal leaves no
    // byte changed.
    const uint32_t range = uint32_t(std::max(size, total));
    if (!image.Writable() || !image.At(address, range)) return false;
    if (size == 2 || size == 4) {
        image.Store(address, src, uint32_t(size));
    } else {
        // While the tail is being replaced, execution that reaches the first byte hits a
        // breakpoint instead of a mix of old and new bytes.
        const uint8_t breakpoint = 0xCC;
        image.Store(address, &breakpoint, 1);
        if (size > 1) image.Store(address + 1, src + 1, uint32_t(size - 1));
        image.Store(address, src, 1);
    }
    if (total > size) {
        const std::vector<uint8_t> padding(size_t(total - size), pad);
        image.Store(address + uint32_t(size), padding.data(), uint32_t(padding.size()));
    }
    return true;
}

bool InstallCodeHook(TCodeImage& image, uint32_t routine, uint32_t replacement, uint32_t& trampoline) {
    trampoline = 0;
    const std::optional<TCodeRegion> region = image.Region(routine);
    if (!region) return false;
    const int size = int(region->Start + region->Size - routine);
    const uint8_t* code = image.At(routine, uint32_t(size));
    TCodeMap map;
    BuildCodeMap(code, routine, size, map);

    bool sixBytes = true;
    int moved = LengthOfCpuInstructionSequence(code, routine, size, map, 6);
    if (moved == 0) {
        sixBytes = false;
        moved = LengthOfCpuInstructionSequence(code, routine, size, map, 5);
    }
    if (moved == 0) return false;
    // Saved bytes end on an instruction boundary in the six-byte form: lengths 1, 2 and 4 save 7,
    // and the seventh byte is padded with 0x90.
    const int saved = std::min(sixBytes ? coveringEnd(map, 6) : 5, moved);

    const uint32_t recordSize = kHookMovedOffset + uint32_t(moved) + 8;
    const uint32_t record = AllocCodeMem(image, recordSize);
    try {
        uint8_t* r = image.At(record, recordSize);
        WriteCode32(r + kHookSavedCountOffset, uint32_t(saved));
        std::memcpy(r + kHookSavedBytesOffset, code, size_t(saved));
        WriteCode32(r + kHookRoutineOffset, routine);
        std::memcpy(r + kHookMarkerOffset, kHookMarker, 4);
        const uint32_t moves = record + kHookMovedOffset;
        CopyCpuInstructionSequence(code, routine, moved, map, r + kHookMovedOffset, moves);
        uint8_t* back = r + kHookMovedOffset + moved;
        back[0] = 0xE9;
        // The displacement counts from the end of this five-byte jump and leads to the first
        // instruction that was not moved.
        WriteCode32(back + 1, relativeTo(routine + uint32_t(moved), moves + uint32_t(moved) + 5));

        // The six-byte form pushes the replacement and returns to it; the five-byte form jumps.
        uint8_t patch[6];
        int patchSize = 6;
        if (sixBytes) {
            patch[0] = 0x68;
            WriteCode32(patch + 1, replacement);
            patch[5] = 0xC3;
        } else {
            patchSize = 5;
            patch[0] = 0xE9;
            WriteCode32(patch + 1, relativeTo(replacement, routine + 5));
        }
        // The routine is touched last, when the trampoline is complete, so an earlier error leaves
        // it as it was.
        if (!WriteCode(image, routine, patch, patchSize, saved, 0x90)) {
            FreeCodeMem(image, record);
            return false;
        }
        trampoline = moves;
        return true;
    } catch (...) {
        trampoline = 0;
        FreeCodeMem(image, record);
        throw;
    }
}

void RemoveCodeHook(TCodeImage& image, uint32_t& trampoline) {
    // Smaller values, 0 among them, would wrap below zero in the subtractions that follow.
    if (trampoline < kHookMovedOffset) return;
    const uint8_t* marker = image.At(trampoline - (kHookMovedOffset - kHookMarkerOffset), 4);
    if (!marker || std::memcmp(marker, kHookMarker, 4) != 0) return;
    const uint32_t record = trampoline - kHookMovedOffset;
    uint8_t* r = image.At(record, kHookMovedOffset);
    if (!r) return;
    const uint32_t saved = ReadCode32(r + kHookSavedCountOffset);
    if (saved > kHookSavedBytesSize) return;
    const uint32_t routine = ReadCode32(r + kHookRoutineOffset);
    if (!WriteCode(image, routine, r + kHookSavedBytesOffset, int(saved), int(saved), 0x90)) return;
    // A caller that still calls through this variable now reaches the restored routine directly.
    trampoline = routine;
    std::memset(r + kHookMarkerOffset, 0, 4);
    FreeCodeMem(image, record);
}
