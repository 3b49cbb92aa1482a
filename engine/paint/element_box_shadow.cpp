#include "engine/paint/element_box_shadow.h"

#include <algorithm>
#include <cmath>

#include "engine/dom/element.h"
#include "engine/paint/shadow_cache.h"
#include "engine/style/element_background.h"
#include "engine/style/element_shadow.h"
#include "engine/style/element_style.h"
#include "graphics/bitmap.h"
#include "graphics/blur.h"
#include "graphics/box_shadow.h"
#include "graphics/brush.h"
#include "graphics/canvas.h"
#include "graphics/color.h"
#include "graphics/gp_graphics.h"
#include "graphics/path_data.h"
#include "graphics/surface.h"

namespace {

// Corner radii in pixels: top-left, top-right, bottom-right, bottom-left.
struct TCorners {
  float r[4] = {0, 0, 0, 0};
  bool Square() const { return r[0] == 0 && r[1] == 0 && r[2] == 0 && r[3] == 0; }
};

// The outline of R with the given corners (quarter ellipses drawn as cubic
// curves). Radii that would overlap along a side are scaled down together, as
// a browser does, so the outline never crosses itself.
TPathData RoundedOutline(const TRectF& R, TCorners C) {
  const float w = R.Width(), h = R.Height();
  float f = 1;
  auto Limit = [&](float Side, float a, float b) {
    if (a + b > Side && a + b > 0) f = std::min(f, Side / (a + b));
  };
  Limit(w, C.r[0], C.r[1]);
  Limit(w, C.r[3], C.r[2]);
  Limit(h, C.r[0], C.r[3]);
  Limit(h, C.r[1], C.r[2]);
  for (float& x : C.r) x = std::max(0.0f, x * f);
  constexpr float k = 0.5522847f;  // cubic approximation of a quarter circle
  const float L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  const float tl = C.r[0], tr = C.r[1], br = C.r[2], bl = C.r[3];
  TPathData P;
  P.MoveTo(TPointF{L + tl, T});
  P.LineTo(TPointF{Rt - tr, T});
  if (tr > 0)
    P.CurveTo(TPointF{Rt - tr + k * tr, T}, TPointF{Rt, T + tr - k * tr}, TPointF{Rt, T + tr});
  P.LineTo(TPointF{Rt, B - br});
  if (br > 0)
    P.CurveTo(TPointF{Rt, B - br + k * br}, TPointF{Rt - br + k * br, B}, TPointF{Rt - br, B});
  P.LineTo(TPointF{L + bl, B});
  if (bl > 0)
    P.CurveTo(TPointF{L + bl - k * bl, B}, TPointF{L, B - bl + k * bl}, TPointF{L, B - bl});
  P.LineTo(TPointF{L, T + tl});
  if (tl > 0)
    P.CurveTo(TPointF{L, T + tl - k * tl}, TPointF{L + tl - k * tl, T}, TPointF{L + tl, T});
  P.ClosePath();
  return P;
}

TRectF ToRectF(const TRect& R) {
  return TRectF{static_cast<float>(R.Left), static_cast<float>(R.Top), static_cast<float>(R.Right),
                static_cast<float>(R.Bottom)};
}

// Fills Outline into a fresh bitmap's canvas, with Excluded (if not empty) left
// out of the clip.
void FillOutline(TBitmap& B, const TPathData& Outline, uint32_t Color, const TRect& Excluded) {
  TCanvas* C = B.Canvas();
  if (!C || !C->BeginScene()) return;
  const TCanvasSaveState State = C->SaveState();
  if (!Excluded.IsEmpty()) C->ExcludeClipRect(ToRectF(Excluded));
  C->FillPath(Outline, 1.0f, TBrush(Color));
  C->RestoreState(State);
  C->EndScene();
}

// Removes from Shadow whatever Mask covers (destination-out): the shadow shows
// only outside the element's own outline.
void KnockOut(TBitmap& Shadow, TBitmap& Mask) {
  TBitmapData S, M;
  if (!Shadow.Map(maReadWrite, S)) throw EBitmapAccess();
  if (!Mask.Map(maRead, M)) {
    Shadow.Unmap(S);
    throw EBitmapAccess();
  }
  const int32_t w = std::min(S.Width, M.Width), h = std::min(S.Height, M.Height);
  for (int32_t y = 0; y < h; ++y) {
    uint32_t* Sp = S.Scanline(y);
    const uint32_t* Mp = M.Scanline(y);
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t Keep = 255 - (Mp[x] >> 24);
      if (Keep == 255) continue;
      uint32_t p = Sp[x], Out = 0;
      for (int32_t c = 0; c < 32; c += 8) Out |= (((p >> c) & 0xFF) * Keep + 127) / 255 << c;
      Sp[x] = Out;
    }
  }
  Mask.Unmap(M);
  Shadow.Unmap(S);
}

}  // namespace

