// Table layout: the column widths by one of three strategies (fixed, the
// fixed layout of CSS, automatic), and cells that span columns.
#include <algorithm>
#include <cmath>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/layout/table_cells.h"
#include "engine/layout/table_layout.h"
#include "graphics/geometry.h"

void TTableLayout::ChooseWidths() {
  TElement& T = TableElement();
  const int32_t W = ColumnSpace(T.InnerWidth);
  int32_t AutoCount = 0;
  bool AnyPercent = false;
  for (int32_t c = 0; c < ColCount; ++c) {
    if (!fColumns.Fixed[c])
      ++AutoCount;
    else if (IsPercent(Cols[c]))
      AnyPercent = true;
  }
  const bool WidthSet = T.Rare().FUserWidth != 0 || !T.fStyle->Width.GetAuto();
  // A fixed layout needs the table's width (with an auto width browsers lay
  // the table out automatically, as CSS allows).
  if (T.fStyle->TableLayout == tlFixed && WidthSet) {
    CalcFixedLayout(W);
  } else if (AutoCount == 0 && WidthSet) {
    CalcFixedTable(W);
  } else if (AutoCount == 0 && !AnyPercent) {
    int32_t Sum = 0;
    for (int32_t c = 0; c < ColCount; ++c) Sum += FixedPixels(c, 0);
    CalcFixedTable(Sum);
  } else {
    MeasureCells();
    if (WidthSet)
      CalcFixedAutoTable(W);
    else
      CalcAutoTable(W);
  }
}

void TTableLayout::CalcFixedTable(int32_t W) {
  double PercentSum = 0;
  int32_t FixedSum = 0;
  for (int32_t c = 0; c < ColCount; ++c) {
    if (IsPercent(Cols[c]))
      PercentSum += Cols[c].fValue;
    else
      FixedSum += FixedPixels(c, W);
  }
  // Percentage columns share what the pixel columns leave.
  const int32_t Free = std::max(W - FixedSum, 0);
  const double h = W > 0 ? Free * 100.0 / W : 0;
  const double Scale = PercentSum != 0 && h != PercentSum ? h / PercentSum : 1.0;
  int32_t Sum = 0;
  for (int32_t c = 0; c < ColCount; ++c) {
    fColumns.Width[c] =
        IsPercent(Cols[c]) ? RoundToInt(Cols[c].fValue * Scale * W / 100.0) : FixedPixels(c, W);
    Sum += fColumns.Width[c];
  }
  if (ColCount == 0) return;
  if (Sum > W) {
    // The last column gives up the overflow, down to nothing.
    int32_t& Last = fColumns.Width[ColCount - 1];
    Last = std::max(0, Last - (Sum - W));
  } else if (Sum < W && PercentSum == 0 && FixedSum > 0) {
    // A table wider than its pixel columns widens them in proportion.
    const int32_t Room = W - Sum;
    int32_t Given = 0;
    for (int32_t c = 0; c < ColCount; ++c) {
      const int32_t Add = c == ColCount - 1
                              ? Room - Given
                              : static_cast<int32_t>(int64_t{Room} * fColumns.Width[c] / Sum);
      fColumns.Width[c] += Add;
      Given += Add;
    }
  }
}

void TTableLayout::CalcFixedLayout(int32_t W) {
  std::vector<int32_t>& Width = fColumns.Width;
  std::fill(Width.begin(), Width.end(), -1);
  const auto Pixels = [&](TMeasure M, int32_t Extra) {
    return std::max(0, (IsPercent(M) ? RoundToInt(M.fValue * W / 100.0) : M.GetPixels()) + Extra);
  };
  // Widths given are those of the columns (collapsed: between the middles of
  // their lines).
  // 1. Column elements with a width.
  for (int32_t c = 0; c < ColCount; ++c)
    if (!fColumnGiven[c].GetAuto()) Width[c] = Pixels(fColumnGiven[c], 0);
  // 2. Cells of the first row with a width, with their paddings and borders; a spanning
  // cell's width is split evenly over the columns it spans.
  const int32_t Gap = HCellSpacing;
  if (!fRows.empty()) {
    TElement& Row = *fRows[0];
    for (int32_t i = 0; i < Row.GetCount(); ++i) {
      TElement* Cell = Row.E(i);
      if (!IsCell(Cell) || Cell->fStyle->Width.GetAuto()) continue;
      const TTableCellLayout& CL = *AsTableCell(Cell);
      const int32_t Span = CL.GridColSpan;
      // A percentage is of the content box too: the paddings and borders come on top.
      const int32_t Total =
          std::max(0, Pixels(Cell->fStyle->Width, CellDeltaX(*Cell)) - (Span - 1) * Gap);
      for (int32_t k = 0; k < Span; ++k)
        if (Width[CL.fCol + k] < 0) Width[CL.fCol + k] = Total / Span + (k < Total % Span ? 1 : 0);
    }
  }
  // 3. The other columns share what is left evenly; when nothing is left
  // they get nothing, and the table is as wide as the given columns.
  int32_t Given = 0, Rest = 0;
  for (int32_t c = 0; c < ColCount; ++c) {
    if (Width[c] >= 0)
      Given += Width[c];
    else
      ++Rest;
  }
  if (Rest > 0) {
    const int32_t Free = std::max(0, W - Given);
    for (int32_t c = 0, k = 0; c < ColCount; ++c)
      if (Width[c] < 0) Width[c] = Free / Rest + (k++ < Free % Rest ? 1 : 0);
  } else if (Given < W && Given > 0) {
    // Every column has a width and the table is wider: they grow in proportion.
    const int32_t Room = W - Given;
    int32_t Spread = 0;
    for (int32_t c = 0; c < ColCount; ++c) {
      const int32_t Add = c == ColCount - 1
                              ? Room - Spread
                              : static_cast<int32_t>(int64_t{Room} * Width[c] / Given);
      Width[c] += Add;
      Spread += Add;
    }
  }
  // Content does not widen a column: what the column has is its minimum too.
  for (int32_t c = 0; c < ColCount; ++c) {
    fColumns.Fixed[c] = 1;
    Cols[c] = TMeasure{};
    Cols[c].SetPixels(Width[c]);
    fColumns.Extra[c] = 0;
    fColumns.Minimum[c] = Width[c];
  }
}

