/*
 * Matches selectors against small hand-built element trees and checks which declarations are found
 * and in what order they apply. The usual path is THtStyleSheet::Parse, then GetElementSelectors,
 * which looks up candidate rules for an element, tests each selector chain and adds the
 * declarations of the matching ones to a TCSSWeightList sorted by key. Applies asks whether that
 * list received anything, and Applied prints its order, in which a later entry overrides an
 * earlier one. Where a single compound is the subject, Test is called directly and the look-up is
 * left out.
 */
#include "css/css_selector.h"

#include <gtest/gtest.h>

#include "css/ht_style_sheet.h"
#include "fake_element.h"
#include "utils/str_utils.h"

namespace {

// The rightmost compound of the first selector of a one-rule sheet.
const TCSSSelector& OnlySelector(const THtStyleSheet& sheet) {
  // The reference points into the sheet, so the sheet must outlive it, and the sheet must have
  // kept at least one rule.
  return *sheet.GetSection(0)->Selectors[0];
}

// Does selector text Sel (with a dummy declaration) apply to E through the
// sheet's look-up, as the cascade would find it?
bool Applies(const std::u16string& Sel, const TFakeElement& E, TCSSPseudoClasses APseudo = {}) {
  THtStyleSheet sheet;
  // The declaration is essential: the answer comes from counting declarations, and a sheet
  // discards empty rules, so without it even a matching selector would give false.
  sheet.Parse(Sel + u" { x: y }");
  TCSSWeightList wl;
  sheet.GetElementSelectors(E, wl, APseudo);
  // False can mean that the selector did not match or that the parser dropped it as unreadable.
  return wl.Count() > 0;
}

// Property values of a weight list in application order, "prop=value ...".
std::u16string Applied(const TCSSWeightList& wl) {
  std::u16string out;
  for (int32_t i = 0; i < wl.Count(); ++i) {
    if (i) out += u' ';
    out += wl[i]->Prop.Name + u"=";
    // Tokens are joined without blanks and "!important" is not shown; its effect is visible only
    // in the position of the entry.
    for (const TCSSToken& t : wl[i]->Value) out += t.Name;
  }
  return out;
}

}  // namespace

TEST(CSSSelector, CalcWeight) {
  // An id counts 256, a class, attribute condition or pseudo-class 16, and a tag 1; "*" and
  // combinators count nothing. So "div > * + p" is 1 + 0 + 1 = 2, and "a:hover:hover" is 1 + 16
  // because the repeated pseudo-class is stored once.
  struct {
    const char16_t* Sel;
    uint32_t Weight;
  } cases[] = {
      {u"p", 1},
      {u"p.note", 17},
      {u"#main p", 257},
      {u"a:hover", 17},
      {u"input[type=text]", 17},
      {u"*", 0},
      {u"ul li a", 3},
      {u".a.b", 32},
      {u"a:hover:hover", 17},
      {u"div > * + p", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Sel));
    THtStyleSheet sheet;
    sheet.Parse(std::u16string(c.Sel) + u" { x: y }");
    EXPECT_EQ(OnlySelector(sheet).CalcWeight(), c.Weight);
    // Parsing without a given weight stores the computed specificity, so the field and a new
    // calculation must agree.
    EXPECT_EQ(OnlySelector(sheet).Weight, c.Weight);
  }
}

TEST(CSSSelector, AddPseudo) {
  TCSSSelector s;
  s.AddPseudo(u"first-letter");
  s.AddPseudo(u"HOVER");
  s.AddPseudo(u"first-letter");
  s.AddPseudo(u"nth-child");
  s.AddPseudo(u":");
  // The repeated name, nth-child without an argument and the lone ":" add nothing, which leaves
  // two entries. FirstPseudo keeps the one added first, while AsString lists them in a fixed
  // order, Hover before FirstLetter, whatever the order of the calls.
  EXPECT_EQ(s.FirstPseudo, pcFirstLetter);
  EXPECT_EQ(s.PseudoCount, 2);
  EXPECT_EQ(s.Pseudo, (TCSSPseudoClasses{pcFirstLetter, pcHover}));
  EXPECT_EQ(s.AsString(), u":Hover:FirstLetter");
}

