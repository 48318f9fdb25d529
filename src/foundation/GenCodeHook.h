#pragma once
// A code hook on a code image: the first instructions of a routine give way to a jump to a replacement, and
// the displaced instructions move, relocated, into a trampoline that ends with a jump back, so the patch can
// be undone.
#include <cstdint>

class TCodeImage;

// Trampoline record layout (44 bytes + the moved length); the trampoline is the record + 36.
inline constexpr uint32_t kHookSavedCountOffset = 0;
inline constexpr uint32_t kHookSavedBytesOffset = 4;
inline constexpr uint32_t kHookSavedBytesSize = 24;
inline constexpr uint32_t kHookRoutineOffset = 28;
inline constexpr uint32_t kHookMarkerOffset = 32;
inline constexpr uint32_t kHookMovedOffset = 36;
inline constexpr uint8_t kHookMarker[4] = {'F', 'g', 'c', 'h'};

// Writes `size` bytes of src at `address`, then pads with `pad` up to `total` bytes. Stores of 2 or 4 bytes
// are one store; longer ones first put CC at the first byte, then bytes 1 ... size - 1, then the first byte.
// True when size < 1; false when the image refuses the write or the range is not inside it.
bool WriteCode(TCodeImage& image, uint32_t address, const uint8_t* src, int size, int total, uint8_t pad);

// Redirects `routine` to `replacement`; `trampoline` receives the start of the moved instructions (0 on
// failure). False when the routine lies in no region, has no movable start or cannot be written; the routine
// then stays unchanged. Errors raised meanwhile pass on, with the trampoline freed.
bool InstallCodeHook(TCodeImage& image, uint32_t routine, uint32_t replacement, uint32_t& trampoline);

// Undoes a hook: writes the saved bytes back, sets `trampoline` to the routine and frees the record. Does
// nothing for 0 or an address without the record's marker inside the image, and keeps the hook when the
// routine cannot be written.
void RemoveCodeHook(TCodeImage& image, uint32_t& trampoline);
