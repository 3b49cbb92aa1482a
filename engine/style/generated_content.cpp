/*
 * Reads the CSS values for generated content, counter changes and quotes from a token sequence,
 * and turns counter numbers into text. The three parsers start on the token the sequence already
 * stands on and then walk it with NextSolid, so white space never reaches their grammar checks.
 * Each empties its output list first and returns false at the first invalid token, which can leave
 * earlier entries in the list, so a caller has to discard it on failure. CounterText works apart
 * from the parsers: it picks a numbering helper by style and keeps each helper within the range it
 * can express.
 */
#include "engine/style/generated_content.h"

#include <algorithm>
#include <cmath>

#include "css/css_token_sequence.h"
#include "engine/style/style_keywords.h"
#include "utils/str_utils.h"

namespace {

// Accepts null, so callers can pass the end of the sequence without a check of their own.
bool IsIdent(const TCSSToken* T, std::u16string_view Name) {
  return T && T->CType == ctIdent && SameTextAscii(T->Name, Name);
}

// The next token that is not white space, or null at the end.
const TCSSToken* NextSolid(TCSSTokenSequence& TS) {
  // Moves before looking, so the token the sequence stands on at the call is never returned;
  // callers must handle that one themselves.
  while (TS.Next(1))
    if (TS.T->CType != ctSpace) return TS.T;
  return nullptr;
}

// The arguments of the function TS stands on, split at commas, each argument
// one token; the sequence is left on the closing parenthesis. False when the
// parenthesis is missing or an argument is not a single token.
bool ReadArguments(TCSSTokenSequence& TS, std::vector<const TCSSToken*>& Args) {
  const TCSSToken* T = NextSolid(TS);
  if (!T || T->CType != ctOpenPar) return false;
  // True at the start and after a comma. It rejects "(,a)", "(a,,b)", "(a b)" and "(a,)", while
  // "()" passes with no arguments.
  bool WantValue = true;
  while ((T = NextSolid(TS))) {
    if (T->CType == ctClosePar) return !WantValue || Args.empty();
    if (T->CType == ctComma) {
      if (WantValue) return false;
      WantValue = true;
      continue;
    }
    if (!WantValue) return false;
    Args.push_back(T);
    WantValue = false;
  }
  return false;
}

// A list style given as counter()'s last argument.
bool ReadCounterStyle(const TCSSToken* T, TListStyleType& Style) {
  if (!T || T->CType != ctIdent) return false;
  // The comma operator assigns the style and then returns true. These three names are matched
  // before the general keyword lookup.
  if (SameTextAscii(T->Name, u"disc")) return Style = lstDisk, true;
  if (SameTextAscii(T->Name, u"lower-latin")) return Style = lstLowerAlpha, true;
  if (SameTextAscii(T->Name, u"upper-latin")) return Style = lstUpperAlpha, true;
  return ApplyKeyword(Style, u"lst", T->Name, StyleKeywords::ListStyleType);
}

bool ReadFunction(TCSSTokenSequence& TS, TContentItem& Item) {
  // Copied because ReadArguments moves the sequence, after which TS.T is no longer the function
  // token. The pointers in Args are also used after that move, so the tokens must stay in place.
  const std::u16string Name = TS.T->Name;
  std::vector<const TCSSToken*> Args;
  if (!ReadArguments(TS, Args) || Args.empty()) return false;
  if (Args[0]->CType != ctIdent) return false;
  Item.Text = Args[0]->Name;
  if (SameTextAscii(Name, u"attr")) {
    Item.Kind = ckAttr;
    return Args.size() == 1;
  }
  if (SameTextAscii(Name, u"counter")) {
    Item.Kind = ckCounter;
    if (Args.size() > 2) return false;
    return Args.size() == 1 || ReadCounterStyle(Args[1], Item.Style);
  }
  if (SameTextAscii(Name, u"counters")) {
    Item.Kind = ckCounters;
    // Two or three arguments, and the separator has to be a quoted string: counters(a, ".")
    // passes, counters(a) does not.
    if (Args.size() < 2 || Args.size() > 3 || Args[1]->CType != ctString) return false;
    Item.Separator = Args[1]->Name;
    return Args.size() == 2 || ReadCounterStyle(Args[2], Item.Style);
  }
  return false;
}

// The printed page's number is filled in by printing, which looks for this
// text in running headers and footers.
bool IsPageCounter(const TContentItem& Item) {
  // Only the decimal style qualifies, so counter(page, lower-roman) remains an ordinary counter.
  return Item.Kind == ckCounter && Item.Style == lstDecimal &&
         (Item.Text == u"page" || Item.Text == u"pages");
}

std::u16string Letters(int32_t n, char16_t First) {
  std::u16string s;
  // There is no zero digit, hence the n - 1 in both places. For 28: 27 % 26 = 1 gives "b", then 27
  // / 26 = 1 gives "a" in front, so "ab". Zero or less gives an empty string.
  for (; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char16_t>(First + (n - 1) % 26));
  return s;
}

std::u16string Greek(int32_t n) {
  // α..ω without the final sigma.
  static constexpr char16_t Alphabet[] = u"αβγδεζηθικλμνξοπρστυφχψω";
  constexpr int32_t Size = 24;
  std::u16string s;
  // Same scheme as Letters in base 24: 24 is "ω" and 25 is "αα".
  for (; n > 0; n = (n - 1) / Size) s.insert(s.begin(), Alphabet[(n - 1) % Size]);
  return s;
}

std::u16string Roman(int32_t n, bool Upper) {
  static constexpr struct {
    int32_t Value;
    const char16_t* Digits;
  } Table[] = {{1000, u"m"}, {900, u"cm"}, {500, u"d"}, {400, u"cd"}, {100, u"c"},
               {90, u"xc"},  {50, u"l"},   {40, u"xl"}, {10, u"x"},   {9, u"ix"},
               {5, u"v"},    {4, u"iv"},   {1, u"i"}};
  std::u16string s;
  // Relies on the table running from large to small with the subtractive pairs in place: 1994
  // takes m, cm, xc, iv. Sorting 4 after 1 would turn it into "iiii".
  for (const auto& t : Table)
    for (; n >= t.Value; n -= t.Value) s += t.Digits;
  if (Upper)
    for (char16_t& c : s) c = static_cast<char16_t>(c - u'a' + u'A');
  return s;
}

// Additive numbering with one letter per decimal digit and place: Digits[p]
// holds the nine letters of place p (units, tens, ...).
std::u16string ByPlace(int32_t n, const char16_t (*Digits)[9], int32_t Places) {
  std::u16string s;
  // A zero digit adds no letter, so 205 gives two letters, hundreds then units. Digits beyond
  // Places are dropped silently, so callers must limit n.
  for (int32_t p = 0; n > 0 && p < Places; ++p, n /= 10)
    if (n % 10) s.insert(s.begin(), Digits[p][n % 10 - 1]);
  return s;
}

std::u16string Armenian(int32_t n) {
  // Each place's letters follow one another in the alphabet.
  char16_t Digits[4][9];
  for (int p = 0; p < 4; ++p)
    for (int d = 0; d < 9; ++d) Digits[p][d] = static_cast<char16_t>(0x0531 + p * 9 + d);
  return ByPlace(n, Digits, 4);
}

std::u16string Georgian(int32_t n) {
  static constexpr char16_t Digits[4][9] = {
      {0x10D0, 0x10D1, 0x10D2, 0x10D3, 0x10D4, 0x10D5, 0x10D6, 0x10F1, 0x10D7},
      {0x10D8, 0x10D9, 0x10DA, 0x10DB, 0x10DC, 0x10F2, 0x10DD, 0x10DE, 0x10DF},
      {0x10E0, 0x10E1, 0x10E2, 0x10F3, 0x10E4, 0x10E5, 0x10E6, 0x10E7, 0x10E8},
      {0x10E9, 0x10EA, 0x10EB, 0x10EC, 0x10ED, 0x10EE, 0x10F4, 0x10EF, 0x10F0}};
  std::u16string s = ByPlace(n % 10000, Digits, 4);
  // One extra letter stands for ten thousand, which is why CounterText stops below 20000. Exactly
  // 10000 is this letter alone, since ByPlace returns nothing for 0.
  if (n >= 10000) s.insert(s.begin(), char16_t(0x10F5));
  return s;
}

}  // namespace

