// HTML items of a QListWidget: height from the document at the list's width,
// hover inside items, presses on links, selection colour and items declared
// as plain ones.
#include "control/ht_list_box_item.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>

#include "engine/dom/document.h"
#include "tests/control/control_test_support.h"

namespace {

// Exercises HTML rows of a QListWidget from outside: mouse events go to the viewport, and results
// are read from each item's document and from grabbed pixels. The fixture shows a frameless list
// and installs the delegate, and its helpers add items, send events and take pictures. Adding an
// item lays the list out at once, so row rectangles are current when a test asks for them. Taking
// a picture also paints the rows, which has to happen before a pointer move can hover anything.
struct TList {
  QListWidget List;
  THtListBoxDelegate* Delegate;

  explicit TList(int W = 300, int H = 400) {
    List.resize(W, H);
    List.setFrameShape(QFrame::NoFrame);
    List.show();
    Delegate = THtListBoxDelegate::Install(&List);
  }
  // Nothing here calls addItem: passing the list to the constructor is what puts the item in it.
  // Qt would otherwise put the layout off, so it is forced before the caller reads the row's
  // rectangle or the document's height.
  THtListBoxItem* Add(const QString& Html) {
    auto* item = new THtListBoxItem(Html, &List);
    List.doItemsLayout();
    return item;
  }
  void Send(QEvent::Type Type, QPoint P, Qt::MouseButton Button = Qt::NoButton) {
    // Qt wants the buttons held after the event: a press includes its own button, a release no
    // longer does. Moves sent from here hold none, so they are hovers and not drags.
    const Qt::MouseButtons buttons =
        Type == QEvent::MouseButtonPress ? Qt::MouseButtons(Button) : Qt::MouseButtons();
    QMouseEvent e(Type, QPointF(P), List.viewport()->mapToGlobal(QPointF(P)), Button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(List.viewport(), &e);
  }
  QImage Picture() { return List.viewport()->grab().toImage(); }
};

// Starts at the element after the document, so the document itself is not compared. Returns the
// first match in walking order, or null when the tag is absent.
TElement* FindTag(THtDocument& Doc, const char16_t* Tag) {
  for (TElement* e = Doc.NextElement(); e; e = e->NextElement())
    if (e->fTag == Tag) return e;
  return nullptr;
}

TEST(HtListBoxItem, AnItemIsAsHighAsItsDocumentAtTheListsWidth) {
  TList t(300);
  THtListBoxItem* item =
      t.Add("<style>body {margin: 0; padding: 10px}</style><b>Bold</b> and some plain text");
  ASSERT_NE(item->Doc, nullptr);
  THtListBoxItem* bare =
      t.Add("<style>body {margin: 0; padding: 0}</style><b>Bold</b> and some plain text");
  // One line of text and the paddings, which the content extent alone leaves out.
  const int32_t oneLine = item->Doc->CalcHeight;
  EXPECT_GT(bare->Doc->CalcHeight, 0);
  // Both items hold the same single line, so the difference is the padding alone: 10 above and 10
  // below make 20.
  EXPECT_EQ(oneLine, bare->Doc->CalcHeight + 20);
  EXPECT_EQ(item->LastWidth, t.List.viewport()->width());
  EXPECT_EQ(t.List.visualItemRect(item).height(), oneLine);

  // Narrower, the text wraps: the row grows with the document.
  t.List.resize(60, 400);
  // Lets pending resize work run before the layout is forced. Of the 60 pixels the padding takes
  // 20, so about 40 are left and the text has to wrap.
  QApplication::processEvents();
  t.List.doItemsLayout();
  EXPECT_EQ(item->LastWidth, t.List.viewport()->width());
  EXPECT_GT(item->Doc->CalcHeight, oneLine);
  EXPECT_EQ(t.List.visualItemRect(item).height(), item->Doc->CalcHeight);

  // New text, new document.
  item->setText("<p>one</p><p>two</p>");
  // Checked before any new layout: setText itself has to replace the document.
  EXPECT_EQ(FindTag(*item->Doc, u"b"), nullptr);
  EXPECT_NE(FindTag(*item->Doc, u"p"), nullptr);
  t.List.doItemsLayout();
  EXPECT_EQ(t.List.visualItemRect(item).height(), item->Doc->CalcHeight);
}

TEST(HtListBoxItem, HoveringALinkRestylesItAndAPressReportsItsAddress) {
  TList t;
  // Pushes the link's row down from the top, so the test fails if viewport points are not
  // translated into the item's own coordinates.
  t.Add("<p>first item</p>");
  THtListBoxItem* item = t.Add(
      "<style>a {color: #0000ff} a:hover {color: #ff0000}</style>"
      "<a href=\"http://example.org/x\" style=\"font-size: 30px\">MMMM</a>");
  t.Picture();  // nothing is under the pointer before the first paint
  TElement* link = FindTag(*item->Doc, u"a");
  ASSERT_NE(link, nullptr);
  std::vector<std::string> clicks;
  item->Doc->fOnClick = [&](TElement*) { clicks.push_back("click"); };
  QSignalSpy pressed(t.Delegate, &THtListBoxDelegate::linkPressed);

  const QRect row = t.List.visualItemRect(item);
  // Adds the row's corner, the element's position and its first rectangle to get a viewport point,
  // then steps 5 and 10 pixels inward to land within the 30px text.
  const QPoint onLink = row.topLeft() + QPoint(link->GetRealLeft() + link->Rects(0).Left + 5,
                                               link->GetRealTop() + link->Rects(0).Top + 10);
  // Counts strongly red pixels in the row. The blue link gives none and the hovered one many,
  // while blended glyph edges may fall outside the limits, hence a minimum count and not an exact
  // one.
  auto redPixels = [&] {
    const QImage image = t.Picture();
    int red = 0;
    for (int y = row.top(); y < row.bottom(); ++y)
      for (int x = row.left(); x < row.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.blue() < 80 && c.green() < 80) ++red;
      }
    return red;
  };
  EXPECT_EQ(redPixels(), 0);
  t.Send(QEvent::MouseMove, onLink);
  EXPECT_TRUE(link->fStyle->CurrentPC.Contains(pcHover));
  EXPECT_EQ(item->HoveredUrl(), "http://example.org/x");
  EXPECT_EQ(t.List.viewport()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_GT(redPixels(), 20);  // painted again, not copied from the old picture

  t.Send(QEvent::MouseButtonPress, onLink, Qt::LeftButton);
  t.Send(QEvent::MouseButtonRelease, onLink, Qt::LeftButton);
  ASSERT_EQ(pressed.count(), 1);
  EXPECT_EQ(pressed.at(0).at(0).toString(), "http://example.org/x");
  // Releases do not reach the document: no click of its own.
  EXPECT_TRUE(clicks.empty());
  // Reporting the link does not swallow the press: the list still makes the row current.
  EXPECT_EQ(t.List.currentItem(), item);

  // Leaving the list ends the hover.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(t.List.viewport(), &leave);
  EXPECT_FALSE(link->fStyle->CurrentPC.Contains(pcHover));
  EXPECT_EQ(redPixels(), 0);
}

TEST(HtListBoxItem, ASelectedItemShowsLightBlueAtOnce) {
  TList t;
  THtListBoxItem* item = t.Add("<p style=\"margin: 0\">x</p>");
  const QRect row = t.List.visualItemRect(item);
  // The letter sits at the left, so a point 5 pixels from the right edge shows background only.
  const QPoint empty(row.right() - 5, row.center().y());
  EXPECT_EQ(t.Picture().pixel(empty), 0xFFFFFFFFu);
  t.List.setCurrentItem(item);
  EXPECT_EQ(t.Picture().pixel(empty), THtListBoxItem::SelectedColor);
  t.List.setCurrentItem(nullptr);
  // Qt keeps the current item and the selection as separate states, so both are dropped before the
  // row is expected to be white.
  t.List.clearSelection();
  EXPECT_EQ(t.Picture().pixel(empty), 0xFFFFFFFFu);
}

TEST(HtListBoxItem, ItemsAFormDeclaredBecomeHtmlItems) {
  QListWidget list;
  list.resize(200, 300);
  list.addItem("<b>declared</b> item");
  list.addItem("second");
  THtListBoxDelegate::Install(&list);
  ASSERT_EQ(list.count(), 2);
  for (int i = 0; i < 2; ++i) {
    // Has to stop the test on failure, because the cast below is valid only for an item of this
    // type.
    ASSERT_EQ(list.item(i)->type(), THtListBoxItem::Type);
    auto* item = static_cast<THtListBoxItem*>(list.item(i));
    ASSERT_NE(item->Doc, nullptr);
    EXPECT_GT(item->Doc->CalcHeight, 0);
  }
  // The replacement keeps the raw markup as its text, and the parsed document holds the b element.
  EXPECT_EQ(list.item(0)->text(), "<b>declared</b> item");
  EXPECT_NE(FindTag(*static_cast<THtListBoxItem*>(list.item(0))->Doc, u"b"), nullptr);
}

}  // namespace
