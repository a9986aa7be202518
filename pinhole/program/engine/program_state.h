// The module values of the pinhole adjustment program: one object, kept under the names the
// program's parts use them by.
#pragma once

#include <cstdint>
#include <string>

namespace irisett {

struct ProgramState {
    // Samples per scan line; every scan-line request overwrites it with the server's number.
    std::int32_t g_nSamplesPerLine = 512;
    // 1 for 8-bit samples; every scan-line request overwrites it.
    std::int32_t g_nSampleFormat = 1;
    // The largest DAC value of the detector gain: 255 for 8-bit samples, else 4095; decided
    // from the start value of g_nSampleFormat.
    std::int32_t g_nMaxDac = 255;
    // Set by the failure reports; every measuring loop ends while it is set.
    bool g_bError = false;
    // The tracks that were acquiring when the adjustment track was added: "0|2|".
    std::string g_strAcquiringTracks;
};

// The process's values.
ProgramState& Program();

} // namespace irisett
