// Fonts of the engine: a requested family, size and style with the line metrics
// derived from them, bound to one platform font and one reusable text layout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/brush.h"
#include "graphics/font_style.h"
#include "graphics/word_widths.h"

class TSurface;
class TTextLayout;

// The vertical metrics that standards-mode line boxes are built from, in
// document pixels.
struct TFontBox {
  double Ascent = 0;      // the content area above the baseline, whole pixels as browsers round it
  double Descent = 0;     // and below it
  double DrawAscent = 0;  // the baseline below the top the text layout draws at
  double XHeight = 0;     // of the lower-case x
};

class THtmlFont {
 public:
  THtmlFont() = default;
  virtual ~THtmlFont() = default;
  THtmlFont(const THtmlFont&) = delete;
  THtmlFont& operator=(const THtmlFont&) = delete;

  std::u16string Family;  // the requested family ("Arial" when none was given)
  float Height = 0;       // requested size in document pixels
  TFontStyles Style;
  uint32_t Color = 0xFF000000;  // text colour as last given to SetColor
  float Opacity = 1;            // opacity as last given to SetColor
  // Line metrics: the line height is 4/3 of the platform font size, the ascent
  // three quarters of it and the descent one quarter (not read from the font).
  double Ascent = 0;
  double Descent = 0;
  double LineHeight = 0;

  // The base only stores the three values.
  virtual void SetFont(const std::u16string& NewFamily, float NewHeight, TFontStyles NewStyle);
  virtual void SetColor(uint32_t NewColor, float NewOpacity) = 0;
  // The line height "normal" gives in standards mode: the font's own ascent,
  // descent and line gap. The base has no font file to read: LineHeight.
  virtual double NormalLineHeight() { return LineHeight; }
  // Read on first use after SetFont (only standards-mode layout asks). The
  // base has no font file: three and one quarters of LineHeight.
  virtual const TFontBox& BoxMetrics();
  // Width of s in this font as one string measures; the base measures nothing.
  virtual float TextWidth(std::u16string_view s) {
    (void)s;
    return 0;
  }
  // W := TextWidth(s), or the width of a prefix of s wider than Limit
  // (TWordWidths::WidthUpTo); false when the font cannot tell without
  // measuring s whole. The base cannot.
  virtual bool WidthUpTo(std::u16string_view s, double Limit, double& W) {
    (void)s, (void)Limit, (void)W;
    return false;
  }

 protected:
  TFontBox fBox;
  bool fBoxRead = false;
};

// Forgets the word widths this thread's documents have measured, for every
// font: for a host short of memory, or one that installed fonts, which may
// change what a family name measures. The next document measures its words
// again; fonts in use keep what they hold.
void DropSharedWordWidths();

class TGPHtmlFont : public THtmlFont {
 public:
  explicit TGPHtmlFont(TSurface* ASurface);
  ~TGPHtmlFont() override;

  // Solid brush of the text colour with the opacity as its alpha; made by the
  // first SetColor.
  std::unique_ptr<TBrush> Brush;
  TSurface* FSurface;  // not owned: its canvas and scale factor are used
  // The platform font (family as given, size in canvas units); null before the
  // first SetFont.
  std::unique_ptr<TFont> Font;

  // An empty family means "Arial"; nothing happens when family, size and style are
  // those already set. The platform font gets NewHeight x the surface's scale.
  void SetFont(const std::u16string& NewFamily, float NewHeight, TFontStyles NewStyle) override;
  // Nothing happens when the colour and opacity are those already set.
  void SetColor(uint32_t NewColor, float NewOpacity) override;
  // The font's text layout, created on first use for the surface's current canvas
  // (or by the platform without one): maximum size 10000 x 10000, no word wrap,
  // leading alignment, this font and colour. The same object on every call.
  TTextLayout* Layout();
  // The colour text is drawn in: Color with its alpha multiplied by Opacity, so
  // that an element's opacity fades its text as it fades its background.
  uint32_t TextColor() const;
  // Read from the platform font on first use after SetFont (only standards-mode
  // layout asks).
  double NormalLineHeight() override;
  const TFontBox& BoxMetrics() override;
  // Through the word widths of the platform font, shared by every font object
  // of the thread that measures the same family, size and style the same way.
  float TextWidth(std::u16string_view s) override { return Words().Width(s); }
  bool WidthUpTo(std::u16string_view s, double Limit, double& W) override {
    return Words().WidthUpTo(s, Limit, W);
  }
  TWordWidths& Words() { return fWords ? *fWords : BindWords(); }

 private:
  TWordWidths& BindWords();
  std::unique_ptr<TTextLayout> fLayout;
  // Shared with the other font objects of the platform font; bound on first
  // use, dropped whenever the platform font changes.
  std::shared_ptr<TWordWidths> fWords;
  double fNormalLineHeight = -1;  // not read yet
};
