/*
 * Records document pages as replayable drawings and plays them back onto a bitmap or a printer.
 * SetPageSize has to come before NewPage, because a page takes over the list's size when it is
 * created and keeps it. Page recorders are made on the canvas of TempBmp, so that bitmap has to
 * outlive the pages.
 */
#include "graphics/pages.h"

#include <algorithm>

#include "graphics/canvas.h"
#include "graphics/graphics_platform.h"
#include "graphics/printer.h"

THtPage::THtPage(int32_t ANumber, int32_t AWidth, int32_t AHeight, TCanvas* RecorderCanvas)
    : Number(ANumber),
      Width(AWidth),
      Height(AHeight),
      Meta(std::make_unique<TMetaGraphics>(RecorderCanvas)) {}

THtPage::~THtPage() = default;

std::vector<uint8_t> THtPage::AsBitmap(int32_t AWidth) {
  std::vector<uint8_t> Bytes;
  if (AWidth <= 0 || Width <= 0) return Bytes;
  // The height follows the page's proportions: a 1260 x 1782 page at AWidth 630 gives 891, drawn
  // at scale 0.5.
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
  // 210 mm at 96 DPI is 793.7, so 794 pixels.
  PageWidth = RoundToInt(WidthMM * DPI / 25.4);
  PageHeight = RoundToInt(HeightMM * DPI / 25.4);
}

THtPage* THtPages::NewPage() {
  // Count() is read before Add, which makes the number zero-based.
  auto* P = new THtPage(Count(), PageWidth, PageHeight, TempBmp->Canvas());
  Add(P);
  CurrentPage = P;
  return P;
}

int32_t THtPages::Print(TPrinter& Printer, TPrintDialog* Dialog) {
  int32_t First = 0, Last = Count() - 1;
  if (Dialog) {
    if (!Dialog->Execute(Count())) return 0;
    if (Dialog->FromPage() > 0) First = Dialog->FromPage() - 1;
    if (Dialog->ToPage() > 0) Last = std::min(Last, Dialog->ToPage() - 1);
  }
  // Also catches an empty list, where Last is -1, and a range starting past the last page.
  if (First > Last) return 0;
  Printer.SetTitle(Title);
  if (!Printer.BeginDoc()) return 0;
  // Ends the job on every way out once BeginDoc has succeeded, including the break below and
  // exceptions.
  struct TEndDoc {
    TPrinter& P;
    ~TEndDoc() { P.EndDoc(); }
  } End{Printer};
  int32_t Printed = 0;
  for (int32_t i = First; i <= Last; ++i) {
    THtPage* P = Page(i);
    // BeginDoc has already opened the first sheet, so a new one is needed only between pages.
    if (Printed > 0) Printer.NewPage();
    TCanvas* C = Printer.Canvas();
    if (!C) break;
    const TRectF Dest{0, 0, float(Printer.PageWidth()), float(Printer.PageHeight())};
    P->Meta->StretchDraw(C, Dest, float(P->Width), float(P->Height));
    ++Printed;
  }
  return Printed;
}
