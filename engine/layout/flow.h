// TFlow: the line flow of one container. It holds the pen position and the
// table of lines of the container's content box. Block layout resets it and
// hands it to every child's Calc; text runs, inline boxes and inline-blocks
// take horizontal room on the current line and end lines when they must. The
// finished table gives each line its top, height, used width, float intrusions
// and alignment, from which the per-line rectangles of inline content are
// turned into positions. The paint pass walks the same flow again in replay
// mode (Calc false), moving over the stored lines.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/dom/text_line.h"
#include "engine/layout/line_box.h"
#include "engine/layout/margin_collapse.h"
#include "engine/style/element_style.h"
#include "graphics/geometry.h"

class TElement;
class TTextElement;
class THtmlFont;

// One line of a flow. Not packed: the fields are read through references
// (std::max and friends), which packing would misalign.
struct TLineInfo {
  int32_t Y = 0;            // top of the line in the container's content box
  int32_t Height = 0;       // line height (the tallest item on it)
  int32_t Width = 0;        // used width (|X| when the line ended)
  int32_t LeftOffset = 0;   // left float intrusion at the line
  int32_t RightOffset = 0;  // right float intrusion at the line
  // Room kept free at the line's start edge (left, or right in right-to-left
  // text): the container's text indent on its first line, 0 elsewhere. May be
  // negative, which pulls the line past the start edge.
  int32_t Indent = 0;
  // Standards mode (layout/line_box.h): the baseline below the line's top once
  // an inline-level box stands on the line, -1 before; how far the boxes on
  // the line reach above and below the baseline, and from the top and bottom
  // edges for boxes aligned there.
  int32_t Base = -1;
  float Above = 0, Below = 0, TopReach = 0, BottomReach = 0;
  bool Started = false;  // the extents hold the strut
  bool Held = false;     // something on the line shows: the extents make its height
  THAlign Align = thInherit;
};
using PLineInfo = TLineInfo*;

// Broken flow invariants: "flow line index out of range", "No container
// assigned to flow", "Selfrects index out of range..." and the text-run
// messages ("Selfrects=nil", "Line index (%d) out of lines range", "Line
// number out of range").
class EFlowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Shifts R down by its vertical alignment A: an item of height h on a line of
// height LH, with the baselines of both at three quarters of their height.
void VAlignRect(TRect& R, TVAlign A, double LH, double h);
// The alignment of a text run in its line, from the style it shares with its
// parent: an inline parent's; text standing directly in a block, a table cell
// or a list item sits on the baseline, whatever alignment that box has.
TVAlign TextVAlign(const TElementStyle* S);
// An inline block or inline table: one box on the line.
inline bool AtomicInline(TDisplayStyle D) {
  return D == dsInlineBlock || D == dsInlineTable;
}
// On a line of its container: inline, or an atomic inline box.
inline bool InlineLevel(TDisplayStyle D) {
  return D == dsInline || AtomicInline(D);
}

// The places of the inline-level boxes laid out in one flow (standards
// mode), made with the first: most flows hold none, and a flow is kept for
// every box that holds lines.
class TLinePlaces {
 public:
  // Null when E has no place here.
  const TLinePlace* Find(const TElement* E) const {
    if (!fMap) return nullptr;
    const auto It = fMap->find(E);
    return It == fMap->end() ? nullptr : &It->second;
  }
  TLinePlace& operator[](const TElement* E) {
    if (!fMap) fMap = std::make_unique<std::unordered_map<const TElement*, TLinePlace>>();
    return (*fMap)[E];
  }
  bool empty() const { return !fMap || fMap->empty(); }
  void clear() {
    if (fMap) fMap->clear();
  }

 private:
  std::unique_ptr<std::unordered_map<const TElement*, TLinePlace>> fMap;
};

class TFlow {
 public:
  explicit TFlow(TElement* AContainer);

