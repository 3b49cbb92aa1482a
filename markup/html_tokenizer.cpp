#include "markup/html_tokenizer.h"

#include "markup/named_entities.h"
#include "utils/str_utils.h"

namespace {

// The characters that start a white-space token inside a tag; other control
// characters are read as text.
bool IsSpaceStart(char16_t c) {
  return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

bool IsBlank(char16_t c) {
  return c >= 1 && c <= 32;
}

bool IsNameChar(char16_t c) {
  return c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == u':' ||
         (c >= u'A' && c <= u'Z') || c == u'_' || (c >= u'a' && c <= u'z');
}

bool IsNameStart(char16_t c) {
  return c == u'-' || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
         (c >= u'a' && c <= u'z');
}

// Characters that end the look-ahead for an entity's ';'. Without this, text such
// as "Tom & Jerry; ..." or "a &b <i>;" would lose everything up to the ';'.
bool EndsEntityName(char16_t c) {
  return c == 0 || IsBlank(c) || c == u'<' || c == u'>' || c == u'&' || c == u'"' || c == u'\'';
}

// A numeric reference after '#': decimal, or hexadecimal after x, X, $ or 0x;
// blanks and a sign may lead. False when it is no valid 32-bit integer.
bool ParseNumericReference(std::u16string_view Text, int64_t& Value) {
  size_t i = 0;
  while (i < Text.size() && Text[i] == u' ') ++i;
  bool negative = false;
  if (i < Text.size() && (Text[i] == u'+' || Text[i] == u'-')) negative = Text[i++] == u'-';
  int base = 10;
  if (i < Text.size() && (Text[i] == u'x' || Text[i] == u'X' || Text[i] == u'$')) {
    base = 16;
    ++i;
  } else if (i + 1 < Text.size() && Text[i] == u'0' &&
             (Text[i + 1] == u'x' || Text[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  if (i >= Text.size()) return false;
  int64_t value = 0;
  for (; i < Text.size(); ++i) {
    const char16_t c = Text[i];
    int digit;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else
      return false;
    value = value * base + digit;
    if (value > 0x80000000LL) return false;
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) return false;
  Value = value;
  return true;
}

// The character of a numeric reference. Code points beyond the 16-bit range
// become a surrogate pair instead of being cut to 16 bits (which gave an
// unrelated character); NUL, lone surrogates and values outside Unicode become
// U+FFFD so no NUL can end the text early.
void AppendCodePoint(int64_t Code, std::u16string& Out) {
  if (Code <= 0 || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) {
    Out += u'\uFFFD';
  } else if (Code >= 0x10000) {
    Code -= 0x10000;
    Out += static_cast<char16_t>(0xD800 + (Code >> 10));
    Out += static_cast<char16_t>(0xDC00 + (Code & 0x3FF));
  } else {
    Out += static_cast<char16_t>(Code);
  }
}

bool IsAsciiAlnum(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

void AppendEntity(const TNamedEntity& E, std::u16string& Out) {
  AppendCodePoint(E.First, Out);
  if (E.Second) AppendCodePoint(E.Second, Out);
}

}  // namespace

bool THTMLTokenizer::NextToken() {
  if (Empty || SP.Empty()) {
    Empty = true;
    return false;
  }
  const THTMLTokenType prev = fPrev = Token.CType;
  // An unquoted attribute value may follow '=' after white space too.
  const bool valueExpected = InTag && (prev == htEq || (prev == htSpace && fAfterEq));
  if (prev != htSpace) fAfterEq = prev == htEq;
  Token.StartPos = SP.Pos();
  Token.Name.clear();

  const char16_t c = SP.Current();
  bool result = true;
  if (prev == htTagEnd && c != u'<') {
    ReadText(false);  // the content after a tag
  } else if (valueExpected && c != u'"' && c != u'\'' && c != u'>' && c != u'<' &&
             !IsSpaceStart(c)) {
    ReadUnquotedValue();
  } else {
    switch (c) {
      case u'\t':
      case u'\n':
      case u'\r':
      case u' ':
        if (!InTag) {
          ReadText(false);
          break;
        }
        while (IsBlank(SP.Current())) {
          Token.Name += SP.Current();
          SP.Next();
        }
        Token.CType = htSpace;
        if (SP.Empty()) {
          Empty = true;
          result = false;
        }
        break;
      case u'\'':
      case u'"':
        // Outside a tag a quote is ordinary text: reading it as a string would
        // drop the quote marks from the page.
        if (InTag)
          ReadQuoted();
        else
          ReadText(false);
        break;
      case u'/':
        if (InTag) {
          SP.Next();
          Token.Name = u"/";
          Token.CType = htTagClose;
          CurrentTag.clear();
        } else {
          ReadText(false);
        }
        break;
      case u'=':
        if (InTag) {
          SP.Next();
          Token.Name = u"=";
          Token.CType = htEq;
        } else {
          ReadText(false);
        }
        break;
      case u'<': {
        const char16_t* t = SP.PTail();
        if (t[1] == u'!' && t[2] == u'-')
          ReadComment();
        else if (t[1] == u'!' && t[2] == u'[' && SP.StartsWith(u"<![cdata["))
          ReadCData();
        else if (t[1] == u'!')
          ReadDeclaration();
        else if (t[1] == u'?')
          ReadProcessingInstruction();
        else {
          SP.Next();
          Token.Name = u"<";
          Token.CType = htTagStart;
          InTag = true;
        }
        break;
      }
      case u'>':
        SP.Next();
        Token.Name = u">";
        Token.CType = htTagEnd;
        InTag = false;
        if (!XMLMode) {
          if (SameTextAscii(CurrentTag, u"script"))
            ReadRawBody(u"</script>", htScript);
          else if (SameTextAscii(CurrentTag, u"style"))
            ReadRawBody(u"</style>", htStyle);
        }
        break;
      default:
        // Outside a tag a word beginning with '-' is text like any other, so it
        // is not lost.
        if (InTag && IsNameStart(c))
          ReadName();
        else
          ReadText(InTag);
        break;
    }
  }
  // Every token consumes input; should a rule ever read nothing, the character
  // is taken as text so that no caller can loop forever.
  if (result && SP.Pos() == Token.StartPos) {
    Token.Name.assign(1, c);
    Token.CType = htString;
    SP.Next();
  }
  Token.EndPos = SP.Pos() - 1;
  return result;
}

void THTMLTokenizer::ReadName() {
  const char16_t* start = SP.PTail();
  SP.Next();  // the first character whatever it is
  while (IsNameChar(SP.Current())) SP.Next();
  Token.Name.assign(start, SP.PTail());
  Token.CType = htIdent;
  if (fPrev == htTagStart) CurrentTag = Token.Name;
}

template <class TStop>
void THTMLTokenizer::AppendDecoded(TStop Stop, bool InAttribute) {
  // Stretches between entities are copied whole.
  for (;;) {
    const char16_t* run = SP.PTail();
    for (char16_t c = SP.Current(); c != 0 && c != u'&' && !Stop(c); c = SP.Current()) SP.Next();
    Token.Name.append(run, SP.PTail());
    if (SP.Current() != u'&') break;
    SP.Next();
    DecodeEntity(Token.Name, InAttribute);
  }
}

void THTMLTokenizer::ReadText(bool InTagText) {
  // Inside a tag, stray text stops at white space and '>' so that it cannot
  // swallow the end of the tag and the content after it.
  if (InTagText)
    AppendDecoded([](char16_t c) { return c == u'<' || c == u'>' || IsSpaceStart(c); }, false);
  else
    AppendDecoded([](char16_t c) { return c == u'<'; }, false);
  Token.CType = htString;
}

void THTMLTokenizer::ReadUnquotedValue() {
  // An unquoted value runs to white space or '>', so "100%", "/path/page.html"
  // and "http://host/" arrive whole instead of being cut at the first character
  // that cannot appear in a name.
  const char16_t* start = SP.PTail();
  AppendDecoded([](char16_t c) { return c == u'<' || c == u'>' || IsSpaceStart(c); }, true);
  const std::u16string_view raw(start, static_cast<size_t>(SP.PTail() - start));
  bool allNameChars = IsNameStart(raw[0]);
  for (char16_t c : raw) allNameChars = allNameChars && IsNameChar(c);
  Token.CType = allNameChars ? htIdent : htString;
}

void THTMLTokenizer::ReadQuoted() {
  const char16_t quote = SP.Current();
  SP.Next();
  AppendDecoded([quote](char16_t c) { return c == quote; }, true);
  if (SP.Current() == quote) SP.Next();
  Token.CType = htString;
}

void THTMLTokenizer::ReadUntil(std::u16string_view Close) {
  const std::u16string_view rest(SP.PTail());
  const size_t at = rest.find(Close);
  if (at == std::u16string_view::npos) {
    Token.Name.assign(rest);
    SP.Skip(static_cast<int32_t>(rest.size()));
  } else {
    Token.Name.assign(rest.substr(0, at));
    SP.Skip(static_cast<int32_t>(at + Close.size()));
  }
}

void THTMLTokenizer::ReadComment() {
  // "<!--", also when only one dash follows the '!'. The comment ends at the
  // first "-->", so "--->" ends it as well.
  SP.Skip(4);
  ReadUntil(u"-->");
  Token.CType = htComment;
}

void THTMLTokenizer::ReadCData() {
  SP.Skip(9);  // "<![CDATA["
  ReadUntil(u"]]>");
  Token.CType = htCData;
}

void THTMLTokenizer::ReadProcessingInstruction() {
  SP.Skip(2);
  ReadUntil(u"?>");
  Token.CType = htComment;
}

void THTMLTokenizer::ReadDeclaration() {
  SP.Skip(2);
  ReadUntil(u">");
  Token.CType = htCustom;
}

void THTMLTokenizer::ReadRawBody(std::u16string_view EndTag, THTMLTokenType Kind) {
  const char16_t* start = SP.PTail();
  for (;;) {
    SP.Skipto(u'<');
    if (SP.Empty() || (SP.PTail()[1] == u'/' && SP.StartsWith(EndTag))) break;
    SP.Next();
  }
  Token.Name.assign(start, SP.PTail());
  Token.CType = Kind;
}

void THTMLTokenizer::DecodeEntity(std::u16string& Out, bool InAttribute) {
  const char16_t* t = SP.PTail();
  if (t[0] == u'#' || t[0] == u';') {
    DecodeNumericEntity(Out);
    return;
  }
  size_t len = 0;
  while (len < MaxEntityNameLength && IsAsciiAlnum(t[len])) ++len;
  const std::u16string_view run(t, len);
  if (t[len] == u';') {
    std::u16string withSemicolon(run);
    withSemicolon += u';';
    if (const TNamedEntity* E = FindNamedEntity(withSemicolon)) {
      AppendEntity(*E, Out);
      SP.Skip(static_cast<int32_t>(len + 1));
      return;
    }
  }
  // The legacy names may go without ';' ("&copy 2024", "&ampx"), the longest
  // that fits first. In an attribute a letter, digit or '=' after such a name
  // means it is part of a query string ("?a=1&copy=2"), so it stays as written.
  for (size_t k = len; k >= 2; --k) {
    const TNamedEntity* E = FindNamedEntity(run.substr(0, k));
    if (!E) continue;
    if (InAttribute && (IsAsciiAlnum(t[k]) || t[k] == u'=')) break;
    AppendEntity(*E, Out);
    SP.Skip(static_cast<int32_t>(k));
    return;
  }
  Out += u'&';  // an unknown name stays as written
}

void THTMLTokenizer::DecodeNumericEntity(std::u16string& Out) {
  const char16_t* t = SP.PTail();
  // Numeric references may take eight characters, enough for every code point
  // ("#x10FFFF", "#1114111").
  constexpr int32_t maxLen = 8;
  int32_t len = 0;
  while (len < maxLen && t[len] != u';' && !EndsEntityName(t[len])) ++len;
  if (t[len] != u';') {
    Out += u'&';  // stands for itself; what follows is read as ordinary text
    return;
  }
  const std::u16string_view name(t, static_cast<size_t>(len));
  SP.Skip(len + 1);
  int64_t code = 0;
  if (name.empty())
    Out += u';';
  else if (ParseNumericReference(name.substr(1), code))
    AppendCodePoint(code, Out);
  else
    Out += u' ';
}

std::u16string EncodeAttribute(std::u16string_view Text) {
  return ReplaceStr(ReplaceStr(ReplaceStr(Text, u"&", u"&amp;"), u"\"", u"&quot;"), u"<", u"&lt;");
}
