#include "css/css_color.h"

#include <gtest/gtest.h>

#include "css/css_parser.h"
#include "css/css_token_sequence.h"
#include "utils/str_utils.h"

namespace {

// The value tokens of one declaration, as the parser stores them.
TCSSTokens ValueOf(const std::u16string& Value) {
  TCSSParser p(u"x { v: " + Value + u" }");
  EXPECT_TRUE(p.NextSection());
  EXPECT_EQ(p.Section->Values.size(), 1u);
  return p.Section->Values.empty() ? TCSSTokens{} : p.Section->Values[0].Value;
}

}  // namespace

TEST(CSSColor, HexAndNameStrings) {
  struct {
    const char16_t* Text;
    uint32_t Color;
  } cases[] = {
      {u"#0f8", 0xFF00FF88},
      {u"#0F8", 0xFF00FF88},
      {u"#80ff0000", 0x80FF0000},
      {u"#123456", 0xFF123456},
      {u"#1234567", 0xFF123456},
      {u"#80ff0000ff", 0x80FF0000},
      {u"#12345", 0},
      {u"#12", 0},
      {u"#", 0},
      {u"#zz0", 0xFF000000},
      {u"RED", 0xFFFF0000},
      {u"", 0xFF000000},
      {u"transparent", NoColor},
      {u"none", NoColor},
      {u"Transparent", 0},
      {u"grey", 0xFF808080},
      {u"Gray", 0xFF808080},
      {u"YellowGreen", 0xFF9ACD32},
      {u"aliceblue", 0xFFF0F8FF},
      {u"lightgoldenrodyellow", 0xFFFAFAD2},
      {u"DarkGrey", 0},
      {u"RebeccaPurple", 0},
      {u"notacolour", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Text));
    EXPECT_EQ(htmlHextoColor(c.Text), c.Color);
  }
  EXPECT_EQ(ColorNameCount(), 141);
  EXPECT_EQ(HtStringtoColor(u"#fff"), 0u);
}

TEST(CSSColor, ReadColorNotations) {
  struct {
    const char16_t* Value;
    uint32_t Color;
  } cases[] = {
      {u"rgb(255, 0, 0)", 0xFFFF0000},
      {u"rgba(0,0,255,0.5)", 0x800000FF},      // 127.5 rounds to even: 128
      {u"rgb(100%, 50%, 0%)", 0xFFFF8000},     // 127.5 rounds to 128
      {u"rgba(10, 20, 30, 50%)", 0x800A141E},  // percentage alpha
      {u"rgb(300, -5, 0)", 0xFFFF0000},        // components saturate
      {u"rgba(0, 0, 0, 2)", 0xFF000000},       // alpha saturates too
      {u"rgba(1, 2, 3, 0, 9)", 0x00010203},    // extra components are ignored
      {u"rgb(1, 2)", 0x00000102},              // too few: no alpha added
      {u"rgb(99999999999999999999999999999999999999999, 0, 0)", 0xFFFF0000},
      {u"#0f8", 0xFF00FF88},  // filled in by the parser
      {u"red", 0xFFFF0000},
      {u"transparent", NoColor},
      {u"RGB(1, 2, 3)", 0xFF010203},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Value));
    TCSSTokens tokens = ValueOf(c.Value);
    ASSERT_FALSE(tokens.empty());
    TCSSTokenSequence ts(tokens);
    uint32_t color = 0x12345678;
    ASSERT_TRUE(ts.ReadColor(color));
    EXPECT_EQ(color, c.Color);
  }
  // What is not a colour here leaves the colour as it was: an unknown name or
  // function (var() before substitution, a typing slip) must not paint
  // transparent. A function is passed over whole.
  for (const char16_t* v : {u"nosuchcolour", u"currentColor", u"var(--fg)", u"hsl(1, 2%, 3%)",
                            u"color-mix(in srgb, rgb(1, 2, 3) 50%, red)"}) {
    SCOPED_TRACE(Utf16ToUtf8(v));
    TCSSTokens tokens = ValueOf(v);
    TCSSTokenSequence ts(tokens);
    uint32_t color = 0x12345678;
    EXPECT_FALSE(ts.ReadColor(color));
    EXPECT_EQ(color, 0x12345678u);
    if (tokens[0].CType == ctFunction) {
      ASSERT_NE(ts.T, nullptr);
      EXPECT_EQ(ts.Index, ts.Count - 1) << "stops on the function's own ')'";
    }
  }
}

