// Reading generated-content values and writing counter values in list styles.
#include <gtest/gtest.h>

#include <string>

#include "css/css_token_sequence.h"
#include "engine/style/generated_content.h"
#include "tests/engine/style_test_helpers.h"
#include "utils/str_utils.h"

// Checks how counter values are written as text and how the content, counter and quotes values are
// read. The first three tests are tables: each row is turned into tokens where CSS text is read,
// passed to one function and compared with the expected result. The last test goes through
// ApplyCSS and follows the Generated pointer of a style, which is null, shared between styles or
// the style's own, depending on the declarations applied in order.
TEST(CounterText, EveryListStyleAndItsLimits) {
  // Letter styles carry on with two letters after the last one: 27 is "aa", and with 24 Greek
  // letters 25 is "αα". Values a style cannot write, such as 0 and 4000 in Roman or 20000 in
  // Georgian, come out as decimal digits. A leading zero goes between sign and digit, and Armenian
  // 1999 is written as 1000, 900, 90 and 9.
  const struct {
    TListStyleType Style;
    int32_t Value;
    const char16_t* Text;
  } Cases[] = {
      {lstDecimal, 12, u"12"},          {lstDecimal, -3, u"-3"},
      {lstDecimalLeadingZero, 7, u"07"}, {lstDecimalLeadingZero, -7, u"-07"},
      {lstDecimalLeadingZero, 12, u"12"}, {lstLowerRoman, 1999, u"mcmxcix"},
      {lstUpperRoman, 4, u"IV"},        {lstUpperRoman, 0, u"0"},
      {lstUpperRoman, 4000, u"4000"},   {lstLowerAlpha, 27, u"aa"},
      {lstUpperAlpha, 26, u"Z"},        {lstLowerAlpha, -1, u"-1"},
      {lstLowerGreek, 1, u"α"},         {lstLowerGreek, 24, u"ω"},
      {lstLowerGreek, 25, u"αα"},       {lstArmenian, 1, u"\u0531"},
      {lstArmenian, 1999, u"\u054C\u054B\u0542\u0539"},
      {lstGeorgian, 8, u"\u10F1"},      {lstGeorgian, 10000, u"\u10F5"},
      {lstGeorgian, 20000, u"20000"},   {lstDisk, 5, u"\u2022"},
      {lstCircle, 5, u"\u25E6"},        {lstSquare, 5, u"\u25AA"},
      {lstNone, 5, u""},
  };
  for (const auto& c : Cases)
    EXPECT_EQ(Utf16ToUtf8(CounterText(c.Style, c.Value)), Utf16ToUtf8(c.Text)) << c.Style << " " << c.Value;
}

TEST(GeneratedContentValues, ContentItemsAndWhatMakesThemInvalid) {
  // counter() takes a name and perhaps a list style, so a string as its second argument is
  // refused; counters() cannot do without its separator string.
  const struct {
    const char* Value;
    bool Valid;
    size_t Items;
    // Set for strings alone and for strings with a decimal page counter; a page counter in another
    // list style loses it.
    bool Plain;
  } Cases[] = {
      {"\"a\" \"b\"", true, 2, true},
      {"counter(c)", true, 1, false},
      {"counters(c, \".\", upper-roman) \"x\"", true, 2, false},
      {"attr(title)", true, 1, false},
      {"open-quote close-quote no-open-quote no-close-quote", true, 4, false},
      {"\"Page \" counter(page)", true, 2, true},  // printing fills it in
      {"counter(page, lower-roman)", true, 1, false},
      {"counter()", false, 0, false},
      {"counter(c, \".\")", false, 0, false},
      {"counters(c)", false, 0, false},
      {"counter(c, nonsense)", false, 0, false},
      {"attr(a, b)", false, 0, false},
      {"foo", false, 0, false},
      {"rect(1px)", false, 0, false},
  };
  for (const auto& c : Cases) {
    TCSSTokens T = ValueTokens(c.Value);
    TCSSTokenSequence TS(T);
    std::vector<TContentItem> Items;
    bool Plain = false;
    EXPECT_EQ(ParseContentItems(TS, Items, Plain), c.Valid) << c.Value;
    // After a refused value the items and the flag are not looked at, as nothing is promised about
    // them.
    if (!c.Valid) continue;
    EXPECT_EQ(Items.size(), c.Items) << c.Value;
    EXPECT_EQ(Plain, c.Plain) << c.Value;
  }
}

