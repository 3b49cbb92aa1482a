/*
 * Writes a declaration back as text, such as "color: red;".
 */
#include "css/css_token.h"

std::u16string TCSSValue::AsString() const {
  std::u16string s = Prop.Name + u": ";
  for (const TCSSToken& t : Value) s += t.Name;
  s += u';';
  return s;
}
