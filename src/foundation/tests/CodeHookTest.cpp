/*
 * Checks installing and removing code hooks, together with the patch writer and the code memory
 * allocator beneath them, on a TCodeImage that stands in for a process's memory. InstallCodeHook
 * moves the start of a routine into a trampoline, stores a record in front of it and patches the
 * routine to reach the replacement; RemoveCodeHook finds that record from the trampoline address
 * and undoes the patch. The image logs its code stores, so the tests can compare the order of
 * writes as well as the final bytes.
 */
#include "CodeBytes.h"

#include "foundation/CodeLen.h"
#include "foundation/CodeMem.h"
#include "foundation/GenCodeHook.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr uint32_t kBase = 0x401000;
// Serves just as a number to be encoded into the patches; it lies outside the images and is not
// called.
constexpr uint32_t kReplacement = 0x00ABCDEF;

Bytes at(const TCodeImage& image, uint32_t address, uint32_t count) {
    const uint8_t* p = image.At(address, count);
    // A range the image does not offer becomes an empty vector, so the comparison fails cleanly
    // instead of reading through null.
    return p ? Bytes(p, p + count) : Bytes();
}

} // namespace

TEST(CodeHook, SixBytePatchAndTrampoline) {
    TCodeImage image(kBase, kPrologue);
    // Starts nonzero, and other tests use 0x1234 likewise, so that a value left unset cannot pass
    // for a result.
    uint32_t trampoline = 1;
    ASSERT_TRUE(InstallCodeHook(image, kBase, kReplacement, trampoline));

    // The patch is push imm32 and ret, 1 + 4 + 1 = 6 bytes, and the ret goes to the pushed
    // address. The seventh byte, 0x8B, still belongs to the routine.
    EXPECT_EQ(at(image, kBase, 7), join({{0x68}, le32(kReplacement), {0xC3, 0x8B}})); // no padding
    const Bytes moved = at(image, trampoline, 11);
    // The jump back takes five bytes behind the six moved ones, so its distance counts from
    // trampoline + 11.
    const uint32_t back = kBase + 6 - (trampoline + 11);
    EXPECT_EQ(moved, join({{0x55, 0x8B, 0xEC, 0x83, 0xC4, 0xF0, 0xE9}, le32(back)}));
    const uint32_t record = trampoline - kHookMovedOffset;
    // The record holds the number of saved bytes, a 24-byte field for them padded with zeros, the
    // routine's address and a four-byte mark: 4 + 24 + 4 + 4 = 36.
    EXPECT_EQ(at(image, record, 36), join({le32(6),
                                           {0x55, 0x8B, 0xEC, 0x83, 0xC4, 0xF0},
                                           Bytes(18, 0),
                                           le32(kBase),
                                           {'F', 'g', 'c', 'h'}}));

    // The patch: a breakpoint first, then bytes 1 to 5, then the first byte.
    const std::vector<TCodeStore> stores = {
        {kBase, {0xCC}}, {kBase + 1, join({le32(kReplacement), {0xC3}})}, {kBase, {0x68}}};
    EXPECT_EQ(image.Stores(), stores);
}

TEST(CodeHook, RemovalRestoresTheImageOnce) {
    const struct {
        const char* what;
        Bytes code;
        uint32_t routineOffset;
    } cases[] = {
        {"routine at the image start", kPrologue, 0},
        {"routine further in", join({{0xC3, 0xCC, 0xCC, 0xCC}, kPrologue}), 4},
        {"instruction across the sixth byte", kAcrossSixth, 0},
        {"short jump to offset 9", kShortJumpTo9, 0},
    };
    for (const auto& c : cases) {
        TCodeImage image(kBase, c.code, 128);
        const Bytes before = image.Bytes();
        const uint32_t routine = kBase + c.routineOffset;
        uint32_t trampoline = 0;
        ASSERT_TRUE(InstallCodeHook(image, routine, kReplacement, trampoline)) << c.what;
        EXPECT_NE(image.Bytes(), before) << c.what;
        RemoveCodeHook(image, trampoline);
        EXPECT_EQ(image.Bytes(), before) << c.what; // trampoline memory is released and cleared too
        // The variable now holds the routine itself, so a call through it still works. It no
        // longer leads to a record, which is why the second removal must change nothing.
        EXPECT_EQ(trampoline, routine) << c.what;
        image.ClearStores();
        RemoveCodeHook(image, trampoline);
        EXPECT_TRUE(image.Stores().empty()) << c.what;
        EXPECT_EQ(trampoline, routine) << c.what;
    }
}

