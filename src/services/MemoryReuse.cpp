#include "services/MemoryReuse.h"

#include <malloc.h>

namespace vellumo {

void keepFreedMemoryForReuse()
{
    constexpr int kLargestHeapBlock = 32 << 20; // glibc's ceiling for this setting
    constexpr int kNeverTrim = 1 << 30;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kNeverTrim);
}

} // namespace vellumo
