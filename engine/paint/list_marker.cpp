#include "engine/paint/list_marker.h"

#include <charconv>

#include "engine/dom/element.h"
#include "utils/str_utils.h"

namespace {

bool IsListItem(TElement* E) {
  return E->fTag == u"li" || (E->fStyle && E->fStyle->fDisplay == dsListItem);
}

// An attribute that is a whole number (blanks around it allowed).
bool IntAttribute(TElement* E, std::u16string_view Name, int32_t& Value) {
  const std::u16string s = Trim(E->GetAttr(Name));
  if (s.empty()) return false;
  std::string a;
  for (char16_t c : s) {
    if (c > 0x7F) return false;
    a += static_cast<char>(c);
  }
  const char* First = a.data() + (a[0] == '+' ? 1 : 0);
  const auto [End, Err] = std::from_chars(First, a.data() + a.size(), Value);
  return Err == std::errc() && End == a.data() + a.size();
}

bool HasAttribute(TElement* E, std::u16string_view Name) {
  return E->fAttributes && E->fAttributes->HasAttribute(Name);
}

std::u16string Letters(int32_t n, char16_t First) {
  std::u16string s;
  for (; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char16_t>(First + (n - 1) % 26));
  return s;
}

std::u16string Roman(int32_t n, bool Upper) {
  static constexpr struct {
    int32_t Value;
    const char16_t* Digits;
  } Table[] = {{1000, u"m"}, {900, u"cm"}, {500, u"d"}, {400, u"cd"}, {100, u"c"},
               {90, u"xc"},  {50, u"l"},   {40, u"xl"}, {10, u"x"},   {9, u"ix"},
               {5, u"v"},    {4, u"iv"},   {1, u"i"}};
  std::u16string s;
  for (const auto& t : Table)
    for (; n >= t.Value; n -= t.Value) s += t.Digits;
  if (Upper)
    for (char16_t& c : s) c = static_cast<char16_t>(c - u'a' + u'A');
  return s;
}

}  // namespace

int32_t ListItemNumber(TElement* Item) {
  TElement* List = Item->GetParentElement();
  const int32_t Step = List && HasAttribute(List, u"reversed") ? -1 : 1;
  int32_t Before = 0;  // items between this one and the one that fixes the count
  for (TElement* E = Item; E; E = E->Previous()) {
    if (!IsListItem(E)) continue;
    int32_t Value;
    if (IntAttribute(E, u"value", Value)) return Value + Step * Before;
    ++Before;
  }
  int32_t Start = 1;
  if (List && !IntAttribute(List, u"start", Start) && Step < 0) {
    Start = 0;
    for (int32_t i = 0; i < List->GetCount(); ++i)
      if (IsListItem(List->E(i))) ++Start;
  }
  return Start + Step * (Before - 1);
}

std::u16string ListMarkerText(TListStyleType Type, int32_t Number) {
  switch (Type) {
    case lstDecimal:
      break;
    case lstLowerAlpha:
    case lstUpperAlpha:
      if (Number > 0) return Letters(Number, Type == lstLowerAlpha ? u'a' : u'A') + u".";
      break;
    case lstLowerRoman:
    case lstUpperRoman:
      if (Number > 0 && Number < 4000) return Roman(Number, Type == lstUpperRoman) + u".";
      break;
    default:
      return u"";
  }
  return IntToStr(Number) + u".";
}
