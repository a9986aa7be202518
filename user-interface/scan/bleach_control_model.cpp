// The bleach form's rules.
#include <user-interface/scan/bleach_control_model.h>

#include <cctype>
#include <charconv>
#include <string>

namespace kyr710::bleach {
namespace {

// Judges typed text and the button's look from the values passed in alone: the text is trimmed,
// parsed to its last character and then held against the caller's range.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

Entry CheckEntry(std::string_view text, Range range) {
    std::string_view number = Trimmed(text);
    // from_chars takes no plus sign.
    if (number.size() > 1 && number.front() == '+')
        number.remove_prefix(1);
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // "12a" stops the parser before the end and so counts as no number, as does a value too large
    // for a double.
    if (number.empty() || error != std::errc() || stop != end)
        return Entry::Ignore;
    // Both ends count: with 1 to 2048, 2048 is written and 2049 refused.
    return value >= range.min && value <= range.max ? Entry::Write : Entry::Refuse;
}

BleachButton BleachButtonOf(bool validBleachRoi, bool veltanLaserModule) {
    if (!validBleachRoi)
        return {false, false};
    if (veltanLaserModule)
        return {false, true};
    return {true, false};
}

} // namespace kyr710::bleach
