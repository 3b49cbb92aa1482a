#include "engine/input/table_interaction.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/layout/table_layout.h"
#include "markup/html_node.h"
#include "markup/xml_node.h"
#include "utils/date_utils.h"
#include "utils/exceptions.h"
#include "utils/str_utils.h"

namespace {

bool ClassHas(const std::u16string& Class, std::u16string_view Name) {
  return Class.find(Name) != std::u16string::npos;
}

bool IsTotal(TElement* Row) {
  return Row->HasClass(u"total");
}

bool IsGroupRow(TElement* Row) {
  return Row->HasClass(u"group");
}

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

void SetIndicator(TElement* HeaderCell, std::u16string_view Class) {
  TElement* A = FirstLink(HeaderCell);
  if (!A) return;
  A->RemoveClass(u"sort-up");
  A->RemoveClass(u"sort-down");
  if (!Class.empty()) A->AddClass(Class);
}

std::u16string AttributeOf(TElement& E, std::u16string_view Name) {
  return E.fAttributes ? E.fAttributes->GetAttribute(Name) : std::u16string();
}

// A grouped column's cell leaves the grid: "desc" is never displayed.
void HideGroupedCell(TElement& Cell) {
  Cell.fTag = u"desc";
  Cell.fStyleCalculated = false;
  if (Cell.fStyle) Cell.WritableStyle()->fDisplay = dsNone;
}

// A row of class "group" before body row At, one cell across the grid
// showing Text (escaped: a cell's text never becomes markup).
TElement* InsertGroupRow(TTableLayout& T, int32_t At, const std::u16string& Text) {
  TElement* Before = T.Body[At];
  TElement& Parent = *Before->GetParentElement();
  TElement* Row = NewChildBefore(Parent, Before, u"tr", dsTableRow);
  if (TTableRowLayout* RL = AsTableRow(Row)) RL->Table = &T;
  const std::u16string Shown = Trim(Text).empty() ? std::u16string(u"-") : Text;
  // The markup is the whole row: the element takes its tag and class from it.
  Row->SetInnerHTML(u"<tr class=\"group\"><td colspan=\"" + IntToStr(std::max(1, T.ColCount)) +
                    u"\">" + HtmlEncode(Shown) + u"</td></tr>");
  T.Body.insert(T.Body.begin() + At, Row);
  return Row;
}

void FreeElement(TElement& E) {
  if (THtDocument* Doc = E.GetDocument()) Doc->ReleasePointerTargets(&E);
  if (TElement* Parent = E.GetParentElement()) Parent->GetNodes()->Remove(&E);
}

TTableLayout* TableOfCell(TElement* Cell) {
  TElement* Row = Cell ? Cell->GetParentElement() : nullptr;
  TTableRowLayout* RL = Row ? AsTableRow(Row) : nullptr;
  return RL ? RL->Table : nullptr;
}

int32_t ColumnOf(TElement* Cell) {
  TTableCellLayout* C = AsTableCell(Cell);
  return C ? C->fCol : -1;
}

THtXMLNode* FirstNamed(THtXMLNode& Node, std::u16string_view Name) {
  for (int32_t i = 0; i < Node.Count(); ++i) {
    THtXMLNode* C = Node.GetNode(i);
    if (C->Name == Name) return C;
    if (THtXMLNode* Found = FirstNamed(*C, Name)) return Found;
  }
  return nullptr;
}

// The markup of the tag that stands for a grouping by Cell's column: the
// cell's markup (the element with its content) renamed "div", without the
// click handler of its link or its id, of class "group-tag", draggable back
// onto the header, and carrying the column's field name.
std::u16string GroupTagMarkup(TElement& Cell) {
  std::unique_ptr<THtXMLNode> Node;
  try {
    Node = std::make_unique<THtXMLNode>(Cell.GetInnerHTML());
  } catch (const EXMLError&) {
    Node.reset();  // not well-formed: the tag shows the cell's text
  }
  if (!Node || Node->Name.empty()) {
    Node = std::make_unique<THtXMLNode>();
    Node->TagType = htIdent;
    Node->SetValue(Cell.GetInnerText());
  }
  // The tag must not run the header's click handler (a sort) when clicked.
  if (Node->Name == u"a") Node->SetAttr(u"onclick", u"");
  if (THtXMLNode* A = FirstNamed(*Node, u"a")) A->SetAttr(u"onclick", u"");
  Node->Name = u"div";
  Node->SetAttr(u"id", u"");  // ids stay unique: the header cell keeps its own
  Node->SetAttr(u"class", u"group-tag");
  Node->SetAttr(u"draggable", u"true");
  Node->SetAttr(u"field", AttributeOf(Cell, u"field"));
  return Node->Code();
}

}  // namespace

