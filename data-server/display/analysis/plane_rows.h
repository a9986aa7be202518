// One row of the displayed plane of one channel, as 16-bit sample values: a stored line for the
// planes whose rows run along x, gathered through the planes, lines or stacks for the others.
#pragma once

#include <data-server/recording/image_memory_pool.h>

#include <cstdint>

namespace ostra {

class CDisplayFormat;

// The indices that fix the two axes a plane does not span.
struct PlaneIndices {
    std::int64_t t = 0;
    std::int64_t z = 0;
    std::int64_t y = 0;
    std::int64_t x = 0;
};

PlaneIndices PlaneIndicesOf(const CDisplayFormat& format);

// Row `row` runs along the plane mode's
// horizontal axis. 8-bit samples are widened, 16-bit words copied whole. False when a paged
// line cannot be locked (a gathered row reads such samples as 0).
bool ReadPlaneRow(std::uint16_t* out, ImageTable channelTable, std::int32_t channel,
                  std::int32_t sampleType, std::int32_t planeMode, std::uint32_t row,
                  std::uint32_t width, const PlaneIndices& fixed);

} // namespace ostra
