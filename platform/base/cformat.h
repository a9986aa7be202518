// printf-style formatting and strict number parsing in the C locale, whatever locale the user
// has set: files and records must read the same on every machine.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// As snprintf, with "." as decimal point and no grouping.
std::string formatC(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string formatCv(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));

// The whole text must be one decimal number (sign, digits, point, exponent); blanks around it
// are allowed. Refused: empty text, trailing characters ("1.5x"), a comma as decimal point,
// hexadecimal, "inf", "nan", and values too large for a double. A value too small for one
// reads as the nearest double, so "1e-400" is 0.
std::optional<double> parseDouble(std::string_view text);

// As parseDouble, telling a text that is no number apart from one whose value is too large.
enum class DecimalRead { Ok, NotANumber, Overflow };
DecimalRead readDecimal(std::string_view text, double& value);

// The whole text must be one integer in the base (2..36) with an optional sign; blanks around
// it are allowed; base 16 also accepts a "0x" prefix. Values out of range are refused.
std::optional<std::int32_t> parseInt32(std::string_view text, int base = 10);
std::optional<std::int64_t> parseInt64(std::string_view text, int base = 10);

// The shortest text that reads back as the same double ("0.1", "1e+300"), in the C locale.
std::string formatDoubleRoundTrip(double value);

} // namespace platform
