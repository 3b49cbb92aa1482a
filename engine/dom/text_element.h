// TTextElement: a run of character data, the leaf of the document tree. A run
// has no computed style of its own: it shares its parent element's, except for
// the generated before/after content, which owns one (FreeStyle).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dom/element.h"
#include "engine/dom/text_line.h"
#include "graphics/geometry.h"

class THtmlFont;
class TStringParser;

class TTextElement : public TElement {
 public:
  TTextElement() : TElement(false) {}
  ~TTextElement() override;

  // ---- Layout fields (layout/text_run_layout.cpp) ----
  // The small fields come first, in one byte, where they fill the end of
  // TElement: every run holds them.
  bool InSelection : 1 = false;   // the run lies in the document selection
  bool TextPrepared : 1 = false;  // the prepared text is up to date with the content and mode
  bool Empty : 1 = false;         // no content, or only blanks in normal/nowrap mode
  bool NearBlock : 1 = false;     // the run borders on a block-level element
  // The element owns its fStyle (generated content); otherwise fStyle is the
  // parent element's and is not freed here.
  bool FreeStyle : 1 = false;

 private:
  // The prepared text is the content itself, as it mostly is (no blanks to
  // collapse): fOwnText stays empty then.
  bool fTextIsContent : 1 = false;
  TWhiteSpace fPreparedMode = wsNormal;  // the mode the text was prepared for

 public:
  // Pixel width of the whole prepared text (nowrap) or of its first segment
  // (other modes); 0 = not known. Kept across layouts until the font changes.
  int32_t SavedWidth = 0;
  // The unrounded width of the SavedCount characters of the text from SavedFrom,
  // as last measured whole or placed as a piece of a line: a relayout that
  // breaks the run's lines as before places them without measuring again.
  float SavedExact = 0;
  int32_t SavedCount = -1;
  int32_t SavedFrom = 0;
  float LineHeight = 0;  // line height of the run in pixels
  int32_t SelStart = 0;  // selected range inside the text, 1-based
  int32_t SelEnd = 0;
  THtmlFont* Font = nullptr;       // from the document's font cache; not owned
  TInlineVector<TTextLine> Lines;  // one per flow line the run occupies

  // The prepared text that is broken into lines, painted and selected (the
  // content with its blanks collapsed as the white-space mode says).
  const std::u16string& PreparedText() const { return fTextIsContent ? fContent : fOwnText.str(); }

  // Binds the style only when it is the run's own.
  void SetContainer() override;
  // A run has no style of its own unless generated content gives it one.
  void CreateStyle() override {}
  // Generated content copies the parent's z-index and inherits its style; a run
  // reports no change of its own (style_resolution.cpp).
  bool CalcStyle(THtStyleSheet* Styles) override;

  // The style that governs the text: the own one when FreeStyle, else the
  // parent element's.
  TElementStyle* XStyle() const;

  // ---- Layout (layout/text_run_layout.cpp) ----
  // Stores the content and forgets the prepared text and its width.
  void SetContent(const std::u16string& Value) override;
  // Breaks the prepared text into pieces on the lines of Flow, from its pen.
  void Calc(TFlow* Flow) override;
  // Box of line fragment Line in the container's content coordinates, like
  // every element's Rects. EFlowError "Line index (%d) out of lines range" for
  // a bad index; {0, 0, -1, -1} before layout.
  TRect Rects(int32_t Line) override;
  // The same box in document coordinates.
  TRect DocumentRect(int32_t Line);
  // Inherited visibility, and not an empty run beside a block.
  bool Visible() override;
  // Font := the font cache's font for the style; its colour from the style.
  void ApplyFont();

