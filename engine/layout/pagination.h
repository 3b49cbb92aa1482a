// Pagination: what changes in layout when a document is cut into printed
// pages. The @page rule gives the paper size, orientation and top margin;
// after every printed page each element that stopped inside its line flow
// says where the next page starts (PageChanged, NextRealTop).
//
// The cutting itself (painting page after page onto recorders) is in
// paint/printing.cpp, the page-break properties in paint/page_breaks.cpp.
#pragma once

#include <cstdint>
#include <string_view>

class TElement;

// A named paper size in millimetres, portrait.
struct TPaperSize {
  std::u16string_view Name;
  int32_t Width;
  int32_t Height;
};

// The paper size called Name (A5, A4, A3, B5, B4, letter, legal, ledger),
// compared exactly; null for any other name.
const TPaperSize* FindPaperSize(std::u16string_view Name);

// A paper width or height in millimetres that makes a page: above 0, finite,
// at most ten metres (anything wider or taller is a mistake, not a page).
bool IsPaperLength(double MM);

// A length of an @page size ("210mm", "8.5in", "21cm") in millimetres; NaN
// for a word that is no absolute length.
double PageLengthMM(std::u16string_view Word);

// A document's state while it is cut into pages.
class THtPagination {
 public:
  // The paper in millimetres, as asked for and then as the @page rule left it.
  double PaperWidthMM = 0;
  double PaperHeightMM = 0;
  // The paint pass is drawing the running headers and footers of a page (the
  // tree walk leaves them to it).
  bool PaintingRunning = false;
  // The @page rule was read once: what it got wrong was said then.
  bool PageRuleRead = false;
  // The block whose box the current page's bottom cut with nothing of its
  // content left to print (an empty coloured box, a bottom padding), and the
  // document y of that cut: the next page goes on from there.
  TElement* CutBox = nullptr;
  int32_t CutAt = 0;
};

// The step of PageChanged that finds where the next page starts: an element
// that stopped inside its own line flow sets the document's NextRealTop to
// minus the document y of its first line not printed.
void TakeNextPageTop(TElement* E);
// PageChanged on E's children. Only children that were painted in part go on
// into their subtrees: a subtree printed whole, or not reached yet, holds no
// line where a page stopped, and skipping it keeps pagination linear.
void PageChangedChildren(TElement* E);
// Clears what a previous pagination or screen paint left: page-break and
// drawing flags and every flow's first line to print.
void ResetPrintState(TElement* Root);
