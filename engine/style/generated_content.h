// Generated content that depends on where an element stands in the document:
// counters (counter-reset, counter-increment, counter(), counters()), quotes
// (quotes, open-quote, close-quote) and attribute values (attr()). The style
// keeps what the declarations say; the cascade's counter pass turns it into
// text once the whole tree is styled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/style/element_style.h"

class TCSSTokenSequence;

enum TContentKind : uint8_t {
  ckText,          // Text as it stands
  ckCounter,       // counter(Text, Style)
  ckCounters,      // counters(Text, Separator, Style)
  ckAttr,          // attr(Text) of the element the content belongs to
  ckOpenQuote,
  ckCloseQuote,
  ckNoOpenQuote,   // moves the quote depth without text
  ckNoCloseQuote
};

struct TContentItem {
  TContentKind Kind = ckText;
  std::u16string Text;  // the text, or the counter or attribute name
  std::u16string Separator;
  TListStyleType Style = lstDecimal;
};

struct TCounterChange {
  std::u16string Name;
  int32_t Value = 0;
};

// The non-inherited part: what "content", "counter-reset" and
// "counter-increment" declared for one element or pseudo-element. Shared
// between copies of a style and never changed once shared.
struct TGeneratedContent {
  std::vector<TContentItem> Items;  // the "content" value, when it needs the pass
  bool HasItems = false;
  // "content" is neither none nor normal: a pseudo-element exists and counts.
  bool Generates = false;
  std::vector<TCounterChange> Reset;
  std::vector<TCounterChange> Increment;
};

// The inherited "quotes" value: open and close marks, outermost pair first.
// Empty means "none".
struct TQuotes {
  std::vector<std::u16string> Marks;  // open, close, open, close, ...
};

// Reads a "content" value. False when the declaration is invalid (it is then
// dropped); Plain is true when the items are only strings, which need no
// counter pass.
bool ParseContentItems(TCSSTokenSequence& TS, std::vector<TContentItem>& Items, bool& Plain);

// Reads "counter-reset" (Default 0) or "counter-increment" (Default 1): names,
// each optionally followed by an integer; "none" gives an empty list. False
// when the value is invalid.
bool ParseCounterChanges(TCSSTokenSequence& TS, int32_t Default,
                         std::vector<TCounterChange>& Changes);

// Reads "quotes": "none" or pairs of strings. False when the value is invalid.
bool ParseQuotes(TCSSTokenSequence& TS, TQuotes& Quotes);

// The marks browsers use without a "quotes" declaration.
const TQuotes& DefaultQuotes();

// A counter's value in a list style, without the list marker's period:
// "3", "c", "iii", "03", a bullet for the shapes, "" for none. Numbers a style
// cannot show fall back to decimal.
std::u16string CounterText(TListStyleType Style, int32_t Value);
