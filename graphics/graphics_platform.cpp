/*
 * Hands out the installed platform or a headless fallback, and derives default font metrics from
 * the size alone.
 */
#include "graphics/graphics_platform.h"

#include "graphics/font_style.h"
#include "graphics/headless_platform.h"

namespace {
TGraphicsPlatform* gInstalled = nullptr;
}

TGraphicsPlatform& GraphicsPlatform() {
  // Constructed on the first call, even with a platform installed.
  static THeadlessPlatform Headless;
  return gInstalled ? *gInstalled : Headless;
}

void SetGraphicsPlatform(TGraphicsPlatform* P) {
  gInstalled = P;
}

double TGraphicsPlatform::NormalLineSpacing(const TFont& Font) {
  return Font.Size * 4.0 / 3.0;
}

void TGraphicsPlatform::VerticalMetrics(const TFont& Font, double& Ascent, double& Descent,
                                        double& XHeight) {
  // Size 12 gives ascent 12 and descent 4, together the line spacing of 16.
  Ascent = Font.Size;  // three quarters of 4/3 of the size
  Descent = Font.Size / 3.0;
  XHeight = Font.Size / 2.0;
}
