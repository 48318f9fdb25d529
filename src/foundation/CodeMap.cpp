/*
 * Traces the control flow of a routine into a per-byte map, then uses that map to choose how many
 * leading bytes a patch displaces and to write a relocated copy of them. CodeMapper works through
 * stacks of offsets until none yields more code, and fills the caller's map. The map is what joins
 * the public functions: the length choice and the copy decode mapped instructions again and raise
 * on a different length, so both need a map built from the same bytes. Positions are offsets from
 * the start of the code; absolute addresses are converted through offsetOf.
 */
#include "foundation/CodeMap.h"

#include "foundation/CodeLen.h"
#include "platform/Exception.h"

#include <algorithm>
#include <cstring>

// List.size() is the capacity and Count the fill; slots from Count on hold stale values. An empty
// list grows to 64 slots, and to 128 when Count reaches 63.
void TStack::Push(int32_t value) {
    if (int32_t(List.size()) - Count <= 1) List.resize(List.size() + 64);
    List[size_t(Count++)] = value;
}

int32_t TStack::Pop() {
    if (Count == 0) return -1;
    return List[size_t(--Count)];
}

// The last entry fills the hole, so the order of the rest is not kept: {3, 5, 9} gives 3 and
// leaves {9, 5}.
int32_t TStack::PopMinimum() {
    if (Count == 0) return -1;
    const auto begin = List.begin();
    const auto smallest = std::min_element(begin, begin + Count);
    const int32_t value = *smallest;
    *smallest = List[size_t(--Count)];
    return value;
}

namespace {

// The mask leaves out both target bits: 0x80 alone is a noted but still undecoded target, 0x10 is
// already code.
bool classified(uint8_t entry) {
    return (entry & kMapClassified) != 0;
}

// Grows the map by half its size until `index` is inside it.
void cover(TCodeMap& map, int64_t index) {
    // The minimum step of 1 keeps the loop moving for a map of size 0 or 1, whose half is 0.
    while (int64_t(map.size()) <= index)
        map.resize(map.size() + std::max<size_t>(map.size() / 2, 1), 0);
}

// Offset of an absolute address from the start of the code (may be negative or beyond the code).
int64_t offsetOf(uint32_t value, uint32_t address) {
    // Widened before subtracting, so an address below the start gives a negative offset instead of
    // wrapping to a huge one.
    return int64_t(value) - int64_t(address);
}

// Length of a padding instruction at p (at most `available` bytes), 0 when it is none.
int paddingLength(const uint8_t* p, int available) {
    if (available >= 1 && p[0] == 0x90) return 1;
    if (available < 2) return 0;
    // ModRM fields: 8B C0 has mod 3 and reg = rm = 0, so it is mov eax, eax and counts as 2 bytes
    // of padding.
    const int mod = p[1] >> 6, reg = (p[1] >> 3) & 7, rm = p[1] & 7;
    if (p[0] >= 0x86 && p[0] <= 0x8B && mod == 3 && reg == rm) return 2; // xchg/mov reg, reg
    if (p[0] != 0x8D) return 0;                                          // lea reg, [reg + 0]
    if (available >= 3 && mod == 1 && reg == rm && rm != 4 && rm != 5 && p[2] == 0) return 3;
    // Index 4 in the SIB byte means no index, so the base alone has to equal the destination: 8D
    // 64 24 00 is lea esp, [esp + 0], 4 bytes.
    const bool sibOnItself = available >= 3 && (p[2] & 0xF8) == 0x20 && (p[2] & 7) == reg;
    if (sibOnItself && (p[1] & 0xC7) == 0x44 && available >= 4 && p[3] == 0) return 4;
    if (sibOnItself && (p[1] & 0xC7) == 0x84 && available >= 7 && ReadCode32(p + 3) == 0) return 7;
    return 0;
}

void markInstruction(TCodeMap& map, int offset, int length) {
    // OR keeps target bits noted before the instruction was decoded. The length has to fit the low
    // 4 bits, which the limit of 15 bytes ensures.
    map[size_t(offset)] |= uint8_t(kMapCode | length);
    for (int i = 1; i < length; ++i)
        map[size_t(offset + i)] = kMapCode;
}

// State of one mapping pass. Near code is followed first, then jump tables one entry at a time,
// and distant jump targets come last, when they may turn out to belong to another routine.
class CodeMapper {
public:
    CodeMapper(const uint8_t* code, uint32_t address, int size, TCodeMap& map)
        : FCode(code), FAddress(address), FSize(size), FMap(map) {}

