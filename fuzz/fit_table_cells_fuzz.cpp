// Fuzz target: a table cell a person typed, read as a number with an optional unit.
//
// Input: any text. What must hold: a refused text leaves the value alone; an accepted one gives
// a finite value; text over 64 characters is always refused; a whole number reads back the same
// with a unit appended.
#include "fuzz_check.h"

#include <correlation-module/fcs_control_scales.h>

#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    constexpr double kUntouched = 12345.678;
    double value = kUntouched;
    const fluctor::CellNumber result = fluctor::ReadCellNumber(text, value);
    if (result == fluctor::CellNumber::Refused) {
        FUZZ_CHECK(value == kUntouched, kyrfuzz::escaped(text));
        return 0;
    }
    FUZZ_CHECK(std::isfinite(value), kyrfuzz::escaped(text));
    FUZZ_CHECK(text.size() <= fluctor::kMaxCellText, kyrfuzz::escaped(text));
    if (result == fluctor::CellNumber::Number && text.size() + 3 <= fluctor::kMaxCellText) {
        double withUnit = 0;
        FUZZ_CHECK(fluctor::ReadCellNumber(text + " mm", withUnit) ==
                           fluctor::CellNumber::WithUnit &&
                       withUnit == value,
                   kyrfuzz::escaped(text));
    }
    return 0;
}
