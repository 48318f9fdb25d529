/*
 * Checks the x86 decoder, its opcode tables, the code map and the routines that measure and
 * relocate instruction sequences, from the lowest layer upwards. The tests hand over raw bytes
 * with a pretended address, so targets compare as plain numbers and none of the bytes are
 * executed. A map from BuildCodeMap is input for LengthOfCpuInstructionSequence, which says how
 * many bytes must move to free a given number at the start, and for CopyCpuInstructionSequence,
 * which adjusts addresses for a new place. Bytes, address and map therefore have to belong
 * together.
 */
#include "CodeBytes.h"

#include "foundation/CodeLen.h"
#include "foundation/CodeMap.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kAt = 0x401000;

// The vector's size is the decoding limit, so a test cuts an instruction short just by leaving
// bytes off.
int decode(DecodedInstruction& instr, const Bytes& code) {
    return DecodeInstruction(instr, code.data(), int(code.size()), kAt);
}

// 0: jne 17 (rel32); 6: jmp [table + eax*4]; 13: one table entry -> offset 3; 17: ret
Bytes jumpTableRoutine() {
    // The jne ends at offset 6, so its distance of 11 leads to 17. The table address starts at
    // offset 9, after three bytes of opcode, ModRM and SIB. The entry's target, offset 3, lies
    // within the first six bytes, which makes it an address into the part a patch overwrites.
    return join({{0x0F, 0x85}, le32(11), {0xFF, 0x24, 0x85}, le32(kAt + 13), le32(kAt + 3), {0xC3}});
}

TCodeMap mapOf(const Bytes& code) {
    TCodeMap map;
    BuildCodeMap(code.data(), kAt, int(code.size()), map);
    return map;
}

} // namespace

