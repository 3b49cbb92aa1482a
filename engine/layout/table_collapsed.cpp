// Collapsed table borders: every grid line takes the widest side on it, and
// the cells' sides and the table's border are written from the lines (the
// sides each cell and the table gave are kept for the next layout).
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/dom/element.h"
#include "engine/layout/table_cells.h"
#include "engine/layout/table_layout.h"
#include "engine/style/element_style.h"

namespace {

// The width is compared as written: its pixels depend on the zoom and font
// of the moment.
bool SameSide(const THtBorderStyle& A, const TWrittenSide& B) {
  if (A.Style != B.Style || A.Color != B.Color) return false;
  if (A.Style == lsNone || A.Style == lsHidden) return true;  // no width to compare
  const TMeasure& W = A.Width;
  return W.GetAuto() == B.Auto && (B.Auto || (W.fValue == B.Width && W.fMUnit == B.Unit));
}

TWrittenSide Written(const THtBorderStyle& S) {
  return {S.Style, S.Width.fMUnit, S.Width.GetAuto(), S.Color, S.Width.fValue};
}

// The width a side brings to a collapsed grid line: none and hidden bring none.
int32_t SideWidth(TGivenSide S) {
  return S.Style == lsNone ? 0 : S.W();
}

void BindKeptSides(TCollapsedSides& Kept, TElementStyle* S) {
  for (TGivenSide& Side : Kept.Given) Side.Width.Style = S;
}

// A side takes a line's style, colour and width; it keeps its own corner,
// and its measures stay bound to its own style (another cell's may go with
// its element before the next layout).
void PutSide(THtBorderStyle& Side, const TGivenSide& Line) {
  Side.Style = Line.Style;
  Side.Color = Line.Color;
  Side.CurrentColor = Line.CurrentColor;
  Side.Width.SetPixels(static_cast<int32_t>(Line.Width.fValue));
}

// What PutSide would leave as it is.
template <class TSide>
bool SideHolds(const TSide& Side, const TGivenSide& Line) {
  return Side.Style == Line.Style && Side.Color == Line.Color &&
         Side.CurrentColor == Line.CurrentColor && Side.Width.fMUnit == muPX &&
         !Side.Width.GetAuto() && Side.Width.fValue == static_cast<int32_t>(Line.Width.fValue);
}

using TCellSides = std::array<TGivenSide, 4>;

// Writes sides into the styles of a table's cells. Equal cells share one
// style, and most of them take equal sides too (the lines of a row, of a
// column). A shared style held by cells of this table alone takes the sides
// most of them take, in place, so that neither they nor the styles of their
// children (cousins) change; the other cells that held one style and take
// the same sides share one written copy: the first of them makes it, the
// others take it. A style that holds the sides already is left alone, which
// is every cell on the layouts after the first; one written in place (a cell
// restyled alone) is shared with an equal cell written before it.
class TCellSideWriter {
 public:
  explicit TCellSideWriter(size_t Cells) { fCells.reserve(Cells); }
  // Every cell in turn, with the sides it takes.
  void Take(TElement& Cell, TTableCellLayout& CL, const TCellSides& Sides) {
    fCells.push_back({&Cell, &CL, Sides});
    TElementStyle* S = Cell.fStyle;
    if (S->Holders <= 1) return;
    if (TFrom* F = FromOf(S)) {
      ++F->Count;
      F->Last = &Cell;
    } else if (fFroms.size() < MaxNoted) {
      fFroms.push_back({S, &Cell, 1});
    }
  }

  // Writes the sides taken into the cells' styles and keeps what was written.
  void Finish() {
    for (TFrom& F : fFroms) ChooseKept(F);
    for (TTaken& T : fCells) {
      const TFrom* F = FromOf(T.Cell->fStyle);
      if (!F || !F->Kept || !SameSides(*F->Kept, T.Sides)) Write(*T.Cell, T.Sides, F);
    }
    // Last: the copies above were made from the styles as the cells held them.
    for (const TFrom& F : fFroms)
      if (F.Kept) {
        for (int k = 0; k < 4; ++k) PutSide(F.Style->Border[k], (*F.Kept)[k]);
        Seen(*F.Keeper, F.Style);
      }
    for (TElement* Cell : fLone) ShareLone(*Cell);
    for (TTaken& T : fCells) {
      TCollapsedSides& Kept = *T.CL->Collapsed;
      BindKeptSides(Kept, T.Cell->fStyle);
      for (int k = 0; k < 4; ++k) Kept.Written[k] = Written(T.Cell->fStyle->Border[k]);
      Kept.SidesWritten = true;
    }
  }

