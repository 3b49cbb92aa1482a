// An active panel with a link: hover, enter and exit events, the hand cursor,
// clicks, and a click handler that replaces the page.
#include <gtest/gtest.h>

#include <QImage>

#include "control/ht_panel.h"
#include "engine/dom/document.h"
#include "tests/control/control_test_support.h"

namespace {

// Calls the panel's pointer methods directly and compares the callbacks' log with the exact
// sequence expected. Each test builds a fresh fixture whose page has been painted once, so hover
// works from the first move. The log builds up within a test, and hover carries over from one step
// to the next, so an expected list can begin with an event caused by the step before. The constant
// is the mask for a held left button: presses and drags pass it, plain moves and releases pass 0.
constexpr int32_t Left = 1 << ssLeft;

struct TLinkPanel {
  std::unique_ptr<THtPanel> Panel = MakePanel(400, 300);
  std::vector<std::string> Events;

  TLinkPanel() {
    Panel->SetOnURLEnter([this](TElement* E) { Events.push_back("enter " + Tag(E)); });
    Panel->SetOnURLExit([this](TElement* E) { Events.push_back("exit " + Tag(E)); });
    Panel->SetOnUrlClick([this](TElement* E) { Events.push_back("click " + Tag(E)); });
    // With no margins the link starts at the top left corner. The tests rely on that: (10, 8) is
    // on the link, (150, 8) on the plain text and (300, 60) on the empty block below.
    Panel->SetStyles({"body {margin: 0; padding: 0} p {margin: 0}"});
    Panel->SetHTML({"<p><a href=\"next.html\">a link</a> and plain text</p>",
                    "<div style=\"height: 100px\"></div>"});
    // Nothing is under the pointer before the first paint.
    Panel->viewport()->grab();
  }
  // Narrows each UTF-16 unit to a char, which is enough for ASCII tag names. A null element
  // becomes a question mark instead of a crash.
  static std::string Tag(TElement* E) {
    return E ? std::string(E->fTag.begin(), E->fTag.end()) : "?";
  }
  // Searches the current document on each call, so it gives null once a page without a link has
  // been loaded.
  TElement* Link() {
    for (TElement* e = Panel->Doc->NextElement(); e; e = e->NextElement())
      if (e->fTag == u"a") return e;
    return nullptr;
  }
};

TEST(HtPanelLinks, HoverEntersAndLeavesTheLinkWithTheHandCursor) {
  TLinkPanel t;
  TElement* link = t.Link();
  ASSERT_NE(link, nullptr);
  t.Panel->MouseMove(0, 10, 8);
  EXPECT_EQ(t.Events, std::vector<std::string>{"enter a"});
  EXPECT_TRUE(link->fStyle->CurrentPC.Contains(pcHover));
  EXPECT_EQ(t.Panel->viewport()->cursor().shape(), Qt::PointingHandCursor);

  t.Panel->MouseMove(0, 20, 9);  // still on the link: nothing new
  EXPECT_EQ(t.Events.size(), 1u);
  t.Panel->MouseMove(0, 300, 60);
  EXPECT_EQ(t.Events, (std::vector<std::string>{"enter a", "exit a"}));
  EXPECT_FALSE(link->fStyle->CurrentPC.Contains(pcHover));
  EXPECT_EQ(t.Panel->viewport()->cursor().shape(), Qt::ArrowCursor);

  // Leaving the panel ends the hover too.
  t.Panel->MouseMove(0, 10, 8);
  t.Panel->DoMouseLeave();
  EXPECT_EQ(t.Events, (std::vector<std::string>{"enter a", "exit a", "enter a", "exit a"}));
  EXPECT_FALSE(link->fStyle->CurrentPC.Contains(pcHover));
  // The document carries the hover state as well, so leaving has to clear it there and not just on
  // the link.
  EXPECT_FALSE(t.Panel->Doc->fStyle->CurrentPC.Contains(pcHover));
}

TEST(HtPanelLinks, PressAndReleaseOnTheLinkClicksButADragDoesNot) {
  TLinkPanel t;
  TElement* link = t.Link();
  ASSERT_NE(link, nullptr);
  t.Panel->MouseMove(0, 10, 8);
  t.Panel->MouseDown(Qt::LeftButton, Left, 10, 8);
  EXPECT_TRUE(link->fStyle->CurrentPC.Contains(pcActive));
  t.Panel->MouseUp(Qt::LeftButton, 0, 10, 8);
  EXPECT_FALSE(link->fStyle->CurrentPC.Contains(pcActive));
  EXPECT_EQ(t.Events, (std::vector<std::string>{"enter a", "click a"}));

  // Released away from the link: no click.
  t.Events.clear();
  // With touch scrolling off, the move while pressed reaches the document and takes the hover off
  // the link, which is the one event expected.
  t.Panel->SetTouchScroll(false);
  t.Panel->MouseDown(Qt::LeftButton, Left, 10, 8);
  t.Panel->MouseMove(Left, 300, 60);
  t.Panel->MouseUp(Qt::LeftButton, 0, 300, 60);
  EXPECT_EQ(t.Events, std::vector<std::string>{"exit a"});

  // Dragged by touch scrolling: the release never reaches the document.
  t.Events.clear();
  t.Panel->SetTouchScroll(true);
  t.Panel->MouseMove(0, 10, 8);
  t.Panel->MouseDown(Qt::LeftButton, Left, 10, 8);
  // Five pixels down, from 8 to 13, is already enough to count as a scroll. The single enter comes
  // from the plain move before the press.
  t.Panel->MouseMove(Left, 10, 13);
  t.Panel->MouseUp(Qt::LeftButton, 0, 10, 13);
  EXPECT_EQ(t.Events, std::vector<std::string>{"enter a"});

  // Plain text is no link.
  t.Events.clear();
  t.Panel->MouseMove(0, 150, 8);
  t.Panel->MouseDown(Qt::LeftButton, Left, 150, 8);
  t.Panel->MouseUp(Qt::LeftButton, 0, 150, 8);
  // The exit belongs to the hover left over from the touch case. The press and release on the text
  // add nothing.
  EXPECT_EQ(t.Events, std::vector<std::string>{"exit a"});
}

TEST(HtPanelLinks, ClickHandlerMayLoadAnotherPage) {
  TLinkPanel t;
  t.Panel->SetOnUrlClick([&t](TElement*) {
    t.Events.push_back("click");
    t.Panel->SetHTML({"<p>the next page</p>"});
  });
  t.Panel->MouseMove(0, 10, 8);
  t.Panel->MouseDown(Qt::LeftButton, Left, 10, 8);
  t.Panel->MouseUp(Qt::LeftButton, 0, 10, 8);
  // The old link gets no exit event when its page is replaced during the click.
  EXPECT_EQ(t.Events, (std::vector<std::string>{"enter a", "click"}));
  EXPECT_EQ(t.Link(), nullptr);
  // The text comes back with a newline after the single line that was set.
  EXPECT_EQ(t.Panel->HTML().Text(), "<p>the next page</p>\n");
}

TEST(HtPanelLinks, InactivePanelShowsNoHover) {
  TLinkPanel t;
  // Switched off after the first paint, so the silence comes from this flag and not from an
  // unpainted page.
  t.Panel->SetActive(false);
  t.Panel->MouseMove(0, 10, 8);
  t.Panel->MouseDown(Qt::LeftButton, Left, 10, 8);
  t.Panel->MouseUp(Qt::LeftButton, 0, 10, 8);
  EXPECT_TRUE(t.Events.empty());
  EXPECT_FALSE(t.Link()->fStyle->CurrentPC.Contains(pcHover));
}

}  // namespace
