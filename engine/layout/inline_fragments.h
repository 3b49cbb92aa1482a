// The fragments of an inline box on the lines of its container: a block
// inside the box splits it, and only the first fragment carries the box's
// start edge and only the last its end edge.
#pragma once

#include <cstdint>
#include <vector>

class TElement;

struct TInlineFragment {
  int32_t Index = 0;   // line fragment, as for TElement::Rects
  bool Start = false;  // carries the start edge (the left one in left-to-right text)
  bool End = false;    // carries the end edge
};

// The fragments of inline box E that show: lines held by a block inside the
// box are left out, and so is a fragment with no content and no edge of its
// own on the line.
std::vector<TInlineFragment> InlineFragments(TElement& E);

// A block-level in-flow box of E's subtree (through inline boxes only) sits
// on line Line of their flow.
bool LineHoldsBlock(TElement& E, int32_t Line);
