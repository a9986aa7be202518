// The channels a general mix shows, each in its colour.
#pragma once

#include <data-server/recording/image_dimensions.h>

#include <cstdint>
#include <vector>

namespace ostra {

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
