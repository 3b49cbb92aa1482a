// TArena: memory for many small objects that die together, handed out in
// order from a few blocks and released all at once. TArenaObject gives a
// class an operator new that draws from the arena opened on this thread by a
// TArenaScope, and from the heap otherwise.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class TArena {
 public:
  TArena() = default;
  TArena(const TArena&) = delete;
  TArena& operator=(const TArena&) = delete;

  // Size bytes aligned for any object; valid until the arena is destroyed.
  void* Allocate(size_t Size);
  // P lies in memory this arena handed out.
  bool Holds(const void* P) const;

 private:
  struct TBlock {
    std::unique_ptr<std::byte[]> Bytes;
    size_t Size;
  };
  std::vector<TBlock> fBlocks;
  std::byte* fNext = nullptr;
  std::byte* fEnd = nullptr;
  size_t fBlockSize = 4096;  // doubles with each block, up to a limit
};

// While it lives, objects deriving from TArenaObject created on this thread
// come from Arena. Scopes nest; the previous one is restored.
class TArenaScope {
 public:
  explicit TArenaScope(TArena& Arena);
  ~TArenaScope();
  TArenaScope(const TArenaScope&) = delete;
  TArenaScope& operator=(const TArenaScope&) = delete;

 private:
  TArena* fPrevious;
};

// Under AddressSanitizer every such object comes from the heap, so that a
// freed one used is reported.
class TArenaObject {
 public:
  static void* operator new(size_t Size);
  // An object from an arena is only destroyed; its memory goes with the arena,
  // which must outlive it.
  static void operator delete(void* P, size_t Size);
};
