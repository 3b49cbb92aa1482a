// THtPanel: building, sizing, zoom, scrolling, painting and pointer forwarding.
#include "control/ht_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "engine/dom/document.h"
#include "tests/control/control_test_support.h"

namespace {

// Shift states travel as bit masks with one bit per enumerator, so a held left button is 1 shifted
// by ssLeft.
constexpr int32_t Left = 1 << ssLeft;

TEST(HtPanel, NewPanelHasItsCreationDefaultsAndNoDocument) {
  // Constructed directly instead of through MakePanel, so the values checked are the constructor's
  // own.
  THtPanel panel;
  EXPECT_EQ(panel.ContentScale(), 1.0f);
  EXPECT_TRUE(panel.Active());
  EXPECT_TRUE(panel.TouchScroll());
  EXPECT_EQ(panel.BackgroundColor(), 0xFFFFFFFFu);
  EXPECT_FALSE(panel.AutoHeight());
  EXPECT_FALSE(panel.AdaptiveZoom());
  EXPECT_EQ(panel.Doc, nullptr);
  EXPECT_EQ(panel.OffsetX, 0);
  EXPECT_EQ(panel.OffsetY, 0);
  EXPECT_EQ(panel.HTML().Count(), 0);
  EXPECT_EQ(panel.Styles().Count(), 0);
}

TEST(HtPanel, NewDocumentGetsThePanelsColoursCallbacksAndCss) {
  auto panel = MakePanel(400, 300);
  std::vector<std::u16string> asked;
  // The handler is installed while there is no document yet, so the one LoadBlock causes to be
  // built has to receive it at creation. The empty byte vector it returns stands for an image that
  // was not found.
  panel->SetOnGetImage([&](THtDocument*, const std::u16string& Url, TElement*) {
    asked.push_back(Url);
    return std::vector<uint8_t>();
  });
  LoadBlock(*panel, 120);
  ASSERT_NE(panel->Doc, nullptr);
  EXPECT_EQ(panel->Doc->Control, panel.get());
  // Colours are 32-bit with alpha in the top byte: 0xFFFFFFFF is opaque white and 0xFF000000
  // opaque black.
  EXPECT_EQ(panel->Doc->fStyle->Background.Color, 0xFFFFFFFFu);
  EXPECT_EQ(panel->Doc->fStyle->fTextColor, 0xFF000000u);
  EXPECT_EQ(panel->Doc->CalcHeight, 120);  // laid out at once, with the panel's CSS
  panel->Doc->GetImage(u"a.png", nullptr);
  EXPECT_EQ(asked, std::vector<std::u16string>{u"a.png"});
  // Without a host handler nothing is found.
  panel->SetOnGetImage(nullptr);
  // The handler was cleared after this document was built, so the change has to take effect on an
  // existing document. The name differs from the first one, so an earlier answer for a.png cannot
  // serve here.
  EXPECT_EQ(panel->Doc->GetImage(u"b.png", nullptr), nullptr);
}

TEST(HtPanel, ChangingStylesRebuildsTheDocumentAsChangingHtmlDoes) {
  auto panel = MakePanel(400, 300);
  int built = 0;
  // DocumentClass is the factory the panel calls for a new document, so counting its calls counts
  // the rebuilds.
  panel->DocumentClass = [&built] {
    ++built;
    return std::make_unique<THtDocument>();
  };
  panel->SetHTML({"<div class=box>text</div>"});
  EXPECT_EQ(built, 1);
  // The height is copied because the next change replaces the document it is read from.
  const int32_t plainHeight = panel->Doc->CalcHeight;

  panel->SetStyles({".box {height: 700px}"});
  EXPECT_EQ(built, 2);
  EXPECT_GE(panel->Doc->CalcHeight, 700);
  EXPECT_LT(plainHeight, 700);

  // Each Add rebuilds the document by itself, with no batching: two additions take the count from
  // 2 to 4. The 900px rule has the same selector as the 700px one and comes later, so it wins.
  panel->Styles().Add(".box {height: 900px}");
  panel->HTML().Add("<p>more");
  EXPECT_EQ(built, 4);
  EXPECT_GE(panel->Doc->CalcHeight, 900);
  // Lines are joined by line breaks, not run together.
  EXPECT_EQ(panel->HTML().Text(), "<div class=box>text</div>\n<p>more\n");
}

TEST(HtPanel, StandardsModeBuildsTheDocumentAgainInThatMode) {
  auto panel = MakePanel(400, 300);
  int built = 0;
  panel->DocumentClass = [&built] {
    ++built;
    return std::make_unique<THtDocument>();
  };
  panel->SetHTML({"<p id=p>text</p>"});
  ASSERT_TRUE(panel->Doc);
  EXPECT_FALSE(panel->Doc->Standards());
  panel->SetStandards(true);
  EXPECT_EQ(built, 2) << "a new document";
  // Setting the mode it already has must not rebuild, since that would throw away the current
  // document for nothing.
  panel->SetStandards(true);
  EXPECT_EQ(built, 2) << "no change, no new document";
  ASSERT_TRUE(panel->Doc);
  EXPECT_TRUE(panel->Doc->Standards());
  // body's 8 px and the paragraph's 16 collapse.
  TElement* p = panel->Doc->GetElementbyId(u"p");
  ASSERT_TRUE(p);
  // Collapsed margins take the larger of the two, 16; added together they would give 24.
  EXPECT_EQ(p->GetRealTop() + p->BorderRect.Top, 16);
  panel->SetHTML({"<p>other</p>"});
  EXPECT_TRUE(panel->Doc->Standards()) << "kept for the next document";
}

TEST(HtPanel, ScrollStaysWithinTheContent) {
  auto panel = MakePanel(400, 500);
  ASSERT_EQ(panel->ClientHeight(), 500);
  LoadBlock(*panel, 2000);
  ASSERT_EQ(panel->Doc->CalcHeight, 2000);
  // The range is the content height less the client height: 2000 - 500 = 1500.
  EXPECT_EQ(panel->verticalScrollBar()->maximum(), 1500);

  // Scroll takes a distance, not a position. Both jumps overshoot on purpose and must stop at the
  // ends, 1500 and 0; the 250 after them then counts from 0.
  panel->Scroll(0, 10000, true);
  EXPECT_EQ(panel->OffsetY, 1500);
  EXPECT_EQ(panel->verticalScrollBar()->value(), 1500);
  panel->Scroll(0, -20000, true);
  EXPECT_EQ(panel->OffsetY, 0);
  panel->Scroll(0, 250, true);
  EXPECT_EQ(panel->OffsetY, 250);
  // The content is not wider than the panel: no horizontal movement.
  panel->Scroll(50, 0, true);
  EXPECT_EQ(panel->OffsetX, 0);
}

TEST(HtPanel, DocumentNotHigherThanThePanelDoesNotScroll) {
  // One height is below the client's 500 and one equals it, the boundary where the range is
  // exactly 0.
  for (int height : {300, 500}) {
    auto panel = MakePanel(400, 500);
    LoadBlock(*panel, height);
    panel->Scroll(0, 100, true);
    EXPECT_EQ(panel->OffsetY, 0) << height;
    EXPECT_EQ(panel->verticalScrollBar()->maximum(), 0) << height;
  }
}

TEST(HtPanel, ZoomKeepsTheTopLineAndScalesTheScrollRange) {
  auto panel = MakePanel(400, 500);
  LoadBlock(*panel, 2000);
  panel->Scroll(0, 300, true);
  ASSERT_EQ(panel->OffsetY, 300);
  EXPECT_EQ(panel->DoCalcContentBounds().height(), 2000);

  // The offset is kept in panel pixels, so it doubles with the scale and the same document line
  // stays on top: 300 becomes 600. The client area is not scaled, which makes the range 4000 - 500
  // = 3500, not 3000.
  panel->SetContentScale(2);
  EXPECT_EQ(panel->OffsetY, 600);
  EXPECT_EQ(panel->DoCalcContentBounds().height(), 4000);
  EXPECT_EQ(panel->verticalScrollBar()->maximum(), 3500);
  EXPECT_EQ(panel->verticalScrollBar()->value(), 600);

  // Back again, and a scale that makes no sense is ignored.
  panel->SetContentScale(1);
  EXPECT_EQ(panel->OffsetY, 300);
  panel->SetContentScale(0);
  panel->SetContentScale(-2);
  EXPECT_EQ(panel->ContentScale(), 1.0f);
}

TEST(HtPanel, ZoomingOutClampsTheOffsetToTheSmallerRange) {
  auto panel = MakePanel(400, 500);
  LoadBlock(*panel, 2000);
  // 1500 is the end of the range at scale 1, so halving the scale puts the scaled offset past the
  // new end.
  panel->Scroll(0, 1500, true);
  panel->SetContentScale(0.5f);
  // 750 would be wanted, but only 1000 - 500 = 500 is left.
  EXPECT_EQ(panel->OffsetY, 500);
  EXPECT_EQ(panel->verticalScrollBar()->value(), 500);
}

TEST(HtPanel, ScrollIntoViewBringsAnElementIntoTheClientArea) {
  auto panel = MakePanel(400, 500);
  // Without body margin and padding, an element's position is the plain sum of the heights above
  // it. The inline heights override the 100px rule, which is left to apply to a and b.
  panel->SetStyles({"body {margin: 0; padding: 0} div {height: 100px}"});
  panel->SetHTML({"<div style=\"height: 200px\"></div><div id=a></div>",
                  "<div style=\"height: 1200px\"></div><div id=b></div>",
                  "<div style=\"height: 1000px\"></div>"});
  TElement* a = panel->Doc->GetElementbyId(u"a");
  TElement* b = panel->Doc->GetElementbyId(u"b");
  ASSERT_TRUE(a && b);
  // b spans 1500..1600: scrolled so that its bottom meets the client's.
  panel->ScrollIntoView(b);
  // The bottom edge less the client height: 1600 - 500 = 1100, the smallest movement that shows
  // the whole element.
  EXPECT_EQ(panel->OffsetY, 1100);
  // a spans 200..300, above the view: its top comes to the client's top.
  panel->ScrollIntoView(a);
  EXPECT_EQ(panel->OffsetY, 200);
  // Already visible: no movement.
  panel->ScrollIntoView(a);
  EXPECT_EQ(panel->OffsetY, 200);
  // At scale 2 the same element needs twice the offset.
  panel->SetContentScale(2);
  panel->ScrollIntoView(b);
  // At scale 2 the bottom of b is at 3200, and 3200 - 500 = 2700.
  EXPECT_EQ(panel->OffsetY, 2700);
}

TEST(HtPanel, PaintsWithTheScrollOffsetAndTheZoom) {
  auto panel = MakePanel(400, 500);
  // A 100 x 100 blue square at the top, then white down to 2000.
  panel->SetStyles({"body {margin: 0; padding: 0}"});
  panel->SetHTML({"<div style=\"width: 100px; height: 100px; background: #0000ff\"></div>",
                  "<div style=\"height: 1900px\"></div>"});
  const QRgb blue = qRgb(0, 0, 255);
  QImage shot = panel->viewport()->grab().toImage();
  // One probe lies inside the square and one beyond its right edge, so a wrong scale fails one of
  // them. At scale 2 the edge moves from 100 to 200, hence the probes at 150 and 250 below.
  EXPECT_EQ(shot.pixel(50, 50), blue);
  EXPECT_NE(shot.pixel(150, 50), blue);

  panel->SetContentScale(2);
  shot = panel->viewport()->grab().toImage();
  EXPECT_EQ(shot.pixel(150, 150), blue);
  EXPECT_NE(shot.pixel(250, 150), blue);

  // The distance is in panel pixels. The square's lower edge moves up from 200 to 100, which
  // leaves y = 50 inside it and y = 110 below it.
  panel->Scroll(0, 100, true);  // 50 document pixels
  shot = panel->viewport()->grab().toImage();
  EXPECT_EQ(shot.pixel(150, 50), blue);
  EXPECT_NE(shot.pixel(150, 110), blue);
}

TEST(HtPanel, PointerReachesTheDocumentInDocumentUnits) {
  auto panel = MakePanel(400, 500);
  std::vector<TPointerCall> log;
  RecordPointer(*panel, log);
  LoadBlock(*panel, 2000);
  panel->SetContentScale(2);
  // Whatever set-up sent to the document is dropped, so the counts below cover the test's own
  // input.
  log.clear();

  QTest::mousePress(panel->viewport(), Qt::LeftButton, {}, QPoint(100, 50));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], (TPointerCall{TPointerCall::pkDown, 50, 25, 0}));
  QTest::mouseRelease(panel->viewport(), Qt::LeftButton, {}, QPoint(100, 50));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], (TPointerCall{TPointerCall::pkUp, 50, 25, 0}));

  // A move without buttons is hover input, with the shift state passed on.
  log.clear();
  // Odd coordinates check the conversion to whole units: 30.5 and 20.5 arrive as 30 and 20.
  panel->MouseMove(1 << ssShift, 61, 41);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], (TPointerCall{TPointerCall::pkMove, 30, 20, 1 << ssShift}));
  // Beyond the client area nothing is forwarded.
  log.clear();
  // A client 400 wide has columns 0 to 399, so x = 400 is the first one outside.
  panel->MouseMove(0, 400, 10);
  EXPECT_TRUE(log.empty());
}

