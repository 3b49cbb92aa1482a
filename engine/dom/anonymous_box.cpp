#include "engine/dom/anonymous_box.h"

#include <typeinfo>

#include "engine/style/element_style.h"

namespace {

// The tag the layout dump shows: the display between brackets, which no
// markup or selector can name.
std::u16string AnonymousTag(TDisplayStyle Display) {
  std::u16string Tag = u"(anonymous)";
  switch (Display) {
    case dsTable:
      Tag = u"(anonymous-table)";
      break;
    case dsTableRow:
      Tag = u"(anonymous-row)";
      break;
    case dsTableCell:
      Tag = u"(anonymous-cell)";
      break;
    default:
      break;
  }
  return Tag;
}

const char16_t* DisplayText(TDisplayStyle Display) {
  switch (Display) {
    case dsTable:
      return u"display:table";
    case dsTableRow:
      return u"display:table-row";
    case dsTableCell:
      return u"display:table-cell";
    default:
      return u"display:block";
  }
}

}  // namespace

bool IsAnonymousBox(const TElement* E) {
  // The class is final: comparing the type is the cast, without its walk
  // through the bases of every class with more than one (table cells).
  return E && typeid(*E) == typeid(TAnonymousBox);
}

TElement* NewAnonymousBox(TElement& Parent, TElement* Before, TDisplayStyle Display) {
  auto* E = static_cast<TElement*>(Parent.AddChild(&HtCreateNode<TAnonymousBox>));
  E->fTag = AnonymousTag(Display);
  // Its own declaration keeps the display through every restyle.
  E->WritableRare().SelfStyle = DisplayText(Display);
  if (E->fStyle) E->WritableStyle()->fDisplay = Display;
  if (Before) Parent.InsertBefore(Before, E);
  return E;
}
