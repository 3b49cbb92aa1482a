// Images, check boxes and labels: loading through the document (shared
// pictures, misses, unreadable data, lazy loading inside the paint clip),
// attribute handling, check-box toggling by pointer releases, and what images
// and check boxes paint. Sizes of laid-out images, check boxes, field sets and
// control placeholders are the data cases tests/data/layout/img-*, form-*.
//
// The headless platform decodes nothing, so a test platform stands in whose
// decoder reads "IMG" followed by a width and a height byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/elements/form_elements.h"
#include "engine/elements/image_element.h"
#include "engine/resources/images.h"
#include "graphics/graphics_platform.h"
#include "graphics/headless_platform.h"
#include "tests/engine/paint_test_helpers.h"
#include "utils/str_utils.h"

namespace {

int Decodes = 0;

class TFakeBitmap : public THeadlessBitmap {
 public:
  using THeadlessBitmap::THeadlessBitmap;
  bool LoadFromStream(const std::vector<uint8_t>& B) override {
    ++Decodes;
    if (B.size() != 5 || B[0] != 'I' || B[1] != 'M' || B[2] != 'G') return false;
    SetSize(B[3], B[4]);
    return true;
  }
};

class TFakePlatform : public THeadlessPlatform {
 public:
  std::unique_ptr<TBitmap> CreateBitmap(int32_t Width, int32_t Height) override {
    return std::make_unique<TFakeBitmap>(Width, Height);
  }
};

// Installs the decoding platform for one test; the host serves "IMG" w h for
// every URL named in Sizes and nothing for the others, counting its calls.
class ReplacedTest : public testing::Test {
 protected:
  void SetUp() override {
    SetGraphicsPlatform(&Platform);
    Decodes = 0;
  }
  void TearDown() override { SetGraphicsPlatform(nullptr); }

  void Serve(THtDocument& Doc) {
    Doc.fOnGetUrl = nullptr;
    Doc.fOnGetImage = [this](THtDocument*, const std::u16string& Url, TElement*) {
      Asked.push_back(Url);
      if (Url == u"pic.png") return std::vector<uint8_t>{'I', 'M', 'G', 40, 20};
      if (Url == u"square.png") return std::vector<uint8_t>{'I', 'M', 'G', 10, 10};
      if (Url == u"broken.png") return std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3};
      return std::vector<uint8_t>{};
    };
  }

  // A fixture whose document gets the host (and Lazy) before parsing Html.
  std::unique_ptr<TPaintFixture> Load(const std::u16string& Html, bool Lazy = false) {
    auto F = std::make_unique<TPaintFixture>(u"");
    Serve(F->Doc);
    F->Doc.LazyImageLoading = Lazy;
    F->Doc.Parse(u"<body style='margin:0'>" + Html + u"</body>");
    F->Doc.CalcSize(0);
    return F;
  }

  static TImageElement* Img(TPaintFixture& F, const char16_t* Id) {
    return dynamic_cast<TImageElement*>(F.Id(Id));
  }

  TFakePlatform Platform;
  std::vector<std::u16string> Asked;
};

}  // namespace

// ---- Loading ----

TEST_F(ReplacedTest, OneUrlForTwoImagesIsFetchedAndDecodedOnce) {
  auto F = Load(u"<img id=a src='pic.png'><img id=b src='pic.png'>");
  TImageElement *A = Img(*F, u"a"), *B = Img(*F, u"b");
  ASSERT_TRUE(A && B);
  EXPECT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Decodes, 1);
  ASSERT_NE(A->HI, nullptr);
  EXPECT_EQ(A->HI, B->HI);
  EXPECT_EQ(B->ContentWidth, 40);
  EXPECT_EQ(B->ContentHeight, 20);
}

TEST_F(ReplacedTest, SameDataUrlGivesEachImageItsOwnDecodedPicture) {
  // Inline data is not looked up by URL: every element decodes its own copy.
  auto F = Load(
      u"<img id=a src='data:image/x;base64,SU1HKBQ='>"
      u"<img id=b src='data:image/x;base64,SU1HKBQ='>");
  TImageElement *A = Img(*F, u"a"), *B = Img(*F, u"b");
  ASSERT_TRUE(A && B && A->HI && B->HI);
  EXPECT_NE(A->HI, B->HI);
  EXPECT_EQ(Decodes, 2);
  EXPECT_TRUE(Asked.empty()) << "data: URLs never reach the host";
  EXPECT_EQ(B->ContentWidth, 40);
}