TEST(CodeDecoder, LengthsFlagsAndTargets) {
    struct Case {
        const char* what;
        Bytes code;
        int length;
        uint8_t flags;
        uint8_t targetKind;
        uint32_t target;
    };
    // A call has just these two flags because execution comes back behind it; a jmp adds
    // kInstrNoFallThrough and a conditional branch adds kInstrConditional.
    const uint8_t rel = kInstrTransfer | kInstrRelative;
    // Relative targets count from the end of the instruction: the je rel32 is 6 bytes long and
    // gives kAt + 6 + 0x100, while the jne of 2 bytes with distance -2 returns to kAt. With the 66
    // prefix the sum is cut to 16 bits: 0x401004 - 0x10 = 0x400FF4 becomes 0x0FF4. The three push
    // rows have equal lengths, but kInstrPushesCode depends on the bytes behind the push, so the
    // decoder must look beyond the instruction it measures.
    const Case cases[] = {
        {"add ax, imm16", {0x66, 0x05, 0x34, 0x12}, 4, 0, tkNone, 0},
        {"je rel32", join({{0x0F, 0x84}, le32(0x100)}), 6, rel | kInstrConditional, tkRel32, kAt + 6 + 0x100},
        {"jne rel8 backwards", {0x75, 0xFE}, 2, rel | kInstrConditional, tkRel8, kAt},
        {"loop rel8", {0xE2, 0x10}, 2, rel | kInstrConditional, tkRel8, kAt + 0x12},
        {"jmp rel8", {0xEB, 0x05}, 2, rel | kInstrNoFallThrough, tkRel8, kAt + 7},
        {"jmp rel32", join({{0xE9}, le32(uint32_t(-5))}), 5, rel | kInstrNoFallThrough, tkRel32, kAt},
        {"call rel32", join({{0xE8}, le32(0x20)}), 5, rel, tkRel32, kAt + 0x25},
        {"jmp rel16 wraps to 16 bits",
         {0x66, 0xE9, 0xF0, 0xFF},
         4,
         rel | kInstrNoFallThrough,
         tkRel16,
         (kAt + 4 - 0x10) & 0xFFFF},
        {"ret", {0xC3}, 1, kInstrNoFallThrough, tkNone, 0},
        {"ret imm16", {0xC2, 0x08, 0x00}, 3, kInstrNoFallThrough, tkNone, 0},
        {"call eax", {0xFF, 0xD0}, 2, kInstrTransfer | kInstrModRM, tkIndirectReg32, 0},
        {"call word [eax]", {0x66, 0xFF, 0x10}, 3, kInstrTransfer | kInstrModRM, tkIndirectMem16, 0},
        {"jmp [disp32]", join({{0xFF, 0x25}, le32(0x405000)}), 6,
         kInstrTransfer | kInstrNoFallThrough | kInstrModRM, tkIndirectMem32, 0x405000},
        {"call far ptr16:32", {0x9A, 1, 2, 3, 4, 5, 6}, 7, kInstrTransfer, tkFar32, 0},
        {"test al, imm8 (F6 /0)", {0xF6, 0xC0, 0x05}, 3, kInstrModRM, tkNone, 0},
        {"not al (F6 /2, no immediate)", {0xF6, 0xD0}, 2, kInstrModRM, tkNone, 0},
        {"test ax, imm16", {0x66, 0xF7, 0xC0, 0x34, 0x12}, 5, kInstrModRM, tkNone, 0},
        {"mov eax, [esp + 8]", {0x8B, 0x44, 0x24, 0x08}, 4, kInstrModRM, tkNone, 0},
        {"mov eax, [disp32 + eax * 4]", join({{0x8B, 0x04, 0x85}, le32(0x1234)}), 7, kInstrModRM, tkNone, 0},
        {"mov ax, [disp16] (16-bit addresses)", {0x67, 0x8B, 0x06, 0x34, 0x12}, 5, kInstrModRM, tkNone, 0},
        {"mov eax, [moffs32]", join({{0xA1}, le32(0x1234)}), 5, 0, tkNone, 0},
        {"enter imm16, imm8", {0xC8, 0x10, 0x00, 0x00}, 4, 0, tkNone, 0},
        {"imul eax, ecx, imm32", join({{0x69, 0xC1}, le32(7)}), 6, kInstrModRM, tkNone, 0},
        {"lock inc dword [eax]", {0xF0, 0xFF, 0x00}, 3, kInstrModRM, tkNone, 0},
        {"push imm32; ret", join({{0x68}, le32(0x1234), {0xC3}}), 5, kInstrPushesCode, tkNone, 0},
        {"push imm32; push fs:[eax]", join({{0x68}, le32(0x1234), {0x64, 0xFF, 0x30}}), 5, kInstrPushesCode,
         tkNone, 0},
        {"push imm32; nop", join({{0x68}, le32(0x1234), {0x90}}), 5, 0, tkNone, 0},
        {"14 prefixes and a nop", join({Bytes(14, 0x66), {0x90}}), 15, 0, tkNone, 0},
    };
    for (const Case& c : cases) {
        DecodedInstruction instr;
        EXPECT_EQ(decode(instr, c.code), c.length) << c.what;
        EXPECT_EQ(instr.Length, c.length) << c.what;
        EXPECT_EQ(instr.Flags, c.flags) << c.what;
        EXPECT_EQ(instr.TargetKind, c.targetKind) << c.what;
        EXPECT_EQ(instr.Target, c.target) << c.what;
        EXPECT_EQ(instr.Address, kAt) << c.what;
    }
}