TEST(CSSSelector, CompoundTest) {
  TFakeElement a(u"a", u"", u"x");
  a.Attr(u"HREF", u"mailto:me@example.org").Attr(u"lang", u"en-GB").Attr(u"class", u"x  y z");
  // Attribute names ignore case but their values do not. An empty operand of ^= matches nothing,
  // and a ~= operand with a blank in it cannot equal a single word. |= takes the whole value or a
  // prefix followed by '-', so en fits en-GB and e does not. Tags ignore case, ids are exact.
  struct {
    const char16_t* Sel;
    bool Match;
  } cases[] = {
      {u"a[href]", true},       {u"a[hreff]", false},      {u"a[ href ]", true},
      {u"a[href^=mail]", true}, {u"a[href^=Mail]", false}, {u"a[href^=\"\"]", false},
      {u"a[href$=.org]", true}, {u"a[href$=.pdf]", false}, {u"a[href*=example]", true},
      {u"a[class~=y]", true},   {u"a[class~=x]", true},    {u"a[class~=\"x y\"]", false},
      {u"a[lang|=en]", true},   {u"a[lang|=en-GB]", true}, {u"a[lang|=e]", false},
      {u"a[lang=en-GB]", true}, {u"a[lang=en-gb]", false}, {u"a[title=\"\"]", false},
      {u"a[lang=\"\"]", false}, // the attribute must be there and be empty
      {u"A#x", true},           {u"a#X", false},           {u"b#x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Sel));
    THtStyleSheet sheet;
    sheet.Parse(std::u16string(c.Sel) + u" { x: y }");
    // Test judges this one compound and takes id, tag and class in that order, unlike the
    // element's constructor, which takes tag, class, id. The empty braces mean that no
    // pseudo-class is active.
    EXPECT_EQ(OnlySelector(sheet).Test(a.fId, a.fTag, a.fStyleClass, {}, &a), c.Match);
  }
  // A condition needs an attribute list.
  THtStyleSheet sheet;
  sheet.Parse(u"a[lang] { x: y }");
  // The attributes added above are still there, but the element now reports having no list, and
  // that must be enough to fail the condition. A null element has to fail in the same way.
  a.fHasAttributes = false;
  EXPECT_FALSE(OnlySelector(sheet).Test(a.fId, a.fTag, a.fStyleClass, {}, &a));
  EXPECT_FALSE(OnlySelector(sheet).Test(a.fId, a.fTag, a.fStyleClass, {}, nullptr));
}

TEST(CSSSelector, ClassesAndIds) {
  // Class names ignore case, ids do not, and a class must equal a whole word of the attribute:
  // ".a" misses "ab". In "a,b c" the words are "a,b" and "c", so ".c" matches and ".b" does not.
  struct {
    const char16_t* Sel;
    const char16_t* Class;
    const char16_t* Id;
    bool Match;
  } cases[] = {
      {u".a.b", u"b a", u"", true},
      {u".a.b", u"a", u"", false},
      {u".A", u"a x", u"", true},
      {u".A", u"a", u"", true},
      {u".a", u"ab c", u"", false},
      {u".a", u"ab", u"", false},
      {u".b", u"a,b c", u"", false},
      {u".c", u"a,b c", u"", true},  // only blanks separate classes
      {u"#Main", u"", u"Main", true},
      {u"#Main", u"", u"main", false},
      {u"p.x#Main", u"x", u"Main", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(std::u16string(c.Sel) + u" on class=" + c.Class + u" id=" + c.Id));
    TFakeElement p(u"p", c.Class, c.Id);
    EXPECT_EQ(Applies(c.Sel, p), c.Match);
  }
}

TEST(CSSSelector, PseudoClassState) {
  TFakeElement a(u"a");
  EXPECT_FALSE(Applies(u"a:hover", a));
  a.State({pcHover, pcLink});
  EXPECT_TRUE(Applies(u"a:hover", a));
  EXPECT_TRUE(Applies(u":link", a));
  // Every pseudo-class named must be active; hover is, active is not.
  EXPECT_FALSE(Applies(u"a:hover:active", a));
  TFakeElement div(u"div");
  div.State({pcVisited});
  EXPECT_TRUE(Applies(u":visited", div));  // tag-less, found under "4"
  EXPECT_FALSE(Applies(u"p:nth-child(2)", TFakeElement(u"p")));
  // Conditions alone are tried on every element.
  EXPECT_TRUE(Applies(u"[href]", TFakeElement(u"a").Attr(u"href", u"x")));
  EXPECT_FALSE(Applies(u"[href]", TFakeElement(u"a")));
  EXPECT_TRUE(Applies(u"a[href]", TFakeElement(u"a").Attr(u"href", u"x")));
}

TEST(CSSSelector, BeforeAfterPass) {
  TFakeElement br(u"br");
  // The third argument asks for a separate pass over generated content. That pass takes only
  // selectors naming the same pseudo-element, and the ordinary pass leaves those selectors out, so
  // each declaration belongs to one of the two.
  EXPECT_TRUE(Applies(u"br:before", br, {pcBefore}));
  EXPECT_FALSE(Applies(u"br:before", br));
  EXPECT_FALSE(Applies(u"br", br, {pcBefore}));  // only selectors naming :before
  EXPECT_FALSE(Applies(u"br:after", br, {pcBefore}));
  EXPECT_FALSE(Applies(u"p:before", br, {pcBefore}));
}

TEST(CSSSelector, Combinators) {
  // <body><ul><li id=direct/><div><li id=nested/></div></ul>
  //       <h1/>text<p id=p1><span id=s/></p><p id=p2/></body>
  TFakeElement body(u"body");
  TFakeElement& ul = body.Add(u"ul");
  TFakeElement& direct = ul.Add(u"li", u"", u"direct");
  // Add returns the new child, so the second call hangs the li below the div. It is then a
  // descendant of ul but not its child, which separates "ul li" from "ul > li".
  TFakeElement& nested = ul.Add(u"div").Add(u"li", u"", u"nested");
  body.Add(u"h1");
  body.AddText();
  TFakeElement& p1 = body.Add(u"p", u"", u"p1");
  TFakeElement& span = p1.Add(u"span");
  TFakeElement& p2 = body.Add(u"p", u"", u"p2");

  // The text run between h1 and p1 is passed over, so "h1 + p" holds for p1; for p2 the previous
  // element is p1, and only "h1 ~ p" reaches back to h1. "ul + p span" fails because h1 stands
  // between ul and p1, and "* body" fails because body has no ancestor.
  struct {
    const char16_t* Sel;
    const TFakeElement* E;
    bool Match;
  } cases[] = {
      {u"ul > li", &direct, true},
      {u"ul > li", &nested, false},
      {u"ul li", &nested, true},
      {u"body li", &nested, true},
      {u"body > li", &nested, false},
      {u"h1 + p", &p1, true},
      {u"h1 + p", &p2, false},
      {u"h1 ~ p", &p2, true},
      {u"p + p", &p2, true},
      {u"ul ~ p", &p2, true},
      {u"li ~ p", &p2, false},
      {u"h1 + p span", &span, true},  // a sibling combinator anywhere in the chain
      {u"h1 + p > span", &span, true},
      {u"h1 ~ p > span", &span, true},
      {u"ul + p span", &span, false},
      {u"ul + h1 + p span", &span, true},
      {u"body p span", &span, true},
      {u"body > p > span", &span, true},
      {u"div > *", &nested, true},
      {u"body > *", &ul, true},
      {u"body > *", &nested, false},
      {u"* li", &direct, true},
      {u"* body", &body, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Sel));
    EXPECT_EQ(Applies(c.Sel, *c.E), c.Match);
  }
}

