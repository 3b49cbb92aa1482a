// The :first-letter pseudo-element. The first letter of a block container's
// first line, with the punctuation around it, is moved out of the text run
// that holds it into an inline box of its own (holding a run with the letter)
// placed just before the rest of the text; the box takes the block's
// :first-letter rules and lays out and paints like a span. The text is moved,
// never copied: the two runs together hold the original content once, so
// selection, find and copy see it as before, and a split is taken back
// before it is made again.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/dom/text_element.h"

class THtStyleSheet;

class TFirstLetterBox final : public TElement {
 public:
  TFirstLetterBox();

  // The blocks whose :first-letter rules style this box, outermost first (a
  // letter that opens a paragraph in a div is the first letter of both).
  // They are ancestors of the box.
  std::vector<TElement*> Origins;
  // The run the letter was taken from; it stands right after this box.
  TTextElement* Source = nullptr;

  // A fresh style inherited from the parent element with the origins' rules
  // applied; true when it changed what is painted (layout changes also set
  // the document's recalculation flag).
  bool CalcStyle(THtStyleSheet* Styles) override;
  // Selectors see the box as text: it is no element of the page.
  const std::u16string& CSSTag() const override;
  // Written back as its text alone.
  void FastInnerHTML(TFastString& FS) override;
  // The letter and its punctuation.
  std::u16string Letter() const;
  // Makes a run holding Text the box's content; the box already stands
  // before Source.
  void SetLetter(const std::u16string& Text);
};

// How many leading UTF-16 units of Text form its first letter: leading white
// space, the punctuation before the letter, the letter (a surrogate pair
// counts as one) and the punctuation after it. 0 when Text holds no letter.
size_t FirstLetterLength(std::u16string_view Text);

// Floated, absolute or fixed: the box is not on its parent's lines.
bool OutOfFlow(const TElementStyle& S);

// Boxes that hold a first line (and a first letter) of their own.
bool IsBlockContainer(const TElementStyle& S);

// After Block's subtree has its styles: gives the block's first letter its
// run, or takes back a split made earlier for it when its rules no longer
// apply or the text moved. Cheap when the sheet has no :first-letter rule.
void UpdateFirstLetter(TElement& Block, THtStyleSheet* Styles);