TEST(CodeHook, MovedBranchesStayCorrect) {
    // An instruction across the sixth byte is saved whole, and the patch is padded with nops.
    TCodeImage wide(kBase, kAcrossSixth);
    uint32_t trampoline = 0;
    ASSERT_TRUE(InstallCodeHook(wide, kBase, kReplacement, trampoline));
    EXPECT_EQ(at(wide, kBase, 10), join({{0x68}, le32(kReplacement), {0xC3, 0x90, 0x90, 0x90, 0xC3}}));
    EXPECT_EQ(wide.Stores().back(), (TCodeStore{kBase + 6, {0x90, 0x90, 0x90}}));

    // The short jump to offset 9 lands on the jump back to the routine + 9.
    TCodeImage shortJump(kBase, kShortJumpTo9);
    ASSERT_TRUE(InstallCodeHook(shortJump, kBase, kReplacement, trampoline));
    DecodedInstruction instr;
    DecodeInstruction(instr, shortJump.At(trampoline + 2, 2), 2, trampoline + 2);
    // The je and its landing place moved together, so its distance stays as it was: 2 + 2 + 5 = 9.
    EXPECT_EQ(instr.Target, trampoline + 9);
    DecodeInstruction(instr, shortJump.At(trampoline + 9, 5), 5, trampoline + 9);
    EXPECT_EQ(instr.Target, kBase + 9);
    // Nine bytes moved, but an instruction ends at offset 6, so the patch needs no padding and six
    // saved bytes are enough to undo it.
    EXPECT_EQ(ReadCode32(shortJump.At(trampoline - kHookMovedOffset, 4)), 6u); // saved: the first six bytes

    // A relative call keeps its absolute target from the trampoline.
    const uint32_t callee = kBase + 0x40;
    TCodeImage call(kBase, join({{0xE8}, le32(callee - (kBase + 5)), {0x90, 0xC3}, Bytes(0x40, 0xCC)}));
    ASSERT_TRUE(InstallCodeHook(call, kBase, kReplacement, trampoline));
    DecodeInstruction(instr, call.At(trampoline, 5), 5, trampoline);
    EXPECT_EQ(instr.TargetKind, tkRel32);
    EXPECT_EQ(instr.Target, callee);
}

TEST(CodeHook, FiveByteFormKeepsTheRoutineRestorable) {
    // 0: je 7 (16-bit); 5: jmp before the routine (rules out six bytes); 7: push routine + 2; 12: ret.
    // Five bytes are free, and the push refers into them, so twelve bytes move.
    const uint32_t routine = 0x1010; // 16-bit targets need low addresses
    const Bytes code = join({{0x66, 0x0F, 0x84, 0x02, 0x00, 0xEB, 0xF7, 0x68}, le32(routine + 2), {0xC3}});
    TCodeImage hooked(routine, code);
    const Bytes before = hooked.Bytes();
    uint32_t trampoline = 0;
    ASSERT_TRUE(InstallCodeHook(hooked, routine, kReplacement, trampoline));
    EXPECT_EQ(ReadCode32(hooked.At(trampoline - kHookMovedOffset, 4)), 5u);
    // This form is a jmp rel32 with the distance 0xABCDEF - 0x1015 = 0xABBDDA. The sixth byte, the
    // 0xEB of the short jump, stays in place.
    EXPECT_EQ(at(hooked, routine, 6), join({{0xE9}, le32(kReplacement - (routine + 5)), {0xEB}}));
    DecodedInstruction back;
    DecodeInstruction(back, hooked.At(trampoline + 12, 5), 5, trampoline + 12);
    EXPECT_EQ(back.Target, routine + 12);
    RemoveCodeHook(hooked, trampoline);
    EXPECT_EQ(hooked.Bytes(), before);
}

TEST(CodeHook, FailuresLeaveTheRoutineUnchanged) {
    const struct {
        const char* what;
        Bytes code;
        bool writable;
        uint32_t routine;
    } cases[] = {
        {"short jump before the routine", kShortJumpBefore, true, kBase},
        {"routine shorter than the patch", {0x90, 0xC3}, true, kBase},
        {"write refused", kPrologue, false, kBase},
        {"routine outside the image", kPrologue, true, kBase - 1},
        {"undecodable start", {0xD6, 0xC3, 0x90, 0x90, 0x90, 0x90, 0x90}, true, kBase},
    };
    for (const auto& c : cases) {
        TCodeImage image(kBase, c.code, 64);
        image.SetWritable(c.writable);
        const Bytes before = image.Bytes();
        uint32_t trampoline = 0x1234;
        EXPECT_FALSE(InstallCodeHook(image, c.routine, kReplacement, trampoline)) << c.what;
        EXPECT_EQ(trampoline, 0u) << c.what;
        EXPECT_EQ(image.Bytes(), before) << c.what;
        EXPECT_TRUE(image.Stores().empty()) << c.what;
        // The image has 64 bytes to allocate, so this request succeeds at the first address only
        // if the failed installation gave back everything it took.
        EXPECT_EQ(image.Allocate(64), kBase + image.CodeSize()) << c.what; // no record left behind
    }

    // No room for the trampoline record: the error passes on, nothing is written.
    TCodeImage full(kBase, kPrologue, 16);
    uint32_t trampoline = 0x1234;
    EXPECT_THROW(InstallCodeHook(full, kBase, kReplacement, trampoline), Exception);
    EXPECT_EQ(trampoline, 0u);
    EXPECT_TRUE(full.Stores().empty());
}

