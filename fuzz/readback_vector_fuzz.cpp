// Fuzz target: the scanner calibration's read-back vector, as another process answers it.
//
// Input: byte 0 picks the element type (some not allowed), byte 1 the axis and whether the array
// is passed by reference; the rest are the elements, packed (VARIANT elements: one type byte and
// eight value bytes each). Whatever arrives, the values read are finite and one per element, and
// the harmonics measured from them are finite numbers, and so are the phases of a correction
// that succeeds.
#include "fuzz_check.h"

#include <automation/macro-host/dialogs/scanner_calibration_steps.h>
#include <automation/macro-host/numerics/plot_series.h>

#include <platform/automation/safe_array.h>
#include <platform/automation/variant.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using platform::SafeArray;
using platform::Variant;
using platform::VarType;

constexpr VarType kTypes[] = {VarType::I1,      VarType::I2,   VarType::I4,   VarType::R4,
                              VarType::R8,      VarType::UI1,  VarType::UI2,  VarType::UI4,
                              VarType::Variant, VarType::Bstr, VarType::Bool, VarType::Cy};

std::size_t SizeOf(VarType type) {
    switch (type) {
    case VarType::I1:
    case VarType::UI1:
        return 1;
    case VarType::I2:
    case VarType::UI2:
        return 2;
    case VarType::I4:
    case VarType::UI4:
    case VarType::R4:
        return 4;
    case VarType::Variant:
        return 9;
    default: // as a double, below
        return 8;
    }
}

template <class T>
T Read(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

Variant Element(VarType type, const std::uint8_t* at) {
    switch (type) {
    case VarType::I1:
        return Variant(Read<std::int8_t>(at));
    case VarType::UI1:
        return Variant(at[0]);
    case VarType::I2:
        return Variant(Read<std::int16_t>(at));
    case VarType::UI2:
        return Variant(Read<std::uint16_t>(at));
    case VarType::I4:
        return Variant(Read<std::int32_t>(at));
    case VarType::UI4:
        return Variant(Read<std::uint32_t>(at));
    case VarType::R4:
        return Variant(Read<float>(at));
    case VarType::Variant: {
        const VarType inner = kTypes[at[0] % std::size(kTypes)];
        return inner == VarType::Variant ? Variant(Read<double>(at + 1)) : Element(inner, at + 1);
    }
    default:
        return Variant(Read<double>(at));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kyr7vba;
    if (size < 2)
        return 0;
    const VarType type = kTypes[data[0] % std::size(kTypes)];
    const int axis = data[1] & 1;
    const bool byRef = (data[1] & 2) != 0;
    const std::size_t width = SizeOf(type);
    const std::size_t count = std::min<std::size_t>((size - 2) / width, 4800);
    auto made = SafeArray::create1D(type, static_cast<std::uint32_t>(count));
    if (!made)
        return 0;
    SafeArray array = std::move(*made);
    for (std::size_t i = 0; i < count; ++i)
        (void)array.put(static_cast<std::int32_t>(i), Element(type, data + 2 + i * width));
    Variant vector(std::move(array));
    const auto values = ReadbackValues(byRef ? Variant::byRef(vector) : vector);
    if (!values)
        return 0;
    FUZZ_CHECK(values->size() == count, std::to_string(values->size()));
    for (const double v : *values)
        FUZZ_CHECK(std::isfinite(v), std::to_string(v));

    // The shortest read-back that fits the values: 1200 samples of a fast speed, or a short
    // line of the same shape.
    ReadbackTiming timing;
    timing.samples = static_cast<int>(values->size() / 2);
    timing.pixelClock = 781250;
    CPlotSeries measured;
    const auto harmonics = AnalyseReadback(measured, *values, axis, timing, 5);
    if (!harmonics)
        return 0;
    for (const HarmonicRow& h : *harmonics)
        FUZZ_CHECK(std::isfinite(h.relativeAmplitude) && std::isfinite(h.phaseError),
                   std::to_string(h.relativeAmplitude));
    auto set = InitialCoefficients(651.04, 5, DefaultScannerResponse());
    FUZZ_CHECK(set.has_value(), "the first set of the fastest speed");
    if (UpdateCoefficients(*set, *harmonics))
        for (int k = 0; k < set->count; ++k)
            FUZZ_CHECK(std::isfinite(set->rows[std::size_t(k)].phase),
                       std::to_string(set->rows[std::size_t(k)].phase));
    return 0;
}
