// A frame set in an active panel: the resize cursor on the border, and a drag
// of the border that resizes both frames.
#include <gtest/gtest.h>

#include <QImage>

#include "control/ht_panel.h"
#include "engine/dom/document.h"
#include "tests/control/control_test_support.h"

namespace {

constexpr int32_t Left = 1 << ssLeft;

TEST(HtPanelFrames, DraggingTheBorderResizesBothFrames) {
  auto panel = MakePanel(400, 300);
  panel->SetStyles(
      {"body {margin: 0; padding: 0} #a {background: #ff0000} "
       "#b {background: #0000ff}"});
  panel->SetHTML({"<frameset cols=\"100,*\"><frame id=a><frame id=b></frameset>"});
  QImage before = panel->viewport()->grab().toImage();
  EXPECT_EQ(before.pixel(150, 100), 0xFF0000FFu);

  panel->MouseMove(0, 97, 100);
  EXPECT_EQ(panel->viewport()->cursor().shape(), Qt::SizeHorCursor);
  panel->MouseDown(Qt::LeftButton, Left, 97, 100);
  panel->MouseMove(Left, 150, 120);  // a resize, not a touch scroll
  panel->MouseMove(Left, 200, 120);
  panel->MouseUp(Qt::LeftButton, 0, 200, 120);

  TElement* a = panel->Doc->GetElementbyId(u"a");
  TElement* b = panel->Doc->GetElementbyId(u"b");
  EXPECT_EQ(a->BorderRect.Width(), 200);
  EXPECT_EQ(b->BorderRect.Left, 200);
  EXPECT_EQ(b->BorderRect.Width(), 200);
  EXPECT_EQ(panel->OffsetY, 0);
  const QImage after = panel->viewport()->grab().toImage();
  EXPECT_EQ(after.pixel(150, 100), 0xFFFF0000u);
  EXPECT_EQ(after.pixel(250, 100), 0xFF0000FFu);
}

}  // namespace
