// Dragging elements, resizing boxes by their edges, finding the element at a
// point, and pointer input that arrives out of order or far away.
#include <gtest/gtest.h>

#include <climits>

#include "engine/input/pointer_tracking.h"
#include "tests/engine/input/pointer_test_helpers.h"

namespace {

TEST(Dragging, ALinkDraggedPastTheThresholdFollowsThePointerAndIsNotClicked) {
  struct TCase {
    const char16_t* Draggable;
    int32_t Move;
    bool Moved;
  };
  // More than 10 units starts the drag; a link that cannot be dragged is
  // clicked wherever it is released on itself.
  const TCase Cases[] = {{u" draggable=true style='", 11, true},
                         {u" draggable=true style='", 10, false},
                         {u" style='draggable: true; ", 11, true},
                         {u" draggable=yes style='", 11, false}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(Utf8(C.Draggable) + " " + std::to_string(C.Move));
    // Each case string ends inside an open style attribute, so the declarations added here
    // continue that same attribute. The third row can thus put draggable in the style, while the
    // others set it as an attribute of its own.
    TPointerDoc t(u"<a id=d href=x" + std::u16string(C.Draggable) +
                  u"display:block; width:50px; height:50px; margin-left:20px'></a>");
    TElement* d = t.Id(u"d");
    ASSERT_NE(d, nullptr);
    const int32_t left = d->GetRealLeft();
    t.Move(30, 20, 0);
    t.Press(30, 20);
    t.Move(30 + C.Move, 20);
    // The threshold is strict: from the press at x = 30, a move to 41 starts the drag and a move
    // to 40 does not. The value "yes" does not make the link draggable, so its 11 units leave it
    // in place.
    EXPECT_EQ(d->Flags.Contains(efDragMoved), C.Moved);
    if (C.Moved) {
      EXPECT_EQ(t.Doc.DragElement, d);
      // DragX is the travel since the press, 41 - 30 = 11, and GetRealLeft already includes it.
      EXPECT_EQ(d->Rare().DragX, C.Move);
      EXPECT_EQ(d->GetRealLeft(), left + C.Move);
      EXPECT_GT(d->fStyle->ZIndex, 0) << "painted above the flow while dragged";
    }
    // The release at x = 40 or 41 is still on the 50 px wide link, so a missing click comes from
    // the drag and not from leaving the link.
    t.Release(30 + C.Move, 20);
    // The two-event list needs its parentheses: the preprocessor would otherwise split the macro's
    // arguments at the comma between the braces.
    EXPECT_EQ(t.Events, C.Moved ? std::vector<std::string>{"enter d"}
                                : (std::vector<std::string>{"enter d", "click d"}));
    // Dropped: back in its place and layer, nothing left tracking.
    EXPECT_EQ(t.Doc.DragElement, nullptr);
    EXPECT_FALSE(d->Flags.Contains(efDrag));
    EXPECT_EQ(d->GetRealLeft(), left);
    EXPECT_EQ(d->fStyle->ZIndex, 0);
  }
}

TEST(Dragging, GetElementAtPrefersTheLaterOfEqualLayersAndFilters) {
  TPointerDoc t(
      u"<div id=a class='box one' style='position:absolute; left:0; top:0; width:50px; "
      u"height:50px'></div>"
      u"<div id=b class=box style='position:absolute; left:20px; top:0; width:50px; "
      u"height:50px'><span id=s>x</span></div>");
  TElement* a = t.Id(u"a");
  TElement* b = t.Id(u"b");
  // The boxes span x 0 to 50 and 20 to 70, so x = 30 lies in both and the later one wins, while x
  // = 10 lies in the first alone.
  EXPECT_EQ(t.Doc.GetElementAt(30, 10, u"div"), b);
  EXPECT_EQ(t.Doc.GetElementAt(10, 10, u"div"), a);
  // The class filter passes over the upper box and finds the one beneath it. One word of the class
  // list "box one" is enough to match.
  EXPECT_EQ(t.Doc.GetElementAt(30, 10, u"", u"one"), a);
  EXPECT_EQ(t.Doc.GetElementAt(30, 10, u"p"), nullptr);
  EXPECT_EQ(t.Doc.GetElementAt(5000, 5000, u"div"), nullptr);
}

// A 100 x 40 box at the page's top left whose right edge is at x = 100.
const char16_t* const Resizable =
    u"<div id=r style='resize:both; width:100px; height:40px'>x</div><p>after</p>";

TEST(Resizing, APressWithinTenUnitsOfTheEdgeGrabsIt) {
  struct TCase {
    int32_t X, Y;
    bool H, V;
  };
  // The distance must be under ten on either side of an edge. For the right edge at 100, x = 91
  // and x = 109 grab and x = 90 does not; for the bottom edge at 40, y = 31 grabs and y = 30 does
  // not. The last row is near the right edge's x but far below the box, so it grabs nothing.
  const TCase Cases[] = {{91, 20, true, false},  {90, 20, false, false}, {109, 20, true, false},
                         {50, 31, false, true},  {50, 30, false, false}, {95, 35, true, true},
                         {95, 400, false, false}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::to_string(C.X) + "," + std::to_string(C.Y));
    TPointerDoc t(Resizable);
    TElement* r = t.Id(u"r");
    t.Press(C.X, C.Y);
    EXPECT_EQ(r->Flags.Contains(efHSizeTracking), C.H);
    EXPECT_EQ(r->Flags.Contains(efVSizeTracking), C.V);
    EXPECT_EQ(t.Doc.SizingElement, C.H || C.V ? r : nullptr);
    t.Release(C.X, C.Y);
    EXPECT_EQ(t.Doc.SizingElement, nullptr);
    EXPECT_FALSE(r->Flags.Contains(efHSizeTracking) || r->Flags.Contains(efVSizeTracking));
  }
}

