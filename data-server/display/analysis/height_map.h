// The displayed plane of one channel as a byte image of 8-bit display values, the surface that
// the 2.5-D views draw.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CDisplayFormat;
class CImageContainer;

struct HeightMap {
    std::vector<std::uint8_t> pixels; // rows back to back, stride = width
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Where the plane does not span an axis, column, line, plane and stack fix it. Each pixel is the
// channel's 8-bit display value moved up by `shift` table entries (at most 255 or 4095; the
// lowest entries repeat the first), rows and columns reversed as the format's flags of the
// plane's axes say. Reports 0x1200706C for a missing format or container, no image, bad
// dimensions, no display table or an index outside the image; 0x13007005 without memory, for a
// plane mode above 11, for the gathered plane modes (3 to 11) when channel 0 lies in paged
// memory and when a paged line cannot be locked. On failure `out` is untouched.
bool ExtractHeightMap(HeightMap& out, const CDisplayFormat* format, CImageContainer* container,
                      std::int32_t channel, std::int32_t column, std::int32_t line,
                      std::int32_t plane, std::int32_t stack, std::int32_t shift, bool quiet);

} // namespace ostra
