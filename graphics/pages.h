// Recorded pages of a document cut for printing: each page keeps the drawing of
// its paint as a recording that can be replayed onto any canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/meta_graphics.h"
#include "utils/object_list.h"

class TPrinter;
class TPrintDialog;

class THtPage : public TObject {
 public:
  THtPage(int32_t ANumber, int32_t AWidth, int32_t AHeight, TCanvas* RecorderCanvas);
  ~THtPage() override;

  int32_t Number;  // 0 for the first page
  int32_t Width;   // pixels
  int32_t Height;
  std::unique_ptr<TMetaGraphics> Meta;

  // The page rendered AWidth pixels wide (height in proportion), encoded in the
  // platform's bitmap encoding (PNG); empty when the platform cannot encode.
  std::vector<uint8_t> AsBitmap(int32_t AWidth);
  std::u16string AsMetaFileString() { return std::u16string(); }
};

class THtPages : public THtObjectList {
 public:
  THtPages();
  ~THtPages() override;

  int32_t PageWidth = 1260;  // pixels
  int32_t PageHeight = 1782;
  THtPage* CurrentPage = nullptr;
  std::u16string Title;  // the print job's title
  // The document went on past the page limit: the last page is not its end.
  bool Truncated = false;
  // 1 x 1 bitmap whose canvas the page recorders are created on.
  std::unique_ptr<TBitmap> TempBmp;

  THtPage* Page(int32_t Index) const { return static_cast<THtPage*>(Get(Index)); }
  // PageWidth := round(WidthMM * DPI / 25.4), PageHeight likewise.
  void SetPageSize(double WidthMM, double HeightMM, int32_t DPI);
  // A new page with the list's size and the next number, appended and current.
  THtPage* NewPage();
  // Replays the pages onto Printer, each stretched to the printer's page width,
  // in a job titled Title. With a dialog the user picks the range first (a
  // cancelled dialog prints nothing). Returns the number of pages printed.
  int32_t Print(TPrinter& Printer, TPrintDialog* Dialog = nullptr);
};
