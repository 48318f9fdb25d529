#pragma once
// The pool the store's many small objects come from (properties, objects, their property and child lists;
// PropertyObject.cpp): memory of up to 256 bytes is cut from blocks of 64 KiB, and a freed piece is kept on
// its thread's free list for the next of its size. Larger sizes, and sanitizer builds, use the allocator.
#include <cstddef>

void* UniPoolTake(std::size_t size);
void UniPoolGive(void* memory, std::size_t size) noexcept;
