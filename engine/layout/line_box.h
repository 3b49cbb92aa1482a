// Standards mode: the height of a line box and where each inline-level box
// stands in it, from font metrics as CSS 2.1 builds line boxes. Every inline
// box and text run has a layout box of its line height around its font's
// content area (ascent + descent, the rest split into half-leading above and
// below); an atomic box's layout box is its margin box. Each box's baseline is
// placed against its parent's by vertical-align; the line is as tall as the
// boxes reach above and below the line's baseline, starting from the strut of
// the container's own font. Boxes aligned to the line's top or bottom are
// placed against those edges once the rest of the line is known, and make the
// line taller only where they are taller than it.
//
// The engine's own mode puts every baseline at three quarters of its box
// instead (VAlignRect) and never gets here.
#pragma once

#include <cstdint>

#include "graphics/geometry.h"

class TElement;
class TFlow;
class THtmlFont;
class TTextElement;
struct TElementStyle;
struct TLineInfo;

enum TLineAnchor : uint8_t {
  laBaseline,  // against the line's baseline
  laTop,       // against the line box's top (vertical-align: top)
  laBottom     // against its bottom
};

// The vertical place of one inline-level box on its lines, in pixels, y
// downwards.
struct TLinePlace {
  TLineAnchor Anchor = laBaseline;
  double Shift = 0;        // the box's baseline below its anchor
  double Ascent = 0;       // the layout box above the baseline
  double Descent = 0;      // and below it
  double FontAscent = 0;   // the content area above the baseline (inline boxes and text)
  double FontDescent = 0;  // and below it
  double FontSize = 0;     // of the box's font, which sub and super shift by
  double XHeight = 0;      // of the box's font, which middle centres on
  double LineHeight = 0;   // the box's own line height, a percentage's base
};

// The line-box model applies to E's lines: the document is in standards mode.
bool UsesLineBoxes(const TElement& E);

// The font a style's text is set in, or null without a font cache.
THtmlFont* StyleFont(TElement& E, TElementStyle& S);

// The layout box of text in Font with that line height: the content area and
// the half-leading around it, on the box's own baseline (Shift 0).
TLinePlace FontPlace(THtmlFont& Font, double LineHeight);

// The place of the line's root inline box: the container's font and line
// height, the strut every line starts from. Computed once per layout of Flow.
const TLinePlace& StrutPlace(TFlow& Flow);

// The place of the box that E's baseline aligns against: E's parent when that
// is an inline box placed in Flow, else the line's root box.
const TLinePlace& ParentPlace(TFlow& Flow, TElement& E);

// Places Own (its Ascent and Descent known) by S's vertical-align against
// Parent.
void AlignPlace(TLinePlace& Own, const TLinePlace& Parent, TElementStyle& S);

// Records Place for E in Flow; the reference lives as long as the layout.
const TLinePlace& KeepPlace(TFlow& Flow, const TElement& E, const TLinePlace& Place);
// E's recorded place in its container's flow, or null (the engine's own mode,
// or E not on a line).
const TLinePlace* PlaceOf(const TElement& E);

// The current line of Flow holds a box at Place: its height and baseline grow
// to take it. Content false: the box shows nothing there (an inline box
// without text or edges on the line); it counts once something else does,
// and a line of such boxes alone keeps no height, as CSS 2.1 says.
void GrowLine(TFlow& Flow, const TLinePlace& Place, bool Content = true);

// The y of a box's baseline on line L, in the container's content box.
double BaselineY(const TLineInfo& L, const TLinePlace& Place);

// The distance of an atomic inline box's baseline below the top of its margin
// box: the baseline of its last line box, or its bottom margin edge when it has
// none or clips its content, or is replaced.
double AtomicBaseline(TElement& E);
