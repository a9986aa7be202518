// Fuzz target: Variant conversions (VariantChangeType in the C locale).
//
// Input: any bytes. As text they are converted to every plain type; the first 8 bytes are
// also taken as a double, a currency amount and an integer, which travel to text and back.
#include "fuzz_check.h"

#include <platform/automation/variant.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using kyrfuzz::escaped;
using platform::Variant;
using platform::VarType;

constexpr VarType kPlainTypes[] = {VarType::I1,   VarType::UI1,  VarType::I2,   VarType::UI2,
                                   VarType::I4,   VarType::UI4,  VarType::R4,   VarType::R8,
                                   VarType::Cy,   VarType::Date, VarType::Bool, VarType::Bstr,
                                   VarType::Empty};

// The largest double whose 15-digit text reads back: 1.79769313486231E+308.
constexpr double kLargestReadBack = 1.79769313486231e308;

bool isConversionError(platform::HResult code) {
    return code == platform::DISP_E_TYPEMISMATCH || code == platform::DISP_E_OVERFLOW;
}

// Converts the value to every plain type: each result has the asked type or a conversion error,
// and a converted value converts on to text.
void convertEverywhere(const Variant& value, const std::string& what) {
    for (VarType target : kPlainTypes) {
        const auto converted = value.changeType(target);
        if (!converted) {
            FUZZ_CHECK(isConversionError(converted.error().code),
                       what + ": " + converted.error().message);
            continue;
        }
        FUZZ_CHECK(converted->type() == target, what);
        (void)converted->toString();
    }
}

void checkTextRoundTrips(std::string_view text) {
    const Variant value{std::string(text)};
    convertEverywhere(value, escaped(text));
    if (const auto real = value.toR8())
        FUZZ_CHECK(std::isfinite(*real), escaped(text));
    // A number read from text and written again reads back the same, to 15 digits.
    if (const auto real = value.toR8(); real && std::fabs(*real) < kLargestReadBack) {
        const auto shown = Variant(*real).toString();
        FUZZ_CHECK(shown.ok(), escaped(text));
        const auto back = Variant(*shown).toR8();
        FUZZ_CHECK(back && std::fabs(*back - *real) <= std::fabs(*real) * 1e-14 + 1e-323,
                   escaped(text) + " -> " + *shown);
    }
    if (const auto amount = value.toCurrency()) {
        const auto shown = Variant(*amount).toString();
        const auto back = Variant(*shown).toCurrency();
        FUZZ_CHECK(back && back->scaled == amount->scaled, escaped(text) + " -> " + *shown);
    }
}

void checkBinaryRoundTrips(const std::uint8_t* data, std::size_t size) {
    if (size < 8)
        return;
    std::int64_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    double real = 0;
    std::memcpy(&real, data, sizeof real);
    const std::string what = "bits " + std::to_string(bits);

    // Currency and Long go to text and back with every digit.
    const auto amount = Variant(platform::Currency{bits}).toString();
    FUZZ_CHECK(amount.ok(), what);
    const auto amountBack = Variant(*amount).toCurrency();
    FUZZ_CHECK(amountBack && amountBack->scaled == bits, what + " -> " + *amount);
    const auto integer = static_cast<std::int32_t>(bits);
    const auto integerBack = Variant(*Variant(integer).toString()).toI4();
    FUZZ_CHECK(integerBack && *integerBack == integer, what);

    convertEverywhere(Variant(real), what + " as a double");
    convertEverywhere(Variant(platform::Currency{bits}), what + " as currency");
    // Fifteen digits round the largest doubles up beyond the range, as VB does.
    if (std::isfinite(real) && std::fabs(real) < kLargestReadBack) {
        const auto shown = Variant(real).toString();
        const auto back = Variant(*shown).toR8();
        FUZZ_CHECK(back && std::fabs(*back - real) <= std::fabs(real) * 1e-14 + 1e-323,
                   what + " -> " + *shown);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkTextRoundTrips(kyrfuzz::asText(data, size));
    checkBinaryRoundTrips(data, size);
    return 0;
}
