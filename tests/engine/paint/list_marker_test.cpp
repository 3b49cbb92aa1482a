// The numbers of ordered list items and the texts their markers show.
#include "engine/paint/list_marker.h"

#include <gtest/gtest.h>

#include "engine/dom/document.h"
#include "utils/str_utils.h"

// Letters count without a zero digit: 26 is z, 27 is aa, and 703 = 676 + 26 + 1 gives AAA. The
// disk and none kinds expect an empty text, without even the full stop.
TEST(ListMarker, TextsOfEveryCountedKind) {
  struct {
    TListStyleType Type;
    int32_t Number;
    const char16_t* Text;
  } cases[] = {
      {lstDecimal, 1, u"1."},
      {lstDecimal, -3, u"-3."},
      {lstLowerAlpha, 1, u"a."},
      {lstLowerAlpha, 26, u"z."},
      {lstLowerAlpha, 27, u"aa."},
      {lstUpperAlpha, 703, u"AAA."},
      {lstLowerRoman, 4, u"iv."},
      {lstLowerRoman, 1994, u"mcmxciv."},
      {lstUpperRoman, 3999, u"MMMCMXCIX."},
      // Numbers a kind cannot write fall back to decimal.
      {lstUpperRoman, 4000, u"4000."},
      {lstLowerAlpha, 0, u"0."},
      {lstLowerRoman, -1, u"-1."},
      {lstDisk, 1, u""},
      {lstNone, 1, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Number);
    EXPECT_EQ(ListMarkerText(c.Type, c.Number), c.Text);
  }
}

TEST(ListMarker, NumbersFollowStartValueAndReversed) {
  THtDocument Doc;
  // In the first list value=10 renumbers b, so c follows with 11. Reversed without a start begins
  // at the item count, 3, while start=2 runs 2, 1, 0 and may reach zero. A start that is no number
  // counts from 1.
  Doc.Parse(
      u"<ol start=5><li id=a>a</li> <li id=b value=10>b</li><li id=c>c</li></ol>"
      u"<ol reversed><li id=r1>x<li id=r2>y<li id=r3>z</ol>"
      u"<ol reversed start=2><li id=s1>x<li id=s2>y<li id=s3>z</ol>"
      u"<ol start=x><li id=bad>q</ol>");
  struct {
    const char16_t* Id;
    int32_t Number;
  } cases[] = {{u"a", 5},  {u"b", 10}, {u"c", 11}, {u"r1", 3}, {u"r2", 2},
               {u"r3", 1}, {u"s1", 2}, {u"s2", 1}, {u"s3", 0}, {u"bad", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Id));
    TElement* E = Doc.GetElementbyId(c.Id);
    // A missing id ends the whole test here, before a null element reaches ListItemNumber.
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(ListItemNumber(E), c.Number);
  }
}
