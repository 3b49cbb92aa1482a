/*
 * Pins down exact results of the string helpers: search, tokenizing, number parsing, decoding,
 * case folding and UTF conversion. Table-driven tests run one loop over inputs and expected
 * results and name the failing input through Utf16ToUtf8, a converter that the last test checks
 * itself. EXPECT macros let such a loop go on after a failure, so one run shows every wrong row.
 * The tests share no state and can run in any order.
 */
#include "utils/str_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "utils/exceptions.h"

// The scan resumes behind each match and never rereads what it inserted; otherwise the first case
// would not end, since its replacement contains an ampersand again.
TEST(StrUtilsTest, ReplaceStr) {
  struct Case {
    std::u16string S, Old, New, Want;
  } Cases[] = {
      {u"a&&b", u"&", u"&amp;", u"a&amp;&amp;b"},
      {u"aaaa", u"aa", u"a", u"aa"},  // non-overlapping, left to right
      {u"aaa", u"aa", u"b", u"ba"},
      {u"abc", u"", u"x", u"abc"},    // empty Old
      {u"ab", u"abc", u"x", u"ab"},   // Old longer than S
      {u"xAx", u"a", u"b", u"xAx"},   // case-sensitive
      {u"a-b-c", u"-", u"", u"abc"},  // empty New
      {u"abab", u"ab", u"ab", u"abab"},
  };
  for (const Case& C : Cases) EXPECT_EQ(ReplaceStr(C.S, C.Old, C.New), C.Want) << Utf16ToUtf8(C.S);
  std::u16string S = u"a.b.c";
  ReplaceChar(S, u'.', u'/');
  EXPECT_EQ(S, u"a/b/c");
}

// The third argument is the 1-based start position, itself included: in abcb, start 2 finds the b
// at 2 and start 3 the one at 4. Zero means not found, and start 0 acts like 1.
TEST(StrUtilsTest, FindCharIsOneBased) {
  EXPECT_EQ(FindChar(u'b', u"abcb", 1), 2);
  EXPECT_EQ(FindChar(u'b', u"abcb", 2), 2);
  EXPECT_EQ(FindChar(u'b', u"abcb", 3), 4);
  EXPECT_EQ(FindChar(u'b', u"abcb", 5), 0);  // beyond the length
  EXPECT_EQ(FindChar(u'z', u"abcb", 1), 0);
  EXPECT_EQ(FindChar(u'a', u"abcb", 0), 1);
  EXPECT_EQ(FindChar(u'a', u"", 1), 0);
}

TEST(StrUtilsTest, StartsEndsWithAndStrIn) {
  EXPECT_TRUE(AnsiStartsWith(u"http://x", u"http"));
  EXPECT_FALSE(AnsiStartsWith(u"http://x", u"HTTP"));
  EXPECT_FALSE(AnsiStartsWith(u"abc", u""));
  EXPECT_FALSE(AnsiStartsWith(u"ab", u"abc"));
  EXPECT_TRUE(AnsiEndsWith(u"file.png", u".png"));
  EXPECT_FALSE(AnsiEndsWith(u"file.png", u".PNG"));
  EXPECT_FALSE(AnsiEndsWith(u"png", u"x.png"));
  EXPECT_FALSE(AnsiEndsWith(u"png", u""));
  EXPECT_TRUE(AnsiEndsWith(u"png", u"png"));

  const std::u16string Names[] = {u"td", u"th", u"tr"};
  // The number is the highest index to look at, not a count, so 2 covers all three names.
  EXPECT_TRUE(StrIn(u"th", Names, 2));
  EXPECT_TRUE(StrIn(u"tr", Names, 2));
  EXPECT_FALSE(StrIn(u"tr", Names, 1));  // High limits the search
  EXPECT_FALSE(StrIn(u"TD", Names, 2));
  EXPECT_TRUE(StrIn(u"b", {u"a", u"b"}));
  EXPECT_FALSE(StrIn(u"c", {u"a", u"b"}));
}

