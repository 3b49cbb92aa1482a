// String, number, URL and Base64 helpers shared by every layer.
// All text is UTF-16 (one char16_t = one code unit). Conversions never depend on
// the C locale: the decimal separator is always '.', case folding is ASCII only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// ---- Replacing, searching, tokenizing ----

// Every non-overlapping occurrence of Old, left to right, case-sensitive, replaced
// by New (which may be empty). An empty Old, or one longer than S, returns S.
std::u16string ReplaceStr(std::u16string_view S, std::u16string_view Old, std::u16string_view New);
// Replaces every Old character with New, in place.
void ReplaceChar(std::u16string& S, char16_t Old, char16_t New);
// 1-based position of the first c at or after the 1-based position From (From < 1
// counts as 1); 0 when absent or when From is beyond the length.
int32_t FindChar(char16_t c, std::u16string_view S, int32_t From = 1);
// Case-sensitive; false for an empty Prefix/Suffix or a shorter S.
bool AnsiStartsWith(std::u16string_view S, std::u16string_view Prefix);
bool AnsiEndsWith(std::u16string_view S, std::u16string_view Suffix);
// True when S equals (case-sensitive) one of Names[0..High].
bool StrIn(std::u16string_view S, const std::u16string* Names, int32_t High);
bool StrIn(std::u16string_view S, std::initializer_list<std::u16string_view> Names);
// Tokenizer: skips leading delimiters, Token := text up to the next delimiter
// (with flag false the skipped leading delimiters are kept at the front of Token),
// and removes everything before that delimiter from S (S then starts with it).
// With no further delimiter Token runs to the end and S becomes empty.
void Q_StrTok(std::u16string& S, std::u16string_view Delims, bool flag, std::u16string& Token);
// True for an empty string or one made only of U+0020 (a tab counts as content).
bool BlankString(std::u16string_view S);

// ---- Numbers ----

// Lower-cases S, drops a leading "0x" and a trailing "h", then sums
// digit * 16^position from the right, a digit being its index in "0-9a-z" (so g..z
// give 16..35) and any other character -1. No validation; wraps on overflow.
int32_t HexToDec(std::u16string_view S);
// Locale-independent number: when S starts with a digit, sign, '.' or ',', the
// first ',' becomes '.', and the whole text must then be a decimal number
// (optional exponent, surrounding spaces allowed). Any failure gives 0.
double iStrtoFloat(std::u16string_view S);
// a * b / c truncated toward zero, with a 64-bit intermediate so the product
// cannot overflow; c == 0 gives 0; results beyond 32 bits saturate.
int32_t muldiv(int32_t a, int32_t b, int32_t c);
void ZeroMemory(void* p, size_t n);

// Strict integer: optional spaces, optional sign, decimal digits, optional spaces.
bool TryStrToInt(std::u16string_view S, int32_t& Value);
int32_t StrToInt(std::u16string_view S);  // EConvertError "'S' is not a valid integer value"
int32_t StrToIntDef(std::u16string_view S, int32_t Default);
// Strict decimal number with '.' as separator (no ',' rewriting, no inf/nan).
bool TryStrToFloat(std::u16string_view S, double& Value);
std::u16string IntToStr(int64_t Value);
// Shortest text that reads back to the same double, '.' separator ("1.5", "2", "1e+21").
std::u16string FloatToStr(double Value);

// ---- URL and Base64 ----

// Percent-decoding: "%%" gives "%", "%XX" the character with that code (runs of
// %XX bytes that form valid UTF-8 give the decoded characters), so "%20" is a
// space. A '%' not followed by two hex digits stays as written. '+' is kept.
std::u16string HTTPDecode(std::u16string_view S);
// Standard Base64 (RFC 4648 alphabet). Characters outside the alphabet (line
// breaks, spaces) are skipped; decoding stops at the first '='.
std::vector<uint8_t> Base64DecodetoBytes(std::u16string_view S);

// ---- Small shared helpers ----

inline char16_t AsciiLowerChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? c + 32 : c;
}
inline char16_t AsciiUpperChar(char16_t c) {
  return (c >= u'a' && c <= u'z') ? c - 32 : c;
}
std::u16string AsciiLower(std::u16string_view S);
std::u16string AsciiUpper(std::u16string_view S);
// Three-way ordinal comparison with A-Z folded to a-z.
int32_t CompareTextAscii(std::u16string_view A, std::u16string_view B);
bool SameTextAscii(std::u16string_view A, std::u16string_view B);
// Removes leading/trailing characters <= U+0020 (spaces and control characters).
std::u16string Trim(std::u16string_view S);
std::u16string TrimLeft(std::u16string_view S);
std::u16string TrimRight(std::u16string_view S);
// UTF-8 <-> UTF-16. Malformed input and unpaired surrogates become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view S);
std::string Utf16ToUtf8(std::u16string_view S);
// Shorthand for tests and messages: ASCII/UTF-8 literal to UTF-16.
inline std::u16string U16(std::string_view S) {
  return Utf8ToUtf16(S);
}