TEST(CSSSelector, AttributesLanguagesAndMedia) {
  TFakeElement div(u"div");
  // Only the parent carries lang, so a match of ":lang(en)" on p shows that the language is
  // inherited. The hreflang value fr-CA on p itself plays no part in ":lang(fr)".
  div.Attr(u"lang", u"en-US");
  TFakeElement& p = div.Add(u"p");
  p.Attr(u"title", u"a b").Attr(u"hreflang", u"fr-CA").Attr(u"id", u"x");
  struct {
    const char16_t* Sel;
    bool Match;
  } cases[] = {
      {u"[hreflang|=fr]", true},     {u"[hreflang|=\"fr-CA\"]", true},
      {u"[hreflang|=f]", false},     {u"[title~=b]", true},
      {u"[title~=\"a b\"]", false},  {u"[title][hreflang]", true},
      {u"p[title][missing]", false}, {u"[missing=\"\"]", false},
      {u":lang(en)", true},          {u"p:lang(EN-us)", true},
      {u":lang(fr)", false},         {u"div:lang(e)", false},
      {u"*[title=\"a b\"]", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Sel));
    EXPECT_EQ(Applies(c.Sel, p), c.Match);
  }

  // Rules of other media apply only when the sheet shows that medium.
  THtStyleSheet sheet;
  sheet.Parse(u"@media print { p { a: print } } @media screen { p { b: screen } } p { c: all }");
  TCSSWeightList wl;
  sheet.GetElementSelectors(p, wl);
  EXPECT_EQ(Applied(wl), u"b=screen c=all");
  // The medium is consulted at look-up time, so the same parsed sheet gives other rules without
  // being parsed again; before this line it showed screen. A new list is needed because a look-up
  // adds to whatever the list already holds.
  sheet.Medium = mtPrint;
  TCSSWeightList pl;
  sheet.GetElementSelectors(p, pl);
  EXPECT_EQ(Applied(pl), u"a=print c=all");
}

