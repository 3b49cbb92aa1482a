// Shadow of a box with square corners, painted outside the box only.
#pragma once

#include <cstdint>

#include "graphics/geometry.h"

class TCanvas;

// Paints, outside R only, the soft shadow that R (corner radius Radius) casts when
// displaced by (XOffset, YOffset) and blurred with radius Blur, in ShadowColor.
// Qt has no shadow primitive, so the shape is filled into a bitmap and blurred
// there (a Gaussian of standard deviation Blur / 2, the usual reading of a
// shadow blur radius); the paint area is R grown by |XOffset| + Blur and
// |YOffset| + Blur, minus R. The canvas state is restored afterwards, also when
// the bitmap cannot be mapped (EBitmapAccess propagates).
void DrawSquareBoxShadow(TCanvas* Canvas, const TRectF& R, float Radius, float XOffset,
                         float YOffset, float Blur, uint32_t ShadowColor);

// The half-width in pixels that a blur of Gaussian radius Sigma reaches (what
// GBlur's kernel keeps), at most 20.
int32_t BlurReach(double Sigma);
