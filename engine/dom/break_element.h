// TBreakElement: <br>. Its generated line break ("\A" in pre-line) is the same
// for nearly every <br> of a page. A text run for it would cost more than the
// element itself, so a <br> whose break is the plain one holds no run: it
// keeps the few numbers the run's layout left, and layout, painting and the
// dumps borrow a run made as the cascade would have made it
// (layout/break_layout.h).
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/dom/element.h"
#include "graphics/geometry.h"

class THtmlFont;

class TBreakElement final : public TElement {
 public:
  // The generated content is the plain line break and Before holds no run
  // for it (set by the cascade, cascade/style_resolution.cpp).
  bool PlainBreak = false;
  // The layout fields of the plain break's run: its one line.
  struct TBreakBox {
    TRect Rect{};        // SelfRects[0], in the container's flow coordinates
    int32_t Line = 0;    // StartLine = EndLine
    int32_t Height = 0;  // CalcHeight
    int32_t ZIndex = 0;  // the layer the cascade gave the run's style
    float LineHeight = 0;
    THtmlFont* Font = nullptr;  // from the document's font cache; not owned
    bool NearBlock = false;
  } Break;
  // Counts the times the cascade decided about a <br>'s break: a lent run's
  // style made before then may no longer be the one it would make.
  static inline std::atomic<uint32_t> Restyles = 0;
};

// E as a <br> whose plain break holds no run, else null.
inline TBreakElement* PlainBreakOf(TElement* E) {
  if (E->Rare().Before || E->fTag.size() != 2 || E->fTag != u"br") return nullptr;
  auto* Br = dynamic_cast<TBreakElement*>(E);
  return Br && Br->PlainBreak ? Br : nullptr;
}
