// The document paint pass: lays out if needed, prepares the surface (target,
// clip for culling, back-buffer offset), walks the tree once per z-index layer
// and copies the back buffer to the destination with the document's opacity.
#include <algorithm>
#include <optional>

#include "engine/dom/document.h"
#include "engine/layout/flow.h"
#include "engine/layout/origin_cache.h"
#include "engine/layout/pagination.h"
#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "graphics/graphics_platform.h"
#include "graphics/surface.h"
#include "utils/str_utils.h"

namespace {

TRect SurfaceBox(TElement* E, const TRect& R) {
  return ROffset(R, E->GetSurfaceLeft(), E->GetSurfaceTop());
}

// "counter(page)" in the generated content of X and its descendants becomes
// Number; true when some text changed.
bool FillPageNumber(TElement* X, const std::u16string& Number) {
  bool Changed = false;
  for (TElement* G : {X->Rare().Before.get(), X->Rare().After.get()})
    if (G && G->fContent.find(u"counter(page)") != std::u16string::npos) {
      G->SetContent(ReplaceStr(G->fContent, u"counter(page)", Number));
      Changed = true;
    }
  for (int32_t i = 0; i < X->GetCount(); ++i) Changed = FillPageNumber(X->E(i), Number) || Changed;
  return Changed;
}

// A running element shows the number of the page being painted. Its text is
// laid out again, as the number may be longer than the last page's.
void NumberPage(TElement* E) {
  FillPageNumber(E, IntToStr(E->GetDocument()->Page + 1));
  E->CalcInnerElements();
  E->CalcPosition();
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

// The clip of this paint in surface coordinates, cut to the drawing rectangle;
// a host that set none paints the whole drawing rectangle. False when nothing
// is left to paint; W and H are the size of the painted area.
bool THtDocument::PreparePaintClip(int32_t& W, int32_t& H) {
  TSRect& Clip = Surface->ClipRect;
  if (Clip.width < 0)
    Clip = TSRect{static_cast<float>(DrawRect.Left), static_cast<float>(DrawRect.Top),
                  static_cast<float>(DrawRect.Width()), static_cast<float>(DrawRect.Height())};
  // A drawing rectangle of negative width leaves no clip and nothing to paint.
  if (Clip.width < 0 || !AdjustClipRect()) return false;
  W = RoundToInt(Clip.width);
  H = RoundToInt(Clip.height);
  return W > 0 && H > 0;
}

// Points the surface at the back buffer (sized W x H and cleared to the
// document's background) or straight at the destination canvas.
void THtDocument::BeginPaintTarget(int32_t W, int32_t H) {
  if (!DoubleBuffered) {
    Surface->SetCanvas(DestCanvas);
    return;
  }
  if (B->Width() != W || B->Height() != H) B->SetSize(W, H);
  B->Canvas()->BeginScene();
  // A background without a colour (an image only) leaves the buffer clear.
  if (fStyle->Background.Present() && Opacity == 1 && fStyle->Background.Color != NoColor)
    B->Canvas()->Clear(fStyle->Background.Color);
  else
    B->Canvas()->Clear(0);
  Surface->SetCanvas(B->Canvas());
  TSRect& Clip = Surface->ClipRect;
  if (!Surface->Paged() && Clip.width > 0) {
    // The clip's corner lands on the buffer's pixel (0, 0).
    Surface->SetOffset(RoundToInt(Clip.Left), RoundToInt(Clip.Top));
    Clip.Left = 0;
    Clip.Top = 0;
  }
}

// One walk of the tree per z-index layer; a printed page has one layer.
void THtDocument::PaintLayers(TCanvas* Target) {
  if (!TempFlow) TempFlow = HtMakeOwned<TFlow>(this);
  TempFlow->Reset(false);
  TempFlow->R = OuterRect;
  if (Surface->Paged()) {
    Draw(Target, TempFlow.get(), 0);
    return;
  }
  for (const int32_t z : Layers) {
    TempFlow->Reset(false);
    Draw(Target, TempFlow.get(), z);
  }
}

// Running headers and footers are drawn on every printed page, restyled first
// so that their page numbers are the page's.
void THtDocument::PaintRunningElements(TCanvas* Target) {
  if (!Surface->Paged() || RunningElements.empty() || !SelfFlow || !Pagination) return;
  // Restyling lists an element again; the list stays as it was.
  const std::vector<TElement*> Running = RunningElements;
  struct TRestore {
    THtDocument& D;
    const std::vector<TElement*>& List;
    ~TRestore() {
      D.RunningElements = List;
      D.Pagination->PaintingRunning = false;
    }
  } restore{*this, Running};
  Pagination->PaintingRunning = true;
  for (TElement* E : Running) {
    E->fStyleCalculated = false;
    E->CalcStyle(Styles.get());
    NumberPage(E);
    NeedRecalc = false;
    SelfFlow->Reset(false);
    E->Draw(Target, SelfFlow.get(), 0);
  }
}

// Copies the back buffer (W x H) onto the clip of the destination canvas.
void THtDocument::PresentBackBuffer(int32_t W, int32_t H) {
  B->Canvas()->EndScene();
  const TRectF Src{0, 0, static_cast<float>(W), static_cast<float>(H)};
  const TRectF Dst{CachedClipRect.Left, CachedClipRect.Top,
                   CachedClipRect.Left + CachedClipRect.width,
                   CachedClipRect.Top + CachedClipRect.height};
  DestCanvas->DrawBitmap(*B, Src, Dst, Opacity, true);
  CachedDrawRect = DrawRect;
}

void THtDocument::Paint() {
  if (fBeforePaint) fBeforePaint(this);
  if (!DestCanvas) return;
  ResetCache();
  NeedRepaint = false;
  DocOffsetX = DrawRect.Left;
  DocOffsetY = DrawRect.Top;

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

  int32_t w = 0, h = 0;
  if (!PreparePaintClip(w, h)) return;
  Surface->SetOffset(0, 0);
  CachedClipRect = Surface->ClipRect;

  // The surface goes back to the destination canvas on every exit.
  struct TCanvasReset {
    TSurface& S;
    TCanvas* Dest;
    ~TCanvasReset() { S.SetCanvas(Dest); }
  } canvasReset{*Surface, DestCanvas};
  BeginPaintTarget(w, h);

  TCanvas* Target = Surface->fCanvas;
  // Boxes stand still while the screen is painted, so each element's origin is
  // worked out once; printing moves boxes between and within pages.
  std::optional<TOriginScope> Origins;
  if (!Surface->Paged()) Origins.emplace();
  PaintLayers(Target);
  PaintRunningElements(Target);
  Surface->SetCanvas(DestCanvas);

  if (DoubleBuffered) PresentBackBuffer(w, h);
}