bool ParseContentItems(TCSSTokenSequence& TS, std::vector<TContentItem>& Items, bool& Plain) {
  Items.clear();
  Plain = true;
  for (const TCSSToken* T = TS.T; T; T = NextSolid(TS)) {
    if (T->CType == ctSpace) continue;
    TContentItem Item;
    if (T->CType == ctString) {
      Item.Text = T->Name;
    } else if (T->CType == ctURI) {
      // Adds no item and leaves Plain alone, so a value made up only of pictures succeeds with an
      // empty list.
      continue;  // pictures in generated content are not drawn
    } else if (T->CType == ctFunction) {
      if (!ReadFunction(TS, Item)) return false;
      if (IsPageCounter(Item)) {
        // Rebuilt as literal text, "counter(page)" or "counter(pages)". As a ckText item it also
        // leaves Plain true.
        Item.Text = u"counter(" + Item.Text + u")";
        Item.Kind = ckText;
      }
    } else if (IsIdent(T, u"open-quote")) {
      Item.Kind = ckOpenQuote;
    } else if (IsIdent(T, u"close-quote")) {
      Item.Kind = ckCloseQuote;
    } else if (IsIdent(T, u"no-open-quote")) {
      Item.Kind = ckNoOpenQuote;
    } else if (IsIdent(T, u"no-close-quote")) {
      Item.Kind = ckNoCloseQuote;
    } else {
      return false;
    }
    if (Item.Kind != ckText) Plain = false;
    Items.push_back(std::move(Item));
  }
  return true;
}