TEST(HtPanel, LeavingMovesThePointerOffTheDocumentWhateverTheScroll) {
  auto panel = MakePanel(400, 500);
  std::vector<TPointerCall> log;
  RecordPointer(*panel, log);
  LoadBlock(*panel, 2000);
  panel->SetContentScale(2);
  panel->Scroll(0, 1000, true);
  ASSERT_EQ(panel->OffsetY, 1000);
  log.clear();
  panel->DoMouseLeave();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Kind, TPointerCall::pkMove);
  EXPECT_EQ(log[0].State, 0);
  // The document adds its own offset: the point lands at (-100, -100) there.
  EXPECT_EQ(log[0].X - panel->Doc->DocOffsetX, -100);
  EXPECT_EQ(log[0].Y - panel->Doc->DocOffsetY, -100);
  // The document's offset is the negated scroll in document units: -1000 / 2 = -500. The recorded
  // Y is therefore -600. A plain -100 would have landed at 400, inside the page, and left
  // something hovered.
  EXPECT_EQ(panel->Doc->DocOffsetY, -500);
}

TEST(HtPanel, InactivePanelForwardsNothingButStillTouchScrolls) {
  auto panel = MakePanel(400, 500);
  std::vector<TPointerCall> log;
  RecordPointer(*panel, log);
  LoadBlock(*panel, 2000);
  panel->SetActive(false);
  log.clear();

  QWidget* vp = panel->viewport();
  QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(20, 300));
  // The content follows the finger: moving up from 300 to 200 scrolls down by 100.
  panel->MouseMove(Left, 20, 200);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(20, 200));
  EXPECT_EQ(panel->OffsetY, 100);
  panel->MouseMove(0, 30, 30);
  panel->DoMouseLeave();
  QWheelEvent wheel(QPointF(20, 20), vp->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(vp, &wheel);
  EXPECT_GT(panel->OffsetY, 100);  // the wheel still scrolls the panel
  // Checked once at the end, so it covers the press, drag, release, hover, leave and wheel
  // together.
  EXPECT_TRUE(log.empty());
}