// ImmField, DispField and TargetField point into the caller's bytes, so each vector is a named
// local that outlives the checks on it. One instr serves all the decodes, so nothing may survive
// from an earlier instruction: JumpTable has to fall back from 1 to 0.
TEST(CodeDecoder, FieldsPointIntoTheInstruction) {
    DecodedInstruction instr;
    const Bytes addImm16 = {0x66, 0x05, 0x34, 0x12};
    decode(instr, addImm16);
    EXPECT_EQ(instr.Prefixes, 1u << 8);
    // The 66 prefix shrinks the immediate from four bytes to two.
    EXPECT_EQ(instr.ImmSize, 2);
    EXPECT_EQ(instr.ImmField, addImm16.data() + 2);

    const Bytes jumpTable = join({{0x2E, 0xFF, 0x24, 0x85}, le32(0x405000)});
    EXPECT_EQ(decode(instr, jumpTable), 8);
    EXPECT_EQ(instr.Prefixes, 1u << 3);
    EXPECT_EQ(instr.JumpTable, 1);
    EXPECT_EQ(instr.Target, 0x405000u);
    EXPECT_EQ(instr.DispSize, 4);
    // Prefix, opcode, ModRM and SIB come first, hence offset 4. The table address is the
    // displacement itself, which is why TargetField equals DispField here.
    EXPECT_EQ(instr.DispField, jumpTable.data() + 4);
    EXPECT_EQ(instr.TargetField, instr.DispField);

    const Bytes jcc = join({{0x0F, 0x84}, le32(0x100)});
    decode(instr, jcc);
    EXPECT_EQ(instr.TargetField, jcc.data() + 2);
    // A branch distance is reported through TargetField and not as an immediate. Relocation needs
    // that distinction, since a distance changes with the place of the instruction while an
    // absolute immediate does not.
    EXPECT_EQ(instr.ImmSize, 0);
    EXPECT_EQ(instr.Prefixes, 1u);

    // SIB byte 0x86 names a base register where 0x85 has none, so the table's address depends on a
    // run-time value and cannot be read from the code.
    const Bytes jumpThroughRegisterBase = {0xFF, 0x24, 0x86, 0, 0, 0, 0}; // base esi: no table
    decode(instr, jumpThroughRegisterBase);
    EXPECT_EQ(instr.JumpTable, 0);
}

TEST(CodeDecoder, InvalidAndCutInstructionsFail) {
    // Zero is the result both for unknown opcodes and for instructions that need more bytes than
    // the limit offers: the cut je needs six and gets four. Prefixes count towards the maximum
    // length of 15, so fifteen of them leave no room for the nop, while fourteen and a nop still
    // decode in LengthsFlagsAndTargets. For the empty vector data() may be null, so the limit has
    // to be checked before the first read.
    const struct {
        const char* what;
        Bytes code;
    } cases[] = {
        {"D6", {0xD6, 0x90}},
        {"F1", {0xF1}},
        {"0F 04", {0x0F, 0x04}},
        {"0F FF", {0x0F, 0xFF, 0x00}},
        {"je rel32 cut", {0x0F, 0x84, 0x12, 0x34}},
        {"mov eax, imm32 cut", {0xB8, 0x12, 0x34}},
        {"jmp rel8 cut", {0xEB}},
        {"call far cut", {0x9A, 1, 2, 3, 4, 5}},
        {"displacement cut", {0x8B, 0x80, 0x00, 0x00}},
        {"ModRM missing", {0x8B}},
        {"SIB missing", {0x8B, 0x04}},
        {"prefix alone", {0x66}},
        {"16 bytes", join({Bytes(15, 0x66), {0x90}})},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        DecodedInstruction instr;
        EXPECT_EQ(decode(instr, c.code), 0) << c.what;
    }
}

