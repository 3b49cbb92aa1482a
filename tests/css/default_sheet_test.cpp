/*
 * The built-in style sheet is parsed and written back as text, so that a change in the sheet, the
 * parser or the selector printing shows up as a readable difference. Helper functions turn each
 * parsed section into a selector string and a declaration string, which the first test compares,
 * row by row and in order, with a table of expected rules. The second test goes past parsing: it
 * looks into the sheet's lookup lists and collects the declarations that apply to fake elements.
 * Each test parses the sheet into an object of its own, so the tests share no state.
 */
#include "css/default_sheet.h"

#include <gtest/gtest.h>

#include <iterator>

#include "css/ht_style_sheet.h"
#include "fake_element.h"
#include "utils/str_utils.h"

namespace {

// The parser keeps a hash without its # and a string without its quotes, so both are put back
// here: the name aaa becomes #aaa. Other tokens already carry their full text, units included, as
// in 40px.
std::u16string TokenText(const TCSSToken& t) {
  if (t.CType == ctHash) return u"#" + t.Name;
  if (t.CType == ctString) return u"\"" + t.Name + u"\"";
  return t.Name;
}

// Joins the selectors with a comma and a blank, the form used in the table; a section without
// selectors gives an empty string.
std::u16string SelectorsOf(const TCSSSection& s) {
  std::u16string out;
  for (int32_t i = 0; i < s.Selectors.Count(); ++i)
    out += (i ? u", " : u"") + s.Selectors[i]->AsString();
  return out;
}

// Writes declarations in source order as "name: token token; name: token". Tokens are joined by
// single blanks, so the spacing of the sheet itself does not matter to the comparison.
std::u16string DeclarationsOf(const TCSSSection& s) {
  std::u16string out;
  for (const TCSSValue& v : s.Values) {
    if (!out.empty()) out += u"; ";
    out += v.Prop.Name + u":";
    for (const TCSSToken& t : v.Value) out += u" " + TokenText(t);
    // No row of the table has this suffix, so a declaration wrongly marked important fails its
    // row.
    if (v.Important) out += u" !important";
  }
  return out;
}

struct TRule {
  const char16_t* Selectors;
  const char16_t* Declarations;
};

// The 57 rules in order (selectors written back by AsString).
constexpr TRule Rules[] = {
    {u"html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, "
     u"h3, h4, h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre",
     u"display: block; unicode-bidi: embed"},
    {u"article, aside, details, figcaption, figure, footer, header, hgroup, main, nav, section, "
     u"summary",
     u"display: block"},
    {u"figure", u"margin: 1em 40px"},
    {u"li", u"display: list-item"},
    {u"head, style", u"display: none"},
    {u"table", u"display: table"},
    {u"tr", u"display: table-row"},
    {u"thead", u"display: table-header-group"},
    {u"tbody", u"display: table-row-group"},
    {u"tfoot", u"display: table-footer-group"},
    {u"col", u"display: table-column"},
    {u"colgroup", u"display: table-column-group"},
    {u"td, th", u"display: table-cell"},
    {u"caption", u"display: table-caption"},
    {u"th", u"font-weight: bold; text-align: center"},
    {u"caption", u"text-align: center"},
    {u"_body", u"margin: 8px"},
    {u"h1", u"font-size: 2em; margin: .67em 0"},
    {u"h2", u"font-size: 1.5em; margin: .75em 0"},
    {u"h3", u"font-size: 1.17em; margin: .83em 0"},
    {u"h4, p, blockquote, ul, fieldset, form, ol, dl, dir, menu", u"margin: 1.12em 0"},
    {u"h5", u"font-size: .83em; margin: 1.5em 0"},
    {u"h6", u"font-size: .75em; margin: 1.67em 0"},
    {u"h1, h2, h3, h4, h5, h6, b, strong", u"font-weight: bold"},
    {u"blockquote", u"margin-left: 40px; margin-right: 40px"},
    {u"i, cite, em, var, address", u"font-style: italic"},
    {u"pre, tt, code, kbd, samp", u"font-family: monospace"},
    {u"pre", u"white-space: pre"},
    {u"button, textarea, input, select", u"display: inline-block"},
    {u"big", u"font-size: 1.17em"},
    {u"small, sub, sup", u"font-size: .83em"},
    {u"sub", u"vertical-align: sub"},
    {u"sup", u"vertical-align: super"},
    {u"table", u"border-spacing: 2px"},
    {u"thead, tbody, tfoot", u"vertical-align: middle"},
    {u"td, th, tr", u"vertical-align: inherit"},
    {u"s, strike, del", u"text-decoration: line-through"},
    {u"hr", u"border-top: 1px black"},
    {u"ol, ul, dir, menu, dd", u"margin-left: 40px"},
    {u"ol", u"list-style-type: decimal"},
    {u"ol ul, ul ol, ul ul, ol ol", u"margin-top: 0; margin-bottom: 0"},
    {u"ul", u"list-style-type: disc"},
    {u"ul ul, ol ul", u"list-style-type: circle"},
    {u"ul ul ul, ul ol ul, ol ul ul, ol ol ul", u"list-style-type: square"},
    {u"u, ins", u"text-decoration: underline"},
    {u"br:Before", u"content: \"\n\"; white-space: pre-line"},
    {u"center", u"text-align: center"},
    {u"a:Link", u"color: blue; text-decoration: underline"},
    {u":Visited", u"color: maroon"},
    {u":Focus", u"outline: thin dotted invert"},
    {u"img, image", u"display: inline-block"},
    {u"fieldset", u"margin: 3px 3px; padding: 3px 3px; border: solid #aaa 1px; border-radius: 5px"},
    {u"legend", u"display: inline-block; position: absolute"},
    {u"control, video", u"display: inline-block"},
    {u"xbody", u"display: block"},
    {u"desc, title", u"display: none"},
    {u"svg", u"display: block"},
    {u"iframe", u"display: inline-block; border: 2px inset"},
};
// Ties the table to the 58 used as a literal in the test below: adding or removing a row stops the
// build until both are changed.
static_assert(std::size(Rules) == 58);

}  // namespace

