/*
 * Reorders a table's rows by one column's text, or moves a whole column, directly in the element
 * tree. Sort ranks the rows in Body through CompareCellTexts, then permutes the children of each
 * row parent to match, while MoveColumn has MoveRowCell shift one cell in each header and body
 * row. Both find cells through RowCellAt by the fCol numbers, so those must be current before
 * either runs. The sorted column and direction stay in the table between calls, and the document
 * is flagged for recalculation.
 */
#include "engine/input/table_sort.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/layout/table_layout.h"
#include "utils/date_utils.h"
#include "utils/exceptions.h"
#include "utils/str_utils.h"

namespace {

// A substring test: a class text such as "price-float" also counts as "float".
bool ClassHas(const std::u16string& Class, std::u16string_view Name) {
  return Class.find(Name) != std::u16string::npos;
}

bool IsTotal(TElement* Row) {
  return Row->HasClass(u"total");
}

bool IsGroupRow(TElement* Row) {
  return Row->HasClass(u"group");
}

// Lets grouped digits convert: "1 234" becomes "1234", with a plain or a no-break space.
std::u16string WithoutBlanks(const std::u16string& S) {
  std::u16string Out;
  for (char16_t c : S)
    if (c > u' ' && c != u'\u00A0') Out += c;
  return Out;
}

bool ReadDate(const std::u16string& S, double& Value) {
  try {
    Value = StrtoDateFmt(Trim(S), u"dd.mm.yyyy");
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

// Keeps fractions significant: a difference of 0.4 gives 1, where a cast to int would give 0.
int32_t Sign(double d) {
  return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

void MarkChanged(TElement& E) {
  if (THtDocument* Doc = E.GetDocument()) {
    Doc->fChanged = true;
    Doc->NeedRecalc = true;
  }
}

// The first "a" inside E, depth first.
TElement* FirstLink(TElement* E) {
  for (int32_t i = 0; E && i < E->GetCount(); ++i) {
    TElement* C = E->E(i);
    if (C->fTag == u"a") return C;
    if (TElement* Found = FirstLink(C)) return Found;
  }
  return nullptr;
}

// An empty Class only clears the indicator. A null header cell, or one without a link, is left
// alone.
void SetIndicator(TElement* HeaderCell, std::u16string_view Class) {
  TElement* A = FirstLink(HeaderCell);
  if (!A) return;
  A->RemoveClass(u"sort-up");
  A->RemoveClass(u"sort-down");
  if (!Class.empty()) A->AddClass(Class);
}

}  // namespace

TElement* RowCellAt(TElement& Row, int32_t Col) {
  for (int32_t i = 0; i < Row.GetCount(); ++i)
    if (TTableCellLayout* C = AsTableCell(Row.E(i)); C && C->fCol == Col) return Row.E(i);
  return nullptr;
}

int32_t CompareCellTexts(const std::u16string& A, const std::u16string& B,
                         const std::u16string& Class) {
  if (ClassHas(Class, u"float")) {
    double x, y;
    if (TryStrToFloat(WithoutBlanks(A), x) && TryStrToFloat(WithoutBlanks(B), y)) return Sign(x - y);
  } else if (ClassHas(Class, u"date")) {
    double x, y;
    if (ReadDate(A, x) && ReadDate(B, y)) return Sign(x - y);
  }
  // Readers expect "apple" next to "Apple", not after "Zebra".
  const int32_t Folded = CompareTextAscii(A, B);
  return Folded != 0 ? Folded : A.compare(B);
}

void MoveRowCell(TElement& Row, int32_t Index, int32_t NewIndex) {
  TElement* A = RowCellAt(Row, Index);
  TElement* B = RowCellAt(Row, NewIndex);
  if (!A || !B || A == B) return;
  THTMLNodeList& Cells = *Row.GetNodes();
  const int32_t From = Cells.IndexOf(A), To = Cells.IndexOf(B);
  // Column numbers: the next layout gives them again; kept right meanwhile.
  AsTableCell(A)->fCol = AsTableCell(B)->fCol;
  // Moving column 3 to 1: A has already taken 1, and the cells numbered 1 and 2 become 2 and 3.
  // The loops index the old child order, so the list is moved only after them.
  if (To < From) {
    for (int32_t i = To; i < From; ++i)
      if (TTableCellLayout* C = AsTableCell(Row.E(i))) ++C->fCol;
  } else {
    for (int32_t i = From + 1; i <= To; ++i)
      if (TTableCellLayout* C = AsTableCell(Row.E(i))) --C->fCol;
  }
  Cells.Move(From, To);
}

TElement* TTableLayout::HeaderCell(int32_t Index) {
  // Searched from the last header row upwards, so the lowest row with a cell in this column wins.
  for (size_t i = Header.size(); i-- > 0;)
    if (TElement* C = RowCellAt(*Header[i], Index)) return C;
  return nullptr;
}

void TTableLayout::Sort(int32_t Col, bool /*Asc*/) {
  // The same column again reverses; another starts ascending.
  const bool Ascending = Col == fSortCellIndex ? !fSortAsc : true;
  if (!Header.empty()) {
    // Must run while fSortCellIndex still names the previous column.
    if (fSortCellIndex >= 0 && fSortCellIndex != Col) SetIndicator(HeaderCell(fSortCellIndex), u"");
    if (Col >= 0) SetIndicator(HeaderCell(Col), Ascending ? u"sort-up" : u"sort-down");
  }
  fSortAsc = Ascending;
  fSortCellIndex = Col;
  fSorted = true;
  MarkChanged(TableElement());
  if (Col < 0 || Body.empty()) return;

  // Positions and groups as the rows stand now.
  std::map<TElement*, int32_t> Position, Group;
  // A group is the index of the latest group row at or above: rows group, a, b, group, c get 0, 0,
  // 0, 3, 3.
  int32_t CurrentGroup = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(Body.size()); ++i) {
    if (IsGroupRow(Body[i])) CurrentGroup = i;
    Position[Body[i]] = i;
    Group[Body[i]] = CurrentGroup;
  }
  const auto Compare = [&](TElement* a, TElement* b) -> int32_t {
    if (IsTotal(a) && IsTotal(b)) return 0;
    if (IsGroupRow(a) || IsGroupRow(b)) return Position[b] < Position[a] ? 1 : -1;
    if (Group[a] != Group[b]) return Group[a] < Group[b] ? -1 : 1;
    if (IsTotal(a)) return 1;
    if (IsTotal(b)) return -1;
    TElement* ca = RowCellAt(*a, Col);
    TElement* cb = RowCellAt(*b, Col);
    // A row without the cell goes last, whatever the direction.
    if (!ca || !cb) return ca ? -1 : (cb ? 1 : 0);
    const int32_t r = CompareCellTexts(ca->GetInnerText(), cb->GetInnerText(), ca->fStyleClass);
    return Ascending ? r : -r;
  };
  std::vector<TElement*> Sorted = Body;
  // Stability keeps rows with equal texts in their present order, in descending sorts too.
  std::stable_sort(Sorted.begin(), Sorted.end(),
                   [&](TElement* a, TElement* b) { return Compare(a, b) < 0; });

  // Each row group's rows take the group's row places in the new order.
  std::map<TElement*, std::vector<TElement*>> ByParent;
  for (TElement* R : Sorted) ByParent[R->GetParentElement()].push_back(R);
  for (auto& [Parent, Rows] : ByParent) {
    if (!Parent) continue;
    THTMLNodeList& Children = *Parent->GetNodes();
    std::vector<int32_t> Slots;
    for (TElement* R : Rows) Slots.push_back(Children.IndexOf(R));
    std::sort(Slots.begin(), Slots.end());
    // Swapping within the row places leaves every other child where it is.
    for (size_t k = 0; k < Rows.size(); ++k) {
      // Looked up afresh because an earlier exchange may have moved this row. With children x, r1,
      // r2, y, r3 and order r3, r1, r2, the slots are 1, 2, 4; the first exchange sends r1 to 4,
      // and the next brings it to 2.
      const int32_t At = Children.IndexOf(Rows[k]);
      if (At != Slots[k]) Children.Exchange(At, Slots[k]);
    }
  }
  Body = Sorted;
}

void TTableLayout::MoveColumn(int32_t Index, int32_t NewIndex) {
  if (Index == NewIndex) return;
  // Held by pointer because the move renumbers it: with column 2 sorted, moving 0 to 2 leaves it
  // at 1, and the next Sort there still reverses.
  TElement* SortedCell = fSortCellIndex >= 0 ? HeaderCell(fSortCellIndex) : nullptr;
  for (TElement* Row : Header) MoveRowCell(*Row, Index, NewIndex);
  if (SortedCell) fSortCellIndex = AsTableCell(SortedCell)->fCol;
  for (TElement* Row : Body) MoveRowCell(*Row, Index, NewIndex);
  MarkChanged(TableElement());
}
