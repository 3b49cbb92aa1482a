// An inline box that blocks split, painted piece by piece in standards mode:
// each fragment's background and border go down just before the content of
// its line, so a fragment after a block paints over that block (its border
// may reach into the block's last line) and a fragment before it under it, as
// in a browser, where the pieces belong to the anonymous blocks around the
// block.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/layout/inline_fragments.h"

class TCanvas;
class TElement;

// The fragments of inline box E to paint now: all of them, unless E is being
// painted piece by piece, then those of the current piece.
std::vector<TInlineFragment> PaintedFragments(TElement& E);

class TSplitInlinePaint {
 public:
  // Nothing happens unless Box is an inline box in standards mode with a
  // block-level child, painted in its own layer.
  // PaintBox paints a box's background and border (with the fragments that
  // PaintedFragments gives for an inline box).
  using TPaintBox = void (*)(TElement* E, TCanvas* Canvas, bool WithBackground);
  TSplitInlinePaint(TElement& Box, TCanvas* Canvas, bool OwnLayer, TPaintBox PaintBox);
  ~TSplitInlinePaint();
  TSplitInlinePaint(const TSplitInlinePaint&) = delete;
  TSplitInlinePaint& operator=(const TSplitInlinePaint&) = delete;

  // Whether Box is painted in pieces; if not, the caller paints it whole.
  bool Active() const { return fActive; }
  // The piece being painted for Box, or null.
  static TSplitInlinePaint* Of(const TElement* Box);
  // Child of Box is painted next: the fragments on the lines before it (a
  // block) or up to its last line (inline content) go down first.
  void BeforeChild(TElement& Child);
  // The fragments left, after the last child.
  void Finish();
  // Line is in the piece being painted.
  bool InPiece(int32_t Line) const { return Line >= fFrom && Line <= fTo; }

 private:
  void PaintUpTo(int32_t LastLine);

  TElement& fBox;
  TCanvas* fCanvas;
  TPaintBox fPaintBox;
  bool fActive = false;
  int32_t fNext = 0;            // the first line whose fragment is not painted yet
  int32_t fFrom = 0, fTo = -1;  // the lines of the piece being painted
  TSplitInlinePaint* fOuter = nullptr;
};
