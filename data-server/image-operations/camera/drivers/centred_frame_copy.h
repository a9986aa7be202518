// CopyFrameCentred: a board driver's single-frame delivery. A frame of 8-bit samples (its first
// row, the bytes from one row to the next, its width and height) is copied into stack 0, plane 0
// of a camera channel of an image container, centred both ways: a larger frame gives its middle
// part, a smaller one lands in the middle of a zero border.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra {

class CImageContainer;

// The caller holds the container's lock. False when the frame is not one (a row longer than the
// pitch), the channel cannot take 8-bit rows (no such channel, a type other than 8 or 12 bits) or
// a row cannot be written.
bool CopyFrameCentred(CImageContainer& container, std::int32_t channel, const std::byte* first,
                      std::size_t pitch, std::int32_t width, std::int32_t height);

} // namespace ostra
