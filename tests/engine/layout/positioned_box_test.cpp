// Positioned boxes on the headless platform (a character is 8 px wide, a line
// 22 px high): the rules that need a second pass or text to show. The common
// shapes are data cases (tests/data/layout/abspos_*.html).
#include <gtest/gtest.h>

#include <string>

#include "engine/dom/document.h"
#include "tests/engine/laid_out_document.h"
#include "utils/str_utils.h"

namespace {

TEST(PositionedBox, StaticPositionHoldsAtEveryWidth) {
  // Layout writes a block display into the style of absolute boxes: a second
  // pass must still know that #i was inline-level.
  TLaidOut t(
      u"<div style=\"margin-left: 40px\">abc<span id=\"i\" style=\"position: absolute; width: "
      u"5px; height: 5px\"></span><div id=\"b\" style=\"position: absolute; width: 5px; height: "
      u"5px\"></div>def</div><div style=\"margin: 30px 0 0 20px\"><div id=\"fx\" "
      u"style=\"position: fixed; width: 5px; height: 5px\"></div></div>");
  for (int32_t width : {400, 300}) {
    SCOPED_TRACE(width);
    t.Layout(width);
    EXPECT_EQ(t.Box(u"i"), (TRect{40 + 3 * 8, 0, 40 + 3 * 8 + 5, 5})) << "at the pen after abc";
    EXPECT_EQ(t.Box(u"b"), (TRect{40, 22, 45, 27})) << "block-level: below the line";
    // A fixed box is placed in the viewport: its container's offsets count.
    EXPECT_EQ(t.Box(u"fx"), (TRect{20, 22 + 30, 25, 22 + 30 + 5}));
  }
}

TEST(PositionedBox, AutoWidthShrinksToFitTheRoomLeft) {
  // "aaaa bbbb": preferred 9 x 8 = 72, preferred minimum 4 x 8 = 32.
  struct TCase {
    const char16_t* Offsets;
    TRect Expected;
  } Cases[] = {
      {u"left: 10px", TRect{10, 0, 82, 22}},
      {u"right: 10px", TRect{400 - 10 - 72, 0, 400 - 10, 22}},
      {u"left: 350px", TRect{350, 0, 400, 44}},  // 50 px of room: wraps there
      {u"top: 0", TRect{0, 0, 72, 22}},          // static left, room to the frame's edge
  };
  for (const TCase& C : Cases) {
    TLaidOut t(u"<div id=\"a\" style=\"position: absolute; " + std::u16string(C.Offsets) +
               u"\">aaaa bbbb</div>");
    EXPECT_EQ(t.Box(u"a"), C.Expected) << Utf16ToUtf8(C.Offsets);
  }
}

TEST(PositionedBox, RelativeOffsetsMoveWithoutNarrowingInStandardsMode) {
  const std::u16string html =
      u"<style>body { margin: 0 }</style><div id=\"l\" style=\"position: relative; left: 20px; "
      u"right: 50px; height: 5px\"></div>"
      u"<div id=\"rb\" style=\"position: relative; right: 20px; bottom: 5px; height: 5px\"></div>"
      u"<div style=\"direction: rtl\"><div id=\"ref\" style=\"width: 100px; height: 5px\"></div>"
      u"<div id=\"rtl\" style=\"position: relative; left: 10px; right: 30px; width: 100px; "
      u"height: 5px\"></div></div>";
  TLaidOut engine(html), standards(html, 400, 300, true);
  // The engine's own rule: left and right narrow an auto-width relative box.
  EXPECT_EQ(engine.Box(u"l"), (TRect{20, 0, 20 + 400 - 20 - 50, 5}));
  EXPECT_EQ(standards.Box(u"l"), (TRect{20, 0, 420, 5}));
  EXPECT_EQ(standards.Box(u"rb"), (TRect{-20, 0, 380, 5})) << "right and bottom: left and up";
  for (TLaidOut* t : {&engine, &standards}) {
    // In a right-to-left container right wins over left.
    EXPECT_EQ(t->Box(u"rtl").Left - t->Box(u"ref").Left, -30);
  }
}

}  // namespace
