// Collapsing vertical margins, as CSS 2.1 section 8.3.1 defines them; used in
// standards mode only (the engine's own rules let margins add up).
//
// Blocks of one flow follow each other from Base, the border bottom of the
// last block (content coordinates of the flow's container). The margins after
// that block wait in Strut, collapsed with whatever adjoins them. The flow's Y
// already stands Strut's value below Base, where a line box or a float would
// start; a following block instead collapses its top margin with Strut. A
// container whose top margin adjoins its children's (no border, padding or new
// formatting context in between) lets the margins at its start out through its
// top (StartStrut) and the ones at its end out through its bottom (EndStrut).
#pragma once

#include <algorithm>
#include <cstdint>

class TElement;
class TFlow;

// Adjoining margins collapsed into one: the largest positive margin plus the
// most negative one.
struct TMarginStrut {
  int32_t Pos = 0;
  int32_t Neg = 0;  // 0 or below

  void Add(int32_t M) {
    if (M > 0)
      Pos = std::max(Pos, M);
    else
      Neg = std::min(Neg, M);
  }
  void Add(const TMarginStrut& S) {
    Pos = std::max(Pos, S.Pos);
    Neg = std::min(Neg, S.Neg);
  }
  int32_t Value() const { return Pos + Neg; }
};

// The collapsing state of one flow (owned by the flow, reset with it).
struct TFlowMargins {
  bool Active = false;      // standards mode: margins collapse in this flow
  bool AbsorbsTop = false;  // the container's top margin adjoins its first child's
  bool AtStart = true;      // only boxes that collapse through have come so far
  int32_t Base = 0;         // border bottom of the last block
  TMarginStrut Strut;       // the margins after it
  int32_t LiveLine = 0;     // Strut adjoins what comes next while the pen is at this line's start
  TMarginStrut StartStrut;  // margins leaving through the container's top
  // The pending margins passed through a box with clearance: they stay inside
  // the container instead of leaving through its bottom.
  bool HeldByClearance = false;
  // Written when the container's content is done.
  TMarginStrut EndStrut;  // margins leaving through the container's bottom
  bool Through = false;   // the container's own top and bottom margins adjoin
};

// The margins a laid-out block shows its container.
struct TBlockMargins {
  TMarginStrut Top;
  TMarginStrut Bottom;
  bool Through = false;  // nothing separates Top from Bottom: the box collapses through
};

// Boxes that start a block formatting context of their own: the root,
// floats, absolute boxes, inline-blocks, tables and their parts, and boxes
// that clip or scroll their content. Margins never collapse through them and
// floats outside them never reach their lines.
bool StartsBlockContext(TElement& E);

// Before a container lays out its children: the state for its own flow.
void BeginFlowMargins(TElement& Container, TFlow& Flow);
// Whether the pending margins still adjoin the next box: nothing was put on a
// line since the last block. Asked before the line is ended for a block.
bool MarginsAdjoin(const TFlow& Flow);
// Line boxes came since the last block: they separate its margins from the
// next block's, which starts from the flow's Y.
void RestartMargins(TFlow& Flow);
// Where block E's border box goes before its content is known (its own top
// margin only), and no higher than ClearBelow when it clears floats.
int32_t ProvisionalBorderTop(TElement& E, const TFlow& Flow, int32_t ClearBelow);

struct TBlockPlace {
  int32_t BorderTop;   // the block's border top
  int32_t LineBottom;  // where the flow goes on after it (its Y once the line ends)
};
// Places block E, whose border box is BorderHeight high, after everything laid
// out in Flow so far: its top margin collapses with the pending ones, or its
// border top goes to ClearBelow when clearance puts it lower.
TBlockPlace PlaceBlockMargins(TElement& E, TFlow& Flow, int32_t ClearBelow, int32_t BorderHeight);
// After the container's last child, before the flow's last line ends.
// Adjoins: MarginsAdjoin as it stood. Returns the content height (the margins
// leaving through the bottom excluded) and records EndStrut and Through.
int32_t FinishFlowMargins(TElement& Container, TFlow& Flow, bool Adjoins);
