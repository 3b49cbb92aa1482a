#include "css/css_token_sequence.h"

#include <cmath>

#include "css/css_color.h"
#include "utils/str_utils.h"

namespace {

// Colour component from a real number: rounded to nearest (ties to even) and
// clamped to 0..255, so out-of-range values saturate instead of wrapping.
uint32_t ColorByte(double v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 255) return 255;
  return static_cast<uint32_t>(std::nearbyint(v));
}

}  // namespace

TCSSTokenSequence::TCSSTokenSequence(TCSSTokens& PTokens)
    : Count(static_cast<int32_t>(PTokens.size())), fPTokens(PTokens) {
  if (PTokens.empty()) throw ECSSParserError("No tokens in array");
  T = &fPTokens[0];
}

bool TCSSTokenSequence::Next(int32_t steps) {
  Index += steps;
  if (Index >= 0 && Index < Count) {
    T = &fPTokens[static_cast<size_t>(Index)];
    return true;
  }
  T = nullptr;
  Eof = true;
  return false;
}

bool TCSSTokenSequence::ReadColor(uint32_t& Color) {
  if (!T) return false;
  switch (T->CType) {
    case ctIdent: {
      uint32_t c = T->Color();
      if (c == 0) {
        c = htmlHextoColor(T->Name);
        if (c == 0) c = 1;  // 1 caches a failed lookup
        T->SetColor(c);
      }
      // A word that names no colour ("currentColor", a typing slip) is no
      // colour: the declaration keeps what it had instead of turning invisible.
      if (c == 1) return false;
      Color = c;
      return true;
    }
    case ctHash:
      Color = T->Color();
      return true;
    case ctFunction: {
      if (!SameTextAscii(T->Name, u"rgb") && !SameTextAscii(T->Name, u"rgba")) {
        // Not a colour this engine reads: passed over whole, nothing changes.
        int32_t depth = 0;
        while (Next(1)) {
          if (T->CType == ctOpenPar) ++depth;
          if (T->CType == ctClosePar && --depth <= 0) break;
        }
        return false;
      }
      uint32_t c = 0;
      int n = 0;
      while (Next(1)) {
        if (T->CType == ctClosePar) break;
        if (T->CType != ctNumber && T->CType != ctPercentage) continue;
        const double v = T->CType == ctNumber ? T->AsFloat : T->AsFloat * 255.0 / 100.0;
        if (n == 3) {
          const double alpha = T->CType == ctNumber ? T->AsFloat * 255.0 : v;
          c |= ColorByte(alpha) << 24;
          n = 4;
        } else if (n < 3) {
          c = (c << 8) | ColorByte(v);
          ++n;
        }
        // Components after the alpha are ignored.
      }
      if (n == 3) c |= 0xFF000000;
      Color = c;
      return true;
    }
    default:
      return false;
  }
}
