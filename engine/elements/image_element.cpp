#include "engine/elements/image_element.h"

#include <algorithm>

#include "engine/dom/document.h"
#include "engine/layout/block_layout.h"
#include "engine/resources/images.h"
#include "graphics/bitmap.h"
#include "graphics/gp_graphics.h"
#include "graphics/surface.h"
#include "utils/str_utils.h"

namespace {

bool LoadsLazily(TElement* E) {
  THtDocument* Doc = E->GetDocument();
  return Doc && Doc->LazyImageLoading;
}

}  // namespace

bool FetchElementImage(TElement* E, const std::u16string& Url, THtImage*& HI) {
  THtDocument* Doc = E->GetDocument();
  if (!Doc || Url.empty()) return false;
  THtImage* Image = Doc->GetImage(Url, E);
  if (!Image) return false;
  HI = Image;
  Doc->NeedRecalc = true;
  // Bitmaps are decoded to a single frame, so no picture is animated and the
  // animation thread is never needed for images.
  return true;
}

void LoadElementImage(TElement* E, std::u16string& Url, THtImage*& HI) {
  if (Url.empty() || !E->GetDocument()) return;
  if (!FetchElementImage(E, Url, HI)) Url.clear();
}

void TImageElement::LoadImage() {
  if (fUrlInSrc && Url.empty()) {
    if (!GetDocument()) return;
    // Read where the attribute keeps it; a miss is not asked for again.
    int32_t i;
    THtAttributes* A = Attributes();
    fUrlInSrc = A && A->Find(u"src", i) && FetchElementImage(this, A->GetValue(i), HI);
    return;
  }
  LoadElementImage(this, Url, HI);
}

bool TImageElement::NaturalSize(int32_t& W, int32_t& H, bool& Ratio) {
  const TBitmap* B = HI ? HI->Picture() : nullptr;
  W = B ? B->Width() : 0;
  H = B ? B->Height() : 0;
  Ratio = true;
  return W > 0 && H > 0;
}

void TImageElement::CalcImageSize() {
  ContentWidth = ContentHeight = 0;
  if (!fStyle) return;
  TElementStyle& S = *fStyle;
  int32_t NW = 0, NH = 0;
  bool Proportional = false;
  const bool Natural = NaturalSize(NW, NH, Proportional);
  const bool Scales = Natural && Proportional;
  double Ratio = 1;
  if (Natural) {
    ContentWidth = RoundToInt(NW * static_cast<double>(S.Zoom));
    ContentHeight = RoundToInt(NH * static_cast<double>(S.Zoom));
    Ratio = ContentHeight != 0 ? static_cast<double>(ContentWidth) / ContentHeight : 0;
  }
  // One given side: the other follows the natural proportions.
  const bool AutoHeight = S.Height.GetAuto() || PercentHeightIsAuto(*this, S.Height);
  if (!S.Width.GetAuto()) {
    ContentWidth = S.Width.GetPixels();
    if (AutoHeight && Scales)
      ContentHeight = RoundToInt(static_cast<double>(NH) / NW * ContentWidth);
  }
  if (!AutoHeight) {
    ContentHeight = S.Height.GetPixels();
    if (S.Width.GetAuto() && Scales)
      ContentWidth = RoundToInt(static_cast<double>(NW) / NH * ContentHeight);
  }
  // Without proportions a limit cuts its own side only.
  if (Natural && !Proportional) Ratio = 0;
  // A limit that cuts scales the other side with it; one that does not cut
  // leaves both sides as they are (a given width and height stay as given).
  if (!S.MaxHeight.GetAuto() && !PercentHeightIsAuto(*this, S.MaxHeight)) {
    const int32_t Limit = S.MaxHeight.GetPixels();
    if (ContentHeight > Limit) {
      ContentHeight = Limit;
      if (Ratio != 0) ContentWidth = RoundToInt(ContentHeight * Ratio);
    }
  }
  if (!S.MaxWidth.GetAuto()) {
    const int32_t Limit = S.MaxWidth.GetPixels();
    if (ContentWidth > Limit) {
      ContentWidth = Limit;
      if (Ratio != 0) ContentHeight = RoundToInt(ContentWidth / Ratio);
    }
  }
}

void TImageElement::CalcInnerElements() {
  if (!HI && !LoadsLazily(this)) LoadImage();
  CalcImageSize();
}

bool TImageElement::FixedWidth(int32_t& W) {
  if (!fStyle) return false;
  if (Rare().FUserWidth != 0) return TElement::FixedWidth(W);
  // A given width takes the generic rule (percentage bases included), but the
  // box still follows the picture where a limit on the other side cut it.
  const bool Given = !fStyle->Width.GetAuto() && TElement::FixedWidth(W);
  // Layout asks for the size before it lays out the content: the picture is
  // fetched now so that the first layout already has its natural size.
  TImageElement::CalcInnerElements();
  const int32_t Deltas = InnerDeltaX() + OuterDeltaX();
  if (!Given || ContentWidth != fStyle->Width.GetPixels()) W = ContentWidth + Deltas;
  // The limit is a content size, as everywhere in block layout.
  if (!fStyle->MaxWidth.GetAuto()) W = std::min(W, fStyle->MaxWidth.GetPixels() + Deltas);
  MinWidth = W;
  return true;
}

