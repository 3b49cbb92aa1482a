// CSS tokens and declarations: the vocabulary shared by the tokenizer, the parser
// and every property decoder.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Reserved colour meaning "no colour at all" (the keywords "transparent" and
// "none"). Backgrounds and borders start with it and painting skips it.
constexpr uint32_t NoColor = 0x1FFFFFFF;

// The only error the CSS module raises ("No tokens in array", "Unknown token type").
class ECSSParserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Token kinds; the ordinal values are fixed (0..23). ctUnknown is never produced
// by the tokenizer; ctCDO and ctCDC are the HTML comment marks "<!--" and "-->".
enum TCSSTokenType : uint8_t {
  ctUnknown,
  ctIdent,
  ctAtKeyword,
  ctString,
  ctBlockStart,
  ctBlockEnd,
  ctHash,
  ctNumber,
  ctPercentage,
  ctDimension,
  ctURI,
  ctCDO,
  ctCDC,
  ctComment,
  ctFunction,
  ctColon,
  ctSemicolon,
  ctComma,
  ctOpenPar,
  ctClosePar,
  ctDelimiter,
  ctOpenBr,
  ctCloseBr,
  ctSpace
};

// Length and time units; shared with the length type of the engine.
enum TMeasureUnit : uint8_t {
  muPX,
  muPercent,
  muIN,
  muMM,
  muPt,
  muCM,
  muEM,
  muEX,
  muPC,
  muMS,
  muS,
  muREM,
  muVW,
  muVH,
  muCH,      // width of "0": half an em
  muUnknown  // a unit this engine cannot read; a length refuses it
};

// One token, copied by value.
struct TCSSToken {
  TCSSTokenType CType = ctUnknown;
  TMeasureUnit MUnit = muPX;  // unit of ctPercentage / ctDimension
  // Token text: quotes, '#', "url(" and comment marks are not included; an
  // at-keyword keeps its '@'. Numbers keep their unit ("12.5px").
  std::u16string Name;
  int32_t StartPos = 0;  // 1-based index of the first character in the source
  int32_t EndPos = 0;    // characters consumed when the token ended
  float AsFloat = 0;     // value of ctNumber, ctPercentage, ctDimension; 0 otherwise

  // Colour slot: the ARGB value of a ctHash token (set by the parser) and the
  // cached colour of a colour-name identifier (set by ReadColor). 0 = not set.
  // Kept apart from AsFloat so that reading a number never sees colour bits.
  uint32_t Color() const { return fColor; }
  void SetColor(uint32_t Value) { fColor = Value; }

 private:
  uint32_t fColor = 0;
};

using TCSSTokens = std::vector<TCSSToken>;

// One declaration.
struct TCSSValue {
  TCSSToken Prop;    // property name token, Name as written
  TCSSTokens Value;  // value tokens in source order (no spaces, comments, "!important")
  bool Important = false;
  bool UsesVar = false;  // the value refers to a custom property: resolved per element

  // "prop: " + the value token texts joined without separators + ";".
  std::u16string AsString() const;
};

using TCSSValues = std::vector<TCSSValue>;
