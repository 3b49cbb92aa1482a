/*
 * Runs TCSSTokenizer over short style-sheet snippets and compares the resulting tokens with
 * written-out expectations. Tokens does the reading: it calls NextToken until the input ends and
 * copies each token out, because the tokenizer keeps just the current one in its Token member.
 * ExpectKinds builds on that and compares type and text, while tests that also look at numbers,
 * units or inputs with one expected token index the vector themselves. The last test drives the
 * tokenizer by hand, since character positions and the Empty flag are easiest to follow between
 * single reads.
 */
#include "css/css_tokenizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "utils/str_utils.h"

namespace {

// Every token of s, including a final white-space token (which reports false).
std::vector<TCSSToken> Tokens(const std::u16string& s) {
  // One tokenizer serves the whole string, so state that leaks from one token into the next shows
  // up in the result.
  TCSSTokenizer t(s, true);
  std::vector<TCSSToken> out;
  for (;;) {
    // False has two meanings here: the input ended, or the token just read was the closing run of
    // blanks. Empty tells them apart.
    const bool ok = t.NextToken();
    // This test has to come before the push. Once Empty is set, Token does not hold a new token,
    // and pushing it would add a bogus last entry.
    if (t.Empty) break;
    out.push_back(t.Token);
    // The final blank token is already stored at this point, so leaving now keeps it in the list.
    if (!ok) break;
  }
  return out;
}

// The two fields that ExpectKinds compares. Name is the token's decoded text, which can differ
// from the source: a hash loses its '#', a string its quotes, and escapes are resolved.
struct TKind {
  TCSSTokenType CType;
  std::u16string Name;
};

void ExpectKinds(const std::u16string& s, const std::vector<TKind>& expected) {
  // The snippet is put into the failure message as UTF-8, because one test makes many calls and
  // the token index alone would not tell which input failed.
  SCOPED_TRACE(Utf16ToUtf8(s));
  const auto tokens = Tokens(s);
  // Equal sizes are required before the loop, which indexes both vectors with the same i. A failed
  // ASSERT leaves just this helper, so the calling test goes on with its next snippet.
  ASSERT_EQ(tokens.size(), expected.size());
  for (size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].CType, expected[i].CType) << "token " << i;
    EXPECT_EQ(tokens[i].Name, expected[i].Name) << "token " << i;
  }
}

}  // namespace

// The minus sign belongs to the number when digits follow, so "-1.5em" is one token with value
// -1.5 and unit em, and not a delimiter plus a dimension. Name still holds the source spelling,
// sign and unit included. The blank before "0" is a token of its own, which makes five in all.
TEST(CSSTokenizer, DeclarationWithNegativeDimension) {
  const auto t = Tokens(u"margin:-1.5em 0");
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0].CType, ctIdent);
  EXPECT_EQ(t[0].Name, u"margin");
  EXPECT_EQ(t[1].CType, ctColon);
  EXPECT_EQ(t[2].CType, ctDimension);
  EXPECT_FLOAT_EQ(t[2].AsFloat, -1.5f);
  EXPECT_EQ(t[2].MUnit, muEM);
  EXPECT_EQ(t[2].Name, u"-1.5em");
  EXPECT_EQ(t[3].CType, ctSpace);
  EXPECT_EQ(t[4].CType, ctNumber);
  EXPECT_FLOAT_EQ(t[4].AsFloat, 0);
}

