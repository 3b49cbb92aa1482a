// Frame edges moved with the pointer.
#include "engine/input/frame_resize.h"

#include <algorithm>

#include "engine/dom/document.h"
#include "engine/input/pointer_tracking.h"
#include "engine/layout/frameset_layout.h"

void TFrameSetLayout::UpdateSize(TElement* E, int32_t W, int32_t h) {
  const int32_t i = FrameIndex(E);
  if (i < 0 || i + 1 >= static_cast<int32_t>(Sizes.size())) return;
  int32_t v = IsRows ? h : W;
  if (v == 0) return;
  // Neither frame goes below the minimum (nor below what it has when it is
  // smaller already), however far past the neighbour the pointer goes.
  const int32_t pair = Sizes[i] + Sizes[i + 1];
  const int32_t lo = std::min(MinFrameSize, Sizes[i]);
  const int32_t hi = std::max(lo, pair - std::min(MinFrameSize, Sizes[i + 1]));
  v = std::clamp(v, lo, hi);
  Sizes[i + 1] = pair - v;
  Sizes[i] = v;
  UserSized = true;
  if (THtDocument* Doc = FrameSetElement().GetDocument()) {
    Doc->NeedRecalc = true;
    Doc->NeedRepaint = true;
  }
}

void FrameResized(TElement& Frame, int32_t OldWidth, int32_t OldHeight) {
  if (Frame.Rare().FUserWidth == OldWidth && Frame.Rare().FUserHeight == OldHeight) return;
  TFrameSetLayout* set = ParentFrameSet(Frame);
  if (!set || !Frame.fStyle) return;
  // The user size is the content size the pointer asks for (see TrackResize);
  // the track is the margin box up to the pointer.
  int32_t w = 0, h = 0;
  if (Frame.Rare().FUserWidth != OldWidth && Frame.Rare().FUserWidth != 0)
    w = Frame.Rare().FUserWidth + (Frame.BorderRect.Left - Frame.OuterRect.Left) +
        Frame.InnerDeltaX();
  if (Frame.Rare().FUserHeight != OldHeight && Frame.Rare().FUserHeight != 0)
    h = Frame.Rare().FUserHeight + (Frame.BorderRect.Top - Frame.OuterRect.Top) +
        Frame.InnerDeltaY();
  set->UpdateSize(&Frame, w, h);
  if (TElementRare* R = Frame.ExistingRare()) R->FUserWidth = R->FUserHeight = 0;
}

void FrameEdgeCursor(TElement& E, int32_t X, int32_t Y) {
  auto* set = dynamic_cast<TFrameSetLayout*>(&E);
  THtDocument* Doc = E.GetDocument();
  if (!set || !Doc) return;
  int32_t frames = 0;
  for (int32_t i = 0; i < E.GetCount(); ++i)
    if (dynamic_cast<TFrameLayout*>(E.E(i))) ++frames;
  for (int32_t i = 0, index = 0; i < E.GetCount(); ++i) {
    TElement* child = E.E(i);
    if (!dynamic_cast<TFrameLayout*>(child)) continue;
    // The last frame has no border to move.
    if (++index >= frames) break;
    if (const uint16_t cursor = ResizeCursor(*child, X, Y)) Doc->Cursor = cursor;
  }
}
