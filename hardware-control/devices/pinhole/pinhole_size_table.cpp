// The size table of a pinhole.
#include <hardware-control/devices/pinhole/pinhole_size_table.h>

#include <platform/base/strings.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace mavik {

namespace {

// A decimal integer at the start of the text (after blanks); 0 when there is none.
std::int32_t integerOf(std::string_view text) {
    // from_chars does not skip leading blanks, so they have to go first.
    text = platform::trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int32_t value = 0;
    (void)std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A decimal fraction at the start of the text (after blanks), in the C locale; 0 when there is
// none.
double fractionOf(std::string_view text) {
    text = platform::trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text such as "inf" or "nan" parses as a number, so it is turned away separately.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

} // namespace

double PinholeSizeTable::at(std::int32_t value) const {
    // Limits to the whole table, not to the servo's last value: -3 reads entry 0 and 100000 reads
    // entry 1499.
    return entry[static_cast<std::size_t>(std::clamp(value, 0, kEntries - 1))];
}

PinholeSizeTable ParseSizeTable(std::string_view description, std::int32_t last,
                                double minimumShort,
                                const std::function<void(std::string_view entry)>& reportSyntax) {
    PinholeSizeTable table;
    // Keeps every index below inside the array, since all of them are limited to this value.
    // Entries above it stay 0.0.
    last = std::clamp(last, 0, PinholeSizeTable::kEntries - 1);
    for (std::int32_t k = 0; k <= last; ++k)
        table.entry[static_cast<std::size_t>(k)] = minimumShort;

    std::size_t start = 0;
    // The "<=" lets an empty description, or the end after a trailing "/", count as one empty
    // entry, which is then reported. Past the last entry the start is size + 1, which ends the
    // loop.
    while (start <= description.size()) {
        const std::size_t slash = description.find('/', start);
        const std::string_view item = description.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        start = slash == std::string_view::npos ? description.size() + 1 : slash + 1;

        const std::size_t to = item.find("to");
        const std::size_t step =
            to == std::string_view::npos ? std::string_view::npos : item.find("step", to + 2);
        const std::size_t equals = item.find('=');
        // Items act in the order written, so a later one overwrites or builds on an earlier one.
        // "2 to 4" without "step" matches neither form and is reported.
        if (to != std::string_view::npos && step != std::string_view::npos) {
            const std::int32_t from = std::clamp(integerOf(item.substr(0, to)), 0, last);
            const std::int32_t until =
                std::clamp(integerOf(item.substr(to + 2, step - to - 2)), 0, last);
            const double increment = fractionOf(item.substr(step + 4));
            // Starts at 1 because each entry reads the one before it. With 1.0 everywhere,
            // "0to10step0.5" leaves entry 0 at 1.0 and brings entry 10 to 6.0. A range whose end
            // lies below its start changes nothing.
            for (std::int32_t k = std::max(from, 1); k <= until; ++k)
                table.entry[static_cast<std::size_t>(k)] =
                    table.entry[static_cast<std::size_t>(k - 1)] + increment;
        } else if (to == std::string_view::npos && equals != std::string_view::npos) {
            const std::int32_t index = std::clamp(integerOf(item.substr(0, equals)), 0, last);
            table.entry[static_cast<std::size_t>(index)] = fractionOf(item.substr(equals + 1));
        } else if (reportSyntax) {
            reportSyntax(item);
        }
    }
    return table;
}

} // namespace mavik
