// The shared small routines: rounding, numbers as text, comparisons, guard and clamps.
#include <pinhole/shared/utility.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace pinhole {

namespace {

// The text of "%15.15f" cut after `decimals` digits behind its separator ("." or, failing that,
// ","), without the separator for 0 decimals; nothing when the text has neither.
bool CutAfterDecimals(std::string& printed, int decimals) {
    std::size_t separator = printed.find('.');
    if (separator == std::string::npos)
        separator = printed.find(',');
    if (separator == std::string::npos)
        return false;
    // The printed text has 15 digits behind its separator, so the upper limit keeps resize from
    // ever lengthening it. A negative count acts like 0.
    const int kept = std::clamp(decimals, 0, 15);
    // With 3 decimals, 0.812900000000000 has its separator at 1 and keeps 1 + 1 + 3 = 5
    // characters: 0.812. The digits are cut, not rounded.
    printed.resize(kept > 0 ? separator + 1 + static_cast<std::size_t>(kept) : separator);
    return true;
}

// Exactly the text of the C locale's "%15.15f" (std::to_chars gives printf's digits), without
// switching the locale for every number.
std::string Printed(double value) {
    // The largest double has 309 digits before the point; with sign, point and 15 decimals that
    // makes 326 characters.
    char text[400];
    const auto done = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 15);
    if (done.ec != std::errc())
        return platform::formatC("%15.15f", value);
    std::string printed(text, done.ptr);
    // A finite number has at least 17 characters, so only inf and nan are padded here.
    if (printed.size() < 15)
        printed.insert(0, 15 - printed.size(), ' ');
    return printed;
}

} // namespace

std::int32_t RoundHalfAway(double x) {
    // NaN would fail both range checks below and reach the cast, whose result is then undefined.
    if (std::isnan(x))
        return 0;
    const double rounded = std::trunc(x >= 0.0 ? x + 0.5 : x - 0.5);
    // The range is checked while the value is still a double, because casting one outside 32 bits
    // is undefined.
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

std::string IntToText(std::int32_t value, std::int32_t width) {
    std::string text = std::to_string(value);
    if (width > 0)
        text.resize(static_cast<std::size_t>(width), ' ');
    return text;
}

std::string FormatFixed(double value, int decimals) {
    std::string printed = Printed(value);
    // The result is ignored on purpose of the rule for inf and nan: they have no separator and
    // pass through whole, whereas FormatDecimals turns them into NAN.
    CutAfterDecimals(printed, decimals);
    // "%15.15f" pads to 15 characters on the left: the blanks are no digits.
    const std::size_t first = printed.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : printed.substr(first);
}

std::string FormatDecimals(double x, int decimals) {
    double offset = 0.5;
    for (int i = 0; i < decimals; ++i)
        offset /= 10.0;
    // The later cut works towards zero, so the offset must point away from it: with 2 decimals
    // -1.238 becomes -1.243 and prints as -1.24. Just below zero the offset stays positive, so
    // with 3 decimals -0.00005 becomes 0.00045 and prints as 0.000 without a minus sign.
    const double y = x > -kNearlyTolerance ? x + offset : x - offset;
    std::string printed = Printed(y);
    if (!CutAfterDecimals(printed, decimals))
        return "NAN";
    const std::size_t first = printed.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : printed.substr(first);
}

std::int32_t LeadingInteger(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    std::int64_t value = 0;
    // Stopping at 2^32 keeps the next multiplication by 10 within 64 bits however long the text
    // is, and still lies beyond both 32-bit ends, so the clamp below picks the right one.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), std::int64_t{1} << 32);
    value = negative ? -value : value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t NumberAfterPrefix(std::string_view text) {
    return text.size() < 3 ? -1 : LeadingInteger(text.substr(2));
}

double GuardDivisor(double x) {
    // NaN fails this comparison and the next one, so it comes back as +1e-20.
    if (std::fabs(x) > kDivisorGuard)
        return x;
    return x < 0.0 ? -kDivisorGuard : kDivisorGuard;
}

bool NearlyEqual(double a, double b) {
    return std::fabs(a - b) < kNearlyTolerance;
}

bool NearlyZero(double x) {
    return x > -kNearlyTolerance && x < kNearlyTolerance;
}

void ClampReal(double& x, double lo, double hi) {
    // The two checks run one after the other, so with lo above hi the upper bound wins: x = 0, lo
    // = 5, hi = 3 ends at 3. ClampInt stops after its first check and gives 5.
    if (x < lo)
        x = lo;
    if (x > hi)
        x = hi;
}

void ClampInt(std::int32_t& x, std::int32_t lo, std::int32_t hi) {
    if (x < lo)
        x = lo;
    else
        x = std::min(x, hi);
}

bool StrictlyInside(double x, double lo, double hi) {
    return lo < x && x < hi;
}

} // namespace pinhole