void TTableLayout::CalcFixedAutoTable(int32_t W) {
  double PercentSum = 0;
  int32_t FixedSum = 0, AutoCount = 0, PreferredSum = 0;
  for (int32_t c = 0; c < ColCount; ++c) {
    if (!fColumns.Fixed[c]) {
      ++AutoCount;
      PreferredSum += fColumns.Preferred[c];
    } else if (IsPercent(Cols[c])) {
      PercentSum += Cols[c].fValue;
    } else {
      FixedSum += std::max(FixedPixels(c, W), fColumns.Minimum[c]);
    }
  }
  int32_t Free = std::max(W - FixedSum, 0);
  const int32_t l = W > 0 ? static_cast<int32_t>(int64_t{Free} * 100 / W) : 0;
  // Percentages that ask for more than is free share the free part.
  const double Scale = l < PercentSum ? l / PercentSum : 1.0;
  for (int32_t c = 0; c < ColCount; ++c) {
    if (!fColumns.Fixed[c]) continue;
    int32_t& w = fColumns.Width[c];
    if (IsPercent(Cols[c])) {
      w = std::max(RoundToInt(Cols[c].fValue * Scale * W / 100.0), fColumns.Minimum[c]);
      Free -= w;
    } else {
      w = std::max(FixedPixels(c, W), fColumns.Minimum[c]);
    }
  }
  Free = std::max(Free, 0);
  for (int32_t c = 0; c < ColCount; ++c) {
    if (fColumns.Fixed[c]) continue;
    const int32_t Share = PreferredSum < 1
                              ? Free / AutoCount
                              : RoundToInt(double(Free) * fColumns.Preferred[c] / PreferredSum);
    fColumns.Width[c] = std::max(Share, fColumns.Minimum[c]);
  }
}