 private:
  // Cells further back are seldom equal to this one: a row of distinct
  // cells shares with the row above or not at all.
  static constexpr size_t LookBack = 64;
  // Shared styles followed, and sets of sides counted for each.
  static constexpr size_t MaxNoted = 32;
  static constexpr size_t MaxGroups = 8;
  struct TTaken {
    TElement* Cell;
    TTableCellLayout* CL;
    TCellSides Sides;
  };
  struct TFrom {
    TElementStyle* Style;  // shared by Count cells of the table
    TElement* Last;        // the last of them
    int32_t Count;
    const TCellSides* Kept = nullptr;  // the sides written into it in place
    TElement* Keeper = nullptr;        // a cell that keeps it
  };
  struct TDone {
    const TElementStyle* From;  // the style the cells held; may be gone
    TCellSides Sides;
    TElementStyle* To;    // the written copy
    const TElement* Row;  // of the cell that made it
  };
  struct TSeen {
    TElementStyle* Style;  // a written cell's style
    const TElement* Row;
  };

  TFrom* FromOf(const TElementStyle* S) {
    for (TFrom& F : fFroms)
      if (F.Style == S) return &F;
    return nullptr;
  }
  // A style no element outside the table holds keeps the sides most of its
  // cells take.
  void ChooseKept(TFrom& F) {
    if (F.Count != F.Style->Holders) return;
    std::pair<const TTaken*, int32_t> Groups[MaxGroups];
    size_t n = 0;
    for (const TTaken& T : fCells) {
      if (T.Cell->fStyle != F.Style) continue;
      size_t g = 0;
      while (g < n && !SameSides(Groups[g].first->Sides, T.Sides)) ++g;
      if (g < n)
        ++Groups[g].second;
      else if (n < MaxGroups)
        Groups[n++] = {&T, 1};
    }
    if (n == 0) return;
    const auto* Most = std::max_element(
        Groups, Groups + n, [](const auto& A, const auto& B) { return A.second < B.second; });
    F.Kept = &Most->first->Sides;
    F.Keeper = Most->first->Cell;
  }
  template <class V>
  static size_t Back(const V& List) {
    return List.size() > LookBack ? List.size() - LookBack : 0;
  }
  static bool SameSides(const TCellSides& A, const TCellSides& B) {
    for (int k = 0; k < 4; ++k)
      if (!SideHolds(A[k], B[k])) return false;
    return true;
  }
  void Seen(TElement& Cell, TElementStyle* S) {
    if (fSeen.empty() || fSeen.back().Style != S) fSeen.push_back({S, Cell.GetParentElement()});
  }
  void Share(TElement& Cell, TElementStyle* S, const TElement* Row) {
    // Held under more than one row: cousins (TElement::ReleaseStyle).
    if (Row != Cell.GetParentElement()) S->CousinShared = true;
    Cell.ShareStyle(S);
    Seen(Cell, S);
  }
  // Gives Cell a style holding Sides other than the one it holds, which F
  // follows when it is shared.
  void Write(TElement& Cell, const TCellSides& Sides, const TFrom* F) {
    TElementStyle* From = Cell.fStyle;
    bool Holds = true;
    for (int k = 0; k < 4 && Holds; ++k) Holds = SideHolds(From->Border[k], Sides[k]);
    if (Holds) return Seen(Cell, From);
    // A style read through the cell that leaves it is read through another
    // of its holders: one that keeps it, or the last to hold it while this
    // one goes, which spares the search through the whole tree that
    // cousins need.
    if (F && From->fElement == &Cell) {
      if (F->Keeper)
        From->fElement = F->Keeper;
      else if (F->Last != &Cell)
        From->fElement = F->Last;
    }
    // The styles of cells not written yet were there before the pass, so
    // From cannot stand at the place of a style freed during it.
    for (size_t i = fDone.size(); i-- > Back(fDone);) {
      TDone& D = fDone[i];
      if (D.From == From && SameSides(D.Sides, Sides)) return Share(Cell, D.To, D.Row);
    }
    const bool Shared = From->Holders > 1;
    TElementStyle* To = Cell.WritableStyle();
    for (int k = 0; k < 4; ++k) PutSide(To->Border[k], Sides[k]);
    if (Shared) {
      fDone.push_back({From, Sides, To, Cell.GetParentElement()});
      Seen(Cell, To);
    } else {
      fLone.push_back(&Cell);
    }
  }

  // A cell written in place shares with an equal cell written before it,
  // in its own row first, compared as the styles of cousins are (no
  // percentage may read a base that differs). The styles of written cells
  // stay while the pass lasts: no later cell lets go of a style one of them
  // holds.
  void ShareLone(TElement& Cell) {
    TElementStyle* Own = Cell.fStyle;
    const TElement* Row = Cell.GetParentElement();
    for (const bool OtherRow : {false, true})
      for (size_t i = fSeen.size(); i-- > Back(fSeen);) {
        const TSeen& S = fSeen[i];
        if ((S.Row != Row) == OtherRow && Own->SameForSharing(*S.Style, true))
          return Share(Cell, S.Style, S.Row);
      }
    Seen(Cell, Own);
  }

