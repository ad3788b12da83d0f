#include "services/MemoryReuse.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>

namespace vellumo {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Grows the heap by about `bytes` at once, asks the kernel to back that range
// with huge pages, and hands it back to the allocator, which keeps it. A
// first touch of fresh memory costs a fault for every 4 KiB page; the pages
// and buffers of an export then fault in 2 MiB at a time instead, about a
// five-hundredth as often. Nothing is resident until it is touched.
void growHeapWithHugePages(std::size_t bytes)
{
    constexpr std::size_t kBlock = std::size_t(16) << 20; // below the mapping threshold: from the heap
    std::vector<void *> blocks;
    for (std::size_t grown = 0; grown < bytes; grown += kBlock) {
        if (void *block = std::malloc(kBlock))
            blocks.push_back(block);
    }
    if (!blocks.empty()) {
        const auto [low, high] = std::minmax_element(blocks.begin(), blocks.end());
        const auto start = (reinterpret_cast<std::uintptr_t>(*low) + kHugePage - 1) & ~(kHugePage - 1);
        const auto end = (reinterpret_cast<std::uintptr_t>(*high) + kBlock) & ~(kHugePage - 1);
        // A heap that is not one range (rare) gets the advice where it is
        // mapped; the rest simply keeps small pages.
        if (end > start)
            madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
    }
    for (void *block : blocks)
        std::free(block);
}

} // namespace

void keepFreedMemoryForReuse()
{
    constexpr int kLargestHeapBlock = 32 << 20; // glibc's ceiling for this setting
    constexpr int kNeverTrim = 1 << 30;
    // About what two pages in flight use at the largest store sizes, with
    // room to spare; only what is touched becomes resident.
    constexpr std::size_t kExportWorkingSet = std::size_t(256) << 20;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kNeverTrim);
    // The address sanitizer's allocator keeps freed blocks aside and poisons
    // them: there the blocks would only cost time and memory.
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kSanitized = true;
#else
    constexpr bool kSanitized = false;
#endif
    if (!kSanitized)
        growHeapWithHugePages(kExportWorkingSet);
}

} // namespace vellumo