    void run() {
        // Discards whatever the caller's map held; a size of 0 or less leaves it empty.
        FMap.assign(512, 0);
        if (FSize <= 0) {
            FMap.clear();
            return;
        }
        FCodeStack.Push(0);
        while (FCodeStack.Count > 0) {
            followCode();
            takeJumpTables();
            if (FCodeStack.Count == 0 && !takeFarTarget()) break;
        }
        // Gaps are filled before the padding is added, because fillGaps works up to FExtent. The
        // final resize cuts off the spare entries and marks noted beyond the extent.
        fillGaps();
        takeTrailingPadding();
        FMap.resize(size_t(FExtent));
    }

private:
    void followCode() {
        while (FCodeStack.Count > 0) {
            int o = FCodeStack.Pop();
            cover(FMap, o + 15);
            // Stops where this path joins bytes mapped earlier, which also disposes of offsets
            // pushed twice.
            while (o < FSize && !classified(FMap[size_t(o)])) {
                int available = 1;
                // Any mark, even a bare target bit, ends the window, so an instruction cannot run
                // over a known target: with a target at o + 3 the decoder gets 3 bytes.
                while (available < 15 && o + available < FSize && FMap[size_t(o + available)] == 0)
                    ++available;
                DecodedInstruction instr;
                const int length = DecodeInstruction(instr, FCode + o, available, FAddress + uint32_t(o));
                if (length == 0) {
                    FMap[size_t(o)] = kMapData | 1;
                    FExtent = std::max(FExtent, o + 1);
                    break;
                }
                FExtent = std::max(FExtent, o + length);
                markInstruction(FMap, o, length);
                // Has to come before the fall-through test, or the target of an unconditional jump
                // would be lost.
                noteTarget(instr);
                if (instr.Flags & kInstrNoFallThrough) break;
                o += length;
                cover(FMap, o + 15);
            }
        }
    }

    void noteTarget(const DecodedInstruction& instr) {
        // A relative transfer that is unconditional yet falls through, such as a call, is left
        // out: its target is not followed as part of this routine.
        const bool jump = instr.Flags & (kInstrNoFallThrough | kInstrConditional);
        if ((instr.Flags & kInstrTransfer) && (instr.Flags & kInstrRelative) && jump) {
            const int64_t t = offsetOf(instr.Target, FAddress);
            if (t < 0 || t >= FSize) return;
            const bool conditional = instr.Flags & kInstrConditional;
            cover(FMap, t);
            // Marked before the classified test, so code that is already mapped also learns that
            // it is a target.
            FMap[size_t(t)] |= conditional ? kMapConditionalTarget : kMapJumpTarget;
            if (classified(FMap[size_t(t)])) return;
            (conditional || t < FExtent ? FCodeStack : FFarStack).Push(int32_t(t));
        } else if (instr.JumpTable == 1) {
            const int64_t t = offsetOf(instr.Target, FAddress);
            if (t < 0 || t + 4 > FSize) return;
            cover(FMap, t + 3);
            if (classified(FMap[size_t(t)])) return;
            FMap[size_t(t)] |= kMapConditionalTarget;
            FTableStack.Push(int32_t(t));
        }
    }

    // Takes table entries until one of them leads to code not yet mapped.
    void takeJumpTables() {
        // Ends as soon as one entry yields code, while the next entry waits on FTableStack. That
        // code is then mapped first, and the length test below can stop the table where it runs
        // into it.
        while (FCodeStack.Count == 0 && FTableStack.Count > 0) {
            const int t = FTableStack.Pop();
            if (FMap[size_t(t)] & kMapLengthMask) continue;
            FMap[size_t(t)] = kMapConditionalTarget | kMapData | kMapCode | 4;
            for (int i = 1; i < 4; ++i)
                FMap[size_t(t + i)] = kMapData | kMapCode;
            if (t + 8 <= FSize) {
                cover(FMap, t + 7);
                FTableStack.Push(t + 4);
            }
            const int64_t target = offsetOf(ReadCode32(FCode + t), FAddress);
            if (target < 0 || target >= FSize) continue;
            cover(FMap, target);
            if (classified(FMap[size_t(target)])) continue;
            FMap[size_t(target)] |= kMapConditionalTarget;
            FCodeStack.Push(int32_t(target));
        }
    }