TElement* RowCellAt(TElement& Row, int32_t Col) {
  // A cell hidden by a grouping keeps the column number it last had.
  for (int32_t i = 0; i < Row.GetCount(); ++i)
    if (TTableCellLayout* C = AsTableCell(Row.E(i));
        C && C->fCol == Col && Row.E(i)->fStyle && Row.E(i)->fStyle->fDisplay == dsTableCell)
      return Row.E(i);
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
  for (size_t i = Header.size(); i-- > 0;)
    if (TElement* C = RowCellAt(*Header[i], Index)) return C;
  return nullptr;
}

void TTableLayout::Sort(int32_t Col, bool /*Asc*/) {
  // The same column again reverses; another starts ascending.
  const bool Ascending = Col == fSortCellIndex ? !fSortAsc : true;
  if (!Header.empty()) {
    if (fSortCellIndex >= 0 && fSortCellIndex != Col) SetIndicator(HeaderCell(fSortCellIndex), u"");
    if (Col >= 0) SetIndicator(HeaderCell(Col), Ascending ? u"sort-up" : u"sort-down");
  }
  fSortAsc = Ascending;
  fSortCellIndex = Col;
  fSorted = true;
  MarkChanged(TableElement());
  if (Col < 0 || Body.empty()) return;

  // What the comparison reads of each row, taken once: its place and group
  // as the rows stand now, its kind and its cell's text.
  struct TRowKey {
    TElement* Row;
    int32_t Pos, Group;
    bool Total, GroupRow;
    TElement* Cell;
    std::u16string Text;
  };
  std::vector<TRowKey> Keys;
  Keys.reserve(Body.size());
  int32_t CurrentGroup = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(Body.size()); ++i) {
    TElement* R = Body[i];
    if (IsGroupRow(R)) CurrentGroup = i;
    TElement* C = RowCellAt(*R, Col);
    Keys.push_back({R, i, CurrentGroup, IsTotal(R), IsGroupRow(R), C,
                    C ? C->GetInnerText() : std::u16string()});
  }
  const auto Compare = [&](const TRowKey& a, const TRowKey& b) -> int32_t {
    if (a.Total && b.Total) return 0;
    if (a.GroupRow || b.GroupRow) return b.Pos < a.Pos ? 1 : -1;
    if (a.Group != b.Group) return a.Group < b.Group ? -1 : 1;
    if (a.Total) return 1;
    if (b.Total) return -1;
    // A row without the cell goes last, whatever the direction.
    if (!a.Cell || !b.Cell) return a.Cell ? -1 : (b.Cell ? 1 : 0);
    const int32_t r = CompareCellTexts(a.Text, b.Text, a.Cell->fStyleClass);
    return Ascending ? r : -r;
  };
  std::stable_sort(Keys.begin(), Keys.end(),
                   [&](const TRowKey& a, const TRowKey& b) { return Compare(a, b) < 0; });
  std::vector<TElement*> Sorted;
  Sorted.reserve(Keys.size());
  for (const TRowKey& K : Keys) Sorted.push_back(K.Row);

  // Each row group's rows take the group's row places in the new order.
  std::map<TElement*, std::vector<TElement*>> ByParent;
  for (TElement* R : Sorted) ByParent[R->GetParentElement()].push_back(R);
  for (auto& [Parent, Rows] : ByParent) {
    if (!Parent) continue;
    THTMLNodeList& Children = *Parent->GetNodes();
    std::unordered_map<TElement*, int32_t> At;
    std::vector<int32_t> Slots;
    for (TElement* R : Rows) Slots.push_back(At[R] = Children.IndexOf(R));
    std::sort(Slots.begin(), Slots.end());
    // Swapping within the row places leaves every other child where it is.
    for (size_t k = 0; k < Rows.size(); ++k) {
      const int32_t From = At[Rows[k]];
      if (From == Slots[k]) continue;
      auto* Displaced = static_cast<TElement*>(Children.GetNode(Slots[k]));
      Children.Exchange(From, Slots[k]);
      At[Displaced] = From;
      At[Rows[k]] = Slots[k];
    }
  }
  Body = Sorted;
}

void TTableLayout::MoveColumn(int32_t Index, int32_t NewIndex) {
  if (Index == NewIndex) return;
  TElement* SortedCell = fSortCellIndex >= 0 ? HeaderCell(fSortCellIndex) : nullptr;
  for (TElement* Row : Header) MoveRowCell(*Row, Index, NewIndex);
  if (SortedCell) fSortCellIndex = AsTableCell(SortedCell)->fCol;
  for (TElement* Row : Body) MoveRowCell(*Row, Index, NewIndex);
  MarkChanged(TableElement());
}

