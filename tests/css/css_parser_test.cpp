#include "css/css_parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "css/css_style_sheet.h"
#include "utils/str_utils.h"

namespace {

// All sections of s, as the parser hands them out.
std::vector<std::unique_ptr<TCSSSection>> Sections(const std::u16string& s) {
  // The parser is local, so each rule is moved out of p.Section before the next NextSection call
  // and outlives the parser. Rules without usable selectors are included here, with an empty
  // selector list.
  TCSSParser p(s);
  std::vector<std::unique_ptr<TCSSSection>> out;
  while (p.NextSection()) out.push_back(std::move(p.Section));
  return out;
}

// "sel1, sel2 { prop: tok tok; ... }" for the rules a sheet kept.
std::u16string Describe(const TCSSStyleSheet& sheet) {
  // Writes one line per rule. Text that starts straight at the brace, such as "{ color: red }",
  // gives " { color: red; }": the selector part is empty and only the blank before the brace
  // remains.
  std::u16string out;
  for (int32_t k = 0; k < sheet.SectionCount(); ++k) {
    const TCSSSection* s = sheet.GetSection(k);
    for (int32_t i = 0; i < s->Selectors.Count(); ++i)
      out += (i ? u", " : u"") + s->Selectors[i]->AsString();
    out += u" {";
    // Token names come without their punctuation, so "#fff" prints as fff and "url( a.png )" as
    // a.png. Tests that care about the kind of a token look at CType instead.
    for (const TCSSValue& v : s->Values) {
      out += u" " + v.Prop.Name + u":";
      for (const TCSSToken& t : v.Value) out += u" " + t.Name;
      if (v.Important) out += u" !important";
      out += u";";
    }
    out += u" }\n";
  }
  return out;
}

std::u16string ParseAndDescribe(const std::u16string& css) {
  TCSSStyleSheet sheet;
  // A new sheet is used for each text because Parse adds to the rules a sheet already holds.
  sheet.Parse(css);
  return Describe(sheet);
}

}  // namespace

TEST(CSSParser, SelectorGroupsAndDeclarations) {
  TCSSStyleSheet sheet;
  sheet.Parse(u"h1, h2 { color: red }");
  // ASSERT is used wherever a later line indexes or dereferences the result, so that a failure
  // ends the test instead of reading past the end or through null.
  ASSERT_EQ(sheet.SectionCount(), 1);
  const TCSSSection* s = sheet.GetSection(0);
  ASSERT_EQ(s->Selectors.Count(), 2);
  ASSERT_EQ(s->Values.size(), 1u);
  ASSERT_NE(sheet.Tags.FindList(u"h1"), nullptr);
  ASSERT_NE(sheet.Tags.FindList(u"H2"), nullptr);  // look-ups ignore ASCII case
  // These compare pointers: the tag map lists the very selector object that the rule holds, not a
  // copy, and that selector points back to its rule. A look-up relies on this link to get from a
  // matching selector to its declarations.
  EXPECT_EQ(sheet.Tags.FindList(u"h1")->GetSelector(0), s->Selectors[0]);
  EXPECT_EQ(s->Selectors[0]->Section, s);
  EXPECT_EQ(sheet.Tags.Count(), 2);
}

