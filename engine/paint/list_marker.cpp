/*
 * Works out an item's number by walking back through its siblings on each call, storing nothing,
 * and separately turns a number into marker text; neither function calls the other.
 */
#include "engine/paint/list_marker.h"

#include <charconv>

#include "engine/dom/element.h"
#include "engine/style/generated_content.h"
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
  // from_chars accepts a minus sign but not a plus, so a leading plus is stepped over.
  const char* First = a.data() + (a[0] == '+' ? 1 : 0);
  const auto [End, Err] = std::from_chars(First, a.data() + a.size(), Value);
  return Err == std::errc() && End == a.data() + a.size();
}

bool HasAttribute(TElement* E, std::u16string_view Name) {
  return E->fAttributes && E->fAttributes->HasAttribute(Name);
}

}  // namespace

int32_t ListItemNumber(TElement* Item) {
  TElement* List = Item->GetParentElement();
  const int32_t Step = List && HasAttribute(List, u"reversed") ? -1 : 1;
  int32_t Before = 0;  // items between this one and the one that fixes the count
  for (TElement* E = Item; E; E = E->Previous()) {
    if (!IsListItem(E)) continue;
    int32_t Value;
    // Before does not count Item itself yet: value 5 two items back gives 7, or 3 when reversed.
    if (IntAttribute(E, u"value", Value)) return Value + Step * Before;
    ++Before;
  }
  int32_t Start = 1;
  // The start attribute is read first because that call fills Start for forward lists too; only a
  // reversed list without one counts its items.
  if (List && !IntAttribute(List, u"start", Start) && Step < 0) {
    Start = 0;
    for (int32_t i = 0; i < List->GetCount(); ++i)
      if (IsListItem(List->E(i))) ++Start;
  }
  // Before now includes Item, hence the minus one: the third of four reversed items gets 4 - 2 =
  // 2.
  return Start + Step * (Before - 1);
}

std::u16string ListMarkerText(TListStyleType Type, int32_t Number) {
  // The shapes are drawn, not written.
  if (Type == lstNone || Type == lstDisk || Type == lstCircle || Type == lstSquare) return u"";
  return CounterText(Type, Number) + u".";
}
