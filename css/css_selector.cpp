/*
 * Builds one compound of a CSS selector part by part and tests it against a document element. The
 * parser fills it through the Add and Set methods; Parent links it to the compound on its left,
 * and weight, text and destruction walk that chain. Common texts sit in one packed string, while
 * second and later classes, further conditions, structural tests, languages and negations go to
 * Extras, created on first need. Test covers the packed texts and the pseudo-class set, TestExtras
 * the rest, so a full match of a compound needs both. Neither follows Parent or looks at the
 * combinator.
 */
#include "css/css_selector.h"

#include <iterator>

#include "utils/str_utils.h"

namespace {

// Indexed by TCSSPseudoClass, so the order must follow that enum; the assertion below checks the
// count, not the order. Names carry no hyphens because lookups strip them from the CSS name first.
constexpr const char16_t* PseudoNames[] = {u"None",        u"Hover",   u"Active", u"Link",
                                           u"Visited",     u"Focus",   u"Before", u"After",
                                           u"FirstLetter", u"Checked", u"Empty",  u"FirstLine"};
static_assert(std::size(PseudoNames) == PseudoClassCount);

// Indexed by a selector's Position.
constexpr const char16_t* CombinatorText[] = {u" ", u">", u"+", u"~"};

bool ContainsBlank(const std::u16string& s) {
  return s.find(u' ') != std::u16string::npos;
}

// "odd", "even", "3", "n", "-n+3", "2n+1", "+2n-1" (blanks allowed around the
// sign); false for anything else.
bool ParseNth(std::u16string_view Text, int32_t& A, int32_t& B) {
  // Working on a copy without blanks lets "2n + 1" and "2n+1" take the same path.
  std::u16string t;
  for (char16_t c : Text)
    if (c > 32) t += c;
  t = AsciiLower(t);
  if (t == u"odd") return A = 2, B = 1, true;
  if (t == u"even") return A = 2, B = 0, true;
  auto readInt = [&t](size_t& i, int32_t& v) {
    size_t start = i;
    int64_t x = 0;
    // Stopping once x reaches 1000000 caps a number at seven digits, so it fits int32_t. An eighth
    // digit stays unread and makes the parse fail.
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9' && x < 1000000)
      x = x * 10 + (t[i++] - u'0');
    v = static_cast<int32_t>(x);
    return i > start;
  };
  size_t i = 0;
  int32_t sign = 1;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) sign = t[i++] == u'-' ? -1 : 1;
  int32_t v = 0;
  const bool digits = readInt(i, v);
  if (i == t.size()) {
    if (!digits) return false;
    return A = 0, B = sign * v, true;
  }
  if (t[i] != u'n') return false;
  // A bare "n" counts as 1: "-n+3" gives A = -1 and then B = 3. A is written before the rest is
  // checked, so after a false result the caller must discard both numbers, as AddPseudoClass does.
  A = sign * (digits ? v : 1);
  ++i;
  B = 0;
  if (i == t.size()) return true;
  if (t[i] != u'+' && t[i] != u'-') return false;
  const int32_t bSign = t[i++] == u'-' ? -1 : 1;
  if (!readInt(i, v) || i != t.size()) return false;
  B = bSign * v;
  return true;
}

// Is Pos (1-based) A*n+B for some n >= 0?
bool NthMatches(int32_t A, int32_t B, int32_t Pos) {
  // Handled apart because the remainder below would divide by zero.
  if (A == 0) return Pos == B;
  const int32_t d = Pos - B;
  // The quotient is n. For "-n+3", position 2 gives d = -1 and n = 1, a match; position 4 gives d
  // = 1 and n = -1, no match.
  return d % A == 0 && d / A >= 0;
}

// 1-based position of X among its element siblings (text runs have no tag and
// are not counted), from the front or the back, optionally only among those
// with X's tag.
int32_t SiblingPosition(const TCSSElement& X, bool FromEnd, bool SameTag) {
  int32_t pos = 1;
  for (const TCSSElement* s = FromEnd ? X.CSSNextSibling() : X.CSSPreviousSibling(); s;
       s = FromEnd ? s->CSSNextSibling() : s->CSSPreviousSibling()) {
    if (s->CSSTag().empty()) continue;
    if (!SameTag || SameTextAscii(s->CSSTag(), X.CSSTag())) ++pos;
  }
  return pos;
}

