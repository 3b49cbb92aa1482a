#include "engine/layout/line_box.h"

#include <algorithm>
#include <cmath>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/dom/text_element.h"
#include "engine/layout/flow.h"
#include "engine/layout/table_baseline.h"
#include "engine/layout/table_layout.h"
#include "graphics/font_cache.h"
#include "graphics/html_font.h"
#include "graphics/surface.h"

namespace {

// The line height of a box in style S set in Font, in pixels.
double BoxLineHeight(TElementStyle& S, THtmlFont& Font) {
  return StandardsLineHeight(S.LineHeight, Font.Height, Font.NormalLineHeight());
}

// The baseline of E's last line box below the top of E's content box, or -1
// when E holds none (floats and positioned boxes are not looked into).
double LastLineBaseline(TElement& E, int32_t Depth) {
  TFlow* F = E.SelfFlow.get();
  if (!F || Depth > 64) return -1;
  for (int32_t i = F->LineCount() - 1; i >= 0; --i) {
    const TLineInfo& L = F->fLines[i];
    if (L.Base >= 0) return L.Y + L.Base;
    // A block on the line: its own last line, moved into E's content box.
    for (int32_t c = E.GetCount() - 1; c >= 0; --c) {
      TElement* C = E.E(c);
      const TElementStyle* S = C->fStyle;
      if (!S || C->OutofFlow() || !C->Visible() || C->StartLine != i) continue;
      if (InlineLevel(S->fDisplay) || C->Container != &E) continue;
      if (S->OverflowY != eoVisible) continue;
      const double b = LastLineBaseline(*C, Depth + 1);
      if (b >= 0) return C->InnerRect.Top + b;
    }
  }
  return -1;
}

// The first row of a table, or null.
TElement* FirstRow(TElement& Table) {
  for (int32_t i = 0; i < Table.GetCount(); ++i) {
    TElement* C = Table.E(i);
    const TDisplayStyle D = C->fStyle ? C->fStyle->fDisplay : dsNone;
    if (D == dsTableRow) return C;
    if (D == dsTableCell) continue;
    for (int32_t k = 0; k < C->GetCount(); ++k)
      if (C->E(k)->fStyle && C->E(k)->fStyle->fDisplay == dsTableRow) return C->E(k);
  }
  return nullptr;
}

bool IsCell(TElement& C) {
  return C.fStyle && C.fStyle->fDisplay == dsTableCell;
}

// The baseline of a table below the top of its margin box: its first row's,
// where a cell of that row stands on it; else that row's lowest cell content
// bottom. -1 without rows.
double TableBaseline(TElement& Table) {
  TElement* Row = FirstRow(Table);
  if (!Row) return -1;
  const double Inner = Table.InnerRect.Top - Table.OuterRect.Top;
  for (int32_t i = 0; i < Row->GetCount(); ++i)
    if (IsCell(*Row->E(i)) && AlignsOnBaseline(*Row->E(i), *Row)) {
      const int32_t b = FirstBaseline(Table);
      if (b >= 0) return b + Inner;
      break;
    }
  double Bottom = -1;
  for (int32_t i = 0; i < Row->GetCount(); ++i) {
    TElement* C = Row->E(i);
    if (!IsCell(*C)) continue;
    // Up the containers to the table's content box: origins are not final
    // while the line is laid out.
    double y = C->InnerRect.Bottom;
    TElement* K = C->Container;
    for (int32_t Depth = 0; K && K != &Table && K->Container != K && Depth < 8; ++Depth) {
      y += K->InnerRect.Top + K->Rare().VDelta;
      K = K->Container;
    }
    if (K == &Table) Bottom = std::max(Bottom, y);
  }
  return Bottom < 0 ? -1 : Bottom + Inner;
}

}  // namespace

bool UsesLineBoxes(const TElement& E) {
  THtDocument* Doc = const_cast<TElement&>(E).GetDocument();
  return Doc && Doc->Standards();
}

THtmlFont* StyleFont(TElement& E, TElementStyle& S) {
  THtDocument* Doc = E.GetDocument();
  if (!Doc || !Doc->Surface || !Doc->Surface->FontCache) return nullptr;
  return Doc->Surface->FontCache->GetFont(S.FontLookupName(), S.FontSize.GetPixels(), S.TextStyle);
}

TLinePlace FontPlace(THtmlFont& Font, double LineHeight) {
  const TFontBox& M = Font.BoxMetrics();
  TLinePlace P;
  P.FontAscent = M.Ascent;
  P.FontDescent = M.Descent;
  P.FontSize = Font.Height;
  P.XHeight = M.XHeight;
  P.LineHeight = LineHeight;
  // The leading goes half above and half below; the share above is whole
  // pixels, rounded down, and the rest goes below.
  const double Leading = LineHeight - (M.Ascent + M.Descent);
  const double Above = std::floor(Leading / 2);
  P.Ascent = M.Ascent + Above;
  P.Descent = M.Descent + (Leading - Above);
  return P;
}