TEST(CSSTokenizer, TokenKindsAndTexts) {
  ExpectKinds(u"50%", {{ctPercentage, u"50%"}});
  // There is no exponent notation: the unit takes the letter "e" and stops at the digit, so "3"
  // begins a new number.
  ExpectKinds(u"1e3", {{ctDimension, u"1e"}, {ctNumber, u"3"}});
  // The prefixes are treated differently: the hash name drops its '#', while the at-keyword keeps
  // its '@'. Code that compares names has to allow for that.
  ExpectKinds(u"#fff @import", {{ctHash, u"fff"}, {ctSpace, u" "}, {ctAtKeyword, u"@import"}});
  // A dot starts a number when a digit follows. Before a letter it is a delimiter, which is what a
  // class selector such as ".x" is built from.
  ExpectKinds(u".5 .x", {{ctNumber, u".5"}, {ctSpace, u" "}, {ctDelimiter, u"."}, {ctIdent, u"x"}});
  ExpectKinds(u"(),:;[]{}", {{ctOpenPar, u"("},
                             {ctClosePar, u")"},
                             {ctComma, u","},
                             {ctColon, u":"},
                             {ctSemicolon, u";"},
                             {ctOpenBr, u"["},
                             {ctCloseBr, u"]"},
                             {ctBlockStart, u"{"},
                             {ctBlockEnd, u"}"}});
  // '%' is a percentage just after a number, and '/' opens a comment just before '*'. Standing
  // elsewhere, as here, both are plain delimiters.
  ExpectKinds(u"+>~*!=%/", {{ctDelimiter, u"+"},
                            {ctDelimiter, u">"},
                            {ctDelimiter, u"~"},
                            {ctDelimiter, u"*"},
                            {ctDelimiter, u"!"},
                            {ctDelimiter, u"="},
                            {ctDelimiter, u"%"},
                            {ctDelimiter, u"/"}});
  // The function name comes without its parenthesis, which follows as a separate token, so a
  // parser sees the same ctOpenPar as for a bare "(".
  ExpectKinds(u"rgb(1)",
              {{ctFunction, u"rgb"}, {ctOpenPar, u"("}, {ctNumber, u"1"}, {ctClosePar, u")"}});
  ExpectKinds(u"-webkit-box a-1 _x", {{ctIdent, u"-webkit-box"},
                                      {ctSpace, u" "},
                                      {ctIdent, u"a-1"},
                                      {ctSpace, u" "},
                                      {ctIdent, u"_x"}});
  // A letter beyond ASCII continues an identifier and may start one.
  ExpectKinds(u"a\u00e9\u4e2d \u00e9",
              {{ctIdent, u"a\u00e9\u4e2d"}, {ctSpace, u" "}, {ctIdent, u"\u00e9"}});
  // A lone '-' is an identifier; "-." starts a number.
  ExpectKinds(u"- -.5", {{ctIdent, u"-"}, {ctSpace, u" "}, {ctNumber, u"-.5"}});
  // "<!" without the two dashes falls apart into two delimiters. "-->" is recognised as a whole,
  // while "-x" stays an identifier although it also begins with a dash.
  ExpectKinds(u"<!-- --> <! -x", {{ctCDO, u"<!--"},
                                  {ctSpace, u" "},
                                  {ctCDC, u"-->"},
                                  {ctSpace, u" "},
                                  {ctDelimiter, u"<"},
                                  {ctDelimiter, u"!"},
                                  {ctSpace, u" "},
                                  {ctIdent, u"-x"}});
  // Scanning stops at an embedded NUL.
  ExpectKinds(std::u16string(u"a\0b", 3), {{ctIdent, u"a"}});
}

// Unit names are matched without regard to case, as "1px" and "1PX" show. A number followed by
// unrecognised letters is still one ctDimension token, with muUnknown as its unit, so callers have
// to look at MUnit before using the value as a length.
TEST(CSSTokenizer, Units) {
  struct {
    const char16_t* Text;
    TCSSTokenType CType;
    TMeasureUnit Unit;
  } cases[] = {
      {u"1px", ctDimension, muPX},
      {u"1PX", ctDimension, muPX},
      {u"1pt", ctDimension, muPt},
      {u"1pc", ctDimension, muPC},
      {u"1cm", ctDimension, muCM},
      {u"1mm", ctDimension, muMM},
      {u"1in", ctDimension, muIN},
      {u"1em", ctDimension, muEM},
      {u"1ex", ctDimension, muEX},
      {u"1ms", ctDimension, muMS},
      {u"1s", ctDimension, muS},
      {u"1ch", ctDimension, muCH},
      {u"1rem", ctDimension, muREM},
      {u"1vw", ctDimension, muVW},
      {u"1vh", ctDimension, muVH},
      {u"1%", ctPercentage, muPercent},
      // The whole unit name counts, not its first letters.
      {u"1sec", ctDimension, muUnknown},
      {u"1vmin", ctDimension, muUnknown},
      {u"1pxx", ctDimension, muUnknown},
      {u"1fr", ctDimension, muUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Text));
    const auto t = Tokens(c.Text);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].CType, c.CType);
    EXPECT_EQ(t[0].MUnit, c.Unit);
    // Name keeps the spelling of the source, so "1PX" is not folded to lower case even though its
    // unit is found.
    EXPECT_EQ(t[0].Name, c.Text);
    EXPECT_FLOAT_EQ(t[0].AsFloat, 1);
  }
}

