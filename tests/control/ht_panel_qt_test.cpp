// The panel's Qt interface: signals beside the callbacks, the contentScale
// property, setHtml with a base URL, and the resource hook.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <cmath>
#include <limits>

#include "control/ht_panel.h"
#include "engine/dom/document.h"
#include "tests/control/control_test_support.h"

namespace {

constexpr int32_t Left = 1 << ssLeft;

std::string Tag(TElement* E) {
  return E ? std::string(E->fTag.begin(), E->fTag.end()) : "?";
}

// Callbacks and signals both connected, writing into one list so that their
// order shows.
struct TBothPanel {
  std::unique_ptr<THtPanel> Panel = MakePanel(400, 300);
  std::vector<std::string> Events;

  TBothPanel() {
    THtPanel& p = *Panel;
    p.SetOnURLEnter([this](TElement* E) { Events.push_back("enter " + Tag(E) + " " + Href(E)); });
    p.SetOnURLExit([this](TElement* E) { Events.push_back("exit " + Tag(E) + " " + Href(E)); });
    p.SetOnUrlClick([this](TElement* E) { Events.push_back("click " + Tag(E) + " " + Href(E)); });
    QObject::connect(&p, &THtPanel::urlHovered, [this](const QString& Url) {
      Events.push_back("hovered " + Url.toStdString());
    });
    QObject::connect(&p, &THtPanel::urlClicked, [this](const QString& Url) {
      Events.push_back("clicked " + Url.toStdString());
    });
    p.SetStyles({"body {margin: 0; padding: 0} p {margin: 0; height: 20px} a {display: block}"});
    p.setHtml(
        "<p><a href=\"one.html\">one</a></p>\n"
        "<p><a href=\"two.html#s\">two</a></p>\n"
        "<p><span onclick=\"x\">no link</span></p>");
    p.viewport()->grab();  // nothing is under the pointer before the first paint
  }
  static std::string Href(TElement* E) {
    std::u16string v;
    return E && E->CSSGetAttribute(u"href", v) ? QString::fromStdU16String(v).toStdString() : "";
  }
  void Click(float X, float Y) {
    Panel->MouseMove(0, X, Y);
    Panel->MouseDown(Qt::LeftButton, Left, X, Y);
    Panel->MouseUp(Qt::LeftButton, 0, X, Y);
  }
};

}  // namespace

TEST(HtPanelQt, SignalsFollowTheCallbacksWithTheLinksHref) {
  TBothPanel t;
  t.Panel->MouseMove(0, 10, 5);    // onto the first link
  t.Panel->MouseMove(0, 10, 25);   // straight onto the second
  t.Panel->MouseMove(0, 300, 90);  // off every link
  // The second link is entered before the first is left: the empty report
  // waits for the link last reported.
  EXPECT_EQ(t.Events,
            (std::vector<std::string>{"enter a one.html", "hovered one.html", "enter a two.html#s",
                                      "hovered two.html#s", "exit a one.html", "exit a two.html#s",
                                      "hovered "}));
  t.Events.clear();
  t.Click(10, 25);
  t.Click(10, 45);  // an onclick element without href: the same event, an empty URL
  t.Panel->DoMouseLeave();
  EXPECT_EQ(t.Events,
            (std::vector<std::string>{"enter a two.html#s", "hovered two.html#s",
                                      "click a two.html#s", "clicked two.html#s",
                                      "exit a two.html#s", "hovered ", "click span ", "clicked "}));
}

TEST(HtPanelQt, SignalsWorkWithoutCallbacksAndMayReplaceThePage) {
  TBothPanel t;
  t.Panel->SetOnUrlClick(nullptr);
  t.Panel->SetOnURLEnter(nullptr);
  t.Panel->SetOnURLExit(nullptr);
  QSignalSpy clicked(t.Panel.get(), &THtPanel::urlClicked);
  // A host that follows links from the signal rebuilds the document while
  // the old one is still handling the click.
  QObject::connect(t.Panel.get(), &THtPanel::urlClicked, [&](const QString& Url) {
    t.Panel->setHtml("<p id=next>" + Url + "</p>", QUrl("file:///site/"));
  });
  t.Click(10, 5);
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.at(0).at(0).toString(), "one.html");
  TElement* next = t.Panel->Doc->GetElementbyId(u"next");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(t.Panel->baseUrl(), QUrl("file:///site/"));
  // The old page's hover does not reach out of the new one.
  t.Panel->MouseMove(0, 300, 200);
  EXPECT_EQ(t.Events, (std::vector<std::string>{"hovered one.html", "clicked one.html"}));
}

