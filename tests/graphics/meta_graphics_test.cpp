/*
 * Checks that drawing calls are captured as records, described as text by Dump, and painted later
 * on another canvas by Play or StretchDraw. The fixture's recorder M sits on the canvas Own, whose
 * log must stay empty while recording. Replay tests draw into M first, then pass a fresh log
 * canvas and compare the lines it collected. The last tests use TGPGraphics directly, where calls
 * reach the canvas at once, and so show where direct drawing and replay differ.
 */
#include "graphics/meta_graphics.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "graphics/headless_platform.h"
#include "graphics/surface.h"
#include "graphics/text_layout.h"
#include "log_canvas.h"

namespace {

// A recorder on a canvas of kind "log", as a page recorder sits on its scratch bitmap.
struct TRecorderFixture : ::testing::Test {
  // Own must stay declared before M: members are built in this order and destroyed in reverse, so
  // the canvas outlives the recorder pointing at it.
  TLogCanvas Own{"log"};
  TMetaGraphics M{&Own};
};

}  // namespace

TEST_F(TRecorderFixture, DumpShowsEveryOperationInOrder) {
  TStrokeBrush Pen(0xFF000000, 1.5f);
  Pen.SetDashStyle(1);
  M.FillRectangle(TBrush(0xFFFF0000), 10, 20, 30, 40);
  M.DrawEllipse(Pen, 0, 0, 10, 20);
  M.DrawSimpleRoundRect(TRectF{1, 2, 11, 12}, 3, TStrokeBrush(0xFF0000FF, 2));
  // A translation is recorded as a multiplication, but ApplyMatrix with false replaces the matrix,
  // hence "multiply" and "set" in the dump.
  M.TranslateTransform(5, 6);
  M.ApplyMatrix(TMatrix::CreateScaling(2, 2), false);
  TPathData P;
  P.AddLine(0, 0, 10, 0);
  // The arc starts at angle 0 of its box, at (20, 10), so a joining line runs there from (10, 0).
  // Its quarter circle of radius 10 becomes one cubic curve, with control points about 5.523 from
  // the centre lines, which gives 15.523.
  P.AddArc(0, 0, 20, 20, 0, 90);
  P.Intersect(TRectF{0, 0, 5, 5});
  M.FillPath(TBrush(TRectF{0, 0, 10, 10}, 1, 0xFF000000, 0xFFFFFFFF), P);
  THeadlessBitmap Img(4, 3);
  // The destination is given by edges and the source by position and size: 15 - 7 = 8 and 14 - 8 =
  // 6 give the 8x6 in the dump.
  M.DrawImage(&Img, TRectF{7, 8, 15, 14}, 0, 0, 4, 3, 0, 0.5f);
  TSurface S;
  S.SetScale(1);
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 12, TFontStyles{fsBold});
  F->SetColor(0xFF336699, 1);
  M.DrawText(u"Say \"hi\"", TSRect{3, 4, 50, 16}, F, true);

  EXPECT_EQ(M.Dump(),
            "fill rect [10,20 30x40] #FFFF0000\n"
            "stroke ellipse [0,0 10x20] #FF000000 w1.5 dot\n"
            "stroke roundrect [1,2 10x10] r3 #FF0000FF w2\n"
            "matrix multiply 1 0 0 1 5 6\n"
            "matrix set 2 0 0 2 0 0\n"
            "fill path M0,0 L10,0 L20,10 C20,15.523 15.523,20 10,20 & (M0,0 L5,0 L5,5 L0,5 Z "
            "nonzero) gradient 5,0->5,10 #FF000000@0 #FFFFFFFF@1\n"
            "image 4x3 [0,0 4x3] -> [7,8 8x6] opacity 0.5\n"
            "text 3,4 h16 \"Say \\\"hi\\\"\" \"Arial\" 12 bold #FF336699 rtl\n");
  EXPECT_TRUE(Own.Log.empty());  // nothing reached the recorder's own canvas
}

