#pragma once

namespace platform {

// Keeps memory that the program frees for its own reuse instead of handing it back to the
// system at once. Each search and each window builds and drops snapshots of up to a few
// megabytes; by default the C library returns such blocks to the system when they are
// freed, so every large result pays again for fresh pages (a third of the time of reading
// the thousands of rows of a broad search). Call it once, at the start.
void retainFreedMemory();

} // namespace platform
