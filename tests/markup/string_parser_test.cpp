/*
 * Drives a cursor over UTF-16 text and checks both what each read returns and where it leaves the
 * cursor. Positions count from 1, and the end is one past the last character, where reading yields
 * NUL. Most tests chain several reads on one parser, so an expectation depends on the calls before
 * it, and inserting or reordering a read changes the ones that follow.
 */
#include "markup/string_parser.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CharLower, OnlyAsciiLettersChange) {
  EXPECT_EQ(CharLower(u'A'), u'a');
  EXPECT_EQ(CharLower(u'Z'), u'z');
  EXPECT_EQ(CharLower(u'a'), u'a');
  // '@' and '[' are the direct neighbours of 'A' and 'Z', so an off-by-one in the range check
  // would show here.
  EXPECT_EQ(CharLower(u'@'), u'@');
  EXPECT_EQ(CharLower(u'['), u'[');
  EXPECT_EQ(CharLower(u'\u00C4'), u'\u00C4');  // no Unicode folding
}

TEST(StringParser, CursorNeverPassesTheEnd) {
  TStringParser sp(u"ab");
  EXPECT_EQ(sp.Pos(), 1);
  EXPECT_EQ(sp.Current(), u'a');
  EXPECT_EQ(sp.Next(), u'b');
  EXPECT_EQ(sp.Next(), u'\0');
  EXPECT_TRUE(sp.Empty());
  EXPECT_EQ(sp.Next(), u'\0');
  EXPECT_EQ(sp.Pos(), 3);
  // Skip clamps in both directions: for "ab" the cursor stays between 1 and 3.
  sp.Skip(-10);
  EXPECT_EQ(sp.Pos(), 1);
  sp.Skip(100);
  EXPECT_EQ(sp.Pos(), 3);
  EXPECT_EQ(*sp.PTail(), u'\0');
  EXPECT_EQ(sp.Tail(), u"");

  TStringParser empty(u"");
  EXPECT_TRUE(empty.Empty());
  EXPECT_EQ(empty.CharPos(u'a'), 0);
  EXPECT_EQ(empty.ReadWord(), u"");
  EXPECT_EQ(empty.ReadInt(), 0);
}

TEST(StringParser, EmbeddedNulEndsTheText) {
  std::u16string text = u"ab";
  // The NUL is appended on its own because a literal containing it would be cut off there when
  // converted from a pointer.
  text += u'\0';
  text += u"cd";
  TStringParser sp(text);
  EXPECT_EQ(sp.Tail(), u"ab");
  sp.Skipto(u'c');
  EXPECT_TRUE(sp.Empty());
}

TEST(StringParser, SkipAndSearch) {
  TStringParser sp(u" \t\r\nx=y");
  sp.SkipBlanks();
  EXPECT_EQ(sp.Current(), u'x');
  // CharPos counts from the cursor, not from the start of the text: x is the fifth character but
  // gives 1. That leaves 0 free to mean not found.
  EXPECT_EQ(sp.CharPos(u'x'), 1);
  EXPECT_EQ(sp.CharPos(u'y'), 3);
  EXPECT_EQ(sp.CharPos(u'q'), 0);
  sp.Skipto(u'=');
  EXPECT_EQ(sp.Current(), u'=');
  sp.Skipto(u'#');
  EXPECT_TRUE(sp.Empty());
}

TEST(StringParser, StartsWithFoldsOnlyTheText) {
  TStringParser sp(u"</STYLE>");
  // The argument has to be given in lower case, since it is compared as it stands.
  EXPECT_TRUE(sp.StartsWith(u"</style>"));
  EXPECT_TRUE(sp.StartsWith(u"</st"));
  EXPECT_FALSE(sp.StartsWith(u"</style>x"));
  EXPECT_EQ(sp.Pos(), 1);
}

TEST(StringParser, ReadWordConsumesOneDelimiter) {
  TStringParser sp(u"  rgb(1,2) last");
  EXPECT_EQ(sp.ReadWord(), u"rgb");
  EXPECT_EQ(sp.Current(), u'1');
  EXPECT_EQ(sp.ReadWord(), u"1");
  EXPECT_EQ(sp.ReadWord(), u"2");
  std::u16string out;
  EXPECT_EQ(sp.ReadWord(out), u"last");  // ')' went with "2", the blank is skipped
  EXPECT_EQ(out, u"last");
  EXPECT_TRUE(sp.Empty());
}

