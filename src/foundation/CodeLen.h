#pragma once
// Length decoder for 32-bit x86 machine code in a byte buffer. The buffer's first byte stands at a 32-bit
// address of its own, so that relative targets come out as absolute addresses of that code.
#include <cstdint>

// Flags of a decoded instruction.
inline constexpr uint8_t kInstrNoFallThrough = 0x01; // execution does not go on with the next instruction
inline constexpr uint8_t kInstrTransfer = 0x02;      // a relative, far or indirect jump or call
inline constexpr uint8_t kInstrConditional = 0x04;
inline constexpr uint8_t kInstrRelative = 0x08; // the target is relative to the instruction
inline constexpr uint8_t kInstrModRM = 0x10;
inline constexpr uint8_t kInstrPushesCode = 0x20; // pushes a code address (push + ret, exception frame)

// Kinds of target.
enum TTargetKind : uint8_t {
    tkNone,
    tkRel8,
    tkRel16,
    tkRel32,
    tkFar16,
    tkFar32,
    tkIndirectReg16,
    tkIndirectReg32,
    tkIndirectMem16,
    tkIndirectMem32,
};

struct DecodedInstruction {
    uint32_t Address = 0; // of the first byte
    int32_t Length = 0;
    uint16_t Prefixes = 0; // bit k for each prefix of kind k
    uint8_t Flags = 0;
    uint8_t TargetKind = tkNone;
    // Relative branches: the absolute target; a jump through memory with a 4-byte displacement: that
    // displacement (the address of the pointer).
    uint32_t Target = 0;
    const uint8_t* TargetField = nullptr; // the relative displacement, far pointer or memory displacement
    int32_t JumpTable = 0;                // 1 for jmp [disp + index * 4] without base register
    uint8_t DispSize = 0;
    uint8_t ImmSize = 0; // a plain immediate; relative branch targets are not counted
    const uint8_t* DispField = nullptr;
    const uint8_t* ImmField = nullptr;
};

// The opcode tables: one-byte opcodes, and the opcodes after the escape byte 0F. 0 is no opcode;
// (entry & 0xC0) == 0x80 a prefix of kind entry & 0x0F; otherwise 0x40 ModRM follows, 0x80 (with 0x40)
// one byte precedes the ModRM byte, 0x20 no fall-through, 0x10 a group opcode, bits 0-3 the operand.
extern const uint8_t kOpcodeTable1[256];
extern const uint8_t kOpcodeTable2[256];

// Decodes the instruction at `code` (standing at `address`) from at most `available` bytes. Returns its
// length, or 0 when it is no valid instruction or does not fit. Never reads beyond `available`.
int DecodeInstruction(DecodedInstruction& instr, const uint8_t* code, int available, uint32_t address);

// Little-endian 32-bit value at p.
inline uint32_t ReadCode32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void WriteCode32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(value >> (8 * i));
}
