#include "engine/layout/table_parts.h"

#include <vector>

#include "engine/dom/anonymous_box.h"
#include "engine/dom/element.h"

namespace {

TDisplayStyle DisplayOf(const TElement* E) {
  return E->fStyle ? E->fStyle->fDisplay : dsInline;
}

bool IsTableDisplay(TDisplayStyle D) {
  return D == dsTable || D == dsInlineTable;
}

// Displays that only make sense inside a table.
bool IsInternalDisplay(TDisplayStyle D) {
  return D == dsTableRow || D == dsTableCell || (D >= dsTableRowGroup && D <= dsTableCaption);
}

// Floats and absolute boxes are blocks whatever display they were given.
bool Blockified(const TElement& E) {
  const TElementStyle* S = E.fStyle;
  return S && (S->Float == fLeft || S->Float == fRight || S->fPosition == epAbsolute ||
               S->fPosition == epFixed);
}

bool IsTextRun(const TElement* E) {
  return E->fTag.empty();
}

// White space and comments between table parts belong to no box.
bool IsBlankBetween(const TElement* E) {
  if (E->fTag == u"!") return true;
  if (!IsTextRun(E)) return false;
  const std::u16string& s = E->Content();
  for (char16_t c : s)
    if (c > u' ') return false;
  return true;
}

bool StandsInTable(TElement* E) {
  return IsInternalDisplay(DisplayOf(E)) && !Blockified(*E);
}

// An anonymous table around E and the table parts after it, up to the first
// sibling that is no table part (blanks between parts go in with them).
TElement* WrapInAnonymousTable(TElement& E) {
  TElement& Parent = *E.GetParentElement();
  std::vector<TElement*> Run{&E};
  for (TElement* S = E.Next(); S; S = S->Next()) {
    if (StandsInTable(S))
      Run.push_back(S);
    else if (!IsBlankBetween(S))
      break;
    else
      Run.push_back(S);
  }
  while (IsBlankBetween(Run.back())) Run.pop_back();
  // Inside an inline box the table is inline-level.
  const TDisplayStyle Kind = DisplayOf(&Parent) == dsInline ? dsInlineTable : dsTable;
  TElement* Table = NewAnonymousBox(Parent, &E, Kind);
  for (TElement* C : Run) MoveChildInto(Parent, C, *Table);
  return Table;
}

}  // namespace

void MoveChildInto(TElement& Parent, TElement* C, TElement& Into) {
  const bool Shared = IsTextRun(C) && C->fStyle == Parent.fStyle;
  Parent.GetNodes()->Extract(C);
  Into.GetNodes()->Add(C);
  C->SetParentElement(&Into);
  if (Shared) C->fStyle = Into.fStyle;
  C->FindContainer();
}

TTableParts& TablePartsOf(TElement& E) {
  THtOwned<TTableParts>& P = E.WritableRare().TableParts;
  if (!P) P = HtMakeOwned<TTableParts>(E);
  return *P;
}

TTableLayout* OwnedTable(TElement* E) {
  return E->Rare().TableParts && E->Rare().TableParts->IsTable ? &E->Rare().TableParts->Table
                                                               : nullptr;
}

namespace {

// The table parts among E's children that stand outside any table get their
// anonymous tables before the children are laid out, so that the content
// beside them is measured, from the first pass on, next to the table they
// will be in. Tables and their parts complete their own children.
void WrapLooseParts(TElement& E) {
  // Asked of every box on every layout: most hold no table part at all.
  bool Loose = false;
  for (int32_t i = 0; i < E.GetCount() && !Loose; ++i) Loose = StandsInTable(E.E(i));
  if (!Loose) return;
  const TDisplayStyle D = DisplayOf(&E);
  if (IsTableDisplay(D) || IsInternalDisplay(D) || E.fTag == u"table" || E.fTag == u"tr" ||
      E.fTag == u"td" || E.fTag == u"th" || E.fTag == u"thead" || E.fTag == u"tbody" ||
      E.fTag == u"tfoot" || E.fTag == u"colgroup" || OwnedTable(&E))
    return;
  for (int32_t i = 0; i < E.GetCount(); ++i)
    if (StandsInTable(E.E(i))) WrapInAnonymousTable(*E.E(i));
}

}  // namespace

TElement* PrepareTableDisplay(TElement& E) {
  const TDisplayStyle D = DisplayOf(&E);
  if (!IsTextRun(&E)) WrapLooseParts(E);
  // Generated content and the document have no siblings to gather.
  if (!E.GetParentElement() || IsTextRun(&E)) return nullptr;
  if (IsInternalDisplay(D) && !Blockified(E)) return WrapInAnonymousTable(E);
  if (IsTableDisplay(D)) {
    if (AsTable(&E) && !OwnedTable(&E)) {
      // A "table" element lays out its own grid; shown inline, it stands on
      // the line as an inline block does.
      if (D == dsInlineTable && !Blockified(E)) E.WritableStyle()->fDisplay = dsInlineBlock;
      return nullptr;
    }
    TTableParts& Parts = TablePartsOf(E);
    Parts.IsTable = true;
    Parts.WrittenDisplay = dsNone;
    if (D == dsInlineTable && !Blockified(E)) {
      // Laid out and painted as an inline block whose content is the grid.
      E.WritableStyle()->fDisplay = dsInlineBlock;
      Parts.WrittenDisplay = dsInlineBlock;
    } else if (Blockified(E)) {
      Parts.WrittenDisplay = dsBlock;  // what block layout writes next
    }
  } else if (E.Rare().TableParts && E.Rare().TableParts->IsTable &&
             D != E.Rare().TableParts->WrittenDisplay) {
    E.Rare().TableParts->IsTable = false;  // a restyle gave it another display
  }
  return nullptr;
}