TEST(CSSSelector, ChildCombinatorBacktracksThroughAncestors) {
  // .x > .y > .y > span: ".x > .y span" must try the outer .y after the inner one fails.
  TFakeElement x(u"div", u"x");
  TFakeElement& span = x.Add(u"div", u"y").Add(u"div", u"y").Add(u"span");
  EXPECT_TRUE(Applies(u".x > .y span", span));
  // With '>' on both sides there is no choice of ancestor: the parent of span is the inner .y,
  // whose parent is not .x, so going back cannot help. The last case below fails because the tree
  // has two .y elements and the selector asks for three.
  EXPECT_FALSE(Applies(u".x > .y > span", span));
  EXPECT_TRUE(Applies(u".x .y .y span", span));
  EXPECT_FALSE(Applies(u".x .y .y .y span", span));
}

TEST(CSSSelector, CascadeOrder) {
  TFakeElement p(u"p", u"c", u"x");
  THtStyleSheet sheet;
  // Equal keys (256): the id list is collected before the tag list, so red comes last.
  sheet.Parse(
      u"p { color: red !important } #x { color: blue } * { a: 1 } .c { b: 2 } p { b: 3; a: 4 }");
  TCSSWeightList wl;
  sheet.GetElementSelectors(p, wl);
  // Keys in order: "*" has 0, the plain p rule 1, .c 16 and #x 256. An !important declaration has
  // its weight multiplied by 256, so the red of p has 1 * 256 = 256 and ties with #x.
  EXPECT_EQ(Applied(wl), u"a=1 b=3 a=4 b=2 color=blue color=red");
  EXPECT_EQ(wl.GetKey(0), 0u);
  EXPECT_EQ(wl.GetKey(wl.Count() - 1), 256u);

  // A style attribute sheet (weight 0xFF000000) queried first beats every normal
  // rule, and its !important declarations sort after everything.
  THtStyleSheet attr;
  attr.Parse(u"color: green; margin: 0 !important", 0xFF000000);
  ASSERT_EQ(attr.SectionCount(), 0);  // a bare declaration list is not a rule
  attr.Parse(u"* { color: green; margin: 0 !important }", 0xFF000000);
  TCSSWeightList all;
  attr.GetElementSelectors(p, all);
  sheet.GetElementSelectors(p, all);
  // Two declarations come from attr and six from sheet. The given weight replaces the zero
  // specificity of "*", which lifts green above the key 256 of red.
  ASSERT_EQ(all.Count(), 8);
  EXPECT_EQ(all.GetKey(6), 0xFF000000u);
  // This product does not fit in 32 bits, so keys are 64 bits wide and the constant is widened
  // before the multiplication.
  EXPECT_EQ(all.GetKey(7), uint64_t{0xFF000000} * 256);
  EXPECT_EQ(all[7]->Prop.Name, u"margin");
}

