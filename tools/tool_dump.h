// Naming shared by the text dumps of the `lumenweave` tool (layout, style):
// how an element and a text excerpt are written.
#pragma once

#include <algorithm>
#include <string>

#include "engine/dom/element.h"

// The CSS keyword of a display value.
inline const char* DisplayName(TDisplayStyle d) {
  static const char* const names[] = {"inline",
                                      "block",
                                      "inline-block",
                                      "none",
                                      "table",
                                      "table-row",
                                      "table-cell",
                                      "list-item",
                                      "inline-table",
                                      "table-row-group",
                                      "table-header-group",
                                      "table-footer-group",
                                      "table-column",
                                      "table-column-group",
                                      "table-caption"};
  return d <= dsTableCaption ? names[d] : "?";
}

// s in double quotes, with quotes and backslashes escaped.
inline std::u16string Quoted(const std::u16string& s) {
  std::u16string q = u"\"";
  for (char16_t c : s) {
    if (c == u'"' || c == u'\\') q += u'\\';
    q += c;
  }
  return q + u"\"";
}

// The first 30 characters of a run, line breaks and tabs as blanks, quoted.
inline std::u16string Excerpt(const std::u16string& s) {
  size_t n = std::min<size_t>(s.size(), 30);
  if (n < s.size() && n > 0 && s[n - 1] >= 0xD800 && s[n - 1] <= 0xDBFF) --n;  // keep pairs whole
  std::u16string e = s.substr(0, n);
  for (char16_t& c : e)
    if (c == u'\n' || c == u'\r' || c == u'\t') c = u' ';
  return Quoted(e);
}

// The tag with its #id and .class parts, e.g. div#main.page.
inline std::u16string ElementName(const TElement& E) {
  std::u16string name = E.fTag;
  if (!E.Rare().fId.empty()) name += u"#" + E.Rare().fId;
  const std::u16string& cls = E.fStyleClass;
  size_t start = 0;
  for (size_t i = 0; i <= cls.size(); ++i) {
    if (i < cls.size() && cls[i] != u' ') continue;
    if (i > start) name += u"." + cls.substr(start, i - start);
    start = i + 1;
  }
  return name;
}
