// Element painting: the walk over the laid-out tree. Each element paints its
// background, border and content in the walk of its own z-index layer and lets
// its children paint in the same or later walks. The line flow of the container
// is replayed while painting so that inline content finds its line again.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/dom/break_element.h"
#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/dom/text_element.h"
#include "engine/layout/break_layout.h"
#include "engine/layout/flow.h"
#include "engine/layout/line_box.h"
#include "engine/layout/origin_cache.h"
#include "engine/layout/pagination.h"
#include "engine/layout/table_layout.h"
#include "engine/layout/table_parts.h"
#include "engine/paint/element_box_shadow.h"
#include "engine/paint/list_marker.h"
#include "engine/paint/page_breaks.h"
#include "engine/paint/paint_outline.h"
#include "engine/paint/split_inline_paint.h"
#include "engine/paint/table_paint.h"
#include "graphics/color.h"
#include "graphics/font_cache.h"
#include "graphics/gp_graphics.h"
#include "graphics/html_font.h"
#include "graphics/surface.h"

namespace {

constexpr uint32_t SelectionFill = 0xFFAAAAFF;
constexpr uint32_t SelectedTextColor = 0xFF00000E;
constexpr int32_t ListMarkerSize = 5;
constexpr int32_t ListContentIndent = 10;
constexpr int32_t ListMarkerLift = 3;

TSurface* SurfaceOf(TElement* E) {
  THtDocument* Doc = E->GetDocument();
  return Doc ? Doc->Surface.get() : nullptr;
}

bool IsPaged(TElement* E) {
  TSurface* S = SurfaceOf(E);
  return S && S->Paged();
}

// Running headers and footers exist only on printed pages, where the paint
// pass draws them for every page itself.
bool SkipsRunning(TElement* E) {
  if (E->fStyle->fPosition != epRunning) return false;
  THtDocument* Doc = E->GetDocument();
  if (!Doc || !Doc->Surface || !Doc->Surface->Paged()) return true;
  return !Doc->Pagination || !Doc->Pagination->PaintingRunning;
}

// The layer whose walk paints E's own box: the document's background lies
// below everything, the contexts of negative z-index too.
int32_t BoxLayer(TElement* E) {
  THtDocument* Doc = E->GetDocument();
  if (E != Doc || IsPaged(E) || Doc->Layers.empty()) return E->fStyle->ZIndex;
  return std::min(E->fStyle->ZIndex, *Doc->Layers.begin());
}

bool InOwnLayer(TElement* E, int32_t ZIndex) {
  return E->fStyle && E->fStyle->ZIndex == ZIndex;
}

// An absolute or fixed box in the layer of the box that holds it goes over
// that box's flow: it is painted after its in-flow siblings (it needs no line
// of theirs) but before a later positioned sibling, and before what follows its
// holder in the tree.
bool PaintsAfterFlow(TElement* Child, int32_t ZIndex) {
  const TElementStyle* S = Child->OwnStyle();
  return S && S->ZIndex == ZIndex && (S->fPosition == epAbsolute || S->fPosition == epFixed) &&
         !IsPaged(Child);
}

// A relative, absolute or fixed box of its own (text runs share their parent's
// style) in the layer being painted.
bool PositionedInLayer(TElement* Child, int32_t ZIndex) {
  const TElementStyle* S = Child->OwnStyle();
  return S && S->ZIndex == ZIndex && Positioned(S->fPosition);
}

// Background and border of E; a hidden element keeps its place but shows neither.
void PaintBox(TElement* E, TCanvas* Canvas, bool WithBackground) {
  if (E->fStyle->Visibility != viVisible) return;
  if (TTableLayout* T = E->fStyle->fDisplay == dsTable ? AsTable(E) : OwnedTable(E))
    return PaintTableBox(*T, Canvas, WithBackground);
  if (WithBackground) E->FillBackground(Canvas);
  E->DrawBorder(Canvas);
  DrawOutline(*E);
}

// A printed page goes on from the flow's first line not printed. The lines
// before the first child painted again lie above the page: the pen moves to
// that child's line at once instead of passing each of them on every page.
void SkipPrintedLines(TFlow& F, TElement* FirstChild) {
  const int32_t L = std::min(FirstChild->StartLine, F.FirstLinetoPrint);
  if (L <= F.Line || L >= F.LineCount()) return;
  F.Line = L;
  F.Y = F.fLines[L].Y;
}

// A flow that cannot reach a line remembers where the next page starts.
void StopAtLine(TElement* E, TFlow* Flow) {
  E->Flags.Exclude(efCompletelyDrawn);
  Flow->FirstLinetoPrint = Flow->Line + 1;
}

// The block child that fills the first line of E's flow: an item whose
// content starts with a paragraph has its first text line in there.
TElement* BlockOnFirstLine(TElement& E) {
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    TElement* C = E.E(i);
    const TElementStyle* S = C->OwnStyle();
    if (C->fTag.empty()) {
      const auto* T = dynamic_cast<TTextElement*>(C);
      if (T && T->Empty) continue;
      return nullptr;
    }
    if (!S || S->fDisplay == dsNone || C->fTag == u"!" || C->OutofFlow()) continue;
    const bool Block = S->fDisplay == dsBlock || S->fDisplay == dsListItem;
    return Block && C->SelfFlow && C->SelfFlow->LineCount() > 0 ? C : nullptr;
  }
  return nullptr;
}

