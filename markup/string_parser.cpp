/*
 * Owns one string and an index into it, and every reader cuts a piece out by advancing that index.
 * Init or Take installs a text and rewinds; the readers then continue from wherever the previous
 * call stopped, so their order decides what each one sees. Pieces come back as copies and stay
 * valid when the text is replaced. Number readers share a prefix step and a digit loop, and leave
 * the index on the first character that does not fit.
 */
#include "markup/string_parser.h"

#include <algorithm>
#include <limits>
#include <utility>

void TStringParser::Init(std::u16string_view A) {
  // Everything after an embedded NUL is unreachable for the scanners.
  const size_t nul = A.find(u'\0');
  s.assign(nul == std::u16string_view::npos ? A : A.substr(0, nul));
  p = 0;
}

void TStringParser::Take(std::u16string&& A) {
  // Cutting happens in A's own buffer before the move, so an embedded NUL costs no second copy.
  const size_t nul = A.find(u'\0');
  if (nul != std::u16string::npos) A.resize(nul);
  s = std::move(A);
  p = 0;
}

char16_t TStringParser::Next() {
  if (p < s.size()) ++p;
  return GetCurrent();
}

void TStringParser::Skip(int32_t n) {
  // Summed in 64 bits so a negative n cannot wrap the unsigned index: p = 3 with n = -5 gives -2,
  // which becomes 0.
  const int64_t target = static_cast<int64_t>(p) + n;
  if (target <= 0)
    p = 0;
  else if (static_cast<uint64_t>(target) >= s.size())
    p = s.size();
  else
    p = static_cast<size_t>(target);
}

void TStringParser::SkipBlanks() {
  while (p < s.size() && IsBlank(s[p])) ++p;
}

void TStringParser::Skipto(char16_t c) {
  while (p < s.size() && s[p] != c) ++p;
}

int32_t TStringParser::CharPos(char16_t c) const {
  if (Empty()) return 0;
  const size_t at = s.find(c, p);
  return at == std::u16string::npos ? 0 : static_cast<int32_t>(at - p) + 1;
}

bool TStringParser::StartsWith(std::u16string_view Lower) const {
  // The subtraction cannot wrap because p never exceeds the size.
  if (s.size() - p < Lower.size()) return false;
  for (size_t i = 0; i < Lower.size(); ++i)
    if (CharLower(s[p + i]) != Lower[i]) return false;
  return true;
}

std::u16string TStringParser::ReadWord() {
  SkipBlanks();
  const size_t start = p;
  while (p < s.size()) {
    const char16_t c = s[p];
    if (c == u'\n' || c == u'\r' || c == u' ' || c == u'(' || c == u')' || c == u',') break;
    ++p;
  }
  std::u16string result = s.substr(start, p - start);
  // After "a ,b" yields "a", the space is gone but the comma remains, so the next call returns an
  // empty word and consumes the comma.
  if (p < s.size()) ++p;  // one delimiter
  return result;
}

std::u16string TStringParser::ReadParam() {
  SkipBlanks();
  if (Empty()) return {};
  // "(a,b)" gives "a", then "b", then an empty result that consumes ')'. An empty parameter, as in
  // "a,,b", looks the same to the caller.
  if (s[p] == u',' || s[p] == u'(') ++p;
  if (p < s.size() && s[p] == u')') {
    ++p;
    return {};
  }
  const size_t start = p;
  while (p < s.size()) {
    const char16_t c = s[p];
    if (c == u'(' || c == u')' || c == u',') break;
    ++p;
  }
  return s.substr(start, p - start);
}

std::u16string TStringParser::ReadtoChar(char16_t c, bool DoSkipBlanks) {
  if (DoSkipBlanks) SkipBlanks();
  if (Empty()) return {};
  const size_t start = p;
  while (p < s.size() && s[p] == c) ++p;
  while (p < s.size() && s[p] != c) ++p;
  // Trimming moves end, not p, so the cursor still finds the delimiter.
  size_t end = p;
  if (DoSkipBlanks) {
    while (end > start && IsBlank(s[end - 1])) --end;
    if (p < s.size()) ++p;  // the delimiter
  }
  return s.substr(start, end - start);
}

// The stop character stays, so a caller that loops must consume it or gets empty results forever.
std::u16string TStringParser::ReadtoChars(const TCharSet& Stop) {
  SkipBlanks();
  const size_t start = p;
  while (p < s.size() && !Stop.Contains(s[p])) ++p;
  return s.substr(start, p - start);
}

bool TStringParser::ReadNumberPrefix(bool& Negative) {
  SkipBlanks();
  if (p < s.size() && s[p] == u',') {
    ++p;
    SkipBlanks();
  }
  if (Empty()) return false;
  // "+-5" therefore reads as -5, while "-+5" finds no digit after the sign and reads as 0.
  if (s[p] == u'+') ++p;
  Negative = p < s.size() && s[p] == u'-';
  if (Negative) ++p;
  return true;
}

static int DigitValue(char16_t c, uint32_t Base) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (Base == 16) {
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  }
  return -1;
}

uint32_t TStringParser::ReadDigits(uint32_t Base) {
  // Unsigned arithmetic: an over-long number wraps instead of overflowing.
  uint32_t value = 0;
  for (int d; p < s.size() && (d = DigitValue(s[p], Base)) >= 0; ++p)
    value = value * Base + static_cast<uint32_t>(d);
  return value;
}

int32_t TStringParser::ReadInt() {
  bool negative = false;
  if (!ReadNumberPrefix(negative)) return 0;
  uint32_t value = ReadDigits(10);
  // Negated while unsigned, since 2147483648 has no positive int32_t form.
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

int32_t TStringParser::ReadHex() {
  bool negative = false;
  if (!ReadNumberPrefix(negative)) return 0;
  uint32_t value = ReadDigits(16);
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

float TStringParser::ReadNum() {
  bool negative = false;
  if (!ReadNumberPrefix(negative)) return 0;
  // Accumulated in double so that long integer parts and fractions keep their
  // value instead of wrapping at 32 bits.
  double value = 0;
  for (int d; p < s.size() && (d = DigitValue(s[p], 10)) >= 0; ++p) value = value * 10 + d;
  if (p < s.size() && s[p] == u'.') {
    ++p;
    // For ".05" fraction ends at 5 and scale at 100. Digits beyond the eighteenth are still
    // stepped over, leaving the cursor behind the number.
    double fraction = 0, scale = 1;
    for (int d; p < s.size() && (d = DigitValue(s[p], 10)) >= 0; ++p) {
      if (scale < 1e18) {  // further digits no longer change a float
        fraction = fraction * 10 + d;
        scale *= 10;
      }
    }
    value += fraction / scale;
  }
  // Kept finite: callers turn lengths into pixels.
  value = std::min(value, static_cast<double>(std::numeric_limits<float>::max()));
  return static_cast<float>(negative ? -value : value);
}

void TStringParser::SkipEndBlanks() {
  size_t len = s.size();
  while (len > 1) {
    const char16_t c = s[len - 1];
    if (c != u' ' && c != u'\r' && c != u'\n') break;
    --len;
  }
  s.resize(len);
  // A cursor left beyond the new end would break the size arithmetic in StartsWith and make substr
  // throw.
  if (p > len) p = len;
}
