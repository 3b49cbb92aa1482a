// Guard rails against hostile or huge input. Each limit turns exhaustion (a
// hang, memory running out) into a clear warning: the document keeps what fits
// and the host hears what was cut through the warning event.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class THtDocument;

struct THtLimitValues {
  int64_t MaxDocumentChars = int64_t{256} << 20;  // UTF-16 units of markup read by Parse
  int64_t MaxImagePixels = int64_t{64} << 20;     // width x height of one decoded picture
  int64_t MaxDataUrlChars = int64_t{128} << 20;   // length of one data: URL, header included
  int64_t MaxPrintPages = 1000;                   // pages one pagination may generate
};

// Sender: the document; Message: what was cut, in the system's words.
using TLimitWarningEvent = std::function<void(THtDocument* Sender, const std::u16string& Message)>;

class THtLimits {
 public:
  // The values new documents start with; hosts may change them process-wide.
  static THtLimitValues& Defaults();

  THtLimitValues Values = Defaults();
  TLimitWarningEvent fOnWarning;

  // Each check answers whether the input may go on, and raises the warning when not.
  bool DocumentFits(THtDocument* Doc, int64_t Chars) const;
  bool ImageFits(THtDocument* Doc, int64_t Width, int64_t Height) const;
  bool DataUrlFits(THtDocument* Doc, int64_t Chars) const;
  // Whether one more page may follow Count generated pages.
  bool PagesFit(THtDocument* Doc, int64_t Count) const;
  // Raises the warning event with Message (UTF-8): for other input that is
  // ignored rather than shown wrongly.
  void Warn(THtDocument* Doc, const std::string& Message) const;
};