TEST(StringParser, ReadParamKeepsTheDelimiter) {
  TStringParser sp(u"(a b, c)");
  EXPECT_EQ(sp.ReadParam(), u"a b");
  EXPECT_EQ(sp.Current(), u',');
  // The delimiter left by the previous call is skipped first. At the final ')' nothing follows it,
  // so the last read is empty and reaches the end.
  EXPECT_EQ(sp.ReadParam(), u" c");  // blanks after the ',' are kept
  EXPECT_EQ(sp.Current(), u')');
  EXPECT_EQ(sp.ReadParam(), u"");
  EXPECT_TRUE(sp.Empty());
}

TEST(StringParser, ReadtoChar) {
  TStringParser a(u"  a b , c");
  EXPECT_EQ(a.ReadtoChar(u',', true), u"a b");
  EXPECT_EQ(a.Current(), u' ');
  EXPECT_EQ(a.Tail(), u" c");

  TStringParser b(u",,x,y");
  std::u16string out;
  // With false the closing ',' stays unread, whereas true consumed it above. Leading delimiters do
  // not end the read but become part of the result.
  EXPECT_EQ(b.ReadtoChar(u',', out, false), u",,x");
  EXPECT_EQ(out, u",,x");
  EXPECT_EQ(b.Tail(), u",y");

  TStringParser c(u"tail");
  EXPECT_EQ(c.ReadtoChar(u';', true), u"tail");
  EXPECT_TRUE(c.Empty());
}

TEST(StringParser, ReadtoCharsStopsAtTheSet) {
  TStringParser sp(u"  abc\u0101;d");
  EXPECT_EQ(sp.ReadtoChars(TCharSet(";,")), u"abc\u0101");
  EXPECT_EQ(sp.Current(), u';');
  TCharSet set(";");
  EXPECT_FALSE(set.Contains(u'\u013B'));  // 0x13B shares its low byte with ';'
}

TEST(StringParser, Numbers) {
  struct Case {
    const char16_t* text;
    int32_t value;
    char16_t next;
  };
  // Blanks, commas and plus signs before the number are passed over. A minus without digits is
  // consumed and gives 0. 4294967297 is 2^32 + 1, hence 1.
  const Case ints[] = {
      {u"  42px", 42, u'p'}, {u", 7", 7, u'\0'},  {u"+-3", -3, u'\0'},   {u"-x", 0, u'x'},
      {u"", 0, u'\0'},       {u"12.5", 12, u'.'}, {u"4294967297", 1, 0},  // wraps at 32 bits
  };
  for (const Case& c : ints) {
    TStringParser sp(c.text);
    EXPECT_EQ(sp.ReadInt(), c.value);
    EXPECT_EQ(sp.Current(), c.next);
  }
  TStringParser hex(u"fF zz");
  EXPECT_EQ(hex.ReadHex(), 255);
  EXPECT_EQ(hex.ReadHex(), 0);
  EXPECT_EQ(hex.Current(), u'z');
  TStringParser neg(u"-1a");
  // The sign applies to the whole number: -(1 * 16 + 10).
  EXPECT_EQ(neg.ReadHex(), -26);
}

TEST(StringParser, ReadNum) {
  TStringParser a(u"-12.5px");
  EXPECT_FLOAT_EQ(a.ReadNum(), -12.5f);
  EXPECT_EQ(a.Current(), u'p');
  TStringParser b(u"1e3");
  // Exponents are not read, so the cursor stops at the e.
  EXPECT_FLOAT_EQ(b.ReadNum(), 1.0f);
  EXPECT_EQ(b.Current(), u'e');
  TStringParser c(u".25, 3.");
  EXPECT_FLOAT_EQ(c.ReadNum(), 0.25f);
  EXPECT_FLOAT_EQ(c.ReadNum(), 3.0f);
  EXPECT_TRUE(c.Empty());
  // Long numbers keep their value instead of wrapping.
  TStringParser d(u"0.1234567890123 5000000000");
  EXPECT_FLOAT_EQ(d.ReadNum(), 0.1234567890123f);
  EXPECT_FLOAT_EQ(d.ReadNum(), 5e9f);
  // 400 digits exceed the range of even a double, yet the result must not become infinite.
  TStringParser e(std::u16string(400, u'9'));
  EXPECT_TRUE(std::isfinite(e.ReadNum()));
}

TEST(StringParser, SkipEndBlanks) {
  TStringParser sp(u"ab \t \r\n");
  sp.Skip(6);
  sp.SkipEndBlanks();
  // Line feed, carriage return and space are removed from the end, and the tab stops the trimming.
  // The cursor stood at 7, beyond the shortened text, and is pulled back to its new end, 5.
  EXPECT_EQ(sp.Text(), u"ab \t");
  EXPECT_EQ(sp.Pos(), 5);
  EXPECT_TRUE(sp.Empty());

  TStringParser one(u" ");
  one.SkipEndBlanks();
  EXPECT_EQ(one.Text(), u" ");  // the first character stays
}
