#include "graphics/pages.h"

#include "graphics/canvas.h"
#include "graphics/graphics_platform.h"

THtPage::THtPage(int32_t ANumber, int32_t AWidth, int32_t AHeight, TCanvas* RecorderCanvas)
    : Number(ANumber),
      Width(AWidth),
      Height(AHeight),
      Meta(std::make_unique<TMetaGraphics>(RecorderCanvas)) {}

THtPage::~THtPage() = default;

std::vector<uint8_t> THtPage::AsBitmap(int32_t AWidth) {
  std::vector<uint8_t> Bytes;
  if (AWidth <= 0 || Width <= 0) return Bytes;
  const int32_t h = RoundToInt(double(AWidth) * Height / Width);
  std::unique_ptr<TBitmap> B = GraphicsPlatform().CreateBitmap(AWidth, h);
  TCanvas* C = B->Canvas();
  if (C->BeginScene()) {
    const float s = float(AWidth) / Width;
    C->SetMatrix(TMatrix::CreateScaling(s, s));
    Meta->Play(C);
    C->EndScene();
  }
  B->SaveToStream(Bytes);
  return Bytes;
}

THtPages::THtPages() : THtObjectList(true), TempBmp(GraphicsPlatform().CreateBitmap(1, 1)) {}

THtPages::~THtPages() {
  // Pages (and their recorders) go before the bitmap their recorders were made on.
  Clear();
}

void THtPages::SetPageSize(double WidthMM, double HeightMM, int32_t DPI) {
  PageWidth = RoundToInt(WidthMM * DPI / 25.4);
  PageHeight = RoundToInt(HeightMM * DPI / 25.4);
}

THtPage* THtPages::NewPage() {
  auto* P = new THtPage(Count(), PageWidth, PageHeight, TempBmp->Canvas());
  Add(P);
  CurrentPage = P;
  return P;
}