TEST_F(ReplacedTest, DataUrlIsReadWhereTheAttributeKeepsIt) {
  // A data: URL may be hundreds of megabytes: the element keeps no copy of it.
  // Of two sources the first written counts, whichever its kind.
  auto F = Load(
      u"<img id=a src='data:image/x;base64,SU1HKBQ='><img id=b "
      u"src='data:image/x;base64,SU1HKBQ=' src='x.png'><img id=c src='pic.png' "
      u"src='data:image/x;base64,'>");
  TImageElement *A = Img(*F, u"a"), *B = Img(*F, u"b"), *C = Img(*F, u"c");
  ASSERT_TRUE(A && B && C);
  for (TImageElement* E : {A, B}) {
    EXPECT_TRUE(E->Url.empty());
    ASSERT_NE(E->HI, nullptr);
    EXPECT_EQ(E->ContentWidth, 40);
  }
  ASSERT_NE(C->HI, nullptr);
  EXPECT_EQ(C->Url, u"pic.png");
  EXPECT_EQ(Asked, std::vector<std::u16string>{u"pic.png"});
}

TEST_F(ReplacedTest, SourceNobodySuppliesIsForgottenAndTheBoxKeepsItsEdges) {
  auto F = Load(u"<img id=a src='missing.png' style='padding:3px;border:2px solid'>");
  TImageElement* A = Img(*F, u"a");
  ASSERT_NE(A, nullptr);
  EXPECT_TRUE(A->Url.empty());
  EXPECT_EQ(A->HI, nullptr);
  EXPECT_EQ(A->ContentWidth, 0);
  EXPECT_EQ(A->BorderRect.Width(), 10);
  EXPECT_EQ(A->BorderRect.Height(), 10);
  F->Doc.CalcSize(0);
  EXPECT_EQ(Asked.size(), 1u) << "a miss is not asked for again";
}

TEST_F(ReplacedTest, UnreadableBytesLeaveALaidOutPage) {
  std::unique_ptr<TPaintFixture> F;
  ASSERT_NO_THROW(F = Load(u"<img id=a src='broken.png'><p id=p style='margin:0'>after</p>"));
  TImageElement* A = Img(*F, u"a");
  ASSERT_TRUE(A && A->HI);
  EXPECT_EQ(A->HI->GI, nullptr);
  EXPECT_EQ(A->ContentWidth, 0);
  EXPECT_EQ(A->ContentHeight, 0);
  EXPECT_GT(F->Id(u"p")->BorderRect.Height(), 0) << "the rest of the page is laid out";
  EXPECT_NO_THROW(F->Record());
}

TEST_F(ReplacedTest, LazyImagesLoadWhenFirstDrawnInsideTheClip) {
  auto F = Load(
      u"<div><img id=top src='pic.png'></div><div style='height:500px'></div>"
      u"<div><img id=low src='square.png'></div>",
      /*Lazy=*/true);
  TImageElement *Top = Img(*F, u"top"), *Low = Img(*F, u"low");
  ASSERT_TRUE(Top && Low);
  EXPECT_TRUE(Asked.empty()) << "layout does not load lazy images";
  EXPECT_EQ(Top->ContentWidth, 0);

  F->Doc.NeedRecalc = false;
  const auto Lines = F->Record(TSRect{0, 0, 400, 100});
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Asked[0], u"pic.png");
  EXPECT_EQ(Low->HI, nullptr) << "below the clip";
  EXPECT_TRUE(F->Doc.NeedRecalc) << "the loaded picture needs a layout";
  EXPECT_TRUE(Starting(Lines, "image ").empty()) << "the picture shows after that layout";

  F->Doc.CalcSize(0);
  EXPECT_EQ(Top->ContentWidth, 40);
  EXPECT_EQ(Starting(F->Record(TSRect{0, 0, 400, 100}), "image ").size(), 1u);
  EXPECT_EQ(Asked.size(), 1u);
}

TEST_F(ReplacedTest, SourceAttributes) {
  auto F = Load(u"<img id=a src='pic.png'>");
  TImageElement* A = Img(*F, u"a");
  ASSERT_TRUE(A && A->HI);
  F->Doc.NeedRecalc = false;
  A->ParseAttribute(u"src", u"pic.png");
  EXPECT_NE(A->HI, nullptr) << "the same address keeps the picture";
  A->ParseAttribute(u"xlink:href", u"my%20pic.png");
  EXPECT_EQ(A->Url, u"my pic.png");
  EXPECT_EQ(A->HI, nullptr) << "another address drops the picture";
  EXPECT_TRUE(F->Doc.NeedRecalc);
}

