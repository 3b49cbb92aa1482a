// Culling whole subtrees while painting. The element walk visits every element
// of every layer so that inline content finds its line again; on a long page
// almost all of those visits end in an element that culls itself. A block whose
// subtree cannot paint into the clip is passed over with only its line
// bookkeeping, so a viewport costs about what it shows.
#include <algorithm>
#include <cstdlib>

#include "engine/dom/break_element.h"
#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/layout/break_layout.h"
#include "engine/style/element_shadow.h"
#include "graphics/geometry.h"
#include "graphics/surface.h"

namespace {

// Glyphs may reach beyond their line box (tall fonts in short lines, super- and
// subscripts), and anti-aliasing a pixel beyond the border: keep a safety band.
constexpr int32_t InkMargin = 32;

void Unite(TRect& Acc, bool& Any, const TRect& R) {
  // Empty boxes count (a picture of no size yet still loads when drawn); the
  // inverted ones stand for "no box".
  if (R.Right < R.Left || R.Bottom < R.Top) return;
  if (!Any) {
    Acc = R;
    Any = true;
    return;
  }
  Acc.Left = std::min(Acc.Left, R.Left);
  Acc.Top = std::min(Acc.Top, R.Top);
  Acc.Right = std::max(Acc.Right, R.Right);
  Acc.Bottom = std::max(Acc.Bottom, R.Bottom);
}

int32_t ShadowReach(TElementShadow* Sh) {
  if (!Sh) return 0;
  return Sh->Blur.GetPixels() +
         std::max(std::abs(Sh->HOffset.GetPixels()), std::abs(Sh->VOffset.GetPixels()));
}

}  // namespace

bool TElement::SubtreeInk(TRect& R) {
  THtDocument* Doc = GetDocument();
  if (!Doc) return false;
  // Only elements that are not runs have a cache.
  if (fInk && fInk->Stamp == Doc->LayoutStamp) {
    R = fInk->Ink;
    return fInk->Bounded;
  }
  TRect Acc{0, 0, -1, -1};  // no box yet
  bool Any = false;
  bool Bounded = true;
  TTextElement* Run = dynamic_cast<TTextElement*>(this);
  const bool TextRun = Run != nullptr;
  TElementStyle* S = Run ? Run->XStyle() : fStyle;
  if (S && S->fDisplay != dsNone) {
    const int32_t x = GetRealLeft(), y = GetRealTop();
    if (!TextRun) {
      const TElementPosition Pos = fStyle->fPosition;
      // Placed against the viewport or the page, transformed, or scrolled
      // without a new layout: the area is not known from the layout.
      if (Pos == epFixed || Pos == epRunning || fStyle->Transform ||
          (Rare().OverflowData && fStyle->OverflowY != eoHidden && fStyle->OverflowY != eoScroll))
        Bounded = false;
    }
    if (S->fDisplay == dsInline) {
      // Line boxes are in the container's content box, text runs included.
      for (int32_t i = 0; i < static_cast<int32_t>(SelfRects.size()); ++i)
        Unite(Acc, Any, ROffset(Rects(i), x, y));
    } else {
      Unite(Acc, Any, ROffset(BorderRect, x, y));
      // An inline-block is placed again from its line box while painting.
      if (S->fDisplay == dsInlineBlock && !SelfRects.empty())
        Unite(Acc, Any, ROffset(Rects(0), x, y));
    }
    int32_t Reach = TextRun ? ShadowReach(S->TextShadow.get())
                            : std::max(S->NoShadow() ? 0 : ShadowReach(S->BoxShadow.get()),
                                       ShadowReach(S->TextShadow.get()));
    Reach += InkMargin;
    if (Any) {
      Acc.Left -= Reach;
      Acc.Top -= Reach;
      Acc.Right += Reach;
      Acc.Bottom += Reach;
    }
    // Content clipped to the border box cannot paint outside it.
    const bool Clips = !TextRun && (fStyle->OverflowY == eoHidden || fStyle->OverflowY == eoScroll);
    if (Bounded && !Clips) {
      TElement* Generated[2] = {Rare().Before.get(), Rare().After.get()};
      if (TBreakElement* Br = PlainBreakOf(this)) {
        TLentBreak Lent(*Br);
        TRect C;
        if (Lent.Run().SubtreeInk(C))
          Unite(Acc, Any, C);
        else
          Bounded = false;
      }
      for (TElement* G : Generated) {
        TRect C;
        if (Bounded && G && G != this) {
          if (G->SubtreeInk(C))
            Unite(Acc, Any, C);
          else
            Bounded = false;
        }
      }
      for (int32_t i = 0; Bounded && i < GetCount(); ++i) {
        TRect C;
        if (E(i)->SubtreeInk(C))
          Unite(Acc, Any, C);
        else
          Bounded = false;
      }
    }
  }
  if (!TextRun) {
    if (!fInk) fInk = std::make_unique<TInkCache>();
    *fInk = TInkCache{Acc, Doc->LayoutStamp, Bounded};
  }
  R = Acc;
  return Bounded;
}

bool TElement::SubtreeOutOfView() {
  THtDocument* Doc = GetDocument();
  if (!Doc || !Doc->SubtreeCulling || Doc->DragElement || Rare().Before || Rare().After ||
      PlainBreakOf(this))
    return false;
  TSurface* Surf = Doc->Surface.get();
  if (!Surf || Surf->Paged() || Surf->ClipRect.width <= 0) return false;
  // A box that shows needs no look at its descendants (nor the work of
  // measuring them, which for the root would cover the whole document).
  if (!(fInk && fInk->Stamp == Doc->LayoutStamp) && InView()) return false;
  TRect R;
  if (!SubtreeInk(R)) return false;
  if (R.Right < R.Left || R.Bottom < R.Top) return false;
  const int32_t dx = Doc->DocOffsetX - Surf->OffsetX;
  const int32_t dy = Doc->DocOffsetY - Surf->OffsetY;
  return !Surf->InView(TSRect{static_cast<float>(R.Left + dx), static_cast<float>(R.Top + dy),
                              static_cast<float>(R.Width()), static_cast<float>(R.Height())});
}
