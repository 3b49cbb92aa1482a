// Border painting. A border whose four sides agree is one stroke around the
// box; otherwise each side is drawn on its own: thin sides as a stroked line
// with half of each corner arc, wide sides as a filled band whose ends meet the
// neighbouring bands on the corner diagonals.
#include <algorithm>
#include <cmath>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/layout/inline_fragments.h"
#include "engine/paint/page_breaks.h"
#include "engine/paint/paint_outline.h"
#include "engine/paint/split_inline_paint.h"
#include "graphics/color.h"
#include "graphics/gp_graphics.h"
#include "graphics/path_data.h"
#include "graphics/surface.h"

namespace {

int32_t DashOf(TLineStyle S) {
  if (S == lsDotted) return 1;
  if (S == lsDashed) return 2;
  return 0;  // solid, and the styles drawn like it (double, groove, ridge, inset, outset)
}

}  // namespace

namespace {

// The border box in surface coordinates with its corner radii.
struct TBorderBox {
  float L, T, R, B;    // outer edges
  int32_t Rad[4];      // corner radii, from the top-left corner clockwise
  bool Square = true;  // no corner is rounded
};

// Every side alike: one stroke along the line centres, inset by half the
// width so that the line stays inside the border box.
void DrawUniformBorder(TGPGraphics* G, TSurface* Surf, TElementStyle& S, const TBorderBox& Box) {
  const float W = S.Border[0].W();
  if (W <= 0) return;
  TStrokeBrush Pen(AddOpacity(S.Border[0].Color, S.fOpacity), W);
  Pen.SetDashStyle(DashOf(S.Border[0].Style));
  const TRectF RF{Box.L + W / 2, Box.T + W / 2, Box.R - W / 2, Box.B - W / 2};
  const int32_t* Rad = Box.Rad;
  if (Box.Square) {
    G->DrawRectangle(Pen, RF);
  } else if (Rad[1] == Rad[0] && Rad[2] == Rad[0] && Rad[3] == Rad[0]) {
    Surf->DrawSimpleRoundRect(RF, static_cast<float>(Rad[0]), Pen);
  } else {
    // Same outline as the background, drawn through the line centres.
    TPathData P;
    AddRoundOutline(P, RF.Left, RF.Top, RF.Right, RF.Bottom, Rad[0], Rad[1], Rad[2], Rad[3]);
    G->DrawPath(Pen, P);
  }
}

// A side thinner than two pixels: a line through the middle of the edge
// pixels, with half of each corner's arc. Side i starts at corner i and ends at
// corner (i + 1) mod 4.
void DrawThinSide(TGPGraphics* G, const TBorderBox& Box, int Side, THtBorderStyle& BS,
                  uint32_t Color, float W) {
  TStrokeBrush Pen(Color, W);
  Pen.SetDashStyle(DashOf(BS.Style));
  TPathData P;
  const float K = static_cast<float>(Box.Rad[Side]),
              E = static_cast<float>(Box.Rad[(Side + 1) % 4]);
  const float x0 = Box.L + 0.5f, y0 = Box.T + 0.5f, x1 = Box.R - 0.5f, y1 = Box.B - 0.5f;
  switch (Side) {
    case 0:
      if (K > 0) P.AddArc(x0, y0, 2 * K, 2 * K, 225, 45);
      P.AddLine(x0 + K, y0, x1 - E, y0);
      if (E > 0) P.AddArc(x1 - 2 * E, y0, 2 * E, 2 * E, 270, 45);
      break;
    case 1:
      if (K > 0) P.AddArc(x1 - 2 * K, y0, 2 * K, 2 * K, 315, 45);
      P.AddLine(x1, y0 + K, x1, y1 - E);
      if (E > 0) P.AddArc(x1 - 2 * E, y1 - 2 * E, 2 * E, 2 * E, 0, 45);
      break;
    case 2:
      if (K > 0) P.AddArc(x1 - 2 * K, y1 - 2 * K, 2 * K, 2 * K, 45, 45);
      P.AddLine(x1 - K, y1, x0 + E, y1);
      if (E > 0) P.AddArc(x0, y1 - 2 * E, 2 * E, 2 * E, 90, 45);
      break;
    default:
      if (K > 0) P.AddArc(x0, y1 - 2 * K, 2 * K, 2 * K, 135, 46);
      P.AddLine(x0, y1 - K, x0, y0 + E);
      if (E > 0) P.AddArc(x0, y0, 2 * E, 2 * E, 180, 46);
      break;
  }
  G->DrawPath(Pen, P);
}

// A wide side: the trapezoid between the outer edge and the inner edge at the
// side depths, limited to the rounded outline of the box.
void FillWideSide(TGPGraphics* G, TElementStyle& S, const TBorderBox& Box, int Side,
                  uint32_t Color) {
  const float WT = S.Border[0].W(), WR = S.Border[1].W(), WB = S.Border[2].W(),
              WL = S.Border[3].W();
  const float L = Box.L, T = Box.T, R = Box.R, Bo = Box.B;
  TPathData Band;
  switch (Side) {
    case 0:
      Band.MoveTo(TPointF{L, T});
      Band.LineTo(TPointF{R, T});
      Band.LineTo(TPointF{R - WR, T + WT});
      Band.LineTo(TPointF{L + WL, T + WT});
      break;
    case 1:
      Band.MoveTo(TPointF{R, T});
      Band.LineTo(TPointF{R, Bo});
      Band.LineTo(TPointF{R - WR, Bo - WB});
      Band.LineTo(TPointF{R - WR, T + WT});
      break;
    case 2:
      Band.MoveTo(TPointF{R, Bo});
      Band.LineTo(TPointF{L, Bo});
      Band.LineTo(TPointF{L + WL, Bo - WB});
      Band.LineTo(TPointF{R - WR, Bo - WB});
      break;
    default:
      Band.MoveTo(TPointF{L, Bo});
      Band.LineTo(TPointF{L, T});
      Band.LineTo(TPointF{L + WL, T + WT});
      Band.LineTo(TPointF{L + WL, Bo - WB});
      break;
  }
  Band.CloseFigure();
  if (!Box.Square) {
    TPathData Round;
    AddRoundOutline(Round, L, T, R, Bo, Box.Rad[0], Box.Rad[1], Box.Rad[2], Box.Rad[3]);
    Band.Intersect(Round);
  }
  G->FillPath(TBrush(Color), Band);
}

// ---- Square boxes: every side a filled band on whole pixels ----

// The part of side Side's band between depths d0 and d1 (0 = outer edge,
// 1 = inner edge, as fractions of the side's width): a trapezoid whose ends
// run along the corner diagonals, so neighbouring sides meet there.
void AddBandPart(TPathData& P, const TBorderBox& Box, const float W[4], int Side, float d0,
                 float d1) {
  const float L = Box.L, T = Box.T, R = Box.R, B = Box.B;
  auto Edge = [&](float d, TPointF& a, TPointF& b) {
    switch (Side) {
      case 0:
        a = {L + W[3] * d, T + W[0] * d};
        b = {R - W[1] * d, T + W[0] * d};
        break;
      case 1:
        a = {R - W[1] * d, T + W[0] * d};
        b = {R - W[1] * d, B - W[2] * d};
        break;
      case 2:
        a = {R - W[1] * d, B - W[2] * d};
        b = {L + W[3] * d, B - W[2] * d};
        break;
      default:
        a = {L + W[3] * d, B - W[2] * d};
        b = {L + W[3] * d, T + W[0] * d};
        break;
    }
  };
  TPointF o0, o1, i0, i1;
  Edge(d0, o0, o1);
  Edge(d1, i0, i1);
  P.MoveTo(o0);
  P.LineTo(o1);
  P.LineTo(i1);
  P.LineTo(i0);
  P.CloseFigure();
}

// The colour a side is drawn in: groove, ridge, inset and outset darken the
// sides that lie in shadow (top-left for inset and groove's outer half,
// bottom-right for outset and ridge's outer half).
uint32_t ShadedColor(uint32_t C, TLineStyle Style, int Side, bool InnerHalf) {
  const bool TopLeft = Side == 0 || Side == 3;
  bool Dark;
  switch (Style) {
    case lsInset:
      Dark = TopLeft;
      break;
    case lsOutset:
      Dark = !TopLeft;
      break;
    case lsGroove:
      Dark = TopLeft != InnerHalf;
      break;
    case lsRidge:
      Dark = TopLeft == InnerHalf;
      break;
    default:
      return C;
  }
  if (!Dark) return C;
  auto Half = [&](int shift) { return ((C >> shift) & 0xFF) * 2 / 3; };
  return (C & 0xFF000000u) | (Half(16) << 16) | (Half(8) << 8) | Half(0);
}

// Dots or dashes of side Side: rectangles across the band, spaced evenly so
// that the side starts and ends with a mark.
void AddDashes(TPathData& P, const TBorderBox& Box, const float W[4], int Side, bool Dotted) {
  const bool Horizontal = Side == 0 || Side == 2;
  const float Wd = W[Side];
  const float Start = Horizontal ? Box.L : Box.T, End = Horizontal ? Box.R : Box.B;
  const float Len = End - Start;
  const float Mark = Dotted ? Wd : 3 * Wd;
  if (Mark <= 0 || Len <= 0) return;
  // n marks and n - 1 gaps of about the mark's length; a side long enough
  // for two marks shows one at each end.
  int32_t n = static_cast<int32_t>(std::lround((Len + Mark) / (2 * Mark)));
  if (n < 2) n = Len >= 2 * Mark ? 2 : 1;
  const float Gap = n > 1 ? (Len - n * Mark) / (n - 1) : 0;
  const float Across0 = Side == 0 ? Box.T : Side == 1 ? Box.R - Wd : Side == 2 ? Box.B - Wd : Box.L;
  for (int32_t i = 0; i < n; ++i) {
    const float a = std::round(Start + i * (Mark + Gap));
    const float b = std::min(End, std::round(a + Mark));
    if (Horizontal)
      P.AddRectangle(TRectF{a, Across0, b, Across0 + Wd});
    else
      P.AddRectangle(TRectF{Across0, a, Across0 + Wd, b});
  }
}

// Sides: top, right, bottom, left, drawn inside Box.
void FillSquareBorder(TGPGraphics* G, THtBorderStyle* Sides, float Opacity, const TBorderBox& Box) {
  float W[4];
  uint32_t C[4];
  bool Visible[4];
  for (int i = 0; i < 4; ++i) {
    W[i] = static_cast<float>(Sides[i].W());
    C[i] = AddOpacity(Sides[i].Color, Opacity);
    // A transparent side paints nothing; it still takes its room.
    Visible[i] = W[i] > 0 && Sides[i].Color != NoColor && (C[i] >> 24) != 0;
  }
  // Solid sides of one colour form one ring (outer box minus inner box), so
  // no seam shows along the corner diagonals.
  bool OneRing = true;
  int First = -1;
  for (int i = 0; i < 4; ++i) {
    if (W[i] == 0) continue;
    if (!Visible[i]) {
      OneRing = false;  // a transparent side inside the ring would be filled
      continue;
    }
    if (First < 0) First = i;
    OneRing = OneRing && Sides[i].Style == lsSolid && C[i] == C[First];
  }
  if (First < 0) return;
  if (OneRing) {
    TPathData Ring;
    Ring.AddRectangle(TRectF{Box.L, Box.T, Box.R, Box.B});
    Ring.AddRectangle(TRectF{Box.L + W[3], Box.T + W[0], Box.R - W[1], Box.B - W[2]});
    G->FillPath(TBrush(C[First]), Ring);
    return;
  }
  for (int Side = 0; Side < 4; ++Side) {
    if (!Visible[Side]) continue;
    const TLineStyle Style = Sides[Side].Style;
    if (Style == lsDouble && W[Side] >= 3) {
      // Two lines with a gap between them, the three about equally wide.
      const float Line = std::round(W[Side] / 3) / W[Side];
      TPathData P;
      AddBandPart(P, Box, W, Side, 0, Line);
      AddBandPart(P, Box, W, Side, 1 - Line, 1);
      P.SetFillMode(fmWinding);
      G->FillPath(TBrush(C[Side]), P);
    } else if (Style == lsGroove || Style == lsRidge) {
      TPathData Outer, Inner;
      AddBandPart(Outer, Box, W, Side, 0, 0.5f);
      AddBandPart(Inner, Box, W, Side, 0.5f, 1);
      G->FillPath(TBrush(ShadedColor(C[Side], Style, Side, false)), Outer);
      G->FillPath(TBrush(ShadedColor(C[Side], Style, Side, true)), Inner);
    } else if (Style == lsDotted || Style == lsDashed) {
      TPathData Band;
      AddBandPart(Band, Box, W, Side, 0, 1);
      TPathData Marks;
      AddDashes(Marks, Box, W, Side, Style == lsDotted);
      Marks.SetFillMode(fmWinding);
      Band.Intersect(Marks);
      G->FillPath(TBrush(C[Side]), Band);
    } else {
      TPathData Band;
      AddBandPart(Band, Box, W, Side, 0, 1);
      G->FillPath(TBrush(ShadedColor(C[Side], Style, Side, false)), Band);
    }
  }
}

// A split inline box: every fragment shows the top and bottom sides, only the
// first the start side and only the last the end side.
void DrawFragmentBorders(TElement& E, TGPGraphics* G) {
  TElementStyle& S = *E.fStyle;
  const bool RTL = S.Direction == cdRTL;
  for (const TInlineFragment& F : PaintedFragments(E)) {
    const TRect B = ROffset(E.Rects(F.Index), E.GetSurfaceLeft(), E.GetSurfaceTop());
    if (B.Right < B.Left || B.Bottom <= B.Top) continue;
    THtBorderStyle Sides[4] = {S.Border[0], S.Border[1], S.Border[2], S.Border[3]};
    if (!(RTL ? F.End : F.Start)) Sides[3].Style = lsNone;
    if (!(RTL ? F.Start : F.End)) Sides[1].Style = lsNone;
    const TBorderBox Box{static_cast<float>(B.Left),
                         static_cast<float>(B.Top),
                         static_cast<float>(B.Right),
                         static_cast<float>(B.Bottom),
                         {0, 0, 0, 0}};
    FillSquareBorder(G, Sides, S.fOpacity, Box);
  }
}

}  // namespace

