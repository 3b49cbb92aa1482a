// The :first-line pseudo-element. Which text stands on a block's first line
// is known only after line breaking, so it is settled after layout: the part
// of every text run of the block's own flow that lies on line 0 is moved into
// a run of its own placed just before the rest, that run takes the block's
// :first-line rules, and the document is laid out again. The text is moved,
// never copied: the runs together hold the original content once.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/dom/text_element.h"

class THtDocument;
class THtStyleSheet;

class TFirstLineRun : public TTextElement {
 public:
  TFirstLineRun() { FreeStyle = true; }

  // The block whose first line this text is on; an ancestor of the run.
  TElement* Origin = nullptr;
  // The run the text was taken from; it stands right after this one.
  TTextElement* Source = nullptr;

  // The parent's style with the origin's :first-line rules on top, except
  // for the properties that an element between the two declares itself (the
  // first line's values reach the text only through inheritance).
  bool CalcStyle(THtStyleSheet* Styles) override;
};

// How many characters of Content make its first Prepared characters once
// white space collapses in mode Mode.
size_t ContentPrefixLength(std::u16string_view Content, size_t Prepared, TWhiteSpace Mode);

// After a layout pass: moves the text on each first line with :first-line
// rules into its own runs, and corrects earlier moves that no longer match
// the lines. True when anything moved, so the document must be laid out again.
// FirstPass: the first call after a fresh layout of the page (forgets which
// runs took text back in the passes before).
bool SettleFirstLines(THtDocument& Doc, bool FirstPass);
