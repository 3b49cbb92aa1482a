// TCSSTokenSequence: a cursor over a stored declaration value, used by the
// property decoders.
#pragma once

#include <cstdint>

#include "css/css_token.h"

class TCSSTokenSequence {
 public:
  // Raises ECSSParserError "No tokens in array" for an empty array. The array is
  // not owned; colour names resolved by ReadColor are cached in its tokens.
  explicit TCSSTokenSequence(TCSSTokens& PTokens);

  // Index += steps. True with T on that token while it is inside the array;
  // otherwise T = nullptr, Eof = true and false.
  bool Next(int32_t steps = 1);

  // Reads a colour starting at the current token: a colour-name identifier, a
  // hash (colour filled in by the parser) or a function such as rgb( or rgba(.
  // False, with nothing changed, when the current token cannot start a colour.
  // A function leaves the sequence on its closing parenthesis.
  bool ReadColor(uint32_t& Color);

  int32_t Index = 0;
  int32_t Count = 0;
  TCSSTokens& fPTokens;
  TCSSToken* T = nullptr;
  bool Eof = false;
};
