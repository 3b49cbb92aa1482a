// The :first-line pseudo-element: settling which text is on each first line
// after layout, and the style of that text.
#include "engine/layout/first_line.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "css/ht_style_sheet.h"
#include "engine/cascade/apply_declarations.h"
#include "engine/cascade/first_letter.h"
#include "engine/dom/document.h"

namespace {

bool IsBlank(char16_t C) {
  return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f';
}

// The text runs of Block's own lines in order: its children and the content
// of its inline boxes. A first letter keeps the style its own rules give.
void CollectRuns(TElement& E, std::vector<TTextElement*>& Runs) {
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    TElement* c = E.E(i);
    if (auto* t = dynamic_cast<TTextElement*>(c)) {
      Runs.push_back(t);
      continue;
    }
    if (dynamic_cast<TFirstLetterBox*>(c) || !c->fStyle) continue;
    const TElementStyle& s = *c->fStyle;
    if (s.fDisplay != dsInline || OutOfFlow(s)) continue;
    CollectRuns(*c, Runs);
  }
}

// Hands Text back to the run W was taken from (in front of what it holds),
// or to a new run after W when that one is gone.
// Runs that took text back during this layout: they are not drawn onto the
// first line again, so a line whose end moves with its style settles.
thread_local std::vector<const TElement*> GivenBack;

void GiveBack(TFirstLineRun& W, const std::u16string& Text) {
  if (THtDocument* doc = W.GetDocument()) doc->ReleasePointerTargets(W.Source ? W.Next() : &W);
  if (W.Source && W.Next() == W.Source) {
    W.Source->SetContent(Text + W.Source->Content());
    GivenBack.push_back(W.Source);
    return;
  }
  auto* plain = new TTextElement();
  plain->SetContent(Text);
  W.GetParentElement()->InsertAfter(&W, plain);
  W.Source = plain;
  GivenBack.push_back(plain);
}

void Undo(TFirstLineRun* W) {
  if (THtDocument* doc = W->GetDocument()) doc->ReleasePointerTargets(W);
  GiveBack(*W, W->Content());
  // The child list owns the run: removing it from there frees it.
  W->GetParentElement()->GetNodes()->Remove(W);
}

// How many characters of the run's content stand on its first line.
size_t FirstLineContent(TTextElement& T) {
  const TTextLine& L = T.Lines.front();
  const size_t prepared = static_cast<size_t>(std::max(0, L.Start - 1 + L.Count));
  const TElementStyle* s = T.XStyle();
  return ContentPrefixLength(T.Content(), prepared, s ? s->WhiteSpace : wsNormal);
}

void MoveToFirstLine(TElement& Block, TTextElement& T, size_t K, THtStyleSheet& Styles) {
  const std::u16string head = T.Content().substr(0, K);
  T.SetContent(T.Content().substr(K));
  auto* prev = dynamic_cast<TFirstLineRun*>(T.Previous());
  if (prev && prev->Source == &T && prev->Origin == &Block) {
    prev->SetContent(prev->Content() + head);
    return;
  }
  auto* W = new TFirstLineRun();
  W->fStyle = new TElementStyle();
  W->Origin = &Block;
  W->Source = &T;
  W->SetContent(head);
  T.GetParentElement()->InsertBefore(&T, W);
  W->CalcStyle(&Styles);
}

