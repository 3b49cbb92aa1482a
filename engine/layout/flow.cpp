#include "engine/layout/flow.h"

#include <cstdlib>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/dom/text_element.h"
#include "graphics/pages.h"
#include "graphics/surface.h"

namespace {

// The surface when it is cutting the document into pages, else null.
TSurface* PagedSurface(TElement* Container) {
  THtDocument* Doc = Container ? Container->GetDocument() : nullptr;
  TSurface* S = Doc ? Doc->Surface.get() : nullptr;
  return S && S->Paged() && S->Pages->CurrentPage ? S : nullptr;
}

// Every line of a container starts this high. In standards mode a bare number
// is a factor of the container's font size; "normal" needs the font's metrics,
// so there, as in the engine's own rules, the line grows with its content only.
int32_t ContainerLineHeight(TElement* Container, bool Standards) {
  if (!Container || !Container->fStyle) return 0;
  TElementStyle& s = *Container->fStyle;
  if (Standards && s.LineHeight.fValue != 0)
    return RoundToInt(StandardsLineHeight(s.LineHeight, s.FontSize.GetPixels(), 0));
  return s.LineHeight.GetPixels();
}

// Whether the container sets its lines right to left.
bool RightToLeft(const TElement* Container) {
  return Container && Container->fStyle && Container->fStyle->Direction == cdRTL;
}

// The text indent of a container's first line in pixels. Only boxes that hold
// lines of their own indent them (a table or row lays out cells, not lines); a
// percentage is of the containing block's width, falling back on the
// container's own when it has none.
int32_t FirstLineIndent(TElement* Container, int32_t OwnWidth) {
  if (!Container || !Container->fStyle) return 0;
  const TElementStyle& s = *Container->fStyle;
  if (s.TextIndent.fValue == 0 || s.fDisplay == dsTable || s.fDisplay == dsTableRow) return 0;
  TMeasure M = s.TextIndent;
  if (M.fMUnit != muPercent) return M.GetPixels();
  const TElement* Outer = Container->Container;
  int32_t Base = Outer && Outer != Container ? Outer->InnerWidth : OwnWidth;
  M.Parent = &Base;
  return M.GetPixels();
}

// Lowest y on the current page where content may go.
int32_t PageBottom(TElement* Container, TSurface*) {
  return Container->GetDocument()->PageBottom();
}

}  // namespace

TFlow::TFlow(TElement* AContainer) : Container(AContainer) {
  fLines.resize(1);
}

void TFlow::Reset(bool Calc) {
  Line = 0;
  if (Calc) {
    FloatHolders.clear();
    FloatHoldersKept = false;
    fLines.assign(1, TLineInfo{});
    if (Container) {
      TLineInfo& L = fLines[0];
      // Nothing of the box is placed yet: its first line meets only the
      // floats around it.
      Placing = -1;
      L.LeftOffset = Container->GetLeft(0, 0);
      L.RightOffset = Container->GetRight(0, 0);
      Placing = INT32_MAX;
      THtDocument* Doc = Container->GetDocument();
      L.Height = ContainerLineHeight(Container, Doc && Doc->Standards());
      if (Container->fStyle) L.Align = Container->fStyle->GetAlign();
      L.Indent = FirstLineIndent(Container, RWidth());
    }
    Height = 0;
    Margins = TFlowMargins{};
    HoldsPlacedBoxes = false;
    Places.clear();
    StrutKnown = false;
    TextPlace = nullptr;
  } else {
    while (fLines.size() > 1 && fLines.back().Height == 0) fLines.pop_back();
  }
  X = 0;
  SubX = 0;
  SubFont = nullptr;
  SubPending = nullptr;
  EdgeX = 0;
  TrailingBlank = TTrailingBlank{};
  Y = 0;
  ContentWidth = 0;
}

void TFlow::NextLine(bool Calc, bool SetWidth, TElement* Sender) {
  if (!Container) throw EFlowError("No container assigned to flow");
  TLineInfo& Cur = *GetLine(Line);
  if (Calc) {
    if (X == 0 && Cur.Height == 0) return;  // an empty line is not ended
    FinishLine(SetWidth, Sender);
  } else if (TSurface* S = PagedSurface(Container)) {
    // Lines end at the page's content bottom, above its bottom margin.
    const int32_t B = PageBottom(Container, S);
    const int32_t T = Container->GetSurfaceTop() + Container->InnerRect.Top;
    if (B < T + Cur.Y + Cur.Height) return;  // the line stays for the next page
    if (Line + 1 < LineCount()) {
      const TLineInfo& N = fLines[Line + 1];
      if (N.Height < S->Pages->PageHeight / 10 && B < T + N.Y + N.Height) return;
    }
  }
  Advance(Calc);
}

void TFlow::EndBlockLine(TElement* Sender) {
  if (!Container) throw EFlowError("No container assigned to flow");
  FinishLine(false, Sender);
  Advance(true);
}

