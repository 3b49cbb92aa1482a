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

const TCSSElement* PreviousTagged(const TCSSElement* X) {
  while (X && X->CSSTag().empty()) X = X->CSSPreviousSibling();
  return X;
}

bool MatchChain(const TCSSSelector& S, const TCSSElement& X, TCSSPseudoClasses Pseudo);

// Does the part of the chain left of a combinator (Left) match some element
// that stands in the combinator's relation Via to X?
bool MatchLeft(const TCSSSelector& Left, const TCSSElement& X, TSelectorPosition Via) {
  switch (Via) {
    case spDescendant:
      for (const TCSSElement* a = X.CSSParent(); a; a = a->CSSParent()) {
        if (!CompoundMatches(Left, *a, {})) continue;
        if (!Left.Parent || MatchLeft(*Left.Parent, *a, Left.Position)) return true;
        // The rest hangs below another descendant combinator: a farther
        // ancestor only leaves it fewer ancestors, so it cannot succeed either.
        if (Left.Position == spDescendant) return false;
      }
      return false;
    case spChild: {
      const TCSSElement* p = X.CSSParent();
      return p && MatchChain(Left, *p, {});
    }
    case spSibling: {
      const TCSSElement* x = PreviousTagged(X.CSSPreviousSibling());
      return x && MatchChain(Left, *x, {});
    }
    case spAllSiblings:
      for (const TCSSElement* x = PreviousTagged(X.CSSPreviousSibling()); x;
           x = PreviousTagged(x->CSSPreviousSibling()))
        if (MatchChain(Left, *x, {})) return true;
      return false;
  }
  return false;
}

// The compound S matches X and the rest of its chain matches around X. Only
// the rightmost compound carries the :before/:after pass's pseudo-element.
bool MatchChain(const TCSSSelector& S, const TCSSElement& X, TCSSPseudoClasses Pseudo) {
  if (!CompoundMatches(S, X, Pseudo)) return false;
  return !S.Parent || MatchLeft(*S.Parent, X, S.Position);
}

}  // namespace

bool THtStyleSheet::TestElement(const TCSSElement& E, const TCSSSelector& s,
                                TCSSPseudoClasses Pseudo) const {
  // A :before pass only accepts selectors that name :before.
  if (!Pseudo.IsEmpty() && !s.Pseudo.ContainsAll(Pseudo)) return false;
  return MatchChain(s, E, Pseudo);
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
      if (!s->Section || !(s->Section->Media & (1u << Medium)) || !TestElement(E, *s, APseudo))
        continue;
      for (const TCSSValue& v : s->Section->Values)
        WL.AddValue(v.Important ? uint64_t{s->Weight} * 256 : s->Weight, &v);
    }
  }
}
