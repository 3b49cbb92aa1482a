// TCSSTokenizer: splits CSS text into the 24 token kinds of TCSSTokenType.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "css/css_token.h"
#include "markup/string_parser.h"

// True for any Unicode letter (one UTF-16 code unit; surrogates are not letters).
bool IsLetter(char16_t c);

class TCSSTokenizer {
 public:
  // Leading characters 1..32 are skipped at once. ConvertNumbers: numbers are
  // converted into AsFloat (every caller in the engine passes true).
  explicit TCSSTokenizer(const std::u16string& s, bool ConvertNumbers = true);

  TCSSTokenizer(const TCSSTokenizer&) = delete;
  TCSSTokenizer& operator=(const TCSSTokenizer&) = delete;

  // Reads one token into Token and returns true. At the end of the text it
  // returns false and sets Empty; a white-space token that runs to the end of the
  // text is read but also returns false.
  bool NextToken();

  std::unique_ptr<TStringParser> SP;
  bool fConvertNumbers;
  TCSSToken Token;
  bool Empty = false;

 private:
  void ReadIdent();
  // A name (identifier characters and escapes) decoded from the cursor on.
  std::u16string ReadName();
  // One escape, the cursor just after its backslash: the character it stands for.
  char16_t ReadEscape();
  void ReadNumber();
  void ReadString();
  void ReadComment();
  // Characters consumed so far (the 1-based index of the last consumed one).
  int32_t Consumed() const { return SP->Pos() - 1; }
  // The source text from the 1-based position From up to the cursor.
  std::u16string SourceFrom(int32_t From) const;
};
