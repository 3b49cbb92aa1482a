#include "css/ht_style_sheet.h"

#include <algorithm>

#include "markup/string_parser.h"
#include "utils/str_utils.h"

void TCSSWeightList::AddValue(uint64_t Weight, const TCSSValue* PValues) {
  const auto pos = std::upper_bound(
      fItems.begin(), fItems.end(), Weight,
      [](uint64_t w, const std::pair<uint64_t, const TCSSValue*>& item) { return w < item.first; });
  fItems.insert(pos, {Weight, PValues});
}

namespace {

bool CompoundMatches(const TCSSSelector& A, const TCSSElement& X, TCSSPseudoClasses Pseudo) {
  const TCSSPseudoClasses State = X.CSSCurrentPC() + Pseudo;
  return A.Test(X.CSSId(), X.CSSTag(), X.CSSStyleClass(), State, &X) && A.TestExtras(X, State);
}

// Matches the left part A of a chain against X. Via is the combinator that led
// here: only the descendant combinator may move on to X's ancestors.
bool MatchLeft(const TCSSSelector& A, const TCSSElement* X, TSelectorPosition Via,
               TCSSPseudoClasses Pseudo) {
  for (; X; X = X->CSSParent()) {
    if (CompoundMatches(A, *X, Pseudo)) {
      if (!A.Parent) return true;
      if (A.Position == spDescendant || A.Position == spChild) {
        if (const TCSSElement* p = X->CSSParent()) {
          if (MatchLeft(*A.Parent, p, A.Position, Pseudo)) return true;
          // Below a descendant combinator a farther X only leaves fewer ancestors
          // to the rest of the chain, so it cannot succeed either.
          if (A.Position == spDescendant) return false;
        }
      }
      // A sibling combinator is only honoured as the rightmost one of a chain.
    }
    if (Via != spDescendant) return false;
  }
  return false;
}

const TCSSElement* PreviousTagged(const TCSSElement* X) {
  while (X && X->CSSTag().empty()) X = X->CSSPreviousSibling();
  return X;
}

}  // namespace

bool THtStyleSheet::TestElement(const TCSSElement& E, const TCSSSelector& s,
                                TCSSPseudoClasses Pseudo) const {
  // A :before pass only accepts selectors that name :before.
  if (!Pseudo.IsEmpty() && !s.Pseudo.ContainsAll(Pseudo)) return false;
  if (!CompoundMatches(s, E, Pseudo)) return false;
  if (!s.Parent) return true;
  switch (s.Position) {
    case spDescendant:
    case spChild: {
      const TCSSElement* p = E.CSSParent();
      return p && MatchLeft(*s.Parent, p, s.Position, Pseudo);
    }
    case spSibling: {
      const TCSSElement* x = PreviousTagged(E.CSSPreviousSibling());
      return x && MatchLeft(*s.Parent, x, spSibling, Pseudo);
    }
    case spAllSiblings:
      for (const TCSSElement* x = PreviousTagged(E.CSSPreviousSibling()); x;
           x = PreviousTagged(x->CSSPreviousSibling()))
        if (MatchLeft(*s.Parent, x, spAllSiblings, Pseudo)) return true;
      return false;
  }
  return false;
}

void THtStyleSheet::GetElementSelectors(const TCSSElement& E, TCSSWeightList& WL,
                                        TCSSPseudoClasses APseudo) const {
  std::vector<const TCSSSelectors*> lists;
  auto add = [&lists](const TCSSSelectors* l) {
    if (l) lists.push_back(l);
  };
  if (APseudo.IsEmpty()) {
    if (!E.CSSId().empty()) add(Ids.FindList(E.CSSId()));
    const std::u16string& cls = E.CSSStyleClass();
    if (cls.find(u' ') != std::u16string::npos) {
      TStringParser sp(cls);  // words split at blanks, CR, LF, parentheses and commas
      while (!sp.Empty()) {
        const std::u16string word = sp.ReadWord();
        if (!word.empty()) add(Classes.FindList(word));
      }
    } else if (!cls.empty()) {
      add(Classes.FindList(cls));
    }
    if (!E.CSSTag().empty()) add(Tags.FindList(E.CSSTag()));
    add(Tags.FindList(u"*"));
  }
  const TCSSPseudoClasses state = E.CSSCurrentPC() + APseudo;
  for (int32_t i = 0; i < PseudoClassCount; ++i)
    if (state.Contains(static_cast<TCSSPseudoClass>(i))) add(Pseudo.FindList(IntToStr(i)));

  for (const TCSSSelectors* l : lists) {
    for (int32_t k = 0; k < l->Count(); ++k) {
      const TCSSSelector* s = l->GetSelector(k);
      if (!s->Section || !TestElement(E, *s, APseudo)) continue;
      for (const TCSSValue& v : s->Section->Values)
        WL.AddValue(v.Important ? uint64_t{s->Weight} * 256 : s->Weight, &v);
    }
  }
}