void DrawElementShadow(TElement* E, TGPGraphics* Canvas, const TRect& R) {
  if (!E || !Canvas) return;
  TElementStyle* St = E->Style();
  if (!St || !St->BoxShadow || St->NoShadow()) return;
  TElementShadow* Sh = St->BoxShadow.get();
  const int32_t HO = Sh->HOffset.GetPixels();
  const int32_t VO = Sh->VOffset.GetPixels();
  const int32_t BL = std::max(0, Sh->Blur.GetPixels());
  TSurface* Surface = St->Surface;
  const float Scale = Surface && Surface->fScaleFactor > 0 ? Surface->fScaleFactor : 1.0f;
  auto Scaled = [&](double x) { return RoundToInt(x * Scale); };

  TCorners C;
  for (int32_t i = 0; i < 4; ++i)
    C.r[i] = static_cast<float>(std::max(0, St->Border[i].Radius.GetPixels()));
  const float Opacity = Sh->Opacity * St->Opacity();

  if (C.Square()) {
    // The element's opacity applies to its shadow whatever the corners.
    Canvas->DrawShadow(ToRectF(R), 0, static_cast<float>(HO), static_cast<float>(VO),
                       static_cast<float>(BL), AddOpacity(Sh->Color, Opacity));
    return;
  }

  TRect S = ROffset(R, HO, VO);
  if (Surface && Surface->ClipRect.width != -1) {
    const TSRect& Cl = Surface->ClipRect;
    const TRect CR{RoundToInt(Cl.Left), RoundToInt(Cl.Top), RoundToInt(Cl.Left + Cl.width),
                   RoundToInt(Cl.Top + Cl.height)};
    S = RIntersect(S, CR);
  }
  RInflate(S, 2 * BL, 2 * BL);
  if (S.Width() <= 0 || S.Height() < 1) return;

  THtOwned<THtShadowCache>& Own = E->WritableRare().ShadowCache;
  if (!Own) Own = HtMakeOwned<THtShadowCache>();
  THtShadowCache& Cache = *Own;
  const TRect KR =
      ROffset(S, E->GetRealLeft() - E->GetSurfaceLeft(), E->GetRealTop() - E->GetSurfaceTop());
  // Compare in pixels: the cached copy is a pixel snapshot, so comparing it with
  // the style's raw values would miss for em or percentage lengths. Same lets a
  // colour of 0 match anything; the colour must still agree here, or a shadow
  // whose colour went away would keep painting the old one.
  TElementShadow Now;
  Now.Assign(Sh);
  const bool Hit =
      Cache.B && Cache.Shadow.Same(&Now) && Cache.Shadow.Color == Now.Color && Cache.R == KR;

  if (!Hit) {
    if (Cache.BRecorded && Cache.B) Cache.Retired.push_back(std::move(Cache.B));
    Cache.B.reset();
    Cache.BRecorded = false;
    auto B = CreateEmptyBitmap(S.Width(), S.Height(), 0);
    if (B->IsEmpty()) return;
    const TRect Own = ROffset(R, -S.Left, -S.Top);  // the element, bitmap-relative
    const TRect Cast = ROffset(Own, HO, VO);        // the shadow's shape
    // The interior that is solid shadow and stays solid after blurring: inside
    // both the element and the cast shape, clear of every corner and of the
    // kernel's reach. It is neither filled nor blurred; the element covers it.
    const int32_t Reach = std::max(BL, BlurReach(BL - 1));
    const TRect Both = RIntersect(Own, Cast);
    auto Corner = [&](int32_t a, int32_t b) {
      return Scaled(2 * std::max(C.r[a], C.r[b])) + Reach;
    };
    const TRect Interior{Both.Left + Corner(0, 3), Both.Top + Corner(0, 1),
                         Both.Right - Corner(1, 2), Both.Bottom - Corner(2, 3)};
    TCorners SC;
    for (int32_t i = 0; i < 4; ++i) SC.r[i] = static_cast<float>(Scaled(C.r[i]));
    FillOutline(*B, RoundedOutline(ToRectF(Cast), SC), Sh->Color, Interior);
    if (BL - 1 > 0) GBlur(*B, Interior, TRect{0, 0, B->Width(), B->Height()}, BL - 1);
    // Cut the element's own outline out of the shadow: a transparent or
    // translucent background must not show shadow (or a fill) underneath.
    auto Mask = CreateEmptyBitmap(S.Width(), S.Height(), 0);
    FillOutline(*Mask, RoundedOutline(ToRectF(Own), SC), 0xFFFFFFFF, TRect{});
    KnockOut(*B, *Mask);
    Cache.B = std::move(B);
    Cache.R = KR;
    Cache.Shadow.Assign(Sh);
    ++Cache.RenderCount;
  }

  TCanvas* Target = Canvas->fCanvas;
  if (!Target) return;
  if (Surface && Surface->Paged()) Cache.BRecorded = true;
  const TCanvasSaveState State = Target->SaveState();
  const float w = static_cast<float>(Cache.B->Width()), h = static_cast<float>(Cache.B->Height());
  Canvas->DrawImage(Cache.B.get(),
                    MakeRect(static_cast<float>(S.Left), static_cast<float>(S.Top), w, h), 0, 0, w,
                    h, 0, Opacity);
  Target->RestoreState(State);
}
