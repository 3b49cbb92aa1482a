// Pointer handling of the element tree: which elements are under the pointer,
// the hover and active states, enter/exit events and clicks. Text runs take no
// part (they share their parent's style, and selection is theirs alone).
// Drags and resizes under way follow the pointer from here too.
#include <string>

#include "engine/dom/document.h"
#include "engine/dom/script_adapter.h"
#include "engine/dom/text_element.h"
#include "engine/input/pointer_tracking.h"

namespace {

bool IsTextRun(const TElement* E) {
  return dynamic_cast<const TTextElement*>(E) != nullptr;
}

bool InRect(const TRect& R, int32_t x, int32_t y) {
  return x >= R.Left && x < R.Right && y >= R.Top && y < R.Bottom;
}

bool HasAttribute(const TElement* E, const std::u16string& Name, std::u16string& Value) {
  return E->CSSGetAttribute(Name, Value);
}

// Runs the element's attribute Event (when it has one) through the document's
// script adapter.
void RunEventAttribute(THtDocument* Doc, TElement* E, const std::u16string& Event) {
  std::u16string code;
  if (!E || !HasAttribute(E, Event, code)) return;
  if (THtScriptAdapter* adapter = Doc->GetScriptAdapter()) adapter->Run(E, Event, code);
}

}  // namespace

bool TElement::IsDraggable() const {
  std::u16string value;
  return (CSSGetAttribute(u"draggable", value) && value == u"true") ||
         (fStyle && fStyle->Draggable == dgTrue);
}

bool TElement::HitTest(int32_t X, int32_t Y) {
  // An element being resized keeps the pointer wherever it goes.
  if (Flags.Contains(efHSizeTracking) || Flags.Contains(efVSizeTracking)) return true;
  if (!fStyle || fStyle->fDisplay == dsNone) return false;
  const int32_t x = X - GetRealLeft(), y = Y - GetRealTop();
  if (fStyle->fDisplay == dsInline) {
    for (int32_t i = 0; i < static_cast<int32_t>(SelfRects.size()); ++i)
      if (InRect(Rects(i), x, y)) return true;
  } else {
    TRect R = Rects(0);
    if (fStyle->BorderCollapse == bcCollapse) {
      R.Right -= fStyle->Border[1].W();
      R.Bottom -= fStyle->Border[2].W();
    }
    if (InRect(R, x, y)) return true;
  }
  // Clipped in both directions: nothing of the children shows outside.
  if (fStyle->OverflowX != eoVisible && fStyle->OverflowY != eoVisible) return false;
  for (int32_t i = 0; i < GetCount(); ++i) {
    TElement* child = E(i);
    if (!IsTextRun(child) && child->HitTest(X, Y)) return true;
  }
  return false;
}

bool TElement::MouseMove(int32_t X, int32_t Y, bool Handled, int32_t State) {
  THtDocument* Doc = GetDocument();
  if (!Doc || !fStyle || IsTextRun(this)) return false;
  // A drag or a resize follows the pointer whether or not it is over the
  // element (the document calls this for its DragElement and SizingElement).
  TrackDrag(*this, X, Y);
  TrackResize(*this, X, Y);

  if (Handled || !HitTest(X, Y)) {
    if (fStyle->CurrentPC.Contains(pcHover)) {
      if (SetPseudoClass(pcHover, false)) Doc->fChanged = true;
      bool handled = Handled;
      for (int32_t i = GetCount() - 1; i >= 0; --i)
        handled = E(i)->MouseMove(X, Y, handled, State) || handled;
      Doc->DoElementExit(this);
      if (fStyle->CurrentPC.Contains(pcLink) && Doc->fOnUrlExit) Doc->fOnUrlExit(this);
    }
    return false;
  }

  bool entering = false;
  if (SetPseudoClass(pcHover, true)) {
    Doc->fChanged = true;
    std::u16string code;
    entering = Doc->fOnURLEnter || Doc->fOnElementEnter || HasAttribute(this, u"onmouseover", code);
  }
  // Later children are painted above earlier ones, and positioned ones above
  // the flow: the first hit claims the pointer and the others lose their hover.
  bool handled = false;
  for (int32_t i = GetCount() - 1; i >= 0; --i) {
    TElement* child = E(i);
    if (child->fStyle && child->fStyle->fPosition == epAbsolute &&
        child->MouseMove(X, Y, handled, State))
      handled = true;
  }
  for (int32_t i = GetCount() - 1; i >= 0; --i) {
    TElement* child = E(i);
    if (child->fStyle && child->fStyle->fPosition == epAbsolute) continue;
    if (child->MouseMove(X, Y, handled, State) && child->fStyle &&
        child->fStyle->fDisplay != dsNone)
      handled = true;
  }
  if (fStyle->CurrentPC.Contains(pcLink) && fStyle->ElementCursor == ecAuto)
    Doc->Cursor = HtCursorHand;
  if (const uint16_t resize = ResizeCursor(*this, X, Y)) Doc->Cursor = resize;
  if (entering) {
    Doc->DoElementEnter(this);
    if (fStyle->CurrentPC.Contains(pcLink) && Doc->fOnURLEnter) Doc->fOnURLEnter(this);
  }
  RunEventAttribute(Doc, this, u"onmousemove");
  return true;
}

void TElement::MouseDown(int32_t X, int32_t Y, bool Ignore, bool Down) {
  THtDocument* Doc = GetDocument();
  if (!Doc || !fStyle || IsTextRun(this)) return;
  if (Down) {
    // The edge may be grabbed from just outside the box.
    StartResize(*this, X, Y);
    if (!HitTest(X, Y)) return;
    if (SetPseudoClass(pcActive, true)) Doc->fChanged = true;
    for (int32_t i = 0; i < GetCount(); ++i) E(i)->MouseDown(X, Y, Ignore, Down);
    if (!Doc->SizingElement && IsDraggable()) BeginDrag(X, Y);
    return;
  }
  Flags.Exclude(efHSizeTracking);
  Flags.Exclude(efVSizeTracking);
  if (fStyle->CurrentPC.Contains(pcActive)) {
    // A click needs the pointer still over the element, something that
    // listens (a link or an onclick attribute), no drag and no dropped drag.
    std::u16string code;
    const bool listens = fTag == u"a" || HasAttribute(this, u"onclick", code);
    if (fStyle->CurrentPC.Contains(pcHover) && listens && !Flags.Contains(efDragMoved) && !Ignore)
      Doc->DoOnClick(this);
    if (SetPseudoClass(pcActive, false)) Doc->fChanged = true;
  }
  if (Flags.Contains(efDrag)) EndDrag(X, Y);
  Flags.Exclude(efDragMoved);
  for (int32_t i = 0; i < GetCount(); ++i) E(i)->MouseDown(X, Y, Ignore, Down);
}

void THtDocument::DoOnClick(TElement* Sender) {
  if (fOnClick) fOnClick(Sender);
  RunEventAttribute(this, Sender, u"onclick");
}

void THtDocument::DoElementEnter(TElement* Sender) {
  if (fOnElementEnter) fOnElementEnter(Sender);
  RunEventAttribute(this, Sender, u"onmouseover");
}

void THtDocument::DoElementExit(TElement* Sender) {
  if (fOnElementExit) fOnElementExit(Sender);
  RunEventAttribute(this, Sender, u"onmouseout");
}