// The first line box of E's content: its top below E's content top and its
// height (0 when E has no lines). The marker of a list item stands on it.
void FirstLineBox(TElement& E, int32_t& Top, int32_t& Height) {
  Top = Height = 0;
  TElement* X = &E;
  for (int32_t Depth = 0; Depth < 64 && X->SelfFlow && X->SelfFlow->LineCount() > 0; ++Depth) {
    Height = X->SelfFlow->fLines[0].Height;
    TElement* B = BlockOnFirstLine(*X);
    if (!B) break;
    X = B;
  }
  if (X != &E) Top = X->GetSurfaceTop() + X->InnerRect.Top - (E.GetSurfaceTop() + E.InnerRect.Top);
}

// A plain line break paints nothing, but its run keeps the replayed flow in
// step with the lines. Pages record where they stopped: there the <br> keeps
// a run of its own.
void DrawPlainBreak(TBreakElement& Br, TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  TLentBreak Lent(Br);
  if (IsPaged(&Br)) Lent.Keep();
  Lent.Run().Draw(Canvas, Flow, ZIndex);
}

}  // namespace

// Closed intervals [A1, A2] and [B1, B2] overlap.
bool Intersect(int32_t A1, int32_t A2, int32_t B1, int32_t B2) {
  return (B1 <= A1 && A1 <= B2) || (A1 <= B1 && B1 <= A2);
}

TRect TElement::SRect(int32_t L, int32_t T, int32_t R, int32_t B) {
  return TRect{Sx(L), Sy(T), Sx(R), Sy(B)};
}