TEST(Resizing, DraggingTheEdgesResizesTheBoxAndTheLayoutFollows) {
  TPointerDoc t(Resizable);
  TElement* r = t.Id(u"r");
  // The paragraph has no id, so it is reached through the second text run; the first is the "x"
  // inside the box.
  TElement* after = t.Runs()[1]->GetParentElement();
  ASSERT_EQ(after->fTag, u"p");
  const int32_t afterTop = after->GetRealTop() + after->OuterRect.Top;
  t.Press(98, 38);
  t.Move(150, 60);
  // The size follows the pointer's position, not its travel: the press was 2 px inside the edge,
  // yet the width becomes 150 and not 100 + 52 = 152.
  EXPECT_EQ(r->Rare().FUserWidth, 150);
  EXPECT_EQ(r->Rare().FUserHeight, 60);
  EXPECT_EQ(r->BorderRect.Width(), 150);
  EXPECT_EQ(r->BorderRect.Height(), 60);
  // The box grew from 40 to 60 high, which pushes the paragraph down by the same 20.
  EXPECT_EQ(after->GetRealTop() + after->OuterRect.Top, afterTop + 20);
  EXPECT_EQ(t.Doc.Cursor, HtCursorVResize);  // while tracking both, the later rule wins
  // The pointer can go anywhere while the edge is held; the size stays at least 1.
  t.Move(-50, -50);
  EXPECT_EQ(r->Rare().FUserWidth, 1);
  t.Release(-50, -50);
  t.Move(120, 20, 0);
  EXPECT_EQ(r->Rare().FUserWidth, 1);  // released: moves no longer resize
}

TEST(Resizing, TheCursorShowsNearAResizableEdge) {
  struct TCase {
    const char16_t* Resize;
    int32_t X, Y;
    uint16_t Cursor;
  };
  // The cursor changes within 6 px inside the edge, a narrower zone than the one in which a press
  // grabs: x = 94 shows it and 93 does not. An edge counts only if the resize value covers its
  // axis, so y = 38 near the bottom does nothing for "horizontal".
  const TCase Cases[] = {{u"horizontal", 94, 10, HtCursorHResize},
                         {u"horizontal", 93, 10, HtCursorDefault},
                         {u"horizontal", 50, 38, HtCursorDefault},
                         {u"vertical", 50, 34, HtCursorVResize},
                         {u"none", 99, 39, HtCursorDefault}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(Utf8(C.Resize) + " " + std::to_string(C.X) + "," + std::to_string(C.Y));
    TPointerDoc t(u"<div style='resize:" + std::u16string(C.Resize) +
                  u"; width:100px; height:40px'></div>");
    t.Move(C.X, C.Y, 0);
    EXPECT_EQ(t.Doc.Cursor, C.Cursor);
  }
}