TEST(CSSSelector, UniversalRulesApplyInOrder) {
  THtStyleSheet sheet;
  sheet.Parse(u"* { margin: 0 } * { padding: 0; margin: 1px } div * { color: red }");
  TFakeElement body(u"body");
  TCSSWeightList wl;
  sheet.GetElementSelectors(body, wl);
  EXPECT_EQ(Applied(wl), u"margin=0 padding=0 margin=1px");  // "div *" needs a div ancestor
  TFakeElement div(u"div");
  TFakeElement& child = div.Add(u"i");
  TCSSWeightList wl2;
  sheet.GetElementSelectors(child, wl2);
  // The first three declarations share key 0 and stay in source order. "div *" has weight 1 from
  // its div, so red sorts behind them.
  EXPECT_EQ(Applied(wl2), u"margin=0 padding=0 margin=1px color=red");
}

TEST(CSSWeightList, EqualKeysKeepInsertionOrder) {
  TCSSValue v[5];
  TCSSWeightList wl;
  wl.AddValue(5, &v[0]);
  wl.AddValue(1, &v[1]);
  wl.AddValue(5, &v[2]);
  wl.AddValue(uint64_t{0xFF000000} * 256, &v[3]);
  wl.AddValue(0xFF000000, &v[4]);
  ASSERT_EQ(wl.Count(), 5);
  // The list stores pointers, so the entries are compared by address. The keys sort as 1, 5, 5,
  // 0xFF000000 and 0xFF000000 * 256, and v[0] stays ahead of v[2] because it was added first under
  // the shared key 5.
  const TCSSValue* order[] = {&v[1], &v[0], &v[2], &v[4], &v[3]};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(wl[i], order[i]) << i;
}

TEST(CSSSelector, LongChainsStayTractable) {
  // 60 nested divs around a span, and a 32-compound chain that fails only at its
  // leftmost compound: trying every choice of ancestors would never finish.
  TFakeElement root(u"body");
  TFakeElement* e = &root;
  for (int i = 0; i < 60; ++i) e = &e->Add(u"div");
  TFakeElement& span = e->Add(u"span");
  std::u16string sel = u"p";
  // The chain becomes p, thirty div and a span. Thirty div compounds can be spread over sixty
  // nested divs in a vast number of ways, and all of them fail because no ancestor is a p.
  for (int i = 0; i < 30; ++i) sel += u" div";
  EXPECT_FALSE(Applies(sel + u" span", span));
  // substr(1) cuts off the leading "p", so the same chain starts with body, which does exist at
  // the root, and must match.
  EXPECT_TRUE(Applies(u"body" + sel.substr(1) + u" span", span));

  // A selector of many thousand compounds is built and freed without deep recursion.
  std::u16string huge;
  for (int i = 0; i < 50000; ++i) huge += u"a ";
  THtStyleSheet sheet;
  sheet.Parse(huge + u"{ x: y }");
  ASSERT_EQ(sheet.SectionCount(), 1);
  // Each compound adds 1 and the sum is not capped, so enough tags can exceed the 256 of an id.
  EXPECT_EQ(OnlySelector(sheet).CalcWeight(), 50000u);
}

