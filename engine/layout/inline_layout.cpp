// Inline layout: inline boxes and inline-blocks placed on the lines of their
// container's flow, their per-line rectangles, and right-to-left mirroring.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/dom/element.h"
#include "engine/dom/text_element.h"
#include "engine/layout/flow.h"
#include "engine/layout/line_box.h"
#include "engine/layout/positioned_box.h"
#include "graphics/html_font.h"
#include "utils/str_utils.h"

namespace {

bool IsRTL(const TElementStyle* S) {
  return S && S->Direction == cdRTL;
}

// Vertical shift of an item of height h on a line of height LH: the baseline
// of a line and of every item lies at three quarters of its height.
double VAlignShift(TVAlign A, double LH, double h) {
  const double b = LH - 0.25 * LH;
  const double base = b - (h - 0.25 * h);
  switch (A) {
    case vaTop:
      return 0;
    case vaBottom:
      return LH - h;
    case vaMiddle:
      return (LH - h) / 2;
    case vaSub:
      return base + h / 5;
    case vaSuper:
      return base - h / 5;
    default:
      return base;
  }
}

// A run of blanks that white-space collapses away beside a block.
bool IsCollapsibleBlank(TTextElement& T) {
  const TElementStyle* S = T.XStyle();
  const TWhiteSpace ws = S ? S->WhiteSpace : wsNormal;
  if (ws != wsNormal && ws != wsNowrap) return false;
  return std::all_of(T.fContent.begin(), T.fContent.end(), [](char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
  });
}

// Block-level and in the flow: a box that splits an inline box around it.
bool IsBlockInFlow(TElement* E) {
  if (!E->fStyle || !E->Visible() || E->OutofFlow()) return false;
  const TDisplayStyle D = E->fStyle->fDisplay;
  return D != dsInline && D != dsInlineBlock && D != dsInlineTable && D != dsNone;
}

// The first (Step 1) or last (Step -1) visible in-flow child is a block.
bool EdgeChildIsBlock(TElement& Box, int32_t Step) {
  const int32_t n = Box.GetCount();
  for (int32_t i = Step > 0 ? 0 : n - 1; i >= 0 && i < n; i += Step) {
    TElement* C = Box.E(i);
    if (!C->Visible() || C->OutofFlow()) continue;
    if (auto* T = dynamic_cast<TTextElement*>(C); T && IsCollapsibleBlank(*T)) continue;
    return IsBlockInFlow(C);
  }
  return false;
}

bool StartsWithBlock(TElement& Box) {
  return EdgeChildIsBlock(Box, 1);
}

bool EndsWithBlock(TElement& Box) {
  return EdgeChildIsBlock(Box, -1);
}

// A line that holds only the edges of an inline box is as tall as the box's
// font, so the edges show.
void HoldEdgeLine(TFlow& Flow, int32_t Height, const TLinePlace* Place) {
  if (Place) {
    GrowLine(Flow, *Place);
    return;
  }
  TLineInfo& L = *Flow.GetLine(Flow.Line);
  L.Height = std::max(L.Height, Height);
}

// The font a text run of E found in the last layout, when it is still E's:
// a relayout need not look it up again.
THtmlFont* KeptFont(TElement& E) {
  TElementStyle& S = *E.fStyle;
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    auto* T = dynamic_cast<TTextElement*>(E.E(i));
    if (!T || !T->Font || T->FreeStyle) continue;
    const THtmlFont& F = *T->Font;
    if (RoundToInt(F.Height) == S.FontSize.GetPixels() && F.Style == S.TextStyle &&
        F.Family == S.FontLookupName())
      return T->Font;
    return nullptr;
  }
  return nullptr;
}

