// Border painting. A border whose four sides agree is one stroke around the
// box; otherwise each side is drawn on its own: thin sides as a stroked line
// with half of each corner arc, wide sides as a filled band whose ends meet the
// neighbouring bands on the corner diagonals.
#include <algorithm>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/paint/paint_outline.h"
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

}  // namespace

void TElement::DrawBorder(TCanvas* Canvas) {
  TElementStyle& S = *fStyle;
  if (!S.BorderPresent() || S.fOpacity == 0) return;
  THtDocument* Doc = GetDocument();
  TSurface* Surf = Doc ? Doc->Surface.get() : nullptr;
  TGPGraphics* G = Surf ? Surf->G : nullptr;
  if (!G) return;

  const TRect B = ROffset(Rects(0), GetSurfaceLeft(), GetSurfaceTop());
  if (B.IsEmpty()) return;
  TBorderBox Box{static_cast<float>(B.Left), static_cast<float>(B.Top), static_cast<float>(B.Right),
                 static_cast<float>(B.Bottom)};
  for (int i = 0; i < 4; ++i) {
    Box.Rad[i] = S.Border[i].Radius.GetPixels();
    Box.Square = Box.Square && Box.Rad[i] == 0;
  }
  // Square borders are drawn without anti-aliasing, so their edges stay crisp.
  if (Box.Square) G->SetSmoothingMode(0);
  if (S.BorderOneStyle()) {
    DrawUniformBorder(G, Surf, S, Box);
  } else {
    for (int Side = 0; Side < 4; ++Side) {
      THtBorderStyle& BS = S.Border[Side];
      const float W = static_cast<float>(BS.W());
      if (W < 1) continue;
      const uint32_t Color = AddOpacity(BS.Color, S.fOpacity);
      if (W < 2)
        DrawThinSide(G, Box, Side, BS, Color, W);
      else
        FillWideSide(G, S, Box, Side, Color);
    }
  }
  if (Box.Square) G->SetSmoothingMode(1);
}