void TTableLayout::CalcAutoTable(int32_t W) {
  // 1. Sums: pixel columns F, percentages P, auto preferred S and minimum M.
  double P = 0;
  int32_t F = 0, M = 0;
  for (int32_t c = 0; c < ColCount; ++c) {
    int32_t& w = fColumns.Width[c];
    if (!fColumns.Fixed[c]) {
      w = fColumns.Preferred[c];
      M += fColumns.Minimum[c];
    } else if (IsPercent(Cols[c])) {
      P += Cols[c].fValue;
    } else {
      w = std::max(FixedPixels(c, W), fColumns.Minimum[c]);
      F += w;
    }
  }
  // 2. Cells spanning several columns widen the auto columns they cover.
  SpreadSpanningCells();
  int32_t S = 0;
  for (int32_t c = 0; c < ColCount; ++c)
    if (!fColumns.Fixed[c]) S += fColumns.Width[c];
  const double Pc = std::min(P, 100.0);

  // 3. Everything fits: the table takes its preferred size, the percentage
  // columns their share of it.
  if (W >= S + F + W * Pc / 100.0) {
    double t = S + F;
    if (Pc >= 100)
      t = W;
    else if (Pc > 0)
      t = std::min<double>(W, std::ceil((S + F) / (1 - Pc / 100.0)));
    for (int32_t c = 0; c < ColCount; ++c)
      if (fColumns.Fixed[c] && IsPercent(Cols[c]))
        fColumns.Width[c] = std::max(RoundToInt(Cols[c].fValue * t / 100.0), fColumns.Minimum[c]);
    return;
  }

  // 4. Percentage columns take their share, less when the other columns'
  // minimum would not fit beside them.
  double PScale = 1.0;
  const double Wanted = W * Pc / 100.0;
  const int32_t Room = std::max(W - F - M, 0);
  if (Wanted > Room && Wanted > 0) PScale = Room / Wanted;
  int32_t PSum = 0;
  for (int32_t c = 0; c < ColCount; ++c)
    if (fColumns.Fixed[c] && IsPercent(Cols[c])) {
      fColumns.Width[c] =
          std::max(RoundToInt(Cols[c].fValue * W / 100.0 * PScale), fColumns.Minimum[c]);
      PSum += fColumns.Width[c];
    }
  const int32_t Avail = W - PSum;

  // 5. Pixel columns shrink (never below their minimum) to leave the auto
  // columns their minimum.
  if (F > Avail - M && F > 0) {
    const int32_t Target = std::max(Avail - M, 0);
    int32_t NewF = 0;
    for (int32_t c = 0; c < ColCount; ++c)
      if (fColumns.Fixed[c] && !IsPercent(Cols[c])) {
        int32_t& w = fColumns.Width[c];
        w = std::max(RoundToInt(double(Target) * w / F), fColumns.Minimum[c]);
        NewF += w;
      }
    F = NewF;
  }

  // 6. The auto columns share the rest; when even their minimum does not fit
  // each keeps its minimum and the table overflows its container.
  const int32_t L = Avail - F;
  if (L >= M) {
    ShareAutoColumns(L);
  } else {
    for (int32_t c = 0; c < ColCount; ++c)
      if (!fColumns.Fixed[c]) fColumns.Width[c] = fColumns.Minimum[c];
  }
}

// Auto columns in proportion to their wanted widths, never below their
// minimum; what the minimums add is taken back from the columns above theirs.
void TTableLayout::ShareAutoColumns(int32_t L) {
  int32_t S = 0;
  for (int32_t c = 0; c < ColCount; ++c)
    if (!fColumns.Fixed[c]) S += fColumns.Width[c];
  int32_t Sum = 0, Room = 0;
  for (int32_t c = 0; c < ColCount; ++c) {
    if (fColumns.Fixed[c]) continue;
    int32_t& w = fColumns.Width[c];
    w = S > 0 ? std::max(RoundToInt(double(L) * w / S), fColumns.Minimum[c]) : fColumns.Minimum[c];
    Sum += w;
    Room += w - fColumns.Minimum[c];
  }
  int32_t Excess = Sum - L;
  if (Excess <= 0 || Room <= 0) return;
  const int32_t Total = Excess;
  for (int32_t c = 0; c < ColCount && Excess > 0; ++c) {
    if (fColumns.Fixed[c]) continue;
    int32_t& w = fColumns.Width[c];
    const int32_t Above = w - fColumns.Minimum[c];
    const int32_t Cut = std::min<int32_t>(
        {Above, Excess, static_cast<int32_t>((int64_t{Total} * Above + Room - 1) / Room)});
    w -= Cut;
    Excess -= Cut;
  }
}

void TTableLayout::SpreadSpanningCells() {
  const int32_t Gap = HCellSpacing;
  for (TElement* Row : fRows)
    for (int32_t i = 0; i < Row->GetCount(); ++i) {
      TElement* Cell = Row->E(i);
      if (!IsCell(Cell)) continue;
      TTableCellLayout& CL = *AsTableCell(Cell);
      if (CL.GridColSpan < 2) continue;
      int32_t Need = CellDeltaX(*Cell) + Cell->ContentWidth;
      // Standards mode: a width the spanning cell gives is what it needs at least.
      TMeasure& Given = Cell->fStyle->Width;
      THtDocument* Doc = Cell->GetDocument();
      if (Doc && Doc->Standards() && !Given.GetAuto() && !IsPercent(Given))
        Need = std::max(Need, Given.GetPixels() + HorizontalDeltas(*Cell));
      int32_t Have = (CL.GridColSpan - 1) * Gap, Autos = 0, LastAuto = -1;
      for (int32_t c = CL.fCol; c < CL.fCol + CL.GridColSpan; ++c) {
        Have += fColumns.Width[c];
        if (!fColumns.Fixed[c]) {
          ++Autos;
          LastAuto = c;
        }
      }
      if (Need <= Have || Autos == 0) continue;
      const int32_t Each = (Need - Have) / Autos;
      for (int32_t c = CL.fCol; c < CL.fCol + CL.GridColSpan; ++c)
        if (!fColumns.Fixed[c]) fColumns.Width[c] += Each;
      fColumns.Width[LastAuto] += (Need - Have) - Each * Autos;
    }
}
