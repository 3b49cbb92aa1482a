// TSurface: the paint target of one document. It holds the current canvas and a
// drawing interface for it, the scale from document pixels to canvas units, the
// visible clip used for culling, the offset of a back buffer, the font cache and,
// while printing, the page list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/brush.h"
#include "graphics/font_cache.h"
#include "graphics/geometry.h"
#include "graphics/gp_graphics.h"

class TCanvas;
class THtmlFont;
class TTextLayout;
class THtPages;

class TSurface {
 public:
  TSurface();
  ~TSurface();
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;

  TCanvas* fCanvas = nullptr;  // not owned
  // Canvas units per document pixel: 0 until the owner sets it (documents set 1
  // and apply zoom as a canvas matrix instead).
  float fScaleFactor = 0;
  int32_t DPI = 96;  // converts page sizes in millimetres to pixels
  // Drawing interface bound to fCanvas; null without a canvas. While paged it is
  // the current page's recorder, owned by that page. Fetch it again after every
  // SetCanvas or NewPage.
  TGPGraphics* G = nullptr;
  // Visible region in surface coordinates, for culling; width -1 means no clip.
  TSRect ClipRect{0, 0, -1, 0};
  // Subtracted from document positions while painting into a back buffer.
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  // The screen's device pixels per logical pixel, read once per process.
  float ScreenScale;
  std::unique_ptr<TFontCache> FontCache;
  // Page list while printing; the surface is paged exactly when it is not null.
  std::unique_ptr<THtPages> Pages;

  // Not paged: replaces G by a new drawing interface for Value (none for null).
  // Paged: keeps the page recorder and only retargets its canvas.
  void SetCanvas(TCanvas* Value);
  void SetScale(float value) { fScaleFactor = value; }
  // round(x * fScaleFactor), ties to even.
  int32_t Scale(double x) const { return RoundToInt(x * fScaleFactor); }
  void SetOffset(int32_t dx, int32_t dy) {
    OffsetX = dx;
    OffsetY = dy;
  }
  // ClipRect := (x1, y1, x2 - x1, y2 - y1).
  void SetClipRect(float x1, float y1, float x2, float y2);
  // True when paged or without a positive clip width; otherwise whether R overlaps
  // the clip shifted by (OffsetX, OffsetY), touching edges included.
  bool InView(const TSRect& R) const;
  // Draws Text when R is in view and the text is not only blanks, line feeds,
  // carriage returns and no-break spaces (these three are drawn as blanks).
  void DrawText(const std::u16string& Text, const TSRect& R, THtmlFont* Font, bool RTL);
  // Width of s in canvas units (line feeds, carriage returns and no-break spaces
  // measured as blanks); 0 for an empty string.
  float TextWidth(const std::u16string& s, THtmlFont* Font);
  // G->DrawSimpleRoundRect when Rect is in view.
  void DrawSimpleRoundRect(const TRectF& Rect, float radius, const TStrokeBrush& Pen);

  bool Paged() const { return Pages != nullptr; }
  // Makes the surface paged: a new page list sized from millimetres at DPI, the
  // current drawing interface dropped, and the first page started.
  void StartPaging(double PageWidthMM, double PageHeightMM);
  // Starts the next page and makes its recorder G.
  void NewPage();

 private:
  std::unique_ptr<TGPGraphics> fOwnG;  // G when not paged
};

// LF, CR and no-break space replaced by blanks.
std::u16string BlankLineBreaks(const std::u16string& s);
// The width of s, so blanked, as L measures it in its font (canvas units).
float MeasureWith(TTextLayout& L, const std::u16string& s);