void TElement::Draw(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  Flags.Include(efCompletelyDrawn);
  if (!fStyle || fStyle->fDisplay == dsNone) return;
  Flags.Include(efDrawed);
  if (SkipsRunning(this)) return;
  // A hidden block hides what it holds too (its descendants inherit that).
  if (fStyle->fDisplay == dsBlock && (fStyle->Visibility != viVisible || SubtreeOutOfView())) {
    // Nothing of it shows: keep the container's line flow as DrawBlock would.
    const bool InFlow = !OutofFlow();
    if (InFlow && Flow && !Flow->GotoLine(StartLine, this)) {
      StopAtLine(this, Flow);
      return;
    }
    if (fStyle->ZIndex == ZIndex && InFlow && Container != this && Flow)
      Flow->NextLine(false, true, nullptr);
    return;
  }
  // clip: rect() cuts an absolutely positioned box and all it holds.
  TGPGraphics* ClipG = nullptr;
  TCanvasSaveState ClipState{};
  if (fStyle->HasClip && fStyle->Clip &&
      (fStyle->fPosition == epAbsolute || fStyle->fPosition == epFixed)) {
    TSurface* Surf = SurfaceOf(this);
    if (Surf && Surf->G) {
      const TRect B = ROffset(BorderRect, GetSurfaceLeft(), GetSurfaceTop());
      auto Edge = [](TMeasure& M, int32_t Auto, int32_t Origin) {
        return static_cast<float>(M.GetAuto() ? Auto : Origin + M.GetPixels());
      };
      TMeasure* C = fStyle->Clip.get();
      const TRectF R{Edge(C[3], B.Left, B.Left), Edge(C[0], B.Top, B.Top),
                     Edge(C[1], B.Right, B.Left), Edge(C[2], B.Bottom, B.Top)};
      ClipG = Surf->G;
      ClipState = ClipG->SetClip(R.Right > R.Left && R.Bottom > R.Top ? R : TRectF{0, 0, 0, 0});
    }
  }
  if (Rare().Before && !GeneratedInside())
    Rare().Before->Draw(Canvas, Flow, ZIndex);
  else if (TBreakElement* Br = PlainBreakOf(this))
    DrawPlainBreak(*Br, Canvas, Flow, ZIndex);
  switch (fStyle->fDisplay) {
    case dsInline:
      DrawInline(Canvas, Flow, ZIndex);
      break;
    case dsBlock:
    case dsInlineBlock:
    case dsTableRow:
    case dsTableCell:
      DrawBlock(Canvas, Flow, ZIndex);
      break;
    case dsTable:
      // Elements of other kinds shown as tables paint as blocks whose
      // content is the grid.
      if (OwnedTable(this))
        DrawBlock(Canvas, Flow, ZIndex);
      else
        DrawTable(Canvas, Flow, ZIndex);
      break;
    case dsListItem:
      DrawListItem(Canvas, Flow, ZIndex);
      break;
    default:
      break;
  }
  if (IsPaged(this)) FinishPrinted(this);
  if (Rare().After && !GeneratedInside()) Rare().After->Draw(Canvas, Flow, ZIndex);
  if (ClipG) ClipG->ResetClip(ClipState);
}

void TElement::DrawBlock(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  TElementStyle& S = *fStyle;
  const bool InFlow = !OutofFlow();
  const bool Paged = IsPaged(this);
  if (InFlow && Paged && Container != this && WaitsForNextPage(this, Flow)) return;
  if (InFlow && Flow && !Flow->GotoLine(StartLine, this)) {
    StopAtLine(this, Flow);
    return;
  }
  const bool InlineBlock = S.fDisplay == dsInlineBlock;
  if (BoxLayer(this) == ZIndex) {
    if (InlineBlock) {
      const TRect B = Rects(0);
      RSetLocation(OuterRect, B.Left - S.Margin[3].GetPixels(), B.Top - S.Margin[0].GetPixels());
      CalcRects();
    }
    if (InView() && !HidesEmptyCell(*this)) {
      PaintBox(this, Canvas, S.fDisplay != dsTableRow);
    }
  }
  // Descendants are in the box's layer or above, but for the contexts of
  // negative z-index, which lie below the boxes that hold them.
  if (ZIndex >= S.ZIndex || ZIndex < 0) {
    // A table clips its grid itself: its captions stand outside its box.
    if ((S.OverflowY == eoHidden || S.OverflowY == eoScroll) && !AsTable(this)) {
      // A box of no height shows none of its children.
      if (BorderRect.Height() != 0) {
        TSurface* Surf = SurfaceOf(this);
        TGPGraphics* G = Surf ? Surf->G : nullptr;
        if (G) {
          const TRect C = ROffset(BorderRect, GetSurfaceLeft(), GetSurfaceTop());
          const TCanvasSaveState Saved = G->SetClip(MakeRect(C));
          try {
            DrawInnerElements(Canvas, Flow, ZIndex);
          } catch (...) {
            G->ResetClip(Saved);
            throw;
          }
          G->ResetClip(Saved);
        } else {
          DrawInnerElements(Canvas, Flow, ZIndex);
        }
      }
    } else {
      DrawInnerElements(Canvas, Flow, ZIndex);
    }
    BlurBackground();
  }
  if (Paged && InFlow && Container != this) CutAtPageBottom(this);
  if (InFlow && InlineBlock && Flow) RTLInc(Flow->X, CalcWidth);
  if (S.ZIndex == ZIndex && !InlineBlock && S.fDisplay != dsTableRow && S.fDisplay != dsTableCell &&
      InFlow && Container != this && Flags.Contains(efCompletelyDrawn) && Flow)
    Flow->NextLine(false, true, nullptr);
  if (Paged && InFlow && Container != this) BreakAfter(this);
}