TEST_F(TRecorderFixture, EmptyRectanglesAreNotRecorded) {
  const TStrokeBrush Pen(0xFF000000, 1);
  M.FillRectangle(TBrush(0xFF000000), 0, 0, 0, 10);
  M.FillRectangle(TBrush(0xFF000000), TRectF{0, 0, 10, 0});
  // Left equals right here, so the width is zero although the height is 15.
  M.DrawRectangle(Pen, TRectF{5, 5, 5, 20});
  EXPECT_EQ(M.Count(), 0);
  // These integers are edges, not a size as in the integer form of FillRectangle: 3 - 1 = 2 and 4
  // - 2 = 2 give 2x2.
  M.DrawRectangle(Pen, 1, 2, 3, 4);  // the integer form goes through the recorded one
  M.FillRectangle(TBrush(0xFF00FF00), TRectF{0, 0, 2, 2});
  EXPECT_EQ(M.Dump(),
            "stroke rect [1,2 2x2] #FF000000 w1\n"
            "fill rect [0,0 2x2] #FF00FF00\n");
}

TEST_F(TRecorderFixture, RecordsCopyTheirInputs) {
  TPathData P;
  P.AddRectangle(TRectF{0, 0, 4, 4});
  TBrush B(0xFF00FF00);
  TStrokeBrush Pen(0xFF0000FF, 0.5f);
  Pen.SetLineJoin(0);
  M.FillPath(B, P);
  M.DrawPath(Pen, P);
  // All three sources change after recording; a record that kept a reference would dump an empty
  // path, a white fill or a width of 9.
  P.Reset();
  B.SetColor(0xFFFFFFFF);
  Pen.SetWidth(9);
  // Thickness is kept as given (a hairline must not round away to nothing).
  EXPECT_EQ(M.Dump(),
            "fill path M0,0 L4,0 L4,4 L0,4 Z #FF00FF00\n"
            "stroke path M0,0 L4,0 L4,4 L0,4 Z #FF0000FF w0.5 round-join\n");
}

TEST_F(TRecorderFixture, ReplaysInRecordedOrderAsOftenAsAsked) {
  M.FillRectangle(TBrush(0xFFFF0000), 0, 0, 10, 10);
  M.DrawEllipse(TStrokeBrush(0xFF0000FF, 1), 2, 2, 6, 4);
  THeadlessBitmap Img(8, 8);
  M.DrawImage(&Img, TRectF{0, 0, 8, 8}, 0, 0, 8, 8, 0, 1);    // same rectangles: no smoothing
  M.DrawImage(&Img, TRectF{4, 4, 12, 12}, 0, 0, 8, 8, 0, 1);  // moved: smoothing
  // Two canvases show that Play does not use up the records: both logs must match and the count
  // stays 4.
  TLogCanvas A, B;
  M.Play(&A);
  M.Play(&B);
  const std::vector<std::string> Want = {
      "fillrect 0,0,10,10 r0 #FFFF0000",
      "drawellipse 2,2,8,6 #FF0000FF",
      "bitmap 0,0,8,8 -> 0,0,8,8 nearest",
      "bitmap 0,0,8,8 -> 4,4,12,12 smooth",
  };
  EXPECT_EQ(A.Log, Want);
  EXPECT_EQ(B.Log, Want);
  EXPECT_EQ(M.Count(), 4);
}

