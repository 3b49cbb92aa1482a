// TStringParser: a cursor over one UTF-16 string with small reading operations.
// The HTML tokenizer, the CSS tokenizer, text preparation and attribute readers
// all scan their input through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ASCII-only lower-casing (A-Z); every other code unit comes back unchanged.
// Used wherever markup and CSS compare case-insensitively character by character.
constexpr char16_t CharLower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// A set of 8-bit character codes; code units above 255 are never members.
class TCharSet {
 public:
  constexpr TCharSet() = default;
  // Every character of Chars (ASCII) becomes a member.
  constexpr TCharSet(std::string_view Chars) {
    for (char c : Chars) Include(static_cast<unsigned char>(c));
  }
  constexpr void Include(unsigned Code) {
    if (Code < 256) fBits[Code >> 6] |= uint64_t{1} << (Code & 63);
  }
  constexpr bool Contains(char16_t c) const { return c < 256 && (fBits[c >> 6] >> (c & 63)) & 1; }

 private:
  uint64_t fBits[4] = {0, 0, 0, 0};
};

// The cursor `p` always lies between the first character of `s` and its
// terminating NUL (both included) and no operation moves it past the NUL.
// Scanning stops at the first NUL, so Init keeps only the text before an
// embedded NUL: whatever follows it could never be reached.
// "Blanks" are the code units 1..32.
class TStringParser {
 public:
  TStringParser() = default;
  explicit TStringParser(std::u16string_view A) { Init(A); }

  void Init(std::u16string_view A);
  // As Init, taking the text instead of copying it: a document of hundreds of
  // megabytes is then held once.
  void Take(std::u16string&& A);

  // True when the text is empty or the cursor is on the terminating NUL.
  bool Empty() const { return p >= s.size(); }
  // The character under the cursor (NUL at the end).
  char16_t GetCurrent() const { return p < s.size() ? s[p] : u'\0'; }
  char16_t Current() const { return GetCurrent(); }
  // Steps one character on (never past the NUL) and returns the new current character.
  char16_t Next();
  // 1-based index of the cursor in the text.
  int32_t Pos() const { return static_cast<int32_t>(p) + 1; }

  // Moves the cursor by n, clamped to the start of the text and to the NUL.
  void Skip(int32_t n);
  void SkipBlanks();
  // Moves to the next occurrence of c (not consumed), or to the end.
  void Skipto(char16_t c);
  // 1-based index of the next c counted from the cursor (1 = at the cursor);
  // 0 when c does not occur or the scanner is Empty.
  int32_t CharPos(char16_t c) const;
  // True when the text at the cursor, put through CharLower, begins with Lower
  // (which must be lower case). The cursor does not move.
  bool StartsWith(std::u16string_view Lower) const;

  // The rest of the text from the cursor.
  std::u16string Tail() const { return s.substr(p); }
  // The cursor itself: a NUL-terminated view of the rest of the text.
  const char16_t* PTail() const { return s.c_str() + p; }
  // The whole text being scanned.
  const std::u16string& Text() const { return s; }

  // Each reader below exists in two forms: one returning the piece read and one
  // that also stores it in Out.

  // SkipBlanks, then up to (not including) NUL, LF, CR, space, '(', ')' or ','.
  // One delimiter (not the NUL) is consumed.
  std::u16string ReadWord();
  std::u16string ReadWord(std::u16string& Out) { return Out = ReadWord(); }

  // SkipBlanks; a leading ',' or '(' is consumed; a ')' next gives an empty
  // result and is consumed; otherwise the text up to NUL, '(', ')' or ',' (the
  // delimiter stays, nothing is trimmed).
  std::u16string ReadParam();
  std::u16string ReadParam(std::u16string& Out) { return Out = ReadParam(); }

  // Text up to the next c. A run of c at the start is stepped over but kept in
  // the result. With DoSkipBlanks: leading blanks are skipped, trailing blanks are
  // cut and the delimiter is consumed; without: nothing is cut and c stays.
  std::u16string ReadtoChar(char16_t c, bool DoSkipBlanks);
  std::u16string ReadtoChar(char16_t c, std::u16string& Out, bool DoSkipBlanks) {
    return Out = ReadtoChar(c, DoSkipBlanks);
  }

  // SkipBlanks, then the text up to (not including) the first character in Stop.
  std::u16string ReadtoChars(const TCharSet& Stop);
  std::u16string ReadtoChars(const TCharSet& Stop, std::u16string& Out) {
    return Out = ReadtoChars(Stop);
  }

  // SkipBlanks; one ',' and the blanks after it; an optional '+', an optional
  // '-', then decimal digits. Wraps at 32 bits like the integer it fills.
  int32_t ReadInt();
  // As ReadInt with the digits 0-9, a-f, A-F in base 16.
  int32_t ReadHex();
  // As ReadInt, then an optional '.' and fraction digits. No exponent: the scan
  // stops before 'e'.
  float ReadNum();

  // Removes trailing space, CR and LF (tabs stay; the first character is never
  // removed). The cursor keeps its index, clamped to the new end.
  void SkipEndBlanks();

 private:
  static bool IsBlank(char16_t c) { return c >= 1 && c <= 32; }
  // Shared prefix of ReadInt/ReadHex/ReadNum: blanks, one ',' and its blanks.
  // Returns false at the end of the text.
  bool ReadNumberPrefix(bool& Negative);
  uint32_t ReadDigits(uint32_t Base);

  std::u16string s;
  size_t p = 0;
};
