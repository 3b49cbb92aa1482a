// Cutting a document into printed pages: the document is laid out at the
// page width and painted page after page onto a paged surface, each paint
// recorded into its page and shifted so that the first line not yet printed
// comes to the top. Also the markup of a print preview.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "css/ht_style_sheet.h"
#include "engine/dom/document.h"
#include "engine/dom/ht_errors.h"
#include "engine/layout/pagination.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_platform.h"
#include "graphics/pages.h"
#include "graphics/surface.h"
#include "utils/str_utils.h"

namespace {

// Pages printed at the same place in a row before pagination gives up: the
// document no longer advances.
constexpr int32_t MaxStalledPages = 3;

// The page list takes the size the @page rule left, in pixels at the
// surface's DPI; the first page is resized with it.
void SizePages(THtDocument& Doc) {
  THtPages& Pages = *Doc.Surface->Pages;
  Pages.SetPageSize(Doc.Pagination->PaperWidthMM, Doc.Pagination->PaperHeightMM, Doc.Surface->DPI);
  if (Pages.PageWidth < 1 || Pages.PageHeight < 1) throw EHtError("Bad paper size");
  if (THtPage* P = Pages.CurrentPage) {
    P->Width = Pages.PageWidth;
    P->Height = Pages.PageHeight;
  }
}

}  // namespace

void THtDocument::GeneratePagesforPrint(double PageWidthMM, double PageHeightMM) {
  if (!IsPaperLength(PageWidthMM) || !IsPaperLength(PageHeightMM)) throw EHtError("Bad paper size");
  if (!Pagination) Pagination = HtMakeOwned<THtPagination>();
  Pagination->PaperWidthMM = PageWidthMM;
  Pagination->PaperHeightMM = PageHeightMM;
  Pagination->PageRuleRead = false;
  Page = 0;
  ResetPrintState(this);
  Surface->StartPaging(PageWidthMM, PageHeightMM);
  // Styles know the surface is paged (one z-index layer, no transitions),
  // and print rules apply from now on (print media are this document's).
  if (Styles) Styles->Medium = mtPrint;
  RecalcStyles();
  GetPageBounds();
  SizePages(*this);
  const int32_t Width = Surface->Pages->PageWidth;
  DrawRect = TRect{0, 0, Width, 100000};
  CalcSize(Width);
  // Margins that leave no room for content would never finish.
  if (PageBottom() <= PageTop()) throw EHtError("Paper too small for the document's margins");

  std::unique_ptr<TBitmap> Scratch = GraphicsPlatform().CreateBitmap(1, 1);
  THtPages& Pages = *Surface->Pages;
  int32_t t = 0, Stalled = 0;
  NextRealTop = 0;
  for (;;) {
    Pagination->CutBox = nullptr;
    Draw(Scratch->Canvas(), TRect{0, t, Pages.PageWidth, Pages.PageHeight});
    if (Flags.Contains(efCompletelyDrawn)) break;
    if (!Limits.PagesFit(this, Pages.Count())) {
      Pages.Truncated = true;
      break;
    }
    PageChanged();
    const int32_t Next =
        NextRealTop + fStyle->Margin[0].GetPixels() + fStyle->Padding[0].GetPixels();
    Stalled = Next == t ? Stalled + 1 : 0;
    if (Stalled >= MaxStalledPages) {
      Limits.Warn(this, "printout stopped: the document does not advance past page " +
                            std::to_string(Pages.Count()));
      Pages.Truncated = true;
      break;
    }
    Surface->NewPage();
    t = Next;
  }
}

std::u16string THtDocument::GeneratePrintPreviewTemplate(THtDocument* PrintDoc, double Zoom) {
  const THtPages* Pages = PrintDoc && PrintDoc->Surface ? PrintDoc->Surface->Pages.get() : nullptr;
  if (!Pages) return std::u16string();
  const double z = Zoom / 100;
  const int32_t w = RoundToInt(Pages->PageWidth * z);
  const int32_t h = RoundToInt(Pages->PageHeight * z);
  const int32_t p = RoundToInt(20 * z);
  char Style[160];
  std::snprintf(Style, sizeof Style,
                "<style> .page {width: %dpx; height: %dpx; padding: %dpx %dpx; margin: 20px "
                "20px;}</style>",
                w, h, p, p);
  std::u16string Html = Utf8ToUtf16(Style);
  const std::u16string Size = u"<div class=\"page\"><img width=\"" + IntToStr(w) + u"\" height=\"" +
                              IntToStr(h) + u"\" src=\"";
  for (int32_t i = 0; i < Pages->Count(); ++i) Html += Size + IntToStr(i) + u"\"></div>";
  return Html;
}
