#include "markup/html_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/str_utils.h"

namespace {

// "kind:text" per token, so a whole sequence reads as one comparable list.
std::vector<std::string> Tokens(std::u16string_view Html, bool Xml = false) {
  static const char* const kinds[] = {"?",   "sp",     "id",    "<",   "<>",    "/",   "=",
                                      "str", "script", "style", "!--", "cdata", "decl"};
  THTMLTokenizer tk(Html);
  tk.XMLMode = Xml;
  std::vector<std::string> out;
  while (tk.NextToken())
    out.push_back(std::string(kinds[tk.Token.CType]) + ":" + Utf16ToUtf8(tk.Token.Name));
  return out;
}

// The text of a document made of one text token.
std::u16string Text(std::u16string_view Html) {
  THTMLTokenizer tk(Html);
  EXPECT_TRUE(tk.NextToken());
  EXPECT_EQ(tk.Token.CType, htString);
  std::u16string text = tk.Token.Name;
  EXPECT_FALSE(tk.NextToken()) << "more than one token";
  return text;
}

using V = std::vector<std::string>;

}  // namespace

TEST(HtmlTokenizer, TagsAttributesAndText) {
  EXPECT_EQ(Tokens(u"<P ALIGN=center class='a b' x = \"1\"/>t"),
            (V{"<:<", "id:P", "sp: ", "id:ALIGN", "=:=", "id:center", "sp: ", "id:class", "=:=",
               "str:a b", "sp: ", "id:x", "sp: ", "=:=", "sp: ", "str:1", "/:/", "<>:>", "str:t"}));
  EXPECT_EQ(Tokens(u"<a href=#top>x"),
            (V{"<:<", "id:a", "sp: ", "id:href", "=:=", "str:#top", "<>:>", "str:x"}));
  // White space after a tag is text; inside a tag it is a space token.
  EXPECT_EQ(Tokens(u"<b> x </b>"),
            (V{"<:<", "id:b", "<>:>", "str: x ", "<:<", "/:/", "id:b", "<>:>"}));
}

TEST(HtmlTokenizer, UnquotedValuesRunToWhiteSpaceOrTagEnd) {
  EXPECT_EQ(Tokens(u"<td width=100%>Hello</td>"),
            (V{"<:<", "id:td", "sp: ", "id:width", "=:=", "str:100%", "<>:>", "str:Hello", "<:<",
               "/:/", "id:td", "<>:>"}));
  EXPECT_EQ(Tokens(u"<a href=/p/q.html title= http://h/>"),
            (V{"<:<", "id:a", "sp: ", "id:href", "=:=", "str:/p/q.html", "sp: ", "id:title",
               "=:=", "sp: ", "str:http://h/", "<>:>"}));
  EXPECT_EQ(Tokens(u"<a x=a&amp;b>"), (V{"<:<", "id:a", "sp: ", "id:x", "=:=", "str:a&b", "<>:>"}));
  // Stray characters inside a tag never swallow the content after it.
  EXPECT_EQ(Tokens(u"<p %% x>text"),
            (V{"<:<", "id:p", "sp: ", "str:%%", "sp: ", "id:x", "<>:>", "str:text"}));
}

TEST(HtmlTokenizer, QuotesAndDashesOutsideTagsStayText) {
  EXPECT_EQ(Tokens(u"\"Hi\" -5 'x'"), (V{"str:\"Hi\" -5 'x'"}));
  EXPECT_EQ(Tokens(u"<!--c-->-5 degrees"), (V{"!--:c", "str:-5 degrees"}));
}

