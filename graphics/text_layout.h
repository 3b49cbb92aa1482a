// A single-line text layout: text, font, colour and placement, measured and
// rendered as one unit. The base class stores the properties and measures with
// fixed metrics (every UTF-16 unit half the font size wide, lines 4/3 of the size
// high), which is what headless runs use; platforms override the measuring and
// are rendered by their canvas (TCanvas::DrawTextLayout).
#pragma once

#include <cstdint>
#include <string>

#include "graphics/font_style.h"
#include "graphics/geometry.h"

enum TTextLayoutAlign : uint8_t { tlaLeading, tlaCenter, tlaTrailing };

class TTextLayout {
 public:
  TTextLayout() = default;
  virtual ~TTextLayout() = default;
  TTextLayout(const TTextLayout&) = delete;
  TTextLayout& operator=(const TTextLayout&) = delete;

  const std::u16string& Text() const { return fText; }
  void SetText(const std::u16string& Value);
  const TFont& Font() const { return fFont; }
  void SetFont(const TFont& Value);
  // The colour does not change the layout, only how it is rendered.
  uint32_t Color() const { return fColor; }
  void SetColor(uint32_t Value);
  TPointF TopLeft() const { return fTopLeft; }
  void SetTopLeft(const TPointF& Value);
  TPointF MaxSize() const { return fMaxSize; }
  void SetMaxSize(const TPointF& Value);
  bool WordWrap() const { return fWordWrap; }
  void SetWordWrap(bool Value);
  TTextLayoutAlign HorizontalAlign() const { return fHorizontalAlign; }
  void SetHorizontalAlign(TTextLayoutAlign Value);
  TTextLayoutAlign VerticalAlign() const { return fVerticalAlign; }
  void SetVerticalAlign(TTextLayoutAlign Value);
  // Right-to-left reading order; the text still starts at the left of its box
  // when aligned leading.
  bool RightToLeft() const { return fRightToLeft; }
  void SetRightToLeft(bool Value);

  // Copies every property of Source (text, font, colour, placement, options).
  void Assign(const TTextLayout& Source);

  // The laid-out text in canvas units: placed at TopLeft, shifted inside MaxSize by
  // the alignments.
  TRectF TextRect();
  float TextWidth();
  float TextHeight();

  // Counts every property change that took effect (an equal value changes
  // nothing); lets owners and tests see whether a layout was touched.
  uint32_t Revision() const { return fRevision; }

 protected:
  // Size of the text as one line; called only when something that affects it
  // changed since the last call.
  virtual void Measure(float& Width, float& Height);
  // Called on every effective change that needs a new measurement.
  virtual void Invalidate() {}

 private:
  void Touch(bool Relayout);

  std::u16string fText;
  TFont fFont;
  uint32_t fColor = 0xFF000000;
  TPointF fTopLeft;
  TPointF fMaxSize{10000, 10000};
  bool fWordWrap = false;
  TTextLayoutAlign fHorizontalAlign = tlaLeading;
  TTextLayoutAlign fVerticalAlign = tlaLeading;
  bool fRightToLeft = false;
  uint32_t fRevision = 0;
  bool fMeasured = false;
  float fWidth = 0;
  float fHeight = 0;
};
