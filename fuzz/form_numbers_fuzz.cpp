// Fuzz target: the numbers a person types into the Scan Control form's boxes.
//
// Input: any text, read as the boxes read it: as a number, as a whole number, as a typed or a
// chosen averaging number. What must hold: a number is finite and reads back from its own
// shortest text; a whole number lies within half of the number the text holds; an averaging
// number is never negative and is written only with frame averaging, never while scanning.
#include "fuzz_check.h"

#include <platform/base/cformat.h>
#include <user-interface/scan/raster_rules.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using kyrfuzz::escaped;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> number = kyr710::NumberOf(text);
    if (number) {
        FUZZ_CHECK(std::isfinite(*number), escaped(text));
        const std::string shortest = platform::formatDoubleRoundTrip(*number);
        const std::optional<double> back = kyr710::NumberOf(shortest);
        FUZZ_CHECK(back && *back == *number, escaped(text) + " -> " + shortest);
    }
    if (const std::optional<std::int32_t> whole = kyr710::WholeNumberOf(text)) {
        FUZZ_CHECK(number.has_value(), escaped(text));
        FUZZ_CHECK(std::fabs(*number - *whole) <= 0.5, escaped(text));
    }
    for (const std::int32_t mode : {0, 1, 2, 3}) {
        FUZZ_CHECK(!kyr710::TypedAverageNumber(text, mode, true), escaped(text));
        if (const auto typed = kyr710::TypedAverageNumber(text, mode, false))
            FUZZ_CHECK(*typed >= 0 && kyr710::WholeNumberOf(text) == typed, escaped(text));
    }
    (void)kyr710::ChosenAverageNumber(text);
    return 0;
}
