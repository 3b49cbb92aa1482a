// Colour helpers of the drawing interface. Colours are 32-bit ARGB, alpha in the
// top byte, straight (not premultiplied) everywhere except in mapped bitmap pixels.
#pragma once

#include <array>
#include <cstdint>

// The conversion hooks between the host's colour formats and ARGB: this platform
// uses ARGB throughout, so all three are identities.
constexpr uint32_t ColortoRGB(uint32_t c) {
  return c;
}
constexpr uint32_t ColorReftoARGB(uint32_t c) {
  return c;
}
constexpr uint32_t RealColor(uint32_t c) {
  return c;
}

constexpr uint8_t ColorAlpha(uint32_t c) {
  return static_cast<uint8_t>(c >> 24);
}
constexpr uint8_t ColorRed(uint32_t c) {
  return static_cast<uint8_t>(c >> 16);
}
constexpr uint8_t ColorGreen(uint32_t c) {
  return static_cast<uint8_t>(c >> 8);
}
constexpr uint8_t ColorBlue(uint32_t c) {
  return static_cast<uint8_t>(c);
}

// c with its alpha byte replaced by round(Opacity x 255); Opacity is clamped to
// 0..1 so an out-of-range value cannot spill into the colour bytes.
uint32_t ColorWithOpacity(uint32_t c, float Opacity);
// c with its alpha byte multiplied by Opacity (clamped to 0..1), rounded.
uint32_t ColorMulOpacity(uint32_t c, float Opacity);

// An element opacity applied to a colour: the alpha byte times Opacity, rounded
// and kept within 0..255; an opacity of 1 leaves the colour as it is.
uint32_t AddOpacity(uint32_t Color, float Opacity);

// The four components of c, each byte / 255, in the order red, green, blue, alpha.
std::array<float, 4> CGColor(uint32_t c);