void TElement::DrawInline(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  if (!Flow) return;
  if (Flow->GotoLine(StartLine, this)) {
    const bool Own = InOwnLayer(this, ZIndex);
    TSplitInlinePaint Split(*this, Canvas, Own, PaintBox);
    if (Own && !Split.Active()) PaintBox(this, Canvas, true);
    RTLInc(Flow->X, LeftDelta());
    DrawInnerElements(Canvas, Flow, ZIndex);
    Split.Finish();
    RTLInc(Flow->X, RightDelta());
  } else if (StartLine < Flow->LineCount()) {
    StopAtLine(this, Flow);
  }
}

void TElement::DrawInnerElements(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  if (TTableLayout* Table = OwnedTable(this)) return DrawTableContent(*Table, Canvas, ZIndex);
  TElement* const Generated[2] = {GeneratedInside() ? Rare().Before.get() : nullptr,
                                  GeneratedInside() ? Rare().After.get() : nullptr};
  if (GetCount() == 0 && !Generated[0] && !Generated[1]) return;
  TFlow* Own = Flow;
  if (fStyle && fStyle->fDisplay != dsInline) {
    CheckSelfFlow();
    Own = SelfFlow.get();
    Own->Reset(false);
  }
  if (!Own) return;
  const bool Paged = IsPaged(this);
  bool Skipped = !Paged || Own != SelfFlow.get();
  TSplitInlinePaint* const Split = TSplitInlinePaint::Of(this);
  if (Generated[0]) Generated[0]->Draw(Canvas, Own, ZIndex);
  std::vector<TElement*> AfterFlow;
  // Children that earlier pages printed whole are not visited again.
  const int32_t First = Paged && Own == SelfFlow.get() ? Own->FirstChildToPrint : 0;
  for (int32_t i = std::min(First, GetCount()); i < GetCount(); ++i) {
    TElement* Child = E(i);
    if (Child->EndLine < Own->FirstLinetoPrint) continue;
    if (PaintsAfterFlow(Child, ZIndex)) {
      AfterFlow.push_back(Child);
      continue;
    }
    // Positioned boxes keep their tree order among themselves.
    if (!AfterFlow.empty() && PositionedInLayer(Child, ZIndex)) {
      for (TElement* Held : AfterFlow) Held->Draw(Canvas, Own, ZIndex);
      AfterFlow.clear();
    }
    if (!Skipped) {
      SkipPrintedLines(*Own, Child);
      Skipped = true;
    }
    if (Split) Split->BeforeChild(*Child);
    Child->Draw(Canvas, Own, ZIndex);
    if (Paged && !Child->Flags.Contains(efCompletelyDrawn) && !WaitsBelowCut(Child)) {
      Flags.Exclude(efCompletelyDrawn);
      return;
    }
  }
  if (Generated[1]) Generated[1]->Draw(Canvas, Own, ZIndex);
  for (TElement* Child : AfterFlow) Child->Draw(Canvas, Own, ZIndex);
}

