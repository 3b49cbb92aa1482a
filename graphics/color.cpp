/*
 * Rewrites the alpha byte of ARGB colours while keeping the colour bytes, and splits a colour into
 * floats.
 */
#include "graphics/color.h"

#include <algorithm>
#include <cmath>

#include "graphics/geometry.h"

namespace {
// The clamp keeps the result in one byte, so the callers' shift by 24 loses nothing.
uint32_t AlphaByte(double a) {
  return static_cast<uint32_t>(std::clamp(RoundToInt(a), 0, 255));
}
}  // namespace

uint32_t ColorWithOpacity(uint32_t c, float Opacity) {
  return (c & 0x00FFFFFFu) | (AlphaByte(std::clamp(Opacity, 0.0f, 1.0f) * 255.0) << 24);
}

// Alpha 200 at opacity 0.5 becomes 100.
uint32_t ColorMulOpacity(uint32_t c, float Opacity) {
  return (c & 0x00FFFFFFu) |
         (AlphaByte(ColorAlpha(c) * double(std::clamp(Opacity, 0.0f, 1.0f))) << 24);
}

// Opacity itself is not clamped here, only the product: alpha 100 at opacity 2 gives 200, where
// ColorMulOpacity would leave 100.
uint32_t AddOpacity(uint32_t Color, float Opacity) {
  if (std::fabs(Opacity - 1.0f) <= 0.0001f) return Color;
  double a = std::nearbyint(static_cast<double>(Opacity) * ColorAlpha(Color));
  if (!(a >= 0)) a = 0;  // also NaN
  if (a > 255) a = 255;
  return (static_cast<uint32_t>(a) << 24) | (Color & 0x00FFFFFFu);
}

std::array<float, 4> CGColor(uint32_t c) {
  return {ColorRed(c) / 255.0f, ColorGreen(c) / 255.0f, ColorBlue(c) / 255.0f,
          ColorAlpha(c) / 255.0f};
}