// ---- Painting ----

TEST_F(ReplacedTest, ImagePaintsTheWholePictureIntoTheContentBox) {
  auto F = Load(
      u"<img src='pic.png' style='width:80px;padding:4px;border:1px solid #000'>"
      u"<img src='pic.png' style='opacity:0.5'>");
  const auto Images = Starting(F->Record(), "image ");
  ASSERT_EQ(Images.size(), 2u) << Joined(F->Record());
  EXPECT_EQ(Images[0], "image 40x20 [0,0 40x20] -> [5,5 80x40]");
  // The second follows the first's 90 px box on the line of height 50, its
  // baseline (3/4 of its height) on the line's: 37.5 - 15 = 22.5, to even 22.
  EXPECT_EQ(Images[1], "image 40x20 [0,0 40x20] -> [90,22 40x20] opacity 0.5");
}

TEST_F(ReplacedTest, CheckedAndUncheckedBoxesDrawDifferently) {
  auto F = Load(
      u"<input id=u type=checkbox><input id=c type=checkbox checked>"
      u"<input type=checkbox checked style='opacity:0'>");
  const auto Strokes = Starting(F->Record(), "stroke ");
  // Both frames 1 px inside their 16 px squares; only the checked box has a tick.
  ASSERT_EQ(Strokes.size(), 3u) << Joined(Strokes);
  EXPECT_EQ(Strokes[0], "stroke rect [1,1 13x13] #FF000000 w1");
  EXPECT_EQ(Strokes[1], "stroke rect [17,1 13x13] #FF000000 w1");
  EXPECT_EQ(Strokes[2], "stroke path M17,6 L22,13 L30,1 #FF000000 w1");
}

TEST_F(ReplacedTest, InputTypesOtherThanBoxesAreFieldsButtonsOrNothing) {
  auto F = Load(
      u"<input id=t type=text value=hi><input id=h type=hidden value=x>"
      u"<input id=s type=submit><input id=p type=password value=abc size=4>"
      u"<input id=r type=RADIO><input id=n>");
  auto Type = [&](const char16_t* Id) { return dynamic_cast<TInputElement*>(F->Id(Id))->InpuType; };
  EXPECT_EQ(Type(u"t"), itField);
  EXPECT_EQ(Type(u"h"), itHidden);
  EXPECT_EQ(Type(u"s"), itButton);
  EXPECT_EQ(Type(u"r"), itCheck);
  EXPECT_EQ(Type(u"n"), itCheck) << "an input without a type stays a check box";
  // A field is its size in characters of half an em, plus a 3 px inset each side.
  EXPECT_EQ(F->Id(u"t")->ContentWidth, 20 * 8 + 6);
  EXPECT_EQ(F->Id(u"t")->ContentHeight, 20 + 6);
  EXPECT_EQ(F->Id(u"p")->ContentWidth, 4 * 8 + 6);
  EXPECT_EQ(F->Id(u"h")->ContentWidth, 0);
  const auto Lines = F->Record();
  const auto Texts = Starting(Lines, "text ");
  ASSERT_EQ(Texts.size(), 3u) << Joined(Lines);
  EXPECT_NE(Texts[0].find("\"hi\""), std::string::npos) << Texts[0];
  EXPECT_NE(Texts[1].find("\"Submit\""), std::string::npos) << Texts[1];
  EXPECT_NE(Texts[2].find("\"\u2022\u2022\u2022\""), std::string::npos) << "a password hides";
  // Two check boxes (radio and untyped) draw their frames; nothing else is a box.
  EXPECT_EQ(Starting(Lines, "stroke rect [").size(), 2u + 3u) << Joined(Lines);
}

TEST_F(ReplacedTest, PrintedImageKeepsItsBoxAroundThePictureAndIsNeverSplit) {
  auto F = Load(u"<img id=a src='pic.png' style='padding:4px;border:1px solid #000'>");
  TImageElement* A = Img(*F, u"a");
  ASSERT_NE(A, nullptr);
  F->Doc.Surface->StartPaging(210, 297);
  F->Doc.CalcSize(0);
  const auto Images = Starting(F->Record(), "image ");
  EXPECT_EQ(A->fStyle->PageBreakInside, pbAvoid);
  // 40x20 content, 4 px padding and 1 px border on each side.
  EXPECT_EQ(A->BorderRect.Width(), 50);
  EXPECT_EQ(A->BorderRect.Height(), 30);
  ASSERT_EQ(Images.size(), 1u);
  EXPECT_EQ(Images[0], "image 40x20 [0,0 40x20] -> [5,5 40x20]");
}

