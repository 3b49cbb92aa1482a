/*
 * Resolves one border side's drawn thickness.
 */
#include "engine/style/border_style.h"

int32_t THtBorderStyle::W() {
  // An unset width means 3 px, hence the style test.
  if (Style == lsNone || Style == lsHidden || Width.GetAuto()) return 0;
  return Width.GetPixels();
}
