// A box of the four-dimensional image (first and last index on every axis, both inclusive), and
// the box of the plane that a display format shows.
#pragma once

#include <cstdint>

namespace ostra {

class CDisplayFormat;
struct ImageDimensions;

struct ImageBox {
    std::uint32_t t0 = 0, t1 = 0; // stacks
    std::uint32_t z0 = 0, z1 = 0; // planes
    std::uint32_t y0 = 0, y1 = 0; // lines
    std::uint32_t x0 = 0, x1 = 0; // samples
};

// Every first index at most its last, and every last below its dimension.
bool IsBoxInside(const ImageBox& box, const ImageDimensions& dimensions);

// The format's time, plane, line and column indices all inside the image.
bool AreFormatIndicesInside(const CDisplayFormat& format, const ImageDimensions& dimensions);

// The plane of the format's plane mode: its two axes whole, the other two at the format's
// indices. False for a plane mode above 11.
bool GetDisplayedBox(ImageBox& box, const CDisplayFormat& format,
                     const ImageDimensions& dimensions);

} // namespace ostra