TEST_F(TRecorderFixture, StretchDrawScalesEveryRecordAndRestoresTheCanvas) {
  TSurface S;
  S.SetScale(1);
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 20, TFontStyles());
  M.DrawText(u"x", TSRect{10, 10, 40, 20}, F, false);
  M.FillRectangle(TBrush(0xFF000000), 0, 0, 5, 5);

  TLogCanvas Same{"log"};  // the kind the text was recorded for: layout used as stored
  M.StretchDraw(&Same, TRectF{100, 100, 1688, 1200}, 794, 1123);
  // One matrix line plus one line for each of the two records; the size is asserted first because
  // the next lines index the log.
  ASSERT_EQ(Same.Log.size(), 3u);
  EXPECT_EQ(Same.Log[0], "setmatrix 2.0");  // 1588 / 794, from the canvas origin
  EXPECT_EQ(Same.Log[1], "text 10,10 size 20.0");
  // The cast gives null for any other record type, so it is asserted before use.
  auto* T = dynamic_cast<TMetaTextRec*>(M.FList[0].get());
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(Same.LastLayout, T->Layout.get());
  EXPECT_TRUE(Same.GetMatrix().IsIdentity());  // state restored afterwards
  EXPECT_EQ(Same.SaveDepth(), 0);

  TLogCanvas Other{"printer"};  // another kind: half the recorded size at scale 2
  M.StretchDraw(&Other, TRectF{0, 0, 1588, 1000}, 794, 1123);
  EXPECT_EQ(Other.Log[1], "text 10,10 size 10.0");
  // The log line keeps four characters of the size, so the full value is checked here as well.
  EXPECT_EQ(Other.LastFontSize, 10);
}

TEST_F(TRecorderFixture, StretchDrawRestoresTheCanvasWhenARecordThrows) {
  struct TThrowingCanvas : TLogCanvas {
    void FillRect(const TRectF&, float, float, float, const TBrush&) override {
      // The record fails while the canvas is already saved and scaled, so the restoring has to
      // happen during stack unwinding, not after the loop.
      throw std::runtime_error("boom");
    }
  } C;
  M.FillRectangle(TBrush(0xFF000000), 0, 0, 5, 5);
  // The scale is 200 / 100 = 2; with a scale of 1 the identity check below would pass even if
  // nothing were restored.
  EXPECT_THROW(M.StretchDraw(&C, TRectF{0, 0, 200, 100}, 100, 50), std::runtime_error);
  EXPECT_TRUE(C.GetMatrix().IsIdentity());
  EXPECT_EQ(C.SaveDepth(), 0);
}

TEST_F(TRecorderFixture, TextRecordKeepsItsOwnLayout) {
  TSurface S;
  S.SetScale(1);
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 12, TFontStyles());
  F->SetColor(0, 1);  // colour 0 is recorded as opaque black
  // Both calls use the same font and therefore the same font layout. Each record needs a layout of
  // its own, or the second text and the later change would overwrite the first.
  M.DrawText(u"one", TSRect{0, 0, 100, 16}, F, false);
  M.DrawText(u"two", TSRect{0, 20, 100, 16}, F, false);
  F->Layout()->SetText(u"changed later");
  auto* T0 = dynamic_cast<TMetaTextRec*>(M.FList[0].get());
  auto* T1 = dynamic_cast<TMetaTextRec*>(M.FList[1].get());
  ASSERT_TRUE(T0 && T1);
  EXPECT_EQ(T0->CanvasClass, "log");
  EXPECT_EQ(T0->Layout->Text(), u"one");
  EXPECT_EQ(T1->Layout->Text(), u"two");
  EXPECT_EQ(T0->Layout->Color(), 0xFF000000u);
  EXPECT_EQ(T0->Layout->VerticalAlign(), tlaCenter);
  // The width limit is not the 100 of the text rectangle, so recorded text is not held to that
  // width; the height of 16 is kept because vertical centring needs it.
  EXPECT_EQ(T0->Layout->MaxSize(), (TPointF{10000, 16}));
}

// A canvas that notes the clip in force at every filled rectangle.
struct TClipLogCanvas : TLogCanvas {
  void FillRect(const TRectF& R, float rx, float ry, float o, const TBrush& B) override {
    // The base call has to come first: it appends the line that Log.back() then extends.
    TLogCanvas::FillRect(R, rx, ry, o, B);
    const TRectF C = ClipRect();
    Log.back() += HasClip()
                      ? " clip " + std::to_string(int(C.Left)) + "," + std::to_string(int(C.Top)) +
                            "," + std::to_string(int(C.Right)) + "," + std::to_string(int(C.Bottom))
                      : " unclipped";
  }
};

