// TElementBackground: the background of a computed style (colour, image URL,
// legacy linear gradient, repeat, origin, attachment and backdrop blur).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/style/measure.h"
#include "graphics/brush.h"

class TCSSTokenSequence;
class THtImage;

enum TBackgroundRepeat : uint8_t { brRepeat, brRepeatX, brRepeatY, brNoRepeat, brInherit };
enum TBackgroundOrigin : uint8_t { boPaddingBox, boBorderBox, boContentBox };
enum TBackgroundAttachment : uint8_t { baScroll, baFixed, baInherit };
// gsTop paints top to bottom; every other value left to right.
enum TGradientStart : uint8_t { gsTop, gsLeft, gsRight, gsBottom };

struct TGradientStop {
  TMeasure Pos;  // normally a percentage along the gradient line
  uint32_t Color = 0;
};

// The background's gradient. (Named apart from the brush gradient of the
// graphics layer, which describes a gradient already placed on the canvas.)
struct THtGradient {
  TGradientStart Start = gsTop;
  std::vector<TGradientStop> Colors;  // in use when not empty
};

class TElementBackground {
 public:
  uint32_t Color = NoColor;
  std::u16string Image;    // URL of a url() token; empty when none
  std::u16string fImage;   // URL for which HI was obtained (painting compares it)
  THtImage* HI = nullptr;  // loaded image, filled in by painting; not owned
  THtGradient Gradient;
  TBackgroundRepeat BgRepeat = brRepeat;
  TBackgroundOrigin Origin = boPaddingBox;
  TBackgroundAttachment Attachment = baScroll;
  float Blur = 0;  // blur radius of what lies behind the element; 0 = none
  // Where the image's first tile goes inside the padding box: a length from
  // the left (top) edge, or a percentage that lines up the same point of the
  // image and the box. Both 0% until set.
  TMeasure PosX, PosY;

  // Reads a "background" or "background-image" value from the current token on.
  // Vendor-prefixed values (first token starting with "-") are ignored.
  void Parse(TCSSTokenSequence& TS);
  // Anything to paint: a visible colour, a gradient stop or an image.
  bool Present() const;
  // Solid brush of Color; an Opacity other than exactly 1 replaces the alpha byte
  // by round(Opacity * 255).
  TBrush CreateColorBrush(float Opacity) const;
  // Reads a background-position value (keywords, lengths, percentages); false,
  // with nothing changed, when the value is not one.
  bool ParsePosition(TCSSTokenSequence& TS);
  // Copies everything but fImage and HI (the stop list is copied, not shared).
  void Assign(const TElementBackground& B);
  void CopyPosition(const TElementBackground& B);
};