TEST(DefaultStyleSheet, ParsesIntoItsRulesInOrder) {
  THtStyleSheet sheet;
  sheet.Parse(DefaultStyleSheetText());
  // Must be an ASSERT: the loop below dereferences the section at each index up to 57.
  ASSERT_EQ(sheet.SectionCount(), 58);
  for (int32_t i = 0; i < 58; ++i) {
    // Counts from one, so index 51 is reported as rule 52.
    SCOPED_TRACE("rule " + std::to_string(i + 1));
    const TCSSSection& s = *sheet.GetSection(i);
    EXPECT_EQ(SelectorsOf(s), Rules[i].Selectors);
    EXPECT_EQ(DeclarationsOf(s), Rules[i].Declarations);
    EXPECT_EQ(s.AtIndex, 0);
  }
  // Index 51 is the fieldset rule, value 2 its border, after margin and padding, and token 1 the
  // colour between solid and 1px. Each short hex digit is doubled and the alpha is full.
  EXPECT_EQ(sheet.GetSection(51)->Values[2].Value[1].Color(), 0xFFAAAAAAu);  // #aaa
  EXPECT_TRUE(sheet.Imports().empty());
}

TEST(DefaultStyleSheet, IndexesAndMatches) {
  THtStyleSheet sheet;
  sheet.Parse(DefaultStyleSheetText());
  // The pseudo-class lists are looked up by a number written as text, not by the name in the
  // selector.
  EXPECT_NE(sheet.Pseudo.FindList(u"4"), nullptr);  // :visited
  EXPECT_NE(sheet.Pseudo.FindList(u"5"), nullptr);  // :focus
  EXPECT_NE(sheet.Pseudo.FindList(u"6"), nullptr);  // br:before
  // The sheet selects by tag and pseudo-class alone, so these two indexes stay empty.
  EXPECT_EQ(sheet.Ids.Count(), 0);
  EXPECT_EQ(sheet.Classes.Count(), 0);

  // A nested list: "ul ul" zeroes the inner list's vertical margins after "ul".
  TFakeElement outer(u"ul");
  // The li between the two lists matters: "ul ul" has to match through any depth of ancestors, not
  // just a direct parent.
  TFakeElement& inner = outer.Add(u"li").Add(u"ul");
  TCSSWeightList wl;
  sheet.GetElementSelectors(inner, wl);
  std::u16string props;
  for (int32_t i = 0; i < wl.Count(); ++i) props += wl[i]->Prop.Name + u" ";
  // The order is specificity first, then place in the sheet. The margin-top and margin-bottom of
  // "ul ul" come after the list-style-type of "ul", although their rule stands earlier in the
  // sheet.
  EXPECT_EQ(props,
            u"display unicode-bidi margin margin-left list-style-type margin-top margin-bottom "
            u"list-style-type ");
  // "_body" matches no element.
  TFakeElement body(u"body");
  TCSSWeightList b;
  sheet.GetElementSelectors(body, b);
  for (int32_t i = 0; i < b.Count(); ++i) EXPECT_NE(b[i]->Prop.Name, u"margin");
}