TEST(CodeDecoder, TellingOpcodeRows) {
    struct Row {
        // Kept as int because std::hex would print a uint8_t as a character in the failure
        // message.
        std::vector<int> opcodes;
        uint8_t entry;
    };
    // The rows cover a selection of opcodes, so a changed entry for an opcode not listed goes
    // unnoticed here. The zero entries for D6 and F1 agree with InvalidAndCutInstructionsFail,
    // which expects both to be rejected.
    const Row first[] = {
        {{0x00, 0x01, 0x02, 0x03}, 0x40},
        {{0x04}, 0x02},
        {{0x05}, 0x03},
        {{0x0F}, 0x80},
        {{0x26}, 0x82},
        {{0x2E}, 0x83},
        {{0x36}, 0x84},
        {{0x3E}, 0x85},
        {{0x64}, 0x86},
        {{0x65}, 0x87},
        {{0x66}, 0x88},
        {{0x67}, 0x89},
        {{0x68}, 0x03},
        {{0x69}, 0x43},
        {{0x6A}, 0x02},
        {{0x6B}, 0x42},
        {{0x70, 0x75, 0x7F}, 0x08},
        {{0x80, 0x83}, 0x42},
        {{0x81}, 0x43},
        {{0x9A}, 0x07},
        {{0xA0, 0xA1, 0xA2, 0xA3}, 0x06},
        {{0xC2, 0xCA}, 0x24},
        {{0xC3, 0xCB, 0xCF}, 0x21},
        {{0xC8}, 0x05},
        {{0xCD}, 0x02},
        {{0xD6, 0xF1}, 0x00},
        {{0xE0, 0xE1, 0xE2, 0xE3}, 0x08},
        {{0xE8}, 0x0A},
        {{0xE9}, 0x29},
        {{0xEA}, 0x27},
        {{0xEB}, 0x28},
        {{0xF0, 0xF2, 0xF3}, 0x81},
        {{0xF6}, 0x52},
        {{0xF7}, 0x53},
        {{0xFF}, 0x50},
    };
    for (const auto& row : first)
        for (int opcode : row.opcodes)
            EXPECT_EQ(kOpcodeTable1[opcode], row.entry) << std::hex << opcode;

    // This table is indexed by the byte that follows 0F; 0x84, for example, is the je rel32 of the
    // decoding tests. The zero row includes 0x04 and 0xFF, matching the rejected 0F 04 and 0F FF.
    const Row second[] = {
        {{0x80, 0x84, 0x8F}, 0x09},
        {{0x70, 0x71, 0x72, 0x73, 0xA4, 0xAC, 0xBA, 0xC2, 0xC4, 0xC5, 0xC6}, 0x42},
        {{0x05}, 0x81},
        {{0x0F}, 0xC0},
        {{0x06, 0x09, 0x0B, 0x0E, 0x30, 0x35, 0x77, 0xA0, 0xA2, 0xA8, 0xAA, 0xC8, 0xCF}, 0x01},
        {{0x04, 0x0A, 0x0C, 0x19, 0x1E, 0x25, 0x27, 0x36, 0x3F, 0x78, 0x7B, 0xA6, 0xA7, 0xB8, 0xB9, 0xFF}, 0},
        {{0x00, 0x10, 0x1F, 0x40, 0xAF, 0xB6, 0xC0}, 0x40},
    };
    for (const auto& row : second)
        for (int opcode : row.opcodes)
            EXPECT_EQ(kOpcodeTable2[opcode], row.entry) << std::hex << opcode;
}

TEST(CodeStack, PushPopAndPopMinimum) {
    TStack stack;
    // Both pop methods report an empty stack as -1, so -1 cannot serve as a stored value.
    EXPECT_EQ(stack.Pop(), -1);
    EXPECT_EQ(stack.PopMinimum(), -1);
    for (int value : {7, 3, 9, 3, 5})
        stack.Push(value);
    EXPECT_EQ(stack.List.size(), 64u);
    // Removing 3 twice leaves 7, 5, 9, because the last entry fills the gap. Shifting the rest
    // down would leave 5 on top instead. After PopMinimum, Pop therefore no longer follows the
    // order of pushing.
    EXPECT_EQ(stack.PopMinimum(), 3);
    EXPECT_EQ(stack.PopMinimum(), 3);
    EXPECT_EQ(stack.Pop(), 9); // the minimum's place took the last entry
    EXPECT_EQ(stack.Count, 2);
    // Two entries are left, and 61 more make 63, one below the 64 allocated. The push after that
    // enlarges List while a place is still free, so Count stays below the size.
    for (int i = 0; i < 61; ++i)
        stack.Push(i);
    EXPECT_EQ(stack.Count, 63);
    EXPECT_EQ(stack.List.size(), 64u);
    stack.Push(100); // only one entry was free
    EXPECT_EQ(stack.List.size(), 128u);
    EXPECT_EQ(stack.Pop(), 100);
}

TEST(CodeMap, FollowsBranchesAndMarksTargets) {
    // 0: test eax, eax; 2: je 9; 4: mov ebp, esp; 6: add esp, -16; 9: ret; 10: int3 padding; 12: 00 (stops)
    const Bytes code = {0x85, 0xC0, 0x74, 0x05, 0x8B, 0xEC, 0x83, 0xC4, 0xF0, 0xC3, 0xCC, 0xCC, 0x00, 0x00};
    const TCodeMap map = mapOf(code);
    // The low digit at the start of an instruction is its length, and its remaining bytes hold
    // 0x10: add esp, -16 at offset 6 reads 0x13, 0x10, 0x10. The ret at 9 differs from a plain
    // 0x11 because the je leads there. The two int3 bytes are still mapped, but the zeros behind
    // them are not, so the map has 12 entries for 14 bytes.
    const TCodeMap expected = {0x12, 0x10, 0x12, 0x10, 0x12, 0x10, 0x13, 0x10, 0x10, 0x51, 0x11, 0x11};
    EXPECT_EQ(map, expected);
}

