#include "engine/dom/anonymous_box.h"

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
  return dynamic_cast<const TAnonymousBox*>(E) != nullptr;
}

TElement* NewAnonymousBox(TElement& Parent, TElement* Before, TDisplayStyle Display) {
  auto* E = static_cast<TElement*>(Parent.AddChild(&HtCreateNode<TAnonymousBox>));
  E->fTag = AnonymousTag(Display);
  // Its own declaration keeps the display through every restyle.
  E->SelfStyle = DisplayText(Display);
  if (E->fStyle) E->WritableStyle()->fDisplay = Display;
  if (Before) Parent.InsertBefore(Before, E);
  return E;
}