// Each case: CSS text and the rules that survive parsing.
TEST(CSSParser, DeclarationsAndRecovery) {
  // Repeated properties are both kept, in source order. A bad declaration costs the text up to its
  // ';', so in "a: b { c: d } e: f", which has no ';' outside the inner block, the whole rule ends
  // up empty and vanishes. A ';' inside a selector does not end the damage: in "a, b; p { color:
  // red } q { x: y }" the broken selector runs on to the next block, and the p rule is lost with
  // it.
  struct {
    const char16_t* Css;
    const char16_t* Rules;
  } cases[] = {
      {u"p { color: red; color: blue }", u"p { color: red; color: blue; }\n"},
      {u"p { color red; margin: 0 }", u"p { margin: 0; }\n"},
      {u"p { margin: 1px 2px !important }", u"p { margin: 1px 2px !important; }\n"},
      {u"p { margin: 1px ! important }", u"p { margin: 1px !important; }\n"},
      {u"p { margin: 1px !IMPORTANT; x: a !b }", u"p { margin: 1px !important; x: a b; }\n"},
      {u"p { color: red", u"p { color: red; }\n"},  // unterminated
      {u"p { color: ; margin: 0 }", u"p { margin: 0; }\n"},
      {u"p { color: @x; margin: 0 }", u"p { margin: 0; }\n"},
      {u"p { 12px; color: red }", u"p { color: red; }\n"},
      {u"p { ;; *zoom: 1;; }", u"p { zoom: 1; }\n"},
      {u"p { color/**/ : /* c */ red }", u""},  // a comment before ':' drops it
      {u"p { a: b { c: d } e: f } q { g: h }", u"q { g: h; }\n"},
      {u"p { c: d } }} q { e: f }", u"p { c: d; }\nq { e: f; }\n"},
      // Blocks and at-rules inside a rule are passed over whole.
      {u"p { color: red; foo: {bar: baz}; color: green }", u"p { color: red; color: green; }\n"},
      {u"p { @foo { x: y } color: green }", u"p { color: green; }\n"},
      {u"p { @foo x; color: green }", u"p { color: green; }\n"},
      // Block at-rules this engine does not know go with their contents.
      {u"@foo bar { p { color: red } } q { e: f }", u"q { e: f; }\n"},
      // A broken selector drops the whole rule, earlier members of the group included.
      {u"a, \"b\" { color: red } p { color: blue }", u"p { color: blue; }\n"},
      {u"a, b; p { color: red } q { x: y }", u"q { x: y; }\n"},
      {u"\"x\" p { c: d } q { e: f }", u"q { e: f; }\n"},
      {u"> p { c: d }", u"p { c: d; }\n"},
      {u"[href] { color: red }", u"href { color: red; }\n"},
      {u"{ color: red }", u" { color: red; }\n"},
      {u"p {} q { }", u""},
      // HTML comment marks around a style sheet are passed over.
      {u"<!-- p { c: d } -->", u"p { c: d; }\n"},
      {u"<!--\np { c: d }\n-->\n<!-- q { e: f } -->", u"p { c: d; }\nq { e: f; }\n"},
      {u"p { background: url( a.png ) no-repeat #fff }",
       u"p { background: a.png no-repeat fff; }\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Css));
    EXPECT_EQ(ParseAndDescribe(c.Css), c.Rules);
  }
}

TEST(CSSParser, ValueTokensAndHashColours) {
  TCSSParser p(u"p { border: 1px solid #0f8; content: \"a b\" }");
  ASSERT_TRUE(p.NextSection());
  // v refers into the rule that p.Section owns, so it is read before any further NextSection call.
  const TCSSValues& v = p.Section->Values;
  ASSERT_EQ(v.size(), 2u);
  ASSERT_EQ(v[0].Value.size(), 3u);
  EXPECT_EQ(v[0].Value[0].CType, ctDimension);
  EXPECT_EQ(v[0].Value[2].CType, ctHash);
  // Each digit of the short form is doubled and full alpha is put on top: 0, f, 8 become 00, FF,
  // 88, which gives 0xFF00FF88.
  EXPECT_EQ(v[0].Value[2].Color(), 0xFF00FF88u);
  EXPECT_EQ(v[1].Value[0].CType, ctString);
  EXPECT_EQ(v[1].Value[0].Name, u"a b");
  EXPECT_EQ(v[0].Prop.Name, u"border");
}

TEST(CSSParser, BlockAtRules) {
  TCSSParser p(u"@media print { p { color: red } } div { x: y }");
  ASSERT_TRUE(p.NextSection());
  EXPECT_EQ(p.Section->Selectors[0]->Tag(), u"p");
  EXPECT_EQ(p.Section->AtIndex, 1);
  ASSERT_TRUE(p.NextSection());
  EXPECT_EQ(p.Section->Selectors[0]->Tag(), u"div");
  EXPECT_EQ(p.Section->AtIndex, 0);
  EXPECT_FALSE(p.NextSection());
  ASSERT_EQ(p.AtSelectors.size(), 2u);
  EXPECT_EQ(p.AtSelectors[0], u"default");
  EXPECT_EQ(p.AtSelectors[1], u"print");

  // Keyframe selectors become tags; a repeated condition reuses its index.
  auto s = Sections(
      u"@keyframes spin { from { a: b } 50% { a: c } } p { x: y } @keyframes spin { to { a: d } }");
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0]->Selectors[0]->Tag(), u"from");
  EXPECT_EQ(s[1]->Selectors[0]->Tag(), u"50%");
  EXPECT_EQ(s[1]->AtIndex, 1);
  EXPECT_EQ(s[2]->AtIndex, 0);
  EXPECT_EQ(s[3]->Selectors[0]->Tag(), u"to");
  EXPECT_EQ(s[3]->AtIndex, 1);

  // "@media" rules keep the media they are for.
  auto m = Sections(
      u"@media print { a { x: y } } @media screen, tv { b { x: y } } @media tv { c { x: y } }"
      u"@media ALL and (min-width: 1px) { d { x: y } } @media not print { e { x: y } } f { x: y }");
  ASSERT_EQ(m.size(), 6u);
  const uint8_t Screen = 1u << mtScreen, Print = 1u << mtPrint;
  const uint8_t Expected[] = {Print, Screen, 0, MediaAll, Screen, MediaAll};
  for (size_t i = 0; i < m.size(); ++i) EXPECT_EQ(m[i]->Media, Expected[i]) << i;

  // An at-rule without a block is stepped over.
  EXPECT_EQ(ParseAndDescribe(u"@namespace svg url(x); p { c: d }"), u"p { c: d; }\n");
}

