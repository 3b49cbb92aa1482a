/*
 * Reports a width of 0 for THtBorderStyle, whatever its state.
 */
#include "engine/border_style.h"

int32_t THtBorderStyle::W() {
  return 0;
}