// Q_StrTok cuts the first token off the front of S and leaves the delimiter that ended it at the
// start of the rest. With the flag true, leading delimiters are dropped; with false they stay in
// the token, so a string of delimiters comes back whole.
TEST(StrUtilsTest, QStrTok) {
  struct Case {
    std::u16string S;
    bool Flag;
    std::u16string Token, Rest;
  } Cases[] = {
      {u"  ab cd", true, u"ab", u" cd"}, {u"  ab cd", false, u"  ab", u" cd"},
      {u"ab", true, u"ab", u""},         {u",;ab;cd", true, u"ab", u";cd"},
      {u" ,;", true, u"", u""},  // only delimiters
      {u" ,;", false, u" ,;", u""},      {u"", true, u"", u""},
  };
  for (const Case& C : Cases) {
    std::u16string S = C.S, Token = u"old";
    Q_StrTok(S, u" ,;", C.Flag, Token);
    EXPECT_EQ(Token, C.Token) << Utf16ToUtf8(C.S) << " flag " << C.Flag;
    EXPECT_EQ(S, C.Rest) << Utf16ToUtf8(C.S) << " flag " << C.Flag;
  }
  // Repeated calls walk through all tokens.
  std::u16string S = u"1, 2,,3 ", Token;
  std::vector<std::u16string> Tokens;
  // The flag must be true here, because each rest begins with the delimiter that ended the last
  // token. After "3" one blank is left, from which the next call gives an empty token and ends the
  // loop.
  for (Q_StrTok(S, u", ", true, Token); !Token.empty(); Q_StrTok(S, u", ", true, Token))
    Tokens.push_back(Token);
  EXPECT_EQ(Tokens, (std::vector<std::u16string>{u"1", u"2", u"3"}));
}

TEST(StrUtilsTest, BlankString) {
  EXPECT_TRUE(BlankString(u""));
  EXPECT_TRUE(BlankString(u"   "));
  EXPECT_FALSE(BlankString(u"\t"));
  EXPECT_FALSE(BlankString(u" \n "));
  EXPECT_FALSE(BlankString(u"  x"));
}

// A leading 0x and a trailing h are dropped, then each character adds its value to 16 times the
// sum so far. Letters past f go on counting, so z is 35 and z0 gives 35 * 16 = 560; 1- gives 16 -
// 1 = 15.
TEST(StrUtilsTest, HexToDec) {
  struct Case {
    std::u16string S;
    int32_t Want;
  } Cases[] = {
      {u"FF", 255},      {u"0xff", 255}, {u"ffh", 255}, {u"0XFFH", 255}, {u"", 0},
      {u"0x", 0},        {u"10", 16},    {u"g", 16},    {u"z0", 560},    {u"7fffffff", 0x7FFFFFFF},
      {u"ffffffff", -1},  // 32-bit wrap
      {u"-", -1},         // other characters count as -1
      {u"1-", 15},
  };
  for (const Case& C : Cases) EXPECT_EQ(HexToDec(C.S), C.Want) << Utf16ToUtf8(C.S);
  // Only the low 32 bits survive, that is the last eight digits. Both strings end in cdef0123, so
  // they must agree.
  EXPECT_EQ(HexToDec(u"123456789abcdef0123"), HexToDec(u"9abcdef0123"));  // no UB on long input
}

TEST(StrUtilsTest, IStrToFloatIsLocaleIndependent) {
  struct Case {
    std::u16string S;
    double Want;
  } Cases[] = {
      {u"1.5", 1.5},  {u"1,5", 1.5},   {u"-2.25", -2.25}, {u"+3", 3},  {u".5", 0.5}, {u",5", 0.5},
      {u"1e3", 1000}, {u"12 ", 12},    {u"12px", 0},      {u"abc", 0}, {u" 12", 0},  {u"", 0},
      {u"1,2,3", 0},  {u"1,234.5", 0}, {u"-inf", 0},      {u"+-1", 0}, {u"-", 0},    {u"1e999", 0},
  };
  // Exact comparison works because the expected values are all exact in binary. Text that does not
  // parse as a whole gives 0, as does the overflow in 1e999; a trailing blank passes, a leading
  // one does not.
  for (const Case& C : Cases) EXPECT_EQ(iStrtoFloat(C.S), C.Want) << Utf16ToUtf8(C.S);
}