void TFlow::FinishLine(bool SetWidth, TElement* Sender) {
  TLineInfo& Cur = *GetLine(Line);
  Cur.LeftOffset = Container->GetLeft(Y, Y + Cur.Height, Sender);
  Cur.RightOffset = Container->GetRight(Y, Y + Cur.Height, Sender);
  Cur.Width = std::abs(X);
  if (TrailingBlank.Run) {
    const int32_t w =
        TrailingBlank.Run->BlankWidth(TrailingBlank.From, TrailingBlank.End, TrailingBlank.Width);
    if (w <= Cur.Width) Cur.Width -= w;
  }
  // Shrinking to fit keeps room for the indent.
  if (SetWidth && ContentWidth < Cur.Width + Cur.Indent) ContentWidth = Cur.Width + Cur.Indent;
}

void TFlow::Advance(bool Calc) {
  const TLineInfo& Cur = fLines[Line];
  Y += Cur.Height;
  if (Calc && Height < Y) Height = Y;
  const THAlign PrevAlign = Cur.Align;  // Cur dies when the table grows
  ++Line;
  if (Line >= LineCount()) {
    TLineInfo N;
    N.Y = Y;
    fLines.push_back(N);
  }
  TLineInfo& New = fLines[Line];
  if (Calc) {
    New.Y = Y;
    New.Align = PrevAlign;
    New.Height = ContainerLineHeight(Container, Margins.Active);
  } else {
    Y = New.Y;
    if (PagedSurface(Container)) FirstLinetoPrint = Line;
  }
  X = 0;
  SubX = 0;
  SubFont = nullptr;
  SubPending = nullptr;
  EdgeX = 0;
  TrailingBlank = TTrailingBlank{};
}

bool TFlow::GotoLine(int32_t NewLine, TElement* Sender) {
  TSurface* S = PagedSurface(Container);
  const bool InFlow = Container && !Container->OutofFlow();
  if (S && InFlow) {
    const int32_t T = Container->GetSurfaceTop() + Container->InnerRect.Top;
    const int32_t P = S->Pages->CurrentPage->Height;
    const int32_t B = PageBottom(Container, S);
    const TLineInfo& Cur = *GetLine(Line);
    if (B < T + Cur.Y) return false;
    if (Cur.Height < P / 10 && B < T + Cur.Y + Cur.Height) return false;
  }
  if (NewLine == Line) return true;
  if (S && NewLine >= LineCount()) return false;
  while (Line < NewLine) {
    if (S && InFlow && Line + 1 < LineCount()) {
      const int32_t T = Container->GetSurfaceTop() + Container->InnerRect.Top;
      const int32_t P = S->Pages->CurrentPage->Height;
      const int32_t B = PageBottom(Container, S);
      const TLineInfo& N = fLines[Line + 1];
      if (B < T + N.Y || (B < T + N.Y + N.Height && N.Height < P / 10) ||
          N.Y + N.Height > PrintLimit) {
        FirstLinetoPrint = Line;
        return false;
      }
    }
    const int32_t Before = Line;
    NextLine(false, true, Sender);
    if (Line == Before) {
      // The page ends inside the current line: stop here instead of asking
      // again forever; the next page goes on from this line.
      FirstLinetoPrint = Line;
      return false;
    }
  }
  return true;
}

int32_t TFlow::SpaceLeft(int32_t BlockHeight, TElement* E) {
  // |X|: the pen runs negative in right-to-left text.
  return RWidth() - Container->GetRight(Y, Y + BlockHeight, E) -
         Container->GetLeft(Y, Y + BlockHeight, E) - CurrentIndent() - std::abs(X);
}

PLineInfo TFlow::GetLine(int32_t Index) {
  if (Index < 0 || Index >= LineCount()) throw EFlowError("flow line index out of range");
  return &fLines[Index];
}

TElement* TFlow::GetLineElement(int32_t ALine, int32_t AX) {
  if (!Container) return nullptr;
  TElement* Best = nullptr;
  int32_t BestDist = 10000;
  for (int32_t i = 0; i < Container->GetCount(); ++i) {
    TElement* E = Container->E(i);
    if (E->OutofFlow() || !E->Visible()) continue;
    if (ALine < E->StartLine || ALine > E->EndLine) continue;
    const TRect r = E->Rects(ALine - E->StartLine);
    int32_t d = 0;
    if (AX < r.Left)
      d = r.Left - AX;
    else if (AX > r.Right)
      d = AX - r.Right;
    if (d < BestDist) {
      BestDist = d;
      Best = E;
      if (d == 0) break;
    }
  }
  return Best;
}

int32_t TFlow::AlignOffset(int32_t ALine) {
  const TLineInfo& L = *GetLine(ALine);
  const int32_t F = RWidth() - L.Width - L.LeftOffset - L.RightOffset - L.Indent;
  switch (L.Align) {
    case thRightJustify:
      return F;
    case thCenter:
      return F / 2;  // towards zero
    default:
      return 0;  // left, justify (lines are not stretched) and inherit
  }
}

int32_t TFlow::LineOffset(int32_t ALine) {
  if (ALine < 0 || ALine >= LineCount()) return 0;
  const TLineInfo& L = fLines[ALine];
  return L.LeftOffset + (RightToLeft(Container) ? 0 : L.Indent) + AlignOffset(ALine);
}

double StandardsLineHeight(TMeasure& LineHeight, double FontSize, double Normal) {
  if (LineHeight.fValue == 0) return LineHeight.Flags.Contains(mfZero) ? 0 : Normal;
  if (LineHeight.fMUnit == muPX && LineHeight.fValue < 4) return LineHeight.fValue * FontSize;
  return LineHeight.GetPixels();
}
