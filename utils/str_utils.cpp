/*
 * Searches, converts and rewrites UTF-16 text with free functions that keep no state between
 * calls. Number parsing runs through the two Try functions, which write their output argument only
 * on success; StrToInt, StrToIntDef and iStrtoFloat turn a failure into an exception, a default or
 * 0. HTTPDecode and Utf8ToUtf16 share the UTF-8 steps: Utf8SeqLen classifies the lead byte, the
 * caller gathers the continuation bits, ValidCodePoint checks the total and AppendCodePoint writes
 * it.
 */
#include "utils/str_utils.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "utils/exceptions.h"

std::u16string ReplaceStr(std::u16string_view S, std::u16string_view Old, std::u16string_view New) {
  // An empty Old would match at every Pos without moving it, so the loop below would never end.
  if (Old.empty() || Old.size() > S.size()) return std::u16string(S);
  std::u16string Result;
  Result.reserve(S.size());
  size_t Pos = 0;
  for (;;) {
    size_t Hit = S.find(Old, Pos);
    if (Hit == std::u16string_view::npos) break;
    Result.append(S.substr(Pos, Hit - Pos));
    Result.append(New);
    // The search resumes in S after the match, so inserted text is never rescanned: "aba" with "a"
    // replaced by "aa" gives "aabaa".
    Pos = Hit + Old.size();
  }
  Result.append(S.substr(Pos));
  return Result;
}

void ReplaceChar(std::u16string& S, char16_t Old, char16_t New) {
  std::replace(S.begin(), S.end(), Old, New);
}

int32_t FindChar(char16_t c, std::u16string_view S, int32_t From) {
  if (From < 1) From = 1;
  if (static_cast<size_t>(From) > S.size()) return 0;
  // Converts to a 0-based index and back: in "abca" with From 2, the search for 'a' starts at
  // index 1, hits index 3 and returns 4.
  size_t Pos = S.find(c, static_cast<size_t>(From - 1));
  return Pos == std::u16string_view::npos ? 0 : static_cast<int32_t>(Pos + 1);
}

bool AnsiStartsWith(std::u16string_view S, std::u16string_view Prefix) {
  return !Prefix.empty() && S.size() >= Prefix.size() && S.substr(0, Prefix.size()) == Prefix;
}

bool AnsiEndsWith(std::u16string_view S, std::u16string_view Suffix) {
  return !Suffix.empty() && S.size() >= Suffix.size() &&
         S.substr(S.size() - Suffix.size()) == Suffix;
}

bool StrIn(std::u16string_view S, const std::u16string* Names, int32_t High) {
  // High is the last valid index, not a count, so -1 stands for an empty array and Names is never
  // read.
  for (int32_t I = 0; I <= High; ++I)
    if (S == Names[I]) return true;
  return false;
}

bool StrIn(std::u16string_view S, std::initializer_list<std::u16string_view> Names) {
  return std::find(Names.begin(), Names.end(), S) != Names.end();
}

void Q_StrTok(std::u16string& S, std::u16string_view Delims, bool flag, std::u16string& Token) {
  // With S = ",,ab,c" and "," as delimiter, Start is 2 and Stop is 4: Token is "ab" (",,ab" when
  // flag is false) and S becomes ",c". S and Token must be different strings, because Token is
  // assigned before S is cut. A trailing delimiter costs one more call, which yields an empty
  // Token when flag is true.
  size_t Start = S.find_first_not_of(Delims);
  if (Start == std::u16string::npos) {
    // Only delimiters (or nothing) left.
    Token = flag ? std::u16string() : S;
    S.clear();
    return;
  }
  size_t Stop = S.find_first_of(Delims, Start);
  if (Stop == std::u16string::npos) Stop = S.size();
  Token = flag ? S.substr(Start, Stop - Start) : S.substr(0, Stop);
  S.erase(0, Stop);
}

bool BlankString(std::u16string_view S) {
  return std::all_of(S.begin(), S.end(), [](char16_t c) { return c == u' '; });
}

int32_t HexToDec(std::u16string_view S) {
  static constexpr std::u16string_view Digits = u"0123456789abcdefghijklmnopqrstuvwxyz";
  std::u16string L = AsciiLower(S);
  std::u16string_view V = L;
  // Testing the lower-cased copy lets "0X" and "H" match too. V points into L, so L has to stay
  // alive until the loop ends.
  if (V.substr(0, 2) == u"0x") V.remove_prefix(2);
  if (!V.empty() && V.back() == u'h') V.remove_suffix(1);
  // Unsigned arithmetic: long inputs wrap instead of overflowing.
  uint32_t Result = 0, Weight = 1;
  for (size_t I = V.size(); I-- > 0;) {
    size_t D = Digits.find(V[I]);
    // As unsigned, -1 subtracts one weight through wraparound: "1 " gives 16 - 1 = 15, while "1Fh"
    // gives 15 + 16 = 31.
    uint32_t Digit =
        D == std::u16string_view::npos ? static_cast<uint32_t>(-1) : static_cast<uint32_t>(D);
    Result += Digit * Weight;
    // After eight digits Weight wraps to 0, so only the last eight characters affect the result.
    Weight *= 16;
  }
  return static_cast<int32_t>(Result);
}