bool ParseCounterChanges(TCSSTokenSequence& TS, int32_t Default,
                         std::vector<TCounterChange>& Changes) {
  Changes.clear();
  const TCSSToken* T = TS.T;
  if (T && T->CType == ctSpace) T = NextSolid(TS);
  // "none" is valid only by itself, and succeeds with the list still empty.
  if (IsIdent(T, u"none")) return !NextSolid(TS);
  bool ValueGiven = false;  // the last name already has its number
  // With Default 1, "a 2 b" gives a = 2 and b = 1. A repeated name is kept as a separate entry, in
  // the order written.
  for (; T; T = NextSolid(TS)) {
    if (T->CType == ctNumber) {
      // An integer after a name; a fraction or a second number is invalid.
      if (Changes.empty() || ValueGiven || std::floor(T->AsFloat) != T->AsFloat) return false;
      // Clamped before the cast, because converting a float outside the int32_t range is undefined
      // behaviour.
      Changes.back().Value = static_cast<int32_t>(std::clamp(T->AsFloat, -1e9f, 1e9f));
      ValueGiven = true;
      continue;
    }
    // Reserved words cannot name a counter, so "a none" fails here.
    if (T->CType != ctIdent || IsIdent(T, u"none") || IsIdent(T, u"inherit") ||
        IsIdent(T, u"initial"))
      return false;
    Changes.push_back({T->Name, Default});
    ValueGiven = false;
  }
  // An empty value is invalid, unlike "none", which returned earlier.
  return !Changes.empty();
}

bool ParseQuotes(TCSSTokenSequence& TS, TQuotes& Quotes) {
  Quotes.Marks.clear();
  const TCSSToken* T = TS.T;
  if (T && T->CType == ctSpace) T = NextSolid(TS);
  if (IsIdent(T, u"none")) return !NextSolid(TS);
  for (; T; T = NextSolid(TS)) {
    if (T->CType != ctString) return false;
    Quotes.Marks.push_back(T->Name);
  }
  // An odd count would leave an opening mark without its closing one.
  return !Quotes.Marks.empty() && Quotes.Marks.size() % 2 == 0;
}

const TQuotes& DefaultQuotes() {
  // Built once on first use and kept until the program ends, so the returned reference stays
  // valid.
  static const TQuotes Default{{u"\u201C", u"\u201D", u"\u2018", u"\u2019"}};
  return Default;
}

std::u16string CounterText(TListStyleType Style, int32_t Value) {
  // A value outside a style's range breaks out of the switch to the decimal text at the end: 4000
  // in lower-roman gives "4000", and 0 in lower-alpha gives "0" rather than an empty string.
  switch (Style) {
    case lstNone:
      return u"";
    case lstDisk:
      return u"\u2022";
    case lstCircle:
      return u"\u25E6";
    case lstSquare:
      return u"\u25AA";
    case lstLowerAlpha:
    case lstUpperAlpha:
      if (Value > 0) return Letters(Value, Style == lstLowerAlpha ? u'a' : u'A');
      break;
    case lstLowerRoman:
    case lstUpperRoman:
      if (Value > 0 && Value < 4000) return Roman(Value, Style == lstUpperRoman);
      break;
    case lstLowerGreek:
      if (Value > 0) return Greek(Value);
      break;
    case lstArmenian:
      if (Value > 0 && Value < 10000) return Armenian(Value);
      break;
    case lstGeorgian:
      if (Value > 0 && Value < 20000) return Georgian(Value);
      break;
    case lstDecimalLeadingZero:
      // The sign goes before the padding: -5 becomes "-05" and 0 becomes "00". Values with two or
      // more digits need no padding.
      if (Value > -10 && Value < 10)
        return (Value < 0 ? u"-0" : u"0") + IntToStr(Value < 0 ? -Value : Value);
      break;
    default:
      break;
  }
  return IntToStr(Value);
}
