// Shadow of a box with square corners, painted outside the box only.
#pragma once

#include <cstdint>

#include "graphics/geometry.h"

class TCanvas;

// Paints, outside R only, the soft shadow that R (corner radius Radius) casts when
// displaced by (XOffset, YOffset) and blurred with radius Blur, in ShadowColor.
// The blurred-bitmap shadow machinery is not built yet: until it is, this draws
// nothing.
void DrawSquareBoxShadow(TCanvas* Canvas, const TRectF& R, float Radius, float XOffset,
                         float YOffset, float Blur, uint32_t ShadowColor);