TEST(CodeMap, FarJumpsGapsAndTrailingPadding) {
    // 0: jmp 5; 2-4: unreached; 5: ret; then nop, mov eax,eax, lea esi,[esi+0], lea edi,[edi*1+0],
    // lea ebx,[ebx*1+disp32 0], xchg ecx,ecx; then a plain instruction ends the padding.
    const Bytes code = join({{0xEB, 0x03, 0xAA, 0xBB, 0xCC, 0xC3, 0x90, 0x8B, 0xC0, 0x8D, 0x76, 0x00},
                             {0x8D, 0x7C, 0x27, 0x00, 0x8D, 0x9C, 0x23, 0, 0, 0, 0, 0x87, 0xC9},
                             {0x8B, 0xC1, 0x40}});
    const TCodeMap map = mapOf(code);
    // Offset 25 is the mov eax, ecx that ends the padding. The map stops there, so it can be
    // shorter than the code, and callers must not index it by code size.
    ASSERT_EQ(map.size(), 25u);
    EXPECT_EQ(map[0], 0x12);
    EXPECT_EQ(map[2], 0x03); // a run of three undecoded bytes up to the jump target
    EXPECT_EQ(map[3], 0x00);
    EXPECT_EQ(map[5], 0x91);
    const std::vector<std::pair<int, uint8_t>> padding = {{6, 0x11},  {7, 0x12},  {9, 0x13}, {12, 0x14},
                                                          {16, 0x17}, {22, 0x10}, {23, 0x12}};
    for (auto [offset, entry] : padding)
        EXPECT_EQ(map[size_t(offset)], entry) << offset;

    // A gap run stops at an 8-byte boundary.
    const Bytes longGap = join({{0xE9}, le32(15), Bytes(15, 0xAA), {0xC3}});
    // The jump ends at 5 and leads to 20, which leaves the gap 5 to 19. It splits into runs of 3
    // (5 to 7), 8 (8 to 15) and 4 (16 to 19), each length standing at the start of its run.
    const TCodeMap gapMap = mapOf(longGap);
    ASSERT_EQ(gapMap.size(), 21u);
    EXPECT_EQ(gapMap[5], 0x03);
    EXPECT_EQ(gapMap[8], 0x08);
    EXPECT_EQ(gapMap[16], 0x04);
    EXPECT_EQ(gapMap[20], 0x91);

    // A jump target 1024 bytes or more beyond the code found so far ends the search.
    const Bytes far = join({{0xE9}, le32(2000), Bytes(2100, 0x00)});
    const Bytes near = join({{0xE9}, le32(1000), Bytes(1010, 0x00)});
    // The search has reached offset 5. The far target, 2005, is 2000 bytes beyond that although it
    // lies inside the buffer, so just the jump is mapped. The near target, 1005, is 1000 bytes
    // away and gets an entry.
    EXPECT_EQ(mapOf(far).size(), 5u);
    EXPECT_GT(mapOf(near).size(), 1005u);
}

TEST(CodeMap, JumpTableEntriesLeadToCode) {
    // 0: jmp [table + eax*4]; 7: (pad) 8: table of two entries -> 16 and 17; 16: ret; 17: ret
    const Bytes code =
        join({{0xFF, 0x24, 0x85}, le32(kAt + 8), {0x90}, le32(kAt + 16), le32(kAt + 17), {0xC3, 0xC3}});
    const TCodeMap map = mapOf(code);
    ASSERT_EQ(map.size(), 18u);
    EXPECT_EQ(map[0], 0x17);
    // Table entries are marked as data of four bytes, with 0x74 at the start and 0x30 on the rest,
    // and are not decoded as instructions.
    EXPECT_EQ(map[8], 0x74);
    EXPECT_EQ(map[9], 0x30);
    EXPECT_EQ(map[12], 0x74);
    EXPECT_EQ(map[16], 0x51);
    // The ret at 16 ends its path, so the mark at 17 has to come from the second entry and shows
    // that the table was read beyond its first one.
    EXPECT_EQ(map[17], 0x51);
}