  // ---- Fields, in declaration order ----
  // The small fields sit together, so that the flow carries no padding:
  // every box that holds lines keeps one.
  std::vector<TLineInfo> fLines;  // never empty
  TRect R;                        // the container's content box; only its width is used
  int32_t X = 0;                  // pen on the current line; negative in right-to-left text
  // How far the text on the current line really ends past X (within half a
  // pixel either way): runs placed one after another keep the spacing of one
  // run instead of each rounding its width.
  float SubX = 0;
  // The font and last character of the text that ended at X, so that the
  // next run in that font is measured as if shaped with it (kerning across
  // the two).
  const THtmlFont* SubFont = nullptr;
  char16_t SubLast = 0;
  // Layout: an absolute or fixed box was laid out in this flow, so its
  // static position is to be read once the lines are final.
  bool HoldsPlacedBoxes = false;
  // FloatHolders below is kept: the box lays out its children in this flow.
  bool FloatHoldersKept = false;
  bool StrutKnown = false;  // Strut below is this layout's
  int32_t SubEndX = 0;      // where that text's box ended
  // The first text run on the line, whose unrounded end is worked out only
  // when more text follows it (TTextElement::SettleCarry), and its line record.
  int32_t SubPendingLine = -1;
  TTextElement* SubPending = nullptr;
  int32_t Y = 0;                  // top of the current line
  int32_t Line = 0;               // index of the current line
  int32_t Height = 0;             // bottom of the lowest finished line
  int32_t EdgeX = 0;              // pen after the inline start edges that open the line
  TElement* Container = nullptr;  // not owned
  int32_t ContentWidth = 0;       // widest finished line / largest child minimum width
  int32_t FirstLinetoPrint = 0;   // paint pass: first line not printed on an earlier page
  int32_t FirstChildToPrint = 0;  // pages: the container's children before it printed whole
  // While the box lays out its children: the index of the child being placed.
  // Later children still hold the floats of an earlier pass, which no search
  // may see; -1 while generated content before them is placed.
  int32_t Placing = INT32_MAX;
  // The children of the flow's box that hold floats, in order, each with the
  // lowest bottom of the floats it and every holder before it hold: a float
  // search from a later child goes back only while floats reach that far
  // down. Kept only while the box lays out its children in this flow.
  struct TFloatHolder {
    TElement* E;
    int32_t ReachBottom;  // of the floats on either side
    int32_t ReachLeft;    // of the left floats alone
    int32_t ReachRight;   // of the right floats alone
  };
  std::vector<TFloatHolder> FloatHolders;
  // Paint pass on pages: lines whose bottom (content y) passes this wait for
  // the next page; a row-spanning cell cut at a page's last row sets it.
  int32_t PrintLimit = INT32_MAX;
  TFlowMargins Margins;  // standards mode: the margins waiting to collapse
  // Standards mode: the place of each inline-level box laid out in this flow,
  // and the strut of the container's font (layout/line_box.h). Emptied by
  // every layout.
  TLinePlaces Places;
  TLinePlace Strut;
  const TLinePlace* TextPlace = nullptr;  // of the text run being broken into lines
  // Standards mode: the piece of text whose collapsible blanks end the current
  // line's content so far, which the line drops when it ends (CSS 2.1
  // 16.6.1); measured only then. Null when the content ends otherwise.
  struct TTrailingBlank {
    TTextElement* Run = nullptr;
    int32_t From = 0, End = 0;  // the piece in the run's prepared text, 0-based, End past it
    int32_t Width = 0;          // the piece's placed width
  } TrailingBlank;

  // Calc true: before a layout (one zeroed line with the container's float
  // intrusions and line height). Calc false: before painting (trailing empty
  // lines dropped). Pen, Y and ContentWidth become 0 either way.
  void Reset(bool Calc);
  // Ends the current line and starts the next. Calc true is layout: an empty
  // line at the pen start is not ended; the line records its width and float
  // intrusions; SetWidth tracks ContentWidth. Calc false is the paint replay,
  // which on a paged surface stays on a line that does not fit the page.
  void NextLine(bool Calc, bool SetWidth, TElement* Sender);
  // Standards mode: ends the line a block occupies even when it is empty and
  // has no height (a box whose margins collapse through it), so that every
  // in-flow block keeps a line of its own. The line's height may be negative.
  void EndBlockLine(TElement* Sender);
  // Paint replay: moves forward to NewLine; false when the page ends first.
  bool GotoLine(int32_t NewLine, TElement* Sender);
  bool IsLineStart() const { return X == 0; }
  // Nothing but the start edges (margin, border) of inline boxes on the line
  // yet: a collapsible blank here starts the line and goes.
  bool BeforeContent() const { return X == EdgeX; }
  // Room left on the current line for a box of BlockHeight beside the floats
  // and the line's indent.
  int32_t SpaceLeft(int32_t BlockHeight, TElement* E);
  // The current line's indent (TLineInfo::Indent).
  int32_t CurrentIndent() const { return fLines[Line].Indent; }
  int32_t LineCount() const { return static_cast<int32_t>(fLines.size()); }
  // The line record; EFlowError "flow line index out of range" outside the table.
  PLineInfo GetLine(int32_t Index);
  // The in-flow visible child on Line horizontally nearest to X, or null.
  TElement* GetLineElement(int32_t Line, int32_t X);
  // Shift of a line by its alignment: right -> free space, centre -> half of it.
  // The indent is not free space.
  int32_t AlignOffset(int32_t ALine);
  // LeftOffset + a left-to-right line's indent + AlignOffset of a line; 0
  // outside the table.
  int32_t LineOffset(int32_t ALine);

  // Width of R.
  int32_t RWidth() const { return R.Right - R.Left; }

 private:
  // Layout: records the current line's width and float intrusions.
  void FinishLine(bool SetWidth, TElement* Sender);
  // Moves the pen to the start of the next line.
  void Advance(bool Calc);
};

// The height of a line of text in standards mode, in pixels: "normal" is the
// font's own (Normal), a bare number (stored as pixels below 4, as the engine
// reads them) multiplies the font size, anything else is its pixel value.
double StandardsLineHeight(TMeasure& LineHeight, double FontSize, double Normal);
