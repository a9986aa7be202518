// Fuzz target: what the acquisition forms read of typed text: the bleach form's numbers and the
// time-series form's marker descriptions.
//
// Input: the typed text.
#include "fuzz_check.h"

#include <user-interface/scan/bleach_control_model.h>
#include <user-interface/scan/time_control_model.h>

#include <charconv>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kyr710;
    const std::string_view text = kyrfuzz::asText(data, size);
    for (const bleach::Range range : {bleach::kIterations, bleach::kScanNumber}) {
        const bleach::Entry entry = bleach::CheckEntry(text, range);
        // Blanks around the number change nothing.
        FUZZ_CHECK(bleach::CheckEntry(" " + std::string(text) + " ", range) == entry,
                   kyrfuzz::escaped(text));
        if (entry == bleach::Entry::Ignore)
            continue;
        // A number that is written lies in the range.
        std::string_view number = text;
        while (!number.empty() && (number.front() == ' ' || number.front() == '+' ||
                                   (number.front() >= '\t' && number.front() <= '\r')))
            number.remove_prefix(1);
        double value = 0;
        (void)std::from_chars(number.data(), number.data() + number.size(), value);
        const bool inside = value >= range.min && value <= range.max;
        FUZZ_CHECK(inside == (entry == bleach::Entry::Write), kyrfuzz::escaped(text));
    }

    const std::string marker = time_series::MarkerDescription(text);
    FUZZ_CHECK(text.starts_with(marker), kyrfuzz::escaped(text));
    std::size_t characters = 0;
    for (const char c : marker)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    FUZZ_CHECK(characters <= time_series::kMarkerTextLength, kyrfuzz::escaped(text));
    // A cut text ends between two characters.
    if (marker.size() < text.size()) {
        FUZZ_CHECK(characters == time_series::kMarkerTextLength, kyrfuzz::escaped(text));
        FUZZ_CHECK((static_cast<unsigned char>(text[marker.size()]) & 0xC0) != 0x80,
                   kyrfuzz::escaped(text));
    }
    return 0;
}
