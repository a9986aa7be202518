/*
 * Checks the texts of dialog edits and compares or trims strings. Both field readers trim first,
 * then demand that the whole rest is one number within the limits; they return an error to show,
 * or nothing after storing the value. On an error the caller's variable keeps its old content.
 */
#include <correlation-module/dialog_input.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fluctor {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// Used for the limits in messages; %g drops trailing zeros and keeps six significant digits, so
// 0.5 stays "0.5" and 1000000 reads "1e+06".
std::string NumberText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

} // namespace

std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

std::string WithoutTrailingBlanks(std::string_view text) {
    const auto last = text.find_last_not_of(kBlanks);
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // The casts matter: std::tolower is undefined for negative values, which a plain char above
    // 127 can have.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<DialogInputError> ReadIntegerField(std::string_view text, int controlId,
                                                 std::int32_t min, std::int32_t max,
                                                 std::int32_t& value) {
    const std::string trimmed = TrimBlanks(text);
    // Parsed in 64 bits, so 3000000000 gets the message with the limits rather than the one for
    // text that is no integer.
    std::int64_t parsed = 0;
    const char* end = trimmed.data() + trimmed.size();
    // std::from_chars does not accept a leading plus, so it is skipped here.
    const auto [stop, error] =
        std::from_chars(trimmed.data() + (trimmed.starts_with('+') ? 1 : 0), end, parsed);
    if (trimmed.empty() || error != std::errc() || stop != end)
        return DialogInputError{controlId, "Please enter an integer."};
    if (parsed < min || parsed > max)
        return DialogInputError{controlId, "Please enter an integer between " +
                                               std::to_string(min) + " and " + std::to_string(max) +
                                               "."};
    value = static_cast<std::int32_t>(parsed);
    return std::nullopt;
}

std::optional<DialogInputError> ReadNumberField(std::string_view text, int controlId, double min,
                                                double max, double& value) {
    const std::string trimmed = TrimBlanks(text);
    char* stop = nullptr;
    const double parsed = trimmed.empty() ? 0.0 : std::strtod(trimmed.c_str(), &stop);
    // Trailing characters as in "1.5x" are refused, and so are "inf", "nan" and overflows such as
    // "1e999", which std::strtod itself accepts.
    if (trimmed.empty() || stop != trimmed.c_str() + trimmed.size() || !std::isfinite(parsed))
        return DialogInputError{controlId, "Please enter a number."};
    if (parsed < min || parsed > max)
        return DialogInputError{controlId, "Please enter a number between " + NumberText(min) +
                                               " and " + NumberText(max) + "."};
    value = parsed;
    return std::nullopt;
}

} // namespace fluctor