TEST(CodeHook, RemovalIgnoresAddressesWithoutARecord) {
    TCodeImage image(kBase, kPrologue, 64);
    uint32_t hook = 0;
    ASSERT_TRUE(InstallCodeHook(image, kBase, kReplacement, hook));
    const Bytes patched = image.Bytes();
    image.ClearStores();
    const uint32_t end = kBase + uint32_t(patched.size());
    // Going back from a small address to its record would wrap around zero, and from the first
    // bytes of the image it would leave the image. hook + 1 misses the record by one byte, and the
    // last three lie at or beyond the end.
    for (uint32_t address :
         {0u, 3u, kBase, kBase + 1, kBase + 3, kBase + 4, hook + 1, end, end + 4, 0xFFFFFFFFu}) {
        uint32_t trampoline = address;
        RemoveCodeHook(image, trampoline);
        EXPECT_EQ(trampoline, address) << std::hex << address;
    }
    EXPECT_EQ(image.Bytes(), patched);
    EXPECT_TRUE(image.Stores().empty());

    // A routine that cannot be written back keeps its hook, so a later removal can still undo it.
    image.SetWritable(false);
    uint32_t trampoline = hook;
    RemoveCodeHook(image, trampoline);
    EXPECT_EQ(trampoline, hook);
    image.SetWritable(true);
    RemoveCodeHook(image, trampoline);
    EXPECT_EQ(trampoline, kBase);
    EXPECT_EQ(at(image, kBase, 11), kPrologue);
}

TEST(CodeWrite, StoreOrderAndPadding) {
    const Bytes src = {1, 2, 3, 4, 5, 6};
    const struct {
        int size;
        int total;
        std::vector<TCodeStore> stores;
    } cases[] = {
        {0, 4, {}},
        {2, 2, {{kBase, {1, 2}}}},
        {4, 4, {{kBase, {1, 2, 3, 4}}}},
        {1, 1, {{kBase, {0xCC}}, {kBase, {1}}}},
        {3, 3, {{kBase, {0xCC}}, {kBase + 1, {2, 3}}, {kBase, {1}}}},
        {4, 6, {{kBase, {1, 2, 3, 4}}, {kBase + 4, {0x90, 0x90}}}},
        {6, 2, {{kBase, {0xCC}}, {kBase + 1, {2, 3, 4, 5, 6}}, {kBase, {1}}}},
    };
    for (const auto& c : cases) {
        TCodeImage image(kBase, Bytes(8, 0), 0);
        EXPECT_TRUE(WriteCode(image, kBase, src.data(), c.size, c.total, 0x90)) << c.size << "/" << c.total;
        EXPECT_EQ(image.Stores(), c.stores) << c.size << "/" << c.total;
    }

    TCodeImage image(kBase, Bytes(8, 0), 0);
    // The four bytes would fit, but the padding reaches offset 10 of 8. The whole range is checked
    // before the first store, as the empty log below confirms.
    EXPECT_FALSE(WriteCode(image, kBase + 4, src.data(), 4, 6, 0x90)); // padding would leave the image
    EXPECT_FALSE(WriteCode(image, kBase - 1, src.data(), 2, 2, 0x90));
    image.SetWritable(false);
    EXPECT_FALSE(WriteCode(image, kBase, src.data(), 2, 2, 0x90));
    EXPECT_TRUE(image.Stores().empty());
    EXPECT_EQ(image.Bytes(), Bytes(8, 0));
}

TEST(CodeMemory, BlocksInsideTheImage) {
    TCodeImage image(kBase, Bytes(4, 0xC3), 16);
    EXPECT_EQ(image.Region(kBase + 3)->Start, kBase);
    EXPECT_EQ(image.Region(kBase + 3)->Size, 4u);
    EXPECT_EQ(image.Region(kBase + 4)->Start, kBase + 4);
    EXPECT_EQ(image.Region(kBase + 4)->Size, 16u);
    EXPECT_FALSE(image.Region(kBase + 20));
    EXPECT_FALSE(image.Region(kBase - 1));

    // One byte and 15 bytes use up the 16 available, so the next request raises an exception.
    const uint32_t a = AllocCodeMem(image, 0); // counts as one byte
    const uint32_t b = AllocCodeMem(image, 15);
    EXPECT_EQ(a, kBase + 4);
    EXPECT_EQ(b, kBase + 5);
    EXPECT_THROW(AllocCodeMem(image, 1), Exception);
    std::memset(image.At(b, 15), 0xAB, 15);
    FreeCodeMem(image, b);
    EXPECT_EQ(at(image, b, 15), Bytes(15, 0));
    // The freed block was cleared, and its place is handed out again.
    EXPECT_EQ(AllocCodeMem(image, 8), b);
    // Just the start of a block can be freed; address 0 is accepted and ignored.
    EXPECT_THROW(FreeCodeMem(image, b + 1), Exception);
    FreeCodeMem(image, 0);
    EXPECT_THROW(TCodeImage(0, {}), Exception);
    // 0xFFFFFFF0 plus 8 bytes of code and 16 to allocate would pass the end of the 32-bit address
    // range.
    EXPECT_THROW(TCodeImage(0xFFFFFFF0u, Bytes(8), 16), Exception);
}
