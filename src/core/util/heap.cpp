#include "core/util/heap.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quindle {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Free memory at the top of the heap is kept up to this much, and blocks
    // up to the larger limit come from the heap rather than from mappings of
    // their own (a day's odds file, an SE day file), which are unmapped on
    // every free. glibc would otherwise raise both limits only after the
    // first large free, and trim the heap after each load.
    constexpr int kKeptBytes = 256 << 20;
    constexpr int kHeapBlockBytes = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
    mallopt(M_MMAP_THRESHOLD, kHeapBlockBytes);
#endif
}

}  // namespace quindle