TEST(Resizing, ATableCellKeepsTheWidthTheUserGaveIt) {
  TPointerDoc t(
      u"<table><tr><td id=c style='resize:horizontal; width:60px'>cell</td><td>b</td></tr>"
      u"</table>");
  TElement* c = t.Id(u"c");
  ASSERT_NE(c, nullptr);
  // The edge is taken from the laid-out cell because the table decides where the cell ends up.
  const int32_t edge = c->GetRealLeft() + c->OuterRect.Right;
  const int32_t y = c->GetRealTop() + c->OuterRect.Top + 5;
  t.Press(edge - 3, y);
  ASSERT_EQ(t.Doc.SizingElement, c);
  t.Move(edge + 40, y);
  t.Release(edge + 40, y);
  EXPECT_GT(c->Rare().FUserWidth, 60);
  // The table's layout has to take over the user's width as it is, without redistributing it among
  // the columns.
  EXPECT_EQ(c->InnerWidth, c->Rare().FUserWidth);
}

TEST(PointerInput, FarAwayAndUnpairedEventsChangeNothing) {
  TPointerDoc t(u"<p><a id=l href=x>link</a> text</p>");
  // The extremes are halved because the loop negates v, and -INT_MIN does not fit in an int.
  for (int32_t v : {INT_MIN / 2, -100000, 100000, INT_MAX / 2}) {
    t.Move(v, v, 0);
    t.Press(v, -v);
    t.Move(-v, v);
    t.Release(v, v);
  }
  // A release that no press came before.
  t.Release(5, 5);
  EXPECT_EQ(t.Events, std::vector<std::string>{});
  EXPECT_EQ(t.Doc.DragElement, nullptr);
  EXPECT_EQ(t.Doc.SizingElement, nullptr);
  EXPECT_TRUE(t.Doc.Selection.Empty());
  // A press without a matching release on the link must not leave it in the active state.
  EXPECT_FALSE(t.Id(u"l")->fStyle->CurrentPC.Contains(pcActive));
}

TEST(PointerInput, ReplacingTheTreeDuringADragOrSelectionEndsThem) {
  const std::u16string Page =
      u"<div id=box><a id=d href=x draggable=true style='display:block; width:50px; "
      u"height:50px'></a><p>Some text</p></div>";
  {
    SCOPED_TRACE("children replaced");
    TPointerDoc t(Page);
    t.Press(10, 10);
    t.Move(40, 40);
    ASSERT_NE(t.Doc.DragElement, nullptr);
    // The drag is already running, so the selection is set directly. Both now refer to elements
    // inside the box, which the next call replaces; neither may keep pointing at them.
    t.Doc.Selection = TDocSelection{t.Runs()[0], t.Runs()[0], 1, 3};
    t.Id(u"box")->SetInnerHTML(u"<p>new</p>");
    EXPECT_EQ(t.Doc.DragElement, nullptr);
    EXPECT_TRUE(t.Doc.Selection.Empty());
    // The new children need styles and a layout before the following pointer events can be matched
    // against them.
    t.Doc.CalcStyle(t.Doc.Styles.get());
    t.Doc.Recalc();
    t.Move(60, 60);
    t.Release(60, 60);
    // Entered before the replacement; nothing is clicked or entered after it.
    EXPECT_EQ(t.Events, (std::vector<std::string>{"enter d", "enter box"}));
  }
  {
    SCOPED_TRACE("document parsed again");
    TPointerDoc t(Page);
    t.Press(10, 10);
    t.Move(40, 40);
    t.Doc.Parse(u"<p>other page</p>");
    t.Doc.CalcSize(0);
    EXPECT_EQ(t.Doc.DragElement, nullptr);
    // Further moves and the late release belong to a press on the old page and must not start a
    // drag on the new one.
    t.Move(60, 60);
    t.Release(60, 60);
    EXPECT_EQ(t.Doc.DragElement, nullptr);
  }
}

}  // namespace
