/*
 * Compares sizes with the limits in Values. A size over its limit raises a warning through
 * fOnWarning, if one is set, and gives false; the cutting itself is left to the caller.
 */
#include "engine/dom/ht_limits.h"

#include "utils/str_utils.h"

THtLimitValues& THtLimits::Defaults() {
  // Values is copied from here when a THtLimits is created, so a later change reaches only objects
  // created afterwards.
  static THtLimitValues values;
  return values;
}

void THtLimits::Warn(THtDocument* Doc, const std::string& Message) const {
  if (fOnWarning) fOnWarning(Doc, Utf8ToUtf16(Message));
}

bool THtLimits::DocumentFits(THtDocument* Doc, int64_t Chars) const {
  if (Chars <= Values.MaxDocumentChars) return true;
  Warn(Doc, "document truncated: " + std::to_string(Chars) + " characters exceed the limit of " +
                std::to_string(Values.MaxDocumentChars));
  return false;
}

bool THtLimits::ImageFits(THtDocument* Doc, int64_t Width, int64_t Height) const {
  // The limit itself still fits: 8192 x 8192 is exactly the default 64 << 20.
  if (Width * Height <= Values.MaxImagePixels) return true;
  Warn(Doc, "image not decoded: " + std::to_string(Width) + "x" + std::to_string(Height) +
                " pixels exceed the limit of " + std::to_string(Values.MaxImagePixels));
  return false;
}

bool THtLimits::DataUrlFits(THtDocument* Doc, int64_t Chars) const {
  if (Chars <= Values.MaxDataUrlChars) return true;
  Warn(Doc, "data: URL ignored: " + std::to_string(Chars) + " characters exceed the limit of " +
                std::to_string(Values.MaxDataUrlChars));
  return false;
}

bool THtLimits::PagesFit(THtDocument* Doc, int64_t Count) const {
  // Strictly less, unlike the other checks, because Count pages exist already and one more is
  // wanted: with a limit of 1000, 999 passes and 1000 warns.
  if (Count < Values.MaxPrintPages) return true;
  Warn(Doc, "printout cut: the document goes on past the limit of " +
                std::to_string(Values.MaxPrintPages) + " pages");
  return false;
}