// The element's language is the lang attribute of the nearest element that
// has one; ":lang(en)" takes "en" and "en-US" alike, ignoring case.
bool LanguageMatches(const TCSSElement& X, const std::u16string& Lang) {
  // Lang must already be lower case and not empty; AddPseudoClass sees to both.
  std::u16string v;
  for (const TCSSElement* e = &X; e; e = e->CSSParent()) {
    if (!e->CSSHasAttributes() || !e->CSSGetAttribute(u"lang", v)) continue;
    v = AsciiLower(Trim(v));
    // The nearest lang attribute decides, even when it does not match, so an outer "en" cannot
    // override an inner "de". The added hyphen keeps "en" from taking "eng".
    return v == Lang || v.starts_with(Lang + u"-");
  }
  return false;
}

// One attribute test on X: "name" (present), "name=v", "name~=v", "name|=v",
// "name^=v", "name$=v", "name*=v".
bool AttributeMatches(const TCSSElement* X, std::u16string_view Condition) {
  if (!X || !X->CSSHasAttributes()) return false;
  std::u16string v;
  const size_t eq = Condition.find(u'=');
  if (eq == std::u16string_view::npos) return X->CSSGetAttribute(Trim(Condition), v);
  std::u16string name = Trim(Condition.substr(0, eq));
  const std::u16string w = Trim(Condition.substr(eq + 1));
  char16_t op = 0;
  // The operator is the character just before the first "=": "lang|=en" splits into "lang|" and
  // "en", then into name "lang" and operator "|".
  if (!name.empty() &&
      std::u16string_view(u"^$*~|").find(name.back()) != std::u16string_view::npos) {
    op = name.back();
    name = Trim(std::u16string_view(name).substr(0, name.size() - 1));
  }
  if (!X->CSSGetAttribute(name, v)) return false;
  switch (op) {
    case u'^':
      // An empty value is refused here and in the next two cases, because every string starts
      // with, ends with and contains the empty string.
      return !w.empty() && v.starts_with(w);
    case u'$':
      return !w.empty() && v.ends_with(w);
    case u'*':
      return !w.empty() && v.find(w) != std::u16string::npos;
    case u'~':
      // A word of a blank-separated list; no word is empty or holds a blank.
      return !w.empty() && w.find(u' ') == std::u16string::npos &&
             (u" " + v + u" ").find(u" " + w + u" ") != std::u16string::npos;
    case u'|':
      return v == w || v.starts_with(w + u"-");
    default:
      return v == w;
  }
}

struct TStructuralName {
  std::u16string_view Name;
  TStructuralKind Kind;
  bool TakesArgument;
};

// Plain and "nth-" spellings share a kind; TakesArgument tells them apart, so ":nth-child" without
// parentheses and ":first-child(2)" are both rejected.
constexpr TStructuralName StructuralNames[] = {
    {u"first-child", skNthChild, false},
    {u"last-child", skNthLastChild, false},
    {u"first-of-type", skNthOfType, false},
    {u"last-of-type", skNthLastOfType, false},
    {u"nth-child", skNthChild, true},
    {u"nth-last-child", skNthLastChild, true},
    {u"nth-of-type", skNthOfType, true},
    {u"nth-last-of-type", skNthLastOfType, true},
    {u"root", skRoot, false},
};

}  // namespace

const char16_t* PseudoClassName(TCSSPseudoClass p) {
  // An out-of-range value yields an empty string, never null.
  return p < PseudoClassCount ? PseudoNames[p] : u"";
}

// Takes ownership of AParent, which the caller must not delete afterwards.
TCSSSelector::TCSSSelector(TCSSSelector* AParent) : Parent(AParent) {}

// Each step moves Parent out of a node before that node is deleted, so its own destructor finds
// nothing left to recurse into.
TCSSSelector::~TCSSSelector() {
  // Unlink the chain iteratively so a very long selector cannot exhaust the stack.
  std::unique_ptr<TCSSSelector> p = std::move(Parent);
  while (p) p = std::move(p->Parent);
}

// Replaces part K inside fNames, where the parts lie end to end and fEnds holds the end of each.
// The ends from K onward move by the change in length.
void TCSSSelector::SetPart(int32_t K, std::u16string_view Text) {
  const uint32_t from = K == 0 ? 0 : fEnds[K - 1];
  const uint32_t oldLength = fEnds[K] - from;
  fNames.replace(from, oldLength, Text);
  // Unsigned wrap-around is intended: replacing five characters by two gives 2^32 - 3, and adding
  // that to an end lowers it by 3.
  const auto grow = static_cast<uint32_t>(Text.size()) - oldLength;  // wraps when shrinking
  for (int32_t k = K; k < 4; ++k) fEnds[k] += grow;
}

void TCSSSelector::AppendCondition(std::u16string_view AText) {
  // The joined text is built in a string of its own, so SetPart does not read from the buffer it
  // is changing.
  std::u16string c(Condition());
  c += AText;
  SetPart(2, c);
}