TEST_F(TRecorderFixture, ClipsAreRecordedAndReplayedAroundWhatTheyHide) {
  const TCanvasSaveState Outer = M.SetClip(TRectF{0, 0, 10, 10});
  M.FillRectangle(TBrush(0xFFFF0000), 0, 0, 50, 50);
  M.SetClip(TRectF{2, 2, 4, 4});  // left open: resetting the outer clip ends it too
  // Outer was saved before either clip, so going back to it must close two levels, which gives two
  // "clip end" lines.
  M.ResetClip(Outer);
  M.FillRectangle(TBrush(0xFF00FF00), 0, 0, 50, 50);
  EXPECT_FALSE(Own.HasClip());  // the recorder's own canvas stays unclipped
  EXPECT_EQ(M.Dump(),
            "clip [0,0 10x10]\n"
            "fill rect [0,0 50x50] #FFFF0000\n"
            "clip [2,2 2x2]\n"
            "clip end\n"
            "clip end\n"
            "fill rect [0,0 50x50] #FF00FF00\n");
  // The second pass shows that a replay leaves the recorded clips intact.
  for (int Pass = 0; Pass < 2; ++Pass) {
    TClipLogCanvas C;
    M.StretchDraw(&C, TRectF{0, 0, 400, 400}, 200, 200);
    ASSERT_EQ(C.Log.size(), 3u);
    // The matrix scales by 400 / 200 = 2, yet the rectangle and clip are logged in recorded
    // coordinates. The inner clip adds no line because nothing is drawn inside it.
    EXPECT_EQ(C.Log[1], "fillrect 0,0,50,50 r0 #FFFF0000 clip 0,0,10,10");
    EXPECT_EQ(C.Log[2], "fillrect 0,0,50,50 r0 #FF00FF00 unclipped");
    EXPECT_EQ(C.SaveDepth(), 0);
  }
}

TEST_F(TRecorderFixture, AClipLeftOpenEndsWithTheReplay) {
  M.SetClip(TRectF{0, 0, 10, 10});
  M.FillRectangle(TBrush(0xFFFF0000), 0, 0, 50, 50);
  TClipLogCanvas C;
  // Nothing in the recording ends the clip, so Play has to do it, or later drawing on this canvas
  // would be cut off.
  M.Play(&C);
  EXPECT_FALSE(C.HasClip());
  EXPECT_EQ(C.SaveDepth(), 0);
}

TEST_F(TRecorderFixture, ShadowsAreRecordedAndPaintedOnReplay) {
  M.DrawShadow(TRectF{0, 0, 10, 10}, 2, 5, 10, 8, 0x80000000);
  EXPECT_TRUE(Own.Log.empty());  // nothing reaches the recorder's own canvas
  EXPECT_EQ(M.Dump(), "shadow [0,0 10x10] offset 5,10 radius 2 blur 8 #80000000\n");
  TLogCanvas C;
  M.Play(&C);
  ASSERT_EQ(C.Log.size(), 1u);
  // Painting a shadow ends in a bitmap; only the start of the line is compared, so its exact
  // placement is left open.
  EXPECT_EQ(C.Log[0].rfind("bitmap ", 0), 0u) << C.Log[0];
}

