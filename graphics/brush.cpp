/*
 * Fills in fill brushes and turns small integer codes into pen settings. Each way of building a
 * brush sets Kind along with the members that go with it and leaves the rest at their defaults.
 */
#include "graphics/brush.h"

#include <utility>

TBrush::TBrush(uint32_t AColor) : Kind(bkSolid), Color(AColor) {}

// Every Mode other than 1 runs left to right. With Mode 1, R (10, 20, 110, 60) gives a line from
// (60, 20) to (60, 60).
TBrush::TBrush(const TRectF& R, int32_t Mode, uint32_t Color1, uint32_t Color2)
    : Kind(bkGradient), Color(Color1) {
  const float mx = (R.Left + R.Right) / 2, my = (R.Top + R.Bottom) / 2;
  if (Mode == 1) {
    Gradient.StartPosition = TPointF{mx, R.Top};
    Gradient.StopPosition = TPointF{mx, R.Bottom};
  } else {
    Gradient.StartPosition = TPointF{R.Left, my};
    Gradient.StopPosition = TPointF{R.Right, my};
  }
  Gradient.Points = {TGradientPoint{Color1, 0}, TGradientPoint{Color2, 1}};
}

TBrush TBrush::CreateBitmapBrush(std::shared_ptr<TBitmap> ABitmap) {
  TBrush B;
  B.Kind = bkBitmap;
  B.Color = 0xFFFFFFFF;
  B.Bitmap = std::move(ABitmap);
  return B;
}

TStrokeBrush::TStrokeBrush(uint32_t AColor, float AWidth) : Color(AColor), Thickness(AWidth) {}

// The codes do not follow the order of TStrokeDash (1 is sdDot, whose value is 2), so a cast
// cannot replace the switch.
void TStrokeBrush::SetDashStyle(int32_t Type) {
  switch (Type) {
    case 0:
      Dash = sdSolid;
      break;
    case 1:
      Dash = sdDot;
      break;
    case 2:
      Dash = sdDash;
      break;
    default:
      break;
  }
}

void TStrokeBrush::SetLineJoin(int32_t Flag) {
  if (Flag == 0) Join = sjRound;
}

void TStrokeBrush::SetLineCap(int32_t Flag) {
  if (Flag == 0) Cap = scFlat;
}
