// HoldHeap: keeps freed memory in the process (no trimming, a fixed mmap
// threshold) and touches Bytes of heap once, so every later run reuses
// resident pages. Without it, glibc hands a document's memory back to the
// system when it is freed and the kernel zeroes fresh pages for the next one;
// which sizes pay that depends on glibc's moving thresholds, not on the code
// measured.
#pragma once

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

inline void HoldHeap(size_t Bytes) {
  mallopt(M_TRIM_THRESHOLD, -1);
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  constexpr size_t Chunk = 16 * 1024 * 1024;
  std::vector<char*> Chunks;
  for (size_t Done = 0; Done < Bytes; Done += Chunk) {
    char* p = static_cast<char*>(std::malloc(Chunk));
    if (!p) break;
    std::memset(p, 1, Chunk);
    Chunks.push_back(p);
  }
  for (auto it = Chunks.rbegin(); it != Chunks.rend(); ++it) std::free(*it);
}
