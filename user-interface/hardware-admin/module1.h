// Module1: the numeric helpers that the administration panels and the guided mode share.
#pragma once

#include <platform/automation/variant.h>

namespace kyr710::Module1 {

// floor(100 x + 0.5) / 100 as a double when the value is a number or a numeric text; anything
// else comes back unchanged. floor on the double product makes exact halves round upward:
// 0.125 gives 0.13, -0.125 gives -0.12.
platform::Variant RoundTwoDecimals(const platform::Variant& value);
// The same to four decimals.
platform::Variant RoundFourDecimals(const platform::Variant& value);
// ln x / ln 2 of the value converted to a double; the caller passes a positive number (a value
// that does not convert counts as 0).
double LogBase2(const platform::Variant& value);

// A number, or a text that reads as one in full (VB's IsNumeric, without currency signs).
bool IsNumeric(const platform::Variant& value);

} // namespace kyr710::Module1