TEST(HtPanel, TouchScrollOfMoreThanOneUnitIsNotAClick) {
  auto panel = MakePanel(400, 500);
  std::vector<TPointerCall> log;
  RecordPointer(*panel, log);
  LoadBlock(*panel, 2000);
  panel->Scroll(0, 100, true);
  log.clear();

  // Five units upwards in steps of one: the view follows, no release reaches
  // the document.
  panel->MouseDown(Qt::LeftButton, Left, 20, 300);
  // No single step exceeds one unit, so the gesture has to be judged by its distance from the
  // press. Comparing neighbouring moves would take it for jitter and click.
  for (int y = 299; y >= 295; --y) panel->MouseMove(Left, 20, y);
  panel->MouseUp(Qt::LeftButton, 0, 20, 295);
  EXPECT_EQ(panel->OffsetY, 105);
  // The press is forwarded at once, before it is known whether a scroll will follow; the moves and
  // the release are what is held back.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Kind, TPointerCall::pkDown);

  // Pressed and released in place: one release, which is what clicks.
  log.clear();
  panel->MouseDown(Qt::LeftButton, Left, 20, 300);
  panel->MouseUp(Qt::LeftButton, 0, 20, 300);
  ASSERT_EQ(log.size(), 2u);
  // Y is 300 although the panel is scrolled by 105: points are sent relative to the client area,
  // and the document applies its own offset.
  EXPECT_EQ(log[1], (TPointerCall{TPointerCall::pkUp, 20, 300, 0}));

  // A one-unit jitter scrolls by one but still clicks.
  log.clear();
  panel->MouseDown(Qt::LeftButton, Left, 20, 300);
  panel->MouseMove(Left, 20, 299);
  panel->MouseUp(Qt::LeftButton, 0, 20, 299);
  // The offset carries over from the first gesture, 105 + 1. The small move itself is not
  // forwarded, so the log holds just the press and the release.
  EXPECT_EQ(panel->OffsetY, 106);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].Kind, TPointerCall::pkUp);
}

