#pragma once
// Building code bytes for the decoder and hook tests.
#include <cstdint>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes le32(uint32_t value) {
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

inline Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Routines the tests share.
// push ebp; mov ebp, esp; add esp, -16; mov eax, [ebp + 8]; leave; ret
inline const Bytes kPrologue = {0x55, 0x8B, 0xEC, 0x83, 0xC4, 0xF0, 0x8B, 0x45, 0x08, 0xC9, 0xC3};
// push ebp; mov ebp, esp; sub esp, 256 (across the sixth byte); ret
inline const Bytes kAcrossSixth = {0x55, 0x8B, 0xEC, 0x81, 0xEC, 0, 1, 0, 0, 0xC3};
// test eax, eax; je 9; mov ebp, esp; add esp, -16; 9: ret
inline const Bytes kShortJumpTo9 = {0x85, 0xC0, 0x74, 0x05, 0x8B, 0xEC, 0x83, 0xC4, 0xF0, 0xC3};
// test eax, eax; je (before the routine); mov ebp, esp; add esp, -16; ret
inline const Bytes kShortJumpBefore = {0x85, 0xC0, 0x74, 0xF0, 0x8B, 0xEC, 0x83, 0xC4, 0xF0, 0xC3};