TEST(CSSParser, ImportsCharsetFontFaceAndPage) {
  TCSSParser p(u"@charset \"utf-8\"; @import url(a.css) screen, print; @import \"b.css\"; p {}");
  // Charset and Imports are filled in as a side effect of stepping through the text, so the loop
  // has to run before they are read; its body is empty because the rules themselves are not
  // wanted.
  while (p.NextSection()) {
  }
  EXPECT_EQ(p.Charset, u"utf-8");
  ASSERT_EQ(p.Imports.size(), 2u);
  EXPECT_EQ(p.Imports[0].URI.CType, ctURI);
  EXPECT_EQ(p.Imports[0].URI.Name, u"a.css");
  ASSERT_EQ(p.Imports[0].Media.size(), 2u);
  EXPECT_EQ(p.Imports[0].Media[1].Name, u"print");
  // The token type records how the address was written: url(...) gives ctURI, a bare quoted string
  // gives ctString.
  EXPECT_EQ(p.Imports[1].URI.CType, ctString);

  TCSSStyleSheet sheet;
  sheet.Parse(u"@import url(a.css) screen; p {}");
  EXPECT_EQ(sheet.SectionCount(), 0);  // the empty rule is freed
  ASSERT_EQ(sheet.Imports().size(), 1u);
  EXPECT_EQ(sheet.Imports()[0], u"a.css");
  // The sheet reduces each import to its address and a media mask, held under the same index,
  // where the parser keeps the media names as tokens.
  EXPECT_EQ(sheet.ImportMedia(0), 1u << mtScreen);

  // A sheet parsed for print only keeps its rules and its imports to print.
  TCSSStyleSheet printed;
  printed.Parse(u"@import url(b.css) screen; @import url(c.css); p { color: red }", -1,
                1u << mtPrint);
  // The mask given to Parse is intersected with each import's own: screen and print share no bit,
  // giving 0, while the import without a list starts from all media and is cut down to print.
  EXPECT_EQ(printed.ImportMedia(0), 0u);
  EXPECT_EQ(printed.ImportMedia(1), 1u << mtPrint);
  EXPECT_EQ(printed.GetSection(0)->Media, 1u << mtPrint);

  // A quoted url() imports for every medium; its ')' is not a media list.
  for (const char16_t* Rule : {u"@import url(\"q.css\");", u"@import url( 'q.css' ) ;"}) {
    TCSSStyleSheet quoted;
    quoted.Parse(Rule);
    ASSERT_EQ(quoted.Imports().size(), 1u);
    EXPECT_EQ(quoted.Imports()[0], u"q.css");
    EXPECT_EQ(quoted.ImportMedia(0), MediaAll);
  }

  sheet.Parse(u"@font-face { font-family: x } @page { margin: 1in }");
  // The at-rule's own name, '@' included, serves as the tag, so these rules are found through the
  // same map as element rules.
  ASSERT_NE(sheet.Tags.FindList(u"@font-face"), nullptr);
  ASSERT_NE(sheet.Tags.FindList(u"@page"), nullptr);
  EXPECT_EQ(sheet.Tags.FindList(u"@page")->GetSelector(0)->Section->Values[0].Prop.Name, u"margin");
}