bool TImageElement::FixedHeight(int32_t& h) {
  if (!fStyle) return false;
  if (Rare().FUserHeight != 0) return TElement::FixedHeight(h);
  const bool Given = !fStyle->Height.GetAuto() && !PercentHeightIsAuto(*this, fStyle->Height) &&
                     TElement::FixedHeight(h);
  TImageElement::CalcInnerElements();
  const int32_t Deltas = InnerDeltaY() + OuterDeltaY();
  if (!Given || ContentHeight != fStyle->Height.GetPixels()) h = ContentHeight + Deltas;
  if (!fStyle->MaxHeight.GetAuto() && !PercentHeightIsAuto(*this, fStyle->MaxHeight))
    h = std::min(h, fStyle->MaxHeight.GetPixels() + Deltas);
  return true;
}

void TImageElement::DrawBlock(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  THtDocument* Doc = GetDocument();
  if (fStyle && Doc && Doc->Surface && Doc->Surface->Paged()) {
    // A printed picture keeps its box around its current size and is never cut
    // by a page break. Paddings, borders and margins stay part of the box.
    CalcImageSize();
    OuterRect.Right = OuterRect.Left + ContentWidth + InnerDeltaX() + OuterDeltaX();
    OuterRect.Bottom = OuterRect.Top + ContentHeight + InnerDeltaY() + OuterDeltaY();
    CalcRects();
    if (fStyle->PageBreakInside != pbAvoid) WritableStyle()->PageBreakInside = pbAvoid;
  }
  TElement::DrawBlock(Canvas, Flow, ZIndex);
}

void TImageElement::DrawInnerElements(TCanvas* Canvas, TFlow*, int32_t ZIndex) {
  if (fStyle && fStyle->ZIndex == ZIndex) DrawImage(Canvas, InnerRect);
}

void TImageElement::DrawImage(TCanvas*, const TRect& R) {
  THtDocument* Doc = GetDocument();
  TSurface* Surf = Doc ? Doc->Surface.get() : nullptr;
  if (!Surf || !fStyle) return;
  CalcImageSize();
  const float X = static_cast<float>(R.Left + GetSurfaceLeft());
  const float Y = static_cast<float>(R.Top + GetSurfaceTop());
  const TSRect Dest{X, Y, static_cast<float>(ContentWidth), static_cast<float>(ContentHeight)};
  // Paged surfaces and paints without a clip draw everything.
  if (!Surf->InView(Dest)) return;
  if (!HI && Doc->LazyImageLoading) {
    LoadImage();
    // The picture shows after the layout that sizes it; the host learns that
    // another paint is due.
    if (HI) Doc->NeedRepaint = true;
  }
  // An empty destination shows nothing (a lazy picture before its layout).
  TBitmap* B = HI ? HI->Picture() : nullptr;
  if (!B || !Surf->G || ContentWidth <= 0 || ContentHeight <= 0) return;
  Surf->G->DrawImage(B, MakeRect(X, Y, Dest.width, Dest.height), 0, 0,
                     static_cast<float>(B->Width()), static_cast<float>(B->Height()), 0,
                     fStyle->fOpacity);
}

void ImageUrlAttribute(TElement* E, const std::u16string& param, const std::u16string& Value,
                       std::u16string& Url, THtImage*& HI) {
  // Compared before it is copied: a data: URL may be hundreds of megabytes, and
  // the attribute already holds one copy.
  bool Changed = false;
  if (param == u"src" && Url != Value) {
    Url = Value;
    Changed = true;
  } else if (param == u"xlink:href") {
    std::u16string Decoded = HTTPDecode(Value);
    Changed = Decoded != Url;
    if (Changed) Url = std::move(Decoded);
  }
  if (Changed && HI) {
    HI = nullptr;
    if (THtDocument* Doc = E->GetDocument()) Doc->NeedRecalc = true;
  }
}

bool TImageElement::CalcStyle(THtStyleSheet* Styles) {
  const bool changed = TElement::CalcStyle(Styles);
  if (fStyle && fStyle->fDisplay == dsInline) WritableStyle()->fDisplay = dsInlineBlock;
  return changed;
}

void TImageElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  if (param == u"src" && Value.starts_with(u"data:")) {
    Url.clear();
    fUrlInSrc = true;
    if (HI) {
      HI = nullptr;
      if (THtDocument* Doc = GetDocument()) Doc->NeedRecalc = true;
    }
    TElement::ParseAttribute(param, Value);
    return;
  }
  if (param == u"src") fUrlInSrc = false;
  ImageUrlAttribute(this, param, Value, Url, HI);
  TElement::ParseAttribute(param, Value);
}

bool TInlineFrameElement::NaturalSize(int32_t& W, int32_t& H, bool& Ratio) {
  W = 300;
  H = 150;
  Ratio = false;
  return true;
}

void TInlineFrameElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TElement::ParseAttribute(param, Value);
}