TEST(GeneratedContentValues, CounterChangesAndQuotes) {
  // A number belongs to the name before it and must be an integer, at most one per name. "none" is
  // a valid empty list by itself but not beside a name.
  const struct {
    const char* Value;
    bool Valid;
    const char* Read;  // name=value pairs
  } Cases[] = {
      {"a", true, "a=1"},       {"a 3 b", true, "a=3 b=1"}, {"a -2 b 0", true, "a=-2 b=0"},
      {"none", true, ""},       {"3 a", false, ""},         {"a 1.5", false, ""},
      {"a 1 2", false, ""},     {"a none", false, ""},      {"a \"b\"", false, ""},
  };
  for (const auto& c : Cases) {
    TCSSTokens T = ValueTokens(c.Value);
    TCSSTokenSequence TS(T);
    std::vector<TCounterChange> Changes;
    // The 1 is the value for a name without a number: "a 3 b" reads as a=3 b=1.
    EXPECT_EQ(ParseCounterChanges(TS, 1, Changes), c.Valid) << c.Value;
    if (!c.Valid) continue;
    std::string Read;
    for (const TCounterChange& C : Changes)
      Read += (Read.empty() ? "" : " ") + Utf16ToUtf8(C.Name) + "=" + std::to_string(C.Value);
    EXPECT_EQ(Read, c.Read) << c.Value;
  }
  // Quotes are strings in pairs, so one or three strings fail, as do a keyword and a number.
  for (const char* Bad : {"\"a\"", "\"a\" \"b\" \"c\"", "auto", "\"a\" 1"}) {
    TCSSTokens T = ValueTokens(Bad);
    TCSSTokenSequence TS(T);
    TQuotes Q;
    EXPECT_FALSE(ParseQuotes(TS, Q)) << Bad;
  }
  TCSSTokens T = ValueTokens("\"<\" \">\" \"(\" \")\"");
  TCSSTokenSequence TS(T);
  TQuotes Q;
  ASSERT_TRUE(ParseQuotes(TS, Q));
  EXPECT_EQ(Q.Marks.size(), 4u);
  // The marks lie flat as open, close, open, close, so index 2 opens the second level.
  EXPECT_EQ(Utf16ToUtf8(Q.Marks[2]), "(");
}

// Plain text content (every <br> has some) needs no record of its own: one
// serves every style; content with counters, a counter change or "none" after
// plain text each leave it alone.
TEST(GeneratedContentValues, PlainTextContentSharesOneRecord) {
  TElementStyle A, B, Counted, Reset, None, Changed;
  ApplyCSS(A, "content: '\\A'");
  ApplyCSS(B, "content: 'other text'");
  ASSERT_NE(A.Generated, nullptr);
  // The two texts differ, so the text itself cannot be kept in the shared record.
  EXPECT_EQ(A.Generated, B.Generated);
  EXPECT_TRUE(A.Generated->Generates);
  EXPECT_FALSE(A.Generated->HasItems);

  ApplyCSS(Counted, "content: counter(n)");
  ASSERT_NE(Counted.Generated, nullptr);
  EXPECT_NE(Counted.Generated, A.Generated);
  EXPECT_TRUE(Counted.Generated->HasItems);

  ApplyCSS(Reset, "content: 'x'");
  // The style points to the shared record at this moment and has to get one of its own before the
  // reset is added; otherwise each style with plain text would reset n.
  ApplyCSS(Reset, "counter-reset: n");
  EXPECT_NE(Reset.Generated, A.Generated);
  EXPECT_EQ(Reset.Generated->Reset.size(), 1u);
  EXPECT_TRUE(A.Generated->Reset.empty()) << "the shared record is never written";

  ApplyCSS(None, "content: 'x'");
  // "none" drops this style's pointer and must not clear Generates in the record the others still
  // use.
  ApplyCSS(None, "content: none");
  EXPECT_EQ(None.Generated, nullptr);
  EXPECT_TRUE(A.Generated->Generates);

  ApplyCSS(Changed, "content: counter(n)");
  // The way back works as well: a style with its own record returns to the shared one.
  ApplyCSS(Changed, "content: 'plain again'");
  EXPECT_EQ(Changed.Generated, A.Generated);
}