void TCSSSelector::AddClass(const std::u16string& AClass) {
  // The first class goes into the packed string, so a selector with one class needs no Extras.
  // Class(i) for i > 0 is therefore Extras->Classes[i - 1], and Index must be below the class
  // count.
  if (fClassCount++ == 0) {
    SetPart(3, AClass);
    return;
  }
  if (!Extras) Extras = std::make_unique<TSelectorExtras>();
  Extras->Classes.push_back(AClass);
}

std::u16string_view TCSSSelector::Class(int32_t Index) const {
  return Index == 0 ? Part(3) : std::u16string_view(Extras->Classes[Index - 1]);
}

// Stripping hyphens lets "first-line" find "FirstLine". An unknown name is ignored, and a repeated
// one is counted once, which keeps it from raising the weight twice.
void TCSSSelector::AddPseudo(const std::u16string& APseudo) {
  std::u16string name;
  for (char16_t c : APseudo)
    if (c != u'-') name += c;
  for (int32_t i = 0; i < PseudoClassCount; ++i) {
    if (!SameTextAscii(name, PseudoNames[i])) continue;
    const auto p = static_cast<TCSSPseudoClass>(i);
    if (!Pseudo.Contains(p)) {
      Pseudo.Include(p);
      ++PseudoCount;
      if (FirstPseudo == pcNone) FirstPseudo = p;
    }
    return;
  }
}

// False means the name or its argument cannot be read; outside page selectors the parser then
// drops the whole rule.
bool TCSSSelector::AddPseudoClass(const std::u16string& AName, const std::u16string* AArgument) {
  const std::u16string name = AsciiLower(AName);
  if (!AArgument) {
    // Starts at 1 so that ":none" is not taken for a state.
    for (int32_t i = 1; i < PseudoClassCount; ++i) {
      const std::u16string known = AsciiLower(PseudoNames[i]);
      std::u16string plain;
      for (char16_t c : name)
        if (c != u'-') plain += c;
      if (plain == known) {
        AddPseudo(name);
        return true;
      }
    }
  }
  auto addTest = [this](TStructuralTest t) {
    if (!Extras) Extras = std::make_unique<TSelectorExtras>();
    Extras->Structural.push_back(t);
  };
  if (name == u"lang") {
    const std::u16string lang = AsciiLower(Trim(AArgument ? *AArgument : u""));
    if (lang.empty()) return false;
    if (!Extras) Extras = std::make_unique<TSelectorExtras>();
    Extras->Languages.push_back(lang);
    return true;
  }
  // An only child is first from both ends, hence two tests that must both hold.
  if (name == u"only-child" || name == u"only-of-type") {
    if (AArgument) return false;
    const bool ofType = name == u"only-of-type";
    addTest({ofType ? skNthOfType : skNthChild, 0, 1});
    addTest({ofType ? skNthLastOfType : skNthLastChild, 0, 1});
    return true;
  }
  for (const TStructuralName& n : StructuralNames) {
    if (name != n.Name || (AArgument != nullptr) != n.TakesArgument) continue;
    // A = 0 and B = 1 mean position 1, which is what the "first-" and "last-" names need; a root
    // test ignores the numbers.
    TStructuralTest t{n.Kind, 0, 1};
    if (AArgument && !ParseNth(*AArgument, t.A, t.B)) return false;
    addTest(t);
    return true;
  }
  return false;
}

void TCSSSelector::AddCondition(const std::u16string& ACondition) {
  // The first condition is checked by Test, later ones by TestExtras.
  if (Condition().empty()) {
    SetPart(2, ACondition);
    return;
  }
  if (!Extras) Extras = std::make_unique<TSelectorExtras>();
  Extras->Conditions.push_back(ACondition);
}

// Takes ownership of one compound; its Parent would not be examined when the negation is tested.
void TCSSSelector::AddNegation(std::unique_ptr<TCSSSelector> Simple) {
  if (!Extras) Extras = std::make_unique<TSelectorExtras>();
  Extras->Negations.push_back(std::move(Simple));
}

