#include "graphics/box_shadow.h"

void DrawSquareBoxShadow(TCanvas* Canvas, const TRectF& R, float Radius, float XOffset,
                         float YOffset, float Blur, uint32_t ShadowColor) {
  // Intentionally empty until the blur machinery lands (see the header).
}
