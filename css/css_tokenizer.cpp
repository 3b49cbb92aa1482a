#include "css/css_tokenizer.h"

#include <locale.h>
#include <wctype.h>

#include <utility>

#include "utils/str_utils.h"

namespace {

bool IsAsciiLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
bool IsBlank(char16_t c) {
  return c >= 1 && c <= 32;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool IsIdentChar(char16_t c) {
  return c == u'-' || c == u'_' || IsDigit(c) || IsAsciiLetter(c) || (c > 127 && IsLetter(c));
}

// The character after the current one, NUL at the end of the text.
char16_t Peek(const TStringParser& SP) {
  return SP.Empty() ? u'\0' : SP.PTail()[1];
}

// The unit named by the letters after a number, ignoring ASCII case;
// muUnknown for a unit no length or time here is measured in ("deg", "fr").
TMeasureUnit UnitFromName(std::u16string_view Letters) {
  static constexpr std::pair<std::u16string_view, TMeasureUnit> Units[] = {
      {u"px", muPX}, {u"em", muEM}, {u"pt", muPt}, {u"rem", muREM}, {u"ex", muEX},
      {u"ch", muCH}, {u"in", muIN}, {u"cm", muCM}, {u"mm", muMM},   {u"pc", muPC},
      {u"vw", muVW}, {u"vh", muVH}, {u"ms", muMS}, {u"s", muS}};
  for (const auto& [name, unit] : Units)
    if (SameTextAscii(Letters, name)) return unit;
  return muUnknown;
}

// A backslash that starts an escape: not one that ends the text or a line.
bool StartsEscape(const char16_t* p) {
  return p[0] == u'\\' && p[1] != u'\0' && p[1] != u'\n' && p[1] != u'\r' && p[1] != u'\f';
}

// Digits, or a point and a digit, start a number.
bool StartsNumber(const char16_t* p) {
  return IsDigit(p[0]) || (p[0] == u'.' && IsDigit(p[1]));
}

}  // namespace

bool IsLetter(char16_t c) {
  if (c < 128) return IsAsciiLetter(c);
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  // Unicode classification from the C.UTF-8 locale, independent of the process
  // locale; without it only ASCII letters count.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return utf8 != static_cast<locale_t>(0) && iswalpha_l(static_cast<wint_t>(c), utf8);
}

TCSSTokenizer::TCSSTokenizer(const std::u16string& s, bool ConvertNumbers)
    : SP(std::make_unique<TStringParser>(s)), fConvertNumbers(ConvertNumbers) {
  while (IsBlank(SP->Current())) SP->Next();
}

std::u16string TCSSTokenizer::SourceFrom(int32_t From) const {
  return SP->Text().substr(static_cast<size_t>(From - 1), static_cast<size_t>(SP->Pos() - From));
}

bool TCSSTokenizer::NextToken() {
  if (SP->Empty()) {
    Empty = true;
    return false;
  }
  // Every token starts from a clean record, so no value, unit or colour of the
  // previous token leaks into this one.
  Token = TCSSToken();
  Token.StartPos = SP->Pos();
  const char16_t c = SP->Current();
  switch (c) {
    case u'\t':
    case u'\n':
    case u'\r':
    case u' ': {
      while (IsBlank(SP->Current())) SP->Next();
      Token.CType = ctSpace;
      Token.Name = SourceFrom(Token.StartPos);
      Token.EndPos = Consumed();
      return !SP->Empty();
    }
    case u'"':
    case u'\'':
      ReadString();
      break;
    case u'#': {
      SP->Next();
      Token.Name = ReadName();
      Token.CType = ctHash;
      break;
    }
    case u'@': {
      SP->Next();
      Token.Name = u"@" + ReadName();
      Token.CType = ctAtKeyword;
      break;
    }
    case u'(':
    case u')':
    case u',':
    case u':':
    case u';':
    case u'[':
    case u']':
    case u'{':
    case u'}': {
      static constexpr TCSSTokenType kinds[] = {ctOpenPar, ctClosePar,   ctComma,
                                                ctColon,   ctSemicolon,  ctOpenBr,
                                                ctCloseBr, ctBlockStart, ctBlockEnd};
      static constexpr char16_t chars[] = u"(),:;[]{}";
      for (int i = 0; i < 9; ++i)
        if (chars[i] == c) Token.CType = kinds[i];
      Token.Name = std::u16string(1, c);
      SP->Next();
      break;
    }
    case u'<':
      if (SP->StartsWith(u"<!--")) {  // HTML comment marks around a style sheet
        Token.CType = ctCDO;
        Token.Name = u"<!--";
        SP->Skip(4);
      } else {
        Token.CType = ctDelimiter;
        Token.Name = u"<";
        SP->Next();
      }
      break;
    case u'-': {
      if (SP->StartsWith(u"-->")) {
        Token.CType = ctCDC;
        Token.Name = u"-->";
        SP->Skip(3);
        break;
      }
      const char16_t n = Peek(*SP);
      if (n == u'.' || IsDigit(n))
        ReadNumber();
      else
        ReadIdent();
      break;
    }
    case u'.':
      if (IsDigit(Peek(*SP))) {
        ReadNumber();
      } else {
        Token.CType = ctDelimiter;
        Token.Name = u".";
        SP->Next();
      }
      break;
    case u'/':
      if (Peek(*SP) == u'*') {
        ReadComment();
      } else {
        Token.CType = ctDelimiter;
        Token.Name = u"/";
        SP->Next();
      }
      break;
    default:
      if (IsDigit(c) || (c == u'+' && StartsNumber(SP->PTail() + 1))) {
        ReadNumber();  // "+200px" is a number like "200px"
      } else if (IsAsciiLetter(c) || c == u'_' || (c > 127 && IsLetter(c)) ||
                 StartsEscape(SP->PTail())) {
        ReadIdent();
      } else {
        Token.CType = ctDelimiter;
        Token.Name = std::u16string(1, c);
        SP->Next();
      }
  }
  Token.EndPos = Consumed();
  return true;
}

char16_t TCSSTokenizer::ReadEscape() {
  const char16_t c = SP->Current();
  if (HexValue(c) < 0) {
    SP->Next();
    return c;  // any other character stands for itself
  }
  uint32_t code = 0;
  for (int n = 0; n < 6 && HexValue(SP->Current()) >= 0; ++n) {
    code = code * 16 + static_cast<uint32_t>(HexValue(SP->Current()));
    SP->Next();
  }
  // One blank after the digits ends the escape and belongs to it, so that
  // "\6c ass" reads "lass"; CR LF counts as one.
  const char16_t end = SP->Current();
  if (end == u'\r' && Peek(*SP) == u'\n') SP->Next();
  if (end == u' ' || end == u'\t' || end == u'\n' || end == u'\r' || end == u'\f') SP->Next();
  // Code points outside the 16-bit range and NUL have no character here.
  if (code == 0 || code > 0xFFFF) return 0xFFFD;
  return static_cast<char16_t>(code);
}

std::u16string TCSSTokenizer::ReadName() {
  std::u16string out;
  for (;;) {
    const char16_t c = SP->Current();
    if (IsIdentChar(c)) {
      out += c;
      SP->Next();
    } else if (StartsEscape(SP->PTail())) {
      SP->Next();  // the backslash
      out += ReadEscape();
    } else {
      return out;
    }
  }
}

void TCSSTokenizer::ReadIdent() {
  Token.AsFloat = 0;
  Token.Name = ReadName();
  Token.CType = ctIdent;
  if (SP->Current() != u'(') return;
  if (Token.Name.size() != 3 || CharLower(Token.Name[0]) != u'u' ||
      CharLower(Token.Name[1]) != u'r' || CharLower(Token.Name[2]) != u'l') {
    Token.CType = ctFunction;  // the '(' is the next token
    return;
  }
  SP->Next();
  SP->SkipBlanks();
  const char16_t c = SP->Current();
  if (c == u'"' || c == u'\'') {
    // Quoted: the closing ')' is left for the next token.
    ReadString();
    SP->Skipto(u')');
  } else if (c != u')') {
    Token.Name = SP->ReadtoChar(u')', true);
  } else {
    Token.Name.clear();  // "url()": the ')' stays
  }
  Token.CType = ctURI;
}

void TCSSTokenizer::ReadNumber() {
  Token.CType = ctNumber;
  const int32_t start = SP->Pos();
  if (fConvertNumbers) {
    Token.AsFloat = SP->ReadNum();
  } else {
    for (char16_t c = SP->Current(); c == u'+' || c == u'-' || c == u'.' || IsDigit(c);
         c = SP->Current())
      SP->Next();
  }
  const char16_t c = SP->Current();
  if (c == u'%') {
    SP->Next();
    Token.CType = ctPercentage;
    Token.MUnit = muPercent;
  } else if (IsAsciiLetter(c)) {
    const char16_t* unit = SP->PTail();
    while (IsAsciiLetter(SP->Current())) SP->Next();
    Token.MUnit = UnitFromName(std::u16string_view(unit, static_cast<size_t>(SP->PTail() - unit)));
    Token.CType = ctDimension;
  }
  Token.Name = SourceFrom(start);
}

void TCSSTokenizer::ReadString() {
  const char16_t quote = SP->Current();
  SP->Next();
  std::u16string out;
  while (!SP->Empty()) {
    char16_t c = SP->Current();
    if (c == quote || c == u'\r') {
      SP->Next();
      break;
    }
    if (c != u'\\') {
      out += c;
      SP->Next();
      continue;
    }
    c = SP->Next();
    if (SP->Empty()) break;  // a backslash at the very end ends the string
    if (c == u'\r') {        // line continuation
      if (SP->Next() == u'\n') SP->Next();
    } else if (c == u'\n' || c == u'\f') {  // line continuation
      SP->Next();
    } else if (HexValue(c) >= 0) {
      out += ReadEscape();
    } else {
      out += c;  // '"', '\\' and any other character stand for themselves
      SP->Next();
    }
  }
  Token.Name = std::move(out);
  Token.CType = ctString;
}

void TCSSTokenizer::ReadComment() {
  SP->Next();
  SP->Next();
  const int32_t start = SP->Pos();
  Token.CType = ctComment;
  while (!SP->Empty()) {
    if (SP->Current() == u'*' && Peek(*SP) == u'/') {
      Token.Name = SourceFrom(start);
      SP->Next();
      SP->Next();
      return;
    }
    SP->Next();
  }
  Token.Name = SourceFrom(start);  // unterminated: the rest of the text
}
