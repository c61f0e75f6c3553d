#include "HeapPolicy.h"

#include <cstdlib> // defines __GLIBC__ with the C library's own headers

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

void retainFreedMemory() {
#ifdef __GLIBC__
    // Blocks up to 32 MB come from the heap, which gives memory back only once 64 MB at
    // its top are free: far more than the largest result, far less than the machine.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace platform
