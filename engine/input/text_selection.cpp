// Text selection with the pointer: a press on a text run sets the start, moves
// with the primary button held set the end, and paint and copy read the
// selected range of every run in between.
#include <algorithm>
#include <string>

#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/input/text_blocks.h"

// ---- The selection ----

bool TDocSelection::InSelection(const TElement* E) const {
  if (Empty() || !E) return false;
  const int64_t a = StartElement->Index, b = EndElement->Index;
  return E->Index >= std::min(a, b) && E->Index <= std::max(a, b);
}

bool TDocSelection::Inverted() const {
  if (Empty()) return false;
  if (EndElement->Index != StartElement->Index) return EndElement->Index < StartElement->Index;
  return StartElement == EndElement && EndPos < StartPos;
}

// ---- Text runs ----

namespace {

// The run whose piece ends flow line L of T's container: T itself or a later
// run on the same line (an inline element after T need not be under the
// pointer to be the line's end).
TTextElement* LineEndRun(TTextElement* T, int32_t L) {
  TTextElement* last = T;
  for (TTextElement* N = T->NextTextElement(); N && N->Container == T->Container;
       N = N->NextTextElement()) {
    if (N->StartLine > L) break;
    last = N;
  }
  return last;
}

}  // namespace

int32_t TTextElement::SelectionPointAt(int32_t X, int32_t Y, TTextElement*& Run) {
  Run = this;
  THtDocument* Doc = GetDocument();
  // Positions come from measured text, which needs a canvas.
  if (!Doc || !Doc->Surface || !Doc->Surface->G || Lines.empty()) return 0;
  const int32_t line = LineAt(X, Y);
  if (line >= 0 && line < static_cast<int32_t>(Lines.size())) return NearestSpace(X, line);
  // Beside a line: a pointer dragged past the end of a line selects up to its
  // end, and one before the start of a line this run begins, from its start.
  const int32_t n = static_cast<int32_t>(std::min(Lines.size(), SelfRects.size()));
  for (int32_t i = 0; i < n; ++i) {
    const TRect r = DocumentRect(i);
    if (Y < r.Top || Y >= r.Bottom) continue;
    if (X < r.Left) return i > 0 || IsLineStart() ? Lines[i].Start : 0;
    if (X < r.Right) return 0;
    if (i + 1 < n) return Lines[i].Start + Lines[i].Count;
    Run = LineEndRun(this, StartLine + i);
    const int32_t k = StartLine + i - Run->StartLine;
    if (k < 0 || k >= static_cast<int32_t>(Run->Lines.size())) return 0;
    return Run->Lines[k].Start + Run->Lines[k].Count;
  }
  return 0;
}

void TTextElement::MouseDown(int32_t X, int32_t Y, bool Ignore, bool Down) {
  THtDocument* Doc = GetDocument();
  if (!Down || !Doc || !Doc->EnableSelection) return;
  TTextElement* run = this;
  const int32_t pos = SelectionPointAt(X, Y, run);
  if (pos <= 0) return;
  Doc->Selection.StartElement = run;
  Doc->Selection.StartPos = pos;
  Doc->NeedRepaint = true;
}

bool TTextElement::MouseMove(int32_t X, int32_t Y, bool Handled, int32_t State) {
  THtDocument* Doc = GetDocument();
  // A run under the pointer has taken the selection end already: a run beside
  // the pointer (one that would extend to its line's end) must not move it.
  if (Handled || !Doc || !Doc->EnableSelection || !(State & (1 << ssLeft)) ||
      !Doc->Selection.StartElement)
    return false;
  TTextElement* run = this;
  const int32_t pos = SelectionPointAt(X, Y, run);
  TDocSelection& S = Doc->Selection;
  if (pos > 0 && (S.EndElement != run || S.EndPos != pos)) {
    S.EndElement = run;
    S.EndPos = pos;
    Doc->NeedRepaint = true;
  }
  return LineAt(X, Y) >= 0;
}

void TTextElement::GetSelectionRange() {
  THtDocument* Doc = GetDocument();
  InSelection = Doc && Doc->Selection.InSelection(this);
  if (!InSelection) return;
  const TDocSelection& S = Doc->Selection;
  SelStart = 1;
  SelEnd = static_cast<int32_t>(PreparedText().size());
  // EndPos is the caret after the last selected character.
  if (!S.Inverted()) {
    if (S.StartElement == this) SelStart = S.StartPos;
    if (S.EndElement == this) SelEnd = S.EndPos - 1;
  } else {
    if (S.StartElement == this) SelEnd = S.StartPos - 1;
    if (S.EndElement == this) SelStart = S.EndPos;
  }
}

std::u16string TTextElement::SelectedText() {
  if (!InSelection) return {};
  const int32_t from = std::max(SelStart, 1);
  const int32_t to = std::min(SelEnd, static_cast<int32_t>(PreparedText().size()));
  if (to < from) return {};
  return PreparedText().substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

// ---- The selected text ----

namespace {

bool IsCell(const TElement* E) {
  return E && (E->fTag == u"td" || E->fTag == u"th");
}

bool EndsWithBreak(const std::u16string& S) {
  return S.size() >= 2 && S.compare(S.size() - 2, 2, u"\r\n") == 0;
}

void TrimTrailingBlanks(std::u16string& S) {
  while (!S.empty() && S.back() == u' ') S.pop_back();
}

// Appends runs' selected pieces: pasted elsewhere, the text of different
// blocks must not run together, and cells of one row stay on one line.
class TSelectionText {
 public:
  void AddBreak() {
    TrimTrailingBlanks(fText);
    fText += u"\r\n";
  }
  void AddPiece(TElement* Block, std::u16string Piece) {
    if (fStarted && Block != fBlock) {
      if (IsCell(Block) && IsCell(fBlock) &&
          Block->GetParentElement() == fBlock->GetParentElement()) {
        TrimTrailingBlanks(fText);
        fText += u'\t';
      } else if (!EndsWithBreak(fText)) {
        AddBreak();
      }
    }
    // A line that starts with a blank left over from the markup's line break.
    if (fText.empty() || EndsWithBreak(fText) || fText.back() == u'\t') {
      const size_t first = Piece.find_first_not_of(u' ');
      Piece.erase(0, first == std::u16string::npos ? Piece.size() : first);
    }
    fText += Piece;
    fBlock = Block;
    fStarted = true;
  }
  std::u16string Take() {
    TrimTrailingBlanks(fText);
    return std::move(fText);
  }

 private:
  std::u16string fText;
  TElement* fBlock = nullptr;
  bool fStarted = false;
};

}  // namespace

std::u16string THtDocument::GetSelectedText() {
  if (Selection.Empty()) return {};
  TSelectionText out;
  for (TElement* E = NextElement(); E; E = E->NextElement()) {
    if (!Selection.InSelection(E)) continue;
    if (E->fTag == u"br") {
      out.AddBreak();
      continue;
    }
    auto* T = dynamic_cast<TTextElement*>(E);
    if (!IsSelectableRun(T)) continue;
    T->GetSelectionRange();
    std::u16string piece = T->SelectedText();
    if (!piece.empty()) out.AddPiece(BlockOf(T), std::move(piece));
  }
  return out.Take();
}