bool TCSSSelector::TestExtras(const TCSSElement& X, TCSSPseudoClasses APseudo) const {
  if (!Extras) return true;
  for (const TStructuralTest& t : Extras->Structural) {
    if (t.Kind == skRoot) {
      // The root is the element without a parent.
      if (X.CSSParent()) return false;
      continue;
    }
    const bool fromEnd = t.Kind == skNthLastChild || t.Kind == skNthLastOfType;
    const bool sameTag = t.Kind == skNthOfType || t.Kind == skNthLastOfType;
    if (!NthMatches(t.A, t.B, SiblingPosition(X, fromEnd, sameTag))) return false;
  }
  for (const std::u16string& c : Extras->Conditions)
    if (!AttributeMatches(&X, c)) return false;
  for (const std::u16string& lang : Extras->Languages)
    if (!LanguageMatches(X, lang)) return false;
  // A negation rejects the element when its compound matches in full, so its own extras count too:
  // ":not(li:first-child)" still accepts the second li.
  for (const auto& n : Extras->Negations)
    if (n->Test(X.CSSId(), X.CSSTag(), X.CSSStyleClass(), APseudo, &X) && n->TestExtras(X, APseudo))
      return false;
  return true;
}

// Sums the whole chain: 1 for a tag, 16 for a class, pseudo-class or condition, 256 for an id.
// "div#a.b p:hover" gives 1 + 256 + 16 + 1 + 16 = 290. A negation adds the weight of its argument
// and nothing for itself.
uint32_t TCSSSelector::CalcWeight() const {
  uint32_t w = 0;
  for (const TCSSSelector* s = this; s; s = s->Parent.get()) {
    if (!s->Tag().empty() && s->Tag() != u"*") w += 1;
    w += 16 * s->fClassCount;
    w += 16 * static_cast<uint32_t>(s->PseudoCount);
    if (!s->ID().empty()) w += 256;
    if (!s->Condition().empty()) w += 16;
    if (s->Extras) {
      w += 16 * static_cast<uint32_t>(s->Extras->Structural.size() + s->Extras->Languages.size() +
                                      s->Extras->Conditions.size());
      for (const auto& n : s->Extras->Negations) w += n->CalcWeight();
    }
  }
  return w;
}

// Ids compare case-sensitively, tags and classes ignoring ASCII case. Attributes may be null, in
// which case a selector with a condition fails.
bool TCSSSelector::Test(const std::u16string& AId, const std::u16string& ATag,
                        const std::u16string& AClasses, TCSSPseudoClasses APseudo,
                        const TCSSElement* Attributes) const {
  if (!APseudo.ContainsAll(Pseudo)) return false;
  const std::u16string_view id = ID(), tag = Tag();
  if (!id.empty() && id != AId) return false;
  if (!tag.empty() && tag != u"*" && !SameTextAscii(tag, ATag)) return false;

  if (fClassCount > 0) {
    if (ContainsBlank(AClasses)) {
      // Blanks around both texts make the search hit whole names: " a " is found in " a b " but
      // not in " ab ".
      const std::u16string framed = u" " + AsciiLower(AClasses) + u" ";
      for (int32_t i = 0; i < ClassCount(); ++i)
        if (framed.find(u" " + AsciiLower(Class(i)) + u" ") == std::u16string::npos) return false;
    } else if (fClassCount != 1 || !SameTextAscii(Class(0), AClasses)) {
      return false;
    }
  }

  return Condition().empty() || AttributeMatches(Attributes, Condition());
}

std::u16string TCSSSelector::AsString() const {
  std::vector<const TCSSSelector*> chain;
  // The chain runs from the rightmost compound to the left, so it is collected first and written
  // out in reverse.
  for (const TCSSSelector* s = this; s; s = s->Parent.get()) chain.push_back(s);
  std::u16string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const TCSSSelector* s = *it;
    if (s->Parent) out += CombinatorText[s->Position];
    out += s->Tag();
    if (!s->ID().empty()) (out += u"#") += s->ID();
    for (int32_t i = 0; i < s->ClassCount(); ++i) (out += u".") += s->Class(i);
    out += s->Condition();
    for (int32_t i = 0; i < PseudoClassCount; ++i)
      if (s->Pseudo.Contains(static_cast<TCSSPseudoClass>(i)))
        out += std::u16string(u":") + PseudoNames[i];
    if (s->Extras) {
      // Indexed by TStructuralKind. Tests print in their general form, so "li:first-child" comes
      // out as "li:nth-child(0n+1)".
      static constexpr const char16_t* Kinds[] = {u"nth-child", u"nth-last-child", u"nth-of-type",
                                                  u"nth-last-of-type", u"root"};
      for (const TStructuralTest& t : s->Extras->Structural)
        out += t.Kind == skRoot ? std::u16string(u":root")
                                : std::u16string(u":") + Kinds[t.Kind] + u"(" + IntToStr(t.A) +
                                      u"n+" + IntToStr(t.B) + u")";
      for (const auto& n : s->Extras->Negations) out += u":not(" + n->AsString() + u")";
    }
  }
  return out;
}
