// A value box's text read as a 32-bit whole number, as CLng reads a text: blanks around it,
// a decimal point, an exponent and the "&H" and "&O" forms allowed, halves rounded to even, the
// C locale's ".". A text that is no number is "Type mismatch" (13), one beyond the 32-bit range
// "Overflow" (6).
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <string_view>

namespace filterdb {

platform::Expected<std::int32_t> LongOfText(std::string_view text);

} // namespace filterdb