// ---- Check boxes and labels ----

namespace {

// The document point in the middle of E's first box.
TPoint Middle(TElement* E) {
  const TRect R = E->Rects(0);
  return TPoint{E->GetRealLeft() + (R.Left + R.Right) / 2,
                E->GetRealTop() + (R.Top + R.Bottom) / 2};
}

bool MarkupChecked(THtDocument& Doc) {
  return Doc.GetInnerHTML().find(u"checked") != std::u16string::npos;
}

}  // namespace

TEST_F(ReplacedTest, LabelForACheckBoxTogglesItOncePerRelease) {
  auto F = Load(u"<label id=l for=c>Toggle</label> <input id=c type=checkbox>");
  TElement *L = F->Id(u"l"), *C = F->Id(u"c");
  ASSERT_TRUE(L && C);
  const TPoint P = Middle(L);
  ASSERT_FALSE(HitsElementBox(C, P.X, P.Y)) << "the click lands on the label only";

  L->MouseDown(P.X, P.Y, false, true);  // press
  EXPECT_FALSE(C->Checked());
  L->MouseDown(P.X, P.Y, false, false);  // release
  EXPECT_TRUE(C->Checked());
  EXPECT_TRUE(C->fStyle->CurrentPC.Contains(pcChecked));
  EXPECT_EQ(C->GetAttr(u"checked"), u"true");
  EXPECT_TRUE(MarkupChecked(F->Doc)) << Utf16ToUtf8(F->Doc.GetInnerHTML());
  EXPECT_TRUE(F->Doc.Changed());

  L->MouseDown(P.X, P.Y, /*Ignore=*/true, false);
  L->MouseDown(P.X + 1000, P.Y, false, false);  // released elsewhere
  EXPECT_TRUE(C->Checked());

  const int32_t Counter = C->fStyle->StyleCounter;
  L->MouseDown(P.X, P.Y, false, false);
  EXPECT_FALSE(C->Checked());
  EXPECT_FALSE(C->fStyle->CurrentPC.Contains(pcChecked));
  EXPECT_FALSE(MarkupChecked(F->Doc));
  EXPECT_EQ(C->fStyle->StyleCounter, Counter + 1);
}

TEST_F(ReplacedTest, CheckBoxTogglesOnItsOwnReleaseUnlessDisabled) {
  auto F = Load(u"<input id=c type=checkbox checked><input id=d type=checkbox disabled>");
  TElement *C = F->Id(u"c"), *D = F->Id(u"d");
  ASSERT_TRUE(C && D);
  EXPECT_TRUE(C->Checked());
  EXPECT_TRUE(MarkupChecked(F->Doc)) << "a bare checked attribute survives serialisation";
  const TPoint P = Middle(C);
  C->MouseDown(P.X, P.Y, false, false);
  EXPECT_FALSE(C->Checked());
  const TPoint Q = Middle(D);
  D->MouseDown(Q.X, Q.Y, false, false);
  EXPECT_FALSE(D->Checked());
}

TEST_F(ReplacedTest, CheckBoxInsideItsLabelTogglesOnceWhenEveryElementSeesTheRelease) {
  auto F = Load(u"<label id=l for=c><input id=c type=checkbox> Toggle</label>");
  TElement *L = F->Id(u"l"), *C = F->Id(u"c");
  ASSERT_TRUE(L && C);
  // On the box: the label passes the release on to its children, so both
  // receive it, and the box toggles once.
  const TPoint OnBox = Middle(C);
  L->MouseDown(OnBox.X, OnBox.Y, false, false);
  EXPECT_TRUE(C->Checked());
  // On the label's text: only the label is hit and forwards to the box.
  const TPoint OnText{L->GetRealLeft() + L->Rects(0).Right - 3, OnBox.Y};
  ASSERT_FALSE(HitsElementBox(C, OnText.X, OnText.Y));
  L->MouseDown(OnText.X, OnText.Y, false, false);
  EXPECT_FALSE(C->Checked());
}
