#include "engine/layout/pagination.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/layout/flow.h"
#include "engine/layout/table_layout.h"
#include "graphics/pages.h"
#include "graphics/surface.h"
#include "utils/str_utils.h"

namespace {

constexpr TPaperSize PaperSizes[] = {
    {u"A5", 148, 210}, {u"A4", 210, 297},     {u"A3", 297, 420},    {u"B5", 176, 250},
    {u"B4", 250, 353}, {u"letter", 216, 279}, {u"legal", 216, 356}, {u"ledger", 279, 432},
};

// Landscape paper is wider than tall and portrait paper the other way round,
// whichever way the size was given, so reading the rule twice changes nothing.
void Orient(THtPagination& P, bool Landscape) {
  const bool Wide = P.PaperWidthMM > P.PaperHeightMM;
  if (Wide != Landscape && P.PaperWidthMM != P.PaperHeightMM)
    std::swap(P.PaperWidthMM, P.PaperHeightMM);
}

// "size: W H" or "size: S" (a square page) in lengths; false when the words
// are not lengths. Sizes that make no page are refused with a warning.
bool ApplyPageLengths(THtDocument& Doc, THtPagination& P, const std::u16string& Value,
                      const std::u16string& Rest) {
  const size_t Blank = Rest.find(u' ');
  const double W = PageLengthMM(std::u16string_view(Rest).substr(0, Blank));
  if (std::isnan(W)) return false;
  const double H = Blank == std::u16string::npos ? W : PageLengthMM(Trim(Rest.substr(Blank + 1)));
  std::string Fault;
  if (std::isnan(H))
    Fault = "a size is one or two lengths";
  else if (!IsPaperLength(W) || !IsPaperLength(H))
    Fault = "a page must be wider and taller than 0 and at most 10 m";
  if (!Fault.empty()) {
    if (!P.PageRuleRead)
      Doc.Limits.Warn(&Doc, "@page size '" + Utf16ToUtf8(Value) + "' ignored: " + Fault);
    return true;
  }
  P.PaperWidthMM = W;
  P.PaperHeightMM = H;
  Doc.Orientation = W > H ? coLandscape : coPortrait;
  return true;
}

// The page-size words of an @page rule: a paper name, an orientation, or
// both; or the paper's lengths.
void ApplyPageSize(THtDocument& Doc, THtPagination& P, const std::u16string& Value) {
  std::u16string Rest = Trim(Value);
  if (Rest.empty() || ApplyPageLengths(Doc, P, Value, Rest)) return;
  const size_t Blank = Rest.find(u' ');
  const std::u16string First = Rest.substr(0, Blank);
  if (const TPaperSize* Paper = FindPaperSize(First)) {
    P.PaperWidthMM = Paper->Width;
    P.PaperHeightMM = Paper->Height;
    Rest = Blank == std::u16string::npos ? std::u16string() : Trim(Rest.substr(Blank + 1));
  } else if (First != u"landscape" && First != u"portrait") {
    if (!P.PageRuleRead)
      Doc.Limits.Warn(&Doc, "@page size '" + Utf16ToUtf8(Value) +
                                "' ignored: not a known paper size (A5, A4, A3, B5, B4, letter, "
                                "legal, ledger)");
    return;
  }
  if (Rest == u"landscape") {
    Doc.Orientation = coLandscape;
    Orient(P, true);
  } else if (Rest == u"portrait") {
    Doc.Orientation = coPortrait;
    Orient(P, false);
  }
}

// Document y of the top of line L of E's own flow.
int32_t LineTop(TElement* E, int32_t L) {
  return E->GetRealTop() + E->InnerRect.Top + E->SelfFlow->fLines[L].Y;
}

}  // namespace

bool IsPaperLength(double MM) {
  return std::isfinite(MM) && MM > 0 && MM <= 10000;
}

double PageLengthMM(std::u16string_view Word) {
  static constexpr std::pair<std::u16string_view, double> Units[] = {
      {u"mm", 1},         {u"cm", 10},       {u"q", 0.25},      {u"in", 25.4},
      {u"pt", 25.4 / 72}, {u"pc", 25.4 / 6}, {u"px", 25.4 / 96}};
  size_t n = 0;
  auto InNumber = [](char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+';
  };
  while (n < Word.size() && InNumber(Word[n])) ++n;
  if (n == 0) return std::nan("");
  const std::string Number = Utf16ToUtf8(Word.substr(0, n));
  char* End = nullptr;
  const double V = std::strtod(Number.c_str(), &End);
  if (End != Number.c_str() + Number.size()) return std::nan("");
  const std::u16string_view Unit = Word.substr(n);
  // A bare 0 is a length too; it is then refused as no page.
  if (Unit.empty()) return V == 0 ? 0 : std::nan("");
  for (const auto& [Name, MM] : Units)
    if (SameTextAscii(Unit, Name)) return V * MM;
  return std::nan("");
}

