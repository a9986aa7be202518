// What the render drivers share when they refuse or fail: the report of an error word (quiet
// while probing), the sample types they can draw and the channels shown in colour.
#pragma once

#include <data-server/core/error_report.h>
#include <data-server/recording/image_dimensions.h>

#include <cstdint>
#include <vector>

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

class CDisplayFormat;

// A channel shown in a colour: the slots of the general mix in channel order.
struct ShownChannel {
    std::int32_t channel = -1;
    std::int32_t sampleType = 0;
    std::uint32_t colour = 0; // COLORREF; its grey in mono display
};
// Every channel whose colour is not 0; in mono display each colour becomes the grey of its
// components divided by the number of shown channels. False (reported, 0x1200701B) when a
// shown channel is neither 8- nor 12-bit.
bool CollectShownChannels(std::vector<ShownChannel>& out, const CDisplayFormat& format,
                          const ImageDimensions& dimensions, bool probing);

} // namespace ostra
