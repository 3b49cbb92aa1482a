// Skipping whole subtrees outside the clip must never change a pixel: every
// test page and a long mixed page are painted through viewports at several
// scroll positions with and without it, and the images must be identical.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dom/document.h"
#include "platform/qt/qt_platform.h"
#include "qt_test_env.h"
#include "utils/str_utils.h"

namespace {

namespace fs = std::filesystem;

constexpr int W = 800, H = 600;

std::string ReadFile(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// The viewport of Doc scrolled to (0, Y), painted the way the panel paints.
QImage Viewport(THtDocument& Doc, int Y) {
  QImage I = WhiteImage(W, H);
  auto C = CreateCanvasOnImage(I);
  Doc.Surface->SetClipRect(0, 0, W, H);
  Doc.Draw(C.get(), TRect{0, -Y, W, H});
  C->EndScene();
  return I;
}

std::unique_ptr<THtDocument> Load(const std::u16string& Html) {
  auto Doc = std::make_unique<THtDocument>();
  Doc->Parse(Html);
  Doc->DrawRect = TRect{0, 0, W, H};
  Doc->CalcSize(W);
  return Doc;
}

// A long page with what can reach outside its block: floats, relative and
// absolute boxes, negative margins, shadows, overflow, list markers, tables.
std::u16string LongPage() {
  std::u16string s =
      u"<style>.s{box-shadow:10px 40px 30px #888} .f{float:left;width:120px;height:300px;"
      u"background:#cde} .r{position:relative;top:-70px;color:red} .n{margin-top:-50px;"
      u"background:#fed} .o{height:40px;overflow:hidden} .a{position:absolute;left:500px;"
      u"top:30px;width:50px;height:50px;background:blue}</style>";
  for (int i = 0; i < 150; ++i) {
    const std::u16string n = Utf8ToUtf16(std::to_string(i));
    // Chapters of ten groups, so that whole chapters can be passed over.
    if (i % 10 == 0) s += i ? u"</div><div class=chapter>" : u"<div class=chapter>";
    s += u"<div class=s style='position:relative'>Block " + n + u" <span class=r>up " + n +
         u"</span><div class=a></div></div>";
    s += u"<div class=f>float " + n + u"</div><p>Text beside the float " + n +
         u" runs on and on so that it wraps onto a few lines next to it.</p>";
    s += u"<div class=n>pulled up " + n + u"</div><div class=o>clipped " + n +
         u"<br>hidden line<br>hidden line</div>";
    s += u"<ul><li>item " + n + u"</li></ul><table><tr><td>cell " + n + u"</td></tr></table>";
  }
  return s + u"</div>";
}

void ExpectSameWithAndWithoutSkipping(const std::u16string& Html, const std::string& Name) {
  auto Doc = Load(Html);
  const int Height = std::max(Doc->CalcHeight, H);
  for (int Y : {0, 250, 1000, 3000, Height - H}) {
    if (Y < 0 || Y > Height) continue;
    Doc->SubtreeCulling = false;
    const QImage All = Viewport(*Doc, Y);
    Doc->SubtreeCulling = true;
    const QImage Culled = Viewport(*Doc, Y);
    EXPECT_TRUE(All == Culled) << Name << " scrolled to " << Y;
  }
}

}  // namespace

TEST(PaintCulling, TestPagesPaintTheSameWithSubtreeSkipping) {
  std::vector<fs::path> Pages;
  for (const char* Dir : {LW_TEST_DATA_DIR "/paint", LW_TEST_DATA_DIR "/layout"})
    for (const auto& F : fs::directory_iterator(Dir))
      if (F.path().extension() == ".html") Pages.push_back(F.path());
  Pages.push_back(fs::path(LW_SOURCE_DIR) / "samples/sample.html");
  for (const auto& F : fs::directory_iterator(fs::path(LW_SOURCE_DIR) / "bench/data"))
    if (F.path().extension() == ".html") Pages.push_back(F.path());
  ASSERT_GT(Pages.size(), 10u);
  for (const auto& P : Pages)
    ExpectSameWithAndWithoutSkipping(Utf8ToUtf16(ReadFile(P)), P.filename().string());
}

TEST(PaintCulling, LongMixedPagePaintsTheSameAndSkipsWhatIsFarAway) {
  const std::u16string Html = LongPage();
  ExpectSameWithAndWithoutSkipping(Html, "long page");

  // One viewport far down visits only a small part of the tree: the chapters
  // around it and the heads of the others.
  const auto Visited = [&Html](bool Skipping) {
    auto Doc = Load(Html);
    EXPECT_GT(Doc->CalcHeight, 20 * H);
    Doc->SubtreeCulling = Skipping;
    Viewport(*Doc, Doc->CalcHeight / 2);
    int Count = 0;
    std::vector<TElement*> Stack{Doc.get()};
    while (!Stack.empty()) {
      TElement* E = Stack.back();
      Stack.pop_back();
      if (E->Flags.Contains(efDrawed)) ++Count;
      for (int i = 0; i < E->GetCount(); ++i) Stack.push_back(E->E(i));
    }
    return Count;
  };
  const int Skipping = Visited(true), Walking = Visited(false);
  EXPECT_LT(Skipping * 5, Walking) << Skipping << " of " << Walking << " elements visited";
}

TEST(PaintCulling, AHoverShadowReachingIntoTheViewShows) {
  // The block starts 50 px below the viewport; hovering gives it a shadow that
  // reaches 100 px up into the view after the first paint cached the areas.
  auto Doc = Load(
      u"<style>#b:hover{box-shadow:0 -100px 2px #F00}</style>"
      u"<div style='height:650px'></div><div id=b style='height:40px'><p>x</p></div>");
  Viewport(*Doc, 0);
  TElement* B = Doc->GetElementbyId(u"b");
  ASSERT_TRUE(B);
  ASSERT_TRUE(B->SetPseudoClass(pcHover, true));
  Doc->RecalcStyles();
  const QImage Culled = Viewport(*Doc, 0);
  Doc->SubtreeCulling = false;
  const QImage All = Viewport(*Doc, 0);
  EXPECT_FALSE(IsWhite(All, 10, 570)) << "the shadow shows";
  EXPECT_TRUE(All == Culled);
}
