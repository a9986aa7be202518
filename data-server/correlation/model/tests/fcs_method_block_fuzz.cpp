// Fuzz entry for the "MeasureParameters" block of correlation files: any bytes, in either form,
// read without reading past them, growing a list beyond its largest count or taking a number
// that is not finite, and what reads writes back into bytes that read to the same block.
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include "method_block_io.h"

#include <cmath>
#include <cstdint>

namespace ostra::fuzz {

namespace {

bool WithinBounds(const CFcsMeasureParameters& method) {
    return method.Correlations().GetCount() <= kFcsMaxElementCount &&
           method.Lasers().GetCount() <= kFcsMaxElementCount &&
           method.PinholeDiameters().GetCount() <= kFcsMaxElementCount &&
           method.AttenuatorPowers().GetCount() <= kFcsMaxElementCount;
}

bool SettingsFinite(const CFcsMeasureParameters& method) {
    for (const FcsMethodSetting& setting : kFcsMethodSettings)
        if (setting.real && !std::isfinite(method.Held().*setting.real))
            return false;
    return true;
}

} // namespace

int FcsMethodBlockOneInput(const std::uint8_t* data, std::size_t size) {
    const auto make = [] { return platform::makeCom<CFcsMeasureParameters>([] { return 0.0; }); };
    for (const bool text : {false, true}) {
        auto method = make();
        const bool read = testing::LoadBlock(*method, data, size, text);
        FUZZ_CHECK(WithinBounds(*method), "a list grew beyond its largest count");
        if (read) {
            FUZZ_CHECK(SettingsFinite(*method), "a setting read is not finite");
            testing::CheckBlockSettles(*method, make, text);
        }
    }
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::FcsMethodBlockOneInput(data, size);
}
#endif
