// Background painting: the box shadow first, then the colour, the tiled image
// and the legacy linear gradient, each filling the area inside the middle of the
// border lines (rounded where the corners are).
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/layout/inline_fragments.h"
#include "engine/paint/page_breaks.h"
#include "engine/paint/paint_outline.h"
#include "engine/paint/split_inline_paint.h"
#include "engine/resources/images.h"
#include "graphics/color.h"
#include "graphics/gp_graphics.h"
#include "graphics/path_data.h"
#include "graphics/surface.h"

namespace {

TRect SurfaceBox(TElement* E, const TRect& R) {
  const int32_t dx = E->GetSurfaceLeft(), dy = E->GetSurfaceTop();
  return TRect{R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy};
}

bool AllRadiiZero(TElementStyle& S) {
  for (THtBorderStyle& B : S.Border)
    if (B.Radius.GetPixels() != 0) return false;
  return true;
}

// A split inline element: one box per line fragment.
bool IsSplitInline(TElement* E) {
  return E->fStyle->fDisplay == dsInline && !E->SelfRects.empty();
}

// The area a fixed background is placed and tiled against: the document's
// visible area, which is the clip the paint started with, in the surface
// coordinates of the moment (a back buffer shifts them). False when there is
// none to take (a page being printed places the image on the element).
bool FixedArea(THtDocument& Doc, TRectF& Out) {
  TSurface* Surf = Doc.Surface.get();
  const TSRect& C = Doc.CachedClipRect;
  if (!Surf || Surf->Paged() || C.width <= 0 || C.height <= 0) return false;
  const float L = C.Left - static_cast<float>(Surf->OffsetX);
  const float T = C.Top - static_cast<float>(Surf->OffsetY);
  Out = TRectF{L, T, L + C.width, T + C.height};
  return true;
}

float PercentBase(const TMeasure& M, int32_t Base) {
  if (M.fMUnit == muPercent) return M.fValue * Base / 100.0f;
  return const_cast<TMeasure&>(M).FPixels();
}

}  // namespace

void TElement::GetBackgroundRect(const TRect& R, TRectF& RF) {
  TElementStyle& S = *fStyle;
  const float WT = S.Border[0].W(), WR = S.Border[1].W(), WB = S.Border[2].W(),
              WL = S.Border[3].W();
  // The background lies under the border, where transparent, dotted and
  // double borders let it show. Rounded corners stop it at the middle of the
  // border lines instead, so the anti-aliased curve of the border covers its
  // edge. Pixel i covers [i, i + 1), so a box fills exactly its own pixels.
  if (AllRadiiZero(S)) {
    RF = TRectF{static_cast<float>(R.Left), static_cast<float>(R.Top), static_cast<float>(R.Right),
                static_cast<float>(R.Bottom)};
    return;
  }
  RF = TRectF{R.Left + WL / 2, R.Top + WT / 2, R.Right - WR / 2, R.Bottom - WB / 2};
}

std::unique_ptr<TPathData> TElement::CreateBackgroundRegion(const TRect& R) {
  auto P = std::make_unique<TPathData>();
  TRectF RF;
  GetBackgroundRect(R, RF);
  TElementStyle& S = *fStyle;
  if (AllRadiiZero(S)) {
    P->AddRectangle(RF);
    return P;
  }
  if (RF.Width() <= 0 || RF.Height() <= 0) return P;
  const float H = RF.Height();
  const float r0 = std::min<float>(S.Border[0].Radius.GetPixels(), H);
  const int32_t rr = RoundToInt(r0);
  if (S.Border[1].Radius.GetPixels() == rr && S.Border[2].Radius.GetPixels() == rr &&
      S.Border[3].Radius.GetPixels() == rr && S.Border[0].Radius.GetPixels() == rr) {
    P->AddRectangle(RF, r0, r0);
    return P;
  }
  const float r1 = std::min<float>(S.Border[1].Radius.GetPixels(), H);
  const float r2 = std::min<float>(S.Border[2].Radius.GetPixels(), H);
  const float r3 = std::min<float>(S.Border[3].Radius.GetPixels(), H);
  AddRoundOutline(*P, RF.Left, RF.Top, RF.Right, RF.Bottom, r0, r1, r2, r3);
  return P;
}

