// Counters, quotes and attribute values in generated content: the text the
// counter pass writes after the style pass, in document order.
#include <gtest/gtest.h>

#include <string>

#include "engine/dom/document.h"
#include "utils/str_utils.h"

namespace {

// Parses the markup on construction, which also runs the style and counter passes, so the
// generated text can be read at once. Elements are reached by id, and Before and After give the
// text of their pseudo-elements as UTF-8.
struct TDoc {
  explicit TDoc(std::string_view Html) { Doc.Parse(U16(Html)); }
  TElement& operator[](const char* Id) {
    TElement* e = Doc.GetElementbyId(U16(Id));
    EXPECT_NE(e, nullptr) << Id;
    return *e;
  }
  std::string Before(const char* Id) { return Text((*this)[Id].Rare().Before.get()); }
  std::string After(const char* Id) { return Text((*this)[Id].Rare().After.get()); }
  static std::string Text(TElement* G) { return G ? Utf16ToUtf8(G->Content()) : "<none>"; }
  THtDocument Doc;
};

}  // namespace

// Each ol opens a new item counter inside the outer one. counters() joins the values from the
// outside in, while counter() takes the innermost: at c these are 1 and 2, giving "1.2" and "ii".
TEST(CounterPass, NestedScopesCountersAndSiblingResets) {
  TDoc d(
      "<style>ol { counter-reset: item } li { counter-increment: item }"
      " li:before { content: counters(item, \".\") \" \" counter(item, lower-roman) }"
      " h2 { counter-increment: ch } h2:before { content: counter(ch) }"
      " .again { counter-reset: ch 10 }</style>"
      "<ol><li id=a>a<ol><li id=b>b</li><li id=c>c</li></ol></li><li id=d>d</li></ol>"
      "<h2 id=h1>x</h2><h2 id=h2>y</h2><div class=again></div><h2 id=h3>z</h2>");
  EXPECT_EQ(d.Before("a"), "1 i");
  EXPECT_EQ(d.Before("b"), "1.1 i");
  EXPECT_EQ(d.Before("c"), "1.2 ii");
  EXPECT_EQ(d.Before("d"), "2 ii") << "the inner list's counter ended with it";
  // No reset anywhere: the first h2 starts the counter at its own level, and a
  // reset on a later sibling replaces it instead of nesting.
  EXPECT_EQ(d.Before("h1"), "1");
  EXPECT_EQ(d.Before("h2"), "2");
  // The div between the headings resets ch to 10, and the heading's own increment makes it 11.
  EXPECT_EQ(d.Before("h3"), "11");
}

// The running count is 1 at a, unchanged at the hidden paragraph, 2 at b and 3 at c. The ::after
// of c adds 5 to make 8, as empty content still makes a box, and d takes it to 5. The class rule
// replaces the increment of 1 from the p rule, so d does not add that as well.
TEST(CounterPass, OnlyGeneratedBoxesWithABoxCount) {
  TDoc d(
      "<style>p { counter-increment: n } p:before { content: counter(n) }"
      " .gone { display: none } .quiet:before { content: none; counter-increment: n 100 }"
      " .twice:after { content: \"\"; counter-increment: n 5 } .by { counter-increment: n -3 "
      "}</style>"
      "<p id=a>a</p><p class=gone>b</p><p id=b class=quiet>c</p><p id=c class=twice>d</p>"
      "<p id=d class=by>e</p>");
  EXPECT_EQ(d.Before("a"), "1");
  EXPECT_EQ(d.Before("b"), "") << "content none generates nothing";
  EXPECT_EQ(d.Before("c"), "3") << "display none and content none did not count";
  EXPECT_EQ(d.Before("d"), "5") << "the ::after of the previous p added 5, this p took 3 off";
}

