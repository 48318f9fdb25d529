#pragma once
// A map of a routine's 32-bit x86 code, found by following its control flow, and the choice and relocated
// copy of the instructions at its start that a patch displaces. Everything works on byte buffers whose first
// byte stands at a given 32-bit address; no read leaves the buffer.
#include <cstdint>
#include <vector>

// One entry per byte: bits 0-3 the length of the instruction (or run of undecoded bytes) starting here, 0 on
// a continuation byte; 0x10 decoded code; 0x20 with 0x10 a jump-table entry (0x20 alone with length 1: a
// byte that did not decode); 0x40 target of a conditional branch or table entry; 0x80 of a jump.
using TCodeMap = std::vector<uint8_t>;

inline constexpr uint8_t kMapLengthMask = 0x0F;
inline constexpr uint8_t kMapCode = 0x10;
inline constexpr uint8_t kMapData = 0x20;
inline constexpr uint8_t kMapConditionalTarget = 0x40;
inline constexpr uint8_t kMapJumpTarget = 0x80;
inline constexpr uint8_t kMapClassified = 0x3F;

using TStackList = std::vector<int32_t>;

// A stack of offsets.
struct TStack {
    int32_t Count = 0;
    TStackList List;

    void Push(int32_t value);
    // The last entry; -1 when empty.
    int32_t Pop();
    // Removes and returns the smallest entry; -1 when empty.
    int32_t PopMinimum();
};

// Maps the routine at `code` (standing at `address`) within `size` bytes.
void BuildCodeMap(const uint8_t* code, uint32_t address, int size, TCodeMap& map);

// How many bytes from the start must move so that at least `minLength` bytes are free and nothing else in the
// routine refers into them; 0 when that is impossible. `size` bytes are readable at `code`. Raises on a map
// that does not fit the code.
int LengthOfCpuInstructionSequence(const uint8_t* code, uint32_t address, int size, const TCodeMap& map,
                                   int minLength);

// Copies `length` bytes (at most the map's length; all readable at `code`) to `dest` (standing at
// `destAddress`) and relocates them: 32-bit relative branches leaving the copy keep their absolute target,
// addresses into the copied range follow it. Raises on a map that does not fit the code.
void CopyCpuInstructionSequence(const uint8_t* code, uint32_t address, int length, const TCodeMap& map,
                                uint8_t* dest, uint32_t destAddress);
