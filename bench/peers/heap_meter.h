// Live heap bytes of the process from the C allocator's own accounting, the same
// for every engine in the binary (C++ new, C malloc and Qt all end in malloc):
// bytes in use in every arena plus the chunks served by mmap. Read it on one
// thread with no other thread allocating.
#pragma once

#include <malloc.h>

#include <cstdint>

inline int64_t LiveHeapBytes() {
  const struct mallinfo2 mi = mallinfo2();
  return static_cast<int64_t>(mi.uordblks + mi.hblkhd);
}