TEST(HtmlTokenizer, Entities) {
  struct Case {
    const char16_t* html;
    const char16_t* text;
  };
  const Case cases[] = {
      {u"a &amp; b", u"a & b"},
      {u"AT&T rocks", u"AT&T rocks"},  // "T" names no reference
      {u"&nbsp;", u"\u00A0"},          // the no-break space, not a plain one
      {u"&#65;&#x41;&#X41;&#$41;&#0x41;", u"AAAAA"},
      {u"&#zz;", u" "},
      {u"&#;", u" "},
      {u"&;", u";"},
      {u"&cent;&copy;", u"\u00A2\u00A9"},
      // Whole names, not their first letters.
      {u"&bull;&ndash;&mdash;&para;&rsquo;&minus;&zeta;",
       u"\u2022\u2013\u2014\u00B6\u2019\u2212\u03B6"},
      {u"&CounterClockwiseContourIntegral;", u"\u2233"},     // the longest name
      {u"&NotEqualTilde;&Afr;", u"\u2242\u0338\U0001D504"},  // two code points; beyond 16 bits
      {u"&ndashx; &Amp; &zzz;", u"&ndashx; &Amp; &zzz;"},    // unknown names stay as written
      // Legacy names also without ';', the longest that fits; others need it.
      {u"&copy 2024 &amp &ltx &notit; &ndash", u"\u00A9 2024 & <x \u00ACit; &ndash"},
      {u"&lt;&gt;&quot;&laquo;&raquo;&reg;", u"<>\"\u00AB\u00BB\u00AE"},
      {u"&Uuml;&auml;&ouml;&uuml;&euro;&hellip;", u"\u00DC\u00E4\u00F6\u00FC\u20AC\u2026"},
      {u"&deg;&iexcl;&micro;&not;&pound;&plusmn;&sect;&yen;",
       u"\u00B0\u00A1\u00B5\u00AC\u00A3\u00B1\u00A7\u00A5"},
      {u"&#x1F600;", u"\U0001F600"},  // beyond 16 bits: a surrogate pair
      {u"&#128512;", u"\U0001F600"},
      {u"&#0;&#xD800;&#x110000;", u"\uFFFD\uFFFD\uFFFD"},
      {u"&#99999999999;", u"&#99999999999;"},  // too long to be a reference
      {u"&#4294967362;", u"&#4294967362;"},
      {u"&#-65;&#x10FFFF;", u"\uFFFD\U0010FFFF"},
      {u"Tom & Jerry; x", u"Tom & Jerry; x"},  // white space ends the look-ahead
      {u"a&b", u"a&b"},
      {u"x&", u"x&"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.html), c.text) << Utf16ToUtf8(c.html);
  // Strings decode too; the look-ahead stops at the closing quote.
  EXPECT_EQ(
      Tokens(u"<a t=\"&lt;&\" u='&quot;'>"),
      (V{"<:<", "id:a", "sp: ", "id:t", "=:=", "str:<&", "sp: ", "id:u", "=:=", "str:\"", "<>:>"}));
  // In attributes a legacy name without ';' before a letter, digit or '=' is
  // part of a query string, not a reference.
  EXPECT_EQ(Tokens(u"<a h=\"?x=1&copy=2&amp;y&copy\">"),
            (V{"<:<", "id:a", "sp: ", "id:h", "=:=", "str:?x=1&copy=2&y\u00A9", "<>:>"}));
}

TEST(HtmlTokenizer, ScriptAndStyleBodies) {
  EXPECT_EQ(Tokens(u"<SCRIPT>if (a<b) x();</Script>"),
            (V{"<:<", "id:SCRIPT", "script:if (a<b) x();", "<:<", "/:/", "id:Script", "<>:>"}));
  EXPECT_EQ(Tokens(u"<style type=\"text/css\">p>a{}</style ><style></STYLE>"),
            (V{"<:<", "id:style", "sp: ", "id:type", "=:=", "str:text/css",
               "style:p>a{}</style ><style>", "<:<", "/:/", "id:STYLE", "<>:>"}));
  EXPECT_EQ(Tokens(u"<script>unterminated <b>"),
            (V{"<:<", "id:script", "script:unterminated <b>"}));
  // An unquoted value keeps a trailing '/', so this script is not self-closed;
  // after a quoted value the '/' closes it and no body is read.
  EXPECT_EQ(Tokens(u"<script src=a.js/><b>"),
            (V{"<:<", "id:script", "sp: ", "id:src", "=:=", "str:a.js/", "script:<b>"}));
  EXPECT_EQ(Tokens(u"<script src='a.js'/><b>"),
            (V{"<:<", "id:script", "sp: ", "id:src", "=:=", "str:a.js", "/:/", "<>:>", "<:<",
               "id:b", "<>:>"}));
  EXPECT_EQ(Tokens(u"<SCRIPT>a<b</Script>", true), (V{"<:<", "id:SCRIPT", "<>:>", "str:a", "<:<",
                                                      "id:b", "<:<", "/:/", "id:Script", "<>:>"}));
}