// Standards mode: the place of inline box E on its lines, by its font, line
// height and vertical-align; null in the engine's own mode.
const TLinePlace* PlaceInlineBox(TElement& E, TFlow& Flow) {
  if (!E.fStyle || !UsesLineBoxes(E)) return nullptr;
  THtmlFont* F = KeptFont(E);
  if (!F) F = StyleFont(E, *E.fStyle);
  if (!F) return nullptr;
  TLinePlace P =
      FontPlace(*F, StandardsLineHeight(E.fStyle->LineHeight, F->Height, F->NormalLineHeight()));
  AlignPlace(P, ParentPlace(Flow, E), *E.fStyle);
  return &KeepPlace(Flow, E, P);
}

// Standards mode: the place of atomic box E, laid out and sized, on the
// current line.
const TLinePlace* PlaceAtomicBox(TElement& E, TFlow& Flow) {
  if (!E.fStyle || !UsesLineBoxes(E)) return nullptr;
  TLinePlace P;
  P.Ascent = AtomicBaseline(E);
  P.Descent = E.CalcHeight - P.Ascent;
  if (THtmlFont* F = StyleFont(E, *E.fStyle))
    P.LineHeight = StandardsLineHeight(E.fStyle->LineHeight, F->Height, F->NormalLineHeight());
  AlignPlace(P, ParentPlace(Flow, E), *E.fStyle);
  return &KeepPlace(Flow, E, P);
}

}  // namespace

TVAlign TextVAlign(const TElementStyle* S) {
  if (!S) return vaBaseLine;
  return S->fDisplay == dsInline ? S->VAlign : vaBaseLine;
}

void VAlignRect(TRect& R, TVAlign A, double LH, double h) {
  const int32_t d = RoundToInt(std::nearbyint(VAlignShift(A, LH, h)));
  R.Top += d;
  R.Bottom += d;
}

void TElement::CheckSelfFlow() {
  if (!SelfFlow) SelfFlow = HtMakeOwned<TFlow>(this);
}

void TElement::RTLInc(int32_t& AX, int32_t Delta) {
  if (IsRTL(fStyle))
    AX -= Delta;
  else
    AX += Delta;
}

int32_t TElement::LeftDelta() {
  if (!fStyle) return 0;
  return fStyle->Margin[3].GetPixels() + fStyle->Border[3].W();
}

int32_t TElement::RightDelta() {
  if (!fStyle) return 0;
  return fStyle->Margin[1].GetPixels() + fStyle->Border[1].W();
}

void TElement::ResetFirstLine() {
  if (SelfFlow) SelfFlow->FirstLinetoPrint = SelfFlow->FirstChildToPrint = 0;
  for (int32_t i = 0; i < GetCount(); ++i) E(i)->ResetFirstLine();
}

