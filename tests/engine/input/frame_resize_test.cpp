// Dragging the border between two frames of a frame set.
#include <gtest/gtest.h>

#include "engine/dom/mouse_event.h"
#include "engine/elements/frame_elements.h"
#include "tests/engine/input/pointer_test_helpers.h"

namespace {

// Border box in document coordinates.
TRect Box(TPointerDoc& t, const char16_t* Id) {
  TElement* e = t.Id(Id);
  const int32_t x = e->GetRealLeft(), y = e->GetRealTop();
  return TRect{e->BorderRect.Left + x, e->BorderRect.Top + y, e->BorderRect.Right + x,
               e->BorderRect.Bottom + y};
}

TEST(FrameResize, DraggingTheEdgeMovesTheBorderBetweenTheTwoFrames) {
  struct TCase {
    const char16_t* Frames;  // style of the frames
    int32_t To;              // where the pointer is released
    int32_t AWidth;          // the first frame's margin box afterwards
  };
  const TCase Cases[] = {
      {u"", 150, 150},
      {u"", 40, 40},
      // Paddings and a margin: the margin box still ends at the pointer.
      {u"padding: 0 7px; margin-left: 3px", 150, 150},
      // Past the neighbour (or back past the own start): both keep the minimum.
      {u"", 1000, 400 - MinFrameSize},
      {u"", -50, MinFrameSize},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::to_string(C.To) + " " + Utf8(C.Frames));
    TPointerDoc t(u"<style>frame {" + std::u16string(C.Frames) +
                  u"}</style><frameset id=s cols='100,300'><frame id=a><frame id=b></frameset>");
    auto* set = dynamic_cast<TFrameSetElement*>(t.Id(u"s"));
    ASSERT_NE(set, nullptr);
    t.Move(98, 50, 0);
    t.Drag(98, 50, C.To, 50);
    EXPECT_EQ(set->Sizes, (std::vector<int32_t>{C.AWidth, 400 - C.AWidth}));
    TElement* a = t.Id(u"a");
    EXPECT_EQ(a->GetRealLeft() + a->OuterRect.Right, C.AWidth);
    TElement* b = t.Id(u"b");
    EXPECT_EQ(b->GetRealLeft() + b->OuterRect.Left, C.AWidth);
    EXPECT_EQ(b->GetRealLeft() + b->OuterRect.Right, 400);
    EXPECT_EQ(t.Doc.SizingElement, nullptr);
  }
}

TEST(FrameResize, RowsDragVerticallyAndTheLastFrameHasNoBorderToMove) {
  TPointerDoc t(u"<frameset id=s rows='100,*'><frame id=a><frame id=b></frameset>");
  auto* set = dynamic_cast<TFrameSetElement*>(t.Id(u"s"));
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->Sizes, (std::vector<int32_t>{100, 500}));
  t.Drag(200, 102, 200, 250);
  EXPECT_EQ(set->Sizes, (std::vector<int32_t>{250, 350}));
  EXPECT_EQ(Box(t, u"b"), (TRect{0, 250, 400, 600}));
  // The bottom edge of the last frame.
  t.Drag(200, 598, 200, 400);
  EXPECT_EQ(set->Sizes, (std::vector<int32_t>{250, 350}));
  EXPECT_EQ(Box(t, u"b"), (TRect{0, 250, 400, 600}));
}

TEST(FrameResize, ADraggedBorderKeepsItsPlaceInProportionWhenTheSetIsResized) {
  TPointerDoc t(u"<frameset id=s cols='50%,50%'><frame id=a><frame id=b></frameset>");
  auto* set = dynamic_cast<TFrameSetElement*>(t.Id(u"s"));
  t.Drag(199, 50, 100, 50);
  ASSERT_EQ(set->Sizes, (std::vector<int32_t>{100, 300}));
  t.Doc.DrawRect = TRect{0, 0, 800, 600};
  t.Doc.CalcSize(0);
  EXPECT_EQ(set->Sizes, (std::vector<int32_t>{200, 600}));
  EXPECT_EQ(Box(t, u"b"), (TRect{200, 0, 800, 600}));
}

TEST(FrameResize, TheResizeCursorShowsOnBothSidesOfABorderOnly) {
  TPointerDoc t(u"<frameset cols='100,300'><frame id=a><frame id=b></frameset>");
  struct TCase {
    int32_t X;
    uint16_t Cursor;
  };
  for (const TCase& C : {TCase{96, HtCursorHResize}, TCase{103, HtCursorHResize},
                         TCase{50, HtCursorDefault}, TCase{250, HtCursorDefault}}) {
    t.Move(C.X, 50, 0);
    EXPECT_EQ(t.Doc.Cursor, C.Cursor) << C.X;
  }
}

}  // namespace
