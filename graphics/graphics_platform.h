// The platform services the engine obtains objects from: bitmaps, text layouts
// that belong to no canvas, and the screen scale. A host installs its platform
// once at start-up (the Qt one: InstallQtPlatform in platform/qt/qt_platform.h);
// until then the headless platform answers (graphics/headless_platform.h).
#pragma once

#include <cstdint>
#include <memory>

class TBitmap;
class TTextLayout;
struct TFont;

class TGraphicsPlatform {
 public:
  TGraphicsPlatform() = default;
  virtual ~TGraphicsPlatform() = default;
  TGraphicsPlatform(const TGraphicsPlatform&) = delete;
  TGraphicsPlatform& operator=(const TGraphicsPlatform&) = delete;

  // A fully transparent bitmap of that size in pixels (0 x 0 allowed).
  virtual std::unique_ptr<TBitmap> CreateBitmap(int32_t Width, int32_t Height) = 0;
  // A text layout for measuring when no canvas is at hand.
  virtual std::unique_ptr<TTextLayout> CreateTextLayout() = 0;
  // Device pixels per logical pixel of the primary screen; 1.0 without a screen.
  virtual float ScreenScale() = 0;
  // The distance between baselines the font itself asks for, in the font's own
  // units (its size): ascent + descent + line gap, each whole, as browsers take
  // "line-height: normal". Without font files: 4/3 of the size, the fixed
  // metrics of the headless text layout.
  virtual double NormalLineSpacing(const TFont& Font);
  // The font's vertical metrics in the font's own units: Ascent and Descent as
  // the text layout draws with them (the baseline lies Ascent below the top of
  // a drawn line), and the height of its lower-case x. Without font files: the
  // headless layout's three and one quarters of its line, x half the size.
  virtual void VerticalMetrics(const TFont& Font, double& Ascent, double& Descent, double& XHeight);
};

// The installed platform, or the headless one when none is installed.
TGraphicsPlatform& GraphicsPlatform();
// Installs P (not owned; it must outlive every use). Null goes back to headless.
void SetGraphicsPlatform(TGraphicsPlatform* P);