void TElement::CalcInline(TFlow* Flow) {
  if (Container && Container != this) {
    CalcWidth = Container->InnerRect.Width();
    CalcHeight = Container->InnerRect.Height();
  }
  SelfRects.clear();
  const bool AtStart = Flow->BeforeContent();
  RTLInc(Flow->X, LeftDelta());
  if (AtStart) Flow->EdgeX = Flow->X;
  const int32_t ContentX = Flow->X;
  StartLine = Flow->Line;
  const bool RTL = IsRTL(fStyle);
  const int32_t fs = fStyle ? fStyle->FontSize.GetPixels() : 0;
  // Standards mode: the box's font and line height count on the lines it
  // starts and ends on; a margin, border or padding there shows.
  const TLinePlace* Place = PlaceInlineBox(*this, *Flow);
  const bool StartEdge = Place && (LeftDelta() != 0 || fStyle->Padding[3].GetPixels() != 0);
  const bool EndEdge = Place && (RightDelta() != 0 || fStyle->Padding[1].GetPixels() != 0);
  if (Place) GrowLine(*Flow, *Place, StartEdge);
  if (GetCount() == 0) {
    SelfRects.push_back(TRect{Flow->X, Flow->Y, Flow->X, Flow->Y + fs});
    // An empty box with a start or end edge still makes its line.
    if (Place)
      GrowLine(*Flow, *Place, EndEdge);
    else if (LeftDelta() != 0 || RightDelta() != 0)
      HoldEdgeLine(*Flow, fs, nullptr);
  } else {
    // A block inside splits the box: the fragment before the block keeps its
    // line when it shows the start edge, the one after when it shows the end.
    const bool EdgeBefore = LeftDelta() != 0 && StartsWithBlock(*this);
    if (EdgeBefore) HoldEdgeLine(*Flow, fs, Place);
    for (int32_t i = 0; i < GetCount(); ++i) E(i)->Calc(Flow);
    const bool EdgeAfter = RightDelta() != 0 && EndsWithBlock(*this);
    if (EdgeAfter) HoldEdgeLine(*Flow, fs, Place);
    if (Place && (EndEdge || !Flow->IsLineStart())) GrowLine(*Flow, *Place, EndEdge);
    if (!EdgeBefore && E(0)->StartLine != StartLine) StartLine = E(0)->StartLine;
    const int32_t n = Flow->Line - StartLine + 1;
    SelfRects.assign(std::max(n, 0), TRect{INT_MAX, 0, INT_MAX, 0});
    for (int32_t c = 0; c < GetCount(); ++c) {
      TElement* Child = E(c);
      if (Child->OutofFlow() || !Child->Visible()) continue;
      const bool IsText = dynamic_cast<TTextElement*>(Child) != nullptr;
      for (int32_t i = Child->StartLine; i <= Child->EndLine; ++i) {
        TRect r;
        if (Child->SelfRects.empty()) {
          r = Child->BorderRect;
        } else {
          const int32_t k = i - Child->StartLine;
          if (k < 0 || k >= static_cast<int32_t>(Child->SelfRects.size()))
            throw EFlowError("Selfrects index out of range");
          r = Child->SelfRects[k];
          // A run whose blanks all went at a line start places nothing.
          if (r.Right == r.Left && IsText) continue;
        }
        const int32_t k = i - StartLine;
        if (k < 0 || k >= static_cast<int32_t>(SelfRects.size()))
          throw EFlowError("Selfrects index out of range. Tag: " + Utf16ToUtf8(fTag) +
                           " class: " + Utf16ToUtf8(fStyleClass));
        TRect& Own = SelfRects[k];
        int32_t l = r.Left, rr = r.Right;
        if (RTL) {
          // A right-to-left piece placed at pen l stands for the span l - width
          // .. l; unite those spans, or pieces laid leftwards would overlap.
          l = 2 * r.Left - r.Right;
          rr = r.Left;
        }
        if (Own.Left == INT_MAX || l < Own.Left) Own.Left = l;
        if (Own.Right == INT_MAX || rr > Own.Right) Own.Right = rr;
        Own.Bottom = std::max(Own.Bottom, r.Bottom - r.Top);
      }
    }
    for (size_t k = 0; k < SelfRects.size(); ++k) {
      TRect& r = SelfRects[k];
      if (r.Left != INT_MAX) continue;
      // A fragment with no content stands where the pen is; one that holds an
      // edge line is as tall as that line.
      r.Left = r.Right = k == 0 ? ContentX : 0;
      const bool Held = (k == 0 && EdgeBefore) || (k + 1 == SelfRects.size() && EdgeAfter);
      r.Bottom = Held ? fs : 0;
    }
  }
  // SelfRects now hold true spans (for right-to-left text too; an empty box is
  // a zero-width span either way). The start edge takes the start margin and
  // border, the end edge the end ones; every fragment reaches one pixel past
  // its content, the same whether a block split the box or not. In
  // right-to-left text the start is the right-hand side.
  if (!SelfRects.empty()) {
    if (RTL) {
      SelfRects.front().Right += LeftDelta();
      SelfRects.back().Left -= RightDelta();
      for (TRect& r : SelfRects) {
        r.Left -= 1;
        // Back to the pen-based form that UpdateRTL mirrors: left at the span's
        // start, extending by its width.
        const int32_t w = r.Right - r.Left;
        r.Left = r.Right;
        r.Right = r.Left + w;
      }
    } else {
      SelfRects.front().Left -= LeftDelta();
      SelfRects.back().Right += RightDelta();
      for (TRect& r : SelfRects) r.Right += 1;
    }
  }
  EndLine = Flow->Line;
  CalcHeight = SelfRects.empty() ? 0 : SelfRects.back().Bottom - SelfRects.front().Top;
  RTLInc(Flow->X, RightDelta());
}

