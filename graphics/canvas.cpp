/*
 * Draws a whole bitmap at its pixel size divided by its scale: 200 pixels at scale 2 cover 100
 * canvas units.
 */
#include "graphics/canvas.h"

#include "graphics/bitmap.h"

void TCanvas::Draw(float X, float Y, bool HighSpeed, TBitmap& Bitmap) {
  const float w = static_cast<float>(Bitmap.Width()), h = static_cast<float>(Bitmap.Height());
  // A scale of zero or less counts as 1, so the divisions below stay valid.
  const float s = Bitmap.BitmapScale() > 0 ? Bitmap.BitmapScale() : 1.0f;
  DrawBitmap(Bitmap, TRectF{0, 0, w, h}, MakeRect(X, Y, w / s, h / s), 1.0f, HighSpeed);
}
