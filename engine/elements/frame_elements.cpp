/*
 * Joins frames and frame sets to the generic element code: each override asks the frame layout or
 * resize helpers before, after or instead of the TElement method.
 */
#include "engine/elements/frame_elements.h"

#include "engine/input/frame_resize.h"

bool TFrameElement::FixedWidth(int32_t& W) {
  // The generic rule runs only when the frame helper returns false.
  return FrameFixedWidth(*this, W) || TElement::FixedWidth(W);
}

bool TFrameElement::FixedHeight(int32_t& h) {
  return FrameFixedHeight(*this, h) || TElement::FixedHeight(h);
}

void TFrameElement::CalcBlock(TFlow* Flow) {
  TElement::CalcBlock(Flow);
  PlaceFrame(*this);
}

void TFrameElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  if (param == u"src")
    SetContent(Value);
  else
    TElement::ParseAttribute(param, Value);
}

bool TFrameElement::CalcStyle(THtStyleSheet* Styles) {
  const bool changed = TElement::CalcStyle(Styles);
  if (TFrameSetLayout* set = ParentFrameSet(*this); set && fStyle) {
    const TElementResize Resize = set->IsRows ? erVertical : erHorizontal;
    // Compared first, so a style already set is not made writable; the result leaves this change
    // out.
    if (fStyle->Resize != Resize) WritableStyle()->Resize = Resize;
  }
  return changed;
}

bool TFrameElement::MouseMove(int32_t X, int32_t Y, bool Handled, int32_t State) {
  // Read before the generic handling, which may change them: FrameResized needs the sizes from
  // before the move.
  const int32_t w = Rare().FUserWidth, h = Rare().FUserHeight;
  const bool over = TElement::MouseMove(X, Y, Handled, State);
  FrameResized(*this, w, h);
  if (over) FrameEdgeCursor(*this, X, Y);
  return over;
}

void TFrameSetElement::CalcInnerElements() {
  CalcFrameSet();
}

void TFrameSetElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  if (param == u"rows")
    DecodeRows(Value, true);
  else if (param == u"cols")
    DecodeRows(Value, false);
  else
    TFrameElement::ParseAttribute(param, Value);
}
