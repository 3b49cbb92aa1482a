// The :first-letter pseudo-element: finding the letter, splitting it off its
// run, styling the split-off run, and taking a split back.
#include "engine/cascade/first_letter.h"

#include <algorithm>
#include <memory>

#include "css/ht_style_sheet.h"
#include "engine/cascade/apply_declarations.h"
#include "engine/cascade/letter_punctuation.h"
#include "engine/dom/document.h"

namespace {

bool IsBlank(char16_t C) {
  return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f';
}

// The code point at i and how many units it takes.
char32_t CodePointAt(std::u16string_view S, size_t i, size_t& Units) {
  const char16_t c = S[i];
  if (c >= 0xD800 && c < 0xDC00 && i + 1 < S.size() && S[i + 1] >= 0xDC00 && S[i + 1] < 0xE000) {
    Units = 2;
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (S[i + 1] - 0xDC00);
  }
  Units = 1;
  return c;
}

// Moves i past a stretch of first-letter punctuation.
void SkipPunctuation(std::u16string_view S, size_t& i) {
  size_t units = 1;
  while (i < S.size() && IsLetterPunctuation(CodePointAt(S, i, units))) i += units;
}

bool HasText(std::u16string_view S) {
  return std::any_of(S.begin(), S.end(), [](char16_t c) { return !IsBlank(c); });
}

// Content that is not text but takes room on the first line: the letter, if
// any, comes after it and is not the first one. A line break ends the line.
bool IsAtomic(const TElement& E) {
  static const char16_t* const Tags[] = {u"img",    u"input",  u"textarea", u"select",
                                         u"button", u"object", u"embed",    u"iframe",
                                         u"br",     u"svg",    u"video",    u"canvas"};
  return std::any_of(std::begin(Tags), std::end(Tags),
                     [&](const char16_t* T) { return E.fTag == T; });
}

bool HasGeneratedText(const std::unique_ptr<TElement>& G) {
  return G && HasText(G->Content());
}

enum TSearch : uint8_t { srNone, srFound, srBlocked };

// The text run holding the first letter of E's first line, or the box a
// split made of it: E's in-flow content in order, into inline boxes and into
// a first block child that has text; an atomic box or generated text before
// any letter means there is none to split (generated text is not a run of
// the tree).
TSearch FindFirstRun(const TElement& E, TElement*& Found) {
  if (HasGeneratedText(E.Rare().Before)) return srBlocked;
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    TElement* c = E.E(i);
    if (dynamic_cast<TFirstLetterBox*>(c) ||
        (dynamic_cast<TTextElement*>(c) && HasText(c->Content()))) {
      Found = c;
      return srFound;
    }
    if (dynamic_cast<TTextElement*>(c)) continue;
    if (!c->fStyle) continue;
    const TElementStyle& s = *c->fStyle;
    if (s.fDisplay == dsNone || OutOfFlow(s)) continue;
    if (IsAtomic(*c)) return srBlocked;
    if (s.fDisplay != dsInline && s.fDisplay != dsBlock && s.fDisplay != dsListItem)
      return srBlocked;
    if (const TSearch r = FindFirstRun(*c, Found); r != srNone) return r;
    if (HasGeneratedText(c->Rare().After)) return srBlocked;
  }
  return srNone;
}

// Puts the letter back into the run it came from and frees the box; returns
// the run that now holds the text.
TTextElement* Undo(TFirstLetterBox* W) {
  TElement* parent = W->GetParentElement();
  THtDocument* doc = W->GetDocument();
  TTextElement* merged = W->Source;
  if (doc) {
    doc->ReleasePointerTargets(W);
    doc->NeedRecalc = true;
  }
  if (W->Next() == merged && merged) {
    if (doc) doc->ReleasePointerTargets(merged);
    merged->SetContent(W->Letter() + merged->Content());
  } else {
    // The rest of the text went away: the letter stays as plain text.
    auto* plain = new TTextElement();
    plain->SetContent(W->Letter());
    parent->InsertBefore(W, plain);
    merged = plain;
  }
  // The child list owns the box: removing it from there frees it.
  parent->GetNodes()->Remove(W);
  return merged;
}

void Split(TElement& Block, TTextElement& Run, size_t Length, THtStyleSheet* Styles) {
  auto* W = new TFirstLetterBox();
  W->Origins.push_back(&Block);
  W->Source = &Run;
  Run.GetParentElement()->InsertBefore(&Run, W);
  W->SetLetter(Run.Content().substr(0, Length));
  Run.SetContent(Run.Content().substr(Length));
  W->CalcStyle(Styles);
  if (THtDocument* doc = Block.GetDocument()) doc->NeedRecalc = true;
}

}  // namespace