  // ---- Painting (paint/element_paint.cpp) ----
  // Paints the line fragments on the lines of Flow in the style's layer.
  void Draw(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  // Paints s (starting at 1-based sPos of the prepared text) into the line box R (surface
  // coordinates) on Flow's current line: shadow, text, selection highlight.
  void DT(const std::u16string& s, TFlow* Flow, TRect R, int32_t sPos, float SubX = 0);
  // Builds the prepared text from the content by the white-space mode.
  void PrepareText();
  // The prepared text is the content as it stands.
  void TakeContentAsText();
  // Width of s in Font through the font's word widths; 0 for an empty string.
  float TextWidth(std::u16string_view s);

  // ---- Selection (text_selection.cpp) ----
  // With the document's selection enabled: a press sets the selection start,
  // a move with the primary button held its end. A run is never hit.
  void MouseDown(int32_t X, int32_t Y, bool Ignore, bool Down) override;
  bool MouseMove(int32_t X, int32_t Y, bool Handled, int32_t State) override;
  // InSelection, SelStart and SelEnd from the document selection.
  void GetSelectionRange();
  // PreparedText()[SelStart .. SelEnd] while InSelection (after GetSelectionRange).
  std::u16string SelectedText();
  // The selection position (1-based caret before that character) under the
  // document point, with Run := the run it belongs to; 0 when the point is on
  // none of this run's lines. Past the end of a line: the caret after the
  // line, in the run that ends it (which may come after this one); before the
  // start of a line this run begins: the caret at its start.
  int32_t SelectionPointAt(int32_t X, int32_t Y, TTextElement*& Run);

  // ---- Position queries ----
  // Character indexes here are 1-based and index the prepared text,
  // which is what the lines hold and what is painted.
  // The first line whose Rects contains the point, else -1.
  int32_t LineAt(int32_t X, int32_t Y);
  // Character index nearest to X on line Line (ties go to the later one).
  // EFlowError "Line number out of range" for a bad line.
  int32_t NearestSpace(int32_t X, int32_t Line);
  // Character under the point; 0 when no line holds it.
  int32_t CharAtPoint(int32_t X, int32_t Y);
  // Document position of a character; (-1, -1) outside 1 .. length + 1.
  TPoint CharPoint(int32_t CharIndex);
  // The line holding character n, -1 if none.
  int32_t CharLine(int32_t n);
  int32_t FirstChar();
  int32_t LastChar();
  // Whether the run begins / ends a line of its container.
  bool IsLineStart();
  bool IsLineEnd();
  // The next visible text run with content in document order, or null.
  TTextElement* NextTextElement();
  // The width of the blanks that end the piece From..End (0-based, End past
  // it) placed Width wide; 0 when it ends in something else.
  int32_t BlankWidth(int32_t From, int32_t End, int32_t Width);

 private:
  // The prepared text when it is not the content; empty otherwise.
  TCompactString fOwnText;
  // Layout state of the Calc in progress on this thread (a run laid out
  // inside another's Calc puts the outer one's back when it ends): only one
  // Calc's worth exists at a time, so no run holds it.
  static thread_local TFlow* fFlow;
  static thread_local TStringParser* fSP;
  int32_t CeilLineHeight() const;
  void AddRect(int32_t Width);
  float PieceWidth(int32_t From, int32_t Count, int32_t Width);
  // Works out the unrounded end of the run's text that F keeps pending.
  void SettleCarry(TFlow& F);
  void OpenLine();
  void NoteTrailingBlank(TFlow& F, int32_t Width);
  int32_t AvailableWidth();
  void NewLine();
  void CalcNoWrap();
  void CalcPre();
  void CalcNormal();
  // The steps of CalcNormal (layout/text_run_layout.cpp).
  int32_t SegmentWidth(std::u16string_view Seg, int32_t A);
  int32_t FillLine(std::u16string_view s, int32_t n, int32_t A);
  int32_t BreakWord(std::u16string_view s, int32_t n, int32_t A);
  // round(TextWidth) in whole pixels.
  int32_t RoundWidth(std::u16string_view s);
  // The text from the scanner on (a view into the scanner's text).
  std::u16string_view Rest() const;
  // How many characters surely reach past A in this font (SIZE_MAX without one).
  size_t ProbeLength(int32_t A) const;
  // The width of a short prefix of s when that is already wider than A, else -1.
  int32_t PrefixPast(std::u16string_view s, int32_t A);
  int32_t FirstWordWidth(std::u16string_view Seg, int32_t Whole, int32_t A);
  // The width of s, or, when a prefix of s is already wider than A, that
  // prefix's width (callers only compare it with A). Whole := s was measured
  // to its end.
  int32_t WidthOrMoreThan(std::u16string_view s, int32_t A);
  int32_t WidthOrMoreThan(std::u16string_view s, int32_t A, bool& Whole);
  // Keeps W as the width of s just measured (PieceWidth reads it back).
  void NoteMeasured(std::u16string_view s, float W);
};