namespace {

bool IsTrimmable(char16_t c) {
  return c <= u' ';
}

// Returns a view into the caller's buffer, valid only as long as that buffer is. Text made only of
// trimmable characters gives an empty view.
std::u16string_view TrimView(std::u16string_view S) {
  size_t B = 0, E = S.size();
  while (B < E && IsTrimmable(S[B])) ++B;
  while (E > B && IsTrimmable(S[E - 1])) --E;
  return S.substr(B, E - B);
}

}  // namespace

bool TryStrToFloat(std::u16string_view S, double& Value) {
  std::u16string_view T = TrimView(S);
  std::string A;
  A.reserve(T.size());
  for (char16_t c : T) {
    // Only what a plain decimal number can hold, so "inf", "nan" and hex forms fail.
    if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' ||
          c == u'E'))
      return false;
    A.push_back(static_cast<char>(c));
  }
  const char* B = A.data();
  const char* E = B + A.size();
  // std::from_chars accepts a leading '-' but not '+', so the plus is skipped by hand. The second
  // test keeps "+-5" from being read as -5.
  if (B != E && *B == '+') {
    ++B;
    if (B != E && *B == '-') return false;
  }
  if (B == E) return false;
  double V = 0;
  auto [Ptr, Ec] = std::from_chars(B, E, V, std::chars_format::general);
  // Parsing stops at the first character that does not fit, so Ptr must reach the end: "1.5e"
  // stops before the 'e' and fails. Out-of-range values such as "1e999" fail through Ec.
  if (Ec != std::errc() || Ptr != E) return false;
  Value = V;
  return true;
}

double iStrtoFloat(std::u16string_view S) {
  if (S.empty()) return 0;
  char16_t c = S[0];
  if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.' || c == u',')) return 0;
  std::u16string T(S);
  size_t Comma = T.find(u',');
  // Only the first comma changes: "1,5" parses as 1.5, but "1,234,5" keeps its second comma, which
  // TryStrToFloat refuses, so the result is 0.
  if (Comma != std::u16string::npos) T[Comma] = u'.';
  double V = 0;
  return TryStrToFloat(T, V) ? V : 0;
}