TEST(HtmlTokenizer, CommentsDeclarationsAndCData) {
  EXPECT_EQ(Tokens(u"<!-- a -- b --->x"), (V{"!--: a -- b -", "str:x"}));
  EXPECT_EQ(Tokens(u"<!-x-->y"), (V{"!--:", "str:y"}));  // "<!-x" is the opener
  EXPECT_EQ(Tokens(u"<!-- open"), (V{"!--: open"}));
  EXPECT_EQ(Tokens(u"<?xml version=\"1.0\"?>"), (V{"!--:xml version=\"1.0\""}));
  EXPECT_EQ(Tokens(u"<!DOCTYPE html><!>"), (V{"decl:DOCTYPE html", "decl:"}));
  EXPECT_EQ(Tokens(u"<![CDATA[a<b]]]>c"), (V{"cdata:a<b]", "str:c"}));
  EXPECT_EQ(Tokens(u"<![endif]>z"), (V{"decl:[endif]", "str:z"}));
}

TEST(HtmlTokenizer, EndOfInput) {
  THTMLTokenizer tk(u"<a  ");
  EXPECT_TRUE(tk.NextToken());
  EXPECT_TRUE(tk.NextToken());
  EXPECT_FALSE(tk.NextToken());  // white space up to the end
  EXPECT_TRUE(tk.Empty);
  EXPECT_FALSE(tk.NextToken());

  THTMLTokenizer none(u"");
  EXPECT_FALSE(none.NextToken());
  EXPECT_TRUE(none.Empty);
  EXPECT_EQ(none.Token.CType, htUnknown);
}

TEST(HtmlTokenizer, Positions) {
  THTMLTokenizer tk(u"ab<cd e=\"f\">");
  struct P {
    THTMLTokenType type;
    int32_t start, end;
  };
  const P expected[] = {{htString, 1, 2},  {htTagStart, 3, 3}, {htIdent, 4, 5},
                        {htSpace, 6, 6},   {htIdent, 7, 7},    {htEq, 8, 8},
                        {htString, 9, 11}, {htTagEnd, 12, 12}};
  for (const P& e : expected) {
    ASSERT_TRUE(tk.NextToken());
    EXPECT_EQ(tk.Token.CType, e.type);
    EXPECT_EQ(tk.Token.StartPos, e.start);
    EXPECT_EQ(tk.Token.EndPos, e.end);
  }
}

// Found by fuzzing: a control character inside a tag produced an empty text token
// without consuming it, so the tokenizer never reached the end.
TEST(HtmlTokenizer, ControlCharactersInsideTagsAreConsumed) {
  EXPECT_EQ(Tokens(u"<a\u0001b>"), (V{"<:<", "id:a",
                                      "str:\x01"
                                      "b",
                                      "<>:>"}));
  EXPECT_EQ(Tokens(u"<a x=\u0001y>"), (V{"<:<", "id:a", "sp: ", "id:x", "=:=",
                                         "str:\x01"
                                         "y",
                                         "<>:>"}));
  EXPECT_EQ(Tokens(u"<a title= htt\u0001"),
            (V{"<:<", "id:a", "sp: ", "id:title", "=:=", "sp: ", "str:htt\x01"}));
}

TEST(HtmlTokenizer, EncodeAttribute) {
  EXPECT_EQ(EncodeAttribute(u"a&\"<>"), u"a&amp;&quot;&lt;>");
  EXPECT_EQ(EncodeAttribute(u"&quot;"), u"&amp;quot;");
}
