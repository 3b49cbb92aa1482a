/*
 * Carves small objects out of blocks by advancing a pointer. A scope sets the thread's current
 * arena; operator new draws from it, or from the heap when there is none, and records which in a
 * header. Operator delete reads only that header, so it works whichever scope is open by then.
 */
#include "utils/arena.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "utils/sanitizers.h"

namespace {

thread_local TArena* CurrentArena = nullptr;

// Each object is preceded by a header telling where its memory came from, so
// that delete needs no look-up.
constexpr size_t HeaderSize = alignof(std::max_align_t);
constexpr size_t MaxBlockSize = 256 * 1024;
constexpr uintptr_t FromHeap = 0;
constexpr uintptr_t FromArena = 1;

size_t RoundUp(size_t Size) {
  // Relies on the alignment being a power of two: with 16, 17 becomes 32.
  return (Size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
}

}  // namespace

void* TArena::Allocate(size_t Size) {
  Size = RoundUp(Size);
  // Both pointers start null, so the first non-empty request opens a block. Later, the old block's
  // unused tail is abandoned.
  if (static_cast<size_t>(fEnd - fNext) < Size) {
    const size_t block = std::max(fBlockSize, Size);
    fBlockSize = std::min(fBlockSize * 2, MaxBlockSize);
    fBlocks.push_back({std::make_unique_for_overwrite<std::byte[]>(block), block});
    fNext = fBlocks.back().Bytes.get();
    fEnd = fNext + block;
  }
  void* p = fNext;
  fNext += Size;
  return p;
}

bool TArena::Holds(const void* P) const {
  const auto* p = static_cast<const std::byte*>(P);
  // Tests whole blocks, including space not yet handed out.
  return std::any_of(fBlocks.begin(), fBlocks.end(), [p](const TBlock& B) {
    return p >= B.Bytes.get() && p < B.Bytes.get() + B.Size;
  });
}

TArenaScope::TArenaScope(TArena& Arena) : fPrevious(CurrentArena) {
  CurrentArena = &Arena;
}

TArenaScope::~TArenaScope() {
  CurrentArena = fPrevious;
}

void* TArenaObject::operator new(size_t Size) {
  TArena* A = HtAddressSanitized ? nullptr : CurrentArena;
  std::byte* p = A ? static_cast<std::byte*>(A->Allocate(Size + HeaderSize))
                   : static_cast<std::byte*>(::operator new(Size + HeaderSize));
  *reinterpret_cast<uintptr_t*>(p) = A ? FromArena : FromHeap;
  // The header fills one full alignment unit, which keeps the object aligned.
  return p + HeaderSize;
}

void TArenaObject::operator delete(void* P, size_t Size) {
  if (!P) return;
  std::byte* p = static_cast<std::byte*>(P) - HeaderSize;
  if (*reinterpret_cast<const uintptr_t*>(p) == FromHeap) ::operator delete(p);
}
