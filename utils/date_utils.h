// Date-time values: days since 1899-12-30 with the time of day as the fraction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using TDateTime = double;

bool IsLeapYear(int32_t Year);
int32_t DaysInMonth(int32_t Year, int32_t Month);
// True and Date set when Year 1..9999, Month 1..12, Day valid for that month.
bool TryEncodeDate(int32_t Year, int32_t Month, int32_t Day, TDateTime& Date);
// EConvertError "Invalid date" for an impossible date.
TDateTime EncodeDate(int32_t Year, int32_t Month, int32_t Day);
// Fraction of a day; EConvertError "Invalid time" when out of range.
TDateTime EncodeTime(int32_t Hour, int32_t Min, int32_t Sec, int32_t MSec = 0);
void DecodeDate(TDateTime Date, int32_t& Year, int32_t& Month, int32_t& Day);
void DecodeTime(TDateTime Time, int32_t& Hour, int32_t& Min, int32_t& Sec, int32_t& MSec);

// Reads S by the format Fmt: "d"/"dd" day, "mm" month number, "mmm" English
// month name (any letter case), "yy"/"yyyy" year, "hh" "nn" "ss" time, "p" an
// am/pm letter, any other character skipped in both. Fmt "cisco" reads the router
// log form ("*10:20:30.123 UTC Mon Mar 1 2004"). Empty S gives 0.
// Raises EConvertError "Invalid date <S>", "Invalid time <S>",
// "Invalid date/time <S>" or a strict number error.
TDateTime StrtoDateFmt(std::u16string_view S, std::u16string_view Fmt);