// The tokenizer reuses its Token member, so MUnit and AsFloat have to be cleared for each new
// token. Without that, "2deg" would report muEM left over from "5em", and the identifier after "5
// " would still carry the value 5.
TEST(CSSTokenizer, UnknownUnitDoesNotInheritThePreviousUnit) {
  const auto t = Tokens(u"5em 2deg");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[2].CType, ctDimension);
  EXPECT_EQ(t[2].Name, u"2deg");
  EXPECT_FLOAT_EQ(t[2].AsFloat, 2);
  EXPECT_EQ(t[2].MUnit, muUnknown);
  // Nor does a later token keep the number's value.
  const auto u = Tokens(u"5 x");
  EXPECT_FLOAT_EQ(u[2].AsFloat, 0);
}

TEST(CSSTokenizer, Urls) {
  // A quoted address ends at its closing quote, so the ")" after it arrives as a token of its own.
  // Blanks around the string are dropped.
  ExpectKinds(u"url( \"a b.png\" )", {{ctURI, u"a b.png"}, {ctClosePar, u")"}});
  // An unquoted address runs up to the ")" and swallows it, so the next token here is the space.
  ExpectKinds(u"url(img/x.png) x", {{ctURI, u"img/x.png"}, {ctSpace, u" "}, {ctIdent, u"x"}});
  ExpectKinds(u"URL( a.png  )", {{ctURI, u"a.png"}});
  // With nothing between the parentheses the URI is empty, and here the ")" is left for the next
  // read, unlike after an unquoted address.
  ExpectKinds(u"url()", {{ctURI, u""}, {ctClosePar, u")"}});
  ExpectKinds(u"url(unterminated", {{ctURI, u"unterminated"}});
  // "url" has to be the whole name: one more letter makes an ordinary function whose argument is
  // tokenized as usual.
  ExpectKinds(u"urls(x)",
              {{ctFunction, u"urls"}, {ctOpenPar, u"("}, {ctIdent, u"x"}, {ctClosePar, u")"}});
}

// Each source has to give exactly one string token, also when the closing quote is missing. A hex
// escape takes one following blank with it: "\41 x" is 0x41, 'A', then 'x', while with two blanks
// the second one stays in the text. In "\0000410" the first six digits make 'A' and the last '0'
// is an ordinary character.
TEST(CSSTokenizer, StringsAndEscapes) {
  struct {
    std::u16string Source;
    std::u16string Name;
  } cases[] = {
      {u"\"a\\\"b\"", u"a\"b"},
      {u"\"\\41 x\"", u"Ax"},  // hex escape; one blank after it belongs to it
      {u"\"\\41  x\"", u"A x"},
      {u"'it\\'s'", u"it's"},
      {u"'say \"hi\"'", u"say \"hi\""},  // the other quote is ordinary
      {u"\"a\\\\b\"", u"a\\b"},
      {u"\"a\\\r\nb\"", u"ab"},   // line continuation
      {u"\"\\0000410\"", u"A0"},  // at most six hex digits
      {u"\"\\A\"", u"\n"},
      {u"\"ab\\", u"ab"},  // backslash at the very end
      {u"\"unterminated", u"unterminated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Source));
    const auto t = Tokens(c.Source);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].CType, ctString);
    EXPECT_EQ(t[0].Name, c.Name);
  }
  // A CR ends the string and is consumed.
  ExpectKinds(u"\"ab\rcd", {{ctString, u"ab"}, {ctIdent, u"cd"}});
}