TEST(CodeMap, UndecodableAndCutCodeStaysInsideTheBuffer) {
    // An instruction that cannot be decoded still gets one entry, 0x21, and the search ends there:
    // the ret behind D6 stays unmapped.
    EXPECT_EQ(mapOf({0xD6, 0xC3}), (TCodeMap{0x21}));
    // mov eax, imm32 cut by the end: nothing past the three bytes is read.
    const Bytes cut = {0xB8, 0x12, 0x34};
    EXPECT_EQ(mapOf(cut), (TCodeMap{0x21}));
    // The last instruction falls through to the end of the buffer.
    EXPECT_EQ(mapOf({0x90, 0x40}), (TCodeMap{0x11, 0x11}));
    EXPECT_TRUE(mapOf({}).empty());
}

TEST(CodeSequence, LengthsToMove) {
    const struct {
        const char* what;
        Bytes code;
        int minLength;
        int length;
    } cases[] = {
        {"prologue", kPrologue, 6, 6},
        {"instruction across the sixth byte", kAcrossSixth, 6, 9},
        {"short jump to offset 9", kShortJumpTo9, 6, 9},
        {"short jump before the routine", kShortJumpBefore, 6, 0},
        {"later jump back into the moved bytes",
         {0x85, 0xC0, 0x8B, 0xEC, 0x90, 0x90, 0x74, 0xFC, 0xC3},
         6,
         8},
        {"later jump to the start itself", {0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x74, 0xF8, 0xC3}, 6, 6},
        {"routine shorter than the patch", {0x90, 0xC3}, 6, 0},
    };
    for (const auto& c : cases) {
        const TCodeMap map = mapOf(c.code);
        EXPECT_EQ(LengthOfCpuInstructionSequence(c.code.data(), kAt, int(c.code.size()), map, c.minLength),
                  c.length)
            << c.what;
    }

    // Addresses into the moved bytes through a displacement, an immediate or a jump-table entry.
    const Bytes byDisplacement =
        join({{0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x8B, 0x05}, le32(kAt + 2), {0xC3}});
    const Bytes byImmediate = join({{0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0xB8}, le32(kAt + 5), {0xC3}});
    // Six bytes would do for the nops, but the mov behind them holds the address kAt + 2, which
    // lies in the moved part. The sequence grows over that instruction, from 6 to 12; the shorter
    // mov in byImmediate ends at 11.
    EXPECT_EQ(LengthOfCpuInstructionSequence(byDisplacement.data(), kAt, int(byDisplacement.size()),
                                             mapOf(byDisplacement), 6),
              12);
    EXPECT_EQ(LengthOfCpuInstructionSequence(byImmediate.data(), kAt, int(byImmediate.size()),
                                             mapOf(byImmediate), 6),
              11);
    const Bytes byTable = jumpTableRoutine();
    const TCodeMap tableMap = mapOf(byTable);
    // The length below means something only if the table entry was recognised as such, so this is
    // asserted first.
    ASSERT_EQ(tableMap[13], 0x74);
    // The jne alone fills the six bytes, but the entry at 13 refers to offset 3. Everything up to
    // the end of that entry, 13 + 4 = 17, has to move.
    EXPECT_EQ(LengthOfCpuInstructionSequence(byTable.data(), kAt, int(byTable.size()), tableMap, 6), 17);
}

