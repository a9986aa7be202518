// Fuzz target: C-locale number parsing, the VB conversions Val, Str and CStr, and Format.
//
// Input: any text. It is read as a number by every parser; the first line (or the whole text)
// gives a value that the rest of the text, as a Format pattern, formats.
#include "fuzz_check.h"

#include <platform/base/cformat.h>
#include <platform/base/vb.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using kyrfuzz::escaped;

void checkStrictParsing(std::string_view text) {
    double value = 0;
    const auto read = platform::readDecimal(text, value);
    const auto parsed = platform::parseDouble(text);
    FUZZ_CHECK(parsed.has_value() == (read == platform::DecimalRead::Ok), escaped(text));
    if (parsed) {
        FUZZ_CHECK(std::isfinite(*parsed), escaped(text));
        const std::string shortest = platform::formatDoubleRoundTrip(*parsed);
        const auto back = platform::parseDouble(shortest);
        FUZZ_CHECK(back && std::signbit(*back) == std::signbit(*parsed) && *back == *parsed,
                   escaped(text) + " -> " + shortest);
    }
    for (int base : {10, 16}) {
        if (const auto n = platform::parseInt64(text, base); n && base == 10)
            FUZZ_CHECK(platform::parseInt64(std::to_string(*n)) == n, escaped(text));
        if (const auto n = platform::parseInt32(text, base))
            FUZZ_CHECK(platform::parseInt64(text, base) == std::int64_t{*n}, escaped(text));
    }
}

void checkVal(std::string_view text) {
    const double value = platform::vb::Val(text);
    const auto checked = platform::vb::ValChecked(text);
    FUZZ_CHECK(!std::isnan(value), escaped(text));
    if (checked) {
        // Only an overflow may give infinity, and then ValChecked reports it.
        FUZZ_CHECK(std::isfinite(*checked) && *checked == value, escaped(text));
    } else {
        FUZZ_CHECK(checked.error().code == platform::vb::kErrOverflow && std::isinf(value),
                   escaped(text));
        return;
    }
    // CStr keeps 15 significant digits, and Val reads them back, except where 15 digits round
    // the largest doubles up beyond the range (as in VB).
    if (std::fabs(value) >= 1.79769313486231e308)
        return;
    const std::string shown = platform::vb::CStr(value);
    const double back = platform::vb::Val(shown);
    // Denormals hold fewer digits: their step bounds the error there.
    FUZZ_CHECK(std::fabs(back - value) <= std::fabs(value) * 1e-14 + 1e-323,
               escaped(text) + " -> " + shown);
    const std::string str = platform::vb::Str(value);
    FUZZ_CHECK(!str.empty() && (str[0] == ' ' || str[0] == '-'), escaped(text) + " -> " + str);
    FUZZ_CHECK(platform::vb::Val(str) == back, escaped(text) + " -> " + str);
    if (const auto i = platform::vb::CLng(value))
        FUZZ_CHECK(std::fabs(*i - value) <= 0.5, escaped(text));
}

void checkFormat(std::string_view text) {
    const std::size_t newline = text.find('\n');
    const std::string_view number = text.substr(0, newline);
    const std::string_view pattern =
        newline == std::string_view::npos ? text : text.substr(newline + 1);
    const double value = platform::vb::Val(number);
    const std::string formatted = platform::vb::Format(value, pattern);
    // Digits can only come from the value or the pattern's own text.
    FUZZ_CHECK(formatted.size() <= 2 * pattern.size() + 700,
               escaped(text) + " -> " + std::to_string(formatted.size()) + " bytes");
    // A date between 1899 and 9999.
    const double date = std::isfinite(value) ? std::fmod(std::fabs(value), 2958465.0) : 0.0;
    (void)platform::vb::FormatTime(date, pattern);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = kyrfuzz::asText(data, size);
    checkStrictParsing(text);
    checkVal(text);
    checkFormat(text);
    return 0;
}
