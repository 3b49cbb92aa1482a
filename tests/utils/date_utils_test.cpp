/*
 * Checks how dates are encoded, decoded and parsed from text by a format, a date being a double
 * that counts days from 1899-12-30 with the time as its fraction. The first test pins EncodeDate
 * to known day numbers. The parsing tests then build expected values from it, directly or through
 * At, so a failure there is best looked into first. Bad input has to raise EConvertError, whose
 * text ErrorOf hands back for comparison.
 */
#include "utils/date_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "utils/exceptions.h"
#include "utils/str_utils.h"

namespace {

// Days since 1899-12-30 plus the time of day, built independently of the parser.
double At(int32_t Y, int32_t M, int32_t D, int32_t H = 0, int32_t N = 0, int32_t S = 0) {
  // At(2021, 3, 7, 13, 5) is 44262 + 47100 / 86400.0. The divisor must be a double, or the time
  // would be cut to 0.
  return EncodeDate(Y, M, D) + (H * 3600 + N * 60 + S) / 86400.0;
}

// A call that does not throw yields "no exception", so it fails the comparison with the expected
// message. Other exception types pass through and fail the test.
std::string ErrorOf(std::u16string_view S, std::u16string_view Fmt) {
  try {
    StrtoDateFmt(S, Fmt);
  } catch (const EConvertError& E) {
    return E.what();
  }
  return "no exception";
}

}  // namespace

TEST(DateUtilsTest, EncodeDateCountsDaysFromEpoch) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1899, 12, 31), 1);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(1900, 3, 1), 61);  // 1900 is not a leap year
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
  EXPECT_EQ(EncodeDate(2021, 3, 7), 44262);
  EXPECT_EQ(EncodeDate(2000, 2, 29) + 1, EncodeDate(2000, 3, 1));
  EXPECT_THROW(EncodeDate(2021, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(2021, 2, 30), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0), 0.5);

  // Round trips, with 59 and 60 being 27 and 28 February 1900, just before the missing leap day.
  // The last two are 9999-12-31 and 0001-01-01.
  for (double Date : {0.0, 59.0, 60.0, 36526.0, 44262.0, 2958465.0, -693593.0}) {
    int32_t Y, M, D;
    DecodeDate(Date, Y, M, D);
    EXPECT_EQ(EncodeDate(Y, M, D), Date) << Y << "-" << M << "-" << D;
  }
  int32_t H, N, S, Ms;
  DecodeTime(EncodeDate(2021, 3, 7) + EncodeTime(13, 5, 9, 250), H, N, S, Ms);
  // Packs the four fields into one number so that one comparison covers them: 130000000 + 500000 +
  // 9000 + 250.
  EXPECT_EQ(H * 10000000 + N * 100000 + S * 1000 + Ms, 130509250);
}

TEST(DateUtilsTest, StrtoDateFmtReadsDateAndTime) {
  const std::u16string F = u"hh:nn:ss mmm d yyyy";
  // Of the two-digit years, 59 becomes 2059 and 60 becomes 1960. A time without a date falls on
  // day 0, and empty text gives 0 instead of an error.
  struct Case {
    std::u16string S, Fmt;
    double Want;
  } Cases[] = {
      {u"13:05:00 mar 7 2021", F, At(2021, 3, 7, 13, 5)},
      {u"13:05:00 Mar 7 2021", F, At(2021, 3, 7, 13, 5)},  // month names in any case
      {u"01:02:03 dec 31 1999", F, At(1999, 12, 31, 1, 2, 3)},
      {u"01:02:03 jun 12 2020", F, At(2020, 6, 12, 1, 2, 3)},
      {u"07.03.2021", u"dd.mm.yyyy", At(2021, 3, 7)},
      {u" 7.03.2021", u"dd.mm.yyyy", At(2021, 3, 7)},  // two characters, trimmed
      {u"7/3/21", u"d/m/yy", At(2021, 3, 7)},
      {u"17/12/59", u"d/m/yy", At(2059, 12, 17)},
      {u"17/12/60", u"d/m/yy", At(1960, 12, 17)},
      {u" 9:30", u"hh:nn", 9.5 / 24},  // time only
      {u"", u"dd.mm.yyyy", 0},
  };
  for (const Case& C : Cases)
    EXPECT_DOUBLE_EQ(StrtoDateFmt(C.S, C.Fmt), C.Want) << Utf16ToUtf8(C.S);
}

