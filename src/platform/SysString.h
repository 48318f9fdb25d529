#pragma once
// A system-allocated wide string laid out like a BSTR: a 32-bit byte count, the UTF-16 units and a
// terminating 0 unit, in one malloc block; the pointer points at the first unit. Shared by the program,
// the language library and the calculation library, so it uses nothing but the C++ runtime. Memory comes
// from the process's malloc: a string allocated inside a shared library outlives that library.
#include <cstdint>
#include <cstdlib>
#include <cstring>

using SysChar = char16_t;

namespace sysstring_detail {
inline uint32_t* header(SysChar* text) {
    return reinterpret_cast<uint32_t*>(text) - 1;
}
inline const uint32_t* header(const SysChar* text) {
    return reinterpret_cast<const uint32_t*>(text) - 1;
}
} // namespace sysstring_detail

// Allocates a string of `length` units copied from `source` (zero-filled when source is null).
// Returns null when memory runs out or length is too large.
inline SysChar* SysAllocStringLen(const SysChar* source, uint32_t length) {
    const uint64_t bytes = uint64_t(length) * sizeof(SysChar);
    if (bytes > 0x7FFFFFF0u) return nullptr;
    auto* block = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) + bytes + sizeof(SysChar)));
    if (!block) return nullptr;
    block[0] = uint32_t(bytes);
    auto* text = reinterpret_cast<SysChar*>(block + 1);
    if (source && length)
        std::memcpy(text, source, bytes);
    else if (length)
        std::memset(text, 0, bytes);
    text[length] = 0;
    return text;
}

// Allocates a copy of a zero-terminated string; null in gives null out.
inline SysChar* SysAllocString(const SysChar* source) {
    if (!source) return nullptr;
    uint32_t length = 0;
    while (source[length])
        ++length;
    return SysAllocStringLen(source, length);
}

inline void SysFreeString(SysChar* text) {
    if (text) std::free(sysstring_detail::header(text));
}

// Number of UTF-16 units; 0 for null.
inline uint32_t SysStringLen(const SysChar* text) {
    return text ? *sysstring_detail::header(text) / sizeof(SysChar) : 0;
}

inline uint32_t SysStringByteLen(const SysChar* text) {
    return text ? *sysstring_detail::header(text) : 0;
}

// Replaces *text by a new string of `length` units from `source` (which may overlap the old string).
// Returns false and leaves *text unchanged when memory runs out.
inline bool SysReAllocStringLen(SysChar** text, const SysChar* source, uint32_t length) {
    if (!text) return false;
    SysChar* fresh = SysAllocStringLen(source, length);
    if (!fresh) return false;
    SysFreeString(*text);
    *text = fresh;
    return true;
}