TEST(CSSSelector, StructuralPseudoClassesAndNegation) {
  // <body><ul>text<li#a/>text<li#b.x/><p#c/><li#d/></ul><ol><li#only/></ol></body>
  TFakeElement body(u"body");
  TFakeElement& ul = body.Add(u"ul");
  ul.AddText();
  TFakeElement& a = ul.Add(u"li", u"", u"a");
  ul.AddText();
  TFakeElement& b = ul.Add(u"li", u"x", u"b");
  TFakeElement& c = ul.Add(u"p", u"", u"c");
  TFakeElement& d = ul.Add(u"li", u"", u"d");
  TFakeElement& ol = body.Add(u"ol");
  TFakeElement& only = ol.Add(u"li", u"", u"only");
  // Among the elements of ul, a, b, c and d stand at 1 to 4. "-n+2" yields 2 and 1, so b fits and
  // c does not; "3n + 1" yields 1 and 4, so d fits. The of-type forms count li elements alone,
  // which makes d the third although it is the fourth child.
  struct {
    const char16_t* Sel;
    const TFakeElement* E;
    bool Match;
  } cases[] = {
      {u"li:first-child", &a, true},  // text runs are not counted
      {u"li:first-child", &b, false},
      {u"ul:first-child", &ul, true},
      {u"ol:first-child", &ol, false},
      {u"li:last-child", &d, true},
      {u"li:last-child", &b, false},
      {u"li:only-child", &only, true},
      {u"li:only-child", &a, false},
      {u":nth-child(2)", &b, true},
      {u":nth-child(odd)", &c, true},
      {u":nth-child(even)", &c, false},
      {u":nth-child(2n+1)", &d, false},  // position 4
      {u":nth-child(-n+2)", &b, true},
      {u":nth-child(-n+2)", &c, false},
      {u":nth-child( 3n + 1 )", &d, true},
      {u":nth-last-child(1)", &d, true},
      {u"li:nth-of-type(3)", &d, true},
      {u"li:last-of-type", &d, true},
      {u"p:only-of-type", &c, true},
      {u"li:not(.x)", &a, true},
      {u"li:not(.x)", &b, false},
      {u"li:not(:first-child)", &a, false},
      {u"li:not(:first-child)", &d, true},
      {u"*:not(li)", &c, true},
      {u":root", &body, true},
      {u":root", &ul, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(Utf16ToUtf8(k.Sel));
    EXPECT_EQ(Applies(k.Sel, *k.E), k.Match);
  }
  // Structural conditions and negations weigh like classes.
  THtStyleSheet sheet;
  sheet.Parse(u"li:not(.x):first-child { x: y }");
  // The tag gives 1, the class inside :not gives 16 and :first-child another 16, which makes 33.
  EXPECT_EQ(OnlySelector(sheet).CalcWeight(), 1u + 16 + 16);
}

TEST(CSSSelector, UnreadableSelectorsDropTheWholeRule) {
  TFakeElement ul(u"ul");
  TFakeElement& li = ul.Add(u"li");
  struct {
    const char16_t* Sel;
    const TFakeElement* E;
  } dropped[] = {
      {u"ul:first-chid", &ul},        // a typing slip must not widen the rule
      {u"li::marker", &li},           // an unknown pseudo-element
      {u"li:nth-child(foo)", &li},    // an unreadable argument
      {u"li:not(ul li)", &li},        // :not takes one compound
      {u"li, ul:focus-within", &li},  // one bad selector spoils the list
      {u"li:not(:nope)", &li},
  };
  for (const auto& k : dropped) {
    SCOPED_TRACE(Utf16ToUtf8(k.Sel));
    // Each element here would match if the unreadable part were simply ignored, so a false result
    // shows that the rule as a whole was dropped and not widened.
    EXPECT_FALSE(Applies(k.Sel, *k.E));
  }
  EXPECT_TRUE(Applies(u"li::before", li, {pcBefore}));  // known pseudo-elements stay
  // A rule after a dropped one is read as usual.
  THtStyleSheet sheet;
  sheet.Parse(u"ul:bogus { a: 1 } ul { b: 2 }");
  TCSSWeightList wl;
  sheet.GetElementSelectors(ul, wl);
  // Both rules name ul, so an entry for a would mean that the bogus pseudo-class had been skipped
  // instead of spoiling its rule.
  EXPECT_EQ(Applied(wl), u"b=2");
}
