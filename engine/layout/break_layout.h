// The plain line break of a <br> that holds no run for it (TBreakElement):
// a run is lent to it while it is laid out, painted or dumped.
#pragma once

#include <cstdint>

class TBreakElement;
class TElement;
class TElementStyle;
class TFlow;
class THtDocument;
class TTextElement;

// While this object lives, Br.Before holds a run made as the cascade makes
// the plain break's run, with the layout fields the break last had; they are
// kept again when it goes. One spare run per thread serves every <br>.
class TLentBreak {
 public:
  explicit TLentBreak(TBreakElement& Br);
  ~TLentBreak();
  TLentBreak(const TLentBreak&) = delete;
  TLentBreak& operator=(const TLentBreak&) = delete;

  TTextElement& Run() const { return *fRun; }
  // The <br> keeps the run for good and is no longer a plain break: its
  // layout came out otherwise, or pages need a run of its own.
  void Keep();

  // What a lent run's style was made from. Within one layout of the document
  // and while no <br> is restyled, the next <br> with the same style and
  // container gets the same style: it is kept rather than made again.
  struct TMadeFrom {
    const THtDocument* Doc = nullptr;
    uint32_t LayoutStamp = 0;
    uint32_t Restyles = 0;
    const TElementStyle* Style = nullptr;
    const TElement* Container = nullptr;
    int32_t ZIndex = 0;
    friend bool operator==(const TMadeFrom&, const TMadeFrom&) = default;
  };

 private:
  TBreakElement& fBr;
  TTextElement* fRun;
  bool fKept = false;
  TMadeFrom fFrom;  // of the run's style
};

// Lays the break out in Flow as its run would be; a break that does not
// take the one line a plain break takes keeps the run it was lent.
void LayOutPlainBreak(TBreakElement& Br, TFlow* Flow);
