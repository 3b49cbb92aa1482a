// The rounded outline that backgrounds, borders and their bands share.
#pragma once

#include "graphics/path_data.h"

class TElement;

// The element's outline: a band of the outline's width and style around its
// border box, drawn over whatever lies there.
void DrawOutline(TElement& E);

// One closed figure on (L, T) - (R, B): the four corners as quarter ellipses of
// radius r0 (top-left), r1 (top-right), r2 (bottom-right) and r3 (bottom-left),
// none for radius 0, joined by the straight edges, clockwise from the top-left.
inline void AddRoundOutline(TPathData& P, float L, float T, float R, float B, float r0, float r1,
                            float r2, float r3) {
  if (r0 > 0)
    P.AddArc(L, T, 2 * r0, 2 * r0, 180, 90);
  else
    P.MoveTo(TPointF{L, T});
  P.LineTo(TPointF{R - r1, T});
  if (r1 > 0) P.AddArc(R - 2 * r1, T, 2 * r1, 2 * r1, 270, 90);
  P.LineTo(TPointF{R, B - r2});
  if (r2 > 0) P.AddArc(R - 2 * r2, B - 2 * r2, 2 * r2, 2 * r2, 0, 90);
  P.LineTo(TPointF{L + r3, B});
  if (r3 > 0) P.AddArc(L, B - 2 * r3, 2 * r3, 2 * r3, 90, 90);
  P.LineTo(TPointF{L, T + r0});
  P.CloseFigure();
}