void TTableLayout::Group(int32_t Col) {
  if (Body.empty() || Col < 0) return;
  for (TElement* Row : Header)
    if (TElement* C = RowCellAt(*Row, Col)) {
      HideGroupedCell(*C);
      C->fStyleClass.clear();
    }
  if (fSortCellIndex != Col) SetSortColumn(Col);
  const auto TextAt = [&](TElement* Row) {
    TElement* C = RowCellAt(*Row, Col);
    return C ? C->GetInnerText() : std::u16string();
  };
  std::u16string Current = TextAt(Body[0]);
  InsertGroupRow(*this, 0, Current);
  for (size_t i = 1; i < Body.size(); ++i) {
    TElement* Row = Body[i];
    if (IsGroupRow(Row)) continue;  // one inserted here
    TElement* C = RowCellAt(*Row, Col);
    const std::u16string Text = C ? C->GetInnerText() : std::u16string();
    if (!IsTotal(Row) && Text != Current) {
      Current = Text;
      InsertGroupRow(*this, static_cast<int32_t>(i), Current);
      ++i;
    }
    // Every row's cell leaves, the first included: the rows keep their columns.
    if (C) HideGroupedCell(*C);
  }
  MarkChanged(TableElement());
}

void TTableLayout::Ungroup(const std::u16string& ColName, int32_t NewIndex) {
  TElement& T = TableElement();
  TElement* Remembered = HeaderCell(NewIndex);
  TElement* Matching = nullptr;
  for (TElement* Row : Header)
    for (int32_t i = 0; i < Row->GetCount(); ++i)
      if (AttributeOf(*Row->E(i), u"field") == ColName) {
        TElement* C = Row->E(i);
        C->fTag = u"th";
        C->fStyleCalculated = false;
        Matching = C;
        break;
      }
  std::vector<TElement*> Kept;
  for (TElement* Row : Body) {
    if (IsGroupRow(Row)) {
      FreeElement(*Row);
      continue;
    }
    for (int32_t i = 0; i < Row->GetCount(); ++i)
      if (AttributeOf(*Row->E(i), u"field") == ColName) {
        Row->E(i)->fTag = u"td";
        Row->E(i)->fStyleCalculated = false;
      }
    Kept.push_back(Row);
  }
  Body = std::move(Kept);
  T.fStyleCalculated = false;
  if (THtDocument* Doc = T.GetDocument()) {
    Doc->RecalcStyles();
    Doc->Recalc();
  }
  if (Remembered && Matching && Remembered != Matching)
    MoveColumn(ColumnOf(Matching), ColumnOf(Remembered));
  MarkChanged(T);
}

void DropHeaderCell(TElement& Cell, int32_t X, int32_t Y) {
  THtDocument* Doc = Cell.GetDocument();
  TTableLayout* T = TableOfCell(&Cell);
  if (!Doc || !T) return;
  TElement* Target = nullptr;
  Doc->DoGetElementAt(X, Y, u"th", u"", Target);
  if (Target && Target != &Cell && TableOfCell(Target) == T) {
    T->MoveColumn(ColumnOf(&Cell), ColumnOf(Target));
    return;
  }
  TElement* Box = nullptr;
  Doc->DoGetElementAt(X, Y, u"div", u"table-group-box", Box);
  if (!Box || Box->GetCount() > 1) return;
  const std::u16string Markup = GroupTagMarkup(Cell);
  // The new child takes the tag's markup as its own (element and content).
  auto* Tag = static_cast<TElement*>(Box->AddChild(Box->GetElementClass(u"div")));
  Tag->fTag = u"div";
  Tag->SetInnerHTML(Markup);
  T->Group(ColumnOf(&Cell));
  Doc->fChanged = true;
  Doc->NeedRecalc = true;
}

void DropGroupTag(TElement& Tag, int32_t X, int32_t Y) {
  THtDocument* Doc = Tag.GetDocument();
  if (!Doc) return;
  TElement* Target = nullptr;
  Doc->DoGetElementAt(X, Y, u"th", u"", Target);
  TTableLayout* T = TableOfCell(Target);
  if (!T) return;
  T->Ungroup(AttributeOf(Tag, u"field"), ColumnOf(Target));
  Doc->fChanged = true;
  Doc->NeedRecalc = true;
  FreeElement(Tag);
}

bool SortByHeaderClick(TElement* Clicked) {
  for (TElement* E = Clicked; E; E = E->GetParentElement()) {
    if (AsTable(E)) return false;
    if (E->fTag != u"th") continue;
    TTableLayout* T = TableOfCell(E);
    if (!T) return false;
    T->SetSortColumn(ColumnOf(E));
    return true;
  }
  return false;
}