void TElement::DrawListMarker(TSurface* Surf, int32_t Left, int32_t Top) {
  TElementStyle& S = *fStyle;
  const uint32_t Color = AddOpacity(S.fTextColor, S.fOpacity);
  const float L = static_cast<float>(Left), T = static_cast<float>(Top);
  switch (S.ListStyleType) {
    case lstDisk:
      Surf->G->FillEllipse(TBrush(Color), L, T, ListMarkerSize, ListMarkerSize);
      return;
    case lstCircle:
      Surf->G->DrawEllipse(TStrokeBrush(Color, 1), L + 0.5f, T + 0.5f, ListMarkerSize - 1,
                           ListMarkerSize - 1);
      return;
    case lstSquare:
      Surf->G->FillRectangle(TBrush(Color), L, T, ListMarkerSize, ListMarkerSize);
      return;
    default:
      break;
  }
  // A counted marker stands before the content, outside the item's box as
  // the shapes' place is too narrow for "12.", on the first line's baseline.
  if (!Surf->FontCache) return;
  const std::u16string Text = ListMarkerText(S.ListStyleType, ListItemNumber(this));
  TFontStyles Style = S.TextStyle;
  Style.Exclude(fsUnderline);
  Style.Exclude(fsStrikeOut);
  TGPHtmlFont* Font = Surf->FontCache->GetFont(S.FontLookupName(), S.FontSize.GetPixels(), Style);
  Font->SetColor(S.fTextColor, S.fOpacity);
  const float Width = Surf->TextWidth(Text, Font);
  int32_t LineTop, LineH;
  FirstLineBox(*this, LineTop, LineH);
  if (LineH <= 0) LineH = static_cast<int32_t>(std::ceil(Font->LineHeight));
  const float TextTop = static_cast<float>(GetSurfaceTop() + InnerRect.Top + LineTop +
                                           std::lround(0.75 * LineH) - Font->Ascent);
  const float Gap = static_cast<float>(ListContentIndent) / 2;
  const float X =
      S.Direction == cdRTL
          ? static_cast<float>(GetSurfaceLeft() + InnerRect.Right - ListContentIndent) + Gap
          : static_cast<float>(GetSurfaceLeft() + InnerRect.Left + ListContentIndent) - Gap - Width;
  Surf->DrawText(Text, TSRect{X, TextTop, Width + 1, static_cast<float>(Font->LineHeight) + 1},
                 Font, S.Direction == cdRTL);
}

void TElement::DrawListItem(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  TElementStyle& S = *fStyle;
  const bool InFlow = !OutofFlow();
  const bool InlineBlock = S.fDisplay == dsInlineBlock;
  if (InFlow && Flow) {
    if (!Flow->GotoLine(StartLine, this)) {
      StopAtLine(this, Flow);
      return;
    }
    if (InlineBlock && S.ZIndex == ZIndex) {
      const int32_t LH = Flow->GetLine(Flow->Line)->Height;
      int32_t Top = 0;
      if (S.VAlign == vaBaseLine || S.VAlign == vaMiddle)
        Top = (LH - CalcHeight) / 2;
      else if (S.VAlign == vaBottom)
        Top = LH - CalcHeight;
      RSetLocation(OuterRect, Flow->X, Flow->Y + Top);
      CalcRects();
    }
  }
  if (S.ZIndex == ZIndex) {
    BlurBackground();
    PaintBox(this, Canvas, true);
  }
  if (S.ListStyleType == lstNone) {
    DrawInnerElements(Canvas, Flow, ZIndex);
  } else {
    TSurface* Surf = SurfaceOf(this);
    if (S.ZIndex == ZIndex && Surf && Surf->G) {
      // Circle, disc and square all show the same small round marker.
      int32_t h, LineTop, LineH;
      FirstLineBox(*this, LineTop, LineH);
      // Without lines (an empty item holds one for its marker) the content
      // box stands for the line, halved the same way.
      if (LineH > 0)
        h = LineTop + LineH / 2;
      else
        h = InnerRect.Height() / 2;
      int32_t Left = GetSurfaceLeft() + InnerRect.Left;
      if (S.Direction == cdRTL) Left = GetSurfaceLeft() + InnerRect.Right - ListMarkerSize;
      const int32_t Top = GetSurfaceTop() + InnerRect.Top + h - ListMarkerLift;
      bool Show = true;
      if (!Surf->Paged() && Surf->ClipRect.width > 0) {
        const TRect In = ROffset(InnerRect, GetSurfaceLeft(), GetSurfaceTop());
        const TSRect& C = Surf->ClipRect;
        const int32_t cl = RoundToInt(C.Left + Surf->OffsetX);
        const int32_t ct = RoundToInt(C.Top + Surf->OffsetY);
        Show = Intersect(In.Left, In.Right, cl, cl + RoundToInt(C.width)) &&
               Intersect(In.Top, In.Bottom, ct, ct + RoundToInt(C.height));
      }
      if (Show && S.fOpacity != 0 && S.Visibility == viVisible) DrawListMarker(Surf, Left, Top);
    }
    // The content starts after the marker; the indent is undone on every exit.
    int32_t Shifted = InnerRect.Left;
    RTLInc(Shifted, ListContentIndent);
    const int32_t Shift = Shifted - InnerRect.Left;
    // The shift moves the content's origins: remembered ones no longer hold.
    InnerRect.Left += Shift;
    TOriginScope::Forget();
    try {
      DrawInnerElements(Canvas, Flow, ZIndex);
    } catch (...) {
      InnerRect.Left -= Shift;
      TOriginScope::Forget();
      throw;
    }
    InnerRect.Left -= Shift;
    TOriginScope::Forget();
  }
  if (InFlow && InlineBlock && Flow)
    RTLInc(Flow->X, CalcWidth);
  else if (S.ZIndex == ZIndex && InFlow && Flow && Container != this)
    Flow->NextLine(false, true, nullptr);
}