// The blank that ends a hex escape matters when the next letter is itself a hex digit. In "c\6c
// ass" the code is 6c, 'l'; without the blank the 'a' would be read as part of it.
TEST(CSSTokenizer, EscapesInNamesAndSignedNumbers) {
  // Names decode their escapes: "c\6c ass" is the class "class".
  ExpectKinds(u"p.c\\6c ass", {{ctIdent, u"p"}, {ctDelimiter, u"."}, {ctIdent, u"class"}});
  // 0x31 is the digit '1', so the name reads "10". It remains an identifier, because the type
  // follows from how the token starts in the source and not from the decoded text.
  ExpectKinds(u"\\31 0", {{ctIdent, u"10"}});  // an escape may start a name
  // 'x' is no hex digit and ends the escape "\41" by itself. "\65 dia" needs its blank, since 'd'
  // would otherwise join the code.
  ExpectKinds(u"#\\41x @m\\65 dia", {{ctHash, u"Ax"}, {ctSpace, u" "}, {ctAtKeyword, u"@media"}});
  // A backslash before a character that is not a hex digit gives that character literally, so
  // neither the dot nor the colon splits the name.
  ExpectKinds(u"a\\.b\\:c", {{ctIdent, u"a.b:c"}});
  ExpectKinds(u"\u00e9t\u00e9", {{ctIdent, u"\u00e9t\u00e9"}});  // letters beyond ASCII start names
  // A plus sign before digits belongs to the number; elsewhere it is a combinator.
  const auto t = Tokens(u"+200px +.5em a+b");
  // Enough tokens for the two indexes used below: 0 is "+200px", 1 the blank and 2 "+.5em".
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ(t[0].CType, ctDimension);
  EXPECT_FLOAT_EQ(t[0].AsFloat, 200);
  EXPECT_EQ(t[2].CType, ctDimension);
  EXPECT_FLOAT_EQ(t[2].AsFloat, 0.5f);
  ExpectKinds(u"a+b", {{ctIdent, u"a"}, {ctDelimiter, u"+"}, {ctIdent, u"b"}});
}

// Name is the text between the comment marks, blanks included. "* /" with a blank inside does not
// close a comment, so the last input runs on to its end and is still reported as one ctComment.
TEST(CSSTokenizer, Comments) {
  ExpectKinds(u"/* x */p", {{ctComment, u" x "}, {ctIdent, u"p"}});
  ExpectKinds(u"/**/", {{ctComment, u""}});
  ExpectKinds(u"/* a * / b", {{ctComment, u" a * / b"}});
}

// Positions count from 1, and EndPos is the last character of the token, not the one after it. In
// "  ab {c}  " the 'a' is character 3 and the 'b' character 4.
TEST(CSSTokenizer, PositionsAndEnd) {
  TCSSTokenizer t(u"  ab {c}  ", true);  // leading blanks are skipped at once
  ASSERT_TRUE(t.NextToken());
  EXPECT_EQ(t.Token.Name, u"ab");
  EXPECT_EQ(t.Token.StartPos, 3);
  EXPECT_EQ(t.Token.EndPos, 4);
  ASSERT_TRUE(t.NextToken());  // space
  ASSERT_TRUE(t.NextToken());
  EXPECT_EQ(t.Token.CType, ctBlockStart);
  EXPECT_EQ(t.Token.StartPos, 6);
  // A token of one character starts and ends at the same position.
  EXPECT_EQ(t.Token.EndPos, 6);
  // This read takes the "c"; the next one takes the closing brace.
  ASSERT_TRUE(t.NextToken());
  ASSERT_TRUE(t.NextToken());
  EXPECT_EQ(t.Token.CType, ctBlockEnd);
  // Trailing white space is read but reports false; only the next read sets Empty.
  EXPECT_FALSE(t.NextToken());
  EXPECT_EQ(t.Token.CType, ctSpace);
  EXPECT_FALSE(t.Empty);
  EXPECT_FALSE(t.NextToken());
  EXPECT_TRUE(t.Empty);

  // With no input at all the first read already sets Empty, so a loop like the one in Tokens ends
  // without storing anything.
  TCSSTokenizer empty(u"", true);
  EXPECT_FALSE(empty.NextToken());
  EXPECT_TRUE(empty.Empty);
}