size_t FirstLetterLength(std::u16string_view Text) {
  size_t i = 0;
  while (i < Text.size() && IsBlank(Text[i])) ++i;
  SkipPunctuation(Text, i);
  // Punctuation alone, or a blank between it and the letter: no first letter.
  if (i >= Text.size() || IsBlank(Text[i])) return 0;
  size_t units = 1;
  CodePointAt(Text, i, units);
  i += units;
  SkipPunctuation(Text, i);
  return i;
}

TFirstLetterBox::TFirstLetterBox() {
  fTag = u"::first-letter";
}

const std::u16string& TFirstLetterBox::CSSTag() const {
  static const std::u16string None;
  return None;
}

void TFirstLetterBox::FastInnerHTML(TFastString& FS) {
  for (int32_t i = 0; i < GetCount(); ++i) E(i)->FastInnerHTML(FS);
}

std::u16string TFirstLetterBox::Letter() const {
  std::u16string s;
  for (int32_t i = 0; i < GetCount(); ++i) s += E(i)->Content();
  return s;
}

void TFirstLetterBox::SetLetter(const std::u16string& Text) {
  auto* Run = new TTextElement();
  Run->SetContent(Text);
  Run->Index = IndexBetween(this, Source, Index + 1);
  GetNodes()->Add(Run);
  Adopt(Run);
}

bool TFirstLetterBox::CalcStyle(THtStyleSheet* Styles) {
  TElement* parent = GetParentElement();
  std::unique_ptr<TElementStyle> old(fStyle);
  fStyle = new TElementStyle();
  SetContainer();
  if (parent && parent->fStyle) {
    fStyle->inherit(parent->fStyle);
    fStyle->ZIndex = parent->fStyle->ZIndex;
  }
  if (Styles)
    for (TElement* O : Origins) {
      if (!HasAsParent(O)) continue;
      TCSSWeightList L;
      Styles->GetElementSelectors(*O, L, {pcFirstLetter});
      ApplyDeclarations(*fStyle, L);
    }
  // The letter is an inline box unless it floats; it is never placed.
  if (fStyle->Float != fLeft && fStyle->Float != fRight) fStyle->fDisplay = dsInline;
  fStyle->fPosition = epStatic;
  fStyle->ResolveCurrentColor();
  fStyleCalculated = true;
  // The letter's run shares the box's style, as every run shares its parent's.
  for (int32_t i = 0; i < GetCount(); ++i) {
    E(i)->fStyle = fStyle;
    E(i)->FindContainer();
  }
  if (!old) return true;
  if (!fStyle->Same(old.get(), true)) {
    if (THtDocument* doc = GetDocument()) doc->NeedRecalc = true;
    return true;
  }
  return !fStyle->Same(old.get(), false);
}

bool OutOfFlow(const TElementStyle& S) {
  return S.Float == fLeft || S.Float == fRight || S.fPosition == epAbsolute ||
         S.fPosition == epFixed;
}

bool IsBlockContainer(const TElementStyle& S) {
  switch (S.fDisplay) {
    case dsBlock:
    case dsListItem:
    case dsInlineBlock:
    case dsTableCell:
      return true;
    default:
      return OutOfFlow(S);
  }
}

void UpdateFirstLetter(TElement& Block, THtStyleSheet* Styles) {
  if (!Styles || !Styles->Pseudo.FindList(u"8") || !Block.fStyle) return;
  TCSSWeightList Rules;
  if (IsBlockContainer(*Block.fStyle)) Styles->GetElementSelectors(Block, Rules, {pcFirstLetter});

  TElement* Found = nullptr;
  if (FindFirstRun(Block, Found) != srFound) Found = nullptr;
  auto* W = dynamic_cast<TFirstLetterBox*>(Found);
  auto* Run = dynamic_cast<TTextElement*>(Found);

  // Take back this block's part in an earlier split; the split itself goes
  // when no block is left to style it.
  if (W) {
    auto& O = W->Origins;
    O.erase(std::remove(O.begin(), O.end(), &Block), O.end());
    if (O.empty()) {
      Run = Undo(W);
      W = nullptr;
    }
  }
  if (Rules.Count() == 0) {
    if (W) W->CalcStyle(Styles);
    return;
  }
  if (W) {
    // The letter of an inner block is this block's letter too; the outer
    // rules come first so the inner ones win.
    W->Origins.insert(W->Origins.begin(), &Block);
    W->CalcStyle(Styles);
    return;
  }
  if (!Run) return;
  if (const size_t n = FirstLetterLength(Run->Content()); n > 0) Split(Block, *Run, n, Styles);
}