    // Moves the nearest far jump target to the code stack; false when the search ends.
    bool takeFarTarget() {
        while (FFarStack.Count > 0) {
            const int o = FFarStack.PopMinimum();
            // The smallest offset is tested, so once it is too far the remaining ones are too.
            // With FExtent 512, a target at 1535 is still taken and one at 1536 ends the search.
            if (o >= FExtent + 1024) return false;
            if (o < FSize && !classified(FMap[size_t(o)])) {
                FCodeStack.Push(o);
                return true;
            }
        }
        return false;
    }

    // Bytes not reached become runs that end at the next classified byte or 8-byte boundary.
    void fillGaps() {
        int i = 0;
        while (i < FExtent) {
            const int length = FMap[size_t(i)] & kMapLengthMask;
            if (length > 0) {
                i += length;
                continue;
            }
            if (classified(FMap[size_t(i)])) { // a continuation byte out of step: step over it
                ++i;
                continue;
            }
            // The 8-byte boundary keeps run lengths within the 4 length bits: a gap from 5 to 20
            // becomes runs of 3, 8 and 4.
            int end = i + 1;
            while (end < FExtent && end % 8 != 0 && !classified(FMap[size_t(end)]))
                ++end;
            FMap[size_t(i)] |= uint8_t(end - i);
            i = end;
        }
    }

    void takeTrailingPadding() {
        while (FExtent < FSize) {
            const uint8_t* p = FCode + FExtent;
            const int length = *p == 0xCC ? 1 : paddingLength(p, FSize - FExtent);
            if (length == 0) break;
            cover(FMap, FExtent + length);
            // Keeps the two target bits but clears the rest, since a table entry beyond the extent
            // may have left marks here.
            FMap[size_t(FExtent)] = uint8_t((FMap[size_t(FExtent)] & 0xC0) | kMapCode | length);
            for (int i = 1; i < length; ++i)
                FMap[size_t(FExtent + i)] = kMapCode;
            FExtent += length;
        }
    }

    const uint8_t* FCode;
    uint32_t FAddress;
    int FSize;
    TCodeMap& FMap;
    // Offsets to decode next; unconditional jump targets that lay at or past FExtent when met; the
    // next jump-table entries to read.
    TStack FCodeStack, FFarStack, FTableStack;
    // One past the highest byte decoded or found undecodable, later also past the padding; it
    // becomes the map's size. Table entries do not raise it.
    int FExtent = 0;
};

// Walks the map's entries up to `limit`; a length of 0 counts as 1.
template <typename Visit> void forEachEntry(const TCodeMap& map, int limit, Visit visit) {
    // The limit must not exceed the map's size. The last entry may reach past the limit, which the
    // visitor has to handle.
    int i = 0;
    while (i < limit) {
        const uint8_t entry = map[size_t(i)];
        const int length = std::max(entry & kMapLengthMask, 1);
        visit(i, entry, length);
        i += length;
    }
}

// True at an instruction's first byte: 0x13 passes, a continuation byte 0x10 and a table entry
// 0x74 do not.
bool isDecoded(uint8_t entry) {
    return (entry & (kMapCode | kMapData)) == kMapCode && (entry & kMapLengthMask);
}
bool isTableEntry(uint8_t entry) {
    return (entry & (kMapCode | kMapData)) == (kMapCode | kMapData) && (entry & kMapLengthMask) == 4;
}

// Decodes the mapped instruction at `offset` again; raises when its length is not the map's.
void redecode(DecodedInstruction& instr, const uint8_t* code, uint32_t address, int offset, int limit,
              int length, const char* message) {
    // An instruction cut off by the limit cannot decode to its mapped length, so it raises as
    // well.
    const int available = std::min(15, limit - offset);
    if (DecodeInstruction(instr, code + offset, available, address + uint32_t(offset)) != length)
        throw Exception(QString::fromLatin1(message));
}

} // namespace

void BuildCodeMap(const uint8_t* code, uint32_t address, int size, TCodeMap& map) {
    CodeMapper(code, address, size, map).run();
}

