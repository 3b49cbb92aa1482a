// The document paint pass through THtDocument::Draw onto a logging canvas:
// re-entrancy, the clip after a paint, culling through the host clip, the back
// buffer with the document opacity, and shadows that reach into the clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dom/document.h"
#include "tests/graphics/log_canvas.h"

namespace {

// Records the opacity of every bitmap drawn, besides the log.
class TOpacityCanvas : public TLogCanvas {
 public:
  std::vector<float> BitmapOpacity;
  void DrawBitmap(TBitmap& B, const TRectF& S, const TRectF& D, float O, bool HighSpeed) override {
    BitmapOpacity.push_back(O);
    TLogCanvas::DrawBitmap(B, S, D, O, HighSpeed);
  }
};

struct TDocFixture {
  THtDocument Doc;
  explicit TDocFixture(const std::u16string& Body) {
    Doc.fStyle->fTextColor = 0xFF000000;
    Doc.Parse(u"<body style='margin:0'>" + Body + u"</body>");
  }
};

int Count(const std::vector<std::string>& Log, const std::string& Needle) {
  int n = 0;
  for (const std::string& L : Log)
    if (L.find(Needle) != std::string::npos) ++n;
  return n;
}

std::u16string Stripes() {
  // Ten 100 px blocks coloured #000000, #000010, ... #000090.
  std::u16string Html;
  for (int i = 0; i < 10; ++i)
    Html +=
        u"<div style='height:100px;background:#0000" + std::u16string(1, u'0' + i) + u"0'></div>";
  return Html;
}

}  // namespace

TEST(PaintPass, HostClipCullsElementsOutsideTheVisibleDocumentBand) {
  TDocFixture F(Stripes());
  TLogCanvas C;
  // Scrolled down by 250: the host clip (0, 0, 300, 400) shows document y 250 .. 650.
  F.Doc.Surface->SetClipRect(0, 0, 300, 400);
  F.Doc.Draw(&C, TRect{0, -250, 300, 400});
  EXPECT_EQ(Count(C.Log, "#FF000000"), 0) << "block 0 lies above";
  EXPECT_EQ(Count(C.Log, "#FF000010"), 0) << "block 1 lies above";
  for (const char* Seen : {"#FF000020", "#FF000030", "#FF000040", "#FF000050", "#FF000060"})
    EXPECT_EQ(Count(C.Log, Seen), 1) << Seen;
  EXPECT_EQ(Count(C.Log, "#FF000070"), 0) << "block 7 starts at 700";
  EXPECT_EQ(F.Doc.Surface->ClipRect.width, -1) << "the clip is dropped after every paint";
}

TEST(PaintPass, NoHostClipPaintsTheDrawRectAndDropsTheClip) {
  TDocFixture F(Stripes());
  TLogCanvas C;
  F.Doc.Draw(&C, TRect{0, 0, 300, 250});
  EXPECT_EQ(Count(C.Log, "#FF000020"), 1);
  EXPECT_EQ(Count(C.Log, "#FF000030"), 0);
  EXPECT_EQ(F.Doc.Surface->ClipRect.width, -1);
  EXPECT_FALSE(F.Doc.Painting);
  EXPECT_EQ(F.Doc.Surface->fCanvas, &C) << "the surface points at the destination again";
}

TEST(PaintPass, ClipOutsideTheDrawRectPaintsNothing) {
  TDocFixture F(Stripes());
  TLogCanvas C;
  F.Doc.Surface->SetClipRect(500, 500, 600, 600);
  F.Doc.Draw(&C, TRect{0, 0, 300, 300});
  EXPECT_TRUE(C.Log.empty());
  EXPECT_FALSE(F.Doc.NeedRepaint);
  EXPECT_EQ(F.Doc.Surface->ClipRect.width, -1);
}

TEST(PaintPass, DrawFromInsideAPaintOnlyAsksForAnotherRepaint) {
  TDocFixture F(u"<div style='height:10px;background:#ff0000'></div>");
  TLogCanvas C;
  int Nested = 0;
  F.Doc.fBeforePaint = [&](TElement*) {
    ++Nested;
    TLogCanvas Inner;
    F.Doc.Draw(&Inner, TRect{0, 0, 100, 100});
    EXPECT_TRUE(Inner.Log.empty());
    EXPECT_TRUE(F.Doc.NeedRepaint);
  };
  F.Doc.Draw(&C, TRect{0, 0, 100, 100});
  EXPECT_EQ(Nested, 1);
  EXPECT_EQ(Count(C.Log, "#FFFF0000"), 1);
  EXPECT_FALSE(F.Doc.Painting);
}

TEST(PaintPass, BackBufferCarriesTheDocumentOpacity) {
  TDocFixture F(u"<div style='height:10px;background:#ff0000'></div>");
  F.Doc.DoubleBuffered = true;
  F.Doc.Opacity = 0.5f;
  TOpacityCanvas C;
  F.Doc.Draw(&C, TRect{0, 0, 100, 100});
  // The element went into the buffer; the destination got the buffer once.
  EXPECT_EQ(Count(C.Log, "#FFFF0000"), 0);
  ASSERT_EQ(C.BitmapOpacity.size(), 1u) << C.Log.size();
  EXPECT_FLOAT_EQ(C.BitmapOpacity[0], 0.5f);
  EXPECT_EQ(F.Doc.CachedDrawRect, (TRect{0, 0, 100, 100}));

  // Without a back buffer the opacity has no effect: elements paint directly.
  TDocFixture G(u"<div style='height:10px;background:#ff0000'></div>");
  G.Doc.Opacity = 0.5f;
  TOpacityCanvas D;
  G.Doc.Draw(&D, TRect{0, 0, 100, 100});
  EXPECT_EQ(Count(D.Log, "fillrect 0,0,100,10 r0 #FFFF0000"), 1) << D.Log.size();
  EXPECT_TRUE(D.BitmapOpacity.empty());
}

TEST(PaintPass, ShadowThatReachesIntoTheClipKeepsItsBoxInView) {
  TDocFixture F(
      u"<div style='height:100px'></div>"
      u"<div id=s style='height:50px;width:50px;background:#ff0000;"
      u"box-shadow:0 30px 0 #000000'></div>"
      u"<div id=n style='height:50px;width:50px;background:#00ff00'></div>");
  F.Doc.DrawRect = TRect{0, 0, 300, 400};
  F.Doc.Recalc();
  // The clip starts 10 below the shadowed box; its shadow reaches 30 down.
  TLogCanvas C;
  F.Doc.Surface->SetClipRect(0, 160, 300, 400);
  F.Doc.Draw(&C, TRect{0, 0, 300, 400});
  EXPECT_EQ(Count(C.Log, "#FFFF0000"), 1);
  EXPECT_EQ(Count(C.Log, "#FF00FF00"), 1);

  TLogCanvas D;
  F.Doc.Surface->SetClipRect(0, 200, 300, 400);
  F.Doc.Draw(&D, TRect{0, 0, 300, 400});
  EXPECT_EQ(Count(D.Log, "#FFFF0000"), 0) << "40 below the box the shadow is gone";
}