// One block: true when text moved.
bool SettleBlock(TElement& Block, THtStyleSheet& Styles) {
  TCSSWeightList Rules;
  if (IsBlockContainer(*Block.fStyle)) Styles.GetElementSelectors(Block, Rules, {pcFirstLine});
  std::vector<TTextElement*> Runs;
  CollectRuns(Block, Runs);
  auto undoFrom = [&](size_t From) {
    bool any = false;
    for (size_t j = From; j < Runs.size(); ++j)
      if (auto* W = dynamic_cast<TFirstLineRun*>(Runs[j]); W && W->Origin == &Block) {
        Undo(W);
        any = true;
      }
    return any;
  };
  if (Rules.Count() == 0) return undoFrom(0);

  bool moved = false;
  for (size_t i = 0; i < Runs.size(); ++i) {
    TTextElement* T = Runs[i];
    if (auto* W = dynamic_cast<TFirstLineRun*>(T)) {
      if (W->Origin != &Block || W->Lines.empty() || W->Empty) continue;
      if (W->StartLine > 0) return undoFrom(i) || moved;
      if (W->EndLine == 0) continue;
      // In the first line's style less fits: the rest goes back.
      const size_t k = FirstLineContent(*W);
      GiveBack(*W, W->Content().substr(k));
      W->SetContent(W->Content().substr(0, k));
      undoFrom(i + 1);
      return true;
    }
    // A blank run between inline boxes is a space of the line too.
    if (T->Content().empty() || T->Lines.empty() || (T->Empty && T->NearBlock)) continue;
    if (T->StartLine > 0 || std::find(GivenBack.begin(), GivenBack.end(), T) != GivenBack.end())
      return moved;
    const bool crosses = T->EndLine > 0;
    const size_t k = crosses ? FirstLineContent(*T) : T->Content().size();
    if (k == 0) return moved;
    MoveToFirstLine(Block, *T, k, Styles);
    moved = true;
    if (crosses) {
      // The line ends in this run: what follows is placed anew in the next pass.
      undoFrom(i + 1);
      return true;
    }
  }
  return moved;
}

}  // namespace

size_t ContentPrefixLength(std::u16string_view Content, size_t Prepared, TWhiteSpace Mode) {
  const bool collapse = Mode == wsNormal || Mode == wsNowrap || Mode == wsPreLine;
  size_t i = 0, p = 0;
  while (i < Content.size() && p < Prepared) {
    if (collapse && IsBlank(Content[i])) {
      while (i < Content.size() && IsBlank(Content[i])) ++i;
    } else if (Content[i] == u'\r' && i + 1 < Content.size() && Content[i + 1] == u'\n') {
      i += 2;
    } else {
      ++i;
    }
    ++p;
  }
  return i;
}

bool TFirstLineRun::CalcStyle(THtStyleSheet* Styles) {
  TElement* parent = GetParentElement();
  std::unique_ptr<TElementStyle> old(fStyle);
  fStyle = new TElementStyle();
  if (parent && parent->fStyle) fStyle->Assign(parent->fStyle);
  SetContainer();
  if (Styles && Origin && HasAsParent(Origin)) {
    TCSSWeightList Rules;
    Styles->GetElementSelectors(*Origin, Rules, {pcFirstLine});
    // What the elements between the block and the text declare for
    // themselves is not inherited from the first line.
    std::vector<std::u16string> Own;
    for (TElement* e = parent; e && e != Origin; e = e->GetParentElement()) {
      TCSSWeightList L;
      if (e->Rare().SelfStyleSheet) e->Rare().SelfStyleSheet->GetElementSelectors(*e, L);
      Styles->GetElementSelectors(*e, L);
      for (int32_t i = 0; i < L.Count(); ++i) Own.push_back(L[i]->Prop.Name);
    }
    TCSSWeightList Reaching;
    for (int32_t i = 0; i < Rules.Count(); ++i)
      if (std::find(Own.begin(), Own.end(), Rules[i]->Prop.Name) == Own.end())
        Reaching.AddValue(Rules.GetKey(i), Rules[i]);
    ApplyDeclarations(*fStyle, Reaching);
  }
  fStyle->fDisplay = dsInline;
  fStyle->Float = fNone;
  fStyle->fPosition = epStatic;
  fStyle->ResolveCurrentColor();
  if (!old) return true;
  if (!fStyle->Same(old.get(), true)) {
    if (THtDocument* doc = GetDocument()) doc->NeedRecalc = true;
    return true;
  }
  return !fStyle->Same(old.get(), false);
}

bool SettleFirstLines(THtDocument& Doc, bool FirstPass) {
  if (FirstPass) GivenBack.clear();
  THtStyleSheet* Styles = Doc.Styles.get();
  if (!Styles || !Styles->Pseudo.FindList(u"11")) return false;
  bool moved = false;
  for (TElement* E = &Doc; E; E = E->NextElement()) {
    if (!E->fStyle || dynamic_cast<TTextElement*>(E)) continue;
    moved = SettleBlock(*E, *Styles) || moved;
  }
  return moved;
}
