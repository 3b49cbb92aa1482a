// THtPanel: selecting text with the pointer, copy, select-all and find, and
// dragging and resizing elements through the panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include "control/ht_panel.h"
#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "tests/control/control_test_support.h"

namespace {

constexpr int32_t Left = 1 << ssLeft;

struct TSelectPanel {
  std::unique_ptr<THtPanel> Panel = MakePanel(400, 300);
  std::vector<std::string> Events;

  explicit TSelectPanel(const QStringList& Html) {
    Panel->SetEnableSelection(true);
    Panel->SetOnUrlClick([this](TElement*) { Events.push_back("click"); });
    Panel->SetOnURLEnter([this](TElement*) { Events.push_back("enter"); });
    Panel->SetStyles({"body {margin: 0; padding: 0} p {margin: 0 0 10px 0; font-size: 20px}"});
    Panel->SetHTML(Html);
    // Nothing is under the pointer before the first paint.
    Panel->viewport()->grab();
  }
  // The laid-out text runs in document order.
  std::vector<TTextElement*> Runs() const {
    std::vector<TTextElement*> out;
    for (TElement* E = Panel->Doc->NextElement(); E; E = E->NextElement())
      if (auto* T = dynamic_cast<TTextElement*>(E); T && !T->Lines.empty() && !T->Empty)
        out.push_back(T);
    return out;
  }
  // Viewport point just right of the caret before character Pos of Run (Pos
  // one past the end: just left of the run's end), half-way down its line.
  QPointF At(TTextElement* Run, int32_t Pos) const {
    const int32_t len = static_cast<int32_t>(Run->PreparedText().size());
    const TPoint p = Run->CharPoint(Pos);
    const int32_t line = Run->CharLine(std::min(Pos, len));
    const double s = Panel->ContentScale();
    const double x = (Pos > len ? p.X - 2 : p.X + 2) * s - Panel->OffsetX;
    const double y = (p.Y + Run->DocumentRect(line).Height() / 2.0) * s - Panel->OffsetY;
    return QPointF(x, y);
  }
  void Drag(QPointF From, QPointF To) {
    Panel->MouseMove(0, From.x(), From.y());
    Panel->MouseDown(Qt::LeftButton, Left, From.x(), From.y());
    Panel->MouseMove(Left, (From.x() + To.x()) / 2, (From.y() + To.y()) / 2);
    Panel->MouseMove(Left, To.x(), To.y());
    Panel->MouseUp(Qt::LeftButton, 0, To.x(), To.y());
  }
  // From the first character of run A to the end of run B, or back.
  void Select(int A, int B, bool Upwards = false) {
    const std::vector<TTextElement*> r = Runs();
    const QPointF from = At(r[A], 1);
    const QPointF to = At(r[B], static_cast<int32_t>(r[B]->PreparedText().size()) + 1);
    Upwards ? Drag(to, from) : Drag(from, to);
  }
};

const QStringList TwoParagraphs = {"<p>First paragraph</p>", "<p>Second paragraph</p>"};

TEST(HtPanelSelection, DraggingAcrossTwoParagraphsSelectsThemInEitherDirection) {
  for (bool upwards : {false, true}) {
    SCOPED_TRACE(upwards ? "upwards" : "downwards");
    TSelectPanel t(TwoParagraphs);
    t.Select(0, 1, upwards);
    EXPECT_EQ(t.Panel->SelectedText(), QStringLiteral("First paragraph\r\nSecond paragraph"));
    EXPECT_EQ(t.Panel->OffsetY, 0);  // the drag selected instead of scrolling
    // The highlight is painted: the top row of the first line box is the
    // selection colour, not the white page.
    const QImage img = t.Panel->viewport()->grab().toImage();
    const TRect line = t.Runs()[0]->DocumentRect(0);
    EXPECT_EQ(img.pixel(line.Left + 20, line.Top + 1), 0xFFAAAAFFu);
  }
}

TEST(HtPanelSelection, SelectionRunsThroughALinkAndIntoATableCell) {
  TSelectPanel t({"<p>Go to <a href=x>the site</a> now</p>",
                  "<table><tr><td>cell one</td><td>cell two</td></tr></table>"});
  const std::vector<TTextElement*> r = t.Runs();
  ASSERT_EQ(r.size(), 5u);
  t.Select(0, 3);
  EXPECT_EQ(t.Panel->SelectedText(), QStringLiteral("Go to the site now\r\ncell one"));
  // Starting inside the link selects; the press on it is no click.
  t.Events.clear();
  t.Drag(t.At(r[1], 5), t.At(r[2], 3));
  EXPECT_EQ(t.Panel->SelectedText(), QStringLiteral("site n"));
  EXPECT_EQ(t.Events, std::vector<std::string>{"enter"});
}

TEST(HtPanelSelection, CopyPutsPlainTextAndHtmlOnTheClipboard) {
  TSelectPanel t(TwoParagraphs);
  QClipboard* clip = QGuiApplication::clipboard();
  clip->setText(QStringLiteral("before"));
  t.Panel->CopyToClipboard();  // nothing selected: the clipboard keeps its text
  EXPECT_EQ(clip->text(), QStringLiteral("before"));

  t.Select(0, 1);
  QTest::keyClick(t.Panel.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clip->text(), QStringLiteral("First paragraph\nSecond paragraph"));
  ASSERT_TRUE(clip->mimeData()->hasHtml());
  EXPECT_TRUE(clip->mimeData()->html().contains(QStringLiteral("First paragraph<br>Second")));

  // Select-all by key, then copy takes everything.
  t.Panel->ClearSelection();
  EXPECT_EQ(t.Panel->SelectedText(), QString());
  QTest::keyClick(t.Panel.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(t.Panel->SelectedText(), QStringLiteral("First paragraph\r\nSecond paragraph"));
}

TEST(HtPanelSelection, FindWalksThreeMatchesScrollsToEachAndWrapsRound) {
  // Matches at the top, half-way down and at the bottom of a page much higher
  // than the panel.
  TSelectPanel t({"<p>needle one</p>", "<div style='height:600px'></div>", "<p>Needle two</p>",
                  "<div style='height:600px'></div>", "<p>needle three</p>"});
  struct TStep {
    bool Forward;
    int Run;
  };
  const TStep Steps[] = {{true, 0}, {true, 1}, {true, 2}, {true, 0}, {false, 2}, {false, 1}};
  const std::vector<TTextElement*> r = t.Runs();
  ASSERT_EQ(r.size(), 3u);
  int step = 0;
  for (const TStep& S : Steps) {
    SCOPED_TRACE(step++);
    ASSERT_TRUE(t.Panel->FindText(QStringLiteral("needle"), S.Forward));
    EXPECT_EQ(t.Panel->SelectedText().toLower(), QStringLiteral("needle"));
    EXPECT_EQ(t.Panel->Doc->Selection.StartElement, r[S.Run]);
    // The match lies inside the viewport.
    const TRect line = r[S.Run]->DocumentRect(0);
    EXPECT_GE(line.Top - t.Panel->OffsetY, 0);
    EXPECT_LE(line.Bottom - t.Panel->OffsetY, t.Panel->ClientHeight());
  }
  // Case-sensitive: "Needle" is skipped.
  t.Panel->ClearSelection();
  ASSERT_TRUE(t.Panel->FindText(QStringLiteral("Needle"), true, true));
  EXPECT_EQ(t.Panel->Doc->Selection.StartElement, r[1]);
  ASSERT_TRUE(t.Panel->FindText(QStringLiteral("Needle"), true, true));
  EXPECT_EQ(t.Panel->Doc->Selection.StartElement, r[1]);
  // Not found: false, and the selection stays.
  EXPECT_FALSE(t.Panel->FindText(QStringLiteral("haystack")));
  EXPECT_EQ(t.Panel->SelectedText(), QStringLiteral("Needle"));
}

TEST(HtPanelSelection, SelectionSurvivesZoomAndScrollingAndWorksScrolled) {
  TSelectPanel t({"<div style='height:200px'></div>", "<p>First paragraph</p>",
                  "<p>Second paragraph</p>", "<div style='height:800px'></div>"});
  t.Select(0, 1);
  const QString text = QStringLiteral("First paragraph\r\nSecond paragraph");
  ASSERT_EQ(t.Panel->SelectedText(), text);
  t.Panel->SetContentScale(2);
  t.Panel->Scroll(0, 300);
  t.Panel->viewport()->grab();
  EXPECT_EQ(t.Panel->SelectedText(), text);

  // Selecting again, zoomed and scrolled: the pointer lands on the same text.
  t.Panel->ClearSelection();
  ASSERT_GT(t.Panel->OffsetY, 0);
  const std::vector<TTextElement*> r = t.Runs();
  t.Drag(t.At(r[1], 1), t.At(r[1], 7));
  EXPECT_EQ(t.Panel->SelectedText(), QStringLiteral("Second"));
}

TEST(HtPanelSelection, DraggingADraggableElementMovesItWithoutAClick) {
  TSelectPanel t(
      {"<a id=d href=x draggable=true style='display:block; width:60px; height:60px;"
       " background:#00ff00'></a>",
       "<p>below</p>"});
  TElement* d = t.Panel->Doc->GetElementbyId(u"d");
  ASSERT_NE(d, nullptr);
  t.Panel->MouseMove(0, 30, 30);
  t.Panel->MouseDown(Qt::LeftButton, Left, 30, 30);
  t.Panel->MouseMove(Left, 60, 35);
  t.Panel->MouseMove(Left, 130, 40);
  EXPECT_EQ(t.Panel->Doc->DragElement, d);
  EXPECT_EQ(d->GetRealLeft(), 100);
  EXPECT_EQ(t.Panel->OffsetY, 0);  // the panel did not scroll with the pointer
  // Painted where the pointer took it.
  const QImage moved = t.Panel->viewport()->grab().toImage();
  EXPECT_EQ(moved.pixel(140, 30), 0xFF00FF00u);
  EXPECT_EQ(moved.pixel(30, 5), 0xFFFFFFFFu);

  t.Panel->MouseUp(Qt::LeftButton, 0, 130, 40);
  EXPECT_EQ(t.Events, std::vector<std::string>{"enter"});
  EXPECT_EQ(t.Panel->Doc->DragElement, nullptr);
  EXPECT_EQ(d->GetRealLeft(), 0);  // dropped: back in its place
  EXPECT_EQ(t.Panel->viewport()->grab().toImage().pixel(30, 5), 0xFF00FF00u);
}

TEST(HtPanelSelection, ResizingByTheEdgeChangesTheWidthAndTheLayout) {
  TSelectPanel t(
      {"<div id=r style='resize:both; width:100px; height:40px; background:#00ff00'>"
       "</div>",
       "<p>below</p>"});
  TElement* r = t.Panel->Doc->GetElementbyId(u"r");
  TTextElement* below = t.Runs()[0];
  const int32_t belowTop = below->DocumentRect(0).Top;
  t.Panel->MouseMove(0, 97, 20);
  EXPECT_EQ(t.Panel->viewport()->cursor().shape(), Qt::SizeHorCursor);
  t.Panel->MouseDown(Qt::LeftButton, Left, 97, 38);
  t.Panel->MouseMove(Left, 180, 70);
  t.Panel->MouseUp(Qt::LeftButton, 0, 180, 70);
  const QImage img = t.Panel->viewport()->grab().toImage();
  EXPECT_EQ(r->Rare().FUserWidth, 180);
  EXPECT_EQ(r->BorderRect.Width(), 180);
  EXPECT_EQ(below->DocumentRect(0).Top, belowTop + 30);  // the paragraph moved down
  EXPECT_EQ(img.pixel(170, 60), 0xFF00FF00u);
  EXPECT_EQ(t.Panel->OffsetY, 0);
  EXPECT_EQ(t.Panel->Doc->SizingElement, nullptr);
}

TEST(HtPanelSelection, BadPointerInputLeavesNoStuckState) {
  TSelectPanel t(
      {"<a id=d href=x draggable=true style='display:block; width:60px; height:60px'>"
       "</a>",
       "<p>First paragraph</p>", "<div style='height:900px'></div>"});
  // Far outside the document, and a release no press came before.
  for (float v : {-1e9f, -5000.0f, 5000.0f, 1e9f}) {
    t.Panel->MouseMove(0, v, -v);
    t.Panel->MouseDown(Qt::LeftButton, Left, v, v);
    t.Panel->MouseMove(Left, -v, v);
    t.Panel->MouseUp(Qt::LeftButton, 0, v, v);
  }
  t.Panel->MouseUp(Qt::LeftButton, 0, 10, 10);
  EXPECT_EQ(t.Events, std::vector<std::string>{});
  EXPECT_EQ(t.Panel->Doc->DragElement, nullptr);
  EXPECT_TRUE(t.Panel->Doc->Selection.Empty());
  t.Panel->Scroll(0, -100000);  // the far drags scrolled by touch

  // The page replaced in the middle of a drag, then of a selection.
  t.Panel->MouseDown(Qt::LeftButton, Left, 30, 30);
  t.Panel->MouseMove(Left, 80, 80);
  ASSERT_NE(t.Panel->Doc->DragElement, nullptr);
  t.Panel->SetHTML({"<p>Another page</p>", "<div style='height:900px'></div>"});
  t.Panel->MouseMove(Left, 90, 90);
  t.Panel->MouseUp(Qt::LeftButton, 0, 90, 90);
  EXPECT_EQ(t.Panel->Doc->DragElement, nullptr);

  t.Panel->viewport()->grab();
  const QPointF p = t.At(t.Runs()[0], 1);
  t.Panel->MouseDown(Qt::LeftButton, Left, p.x(), p.y());
  t.Panel->SetHTML({"<p>Third page</p>", "<div style='height:900px'></div>"});
  t.Panel->MouseMove(Left, p.x() + 50, p.y());
  t.Panel->MouseUp(Qt::LeftButton, 0, p.x() + 50, p.y());
  EXPECT_EQ(t.Panel->SelectedText(), QString());
  // Nothing is stuck: a press on blank space and a drag scroll the panel again.
  t.Panel->MouseDown(Qt::LeftButton, Left, 300, 250);
  t.Panel->MouseMove(Left, 300, 150);
  t.Panel->MouseUp(Qt::LeftButton, 0, 300, 150);
  EXPECT_EQ(t.Panel->OffsetY, 100);
}

}  // namespace
