#include "graphics/box_shadow.h"

#include <algorithm>
#include <cmath>

#include "graphics/bitmap.h"
#include "graphics/blur.h"
#include "graphics/brush.h"
#include "graphics/canvas.h"
#include "graphics/matrix.h"

int32_t BlurReach(double Sigma) {
  if (Sigma <= 0) return 0;
  TKernel K;
  MakeGaussianKernel(K, Sigma, 255, 1);
  return K.Size;
}

namespace {

// Restores the canvas state on every exit.
struct TStateGuard {
  TCanvas* Canvas;
  TCanvasSaveState State;
  explicit TStateGuard(TCanvas* C) : Canvas(C), State(C->SaveState()) {}
  ~TStateGuard() { Canvas->RestoreState(State); }
};

// The part of the canvas that can show anything, in canvas units, when the
// matrix only moves and scales; otherwise nothing limits it.
bool VisibleArea(TCanvas* Canvas, TRectF& Out) {
  const TMatrix M = Canvas->GetMatrix();
  if (M.m12 != 0 || M.m21 != 0 || M.m11 <= 0 || M.m22 <= 0) return false;
  if (Canvas->Width() <= 0 || Canvas->Height() <= 0) return false;
  const TMatrix I = M.Inverse();
  const TPointF P1 = I.Transform(TPointF{0, 0});
  const TPointF P2 = I.Transform(
      TPointF{static_cast<float>(Canvas->Width()), static_cast<float>(Canvas->Height())});
  Out = TRectF{P1.X, P1.Y, P2.X, P2.Y};
  return true;
}

}  // namespace

void DrawSquareBoxShadow(TCanvas* Canvas, const TRectF& R, float Radius, float XOffset,
                         float YOffset, float Blur, uint32_t ShadowColor) {
  if (!Canvas || R.IsEmpty() || (ShadowColor >> 24) == 0) return;
  Blur = std::max(Blur, 0.0f);
  Radius = std::max(Radius, 0.0f);
  TRectF A = R;
  RInflate(A, std::fabs(XOffset) + Blur, std::fabs(YOffset) + Blur);

  const double Sigma = Blur / 2.0;
  const int32_t Reach = BlurReach(Sigma);
  TRect Box{RoundToInt(std::floor(A.Left)), RoundToInt(std::floor(A.Top)),
            RoundToInt(std::ceil(A.Right)), RoundToInt(std::ceil(A.Bottom))};
  // A huge box only needs its visible part, plus the blur's reach so that the
  // visible edge is blurred as if the bitmap went on.
  TRectF V;
  if (VisibleArea(Canvas, V)) {
    const TRect VI{RoundToInt(std::floor(V.Left)) - Reach - 1,
                   RoundToInt(std::floor(V.Top)) - Reach - 1,
                   RoundToInt(std::ceil(V.Right)) + Reach + 1,
                   RoundToInt(std::ceil(V.Bottom)) + Reach + 1};
    Box = RIntersect(Box, VI);
  }
  if (Box.IsEmpty()) return;

  auto B = CreateEmptyBitmap(Box.Width(), Box.Height(), 0);
  if (B->IsEmpty()) return;
  TRectF Shape = R;
  Shape.Offset(XOffset - Box.Left, YOffset - Box.Top);
  TCanvas* BC = B->Canvas();
  if (BC && BC->BeginScene()) {
    BC->FillRect(Shape, Radius, Radius, 1.0f, TBrush(ShadowColor));
    BC->EndScene();
  }
  if (Sigma > 0) {
    // The interior further than the corner and the kernel's reach from every
    // edge is solid: the blur leaves it alone.
    const float In = Radius + static_cast<float>(Reach) + 1;
    const TRect E{RoundToInt(std::ceil(Shape.Left + In)),
                  RoundToInt(std::ceil(Shape.Top + In)),
                  RoundToInt(std::floor(Shape.Right - In)),
                  RoundToInt(std::floor(Shape.Bottom - In))};
    GBlur(*B, E, TRect{0, 0, B->Width(), B->Height()}, Sigma);
  }

  TStateGuard Guard(Canvas);
  Canvas->IntersectClipRect(A);
  Canvas->ExcludeClipRect(R);
  const TRectF Src{0, 0, static_cast<float>(B->Width()), static_cast<float>(B->Height())};
  const TRectF Dst = MakeRect(TRect{Box.Left, Box.Top, Box.Right, Box.Bottom});
  Canvas->DrawBitmap(*B, Src, Dst, 1.0f, true);
}
