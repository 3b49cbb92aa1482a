/*
 * Keeps one process-wide platform pointer and answers with a headless platform while it is null.
 */
#include "graphics/graphics_platform.h"

#include "graphics/font_style.h"
#include "graphics/headless_platform.h"

namespace {
TGraphicsPlatform* gInstalled = nullptr;
}

TGraphicsPlatform& GraphicsPlatform() {
  // Built on the first call, even when another platform is installed, and kept until the program
  // exits.
  static THeadlessPlatform Headless;
  return gInstalled ? *gInstalled : Headless;
}

void SetGraphicsPlatform(TGraphicsPlatform* P) {
  gInstalled = P;
}

double TGraphicsPlatform::NormalLineSpacing(const TFont& Font) {
  // Size 12 gives 16.
  return Font.Size * 4.0 / 3.0;
}