TEST(StrUtilsTest, HTTPDecode) {
  struct Case {
    std::u16string S, Want;
  } Cases[] = {
      {u"a%41b", u"aAb"},
      {u"100%%", u"100%"},
      {u"my%20file.png", u"my file.png"},
      {u"a+b", u"a+b"},
      {u"%7e%7E", u"~~"},
      {u"caf%C3%A9.png", u"caf\u00E9.png"},  // UTF-8 run
      {u"%F0%9F%98%80", u"\U0001F600"},
      {u"%E9t%E9", u"\u00E9t\u00E9"},  // lone high bytes stay one character each
      {u"%C3%", u"\u00C3%"},
      {u"%zz", u"%zz"},  // not an escape: left as written
      {u"%4", u"%4"},
      {u"%4g", u"%4g"},
      {u"%", u"%"},
      {u"%%41", u"%41"},
  };
  // A run of escapes is read as UTF-8 first; high bytes that form no valid sequence become one
  // character each. A double percent sign yields one, and the scan goes on behind the pair, so
  // %%41 ends as %41 and not as A.
  for (const Case& C : Cases) EXPECT_EQ(HTTPDecode(C.S), C.Want) << Utf16ToUtf8(C.S);
}

TEST(StrUtilsTest, Base64Decode) {
  auto Bytes = [](const char* S) {
    return std::vector<uint8_t>(
        reinterpret_cast<const uint8_t*>(S),
        reinterpret_cast<const uint8_t*>(S) + std::char_traits<char>::length(S));
  };
  EXPECT_EQ(Base64DecodetoBytes(u"TWFu"), Bytes("Man"));
  EXPECT_EQ(Base64DecodetoBytes(u"TWE="), Bytes("Ma"));
  EXPECT_EQ(Base64DecodetoBytes(u"TQ=="), Bytes("M"));
  EXPECT_EQ(Base64DecodetoBytes(u"TQ"), Bytes("M"));  // missing padding
  EXPECT_EQ(Base64DecodetoBytes(u"TW\r\nFu"), Bytes("Man"));
  EXPECT_EQ(Base64DecodetoBytes(u""), Bytes(""));
  // The characters stand for 63, 62 and 60: the bits 111111 111110 111100 regroup to FF EF, and
  // the last two are dropped.
  EXPECT_EQ(Base64DecodetoBytes(u"/+8="), (std::vector<uint8_t>{0xFF, 0xEF}));
  // PNG signature, as found in data: URLs.
  EXPECT_EQ(Base64DecodetoBytes(u"iVBORw0KGgo="),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
}

TEST(StrUtilsTest, MulDivAndZeroMemory) {
  EXPECT_EQ(muldiv(10, 3, 4), 7);
  EXPECT_EQ(muldiv(-10, 3, 4), -7);                   // truncates toward zero
  EXPECT_EQ(muldiv(100000, 100000, 1000), 10000000);  // product beyond 32 bits
  EXPECT_EQ(muldiv(5, 5, 0), 0);
  // Results outside 32 bits clamp to the maximum instead of wrapping; the next case, 2147483648,
  // is just one too large.
  EXPECT_EQ(muldiv(std::numeric_limits<int32_t>::max(), 4, 1), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(muldiv(std::numeric_limits<int32_t>::min(), -1, 1),
            std::numeric_limits<int32_t>::max());

  unsigned char Buf[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ZeroMemory(Buf + 2, 4);
  EXPECT_EQ(std::vector<int>(Buf, Buf + 8), (std::vector<int>{1, 2, 0, 0, 0, 0, 7, 8}));
  ZeroMemory(nullptr, 0);
}

TEST(StrUtilsTest, StrictIntegerAndNumberText) {
  int32_t V = 5;
  EXPECT_TRUE(TryStrToInt(u" -42 ", V));
  EXPECT_EQ(V, -42);
  EXPECT_TRUE(TryStrToInt(u"-2147483648", V));
  EXPECT_EQ(V, std::numeric_limits<int32_t>::min());
  for (const char16_t* Bad : {u"", u"-", u"2147483648", u"1.0", u"12a", u"1 2", u"0x10"})
    EXPECT_FALSE(TryStrToInt(Bad, V)) << Utf16ToUtf8(Bad);
  EXPECT_EQ(StrToIntDef(u"x", 9), 9);
  // Caught by hand because the message is checked too; FAIL reports a call that returns without
  // throwing.
  try {
    StrToInt(u"a1");
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_STREQ(E.what(), "'a1' is not a valid integer value");
  }

  double D = 0;
  EXPECT_TRUE(TryStrToFloat(u"2.5e-1", D));
  EXPECT_EQ(D, 0.25);
  EXPECT_FALSE(TryStrToFloat(u"2,5", D));
  EXPECT_FALSE(TryStrToFloat(u"nan", D));

  EXPECT_EQ(IntToStr(-1234567890123LL), u"-1234567890123");
  EXPECT_EQ(FloatToStr(1.5), u"1.5");
  EXPECT_EQ(FloatToStr(2.0), u"2");
  EXPECT_EQ(FloatToStr(0.1), u"0.1");
  EXPECT_EQ(FloatToStr(-0.001), u"-0.001");
}

TEST(StrUtilsTest, CaseFoldingCompareAndTrim) {
  EXPECT_EQ(AsciiLower(u"DIV-\u00C9x"), u"div-\u00C9x");  // ASCII only
  EXPECT_EQ(AsciiUpper(u"abc\u00E9"), u"ABC\u00E9");
  EXPECT_TRUE(SameTextAscii(u"Content-Type", u"content-TYPE"));
  EXPECT_FALSE(SameTextAscii(u"abc", u"abcd"));
  EXPECT_FALSE(SameTextAscii(u"\u00E9", u"\u00C9"));
  EXPECT_LT(CompareTextAscii(u"abc", u"ABD"), 0);
  EXPECT_GT(CompareTextAscii(u"abcd", u"ABC"), 0);
  EXPECT_EQ(CompareTextAscii(u"", u""), 0);
  EXPECT_EQ(Trim(u" \t\r\nab c\n "), u"ab c");
  EXPECT_EQ(TrimLeft(u"  ab "), u"ab ");
  EXPECT_EQ(TrimRight(u"  ab "), u"  ab");
  EXPECT_EQ(Trim(u"   "), u"");
  EXPECT_EQ(Trim(u"\u00A0x\u00A0"), u"\u00A0x\u00A0");  // no-break space is content
}

TEST(StrUtilsTest, Utf8Utf16Conversion) {
  const std::u16string Text = u"a\u00E9\u20AC\U0001F600z";
  // The characters take 1, 2, 3, 4 and 1 bytes. The closing z also ends the \x80 escape, which
  // would swallow a hex digit such as a.
  const std::string Utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
  EXPECT_EQ(Utf16ToUtf8(Text), Utf8);
  EXPECT_EQ(Utf8ToUtf16(Utf8), Text);
  EXPECT_EQ(U16("abc"), u"abc");
  // Malformed UTF-8: stray continuation, truncated sequence, overlong form, encoded surrogate.
  EXPECT_EQ(Utf8ToUtf16("a\x80z"), u"a\uFFFDz");
  EXPECT_EQ(Utf8ToUtf16("a\xE2\x82z"), u"a\uFFFDz");
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
  // The encoded surrogate is replaced as one unit of three bytes, while the overlong form above
  // gives one U+FFFD per byte.
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xE2\x82"), u"\uFFFD");
  // Unpaired surrogates become U+FFFD.
  EXPECT_EQ(Utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}
