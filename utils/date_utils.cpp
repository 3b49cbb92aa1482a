/*
 * Converts between calendar dates, clock times and TDateTime values, and parses text into such
 * values by a format string. Dates pass through a day count relative to 1970-01-01, which
 * EpochOffset shifts to and from the TDateTime zero. Times are handled as milliseconds or seconds
 * divided by the length of a day. StrtoDateFmt walks the text and the format side by side,
 * collects the fields it meets, and only then validates and combines them; the router log form is
 * first rewritten into plain text and sent through the same walk.
 */
#include "utils/date_utils.h"

#include <cmath>

#include "utils/exceptions.h"
#include "utils/str_utils.h"

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t Y, int64_t M, int64_t D) {
  // January and February count as months of the previous year, so a leap day falls at the very end
  // of the counting year and shifts no later month.
  Y -= M <= 2;
  const int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
  const int64_t Yoe = Y - Era * 400;
  // Day of a year that starts on 1 March, from 0. The division by 5 reproduces the uneven month
  // lengths: 1 March gives 0, 29 February gives 337 + 28 = 365.
  const int64_t Doy = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
  const int64_t Doe = Yoe * 365 + Yoe / 4 - Yoe / 100 + Doy;
  // An era is 400 years, or 146097 days. For 1970-01-01 the era is 4 and Doe is 135080, so 584388
  // + 135080 - 719468 = 0.
  return Era * 146097 + Doe - 719468;
}

// Inverse of DaysFromCivil: it finds the era, the year within it, then the day and month of the
// March-based year.
void CivilFromDays(int64_t Z, int32_t& Y, int32_t& M, int32_t& D) {
  Z += 719468;
  const int64_t Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const int64_t Doe = Z - Era * 146097;
  // Leap days are taken out before dividing by 365. For Doe = 1460, the first leap day of the era,
  // 1459 / 365 gives year 3, where a plain division would give 4.
  const int64_t Yoe = (Doe - Doe / 1460 + Doe / 36524 - Doe / 146096) / 365;
  const int64_t Doy = Doe - (365 * Yoe + Yoe / 4 - Yoe / 100);
  const int64_t Mp = (5 * Doy + 2) / 153;
  D = static_cast<int32_t>(Doy - (153 * Mp + 2) / 5 + 1);
  M = static_cast<int32_t>(Mp < 10 ? Mp + 3 : Mp - 9);
  // Undoes the year shift for January and February, so M must already be set.
  Y = static_cast<int32_t>(Yoe + Era * 400 + (M <= 2));
}

// 1899-12-30, the zero of TDateTime, counted from 1970-01-01.
const int64_t EpochOffset = DaysFromCivil(1899, 12, 30);

}  // namespace

bool IsLeapYear(int32_t Year) {
  return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

int32_t DaysInMonth(int32_t Year, int32_t Month) {
  static const int32_t Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

// Leaves Date untouched when it returns false.
bool TryEncodeDate(int32_t Year, int32_t Month, int32_t Day, TDateTime& Date) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 ||
      Day > DaysInMonth(Year, Month))
    return false;
  Date = static_cast<TDateTime>(DaysFromCivil(Year, Month, Day) - EpochOffset);
  return true;
}

TDateTime EncodeDate(int32_t Year, int32_t Month, int32_t Day) {
  TDateTime D = 0;
  if (!TryEncodeDate(Year, Month, Day, D)) throw EConvertError("Invalid date");
  return D;
}

TDateTime EncodeTime(int32_t Hour, int32_t Min, int32_t Sec, int32_t MSec) {
  if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999)
    throw EConvertError("Invalid time");
  // The floating-point constants keep the fraction: 10:30 is 37800000 / 86400000 = 0.4375.
  return (Hour * 3600000.0 + Min * 60000.0 + Sec * 1000.0 + MSec) / 86400000.0;
}

void DecodeDate(TDateTime Date, int32_t& Year, int32_t& Month, int32_t& Day) {
  // The time of day is dropped before the shift: 25569.5 becomes 25569, then day 0, which is
  // 1970-01-01.
  CivilFromDays(static_cast<int64_t>(std::floor(Date)) + EpochOffset, Year, Month, Day);
}

void DecodeTime(TDateTime Time, int32_t& Hour, int32_t& Min, int32_t& Sec, int32_t& MSec) {
  double Frac = std::fabs(Time - std::trunc(Time));
  // Rounds to the nearest millisecond, because most clock times have no exact binary fraction and
  // truncation could lose one.
  int64_t Ms = static_cast<int64_t>(std::llround(Frac * 86400000.0));
  // A fraction just below 1 can round up to a full day; the cap yields 23:59:59.999 rather than
  // hour 24.
  if (Ms >= 86400000) Ms = 86399999;
  Hour = static_cast<int32_t>(Ms / 3600000);
  Min = static_cast<int32_t>(Ms / 60000 % 60);
  Sec = static_cast<int32_t>(Ms / 1000 % 60);
  MSec = static_cast<int32_t>(Ms % 1000);
}

namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Month from a three-letter English name, any letter case; 0 when not recognised.
// The j and m months need the third letter to tell them apart.
int32_t MonthFromName(std::u16string_view Name) {
  std::u16string N = AsciiLower(Name);
  if (N.size() < 3) return 0;
  const char16_t A = N[0], B = N[1], C = N[2];
  if (A == u'j' && B == u'a') return 1;
  if (A == u'j' && B == u'u') return C == u'n' ? 6 : C == u'l' ? 7 : 0;
  if (A == u'm' && B == u'a') return C == u'r' ? 3 : C == u'y' ? 5 : 0;
  static const struct {
    char16_t A, B;
    int32_t Month;
  } Pairs[] = {{u'f', u'e', 2},  {u'a', u'p', 4},  {u'a', u'u', 8}, {u's', u'e', 9},
               {u'o', u'c', 10}, {u'n', u'o', 11}, {u'd', u'e', 12}};
  for (const auto& P : Pairs)
    if (A == P.A && B == P.B) return P.Month;
  return 0;
}