void TElement::CalcInlineBlock(TFlow* Flow) {
  const bool OwnContainer = Container == this || !Container;
  int32_t W = 0, H = 0;
  if (FixedWidth(W))
    CalcWidth = W;
  else if (!OwnContainer)
    CalcWidth = Container->InnerWidth;
  if (FixedHeight(H))
    CalcHeight = H;
  else if (!OwnContainer)
    CalcHeight = Container->InnerHeight;
  if (!OwnContainer) {
    OuterRect.Right = OuterRect.Left + CalcWidth;
    OuterRect.Bottom = OuterRect.Top + CalcHeight;
    CalcRects();
  }
  ContentWidth = ContentHeight = 0;
  CalcInnerElements();
  const bool AutoW = fStyle && fStyle->Width.Auto();
  const bool AutoH = fStyle && fStyle->Height.Auto();
  if (AutoW) CalcWidth = InnerDeltaX() + ContentWidth + OuterDeltaX();
  if (AutoH) CalcHeight = InnerDeltaY() + ContentHeight + OuterDeltaY();
  if ((AutoW || AutoH) && (CalcWidth != OuterRect.Width() || CalcHeight != OuterRect.Height())) {
    const int32_t cw = CalcWidth, ch = CalcHeight;
    OuterRect.Right = OuterRect.Left + CalcWidth;
    OuterRect.Bottom = OuterRect.Top + CalcHeight;
    CalcRects();
    ContentWidth = ContentHeight = 0;
    CalcInnerElements();
    CalcWidth = cw;  // the second pass lays out the content at the size found
    CalcHeight = ch;
  }

  int32_t Space = Flow->SpaceLeft(CalcHeight, this);
  if (Space < CalcWidth && !Flow->IsLineStart()) {
    Flow->NextLine(true, true, this);
    Space = Flow->SpaceLeft(CalcHeight, this);
  }
  // The whole line, less an indent that stays in the way however far down.
  const int32_t Full = Flow->RWidth() - Flow->CurrentIndent();
  if (Space < CalcWidth && Space < Full && Flow->Container) {
    // Floats are in the way: go down a pixel at a time until they leave room
    // or end. The bound only guards against a float that never ends.
    TElement* C = Flow->Container;
    int32_t y = Flow->Y + 2;
    for (int32_t guard = 0; guard < 1000000; ++guard, ++y) {
      Space = Full - C->GetLeft(y, y + CalcHeight, this) - C->GetRight(y, y + CalcHeight, this);
      if (Space >= CalcWidth || Space >= Full) break;
    }
    Flow->GetLine(Flow->Line)->Height = y - Flow->Y;
    Flow->NextLine(true, true, nullptr);
    CalcWidth = std::min(CalcWidth, Space);
  }
  StartLine = EndLine = Flow->Line;
  const bool Standards = UsesLineBoxes(*this);
  if (!OwnContainer) {
    TLineInfo& L = *Flow->GetLine(Flow->Line);
    if (!Standards) L.Height = std::max(L.Height, CalcHeight);
    const TPoint shift = RelativeShift(*this);
    const int32_t x = Flow->X + shift.X, y = Flow->Y + shift.Y;
    OuterRect = TRect{x, y, x + CalcWidth, y + CalcHeight};
    RTLInc(Flow->X, CalcWidth);
    Flow->TrailingBlank = TFlow::TTrailingBlank{};
  }
  CalcRects();
  if (SelfFlow) SelfFlow->R = InnerRect;
  fLeftOffset = BorderRect.Left;
  if (Standards && !OwnContainer)
    if (const TLinePlace* P = PlaceAtomicBox(*this, *Flow)) GrowLine(*Flow, *P);
}

