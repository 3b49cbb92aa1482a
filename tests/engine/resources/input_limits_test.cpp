// The guard rails on input size: a document longer than its limit is cut and
// what fits is laid out; a data: URL longer than its limit gives no picture;
// each raises one warning naming the figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dom/document.h"
#include "engine/resources/images.h"
#include "utils/str_utils.h"

namespace {

struct TWarnings {
  std::vector<std::u16string> Messages;
  void Attach(THtDocument& Doc) {
    Doc.Limits.fOnWarning = [this](THtDocument*, const std::u16string& M) { Messages.push_back(M); };
  }
};

}  // namespace

TEST(InputLimits, LongDocumentIsCutAndWhatFitsIsLaidOut) {
  std::u16string html;
  for (int i = 0; i < 100; ++i) html += u"<p>para " + IntToStr(i) + u"</p>";  // 13 chars for 0-9
  // Parsing a view copies the markup; ParseTaken takes it: both cut alike.
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "taken" : "viewed");
    THtDocument Doc;
    TWarnings W;
    W.Attach(Doc);
    Doc.Limits.Values.MaxDocumentChars = 10 * 13 + 5;  // ten paragraphs and part of the eleventh
    if (taken)
      Doc.ParseTaken(html);
    else
      Doc.Parse(html);
    ASSERT_EQ(W.Messages.size(), 1u);
    EXPECT_EQ(W.Messages[0], u"document truncated: " + IntToStr(int64_t(html.size())) +
                                 u" characters exceed the limit of 135");
    ASSERT_EQ(Doc.GetCount(), 11);
    EXPECT_EQ(Doc.E(9)->InnerText(), u"para 9");
    EXPECT_EQ(Doc.E(10)->InnerText(), u"pa");  // "<p>para 10" cut after "<p>pa"
    Doc.DrawRect = TRect{0, 0, 400, 300};
    Doc.CalcSize(0);
    EXPECT_GT(Doc.E(10)->OuterRect.Top, Doc.E(9)->OuterRect.Top);
  }
}

TEST(InputLimits, TakenMarkupStopsAtANulLikeViewedMarkup) {
  const std::u16string html(u"<p>a</p><p>b\0<p>c</p>", 21);
  THtDocument Viewed, Taken;
  Viewed.Parse(html);
  Taken.ParseTaken(html);
  EXPECT_EQ(Viewed.GetCount(), 2);
  EXPECT_EQ(Taken.InnerText(), Viewed.InnerText());
  EXPECT_EQ(Taken.GetCount(), Viewed.GetCount());
}

TEST(InputLimits, DocumentWithinTheLimitIsReadWholeWithoutWarning) {
  THtDocument Doc;
  TWarnings W;
  W.Attach(Doc);
  const std::u16string html = u"<p>a</p><p>b</p>";
  Doc.Limits.Values.MaxDocumentChars = static_cast<int64_t>(html.size());
  Doc.Parse(html);
  EXPECT_TRUE(W.Messages.empty());
  EXPECT_EQ(Doc.GetCount(), 2);
}

TEST(InputLimits, CutDoesNotSplitASurrogatePair) {
  THtDocument Doc;
  TWarnings W;
  W.Attach(Doc);
  Doc.Limits.Values.MaxDocumentChars = 2;  // would end between the two halves of U+1F600
  Doc.Parse(u"a\xD83D\xDE00z");
  ASSERT_EQ(W.Messages.size(), 1u);
  EXPECT_EQ(Doc.InnerText(), u"a");
}

TEST(InputLimits, LongDataUrlGivesAnImageWithoutPicture) {
  THtDocument Doc;
  TWarnings W;
  W.Attach(Doc);
  const std::u16string url = u"data:image/png;base64," + std::u16string(100, u'A');
  Doc.Limits.Values.MaxDataUrlChars = 50;
  THtImage* I = Doc.GetImage(url, nullptr);
  ASSERT_NE(I, nullptr);
  EXPECT_TRUE(I->fLoaded) << "nothing is left to wait for";
  EXPECT_EQ(I->GI, nullptr);
  ASSERT_EQ(W.Messages.size(), 1u);
  EXPECT_EQ(W.Messages[0], u"data: URL ignored: 122 characters exceed the limit of 50");
  Doc.Limits.Values.MaxDataUrlChars = 122;
  Doc.GetImage(url, nullptr);
  EXPECT_EQ(W.Messages.size(), 1u);
}