// A slice of S that tolerates a position past the end, where substr alone would throw
// std::out_of_range.
std::u16string_view Take(std::u16string_view S, size_t Pos, size_t Len) {
  return Pos >= S.size() ? std::u16string_view() : S.substr(Pos, Len);
}

TDateTime ParseCisco(std::u16string_view S) {
  size_t Eq = S.find(u'=');
  // Anything up to and including the first equals sign is dropped, then one leading asterisk.
  if (Eq != std::u16string_view::npos) S.remove_prefix(Eq + 1);
  if (!S.empty() && S[0] == u'*') S.remove_prefix(1);
  std::u16string T(S.substr(0, 8));
  T += u' ';
  // The last 11 characters hold the date whether the day has one digit or two: " Mar 1 2004" and
  // "Mar 11 2004" both fit, and Trim removes the spare space.
  T += Trim(S.substr(S.size() > 11 ? S.size() - 11 : 0));
  return StrtoDateFmt(T, u"hh:nn:ss mmm d yyyy");
}

}  // namespace

TDateTime StrtoDateFmt(std::u16string_view S, std::u16string_view Fmt) {
  if (S.empty()) return 0;
  if (Fmt == u"cisco") return ParseCisco(S);

  const std::string Text = Utf16ToUtf8(S);
  int32_t Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0;
  bool DatePart = false, TimePart = false;
  char16_t AmPm = 0;
  size_t P = 0;  // position in S
  size_t I = 0;  // position in Fmt
  auto Doubled = [&](size_t At) { return At + 1 < Fmt.size() && Fmt[At + 1] == Fmt[At]; };
  // One digit when the letter is single and S has no second digit, else two.
  auto ReadShort = [&]() {
    int32_t V;
    if (!Doubled(I) && !(P + 1 < S.size() && IsDigit(S[P + 1]))) {
      V = StrToInt(Take(S, P, 1));
      P += 1;
      I += 1;
    } else {
      // Trim accepts a day or month padded with a space, such as " 1".
      V = StrToInt(Trim(Take(S, P, 2)));
      P += 2;
      I += Doubled(I) ? 2 : 1;
    }
    return V;
  };

  while (I < Fmt.size()) {
    const char16_t F = Fmt[I];
    if (F == u'd') {
      Day = ReadShort();
      DatePart = true;
    } else if (F == u'h' || F == u'n' || F == u's') {
      // Unlike day and month, a time field takes two characters even when its format letter is
      // single.
      int32_t V = StrToInt(Trim(Take(S, P, 2)));
      (F == u'h' ? Hour : F == u'n' ? Min : Sec) = V;
      P += 2;
      I += Doubled(I) ? 2 : 1;
      TimePart = true;
    } else if (F == u'm') {
      // Tested before the numeric month, since "mmm" also starts with "mm". An unknown name yields
      // 0 and fails the date check below.
      if (Fmt.substr(I, 3) == u"mmm") {
        Month = MonthFromName(Take(S, P, 3));
        P += 3;
        I += 3;
      } else {
        Month = ReadShort();
      }
      DatePart = true;
    } else if (F == u'y') {
      if (Fmt.substr(I, 4) == u"yyyy") {
        if (P + 3 > S.size()) throw EConvertError("Invalid date/time " + Text);
        Year = StrToInt(Take(S, P, 4));
        P += 4;
        I += 4;
      } else {
        Year = StrToInt(Take(S, P, 2));
        // Two-digit years cover 1960 to 2059: 60 becomes 1960 and 59 becomes 2059.
        Year += Year >= 60 ? 1900 : 2000;
        P += 2;
        I += Doubled(I) ? 2 : 1;
      }
      DatePart = true;
    } else if (F == u'p') {
      AmPm = P < S.size() ? AsciiLowerChar(S[P]) : 0;
      P += 1;
      I += 1;
      // "pm" in the format is the two-letter marker, not a month.
      if (I < Fmt.size() && Fmt[I] == u'm') {
        P += 1;
        I += 1;
      }
    } else {
      // The skipped characters are not compared, so "2004-03-01" also fits "yyyy/mm/dd".
      P += 1;
      I += 1;
    }
  }

  // Applied after the walk so the marker may stand before or after the hour.
  if (AmPm == u'p' && Hour < 12) Hour += 12;
  // 12 am is hour 0, while 12 pm stays 12 because the line above adds only to smaller hours.
  if (AmPm == u'a' && Hour == 12) Hour = 0;

  TDateTime Result = 0;
  if (DatePart) {
    // One date letter in the format makes all three fields necessary: a field that was not read is
    // still 0 and is rejected here.
    if (Month < 1 || Month > 12 || Day < 1 || Day > 31 || Year > 9999 ||
        !TryEncodeDate(Year, Month, Day, Result))
      throw EConvertError("Invalid date " + Text);
  }
  if (TimePart) {
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59)
      throw EConvertError("Invalid time " + Text);
    // With no date letters Result is still 0, so the value is the bare fraction of a day.
    Result += (Hour * 3600.0 + Min * 60.0 + Sec) / 86400.0;
  }
  return Result;
}
