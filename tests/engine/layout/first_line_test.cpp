// The :first-line text: how prepared text maps back to content, which text is
// moved onto the first line after breaking (also when the first line's own
// style changes where it ends), and what that text inherits. On the headless
// platform a character is half the font size wide.
#include "engine/layout/first_line.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/laid_out_document.h"

namespace {

TEST(FirstLine, PreparedLengthMapsBackToContent) {
  const struct {
    const char16_t* Content;
    size_t Prepared;
    TWhiteSpace Mode;
    size_t Expected;
  } Cases[] = {
      {u"a  b c", 3, wsNormal, 4},                            // "a b": the blank run counts once
      {u"  x y", 2, wsNormal, 3},                             // leading blanks too
      {u"a \r\n b", 3, wsNowrap, 6}, {u"a  b", 3, wsPre, 3},  // preserved: one for one
      {u"a\r\nb", 2, wsPre, 3},                               // a CR LF pair is one line feed
      {u"ab", 5, wsNormal, 2},                                // never past the end
      {u"", 1, wsNormal, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Content, C.Content + std::char_traits<char16_t>::length(C.Content)));
    EXPECT_EQ(ContentPrefixLength(C.Content, C.Prepared, C.Mode), C.Expected);
  }
}

// The text of the block's first-line runs, in order.
std::u16string FirstLineText(TElement& Block) {
  std::u16string s;
  for (TElement* e = Block.NextElement(); e && e->HasAsParent(&Block); e = e->NextElement())
    if (dynamic_cast<TFirstLineRun*>(e)) s += e->Content();
  return s;
}

TEST(FirstLine, TheTextOfLineZeroTakesTheRulesAndFollowsTheWidth) {
  const std::u16string Text = u"aaaa bbbb cccc dddd eeee ffff";
  TLaidOut t(
      u"<style>div::first-line { color: #00ff00 }</style>"
      u"<div id=d style='width: 50%; font: 10px/10px x'>" +
          Text + u"</div>",
      200);
  TElement& D = t.Id(u"d");
  // 5 px a character: "aaaa bbbb cccc dddd" is 95 px, the next word does not fit.
  EXPECT_EQ(FirstLineText(D), u"aaaa bbbb cccc dddd");
  auto* W = dynamic_cast<TFirstLineRun*>(D.E(0));
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(W->fStyle->fTextColor, 0xFF00FF00u);
  EXPECT_NE(D.fStyle->fTextColor, 0xFF00FF00u);
  EXPECT_EQ(D.InnerText(), Text);
  EXPECT_EQ(D.Rects(0).Height(), 20);  // still two lines

  // Wider: everything fits on the first line; narrower: less of it.
  t.Layout(600);
  EXPECT_EQ(FirstLineText(D), Text);
  t.Layout(120);
  EXPECT_EQ(FirstLineText(D), u"aaaa bbbb");
  EXPECT_EQ(D.InnerText(), Text);
  t.Doc.RecalcStyles();
  t.Layout(120);
  EXPECT_EQ(FirstLineText(D), u"aaaa bbbb");
  EXPECT_EQ(D.InnerText(), Text);
}

TEST(FirstLine, ALargerFirstLineFontEndsTheLineEarlier) {
  TLaidOut t(
      u"<style>div::first-line { font-size: 20px }</style>"
      u"<div id=d style='width: 100px; font: 10px/30px x'>aaaa bbbb cccc dddd eeee</div>");
  // In the first line's font a character is 10 px: "aaaa bbbb" fills the 100 px.
  EXPECT_EQ(FirstLineText(t.Id(u"d")), u"aaaa bbbb");
  EXPECT_EQ(t.Box(u"d").Height(), 60);  // "cccc dddd eeee" is 70 px at 5 px: one more line
}

TEST(FirstLine, InlineElementsInheritFromTheFirstLineUnlessTheyDeclareTheirOwn) {
  TLaidOut t(
      u"<style>div::first-line { color: #00ff00 } .r { color: #ff0000 }</style>"
      u"<div id=d style='width: 300px; font: 10px/10px x'>a <em id=e>em</em> "
      u"<span class=r id=s>red</span> b</div>");
  auto ColourOfRunIn = [&](const char16_t* Id) {
    TElement& E = t.Id(Id);
    for (int32_t i = 0; i < E.GetCount(); ++i)
      if (dynamic_cast<TFirstLineRun*>(E.E(i))) return E.E(i)->fStyle->fTextColor;
    return 0u;
  };
  EXPECT_EQ(ColourOfRunIn(u"e"), 0xFF00FF00u);
  EXPECT_EQ(ColourOfRunIn(u"s"), 0xFFFF0000u);
  EXPECT_NE(t.Id(u"e").fStyle->fTextColor, 0xFF00FF00u);  // the element itself is unchanged
}

}  // namespace
