// An image's channel table extended by one 8-bit channel whose lines are the rows of a mask
// laid out like the view, so that the mixing renderers draw the mask as one more channel.
#pragma once

#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/image_memory_pool.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace ostra {

// Owns the extended top table, the tables below the extra channel and, where the mask had to
// be turned, its transposed rows: one block.
class MaskChannelData {
public:
    // The extended channel table; the extra channel is the last, at index `channels` of the
    // image's own table.
    ImageTable Table() const { return m_table; }
    // The image's dimensions with the extra 8-bit channel.
    const ImageDimensions& Dimensions() const { return m_dimensions; }
    explicit operator bool() const { return m_table != nullptr; }

private:
    friend MaskChannelData BuildMaskChannelData(ImageTable, const std::uint8_t* const*,
                                                const ImageDimensions&, std::int32_t, std::int32_t,
                                                std::int32_t, std::int32_t, std::int32_t, bool);
    struct FreeDeleter {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<void, FreeDeleter> m_block;
    ImageTable m_table = nullptr;
    ImageDimensions m_dimensions;
};

// maskRows holds the view extents of the plane mode (GetViewExtents) at one byte per element:
// in plane modes 0, 1 and 2 each row is an image line; in 3, 6 and 9 the mask is transposed
// first, so that every line the extra channel exposes holds a full line of samples. Only the
// fixed indices of the view are reachable: in mode 0 and 3 the plane (time index, plane index),
// in 1 and 6 the line index of every plane of the time index, in 2 and 9 the line index of the
// plane index of every stack. Other plane modes report 0x1200701B, a block that cannot be had
// 0x13007005 (quiet when probing); both give an empty result.
MaskChannelData BuildMaskChannelData(ImageTable channels, const std::uint8_t* const* maskRows,
                                     const ImageDimensions& dimensions, std::int32_t planeMode,
                                     std::int32_t timeIndex, std::int32_t planeIndex,
                                     std::int32_t lineIndex, std::int32_t columnIndex,
                                     bool probing);

} // namespace ostra
