// The document paint pass: lays out if needed, prepares the surface (target,
// clip for culling, back-buffer offset), walks the tree once per z-index layer
// and copies the back buffer to the destination with the document's opacity.
#include <algorithm>

#include "engine/dom/document.h"
#include "engine/layout/flow.h"
#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "graphics/graphics_platform.h"
#include "graphics/surface.h"

namespace {

TRect SurfaceBox(TElement* E, const TRect& R) {
  return ROffset(R, E->GetSurfaceLeft(), E->GetSurfaceTop());
}

TSRect ToSRect(const TRect& R) {
  return TSRect{static_cast<float>(R.Left), static_cast<float>(R.Top),
                static_cast<float>(R.Width()), static_cast<float>(R.Height())};
}

}  // namespace

bool TElement::InView() {
  THtDocument* Doc = GetDocument();
  TSurface* Surf = Doc ? Doc->Surface.get() : nullptr;
  if (!Surf || !fStyle) return true;
  if (fStyle->fDisplay != dsInline) {
    TRect R = SurfaceBox(this, BorderRect);
    if (!fStyle->NoShadow()) {
      // The shadow may reach into the clip from a box just outside it.
      TElementShadow& Sh = *fStyle->BoxShadow;
      const int32_t Grow = Sh.Blur.GetPixels() + std::max(std::abs(Sh.HOffset.GetPixels()),
                                                          std::abs(Sh.VOffset.GetPixels()));
      RInflate(R, Grow, Grow);
    }
    return Surf->InView(ToSRect(R));
  }
  for (int32_t i = 0; i < static_cast<int32_t>(SelfRects.size()); ++i)
    if (Surf->InView(ToSRect(SurfaceBox(this, Rects(i))))) return true;
  return false;
}

void THtDocument::ResetCache() {
  CachedDrawRect = TRect{0, 0, 0, 0};
}

bool THtDocument::AdjustClipRect() {
  const TSRect& C = Surface->ClipRect;
  const TRect Clip{RoundToInt(C.Left), RoundToInt(C.Top), RoundToInt(C.Left + C.width),
                   RoundToInt(C.Top + C.height)};
  const TRect I = RIntersect(Clip, DrawRect);
  if (I.IsEmpty()) return false;
  Surface->SetClipRect(static_cast<float>(I.Left), static_cast<float>(I.Top),
                       static_cast<float>(I.Right), static_cast<float>(I.Bottom));
  return true;
}

void THtDocument::Draw(TCanvas* Canvas, const TRect& R) {
  if (Painting) {
    // A paint is running (a callback fired while painting): do not nest.
    NeedRepaint = true;
    return;
  }
  struct TPaintingGuard {
    bool& Flag;
    ~TPaintingGuard() { Flag = false; }
  } guard{Painting};
  Painting = true;
  if (Surface->Paged()) DoubleBuffered = false;
  DrawRect = R;
  if (NeedRecalc) Recalc();
  fChanged = false;
  DestCanvas = Canvas;
  Paint();
}

void THtDocument::Paint() {
  if (fBeforePaint) fBeforePaint(this);
  if (!DestCanvas) return;
  ResetCache();
  NeedRepaint = false;
  DocOffsetX = DrawRect.Left;
  DocOffsetY = DrawRect.Top;

  if (!TempFlow) TempFlow = HtMakeOwned<TFlow>(this);
  TempFlow->Reset(false);
  TempFlow->R = OuterRect;
  if (SelfFlow) SelfFlow->Reset(false);

  if (DoubleBuffered && !B) {
    B = GraphicsPlatform().CreateBitmap(1, 1);
    B->SetBitmapScale(Surface->ScreenScale);
  }

  // Every exit leaves the clip unset, so the next paint starts without one
  // unless the host sets it again.
  struct TClipReset {
    TSurface& S;
    ~TClipReset() { S.ClipRect.width = -1; }
  } clipReset{*Surface};

  TSRect& Clip = Surface->ClipRect;
  if (Clip.width < 0)
    Clip = TSRect{static_cast<float>(DrawRect.Left), static_cast<float>(DrawRect.Top),
                  static_cast<float>(DrawRect.Width()), static_cast<float>(DrawRect.Height())};
  int32_t w, h;
  if (Clip.width >= 0) {
    if (!AdjustClipRect()) return;
    w = RoundToInt(Clip.width);
    h = RoundToInt(Clip.height);
  } else {
    w = DrawRect.Width();
    h = DrawRect.Height();
  }
  if (w <= 0 || h <= 0) return;

  Surface->SetOffset(0, 0);
  CachedClipRect = Surface->ClipRect;

  if (DoubleBuffered) {
    if (B->Width() != w || B->Height() != h) B->SetSize(w, h);
    B->Canvas()->BeginScene();
    // A background without a colour (an image only) leaves the buffer clear.
    if (fStyle->Background.Present() && Opacity == 1 && fStyle->Background.Color != NoColor)
      B->Canvas()->Clear(fStyle->Background.Color);
    else
      B->Canvas()->Clear(0);
    Surface->SetCanvas(B->Canvas());
  } else {
    Surface->SetCanvas(DestCanvas);
  }
  // The surface goes back to the destination canvas on every exit.
  struct TCanvasReset {
    TSurface& S;
    TCanvas* Dest;
    ~TCanvasReset() { S.SetCanvas(Dest); }
  } canvasReset{*Surface, DestCanvas};

  if (DoubleBuffered && !Surface->Paged() && Clip.width > 0) {
    // The clip's corner lands on the buffer's pixel (0, 0).
    Surface->SetOffset(RoundToInt(Clip.Left), RoundToInt(Clip.Top));
    Clip.Left = 0;
    Clip.Top = 0;
  }

  TCanvas* Target = Surface->fCanvas;
  Draw(Target, TempFlow.get(), 0);
  if (!Surface->Paged())
    for (int32_t z = 1; z <= MaxZIndex; ++z) {
      TempFlow->Reset(false);
      Draw(Target, TempFlow.get(), z);
    }
  // Running headers and footers repeat on every printed page after the first.
  if (Surface->Paged() && Page > 0 && SelfFlow) {
    for (TElement* E : RunningElements) {
      E->fStyleCalculated = false;
      E->CalcStyle(Styles.get());
      NeedRecalc = false;
      SelfFlow->Reset(false);
      E->Draw(Target, SelfFlow.get(), 0);
    }
  }
  Surface->SetCanvas(DestCanvas);

  if (DoubleBuffered) {
    B->Canvas()->EndScene();
    const TRectF Src{0, 0, static_cast<float>(w), static_cast<float>(h)};
    if (Clip.width >= 0) {
      const TRectF Dst{CachedClipRect.Left, CachedClipRect.Top,
                       CachedClipRect.Left + CachedClipRect.width,
                       CachedClipRect.Top + CachedClipRect.height};
      DestCanvas->DrawBitmap(*B, Src, Dst, Opacity, true);
    } else if (Surface->ScreenScale != 1) {
      DestCanvas->DrawBitmap(*B, Src, MakeRect(DrawRect), Opacity, true);
    } else {
      DestCanvas->Draw(static_cast<float>(DrawRect.Left), static_cast<float>(DrawRect.Top), true,
                       *B);
    }
    CachedDrawRect = DrawRect;
  }
}