std::unique_ptr<TPathData> TElement::CreateBorderPath(const TRect& R) {
  auto P = std::make_unique<TPathData>();
  TElementStyle& S = *fStyle;
  AddRoundOutline(*P, R.Left, R.Top, R.Right - 1, R.Bottom - 1, S.Border[0].Radius.GetPixels(),
                  S.Border[1].Radius.GetPixels(), S.Border[2].Radius.GetPixels(),
                  S.Border[3].Radius.GetPixels());
  return P;
}

std::unique_ptr<TBrush> TElement::CreateBackgroundBrush() {
  TElementBackground& BG = fStyle->Background;
  THtDocument* Doc = GetDocument();
  if (BG.Attachment == baFixed && Doc) Doc->HasFixedAttachment = true;
  if (BG.fImage != BG.Image) BG.HI = nullptr;
  if (BG.Image.empty()) {
    BG.fImage = BG.Image;
    return nullptr;
  }
  if (BG.HI) return BG.HI->GetBrush(TPointF());
  // The document caches the picture by URL, so repeated backgrounds decode once.
  // One that nobody can supply is forgotten, so later paints do not ask again.
  THtImage* Image = Doc ? Doc->GetImage(BG.Image, this) : nullptr;
  if (Image) {
    BG.HI = Image;
    BG.fImage = BG.Image;
    return Image->GetBrush(TPointF());
  }
  BG.Image.clear();
  BG.fImage = BG.Image;
  return nullptr;
}

void TElement::FillBackgroundImage(const TBrush& ImageBrush, const TRect& R,
                                   const TPathData& Region) {
  TElementStyle& S = *fStyle;
  TElementBackground& BG = S.Background;
  TGPGraphics* G = GetDocument()->Surface->G;
  if (!ImageBrush.Bitmap) {
    G->FillRegion(ImageBrush, Region);
    return;
  }
  // The first tile is placed in the padding box, or in the visible area for a
  // fixed background: a percentage lines up the same point of the image and
  // of the area, a length offsets its corner. Either way only the box shows it.
  const float iw = static_cast<float>(ImageBrush.Bitmap->Width());
  const float ih = static_cast<float>(ImageBrush.Bitmap->Height());
  if (iw <= 0 || ih <= 0) return;
  float PL = static_cast<float>(R.Left + S.Border[3].W());
  float PT = static_cast<float>(R.Top + S.Border[0].W());
  float PW = static_cast<float>(R.Right - S.Border[1].W()) - PL;
  float PH = static_cast<float>(R.Bottom - S.Border[2].W()) - PT;
  if (TRectF V; BG.Attachment == baFixed && FixedArea(*GetDocument(), V)) {
    PL = V.Left;
    PT = V.Top;
    PW = V.Width();
    PH = V.Height();
  }
  auto Offset = [](TMeasure& M, float Room) {
    if (M.fMUnit == muPercent) return std::round(M.fValue * Room / 100.0f);
    return static_cast<float>(M.GetPixels());
  };
  const float ox = PL + Offset(BG.PosX, PW - iw), oy = PT + Offset(BG.PosY, PH - ih);
  // Repeating directions start a whole number of tiles before the box, so
  // the tiles line up with the positioned one.
  const float L = static_cast<float>(R.Left), T = static_cast<float>(R.Top);
  const bool RepX = BG.BgRepeat == brRepeat || BG.BgRepeat == brRepeatX;
  const bool RepY = BG.BgRepeat == brRepeat || BG.BgRepeat == brRepeatY;
  const float x0 = RepX ? ox - std::ceil((ox - L) / iw) * iw : ox;
  const float y0 = RepY ? oy - std::ceil((oy - T) / ih) * ih : oy;
  const float x1 = RepX ? static_cast<float>(R.Right) : ox + iw;
  const float y1 = RepY ? static_cast<float>(R.Bottom) : oy + ih;
  if (x1 <= x0 || y1 <= y0) return;
  const TRectF Bounds = Region.GetBounds();
  const TCanvasSaveState Saved = G->SetClip(Bounds);
  if (AllRadiiZero(S)) {
    G->FillRectangle(ImageBrush, TRectF{x0, y0, x1, y1});
  } else {
    // The tiles start at the bounds of what is filled: keep their corner
    // inside the rounded region's bounds for the usual case of a tile at
    // the top-left, and clip the rest.
    TPathData Band = Region;
    Band.Intersect(TRectF{x0, y0, x1, y1});
    G->FillRegion(ImageBrush, Band);
  }
  G->ResetClip(Saved);
}

