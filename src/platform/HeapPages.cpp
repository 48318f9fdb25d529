#include "platform/HeapPages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define FASTRION_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FASTRION_SANITIZED_ALLOCATOR 1
#endif

namespace platform {

void AdviseHugeHeapPages() {
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE) &&                                    \
    !defined(FASTRION_SANITIZED_ALLOCATOR)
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
