// The small routines the pinhole adjustment shares everywhere: rounding half away from zero,
// numbers as text (always with "." as the separator, whatever the user's locale), the tolerant
// comparisons (0.0001), the divisor guard (1e-20) and the clamps. Their exact rules matter:
// thresholds, messages and the history file depend on them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pinhole {

// Below this difference two reals count as equal, and a real as zero.
inline constexpr double kNearlyTolerance = 0.0001;
// The smallest magnitude a divisor keeps.
inline constexpr double kDivisorGuard = 1e-20;

// trunc(x + 0.5) for x >= 0, trunc(x - 0.5) below: 2.5 gives 3, -2.5 gives -3. Values beyond
// the 32-bit range give its nearest end, NaN gives 0.
std::int32_t RoundHalfAway(double x);

// The decimal text of the value; with a width above 0 padded with blanks on the right to the
// width and cut after it: (42, 4) is "42  ", (12345, 3) is "123".
std::string IntToText(std::int32_t value, std::int32_t width);

// The value printed with "%15.15f" (in the C locale), cut after `decimals` digits behind the
// point; the point only when decimals > 0. FormatFixed(0.8129, 3) = "0.812",
// FormatFixed(1.0, 0) = "1". Infinities and NaN print as "inf", "-inf" and "nan".
std::string FormatFixed(double value, int decimals);

// x with n decimals, half away from zero: FormatFixed of x + 0.5/10ⁿ (x - 0.5/10ⁿ for x at or
// below -0.0001). "NAN" for a value that prints without a separator (infinities, NaN).
std::string FormatDecimals(double x, int decimals);

// The integer at the start of a text: blanks skipped, an optional sign, the digits up to the
// first other character; 0 when there are none (a value beyond 32 bits gives its nearest end).
std::int32_t LeadingInteger(std::string_view text);

// -1 for a text shorter than 3 characters; else the decimal number from its third character on
// (leading blanks and a sign allowed, no digits give 0): "EF2" 2, "NT12" 12.
std::int32_t NumberAfterPrefix(std::string_view text);

// x when |x| > 1e-20; else 1e-20 with the sign of x (+ for 0).
double GuardDivisor(double x);

bool NearlyEqual(double a, double b);
bool NearlyZero(double x);
// x := lo below lo, hi above hi.
void ClampReal(double& x, double lo, double hi);
// x := lo below lo, else min(x, hi).
void ClampInt(std::int32_t& x, std::int32_t lo, std::int32_t hi);
// lo < x < hi.
bool StrictlyInside(double x, double lo, double hi);

} // namespace pinhole