TEST(CounterPass, PseudoElementsWithoutABoxShowNothingAndDoNotCount) {
  // A column outside a table's grid generates no box, like display none.
  TDoc d(
      "<style>p { counter-increment: n } p:before { content: counter(n) }"
      " .hid:before { content: \"hidden\"; display: none; counter-increment: n 50 }"
      " .col:before { content: \"column\"; display: table-column; counter-increment: n 70 }"
      " .grp:before { content: \"group\"; display: table-column-group }</style>"
      "<p id=a class=hid>a</p><p id=b class=col>b</p><p id=c class=grp>c</p><p id=d>d</p>");
  for (const char* Id : {"a", "b", "c"}) {
    EXPECT_EQ(d.Before(Id), "") << Id;
    // The pseudo-element still exists without a box; it is its text that is empty and its display
    // that becomes none, for the column values too.
    ASSERT_NE(d[Id].Rare().Before, nullptr) << Id;
    EXPECT_EQ(d[Id].Rare().Before->fStyle->fDisplay, dsNone) << Id;
  }
  // Four paragraphs at 1 each; the 50 and 70 from the pseudo-elements must not appear.
  EXPECT_EQ(d.Before("d"), "4") << "only the elements counted";
}

// The quote depth runs on through the whole document, so each paragraph relies on the ones before
// it having closed what they opened. The depth picks the pair: first at 0, second at 1, and the
// last one for anything deeper.
TEST(CounterPass, QuotesNestAndCloseQuotesNeverGoBelowZero) {
  TDoc d(
      "<style>q:before { content: open-quote } q:after { content: close-quote }"
      " .two { quotes: '<' '>' '[' ']' } .none { quotes: none } .skip:before { content: "
      "no-open-quote }"
      " .stray:before { content: close-quote 'x' }</style>"
      "<p><q id=a>a <q id=b>b <q id=c>c</q></q></q></p>"
      "<p class=two><q id=d>d <q id=e>e <q id=f>f</q></q></q></p>"
      "<p class=none><q id=g>g</q></p><p id=s class=stray>s</p>"
      "<p><q id=h class=skip>h</q><q id=i>i</q></p>");
  EXPECT_EQ(d.Before("a"), "\u201C");
  EXPECT_EQ(d.Before("b"), "\u2018");
  EXPECT_EQ(d.Before("c"), "\u2018") << "deeper than the pairs: the last pair";
  EXPECT_EQ(d.After("c"), "\u2019");
  EXPECT_EQ(d.After("a"), "\u201D");
  EXPECT_EQ(d.Before("e"), "[");
  EXPECT_EQ(d.Before("f"), "[");
  EXPECT_EQ(d.After("d"), ">");
  EXPECT_EQ(d.Before("g"), "");
  // The depth must also stay at 0 here, because the two quotes checked next start from it.
  EXPECT_EQ(d.Before("s"), "x") << "a close-quote with none open writes nothing";
  EXPECT_EQ(d.After("h"), "\u201D") << "no-open-quote still opened a level";
  // The closing quote of h brought the depth back to 0, so i starts with the outer pair again.
  EXPECT_EQ(d.Before("i"), "\u201C");
}

TEST(CounterPass, AttributesPageCountersAndChanges) {
  TDoc d(
      "<style>a:after { content: ' (' attr(href) attr(missing) ')' }"
      " .f:before { content: 'Page ' counter(page) ' of ' counter(pages) }"
      " li { counter-increment: k } li:before { content: counter(k) } .hidden { display: none }"
      "</style>"
      "<a id=a href='x.html'>x</a><div id=f class=f></div>"
      "<ul><li id=one>1</li><li id=two>2</li></ul>");
  // The attribute the link does not have adds nothing, and the text around it stays.
  EXPECT_EQ(d.After("a"), " (x.html)");
  // The page numbers are printing's to fill in, page by page.
  EXPECT_EQ(d.Before("f"), "Page 1 of counter(pages)");
  EXPECT_EQ(d.Before("two"), "2");
  d["one"].AddClass(u"hidden");
  // Cleared so that finding it set below can only come from this style pass.
  d.Doc.NeedRecalc = false;
  d.Doc.CalcStyle(d.Doc.Styles.get());
  // Nothing about this item's own style changed; its text differs because an earlier item dropped
  // out, so the counters have to be run again beyond the changed element.
  EXPECT_EQ(d.Before("two"), "1") << "the hidden item no longer counts";
  EXPECT_TRUE(d.Doc.NeedRecalc);
}