TEST(CSSParser, SelectorStructure) {
  struct {
    const char16_t* Css;
    const char16_t* AsString;
  } cases[] = {
      {u"ul > li.active a", u"ul>li.active a"},
      {u"a:hover", u"a:Hover"},
      {u"A:HOVER:first-letter:hover", u"A:Hover:FirstLetter"},
      {u"input[type=checkbox]", u"inputtype=checkbox"},
      {u"p::before", u"p:Before"},  // the pseudo-element spelling of :before
      {u"p::first-line", u"p:FirstLine"},
      {u"h1 + p ~ span", u"h1+p~span"},
      {u"div > *", u"div>*"},
      {u"div>*.x", u"div>*.x"},
      {u"* .x", u"* .x"},
      {u"*.x", u"*.x"},
      {u"#main.a.b", u"#main.a.b"},
      // A later id replaces an earlier one, whatever was read after it.
      {u"p.c#a#bb", u"p#bb.c"},
      {u"[x].c.d#long#b", u"#b.c.dx"},
      {u"p:nth-child(2)", u"p:nth-child(0n+2)"},
      {u"p foo(x) q", u"p  x q"},  // the function name is stepped over
      {u"p >", u"p>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Css));
    auto s = Sections(std::u16string(c.Css) + u" { x: y }");
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(s[0]->Selectors.Count(), 1);
    EXPECT_EQ(s[0]->Selectors[0]->AsString(), c.AsString);
  }

  // A pseudo-element ends a selector: a rule going on after one is dropped whole.
  for (const char16_t* Css : {u"p:first-line + p, #x { x: y }", u"p::first-letter span { x: y }",
                              u"p:before > b { x: y }"}) {
    SCOPED_TRACE(Utf16ToUtf8(Css));
    auto dropped = Sections(Css);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]->Selectors.Count(), 0);
  }

  auto s = Sections(u"ul > li.active a { x: y }");
  const TCSSSelector* a = s[0]->Selectors[0];
  EXPECT_EQ(a->Tag(), u"a");
  EXPECT_EQ(a->Position, spDescendant);
  const TCSSSelector* li = a->Parent.get();
  ASSERT_NE(li, nullptr);
  EXPECT_EQ(li->Tag(), u"li");
  ASSERT_EQ(li->ClassCount(), 1);
  EXPECT_EQ(li->Class(0), u"active");
  EXPECT_EQ(li->Position, spChild);
  ASSERT_NE(li->Parent, nullptr);
  EXPECT_EQ(li->Parent->Tag(), u"ul");
  EXPECT_EQ(li->Parent->Parent, nullptr);

  s = Sections(u"a:hover:visited { x: y }");
  EXPECT_EQ(s[0]->Selectors[0]->FirstPseudo, pcHover);
  EXPECT_EQ(s[0]->Selectors[0]->PseudoCount, 2);
  s = Sections(u"div > * { x: y }");
  EXPECT_EQ(s[0]->Selectors[0]->Position, spChild);
  EXPECT_EQ(s[0]->Selectors[0]->Tag(), u"*");
}

TEST(CSSParser, SourcePositions) {
  auto s = Sections(u"p, q.x { c: d }\n  r { e: f }");
  ASSERT_EQ(s.size(), 2u);
  // Positions count characters from 1, a line break being one character, and end positions are
  // inclusive. A block starts at its first selector, not at its brace: "q.x" covers 4 to 6, the
  // first '}' is 15, and r on the second line is 19.
  EXPECT_EQ(s[0]->BlockStartPos, 1);
  EXPECT_EQ(s[0]->Selectors.StartPos, 1);
  EXPECT_EQ(s[0]->Selectors[0]->StartPos, 1);
  EXPECT_EQ(s[0]->Selectors[0]->EndPos, 1);
  EXPECT_EQ(s[0]->Selectors[1]->StartPos, 4);
  EXPECT_EQ(s[0]->Selectors[1]->EndPos, 6);
  EXPECT_EQ(s[0]->Selectors.EndPos, 6);
  EXPECT_EQ(s[0]->BlockEndPos, 15);
  EXPECT_EQ(s[1]->BlockStartPos, 19);
  EXPECT_EQ(s[1]->BlockEndPos, 28);
}