const TPaperSize* FindPaperSize(std::u16string_view Name) {
  for (const TPaperSize& P : PaperSizes)
    if (P.Name == Name) return &P;
  return nullptr;
}

void THtDocument::GetPageBounds() {
  if (!Pagination) Pagination = HtMakeOwned<THtPagination>();
  THtPagination& P = *Pagination;
  TElement Page;
  Page.fTag = u"@page";
  Page.SetParentElement(this);
  // Auto until a rule gives it: a page without margin-top keeps the
  // document's own margin.
  Page.fStyle->Margin[0].SetAuto(true);
  Page.CalcStyle(Styles.get());
  TElementStyle& S = *Page.fStyle;
  if (!S.RunningBlock.empty()) {
    // The page-size words; "size" is not a property of any other element.
    const std::u16string Size = S.RunningBlock;
    S.RunningBlock.clear();
    ApplyPageSize(*this, P, Size);
  }
  PageWidth = RoundToInt(P.PaperWidthMM);
  PageHeight = RoundToInt(P.PaperHeightMM);
  if (!S.Margin[0].GetAuto()) {
    const int32_t Top = S.Margin[0].GetPixels();
    const double PagePixels = P.PaperHeightMM * Surface->DPI / 25.4;
    // A margin that leaves no room for a line would never end the printout.
    if (Top >= 0 && Top < PagePixels / 2)
      fStyle->Margin[0].SetPixels(Top);
    else if (!P.PageRuleRead)
      Limits.Warn(this, "@page margin of " + std::to_string(Top) +
                            " pixels ignored: it leaves no room on the page");
  }
  Page.SetParentElement(nullptr);
  P.PageRuleRead = true;
}

int32_t THtDocument::PageBottom() {
  const THtPages* Pages = Surface ? Surface->Pages.get() : nullptr;
  if (!Pages || !Pages->CurrentPage) return InnerRect.Bottom;
  return Pages->CurrentPage->Height + (InnerRect.Bottom - OuterRect.Bottom);
}

int32_t THtDocument::PageTop() {
  return fStyle->Margin[0].GetPixels() + fStyle->Border[0].W() + fStyle->Padding[0].GetPixels();
}

void THtDocument::AddRunningElement(TElement* E) {
  if (std::find(RunningElements.begin(), RunningElements.end(), E) == RunningElements.end())
    RunningElements.push_back(E);
}

void TakeNextPageTop(TElement* E) {
  TFlow* F = E->SelfFlow.get();
  if (!F || !E->fStyle || E->fStyle->fDisplay == dsInline) return;
  if (F->FirstLinetoPrint <= 0 || F->FirstLinetoPrint >= F->LineCount()) return;
  if (THtDocument* Doc = E->GetDocument()) Doc->NextRealTop = -LineTop(E, F->FirstLinetoPrint);
}

void PageChangedChildren(TElement* E) {
  // Pages print the children in order: those before the flow's cursor were
  // printed whole on earlier pages, and none after the first child that no
  // page reached yet has been painted. A page so visits the few children
  // around its own cut, not every child of a long document again.
  TFlow* Flow = E->SelfFlow.get();
  int32_t i = Flow ? std::min(Flow->FirstChildToPrint, E->GetCount()) : 0;
  for (bool Prefix = true; i < E->GetCount(); ++i) {
    TElement* C = E->E(i);
    const TElementFlags F = C->Flags;
    if (!F.Contains(efDrawed) && !F.Contains(efCompletelyDrawn)) break;
    if (F.Contains(efCompletelyDrawn)) {
      if (Prefix && Flow) Flow->FirstChildToPrint = i + 1;
      continue;
    }
    Prefix = false;
    if (F.Contains(efDrawed)) C->PageChanged();
  }
}

void TElement::PageChanged() {
  // A page that ended after this element goes on after it, whatever it holds.
  if (Flags.Contains(efPBAfterProcessed)) return;
  CalcPosition();
  TakeNextPageTop(this);
  THtDocument* Doc = GetDocument();
  if (Doc && Doc->Pagination && Doc->Pagination->CutBox == this)
    Doc->NextRealTop = -Doc->Pagination->CutAt;
  PageChangedChildren(this);
}

void ResetPrintState(TElement* Root) {
  for (TElement* E = Root; E; E = E->NextElement()) {
    for (TElementFlag F : {efPBBeforeProcessed, efPBAfterProcessed, efPBINsideProcessed, efDrawed,
                           efCompletelyDrawn})
      E->Flags.Exclude(F);
    if (E->SelfFlow) E->SelfFlow->FirstLinetoPrint = E->SelfFlow->FirstChildToPrint = 0;
    if (TTableLayout* T = AsTable(E)) T->ResetPagination();
  }
}