TEST(CSSColor, ReadColorStopsOnClosingParenthesis) {
  TCSSTokens tokens = ValueOf(u"rgb(1,2,3) solid");
  TCSSTokenSequence ts(tokens);
  uint32_t color = 0;
  ASSERT_TRUE(ts.ReadColor(color));
  ASSERT_NE(ts.T, nullptr);
  EXPECT_EQ(ts.T->CType, ctClosePar);
  ASSERT_TRUE(ts.Next(1));
  EXPECT_EQ(ts.T->Name, u"solid");
  // An identifier that names no colour is no colour.
  color = 5;
  EXPECT_FALSE(ts.ReadColor(color));
  EXPECT_EQ(color, 5u);
  // A token that cannot start a colour leaves everything unchanged.
  color = 7;
  tokens = ValueOf(u"12px");
  TCSSTokenSequence ts2(tokens);
  EXPECT_FALSE(ts2.ReadColor(color));
  EXPECT_EQ(color, 7u);
}

TEST(CSSColor, ColourNamesAreCachedInTheStoredToken) {
  TCSSTokens tokens = ValueOf(u"red bogus");
  EXPECT_EQ(tokens[0].Color(), 0u);
  EXPECT_FLOAT_EQ(tokens[0].AsFloat, 0);
  TCSSTokenSequence ts(tokens);
  uint32_t color = 0;
  ts.ReadColor(color);
  EXPECT_EQ(tokens[0].Color(), 0xFFFF0000u);
  EXPECT_FLOAT_EQ(tokens[0].AsFloat, 0);  // numbers read from the token stay 0
  // A failed lookup is cached as 1 and reads as no colour every time.
  ts.Next(1);
  color = 9;
  EXPECT_FALSE(ts.ReadColor(color));
  EXPECT_EQ(tokens[1].Color(), 1u);
  EXPECT_FALSE(ts.ReadColor(color));
  EXPECT_EQ(color, 9u);
  // The cache is what is read: a stored colour wins over the name.
  tokens[0].SetColor(0xFF0000FF);
  TCSSTokenSequence again(tokens);
  again.ReadColor(color);
  EXPECT_EQ(color, 0xFF0000FFu);
}

TEST(CSSTokenSequence, CursorAndErrors) {
  TCSSTokens none;
  try {
    TCSSTokenSequence ts(none);
    FAIL() << "expected ECSSParserError";
  } catch (const ECSSParserError& e) {
    EXPECT_STREQ(e.what(), "No tokens in array");
  }

  TCSSTokens tokens = ValueOf(u"a b");
  TCSSTokenSequence ts(tokens);
  EXPECT_EQ(ts.Count, 2);
  EXPECT_EQ(ts.T->Name, u"a");
  EXPECT_TRUE(ts.Next(1));
  EXPECT_EQ(ts.T->Name, u"b");
  EXPECT_FALSE(ts.Eof);
  EXPECT_FALSE(ts.Next(1));
  EXPECT_EQ(ts.T, nullptr);
  EXPECT_TRUE(ts.Eof);
  uint32_t color = 5;
  EXPECT_FALSE(ts.ReadColor(color));  // past the end
  // Stepping before the start is also outside the array.
  TCSSTokenSequence back(tokens);
  EXPECT_FALSE(back.Next(-1));
  EXPECT_EQ(back.T, nullptr);
}

TEST(CSSValue, AsString) {
  TCSSParser p(u"p { color: red !important; margin: 1px 2px }");
  ASSERT_TRUE(p.NextSection());
  ASSERT_EQ(p.Section->Values.size(), 2u);
  EXPECT_EQ(p.Section->Values[0].AsString(), u"color: red;");
  EXPECT_TRUE(p.Section->Values[0].Important);
  EXPECT_EQ(p.Section->Values[1].AsString(), u"margin: 1px2px;");
}
