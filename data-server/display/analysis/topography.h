// The topography display's kernels over a height map (one height per pixel of an x,y plane, 0 for
// no height): the steepest height difference around each pixel, and the pixels on which the
// height crosses one of equally spaced levels.
#pragma once

#include <cstdint>

namespace ostra {

class CDisplayFormat;
class CImageContainer;
class CRowBuffer;

// Writes into channel 0, stack 0, plane 0 of `destination` the gradient of the same plane of
// `source`: g = max(10 x max(|E - W|, |N - S|), 7 x max(|NE - W|, |NW - SE|)) over the eight
// neighbours, 0 where the height is 0 and on the plane's border, stored as g / 10 (capped at 254)
// in 8-bit and x 16 / 10 (capped at 4064) in 12-bit destinations, divided by another 16 from
// 12-bit into 8-bit. The images may be one. Locks the destination, then the source. Reports
// 0x1200701B for a missing argument, an image without data or bad dimensions, and 0x13007005
// for a plane mode other than 0 (x,y), plane sizes that differ or a paged line that cannot be
// locked; lines written before such a failure stay written.
bool ComputeGradientImage(CImageContainer* destination, CImageContainer* source,
                          const CDisplayFormat* format, bool quiet);

// Sizes `isoLines` to the x,y plane and marks each pixel of (channel, stack, plane) with 256
// minus the number of its left, right, upper and lower neighbours whose level is lower (0 when
// none is): levels are `spacing` metres apart along z, the first at `offset`, so a raw value v
// has level trunc((v - b) / s) in z-voxel units with -s < b <= 0. Reports 0x1200701B for a
// missing argument, an image without data, bad dimensions, vz below 1e-50, spacing or offset
// that is not a number, or an index outside the image, and 0x13007005 when the output cannot
// be sized, the plane mode is not 0 or a paged line cannot be locked.
bool ComputeIsoLineImage(CRowBuffer* isoLines, const CDisplayFormat* format, CImageContainer* image,
                         std::int32_t channel, std::int32_t stack, std::int32_t plane,
                         double spacing, double offset, bool quiet);

} // namespace ostra
