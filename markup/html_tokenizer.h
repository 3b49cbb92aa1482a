// THTMLTokenizer: splits HTML (or XML) text into the tokens the HTML parser reads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "markup/string_parser.h"

// Token kinds. The order matters: the parser compares kinds by range.
enum THTMLTokenType : uint8_t {
  htUnknown,   // initial state only
  htSpace,     // a run of white space inside a tag
  htIdent,     // a name inside a tag (tag name, attribute name, unquoted value)
  htTagStart,  // '<' that opens a tag
  htTagEnd,    // '>'
  htTagClose,  // '/' inside a tag
  htEq,        // '=' inside a tag
  htString,    // a quoted string, or a run of text
  htScript,    // the body of a script element
  htStyle,     // the body of a style element
  htComment,   // a comment, or a processing instruction
  htCData,     // a CDATA section
  htCustom     // any other declaration, e.g. <!DOCTYPE html>
};

struct THTMLToken {
  THTMLTokenType CType = htUnknown;
  std::u16string Name;   // the token's text, entities already decoded in text and strings
  int32_t StartPos = 0;  // 1-based index of the token's first character
  int32_t EndPos = 0;    // characters consumed when the token ended (1-based last index)
};

class THTMLTokenizer {
 public:
  explicit THTMLTokenizer(std::u16string_view s) : SP(s) {}
  // Over text taken instead of copied (TStringParser::Take).
  static std::unique_ptr<THTMLTokenizer> Taking(std::u16string&& s) {
    auto T = std::make_unique<THTMLTokenizer>(std::u16string_view());
    T->SP.Take(std::move(s));
    return T;
  }

  // Reads one token into Token. False (and Empty set) at the end of the input;
  // also false when white space inside a tag runs to the end.
  bool NextToken();

  TStringParser SP;
  std::u16string CurrentTag;  // name of the tag whose header is being read
  bool InTag = false;         // between '<' and '>'
  THTMLToken Token;
  bool Empty = false;
  bool XMLMode = false;  // script and style bodies get no special treatment

 private:
  void ReadName();
  void ReadText(bool InTagText);
  void ReadUnquotedValue();
  void ReadQuoted();
  void ReadComment();
  void ReadCData();
  void ReadProcessingInstruction();
  void ReadDeclaration();
  void ReadRawBody(std::u16string_view EndTag, THTMLTokenType Kind);
  // Reads up to the terminator Close (e.g. "-->"), which is consumed; the text
  // before it becomes Token.Name. Unterminated: the rest of the input.
  void ReadUntil(std::u16string_view Close);
  // Entered with the cursor just after '&'; appends the decoded text to Out.
  void DecodeEntity(std::u16string& Out, bool InAttribute);
  // "&#...;" and "&;", entered on the '#' or ';'.
  void DecodeNumericEntity(std::u16string& Out);
  // Appends text up to the NUL or a character for which Stop is true, decoding
  // entities on the way.
  template <class TStop>
  void AppendDecoded(TStop Stop, bool InAttribute);

  THTMLTokenType fPrev = htUnknown;  // kind of the token before the one being read
  bool fAfterEq = false;             // the last token other than white space was '='
};

// Text with '&' -> "&amp;", then '"' -> "&quot;", then '<' -> "&lt;": an
// attribute value ready to be written between double quotes.
std::u16string EncodeAttribute(std::u16string_view Text);
