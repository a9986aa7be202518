/*
 * Converts between slider positions, laser power and table-cell text. The power scale is a lookup
 * in a table of steps, and the reverse search relies on that table ascending. Typed cells go
 * through ReadCellNumber, which reports how much of the text was a number; fit values go the other
 * way through FitParameterText, where the row picks the format.
 */
#include <correlation-module/fcs_control_scales.h>

#include <charconv>
#include <cmath>
#include <platform/base/cformat.h>

#include <cctype>

namespace fluctor {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

double PowerScale::PowerAt(double position) {
    // Written as a negated comparison so that NaN is turned away too; casting it to an index would
    // be undefined.
    if (!(position >= 0) || position >= static_cast<double>(kSteps.size()))
        return 0;
    return kSteps[static_cast<std::size_t>(position)];
}

std::string PowerScale::TextAt(double position) {
    if (!(position >= 0) || position >= static_cast<double>(kSteps.size()))
        return {};
    const auto p = static_cast<std::size_t>(position);
    return platform::formatC("%.*f %%", p < 5 ? 1 : 0, kSteps[p] * 100);
}

int PowerScale::PositionFor(double power) {
    // A power between two steps goes up: 0.04 gives position 9, whose step is 0.05. Zero and
    // negative powers give position 0.
    for (std::size_t p = 0; p < kSteps.size(); ++p)
        if (kSteps[p] >= power)
            return static_cast<int>(p);
    return kLastPosition;
}

std::string PositionScale::TextAt(double position) const {
    return platform::formatC("%.3f", ValueAt(position));
}

CellNumber ReadCellNumber(std::string_view text, double& value) {
    if (text.size() > kMaxCellText)
        return CellNumber::Refused;
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (start < text.size() && text[start] == '+')
        ++start;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    // Only plain decimal notation: "inf", "nan" and hexadecimal are not numbers here.
    if (first == last ||
        !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '-' || *first == '.'))
        return CellNumber::Refused;
    double parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(parsed))
        return CellNumber::Refused;
    // Written only once every refusal is behind, so a refused cell keeps the caller's value. For
    // "12.5 mm" this stores 12.5 and the loop below then meets the "m" and answers WithUnit.
    value = parsed;
    for (const char* p = end; p != last; ++p)
        if (!IsBlank(*p))
            return CellNumber::WithUnit;
    return CellNumber::Number;
}

std::string FitParameterText(int row, double value) {
    if (value < 0 || !std::isfinite(value))
        return {};
    const auto integer = [&] {
        // The bound lies just below the largest long long, about 9.22e18, beyond which the cast
        // would be undefined. The cast truncates, so 2.9 reads "2" here but "3" in the rows using
        // "%.0f".
        return platform::formatC("%lld", value < 9e18 ? static_cast<long long>(value) : 0LL);
    };
    switch (row) {
    case 0:
    case 12:
    case 13:
        return integer();
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 10:
        return platform::formatC("%.0f", value);
    case 7:
    case 8:
        return platform::formatC("%.3f", value);
    case 9:
        return platform::formatC("%.1f", value);
    case 11:
        return platform::formatC("%.2f", value);
    default:
        return {};
    }
}

} // namespace fluctor
