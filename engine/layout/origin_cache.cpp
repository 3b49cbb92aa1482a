#include "engine/layout/origin_cache.h"

#include <unordered_map>

namespace {

// An origin counts while its stamp is the current one.
struct TOrigins {
  int32_t Left = 0, Top = 0;
  uint32_t LeftStamp = 0, TopStamp = 0;
};

// Only the thread that paints and hit-tests asks for origins; each thread has
// its own scope.
struct TOriginMemory {
  int32_t Depth = 0;
  uint32_t Stamp = 1;  // bumped to forget: a box may move many times in a pass
  std::unordered_map<const TElement*, TOrigins> Known;
};

thread_local TOriginMemory Memory;

}  // namespace

TOriginScope::TOriginScope() {
  if (Memory.Depth++ == 0) ++Memory.Stamp;
}

TOriginScope::~TOriginScope() {
  if (--Memory.Depth == 0) std::unordered_map<const TElement*, TOrigins>().swap(Memory.Known);
}

void TOriginScope::Forget() {
  ++Memory.Stamp;
}

bool FindOrigin(const TElement* E, bool Left, int32_t& Value) {
  if (Memory.Depth == 0) return false;
  const auto It = Memory.Known.find(E);
  if (It == Memory.Known.end()) return false;
  const TOrigins& O = It->second;
  if ((Left ? O.LeftStamp : O.TopStamp) != Memory.Stamp) return false;
  Value = Left ? O.Left : O.Top;
  return true;
}

void RememberOrigin(const TElement* E, bool Left, int32_t Value) {
  if (Memory.Depth == 0) return;
  TOrigins& O = Memory.Known[E];
  (Left ? O.Left : O.Top) = Value;
  (Left ? O.LeftStamp : O.TopStamp) = Memory.Stamp;
}

void ForgetOrigin(const TElement* E) {
  if (Memory.Depth > 0) Memory.Known.erase(E);
}