const TLinePlace& StrutPlace(TFlow& Flow) {
  if (!Flow.StrutKnown) {
    Flow.StrutKnown = true;
    Flow.Strut = TLinePlace{};  // without a font: nothing to grow a line by
    TElement* C = Flow.Container;
    if (C && C->fStyle)
      if (THtmlFont* F = StyleFont(*C, *C->fStyle))
        Flow.Strut = FontPlace(*F, BoxLineHeight(*C->fStyle, *F));
  }
  return Flow.Strut;
}

const TLinePlace& ParentPlace(TFlow& Flow, TElement& E) {
  TElement* P = E.GetParentElement();
  if (P && P->fStyle && P->fStyle->fDisplay == dsInline) {
    if (const TLinePlace* Place = Flow.Places.Find(P)) return *Place;
  }
  return StrutPlace(Flow);
}

void AlignPlace(TLinePlace& Own, const TLinePlace& Parent, TElementStyle& S) {
  Own.Anchor = Parent.Anchor;
  double d = 0;  // the shift below the parent's baseline
  switch (S.CssVAlign) {
    case cvaBaseline:
      break;
    case cvaSub:
      d = Parent.FontSize / 5 + 1;
      break;
    case cvaSuper:
      d = -(Parent.FontSize / 3 + 1);
      break;
    case cvaTextTop:
      d = Own.Ascent - Parent.FontAscent;
      break;
    case cvaTextBottom:
      d = Parent.FontDescent - Own.Descent;
      break;
    case cvaMiddle:
      d = Own.Ascent - (Own.Ascent + Own.Descent) / 2 - Parent.XHeight / 2;
      break;
    case cvaLength: {
      TMeasure M = S.VAlignLength;
      if (M.fMUnit == muPercent)
        d = -M.fValue / 100.0 * Own.LineHeight;
      else
        d = -M.GetPixels();
      break;
    }
    case cvaTop:
      Own.Anchor = laTop;
      Own.Shift = Own.Ascent;
      return;
    case cvaBottom:
      Own.Anchor = laBottom;
      Own.Shift = -Own.Descent;
      return;
  }
  Own.Shift = Parent.Shift + d;
}

const TLinePlace& KeepPlace(TFlow& Flow, const TElement& E, const TLinePlace& Place) {
  return Flow.Places[&E] = Place;
}

const TLinePlace* PlaceOf(const TElement& E) {
  const TFlow* F = E.Container ? E.Container->SelfFlow.get() : nullptr;
  return F ? F->Places.Find(&E) : nullptr;
}

void GrowLine(TFlow& Flow, const TLinePlace& Place, bool Content) {
  TLineInfo& L = *Flow.GetLine(Flow.Line);
  if (!L.Started) {
    L.Started = true;
    // The first box on the line: the line starts from the strut.
    const TLinePlace& S = StrutPlace(Flow);
    L.Above = static_cast<float>(S.Ascent);
    L.Below = static_cast<float>(S.Descent);
    L.TopReach = L.BottomReach = 0;
  }
  switch (Place.Anchor) {
    case laBaseline:
      L.Above = std::max(L.Above, static_cast<float>(Place.Ascent - Place.Shift));
      L.Below = std::max(L.Below, static_cast<float>(Place.Descent + Place.Shift));
      break;
    case laTop:
      L.TopReach = std::max(L.TopReach, static_cast<float>(Place.Shift + Place.Descent));
      break;
    case laBottom:
      L.BottomReach = std::max(L.BottomReach, static_cast<float>(Place.Ascent - Place.Shift));
      break;
  }
  if (Content) L.Held = true;
  if (!L.Held) return;
  double Above = L.Above, Below = L.Below;
  // Boxes at the top or bottom make the line taller only past its height,
  // away from the edge they stand on.
  if (L.TopReach > Above + Below) Below = L.TopReach - Above;
  if (L.BottomReach > Above + Below) Above = L.BottomReach - Below;
  L.Base = RoundToInt(Above);
  L.Height = std::max(L.Height, RoundToInt(Above + Below));
}

double BaselineY(const TLineInfo& L, const TLinePlace& Place) {
  switch (Place.Anchor) {
    case laTop:
      return L.Y + Place.Shift;
    case laBottom:
      return L.Y + L.Height + Place.Shift;
    default:
      return L.Y + std::max(L.Base, 0) + Place.Shift;
  }
}

double AtomicBaseline(TElement& E) {
  const TElementStyle* S = E.fStyle;
  const double Bottom = E.OuterRect.Height();
  if (!S || S->OverflowY != eoVisible) return Bottom;
  // A table stands on its first row's baseline.
  if (S->fDisplay == dsInlineTable || AsTable(&E)) {
    const double t = TableBaseline(E);
    return t >= 0 ? t : Bottom;
  }
  const double b = LastLineBaseline(E, 0);
  if (b < 0) return Bottom;
  // From the content box's top to the margin box's.
  return b + (E.InnerRect.Top - E.OuterRect.Top);
}
