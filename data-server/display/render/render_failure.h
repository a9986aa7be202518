// What the render drivers share when they refuse or fail: the report of an error word (quiet
// while probing) and the sample types they can draw.
#pragma once

#include <data-server/core/error_report.h>
#include <data-server/recording/image_dimensions.h>

#include <cstdint>

namespace ostra {

// Reports the code once, with the quiet flag when probing; false, so that a driver can return
// it as its result.
inline bool ReportRenderFailure(bool probing, ErrorCodeWord code) {
    ReportError(QuietIf(probing, code));
    return false;
}

// 8-bit samples and 12-bit data in 16-bit words.
inline bool IsDrawableSampleType(std::int32_t type) {
    return type == SampleType::k8Bit || type == SampleType::k12Bit;
}

} // namespace ostra
