#pragma once
// The process heap in huge pages, for a start that touches tens of MiB of fresh heap.

namespace platform {

// Reserves the heap ahead and advises the kernel to back it with 2 MiB pages: a fault per 4 KiB page is much
// of what a start costs, and a huge page takes one. The allocator keeps its usual growth beyond the reserve;
// large blocks stay mapped apart above 32 MiB and free memory goes back to the system above 64 MiB (the
// values its own adaptive thresholds end at). Call once, first thing in main, before any thread starts.
// Does nothing where the allocator or the kernel offers no such means, or under a sanitizer's allocator.
void AdviseHugeHeapPages();
// Whether AdviseHugeHeapPages does anything in this build (glibc on Linux, no sanitizer's allocator).
bool HugeHeapPagesSupported();

} // namespace platform