TEST(HtPanelQt, ContentScaleIsAPropertyWithAChangeSignal) {
  auto panel = MakePanel(400, 300);
  LoadBlock(*panel, 1000);
  QSignalSpy changed(panel.get(), &THtPanel::contentScaleChanged);
  ASSERT_TRUE(panel->setProperty("contentScale", 2.0));
  EXPECT_EQ(panel->ContentScale(), 2.0f);
  EXPECT_EQ(panel->property("contentScale").toDouble(), 2.0);
  panel->SetContentScale(1.5f);  // the callback-style setter reports too
  for (qreal ignored : {1.5, 0.0, -1.0, std::numeric_limits<qreal>::quiet_NaN()})
    panel->setContentScale(ignored);  // unchanged or refused: no report
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed.at(0).at(0).toDouble(), 2.0);
  EXPECT_EQ(changed.at(1).at(0).toDouble(), 1.5);
  EXPECT_EQ(panel->contentScale(), 1.5);
}

TEST(HtPanelQt, ResourcesComeFromTheHandlerResolvedAgainstTheBaseUrl) {
  auto panel = MakePanel(400, 300);
  QByteArray png;
  {
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
  }
  QStringList asked;
  panel->setResourceHandler([&](const QUrl& Url) -> QByteArray {
    asked.push_back(Url.toString());
    if (Url == QUrl("file:///site/css/site.css")) return "\xEF\xBB\xBFp { color: #000007 }";
    if (Url == QUrl("file:///site/pic.png")) return png;
    return {};
  });
  panel->setHtml("<link rel=stylesheet href=\"css/site.css\">\n<p id=p>x</p>",
                 QUrl("file:///site/index.html"));
  EXPECT_EQ(panel->Doc->GetElementbyId(u"p")->fStyle->fTextColor, 0xFF000007u);
  const THtImage* image = panel->Doc->GetImage(u"pic.png", nullptr);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(panel->Doc->GetImage(u"../missing.png", nullptr), nullptr);
  // A picture that is not found is asked for again as packed text; once
  // each is enough here.
  asked.removeDuplicates();
  EXPECT_EQ(asked, (QStringList{"file:///site/css/site.css", "file:///site/pic.png",
                                "file:///missing.png"}));

  // The callbacks, when set, answer instead of the handler.
  asked.clear();
  panel->SetOnGetImage(
      [](THtDocument*, const std::u16string&, TElement*) { return std::vector<uint8_t>(); });
  panel->SetOnGetURL(
      [](THtDocument*, const std::u16string&, TElement*) { return std::u16string(); });
  EXPECT_EQ(panel->Doc->GetImage(u"pic.png#again", nullptr), nullptr);
  EXPECT_TRUE(asked.isEmpty()) << asked.join(' ').toStdString();
}

TEST(HtPanelQt, LoadResourceMayBeOverridden) {
  struct TPanel : THtPanel {
    QList<QUrl> Asked;
    QByteArray loadResource(const QUrl& Url) override {
      Asked.push_back(Url);
      return "p { color: #000009 }";
    }
  } panel;
  panel.resize(300, 200);
  panel.show();
  panel.setHtml("<link rel=stylesheet href=a.css><p id=p>x</p>");  // no base: as written
  EXPECT_EQ(panel.Doc->GetElementbyId(u"p")->fStyle->fTextColor, 0xFF000009u);
  EXPECT_EQ(panel.Asked, QList<QUrl>{QUrl("a.css")});
  EXPECT_FALSE(panel.baseUrl().isValid());
}