  std::vector<TTaken> fCells;
  std::vector<TFrom> fFroms;
  std::vector<TDone> fDone;
  std::vector<TSeen> fSeen;
  std::vector<TElement*> fLone;  // written in place
};

}  // namespace

// Collapsed borders: every grid line takes the widest of the sides on it,
// the cells' and, on the outer lines, the table's (a cell wins a tie). Every
// cell's sides become the lines they lie on (style, colour and width of the
// widest side), and the table's border the outer halves of the outer lines.
void TTableLayout::ResolveCollapsedSides() {
  fLines.clear();
  fHLines.clear();
  if (!Collapsed() || ColCount == 0) return;
  const int32_t n = static_cast<int32_t>(fRows.size());
  fLines.assign(ColCount + 1, 0);
  fHLines.assign(n + 1, 0);
  std::vector<const TGivenSide*> Winner(ColCount + 1, nullptr), HWinner(n + 1, nullptr);
  const auto Offer = [](std::vector<int32_t>& Lines, std::vector<const TGivenSide*>& Won, int32_t v,
                        const TGivenSide& S) {
    const int32_t w = SideWidth(S);
    if (w > Lines[v]) {
      Lines[v] = w;
      Won[v] = &S;
    }
  };
  // Calls Visit(row index, cell, cell layout, the cell's border sides) for
  // every cell. The sides kept from the last layout measure in the context of
  // the cell's style as it is now (a restyle may have replaced the style
  // object).
  const auto EachCell = [&](auto&& Visit) {
    for (int32_t r = 0; r < n; ++r) {
      TElement* Row = fRows[r];
      for (int32_t i = 0; i < Row->GetCount(); ++i)
        if (TElement* Cell = Row->E(i); IsCell(Cell)) {
          TTableCellLayout& CL = *AsTableCell(Cell);
          if (!CL.Collapsed) CL.Collapsed = std::make_unique<TCollapsedSides>();
          BindKeptSides(*CL.Collapsed, Cell->fStyle);
          Visit(r, *Cell, CL, Cell->fStyle->Border);
        }
    }
  };
  // The style still holds what the last layout wrote: the given sides are
  // those kept; otherwise a style pass gave new ones.
  const auto TakeGiven = [](THtBorderStyle* Sides, TCollapsedSides& Kept) {
    bool Same = Kept.SidesWritten;
    for (int k = 0; k < 4 && Same; ++k) Same = SameSide(Sides[k], Kept.Written[k]);
    if (!Same)
      for (int k = 0; k < 4; ++k) Kept.Given[k] = TGivenSide(Sides[k]);
  };
  EachCell([&](int32_t r, TElement&, TTableCellLayout& CL, THtBorderStyle* Sides) {
    TakeGiven(Sides, *CL.Collapsed);
    const TGivenSide* Given = CL.Collapsed->Given;
    Offer(fLines, Winner, CL.fCol, Given[3]);
    Offer(fLines, Winner, CL.fCol + CL.GridColSpan, Given[1]);
    Offer(fHLines, HWinner, r, Given[0]);
    Offer(fHLines, HWinner, r + CL.GridRowSpan, Given[2]);
  });
  TElementStyle& TS = *TableElement().fStyle;
  TakeGiven(TS.Border, fSides);
  const TGivenSide* TableGiven = fSides.Given;
  Offer(fHLines, HWinner, 0, TableGiven[0]);
  Offer(fLines, Winner, ColCount, TableGiven[1]);
  Offer(fHLines, HWinner, n, TableGiven[2]);
  Offer(fLines, Winner, 0, TableGiven[3]);
  const auto Line = [](const std::vector<int32_t>& Lines, const std::vector<const TGivenSide*>& Won,
                       int32_t v) {
    TGivenSide S = Won[v] ? *Won[v] : TGivenSide{};
    if (!Won[v]) S.Style = lsNone;
    S.Width.SetPixels(Lines[v]);
    return S;
  };
  // Who stands on every grid slot, to find the sides across a cell's edges.
  std::vector<TTableCellLayout*> At(static_cast<size_t>(n) * ColCount, nullptr);
  EachCell([&](int32_t r, TElement&, TTableCellLayout& CL, THtBorderStyle*) {
    for (int32_t y = r; y < r + CL.GridRowSpan; ++y)
      for (int32_t x = CL.fCol; x < CL.fCol + CL.GridColSpan && x < ColCount; ++x)
        At[static_cast<size_t>(y) * ColCount + x] = &CL;
  });
  // A cell draws its stretch of a line as the widest side meeting there (in
  // the order given, the first wins a tie: the left or upper cell, then the
  // table), as wide as the whole line. A stretch where no side shows keeps
  // the line's room and draws nothing.
  std::vector<const TGivenSide*> Meet;
  const auto Add = [&](const TGivenSide* S) {
    if (std::find(Meet.begin(), Meet.end(), S) == Meet.end()) Meet.push_back(S);
  };
  const auto Across = [&](int32_t y, int32_t x, int Side) {
    if (TTableCellLayout* N = At[static_cast<size_t>(y) * ColCount + x])
      Add(&N->Collapsed->Given[Side]);
  };
  const auto Stretch = [&](int32_t Width) {
    const TGivenSide* Best = nullptr;
    for (const TGivenSide* S : Meet)
      if (SideWidth(*S) > (Best ? SideWidth(*Best) : 0)) Best = S;
    TGivenSide W = Best ? *Best : TGivenSide{};
    if (!Best) {
      W.Style = Width > 0 ? lsSolid : lsNone;
      W.Color = NoColor;
      W.CurrentColor = false;
    }
    W.Width.SetPixels(Width);
    Meet.clear();
    return W;
  };
  TCellSideWriter Writer(static_cast<size_t>(n) * ColCount);
  EachCell([&](int32_t r, TElement& Cell, TTableCellLayout& CL, THtBorderStyle*) {
    const int32_t c0 = CL.fCol, c1 = std::min(CL.fCol + CL.GridColSpan, ColCount);
    const int32_t r1 = r + CL.GridRowSpan;
    TCellSides Lines;
    const TGivenSide* Given = CL.Collapsed->Given;
    for (int32_t x = c0; x < c1 && r > 0; ++x) Across(r - 1, x, 2);
    Add(&Given[0]);
    if (r == 0) Add(&TableGiven[0]);
    Lines[0] = Stretch(fHLines[r]);
    Add(&Given[1]);
    for (int32_t y = r; y < r1 && c1 < ColCount; ++y) Across(y, c1, 3);
    if (c1 == ColCount) Add(&TableGiven[1]);
    Lines[1] = Stretch(fLines[c1]);
    Add(&Given[2]);
    for (int32_t x = c0; x < c1 && r1 < n; ++x) Across(r1, x, 0);
    if (r1 == n) Add(&TableGiven[2]);
    Lines[2] = Stretch(fHLines[r1]);
    for (int32_t y = r; y < r1 && c0 > 0; ++y) Across(y, c0 - 1, 1);
    Add(&Given[3]);
    if (c0 == 0) Add(&TableGiven[3]);
    Lines[3] = Stretch(fLines[c0]);
    Writer.Take(Cell, CL, Lines);
  });
  Writer.Finish();
  // The cells draw the outer lines whole; the table's border is the room
  // their outer halves take, and the table has no padding.
  const TGivenSide OuterLines[4] = {Line(fHLines, HWinner, 0), Line(fLines, Winner, ColCount),
                                    Line(fHLines, HWinner, n), Line(fLines, Winner, 0)};
  const int32_t Outer[4] = {LineAbove(0), LineRight(ColCount), LineBelow(n), LineLeft(0)};
  for (int k = 0; k < 4; ++k) {
    PutSide(TS.Border[k], OuterLines[k]);
    TS.Border[k].Width.SetPixels(Outer[k]);
    fSides.Written[k] = Written(TS.Border[k]);
    TS.Padding[k].SetPixels(0);
  }
  fSides.SidesWritten = true;
  BorderWidth = *std::max_element(fLines.begin(), fLines.end());
  BorderHeight = *std::max_element(fHLines.begin(), fHLines.end());
  // Columns a cell gave a width hold its paddings and its halves of the lines.
  for (int32_t c = 0; c < ColCount; ++c)
    if (fColumns.SetBy[c] && !IsPercent(Cols[c]))
      fColumns.Extra[c] = CellDeltaX(*fColumns.SetBy[c]);
}

int32_t TTableLayout::LineLeft(int32_t v) {
  return v < static_cast<int32_t>(fLines.size()) ? fLines[v] / 2 : 0;
}

int32_t TTableLayout::LineRight(int32_t v) {
  return v < static_cast<int32_t>(fLines.size()) ? fLines[v] - fLines[v] / 2 : 0;
}

int32_t TTableLayout::LineAbove(int32_t h) {
  return h < static_cast<int32_t>(fHLines.size()) ? fHLines[h] / 2 : 0;
}

int32_t TTableLayout::LineBelow(int32_t h) {
  return h < static_cast<int32_t>(fHLines.size()) ? fHLines[h] - fHLines[h] / 2 : 0;
}

int32_t TTableLayout::CellDeltaX(TElement& Cell) {
  if (fLines.empty()) return HorizontalDeltas(Cell);
  const TTableCellLayout& CL = *AsTableCell(&Cell);
  return Cell.InnerDeltaX() + LineRight(CL.fCol) + LineLeft(CL.fCol + CL.GridColSpan);
}