TEST(CodeSequence, CopyRelocatesWhatLeavesAndWhatPointsIn) {
    constexpr uint32_t dest = 0x500000;
    // 0: call +0x100; 5: mov eax, [kAt + 2]; 11: jne 0 (rel8, inside); 13: je rel32 to 13 (inside);
    // 19: push kAt + 100 (outside the copy); 24: jmp rel32 to kAt + 0x40; 29: ret
    const Bytes code = join({{0xE8},
                             le32(0x100),
                             {0x8B, 0x05},
                             le32(kAt + 2),
                             {0x75, 0xF3, 0x0F, 0x84},
                             le32(uint32_t(-6)),
                             {0x68},
                             le32(kAt + 100),
                             {0xE9},
                             le32(0x40 - 29),
                             {0xC3}});
    const TCodeMap map = mapOf(code);
    Bytes copy(code.size(), 0);
    // The copy lands in an ordinary buffer, and dest is just the address it is adjusted for. The
    // checks decode each instruction at dest plus its offset to see where it would lead from
    // there.
    CopyCpuInstructionSequence(code.data(), kAt, int(code.size()), map, copy.data(), dest);

    DecodedInstruction instr;
    DecodeInstruction(instr, copy.data(), 5, dest);
    // The copy lies 0xFF000 higher, so the stored distance must drop by as much, from 0x100 to
    // 0x100 - 0xFF000, to reach the same address.
    EXPECT_EQ(instr.Target, kAt + 5 + 0x100); // the call reaches the same routine
    DecodeInstruction(instr, copy.data() + 5, 6, dest + 5);
    // An absolute address inside the copied range is shifted by dest - kAt; the pushed kAt + 100
    // lies beyond the 30 bytes and keeps its value.
    EXPECT_EQ(ReadCode32(instr.DispField), dest + 2);
    EXPECT_EQ(copy[12], 0xF3); // the short branch inside stays as it is
    DecodeInstruction(instr, copy.data() + 13, 6, dest + 13);
    EXPECT_EQ(instr.Target, dest + 13);
    DecodeInstruction(instr, copy.data() + 19, 5, dest + 19);
    EXPECT_EQ(ReadCode32(instr.ImmField), kAt + 100);
    DecodeInstruction(instr, copy.data() + 24, 5, dest + 24);
    EXPECT_EQ(instr.Target, kAt + 0x40);

    // The table and the entry pointing into the copy follow it; the branch inside stays.
    const Bytes table = jumpTableRoutine();
    Bytes tableCopy(table.size(), 0);
    CopyCpuInstructionSequence(table.data(), kAt, int(table.size()), mapOf(table), tableCopy.data(), dest);
    EXPECT_EQ(ReadCode32(tableCopy.data() + 13), dest + 3);
    EXPECT_EQ(ReadCode32(tableCopy.data() + 9), dest + 13);
    EXPECT_EQ(ReadCode32(tableCopy.data() + 2), 11u);
}

TEST(CodeSequence, InconsistentMapsRaise) {
    const Bytes code = {0x55, 0x8B, 0xEC, 0x83, 0xC4, 0xF0, 0xC3};
    // The lengths 2, 2 and 3 add up to the 7 bytes of code, so the total reveals nothing. The
    // error shows only when the map is compared with the decoded instructions.
    const TCodeMap wrong = {0x12, 0x10, 0x12, 0x10, 0x13, 0x10, 0x10}; // push ebp is one byte
    Bytes copy(code.size());
    // Returns a null QString if the call raises nothing, which differs from the expected texts and
    // so fails the check.
    const auto message = [](auto call) {
        try {
            call();
        } catch (const Exception& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(message([&] { LengthOfCpuInstructionSequence(code.data(), kAt, int(code.size()), wrong, 6); }),
              QStringLiteral("LengthOfCpuInstructionSequence: invalid map"));
    EXPECT_EQ(message([&] { CopyCpuInstructionSequence(code.data(), kAt, 6, wrong, copy.data(), 0x500000); }),
              QStringLiteral("CopyCpuInstructionSequence: invalid map"));
    // A map longer than the code, or one cut inside an instruction.
    const TCodeMap longer(code.size() + 1, 0x11);
    EXPECT_EQ(message([&] { LengthOfCpuInstructionSequence(code.data(), kAt, int(code.size()), longer, 6); }),
              QStringLiteral("LengthOfCpuInstructionSequence: invalid map"));
    EXPECT_EQ(
        message([&] { CopyCpuInstructionSequence(code.data(), kAt, 2, mapOf(code), copy.data(), 0x500000); }),
        QStringLiteral("CopyCpuInstructionSequence: invalid map"));
}