TEST(DateUtilsTest, EveryMonthNameIsRecognised) {
  const char16_t* Names[] = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                             u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
  for (int32_t M = 1; M <= 12; ++M) {
    std::u16string S = std::u16string(u"1 ") + Names[M - 1] + u" 2004";
    EXPECT_EQ(StrtoDateFmt(S, u"d mmm yyyy"), EncodeDate(2004, M, 1)) << M;
    EXPECT_EQ(StrtoDateFmt(AsciiUpper(S), u"d mmm yyyy"), EncodeDate(2004, M, 1)) << M;
  }
  EXPECT_EQ(ErrorOf(u"1 xyz 2004", u"d mmm yyyy"), "Invalid date 1 xyz 2004");
  // "jux" shares two letters with jun and jul, so the third letter has to be compared too.
  EXPECT_EQ(ErrorOf(u"1 jux 2004", u"d mmm yyyy"), "Invalid date 1 jux 2004");
}

TEST(DateUtilsTest, AmPmMarker) {
  const std::u16string F = u"hh:nn p";
  EXPECT_DOUBLE_EQ(StrtoDateFmt(u"01:30 p", F), 13.5 / 24);
  EXPECT_DOUBLE_EQ(StrtoDateFmt(u"01:30 a", F), 1.5 / 24);
  // Hour 12 is the special case: 12:30 pm stays 12.5 hours and 12:30 am becomes 0.5, while other
  // pm hours gain 12.
  EXPECT_DOUBLE_EQ(StrtoDateFmt(u"12:30 PM", u"hh:nn pm"), 12.5 / 24);
  EXPECT_DOUBLE_EQ(StrtoDateFmt(u"12:30 am", u"hh:nn pm"), 0.5 / 24);
  EXPECT_DOUBLE_EQ(StrtoDateFmt(u"09:00 pm 07.03.2021", u"hh:nn pm dd.mm.yyyy"),
                   At(2021, 3, 7, 21));
}

TEST(DateUtilsTest, CiscoForm) {
  // The word "cisco" stands for a whole layout. Text before the asterisk, the zone and the weekday
  // leave the result alone, and the .123 is dropped, since even that much would exceed the
  // tolerance of the comparison.
  EXPECT_DOUBLE_EQ(StrtoDateFmt(u"*10:20:30.123 UTC mon mar 1 2004", u"cisco"),
                   At(2004, 3, 1, 10, 20, 30));
  EXPECT_DOUBLE_EQ(StrtoDateFmt(u"Last change=*10:20:30.123 UTC Mon Mar 1 2004", u"cisco"),
                   At(2004, 3, 1, 10, 20, 30));
  EXPECT_DOUBLE_EQ(StrtoDateFmt(u"*23:59:59.000 UTC Tue Dec 14 2004", u"cisco"),
                   At(2004, 12, 14, 23, 59, 59));
}

TEST(DateUtilsTest, StrtoDateFmtErrors) {
  const std::u16string F = u"hh:nn:ss mmm d yyyy";
  EXPECT_EQ(ErrorOf(u"13:05:00 mar 0 2021", F), "Invalid date 13:05:00 mar 0 2021");
  EXPECT_EQ(ErrorOf(u"31.02.2021", u"dd.mm.yyyy"), "Invalid date 31.02.2021");  // impossible day
  EXPECT_EQ(ErrorOf(u"01.13.2021", u"dd.mm.yyyy"), "Invalid date 01.13.2021");
  EXPECT_EQ(ErrorOf(u"01.00.2021", u"dd.mm.yyyy"), "Invalid date 01.00.2021");
  // "-1" fills the two characters of dd and is a valid integer, so only the range check can reject
  // it.
  EXPECT_EQ(ErrorOf(u"-1.03.2021", u"dd.mm.yyyy"), "Invalid date -1.03.2021");
  EXPECT_EQ(ErrorOf(u"24:00:00 mar 7 2021", F), "Invalid time 24:00:00 mar 7 2021");
  EXPECT_EQ(ErrorOf(u"10:60", u"hh:nn"), "Invalid time 10:60");
  EXPECT_EQ(ErrorOf(u"-1:00", u"hh:nn"), "Invalid time -1:00");
  // Eight characters cannot fill the ten of the format, which gives the combined date/time
  // message. A piece that is not a number is reported alone, without the rest of the text.
  EXPECT_EQ(ErrorOf(u"07.03.20", u"dd.mm.yyyy"), "Invalid date/time 07.03.20");
  EXPECT_EQ(ErrorOf(u"aa.03.2021", u"dd.mm.yyyy"), "'aa' is not a valid integer value");
  EXPECT_THROW(StrtoDateFmt(u"07.03", u"dd.mm.yy"), EConvertError);  // runs out of text
}
