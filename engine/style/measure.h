// TMeasure: a CSS length (or time) as written, converted to device pixels on
// demand. Margins, paddings, offsets, sizes, border widths and radii, shadow
// offsets and transform arguments are all measures embedded in their owner.
#pragma once

#include <cstdint>
#include <string_view>

#include "css/css_token.h"

class TCSSTokenSequence;
class TElementStyle;

// mfZero: a line height of 0 that was written as a length or number, which
// standards mode keeps apart from the 0 that stands for "normal".
enum TMeasureFlag : uint8_t { mfAuto, mfInherit, mfZero };

// Set of TMeasureFlag, bit i = value i.
struct TMeasureFlags {
  uint8_t Bits = 0;

  constexpr bool Contains(TMeasureFlag f) const { return (Bits >> f) & 1u; }
  constexpr void Include(TMeasureFlag f) { Bits = static_cast<uint8_t>(Bits | (1u << f)); }
  constexpr void Exclude(TMeasureFlag f) { Bits = static_cast<uint8_t>(Bits & ~(1u << f)); }
  friend constexpr bool operator==(TMeasureFlags, TMeasureFlags) = default;
};

// A document's initial font size: what em and rem refer to where there is no
// parent or root font above the measure.
constexpr int32_t InitialFontPixels = 16;
// Standards mode: the medium size of the generic monospace family, as in the
// browsers.
constexpr int32_t MonospaceMediumPixels = 13;

// Cache value meaning "pixels not computed yet".
constexpr int16_t MeasureNotComputed = INT16_MIN;

// A plain record copied by value, 24 bytes: a computed style embeds some forty
// of them, so the pixel cache is 16 bits wide and the small fields share its
// word. A zero-filled measure is valid: 0 px, not auto, no base, cache 0 (so
// 0 px reads correctly before any Reset).
struct TMeasure {
  float fValue = 0;            // the number as written, may be negative
  TMeasureUnit fMUnit = muPX;  // its unit
  TMeasureFlags Flags;
  // Cached GetPixels; MeasureNotComputed when stale. Lengths beyond its range
  // are not cached but worked out again on each call.
  int16_t xPixels = 0;
  // Base of a percentage, in device pixels (not owned); none = percentages give 0.
  int32_t* Parent = nullptr;
  // Owning style: zoom, surface resolution, font sizes and document (not owned).
  TElementStyle* Style = nullptr;

  void Reset() { xPixels = MeasureNotComputed; }
  // A different value clears auto and the cache; an equal one changes nothing.
  void SetValue(float x);
  void SetMUnit(TMeasureUnit u);
  void SetAuto(bool b);
  bool GetAuto() const { return Flags.Contains(mfAuto); }
  bool Auto() const { return GetAuto(); }
  bool Inherit() const { return Flags.Contains(mfInherit); }
  // SetValue(n), not auto, unit px.
  void SetPixels(int32_t n);

  // Whole device pixels, rounded half to even; cached except for percentages and
  // viewport units, whose base changes during layout. Auto gives 0.
  int32_t GetPixels();
  // Fractional pixels, never cached: an em is a fixed 14 px and an ex 11 px here;
  // times and unknown units give 0.
  float FPixels() const;

  // From an attribute-style text such as "100", "50%", "1.5em" or "auto". A bare
  // number keeps the unit the measure had.
  void Parse(std::u16string_view s);
  // From the current token of a CSS value: "auto"/"inherit" identifiers, numbers
  // (pixels), percentages and dimensions; other tokens change nothing.
  void Decode(TCSSTokenSequence& TS);
};

// True when every measure of [first, end) has the same fValue as the measure at
// the same place in the run starting at other (units and flags are ignored).
bool CompareMeasures(const TMeasure* first, const TMeasure* end, const TMeasure* other);