void TElement::FillBackground(TCanvas* Canvas) {
  TElementStyle& S = *fStyle;
  if (!S.Background.Present() && S.NoShadow()) return;
  if (!InView() || S.fOpacity == 0) return;
  THtDocument* Doc = GetDocument();
  TSurface* Surf = Doc ? Doc->Surface.get() : nullptr;
  TGPGraphics* G = Surf ? Surf->G : nullptr;
  if (!G) return;

  TRect R = SurfaceBox(this, BorderRect);
  if (Container == this && !Doc->DoubleBuffered) R = Doc->DrawRect;
  R = PageBand(this, R);
  if (Container != this && !S.NoShadow()) DrawShadow(Canvas, R);

  TElementBackground& BG = S.Background;
  std::unique_ptr<TPathData> Region;
  if (BG.Color != NoColor) {
    const TBrush Brush = BG.CreateColorBrush(S.fOpacity);
    if (IsSplitInline(this)) {
      for (const TInlineFragment& F : PaintedFragments(*this)) {
        std::unique_ptr<TPathData> P = CreateBackgroundRegion(SurfaceBox(this, Rects(F.Index)));
        G->FillRegion(Brush, *P);
      }
    } else if (AllRadiiZero(S)) {
      TRectF RF;
      GetBackgroundRect(R, RF);
      G->SetSmoothingMode(0);
      G->FillRectangle(Brush, RF);
      G->SetSmoothingMode(1);
    } else {
      Region = CreateBackgroundRegion(R);
      G->FillRegion(Brush, *Region);
    }
  }

  if (!BG.Image.empty()) {
    std::unique_ptr<TBrush> ImageBrush = CreateBackgroundBrush();
    // Without the image the gradient underneath is not painted on this pass.
    if (!ImageBrush) return;
    if (IsSplitInline(this)) {
      for (const TInlineFragment& F : PaintedFragments(*this))
        G->FillRegion(*ImageBrush, *CreateBackgroundRegion(SurfaceBox(this, Rects(F.Index))));
    } else {
      if (!Region) Region = CreateBackgroundRegion(R);
      FillBackgroundImage(*ImageBrush, R, *Region);
    }
  }

  const THtGradient& Gr = BG.Gradient;
  if (Gr.Colors.empty()) return;
  const int32_t IW = R.Width() - S.Border[1].W() - S.Border[3].W();
  const int32_t IH = R.Height() - S.Border[0].W() - S.Border[2].W();
  const bool Vertical = Gr.Start == gsTop;
  // A gradient over no width has no stop offsets to give.
  if (IH <= 0 || (!Vertical && IW <= 0)) return;
  if (!Region) Region = CreateBackgroundRegion(R);
  const TRectF GR = MakeRect(static_cast<float>(R.Left), static_cast<float>(R.Top),
                             static_cast<float>(IW + 1), static_cast<float>(IH + 1));
  TBrush Brush;
  Brush.Kind = bkGradient;
  if (Vertical) {
    Brush.Gradient.StartPosition = TPointF{(GR.Left + GR.Right) / 2, GR.Top};
    Brush.Gradient.StopPosition = TPointF{(GR.Left + GR.Right) / 2, GR.Bottom};
  } else {
    Brush.Gradient.StartPosition = TPointF{GR.Left, (GR.Top + GR.Bottom) / 2};
    Brush.Gradient.StopPosition = TPointF{GR.Right, (GR.Top + GR.Bottom) / 2};
  }
  const int32_t Len = Vertical ? IH : IW;
  for (const TGradientStop& Stop : Gr.Colors) {
    TGradientPoint P;
    P.Color = AddOpacity(Stop.Color, S.fOpacity);
    if (Vertical && Stop.Pos.fMUnit == muPercent && Stop.Pos.fValue == 100)
      P.Offset = 1;
    else
      P.Offset = PercentBase(Stop.Pos, Len) / Len;
    Brush.Gradient.Points.push_back(P);
  }
  G->FillRegion(Brush, *Region);
}
