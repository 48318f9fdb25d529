#include "platform/HeapPages.h"

#include "platform/SanitizedAllocator.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE) && !FASTRION_SANITIZED_ALLOCATOR
#define FASTRION_HUGE_HEAP_PAGES 1
#else
#define FASTRION_HUGE_HEAP_PAGES 0
#endif

namespace platform {

bool HugeHeapPagesSupported() {
    return FASTRION_HUGE_HEAP_PAGES;
}

void AdviseHugeHeapPages() {
#if FASTRION_HUGE_HEAP_PAGES
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    constexpr int kReserve = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // A block the heap's top cannot hold makes the allocator extend the heap by the block and the pad.
    mallopt(M_TOP_PAD, kReserve);
    void* block = std::malloc(std::size_t(1) << 20);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
    // Only a range of the heap just grown: a heap the system could not grow in place lies elsewhere.
    if (block && start < end && end - start <= std::uintptr_t(kReserve) + (std::uintptr_t(2) << 20) &&
        from < end)
        (void)madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
    std::free(block);
    mallopt(M_TOP_PAD, int(kHugePage));
#endif
}

} // namespace platform