void TElement::BlurBackground() {
  // The area is known (the content box grown by twice the radius); painting a
  // blurred backdrop into it is not done: the element paints as if unblurred.
}

// ---- Text runs ----

namespace {

// The background of generated text: behind each piece of an inline run, and
// across the whole line of a run displayed as a block (Left: the piece's
// offset from the line's start).
// R is line Line's box of T on the surface, Own the same in the container.
void FillGeneratedLine(TTextElement& T, TElementStyle& S, TSurface& Surf, TRect R, const TRect& Own,
                       const TLineInfo& Line) {
  const TElementBackground& BG = S.Background;
  if (BG.Color == NoColor || S.Visibility != viVisible || !Surf.G) return;
  if (!InlineLevel(S.fDisplay) && T.Container) {
    R.Left -= Own.Left;
    R.Right = R.Left + T.Container->InnerWidth;
    if (PlaceOf(T)) {
      // A block fills its lines; the run's box is its text's content area.
      R.Top += Line.Y - Own.Top;
      R.Bottom = R.Top + Line.Height;
    }
  }
  Surf.G->FillRectangle(BG.CreateColorBrush(S.fOpacity), static_cast<float>(R.Left),
                        static_cast<float>(R.Top), static_cast<float>(R.Width()),
                        static_cast<float>(R.Height()));
}

}  // namespace

void TTextElement::Draw(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  Flags.Include(efCompletelyDrawn);
  TElementStyle* S = XStyle();
  if (!S || S->fDisplay == dsNone) return;
  if (PreparedText().empty() || SelfRects.empty() || Lines.empty()) {
    if (FreeStyle && S->Background.Present()) TElement::Draw(Canvas, Flow, ZIndex);
    return;
  }
  if (Empty && NearBlock) return;
  if (!Flow) return;
  if (S->ZIndex != ZIndex) {
    RTLInc(Flow->X, Lines.back().Width);
    return;
  }
  THtDocument* Doc = GetDocument();
  TSurface* Surf = Doc ? Doc->Surface.get() : nullptr;
  if (!Surf || !Surf->G) return;
  // The range follows the document selection as it is now; a selection made
  // by the host (select all, find) shows as well as one made by the pointer.
  GetSelectionRange();
  if (!Empty) ApplyFont();
  // Line boxes in document positions; the surface adds the canvas offsets
  // (a running header or footer places its content on the page).
  const int32_t dx = Doc->DocOffsetX - Surf->OffsetX;
  const int32_t dy = GetSurfaceTop() - GetRealTop();
  const int32_t Len = static_cast<int32_t>(PreparedText().size());
  for (int32_t i = 0; i < static_cast<int32_t>(Lines.size()); ++i) {
    const int32_t L = StartLine + i;
    if (L < Flow->FirstLinetoPrint) continue;
    if (L >= Flow->LineCount()) break;
    if (!Flow->GotoLine(L, this)) {
      StopAtLine(this, Flow);
      break;
    }
    const TTextLine& TL = Lines[i];
    if (!Empty && TL.Count > 0 && i < static_cast<int32_t>(SelfRects.size())) {
      const TRect R = ROffset(DocumentRect(i), dx, dy);
      if (FreeStyle) FillGeneratedLine(*this, *S, *Surf, R, Rects(i), *Flow->GetLine(L));
      if (TL.Start == 1 && TL.Count >= Len)
        DT(PreparedText(), Flow, R, 1, TL.SubX);
      else if (TL.Start >= 1 && TL.Start <= Len)
        DT(PreparedText().substr(TL.Start - 1, TL.Count), Flow, R, TL.Start, TL.SubX);
    }
    RTLInc(Flow->X, TL.Width);
  }
}

