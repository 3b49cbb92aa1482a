#include "utils/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>

#include "utils/sanitizers.h"

namespace {

struct TCounted : TArenaObject {
  explicit TCounted(int V) : Value(V) { ++Alive; }
  virtual ~TCounted() { --Alive; }
  int Value;
  char Payload[40] = {};
  static inline int Alive = 0;
};

struct TBigger : TCounted {
  using TCounted::TCounted;
  char More[3000] = {};
};

}  // namespace

TEST(Arena, HandsOutAlignedDistinctMemoryOfAnySize) {
  TArena arena;
  std::set<uintptr_t> starts;
  for (size_t size : {1u, 7u, 16u, 100u, 5000u, 3u, 300000u, 24u}) {
    auto* p = static_cast<unsigned char*>(arena.Allocate(size));
    const auto at = reinterpret_cast<uintptr_t>(p);
    EXPECT_EQ(at % alignof(std::max_align_t), 0u) << size;
    std::memset(p, 0xAB, size);  // the whole request is writable (AddressSanitizer checks)
    EXPECT_TRUE(starts.insert(at).second) << size;
    EXPECT_TRUE(arena.Holds(p) && arena.Holds(p + size - 1)) << size;
  }
  int outside = 0;
  EXPECT_FALSE(arena.Holds(&outside));
}

TEST(Arena, ObjectsComeFromTheOpenArenaOnlyAndAllAreDestroyed) {
  // Under AddressSanitizer none comes from an arena, so that it sees freed ones used.
  const bool Pooled = !HtAddressSanitized;
  auto arena = std::make_unique<TArena>();
  std::unique_ptr<TCounted> heap = std::make_unique<TCounted>(1);
  {
    TArenaScope scope(*arena);
    std::unique_ptr<TCounted> a = std::make_unique<TCounted>(2);
    std::unique_ptr<TCounted> b = std::make_unique<TBigger>(3);  // freed through the base
    EXPECT_EQ(arena->Holds(a.get()), Pooled);
    EXPECT_EQ(arena->Holds(b.get()), Pooled);
    {
      TArena inner;
      TArenaScope nested(inner);
      std::unique_ptr<TCounted> c = std::make_unique<TCounted>(4);
      EXPECT_EQ(inner.Holds(c.get()), Pooled);
      EXPECT_FALSE(arena->Holds(c.get()));
    }
    // The outer arena is current again.
    std::unique_ptr<TCounted> d = std::make_unique<TCounted>(5);
    EXPECT_EQ(arena->Holds(d.get()), Pooled);
    EXPECT_EQ(TCounted::Alive, 4);
    EXPECT_EQ(a->Value + b->Value + d->Value, 10);
  }
  // Made before the scope opened or after it closed: from the heap, so they
  // may outlive the arena.
  std::unique_ptr<TCounted> later = std::make_unique<TCounted>(6);
  EXPECT_FALSE(arena->Holds(heap.get()));
  EXPECT_FALSE(arena->Holds(later.get()));
  arena.reset();
  EXPECT_EQ(TCounted::Alive, 2);
  EXPECT_EQ(heap->Value + later->Value, 7);
}