TRect TElement::Rects(int32_t Line) {
  TFlow* F = Container ? Container->SelfFlow.get() : nullptr;
  const TDisplayStyle D = fStyle ? fStyle->fDisplay : dsInline;
  const TVAlign VA = fStyle ? fStyle->VAlign : vaBaseLine;
  if (D != dsInline || SelfRects.empty()) {
    TRect R = BorderRect;
    const int32_t li = StartLine + Line;
    if (D == dsInlineBlock && F && li >= 0 && li < F->LineCount()) {
      const TLineInfo& L = F->fLines[li];
      const int32_t mt = fStyle->Margin[0].GetPixels();
      const int32_t mb = fStyle->Margin[2].GetPixels();
      const int32_t w = R.Width(), h = R.Height();
      R.Left = F->LineOffset(li) + fLeftOffset;
      R.Top = L.Y + mt + RelativeShift(*this).Y;
      R.Right = R.Left + w;
      R.Bottom = R.Top + h;
      if (const TLinePlace* P = PlaceOf(*this)) {
        // The margin box's top stands its baseline's distance above the baseline.
        const int32_t Top = RoundToInt(std::floor(BaselineY(L, *P) - P->Ascent + 0.5));
        R.Top = Top + mt + RelativeShift(*this).Y;
        R.Bottom = R.Top + h;
      } else {
        VAlignRect(R, VA, L.Height, mt + h + mb);
      }
    }
    return R;
  }
  const int32_t li = StartLine + Line;
  if (Line < 0 || Line >= static_cast<int32_t>(SelfRects.size()) || !F || li >= F->LineCount())
    return TRect{0, 0, -1, -1};
  TRect R = SelfRects[Line];
  const TLineInfo& L = F->fLines[li];
  const int32_t w = R.Width(), h = R.Height();
  R.Left = F->LineOffset(li) + R.Left;
  R.Top = L.Y;
  R.Right = R.Left + w;
  R.Bottom = R.Top + h;
  if (const TLinePlace* P = PlaceOf(*this); P && L.Base < 0) {
    // Nothing on the line shows: it has no height, and the box none either.
    R.Top = R.Bottom = L.Y;
    return R;
  } else if (P) {
    // The content area of the box's font with its paddings and borders.
    const int32_t Top = RoundToInt(std::floor(BaselineY(L, *P) - P->FontAscent + 0.5));
    R.Top = Top - fStyle->Padding[0].GetPixels() - fStyle->Border[0].W();
    R.Bottom = Top + RoundToInt(P->FontAscent + P->FontDescent) + fStyle->Padding[2].GetPixels() +
               fStyle->Border[2].W();
    return R;
  }
  VAlignRect(R, VA, L.Height, h);
  return R;
}

void TElement::UpdateRTL(TFlow* Flow) {
  if (!IsRTL(fStyle) || OutofFlow() || Container != Flow->Container) return;
  for (size_t i = 0; i < SelfRects.size(); ++i) {
    const int32_t li = StartLine + static_cast<int32_t>(i);
    if (li < 0 || li >= Flow->LineCount()) continue;
    const int32_t W = Flow->fLines[li].Width;
    TRect& r = SelfRects[i];
    const int32_t l = r.Left;
    r.Left = W + 2 * l - r.Right;
    r.Right = W + l;
  }
  const TDisplayStyle D = fStyle->fDisplay;
  if (D == dsInline || D == dsInlineBlock) {
    const int32_t l = OuterRect.Left;
    OuterRect.Left = 2 * l - OuterRect.Right;
    OuterRect.Right = l;
    if (StartLine >= 0 && StartLine < Flow->LineCount()) {
      const int32_t W = Flow->fLines[StartLine].Width;
      OuterRect.Left += W;
      OuterRect.Right += W;
    }
    if (D == dsInlineBlock) {
      // The content box follows the mirrored box.
      CalcRects();
      if (SelfFlow) SelfFlow->R = InnerRect;
      fLeftOffset = BorderRect.Left;
    }
  }
  for (int32_t i = 0; i < GetCount(); ++i) E(i)->UpdateRTL(Flow);
}