void TTextElement::DT(const std::u16string& s, TFlow* Flow, TRect R, int32_t sPos, float SubX) {
  TElementStyle* S = XStyle();
  THtDocument* Doc = GetDocument();
  TSurface* Surf = Doc ? Doc->Surface.get() : nullptr;
  if (!S || !Surf || !Font || S->Visibility != viVisible) return;
  const int32_t H = Flow->GetLine(Flow->Line)->Height;
  const int32_t Base = RoundToInt(0.75 * H);
  const double LH = LineHeight;
  double Off = 0;
  switch (TextVAlign(S)) {
    case vaBaseLine:
      Off = Base - Font->Ascent;
      break;
    case vaBottom:
      Off = H - LH;
      break;
    case vaMiddle:
      Off = (H - LH) / 2;
      break;
    case vaSub:
      Off = Base - Font->Ascent + H / 5.0;
      break;
    case vaSuper:
      Off = Base - Font->Ascent - H / 5.0;
      break;
    default:
      break;
  }
  float Top = static_cast<float>(R.Top + Off - 0.5);
  if (const TLinePlace* P = PlaceOf(*this)) {
    // R is the content area: the baseline lies the font's ascent below its top.
    Top = static_cast<float>(R.Top + P->FontAscent - Font->BoxMetrics().DrawAscent);
  }
  TSRect Box{static_cast<float>(R.Left) + SubX, Top, static_cast<float>(R.Width()),
             static_cast<float>(R.Bottom) - Top};
  const bool RTL = S->Direction == cdRTL;
  if (S->TextShadow && !S->TextShadow->NoShadow()) {
    // The blur of a text shadow is not painted: the shadow is a crisp copy.
    Font->SetColor(S->TextShadow->Color, S->fOpacity);
    TSRect Sh = Box;
    Sh.Left += S->TextShadow->HOffset.FPixels();
    Sh.Top += S->TextShadow->VOffset.FPixels();
    Surf->DrawText(s, Sh, Font, RTL);
    Font->SetColor(S->fTextColor, S->fOpacity);
  }
  Surf->DrawText(s, Box, Font, RTL);

  if (!InSelection || SelEnd < SelStart) return;
  const int32_t Last = sPos + static_cast<int32_t>(s.size()) - 1;
  if (!Intersect(sPos, Last, SelStart, SelEnd)) return;
  // Widths of the part before the selection and of the part up to its end.
  const int32_t From = std::max(SelStart, sPos);
  const float X0 = SelStart > sPos ? TextWidth(s.substr(0, SelStart - sPos)) : 0.0f;
  const float X1 =
      SelEnd < Last ? TextWidth(s.substr(0, SelEnd - sPos + 1)) : static_cast<float>(R.Width() + 1);
  if (X1 - X0 <= 1) return;
  const TSRect LineBox{Box.Left, static_cast<float>(R.Top), X1 - X0 + 1, static_cast<float>(H)};
  Surf->G->FillRectangle(TBrush(SelectionFill), LineBox.Left + X0, LineBox.Top, LineBox.width,
                         LineBox.height);
  const int32_t Count = std::min(SelEnd, Last) - From + 1;
  Font->SetColor(SelectedTextColor, 1);
  TSRect SelBox = Box;
  SelBox.Left += X0;
  Surf->DrawText(s.substr(From - sPos, Count), SelBox, Font, RTL);
  Font->SetColor(S->fTextColor, S->fOpacity);
}

void TElement::DrawShadow(TCanvas* Canvas, const TRect& R) {
  TSurface* Surf = SurfaceOf(this);
  if (Surf && Surf->G) DrawElementShadow(this, Surf->G, R);
}