namespace {
void PaintBorderBox(TGPGraphics* G, TSurface* Surf, TElementStyle& S, const TRect& B);
}  // namespace

void TElement::DrawBorder(TCanvas* Canvas) {
  TElementStyle& S = *fStyle;
  if (!S.BorderPresent() || S.fOpacity == 0) return;
  THtDocument* Doc = GetDocument();
  TSurface* Surf = Doc ? Doc->Surface.get() : nullptr;
  TGPGraphics* G = Surf ? Surf->G : nullptr;
  if (!G) return;
  if (S.fDisplay == dsInline && !SelfRects.empty()) {
    if (SelfRects.size() > 1) return DrawFragmentBorders(*this, G);
    if (PaintedFragments(*this).empty()) return;  // no width: its top and bottom cover nothing
  }

  const TRect B = ROffset(Rects(0), GetSurfaceLeft(), GetSurfaceTop());
  if (B.IsEmpty()) return;
  // A box cut by a printed page: its sides stop at the page's content area.
  const TRect Band = PageBand(this, B);
  if (Band.Top != B.Top || Band.Bottom != B.Bottom) {
    const TCanvasSaveState Saved = G->SetClip(MakeRect(Band));
    PaintBorderBox(G, Surf, S, B);
    G->ResetClip(Saved);
  } else {
    PaintBorderBox(G, Surf, S, B);
  }
}

