/*
 * Asks the kernel, through the process's own memory map, whether the huge-page advice reached the
 * heap, and then checks that malloc still works on it. The advice is given first, the flags are
 * read back next, and the blocks are allocated last. Builds and kernels without the feature skip.
 */
#include "platform/HeapPages.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <cstring>

namespace {

// The VmFlags of every mapping of the process heap.
QList<QByteArray> heapFlags() {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    QList<QByteArray> flags;
    if (!smaps.open(QIODevice::ReadOnly)) return flags;
    bool inHeap = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        // A mapping starts with a line such as "55d0c000-55d2d000 rw-p ... [heap]"; the attribute
        // lines below it start with a capital, so inHeap holds until the next mapping.
        if (!line.isEmpty() && std::strchr("0123456789abcdef", line[0]) && line.contains('-'))
            inHeap = line.endsWith("[heap]");
        else if (inHeap && line.startsWith("VmFlags:"))
            flags << line;
    }
    return flags;
}

} // namespace

TEST(HeapPages, TheHeapGrownAheadIsAdvisedToHugePagesAndStillServesAllocations) {
    if (!platform::HugeHeapPagesSupported())
        GTEST_SKIP() << "this build leaves the heap alone (a sanitizer's allocator keeps its own)";
    if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage")))
        GTEST_SKIP() << "the kernel has no transparent huge pages";
    platform::AdviseHugeHeapPages();
    bool advised = false;
    for (const QByteArray& line : heapFlags())
        advised = advised || line.contains(" hg");
    EXPECT_TRUE(advised) << "no heap mapping carries the huge-page advice";

    // Blocks below the mapped-block threshold come from the heap and stay usable.
    void* blocks[64];
    // The 64 blocks of 1 MiB are held together, so 64 MiB must be served before the first free.
    for (void*& block : blocks) {
        block = std::malloc(std::size_t(1) << 20);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x5a, std::size_t(1) << 20);
    }
    for (void* block : blocks)
        std::free(block);
}
