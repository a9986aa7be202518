// The conversions of the VB runtime that forms and macros use: CInt, CLng, Val, Str, CStr,
// Format, always with the C locale's "." and ",".
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::vb {

// VB's run-time error numbers that these functions raise.
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrTypeMismatch = 13;

// Round half to even, as CInt and CLng do: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2.
double bankersRound(double value);

// Error{6, "Overflow"} when the rounded value does not fit (or is not a number).
Expected<std::int16_t> CInt(double value);
Expected<std::int32_t> CLng(double value);

// The number at the start of the text. Blanks, tabs, CR and LF are skipped everywhere
// ("1 2" is 12); reading stops at the first other character that cannot continue the
// number. "&H1F" and "&O17" are hexadecimal and octal; up to four hex (six octal) digits
// read as a 16-bit Integer, more as a 32-bit Long, so "&HFFFF" is -1. No number gives 0, and
// neither does one too small for a double ("1E-400"). A number too large for a double
// ("1E400") is Error{6, "Overflow"}.
Expected<double> ValChecked(std::string_view text);
// ValChecked for callers that take any double: an overflow gives infinity of its sign.
double Val(std::string_view text);

// Fifteen significant digits, no leading zero before the point, and a leading blank for a
// number that is not negative: Str(5) = " 5", Str(-5) = "-5", Str(0.5) = " .5",
// Str(1E+20) = " 1E+20".
std::string Str(double value);
// As Str without the sign blank and with the leading zero: CStr(0.5) = "0.5".
std::string CStr(double value);

// Numeric formats: the named formats "General Number", "Fixed", "Standard" and "Percent", and
// user patterns made of "0" (a digit always shown), "#" (a digit shown when significant), "."
// (the decimal point), "," between digit placeholders (thousands grouping), "%" (the value
// times 100), literal text before and after the digits ("..." quoted, \x escaped), and up
// to three ";"-separated sections for positive, negative and zero values. Halves round away
// from zero. An empty pattern gives CStr(value).
std::string Format(double value, std::string_view pattern);

// Date and time formats applied to an OLE date: "h"/"hh" hours, "n"/"nn" minutes, "m"/"mm"
// minutes after an hour or before a second (else the month), "s"/"ss" seconds, "d"/"dd",
// "yy"/"yyyy", "AM/PM" and "am/pm" (then hours run 1..12); other characters are copied,
// "..." quoted text too. The named formats "Short Time" ("hh:nn") and "Long Time"
// ("hh:nn:ss") are known. "h:m:s" gives 9:5:7 without leading zeros.
std::string FormatTime(double oleDate, std::string_view pattern);

} // namespace platform::vb