namespace {

void PaintBorderBox(TGPGraphics* G, TSurface* Surf, TElementStyle& S, const TRect& B) {
  TBorderBox Box{static_cast<float>(B.Left),
                 static_cast<float>(B.Top),
                 static_cast<float>(B.Right),
                 static_cast<float>(B.Bottom),
                 {0, 0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    Box.Rad[i] = S.Border[i].Radius.GetPixels();
    Box.Square = Box.Square && Box.Rad[i] == 0;
  }
  if (Box.Square) {
    FillSquareBorder(G, S.Border, S.fOpacity, Box);
    return;
  }
  if (S.BorderOneStyle()) {
    if (S.Border[0].Color != NoColor) DrawUniformBorder(G, Surf, S, Box);
    return;
  }
  for (int Side = 0; Side < 4; ++Side) {
    THtBorderStyle& BS = S.Border[Side];
    const float W = static_cast<float>(BS.W());
    if (W < 1 || BS.Color == NoColor) continue;
    const uint32_t Color = AddOpacity(BS.Color, S.fOpacity);
    if (W < 2)
      DrawThinSide(G, Box, Side, BS, Color, W);
    else
      FillWideSide(G, S, Box, Side, Color);
  }
}

}  // namespace

void DrawOutline(TElement& E) {
  TElementStyle& S = *E.fStyle;
  const int32_t W = S.Outline.W();
  if (W <= 0 || S.fOpacity == 0 || S.Outline.Color == NoColor) return;
  THtDocument* Doc = E.GetDocument();
  TGPGraphics* G = Doc && Doc->Surface ? Doc->Surface->G : nullptr;
  if (!G) return;
  // Around the border box, outside it: the outline takes no room in layout.
  const TRect B = ROffset(E.Rects(0), E.GetSurfaceLeft(), E.GetSurfaceTop());
  if (B.IsEmpty()) return;
  TBorderBox Box{static_cast<float>(B.Left - W),
                 static_cast<float>(B.Top - W),
                 static_cast<float>(B.Right + W),
                 static_cast<float>(B.Bottom + W),
                 {0, 0, 0, 0}};
  THtBorderStyle Sides[4] = {S.Outline, S.Outline, S.Outline, S.Outline};
  FillSquareBorder(G, Sides, S.fOpacity, Box);
}