TEST(CSSParser, IndexingMaps) {
  TCSSStyleSheet sheet;
  sheet.Parse(u"a:hover { x: y } #Main p.c { x: y } .B.c { x: y } P { x: y } [href] { x: y }");
  ASSERT_NE(sheet.Pseudo.FindList(u"1"), nullptr);
  // "#Main p.c" is keyed by the first class of its rightmost compound.
  ASSERT_NE(sheet.Classes.FindList(u"c"), nullptr);
  EXPECT_EQ(sheet.Classes.FindList(u"c")->GetSelector(0)->Parent->ID(), u"Main");
  EXPECT_EQ(sheet.Classes.FindList(u"b")->Count(), 1);
  ASSERT_NE(sheet.Tags.FindList(u"p"), nullptr);
  EXPECT_EQ(sheet.Tags.FindList(u"p")->Count(), 1);
  EXPECT_EQ(sheet.Ids.Count(), 0);
  EXPECT_EQ(sheet.SectionCount(), 5);
  // The condition-only rule is kept under "*", tried on every element.
  ASSERT_NE(sheet.Tags.FindList(u"*"), nullptr);
  EXPECT_EQ(sheet.Tags.Count() + sheet.Classes.Count() + sheet.Pseudo.Count(), 5);

  sheet.Parse(u"#Main { x: y }");
  EXPECT_NE(sheet.Ids.FindList(u"main"), nullptr);

  // Thousands of keys, the index growing many times over: each one is found
  // under any case with its own rules, in the order they were added, and a
  // key never added (or only a prefix of one) is not.
  TCSSStyleSheet many;
  std::u16string css;
  for (int i = 0; i < 3000; ++i)
    css += u".K" + IntToStr(i) + u" { x: y } a.k" + IntToStr(i) + u" { x: y }";
  many.Parse(css);
  ASSERT_EQ(many.Classes.Count(), 3000);
  for (int i : {0, 1, 15, 16, 17, 999, 2047, 2048, 2999}) {
    SCOPED_TRACE(i);
    const TCSSSelectors* l = many.Classes.FindList(u"k" + IntToStr(i));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l, many.Classes.FindList(u"K" + IntToStr(i)));
    ASSERT_EQ(l->Count(), 2);
    EXPECT_EQ(l->GetSelector(0)->AsString(), u".K" + IntToStr(i));
    EXPECT_EQ(l->GetSelector(1)->AsString(), u"a.k" + IntToStr(i));
  }
  for (const char16_t* Missing : {u"k3000", u"k", u"", u"k29999", u"a"})
    EXPECT_EQ(many.Classes.FindList(Missing), nullptr) << Utf16ToUtf8(Missing);

  // Weights: specificity by default, or the given weight.
  TCSSStyleSheet weighted;
  weighted.Parse(u"#a p { x: y }");
  EXPECT_EQ(weighted.GetSection(0)->Selectors[0]->Weight, 257u);
  weighted.Parse(u"#a p { x: y }", 0xFF000000);
  EXPECT_EQ(weighted.GetSection(1)->Selectors[0]->Weight, 0xFF000000u);
}

TEST(CSSParser, UniversalRulesKeepTheirOwnChains) {
  TCSSStyleSheet sheet;
  sheet.Parse(u"* { margin: 0 } div * { color: red } *, p { padding: 0; margin: 1px }");
  const TCSSSelectors* all = sheet.Tags.FindList(u"*");
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->Count(), 3);
  EXPECT_EQ(all->GetSelector(0)->AsString(), u"*");
  EXPECT_EQ(all->GetSelector(1)->AsString(), u"div *");
  // Rules that share the "*" key are listed in source order but not merged: each selector still
  // leads to its own rule, so the declarations of "div *" never reach plain "*".
  EXPECT_EQ(all->GetSelector(1)->Section->Values.size(), 1u);
  EXPECT_EQ(all->GetSelector(0)->Section->Values.size(), 1u);
  // The group's other member stays indexed with its rule intact.
  ASSERT_NE(sheet.Tags.FindList(u"p"), nullptr);
  EXPECT_EQ(sheet.Tags.FindList(u"p")->GetSelector(0)->Section->Values.size(), 2u);
}

TEST(CSSParser, AssignSharesRules) {
  auto base = std::make_unique<TCSSStyleSheet>();
  base->Parse(u"p { a: b } .x { c: d }");
  TCSSStyleSheet doc;
  // Assign copies the index entries but not the rules, so base has to outlive doc; it is declared
  // first and thus destroyed last. Rules parsed afterwards are listed behind the assigned ones, as
  // the two entries under p show.
  doc.Assign(*base);
  doc.Parse(u"p { e: f }");
  EXPECT_EQ(doc.SectionCount(), 1);  // the assigned rules stay owned by base
  ASSERT_NE(doc.Tags.FindList(u"p"), nullptr);
  ASSERT_EQ(doc.Tags.FindList(u"p")->Count(), 2);
  EXPECT_EQ(doc.Tags.FindList(u"p")->GetSelector(0)->Section, base->GetSection(0));
  EXPECT_NE(doc.Classes.FindList(u"x"), nullptr);
}

TEST(CSSParser, BlankAndEmptyTexts) {
  TCSSStyleSheet sheet;
  sheet.Parse(u"");
  sheet.Parse(u"  \r\n\t ");
  EXPECT_EQ(sheet.SectionCount(), 0);
  TCSSParser p(u"");
  // Empty text creates no tokenizer, so NextSection must return false without using one.
  EXPECT_EQ(p.Tokenizer, nullptr);
  EXPECT_FALSE(p.NextSection());
  TCSSParser q(u"/* only a comment */");
  // A text holding just a comment may yield no section or an empty one; both pass. The && also
  // keeps Section from being read after a false result.
  EXPECT_FALSE(q.NextSection() && !q.Section->Values.empty());
}
