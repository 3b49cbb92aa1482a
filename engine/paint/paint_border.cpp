// Border painting. A border whose four sides agree is one stroke around the
// box; otherwise each side is drawn on its own: thin sides as a stroked line
// with half of each corner arc, wide sides as a filled band whose ends meet the
// neighbouring bands on the corner diagonals.
#include <algorithm>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/paint/paint_outline.h"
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

void TElement::DrawBorder(TCanvas* Canvas) {
  TElementStyle& S = *fStyle;
  if (!S.BorderPresent() || S.fOpacity == 0) return;
  THtDocument* Doc = GetDocument();
  TSurface* Surf = Doc ? Doc->Surface.get() : nullptr;
  TGPGraphics* G = Surf ? Surf->G : nullptr;
  if (!G) return;

  TRect B = Rects(0);
  const int32_t dx = GetSurfaceLeft(), dy = GetSurfaceTop();
  B = TRect{B.Left + dx, B.Top + dy, B.Right + dx, B.Bottom + dy};
  if (B.IsEmpty()) return;

  int32_t Rad[4];
  bool Square = true;
  for (int i = 0; i < 4; ++i) {
    Rad[i] = S.Border[i].Radius.GetPixels();
    Square = Square && Rad[i] == 0;
  }
  const float WT = S.Border[0].W(), WR = S.Border[1].W(), WB = S.Border[2].W(),
              WL = S.Border[3].W();
  if (Square) G->SetSmoothingMode(0);

  if (S.BorderOneStyle()) {
    const float W = WT;
    if (W > 0) {
      TStrokeBrush Pen(AddOpacity(S.Border[0].Color, S.fOpacity), W);
      Pen.SetDashStyle(DashOf(S.Border[0].Style));
      // The stroke is centred on its outline: inset by half the width, the
      // line stays inside the border box.
      const TRectF RF{B.Left + W / 2, B.Top + W / 2, B.Right - W / 2, B.Bottom - W / 2};
      if (Square)
        G->DrawRectangle(Pen, RF);
      else if (Rad[1] == Rad[0] && Rad[2] == Rad[0] && Rad[3] == Rad[0])
        Surf->DrawSimpleRoundRect(RF, static_cast<float>(Rad[0]), Pen);
      else {
        // Same outline as the background, drawn through the line centres.
        TPathData P;
        AddRoundOutline(P, RF.Left, RF.Top, RF.Right, RF.Bottom, Rad[0], Rad[1], Rad[2], Rad[3]);
        G->DrawPath(Pen, P);
      }
    }
    if (Square) G->SetSmoothingMode(1);
    return;
  }

  // Outer edges of the box and the inner edges at the side depths.
  const float L = static_cast<float>(B.Left), T = static_cast<float>(B.Top);
  const float R = static_cast<float>(B.Right), Bo = static_cast<float>(B.Bottom);
  // Side i starts at corner i and ends at corner (i + 1) mod 4.
  for (int Side = 0; Side < 4; ++Side) {
    const THtBorderStyle& BS = S.Border[Side];
    const float W = static_cast<float>(S.Border[Side].W());
    if (W < 1) continue;
    const uint32_t Color = AddOpacity(BS.Color, S.fOpacity);
    const float K = static_cast<float>(Rad[Side]), E = static_cast<float>(Rad[(Side + 1) % 4]);
    if (W < 2) {
      // A one-pixel line through the middle of the edge pixels, with half of
      // each corner's arc.
      TStrokeBrush Pen(Color, W);
      Pen.SetDashStyle(DashOf(BS.Style));
      TPathData P;
      const float x0 = L + 0.5f, y0 = T + 0.5f, x1 = R - 0.5f, y1 = Bo - 0.5f;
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
      continue;
    }
    // A wide side: the trapezoid between the outer edge and the inner edge at
    // depth W, limited to the rounded outline of the box.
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
    if (!Square) {
      // The rounded outline of the whole box, on the box edges.
      TPathData Round;
      AddRoundOutline(Round, L, T, R, Bo, Rad[0], Rad[1], Rad[2], Rad[3]);
      Band.Intersect(Round);
    }
    G->FillPath(TBrush(Color), Band);
  }
  if (Square) G->SetSmoothingMode(1);
}