int LengthOfCpuInstructionSequence(const uint8_t* code, uint32_t address, int size, const TCodeMap& map,
                                   int minLength) {
    static const char* const invalid = "LengthOfCpuInstructionSequence: invalid map";
    const int mapLength = int(map.size());
    if (mapLength > size) throw Exception(QString::fromLatin1(invalid));
    if (mapLength < minLength) return 0;
    int n = minLength;
    const auto inFree = [&](uint32_t value) {
        // Offset 0 is allowed, since a reference to the routine's start meets the beginning of the
        // patch, not its middle. n is captured by reference, so the test follows its growth.
        const int64_t offset = offsetOf(value, address);
        return offset > 0 && offset < n;
    };
    bool impossible = false;
    forEachEntry(map, mapLength, [&](int i, uint8_t entry, int length) {
        if (impossible) return;
        if (i + length > mapLength) throw Exception(QString::fromLatin1(invalid));
        DecodedInstruction instr;
        const bool decoded = isDecoded(entry);
        if (decoded) redecode(instr, code, address, i, mapLength, length, invalid);
        if (i < n) {
            // Rounds up to a whole instruction: with n = 5, one of 4 bytes at offset 3 makes it 7.
            // A short branch then pulls n forward to its target, and the instructions in between
            // are visited as moved ones.
            n = std::max(n, i + length);
            if (decoded && instr.TargetKind == tkRel8) {
                const int64_t t = offsetOf(instr.Target, address);
                // A short branch cannot be relocated: it has to stay inside the moved bytes.
                if (t < 0)
                    impossible = true;
                else if (t > n && t < mapLength)
                    n = int(t);
                else if (t > n)
                    impossible = true; // beyond the routine: the copy could not reach it
            }
        } else if (decoded) {
            // A referrer behind the moved bytes is taken along, so that the copy can relocate it:
            // with n = 5, a 2-byte jump at offset 20 back to offset 3 makes n 22.
            const bool refersIntoFree = ((instr.Flags & kInstrRelative) && inFree(instr.Target)) ||
                                        (instr.DispSize == 4 && inFree(ReadCode32(instr.DispField))) ||
                                        (instr.ImmSize == 4 && inFree(ReadCode32(instr.ImmField)));
            if (refersIntoFree) n = i + length;
        } else if (isTableEntry(entry) && inFree(ReadCode32(code + i))) {
            n = i + length;
        }
    });
    return impossible ? 0 : n;
}

void CopyCpuInstructionSequence(const uint8_t* code, uint32_t address, int length, const TCodeMap& map,
                                uint8_t* dest, uint32_t destAddress) {
    static const char* const invalid = "CopyCpuInstructionSequence: invalid map";
    const int count = std::min(length, int(map.size()));
    if (count <= 0) return;
    std::memcpy(dest, code, size_t(count));
    // Unsigned wrap-around makes this work for a copy below the original too.
    const uint32_t delta = destAddress - address;
    const auto inCopied = [&](uint32_t value) {
        // The end itself counts as copied, because execution may continue just behind the copy.
        return value >= address && value - address <= uint32_t(count);
    };
    const auto relocate = [&](const uint8_t* field) {
        uint8_t* p = dest + (field - dest);
        const uint32_t value = ReadCode32(p);
        if (inCopied(value)) WriteCode32(p, value + delta);
    };
    forEachEntry(map, count, [&](int i, uint8_t entry, int entryLength) {
        if (isDecoded(entry)) {
            DecodedInstruction instr;
            // Decoded at the new address with the old displacement, so a target inside the copy
            // already comes out right and needs no change.
            redecode(instr, dest, destAddress, i, count, entryLength, invalid);
            const bool leaves = instr.Target - destAddress > uint32_t(count) || instr.Target < destAddress;
            if ((instr.Flags & kInstrRelative) && instr.TargetKind == tkRel32 && leaves) {
                uint8_t* p = dest + (instr.TargetField - dest);
                // Example: a 5-byte jump from 0x1000 to 0x1100 holds 0xFB. Copied to 0x3000, delta
                // is 0x2000, and 0x3005 + 0xFB - 0x2000 is 0x1100 again.
                WriteCode32(p, ReadCode32(p) - delta);
            }
            if (instr.DispSize == 4) relocate(instr.DispField);
            if (instr.ImmSize == 4) relocate(instr.ImmField);
        } else if (isTableEntry(entry) && i + 4 <= count) {
            relocate(dest + i);
        }
    });
}