TEST(CheckBox, GlyphGeometry) {
  TLogCanvas C;
  TMetaGraphics M(&C);
  DrawCheck(&M, TRectF{0, 0, 16, 16}, false, false, false, false);
  EXPECT_EQ(M.Dump(), "stroke rect [1,1 13x13] #FF000000 w1\n");
  // Records pile up in a recorder, so each glyph gets a new one.
  TMetaGraphics Checked(&C);
  DrawCheck(&Checked, TRectF{10, 20, 26, 36}, true, true, true, true);
  EXPECT_EQ(Checked.Dump(),
            "stroke rect [11,21 13x13] #FF000000 w1\n"
            "stroke path M11,26 L16,33 L24,21 #FF000000 w1\n");
  // A 24-pixel box (zoom 1.5) scales the tick by 1.5 instead of leaving it 16 pixels tall.
  TMetaGraphics Zoomed(&C);
  // The tick points (1, 6), (6, 13) and (14, 1) become (1.5, 9), (9, 19.5) and (21, 1.5). The
  // frame is not scaled that way: it keeps its inset of 1 and measures 24 - 3 = 21.
  DrawCheck(&Zoomed, TRectF{0, 0, 24, 24}, true, false, false, false);
  EXPECT_EQ(Zoomed.Dump(),
            "stroke rect [1,1 21x21] #FF000000 w1\n"
            "stroke path M1.5,9 L9,19.5 L21,1.5 #FF000000 w1\n");
}

TEST(Graphics, MatrixHelpersCompose) {
  TLogCanvas C;
  TGPGraphics G(&C);
  G.TranslateTransform(10, 0);
  G.ScaleTransform(2, 2);
  // The scaling acts in the translated frame: (1, 1) -> (2, 2) -> (12, 2).
  EXPECT_EQ(C.GetMatrix().Transform(TPointF{1, 1}), (TPointF{12, 2}));
  // The angle is in degrees here, while TMatrix::CreateRotation takes radians. The newest step
  // acts first: (1, 0) turns to (0, 1), scales to (0, 2) and moves to (10, 2).
  G.RotateTransform(90);
  const TPointF p = C.GetMatrix().Transform(TPointF{1, 0});
  EXPECT_NEAR(p.X, 10, 1e-5);
  EXPECT_NEAR(p.Y, 2, 1e-5);
  G.SetTransform(TMatrix());
  EXPECT_TRUE(C.GetMatrix().IsIdentity());
}

TEST(Graphics, WithoutCanvasNothingHappens) {
  TGPGraphics G(nullptr);
  TPathData P;
  P.AddRectangle(TRectF{0, 0, 10, 10});
  // The point does lie inside the square, as H confirms below; false is the answer for having no
  // canvas.
  EXPECT_FALSE(G.PointinPath(5, 5, P));
  G.FillPath(TBrush(0xFF000000), P);
  G.SetClip(TRectF{0, 0, 1, 1});
  G.ResetClip(TCanvasSaveState{});
  TLogCanvas C;
  TGPGraphics H(&C);
  EXPECT_TRUE(H.PointinPath(5, 5, P));
  EXPECT_FALSE(H.PointinPath(15, 5, P));
}

TEST(Graphics, DirectImageSmoothingDependsOnWidthOnly) {
  TLogCanvas C;
  TGPGraphics G(&C);
  THeadlessBitmap Img(8, 4);
  // The bitmap is moved to (3, 3) and its height changes from 4 to 27, but the equal width
  // decides. A replayed record differs: there a move alone turns smoothing on.
  G.DrawImage(&Img, TRectF{3, 3, 11, 30}, 0, 0, 8, 4, 0, 1);  // 8 wide: no smoothing
  G.DrawImage(&Img, TRectF{3, 3, 19, 11}, 0, 0, 8, 4, 0, 1);  // 16 wide: smoothing
  G.DrawEllipse(TStrokeBrush(0xFF000000, 1), 0, 0, 10, 20);   // a 10 x 20 box, not 20 x 40
  EXPECT_EQ(C.Log, (std::vector<std::string>{"bitmap 0,0,8,4 -> 3,3,11,30 nearest",
                                             "bitmap 0,0,8,4 -> 3,3,19,11 smooth",
                                             "drawellipse 0,0,10,20 #FF000000"}));
}
