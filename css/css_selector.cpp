#include "css/css_selector.h"

#include <iterator>

#include "utils/str_utils.h"

namespace {

constexpr const char16_t* PseudoNames[] = {u"None",        u"Hover",   u"Active", u"Link",
                                           u"Visited",     u"Focus",   u"Before", u"After",
                                           u"FirstLetter", u"Checked", u"Empty"};
static_assert(std::size(PseudoNames) == PseudoClassCount);

constexpr const char16_t* CombinatorText[] = {u" ", u">", u"+", u"~"};

bool ContainsBlank(const std::u16string& s) {
  return s.find(u' ') != std::u16string::npos;
}

}  // namespace

const char16_t* PseudoClassName(TCSSPseudoClass p) {
  return p < PseudoClassCount ? PseudoNames[p] : u"";
}

TCSSSelector::TCSSSelector(TCSSSelector* AParent) : Parent(AParent) {}

TCSSSelector::~TCSSSelector() {
  // Unlink the chain iteratively so a very long selector cannot exhaust the stack.
  std::unique_ptr<TCSSSelector> p = std::move(Parent);
  while (p) p = std::move(p->Parent);
}

void TCSSSelector::AddClass(const std::u16string& AClass) {
  Classes.push_back(AClass);
}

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

uint32_t TCSSSelector::CalcWeight() const {
  uint32_t w = 0;
  for (const TCSSSelector* s = this; s; s = s->Parent.get()) {
    if (!s->Tag.empty() && s->Tag != u"*") w += 1;
    w += 16 * static_cast<uint32_t>(s->Classes.size());
    w += 16 * static_cast<uint32_t>(s->PseudoCount);
    if (!s->ID.empty()) w += 256;
    if (!s->Condition.empty()) w += 16;
  }
  return w;
}

bool TCSSSelector::Test(const std::u16string& AId, const std::u16string& ATag,
                        const std::u16string& AClasses, TCSSPseudoClasses APseudo,
                        const TCSSElement* Attributes) const {
  if (!APseudo.ContainsAll(Pseudo)) return false;
  if (!ID.empty() && ID != AId) return false;
  if (!Tag.empty() && Tag != u"*" && !SameTextAscii(Tag, ATag)) return false;

  if (!Classes.empty()) {
    if (ContainsBlank(AClasses)) {
      const std::u16string framed = u" " + AsciiLower(AClasses) + u" ";
      for (const std::u16string& c : Classes)
        if (framed.find(u" " + AsciiLower(c) + u" ") == std::u16string::npos) return false;
    } else if (Classes.size() != 1 || !SameTextAscii(Classes[0], AClasses)) {
      return false;
    }
  }

  if (Condition.empty()) return true;
  if (!Attributes || !Attributes->CSSHasAttributes()) return false;
  std::u16string v;
  const size_t eq = Condition.find(u'=');
  if (eq == std::u16string::npos) return Attributes->CSSGetAttribute(Trim(Condition), v);

  std::u16string name = Trim(std::u16string_view(Condition).substr(0, eq));
  const std::u16string w = Trim(std::u16string_view(Condition).substr(eq + 1));
  char16_t op = 0;
  if (!name.empty() &&
      std::u16string_view(u"^$*~|").find(name.back()) != std::u16string_view::npos) {
    op = name.back();
    name = Trim(std::u16string_view(name).substr(0, name.size() - 1));
  }
  Attributes->CSSGetAttribute(name, v);  // absent: v stays empty
  switch (op) {
    case u'^':
      return !w.empty() && v.starts_with(w);
    case u'$':
      return v.ends_with(w);
    case u'*':
      return v.find(w) != std::u16string::npos;
    case u'~':
      return (u" " + v + u" ").find(u" " + w + u" ") != std::u16string::npos;
    case u'|':
      return v == w || v.starts_with(w + u"-");
    default:
      return v == w;
  }
}

std::u16string TCSSSelector::AsString() const {
  std::vector<const TCSSSelector*> chain;
  for (const TCSSSelector* s = this; s; s = s->Parent.get()) chain.push_back(s);
  std::u16string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const TCSSSelector* s = *it;
    if (s->Parent) out += CombinatorText[s->Position];
    out += s->Tag;
    if (!s->ID.empty()) out += u"#" + s->ID;
    for (const std::u16string& c : s->Classes) out += u"." + c;
    out += s->Condition;
    for (int32_t i = 0; i < PseudoClassCount; ++i)
      if (s->Pseudo.Contains(static_cast<TCSSPseudoClass>(i)))
        out += std::u16string(u":") + PseudoNames[i];
  }
  return out;
}
