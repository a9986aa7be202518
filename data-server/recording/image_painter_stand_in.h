// CImagePainterStandIn: draws one plane of an image container in its channel colours into a
// packed 24-bit bitmap (thumbnails of a document), until the display renderer takes over. Each
// channel's 8-bit value scales its colour; the channels add up, each component capped at 255.
#pragma once

#include <data-server/files/formats/packed_bitmap.h>

#include <cstdint>
#include <memory>

namespace ostra {

class CImageContainer;

class CImagePainterStandIn {
public:
    static constexpr std::uint32_t kFormatKeepBit = 0x800;
    static constexpr std::uint32_t kFormatImage = 0x2001;

    void CopyFrom(const CImagePainterStandIn& other) { *this = other; }

    // The plane `m_plane` of time point `m_stack`, scaled to `width` x `height` by nearest
    // neighbour; null without an image, for a size outside 1 .. 8192, or when memory runs out.
    std::unique_ptr<PackedBitmap> RenderToBitmap(CImageContainer& container, std::int32_t width,
                                                 std::int32_t height) const;

    std::uint32_t m_format = kFormatImage;
    std::int32_t m_column = 0;
    std::int32_t m_line = 0;
    std::int32_t m_plane = 0;
    std::int32_t m_stack = 0;
};

} // namespace ostra
