// Transitions in a live panel: ticks reach the panel through Qt's event loop,
// the picture fades over time, ticking stops when nothing animates, and a
// panel closed mid-animation is never touched again. The sample page's menu
// hover fades too.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include "animation/animation_thread.h"
#include "control/ht_panel.h"
#include "demo/form1.h"
#include "engine/dom/document.h"
#include "tests/control/control_test_support.h"

namespace {

// Lets the event loop run (ticks arrive as queued calls) for about Ms.
void RunEvents(int Ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < Ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(2);
  }
}

bool Animating(THtPanel& Panel) {
  TAnimationThread* T = HtAnimationThreadIfRunning();
  return T && Panel.Doc && T->IsRegistered(Panel.Doc.get());
}

struct TBlockPanel {
  std::unique_ptr<THtPanel> Panel = MakePanel(400, 300);
  TBlockPanel() {
    Panel->SetStyles({"body {margin: 0; padding: 0}"});
    Panel->SetHTML({"<style>#b {width: 200px; height: 100px; background-color: #0000ff}",
                    "#b {transition: background-color 1s} #b:hover {background-color: #ff0000}",
                    "</style><div id=b></div>"});
    Panel->viewport()->grab();  // hover starts transitions only after the first paint
  }
  QRgb Pixel() { return Panel->viewport()->grab().toImage().pixel(100, 50); }
};

}  // namespace

TEST(HtPanelAnimation, HoverFadesTheColourAndTickingStopsAtTheEnd) {
  TBlockPanel t;
  t.Panel->MouseMove(0, 100, 50);
  EXPECT_EQ(t.Pixel(), qRgb(0, 0, 255)) << "starts from the colour before the hover";
  ASSERT_TRUE(Animating(*t.Panel));

  // Sample the picture while the ticks come in: some picture lies between.
  bool between = false;
  QElapsedTimer clock;
  clock.start();
  while (Animating(*t.Panel) && clock.elapsed() < 10000) {
    RunEvents(30);
    const QRgb c = t.Pixel();
    if (qRed(c) > 20 && qBlue(c) > 20) between = true;
  }
  EXPECT_TRUE(between) << "the colour faded instead of jumping";
  EXPECT_FALSE(Animating(*t.Panel));
  EXPECT_EQ(t.Pixel(), qRgb(255, 0, 0));

  // Nothing animates: the thread posts no more ticks.
  TAnimationThread* T = HtAnimationThreadIfRunning();
  RunEvents(30);
  const uint64_t posted = T->PostedTicks();
  RunEvents(100);
  EXPECT_EQ(T->PostedTicks(), posted);
}

TEST(HtPanelAnimation, APanelClosedMidAnimationIsNeverTouched) {
  auto t = std::make_unique<TBlockPanel>();
  t->Panel->MouseMove(0, 100, 50);
  RunEvents(50);
  ASSERT_TRUE(Animating(*t->Panel));
  THtDocument* doc = t->Panel->Doc.get();
  t.reset();  // ticks may be waiting in the event queue; AddressSanitizer checks them
  TAnimationThread* T = HtAnimationThreadIfRunning();
  EXPECT_FALSE(T->IsRegistered(doc));
  RunEvents(100);
  EXPECT_EQ(T->DocCount(), 0u);
}

namespace {

TElement* FirstOfClass(THtPanel& Panel, const char16_t* Class) {
  for (TElement* e = Panel.Doc->NextElement(); e; e = e->NextElement())
    if (e->fStyleClass == Class) return e;
  return nullptr;
}

// Hovers a point inside E and samples Read while the transition runs, until
// it ends; true when some sample lay strictly between From and To (the value
// faded instead of jumping). Sampling the whole run rather than one moment
// keeps the check sound on a slow, loaded machine. Pictures of a moment
// between and of the end go to $LW_SHOT_DIR when it is set.
template <class F>
bool HoverFades(THtPanel& Panel, TElement* E, uint32_t From, uint32_t To, const char* Name, F Read) {
  const TRect r = E->SelfRects.empty() ? E->BorderRect : E->SelfRects.front();
  Panel.MouseMove(0, E->GetRealLeft() + r.Left + 4, E->GetRealTop() + r.Top + 4);
  EXPECT_TRUE(E->fStyle->CurrentPC.Contains(pcHover)) << Name;
  const QString dir = qEnvironmentVariable("LW_SHOT_DIR");
  bool between = false;
  QElapsedTimer clock;
  clock.start();
  while (Animating(Panel) && clock.elapsed() < 10000) {
    RunEvents(10);
    const uint32_t v = Read();
    if (v != From && v != To && !between) {
      between = true;
      if (!dir.isEmpty()) Panel.viewport()->grab().save(dir + "/" + Name + "_mid.png");
    }
  }
  if (!dir.isEmpty()) Panel.viewport()->grab().save(dir + "/" + Name + "_end.png");
  return between;
}

}  // namespace

TEST(HtPanelAnimation, TheSamplePageFadesMenuBackgroundsAndPanelShadowsOnHover) {
  std::unique_ptr<THtPanel> Panel = MakePanel(1100, 400);
  Panel->HTML().SetText(DemoSampleHtml());
  Panel->viewport()->grab();

  TElement* item = FirstOfClass(*Panel, u"menuitem");
  ASSERT_NE(item, nullptr);
  const uint32_t plain = item->fStyle->Background.Color;
  EXPECT_TRUE(HoverFades(*Panel, item, plain, 0xFFC8D7EFu, "menu",
                         [&] { return item->fStyle->Background.Color; }));
  EXPECT_EQ(item->fStyle->Background.Color, 0xFFC8D7EFu);

  TElement* box = FirstOfClass(*Panel, u"p");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->fStyle->BoxShadow, nullptr);
  EXPECT_TRUE(HoverFades(*Panel, box, 0xFFBBBBBBu, 0xFF5B7BB0u, "panel",
                         [&] { return box->fStyle->BoxShadow->Color; }));
  EXPECT_EQ(box->fStyle->BoxShadow->Color, 0xFF5B7BB0u);
  EXPECT_FALSE(item->fStyle->CurrentPC.Contains(pcHover));
  EXPECT_EQ(item->fStyle->Background.Color, plain) << "the menu item faded back meanwhile";
}