int32_t muldiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return 0;
  // The cast must come before the multiplication: 2000000 * 3000 / 4000 passes through 6000000000
  // and still gives 1500000. The quotient can also leave the 32-bit range, as -2147483648 * 1 / -1
  // does, hence the clamps.
  int64_t R = static_cast<int64_t>(a) * b / c;
  if (R > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (R < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(R);
}

void ZeroMemory(void* p, size_t n) {
  if (p && n) std::memset(p, 0, n);
}

bool TryStrToInt(std::u16string_view S, int32_t& Value) {
  std::u16string_view T = TrimView(S);
  bool Neg = false;
  if (!T.empty() && (T[0] == u'+' || T[0] == u'-')) {
    Neg = T[0] == u'-';
    T.remove_prefix(1);
  }
  // A lone sign has nothing left here and fails. Only one sign is removed, so "--5" and "- 5" fail
  // at the digit test.
  if (T.empty()) return false;
  int64_t V = 0;
  for (char16_t c : T) {
    if (c < u'0' || c > u'9') return false;
    V = V * 10 + (c - u'0');
    // The bound is one above the maximum so that the magnitude of -2147483648 gets through; a
    // positive 2147483648 is refused after the sign is applied. Checking after each digit also
    // keeps V from overflowing 64 bits.
    if (V > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (Neg) V = -V;
  if (V > std::numeric_limits<int32_t>::max()) return false;
  Value = static_cast<int32_t>(V);
  return true;
}

int32_t StrToInt(std::u16string_view S) {
  int32_t V = 0;
  if (!TryStrToInt(S, V))
    throw EConvertError("'" + Utf16ToUtf8(S) + "' is not a valid integer value");
  return V;
}

int32_t StrToIntDef(std::u16string_view S, int32_t Default) {
  int32_t V = 0;
  return TryStrToInt(S, V) ? V : Default;
}

std::u16string IntToStr(int64_t Value) {
  // The longest value, "-9223372036854775808", takes 20 characters, so to_chars cannot run out of
  // room and Ec needs no check.
  char Buf[24];
  auto [Ptr, Ec] = std::to_chars(Buf, Buf + sizeof Buf, Value);
  return std::u16string(Buf, Ptr);
}

std::u16string FloatToStr(double Value) {
  // The shortest form of a double takes at most 24 characters, so this always fits. Infinity is
  // written as "inf", which TryStrToFloat does not read back.
  char Buf[32];
  auto [Ptr, Ec] = std::to_chars(Buf, Buf + sizeof Buf, Value);
  return std::u16string(Buf, Ptr);
}

namespace {

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The byte of a "%XX" escape at S[I], or -1.
int EscapedByte(std::u16string_view S, size_t I) {
  if (I + 2 >= S.size() || S[I] != u'%') return -1;
  int H = HexValue(S[I + 1]), L = HexValue(S[I + 2]);
  return (H < 0 || L < 0) ? -1 : H * 16 + L;
}

// C must already have passed ValidCodePoint. U+1F600 becomes 0xF600 after the subtraction, then
// the pair 0xD83D, 0xDE00.
void AppendCodePoint(std::u16string& Out, char32_t C) {
  if (C < 0x10000) {
    Out.push_back(static_cast<char16_t>(C));
  } else {
    C -= 0x10000;
    Out.push_back(static_cast<char16_t>(0xD800 + (C >> 10)));
    Out.push_back(static_cast<char16_t>(0xDC00 + (C & 0x3FF)));
  }
}

// Length of a UTF-8 sequence from its lead byte and the smallest code point it
// may encode (to refuse overlong forms); 0 for a byte that cannot lead.
int Utf8SeqLen(unsigned B, char32_t& Min, char32_t& Init) {
  // 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 would exceed U+10FFFF, so
  // neither counts as a lead.
  if (B >= 0xC2 && B <= 0xDF) {
    Min = 0x80, Init = B & 0x1F;
    return 2;
  }
  if (B >= 0xE0 && B <= 0xEF) {
    Min = 0x800, Init = B & 0x0F;
    return 3;
  }
  if (B >= 0xF0 && B <= 0xF4) {
    Min = 0x10000, Init = B & 0x07;
    return 4;
  }
  return 0;
}

bool ValidCodePoint(char32_t C, char32_t Min) {
  return C >= Min && C <= 0x10FFFF && !(C >= 0xD800 && C <= 0xDFFF);
}

}  // namespace

std::u16string HTTPDecode(std::u16string_view S) {
  std::u16string Out;
  Out.reserve(S.size());
  size_t I = 0;
  while (I < S.size()) {
    char16_t c = S[I];
    if (c != u'%') {
      Out.push_back(c);
      ++I;
      continue;
    }
    // Tested before the hex escape, so "%%41" gives "%41" and the 41 stays plain text.
    if (I + 1 < S.size() && S[I + 1] == u'%') {
      Out.push_back(u'%');
      I += 2;
      continue;
    }
    int B = EscapedByte(S, I);
    if (B < 0) {
      // Not an escape: keep the '%' and read what follows as ordinary text.
      Out.push_back(u'%');
      ++I;
      continue;
    }
    char32_t Min = 0, C = 0;
    int Len = B >= 0x80 ? Utf8SeqLen(static_cast<unsigned>(B), Min, C) : 0;
    if (Len > 0) {
      int K = 1;
      for (; K < Len; ++K) {
        // Each escape spans three code units. For "%C3%A9", C starts as 3, takes in 0x29 and
        // becomes 0xE9. A missing escape returns -1, which also fails the range test.
        int Cont = EscapedByte(S, I + 3 * K);
        if (Cont < 0x80 || Cont > 0xBF) break;
        C = (C << 6) | static_cast<char32_t>(Cont & 0x3F);
      }
      if (K == Len && ValidCodePoint(C, Min)) {
        AppendCodePoint(Out, C);
        I += 3 * static_cast<size_t>(Len);
        continue;
      }
    }
    // A lone byte: the character with that code.
    Out.push_back(static_cast<char16_t>(B));
    // Only the lead escape is consumed when a sequence fails, so the ones after it are decoded
    // afresh: "%C3%41" gives U+00C3 and then "A".
    I += 3;
  }
  return Out;
}

std::vector<uint8_t> Base64DecodetoBytes(std::u16string_view S) {
  std::vector<uint8_t> Out;
  Out.reserve(S.size() * 3 / 4);
  uint32_t Acc = 0;
  int Bits = 0;
  for (char16_t c : S) {
    int V;
    if (c >= u'A' && c <= u'Z')
      V = c - u'A';
    else if (c >= u'a' && c <= u'z')
      V = c - u'a' + 26;
    else if (c >= u'0' && c <= u'9')
      V = c - u'0' + 52;
    else if (c == u'+')
      V = 62;
    else if (c == u'/')
      V = 63;
    else if (c == u'=')
      break;
    else
      continue;
    // At most six bits wait between rounds, so older bits shifted off the top of Acc were already
    // written. "TWE=" yields 77 and 97, and its two leftover bits are dropped.
    Acc = (Acc << 6) | static_cast<uint32_t>(V);
    Bits += 6;
    if (Bits >= 8) {
      Bits -= 8;
      Out.push_back(static_cast<uint8_t>((Acc >> Bits) & 0xFF));
    }
  }
  return Out;
}

std::u16string AsciiLower(std::u16string_view S) {
  std::u16string R(S);
  for (char16_t& c : R) c = AsciiLowerChar(c);
  return R;
}

std::u16string AsciiUpper(std::u16string_view S) {
  std::u16string R(S);
  for (char16_t& c : R) c = AsciiUpperChar(c);
  return R;
}

int32_t CompareTextAscii(std::u16string_view A, std::u16string_view B) {
  size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    char16_t X = AsciiLowerChar(A[I]), Y = AsciiLowerChar(B[I]);
    if (X != Y) return X < Y ? -1 : 1;
  }
  // The common part is equal here, so the shorter text sorts first: "ab" before "ABC".
  if (A.size() == B.size()) return 0;
  return A.size() < B.size() ? -1 : 1;
}

bool SameTextAscii(std::u16string_view A, std::u16string_view B) {
  return A.size() == B.size() && CompareTextAscii(A, B) == 0;
}

std::u16string Trim(std::u16string_view S) {
  return std::u16string(TrimView(S));
}

std::u16string TrimLeft(std::u16string_view S) {
  size_t B = 0;
  while (B < S.size() && IsTrimmable(S[B])) ++B;
  return std::u16string(S.substr(B));
}

std::u16string TrimRight(std::u16string_view S) {
  size_t E = S.size();
  while (E > 0 && IsTrimmable(S[E - 1])) --E;
  return std::u16string(S.substr(0, E));
}

std::u16string Utf8ToUtf16(std::string_view S) {
  std::u16string Out;
  Out.reserve(S.size());
  size_t I = 0;
  while (I < S.size()) {
    unsigned B = static_cast<unsigned char>(S[I]);
    if (B < 0x80) {
      Out.push_back(static_cast<char16_t>(B));
      ++I;
      continue;
    }
    char32_t Min = 0, C = 0;
    int Len = Utf8SeqLen(B, Min, C);
    int K = 1;
    if (Len > 0) {
      for (; K < Len && I + K < S.size(); ++K) {
        unsigned Cont = static_cast<unsigned char>(S[I + K]);
        if ((Cont & 0xC0) != 0x80) break;
        C = (C << 6) | (Cont & 0x3F);
      }
    }
    if (Len > 0 && K == Len && ValidCodePoint(C, Min)) {
      AppendCodePoint(Out, C);
      I += static_cast<size_t>(Len);
    } else {
      // Replace the bad lead byte (and the continuation bytes already looked at).
      Out.push_back(u'\xFFFD');
      // K counts the lead and the continuation bytes accepted, so the byte that broke the sequence
      // is read again: E2 82 41 gives one U+FFFD, then "A".
      I += static_cast<size_t>(Len > 0 ? K : 1);
    }
  }
  return Out;
}

std::string Utf16ToUtf8(std::u16string_view S) {
  std::string Out;
  Out.reserve(S.size());
  for (size_t I = 0; I < S.size(); ++I) {
    char32_t C = S[I];
    if (C >= 0xD800 && C <= 0xDBFF && I + 1 < S.size() && S[I + 1] >= 0xDC00 &&
        S[I + 1] <= 0xDFFF) {
      C = 0x10000 + ((C - 0xD800) << 10) + (S[I + 1] - 0xDC00);
      // Skips the low surrogate just merged; otherwise the next round would write it again as
      // U+FFFD.
      ++I;
    } else if (C >= 0xD800 && C <= 0xDFFF) {
      C = 0xFFFD;
    }
    if (C < 0x80) {
      Out.push_back(static_cast<char>(C));
    } else if (C < 0x800) {
      Out.push_back(static_cast<char>(0xC0 | (C >> 6)));
      Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
    } else if (C < 0x10000) {
      Out.push_back(static_cast<char>(0xE0 | (C >> 12)));
      Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
      Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
    } else {
      Out.push_back(static_cast<char>(0xF0 | (C >> 18)));
      Out.push_back(static_cast<char>(0x80 | ((C >> 12) & 0x3F)));
      Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
      Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
    }
  }
  return Out;
}