TEST(HtPanel, WithoutTouchScrollADragIsHandedToTheDocument) {
  auto panel = MakePanel(400, 500);
  std::vector<TPointerCall> log;
  RecordPointer(*panel, log);
  LoadBlock(*panel, 2000);
  panel->SetTouchScroll(false);
  log.clear();
  panel->MouseDown(Qt::LeftButton, Left, 20, 300);
  panel->MouseMove(Left, 20, 250);
  panel->MouseUp(Qt::LeftButton, 0, 20, 250);
  EXPECT_EQ(panel->OffsetY, 0);
  // Press, move and release all arrive, whereas touch scrolling would have used up the move and
  // withheld the release.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1], (TPointerCall{TPointerCall::pkMove, 20, 250, Left}));
  EXPECT_EQ(log[2].Kind, TPointerCall::pkUp);
}

TEST(HtPanel, WheelScrollsAndReachesTheDocumentAtThePointer) {
  auto panel = MakePanel(400, 500);
  std::vector<TPointerCall> log;
  RecordPointer(*panel, log);
  LoadBlock(*panel, 2000);
  panel->SetContentScale(2);
  log.clear();
  QWidget* vp = panel->viewport();
  QWheelEvent wheel(QPointF(40, 60), vp->mapToGlobal(QPointF(40, 60)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(vp, &wheel);
  EXPECT_GT(panel->OffsetY, 0);
  EXPECT_EQ(panel->OffsetY, panel->verticalScrollBar()->value());
  ASSERT_EQ(log.size(), 1u);
  // The position is divided by the scale, 40 and 60 giving 20 and 30, but the wheel delta is
  // passed on unscaled.
  EXPECT_EQ(log[0], (TPointerCall{TPointerCall::pkWheel, 20, 30, -120}));
}

// Clicks on every release, and goes on using itself after the host's handler.
class TClickingDocument : public THtDocument {
 public:
  // The handler runs before the base call on purpose. It may make the panel replace this very
  // document, so the object must stay alive until the call returns; if it were destroyed at once,
  // the base call would use freed memory.
  void OnMouseDown(int32_t X, int32_t Y, bool Down) override {
    if (!Down && fOnClick) fOnClick(this);
    THtDocument::OnMouseDown(X, Y, Down);
  }
};

TEST(HtPanel, ClickHandlerMayLoadAnotherPage) {
  auto panel = MakePanel(400, 300);
  // Set before the page is loaded, so that the first document is already of the clicking class.
  panel->DocumentClass = [] { return std::make_unique<TClickingDocument>(); };
  LoadBlock(*panel, 100);
  int clicks = 0;
  panel->SetOnUrlClick([&](TElement*) {
    ++clicks;
    panel->SetHTML({"<p>the next page</p>"});
  });
  panel->MouseDown(Qt::LeftButton, Left, 10, 10);
  panel->MouseUp(Qt::LeftButton, 0, 10, 10);
  // The page loaded by the handler comes from the same factory, yet the release that loaded it
  // must not click there as well.
  EXPECT_EQ(clicks, 1);
  ASSERT_NE(panel->Doc, nullptr);
  EXPECT_EQ(panel->Doc->GetInnerHTML().find(u"next page") != std::u16string::npos, true);
}

TEST(HtPanel, PinchIsReportedAsAZoomGestureWithAFingerDistance) {
  const QPointF at(5, 6);
  const TGestureEventInfo begin = PinchGestureInfo(Qt::GestureStarted, 1.0, at);
  EXPECT_EQ(begin.GestureID, igiZoom);
  EXPECT_EQ(begin.Flags, gfBegin);
  // The distance is the scale factor times 100, so a factor of 1.0 gives 100 and 1.1 gives 110.
  EXPECT_EQ(begin.Distance, 100);
  const TGestureEventInfo middle = PinchGestureInfo(Qt::GestureUpdated, 1.1, at);
  EXPECT_EQ(middle.Flags, 0u);
  EXPECT_EQ(middle.Distance, 110);
  EXPECT_EQ(PinchGestureInfo(Qt::GestureFinished, 1.21, at).Flags, gfEnd);
  // A cancelled pinch ends like a finished one, so a receiver that saw gfBegin also gets its
  // gfEnd.
  EXPECT_EQ(PinchGestureInfo(Qt::GestureCanceled, 1.0, at).Flags, gfEnd);
}

TEST(HtPanel, AutoHeightMakesThePanelAsHighAsTheScaledDocument) {
  auto panel = MakePanel(400, 500);
  LoadBlock(*panel, 300);
  panel->SetContentScale(2);
  panel->SetAutoHeight(true);
  // 300 * 2 = 600, higher than the 500 the panel was made with, so nothing is left to scroll.
  EXPECT_EQ(panel->ClientHeight(), 600);
  EXPECT_EQ(panel->verticalScrollBar()->maximum(), 0);
}

TEST(HtPanel, UrlClickHandlerReachesTheCurrentDocument) {
  auto panel = MakePanel(400, 300);
  LoadBlock(*panel, 50);
  TElement* clicked = nullptr;
  // Set after the document was built, so the setter has to hand the handler to the existing
  // document too.
  panel->SetOnUrlClick([&](TElement* Sender) { clicked = Sender; });
  ASSERT_TRUE(panel->Doc->fOnClick);
  panel->Doc->fOnClick(panel->Doc.get());
  EXPECT_EQ(clicked, panel->Doc.get());
  // And every later document gets it too.
  clicked = nullptr;
  // Adding a line rebuilds the document, so Doc is read anew below instead of being kept in a
  // variable.
  panel->HTML().Add("<p>x");
  panel->Doc->fOnClick(panel->Doc.get());
  EXPECT_EQ(clicked, panel->Doc.get());
}

}  // namespace
