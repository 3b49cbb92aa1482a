#include "utils/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>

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
  }
}

TEST(Arena, ObjectsComeFromTheOpenArenaOnlyAndAllAreDestroyed) {
  auto arena = std::make_unique<TArena>();
  std::unique_ptr<TCounted> heap = std::make_unique<TCounted>(1);
  {
    TArenaScope scope(*arena);
    std::unique_ptr<TCounted> a = std::make_unique<TCounted>(2);
    std::unique_ptr<TCounted> b = std::make_unique<TBigger>(3);  // freed through the base
    {
      TArena inner;
      TArenaScope nested(inner);
      std::unique_ptr<TCounted> c = std::make_unique<TCounted>(4);
      EXPECT_EQ(c->Value, 4);
    }
    // The outer arena is current again.
    std::unique_ptr<TCounted> d = std::make_unique<TCounted>(5);
    EXPECT_EQ(TCounted::Alive, 4);
    EXPECT_EQ(a->Value + b->Value + d->Value, 10);
  }
  // Made after the scope closed: from the heap, so it outlives the arena
  // (AddressSanitizer reports it otherwise).
  std::unique_ptr<TCounted> later = std::make_unique<TCounted>(6);
  arena.reset();
  EXPECT_EQ(TCounted::Alive, 2);
  EXPECT_EQ(heap->Value + later->Value, 7);
}
