// The plain line break of a <br> that holds no run for it (TBreakElement):
// a run is lent to it while it is laid out, painted or dumped.
#pragma once

class TBreakElement;
class TFlow;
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

 private:
  TBreakElement& fBr;
  TTextElement* fRun;
  bool fKept = false;
};

// Lays the break out in Flow as its run would be; a break that does not
// take the one line a plain break takes keeps the run it was lent.
void LayOutPlainBreak(TBreakElement& Br, TFlow* Flow);
