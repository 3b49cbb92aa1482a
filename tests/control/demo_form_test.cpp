// The demo window: its controls, zoom by track bar and pinch, and the image
// files it reads next to the executable.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>

#include "control/ht_list_box_item.h"
#include "control/ht_panel.h"
#include "demo/form1.h"
#include "engine/dom/document.h"
#include "tests/control/control_test_support.h"

namespace {

TEST(DemoForm, WindowAndPanelAreSetUpAsTheFormSays) {
  TForm1 form;
  EXPECT_EQ(form.windowTitle(), "Lumenweave Demo");
  EXPECT_EQ(form.size(), QSize(1253, 897));
  EXPECT_EQ(form.ToolBar1->height(), 40);
  EXPECT_EQ(form.TrackBar1->geometry(), QRect(15, 8, 241, 20));
  EXPECT_EQ(form.TrackBar1->minimum(), 1);
  EXPECT_EQ(form.TrackBar1->maximum(), TrackBarMax);
  // The bar counts in tenths, so 10 matches the content scale of 1 checked below.
  EXPECT_EQ(form.TrackBar1->value(), 10);

  THtPanel& panel = *form.HtPanel1;
  EXPECT_EQ(panel.Styles().Lines(), QStringList{"body {width: 100%; background-color: white}"});
  EXPECT_FALSE(panel.Active());
  EXPECT_TRUE(panel.TouchScroll());
  EXPECT_FALSE(panel.AutoHeight());
  EXPECT_FALSE(panel.AdaptiveZoom());
  EXPECT_EQ(panel.ContentScale(), 1.0f);
  // Stored after the page was built, so it never reaches the document, whose
  // background is the sample's own grey (the page's sheet comes after the
  // panel's white body rule).
  EXPECT_EQ(panel.BackgroundColor(), 0u);
  ASSERT_NE(panel.Doc, nullptr);
  EXPECT_EQ(panel.Doc->fStyle->Background.Color, 0xFFE4E4E4u);
  EXPECT_EQ(panel.HTML().Text(), DemoSampleHtml());
}

TEST(DemoForm, SamplePageHasItsSixScreenshotsAndLaysOutWithoutThem) {
  TForm1 form;
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  form.ImageFolder = empty.path() + '/';
  // The constructor has already built the page with the form's own folder; the new folder counts
  // only once the page is built again.
  form.HtPanel1->HTML().Add("");  // rebuild with no pictures to be found
  // Taken after the rebuild, so that it refers to the document now in the panel.
  THtDocument& doc = *form.HtPanel1->Doc;
  std::vector<std::u16string> sources;
  // The walk starts at the document and ends at null. The sources are collected in the order met,
  // so the comparison below checks their order as well as their number.
  for (TElement* e = doc.NextElement(); e; e = e->NextElement()) {
    std::u16string src;
    if (e->fTag == u"img" && e->CSSGetAttribute(u"src", src)) sources.push_back(src);
  }
  EXPECT_EQ(sources, (std::vector<std::u16string>{u"img/rp1.png", u"img/rp2.png", u"img/rp3.png",
                                                  u"img/rp4.png", u"img/rp5.png", u"img/rp6.png"}));
  // The page box alone is 1000 pixels high at least.
  EXPECT_GE(doc.CalcHeight, 1000);
  EXPECT_GT(form.HtPanel1->verticalScrollBar()->maximum(), 0);
}

TEST(DemoForm, TheSecondPageHoldsHtmlItemsAndAnActiveFrameSet) {
  TForm1 form;
  ASSERT_EQ(form.Pages->count(), 2);
  EXPECT_EQ(form.Pages->widget(0), form.HtPanel1);
  EXPECT_EQ(form.Pages->widget(1), form.ListPage.Page);
  QListWidget& list = *form.ListPage.ListBox;
  ASSERT_EQ(list.count(), DemoListItems().size());
  // The cast below is unchecked and relies on this type test, which stops the test at the first
  // item of another kind.
  for (int i = 0; i < list.count(); ++i) ASSERT_EQ(list.item(i)->type(), THtListBoxItem::Type);
  // Each item has an icon, a bold title, tags and a link.
  auto* first = static_cast<THtListBoxItem*>(list.item(0));
  ASSERT_NE(first->Doc, nullptr);
  int bold = 0, tags = 0, links = 0;
  for (TElement* e = first->Doc->NextElement(); e; e = e->NextElement()) {
    // Each comparison adds 1 when it holds and 0 otherwise.
    bold += e->fTag == u"b";
    tags += e->HasClass(u"tag");
    links += e->fTag == u"a";
  }
  EXPECT_EQ(bold, 1);
  EXPECT_GE(tags, 1);
  EXPECT_EQ(links, 1);
  THtPanel& frames = *form.ListPage.FramePanel;
  EXPECT_TRUE(frames.Active());
  ASSERT_NE(frames.Doc, nullptr);
  EXPECT_NE(frames.Doc->GetElementbyId(u"page"), nullptr);
  EXPECT_EQ(frames.Doc->GetElementbyId(u"page")->fTag, u"frameset");
}

TEST(DemoForm, TrackBarSetsTheZoomToATenthOfItsValue) {
  TForm1 form;
  form.TrackBar1->setValue(25);
  EXPECT_FLOAT_EQ(form.HtPanel1->ContentScale(), 2.5f);
  // The lowest position still gives 0.1, so the bar cannot bring the zoom to zero.
  form.TrackBar1->setValue(1);
  EXPECT_FLOAT_EQ(form.HtPanel1->ContentScale(), 0.1f);
}

TEST(DemoForm, PinchScalesOnlyOnTheEventsBetweenBeginAndEnd) {
  TForm1 form;
  bool handled = false;
  // Calls the handler directly with a made-up zoom event, so no touch input is needed. The same
  // handled variable is passed each time, and the check below shows that none of these calls set
  // it.
  auto pinch = [&](uint32_t Flags, int32_t Distance) {
    TGestureEventInfo info;
    info.GestureID = igiZoom;
    info.Flags = Flags;
    info.Distance = Distance;
    form.HtPanel1Gesture(form.HtPanel1, info, handled);
  };
  pinch(gfBegin, 100);
  EXPECT_EQ(form.HtPanel1->ContentScale(), 1.0f);
  pinch(0, 110);
  pinch(gfEnd, 121);
  // Only the middle event scales, by its change over the new distance: (110 - 100) / 110 adds
  // about 0.0909. Dividing by the old distance would give 1.1, and scaling on the end event too
  // would add another 11 / 121.
  EXPECT_FLOAT_EQ(form.HtPanel1->ContentScale(), static_cast<float>(1.0 + 10.0 / 110.0));
  EXPECT_EQ(form.FLastDistance, 121.0f);
  EXPECT_FALSE(handled);

  // Other gestures are ignored; a zero distance in the middle changes nothing.
  const float scale = form.HtPanel1->ContentScale();
  TGestureEventInfo pan;
  pan.GestureID = igiPan;
  // Far from the last distance of 121, so a pan taken for a pinch would show clearly in both
  // values checked below.
  pan.Distance = 500;
  form.HtPanel1Gesture(form.HtPanel1, pan, handled);
  // The new distance is the divisor, so zero must be skipped; it must not be stored as the last
  // distance either.
  pinch(0, 0);
  EXPECT_EQ(form.HtPanel1->ContentScale(), scale);
  EXPECT_EQ(form.FLastDistance, 121.0f);
}

TEST(DemoForm, ImagesAreReadFromTheFolderAndNeverFromOutsideIt) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // The image folder lies one level below the root, which leaves room for a real file just outside
  // it that a path can climb to.
  const QString dir = root.path() + "/app/";
  ASSERT_TRUE(QDir().mkpath(dir + "img"));
  auto write = [](const QString& Path, const QByteArray& Bytes) {
    QFile f(Path);
    // A failed assertion here leaves only the lambda, not the test; the failure is still recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
  };
  write(dir + "img/a.png", "PNGDATA");
  write(root.path() + "/secret.png", "SECRET");
  // The link's own path lies inside the folder and only its target does not, so comparing path
  // text alone would let it through.
  ASSERT_TRUE(QFile::link(root.path() + "/secret.png", dir + "img/link.png"));

  TForm1 form;
  form.ImageFolder = dir;
  auto get = [&](const char16_t* Url) {
    // A refused file and a missing one both come back as no bytes, hence as an empty string.
    const std::vector<uint8_t> bytes = form.HtPanel1GetImage(nullptr, Url, nullptr);
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(get(u"img/a.png"), "PNGDATA");
  // Going up is accepted as long as the resolved path ends inside the folder.
  EXPECT_EQ(get(u"img/../img/a.png"), "PNGDATA");
  for (const char16_t* refused :
       {u"img/missing.png", u"", u"../secret.png", u"img/../../secret.png", u"img/link.png"})
    EXPECT_EQ(get(refused), "") << QString::fromStdU16String(refused).toStdString();
  // Kept in a variable because get receives only a pointer to its characters.
  const std::u16string absolute = (root.path() + "/secret.png").toStdU16String();
  EXPECT_EQ(get(absolute.c_str()), "");
  // The file exists inside the folder, so it is the form of the URL that is refused here, not the
  // place.
  EXPECT_EQ(get(u"file:img/a.png"), "");
}

}  // namespace
