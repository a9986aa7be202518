// The undo store of a pasted region.
#include <data-server/views/roi_pixel_store.h>

#include <utility>

namespace ostra {

// Keeps a mask and a pixel block of one rectangle by moving both out of the caller's containers.
// SetMask goes first, because SetPixels compares its size with the kept rectangle only while a
// mask is present. SetMask with another size runs Clear, so the old pixels cannot end up under a
// new rectangle.
void CRoiPixelStore::Clear() {
    m_mask.clear();
    m_pixels.reset();
    m_sampleTypes.clear();
    m_channels = 0;
    m_rect = {};
    m_indices = {};
}

bool CRoiPixelStore::SetMask(std::vector<std::uint8_t>& bits, std::int32_t width,
                             std::int32_t height, std::int32_t left, std::int32_t top) {
    if (width < 0 || height < 0)
        return false;
    // Zero sizes are refused through `needed`; with rows padded to 32 bits, a 33 x 10 mask needs 8
    // * 10 = 80 bytes.
    const std::int64_t needed = RoiBitStride(width) * height;
    if (needed == 0 || static_cast<std::int64_t>(bits.size()) < needed)
        return false;
    if (m_rect.width != width || m_rect.height != height)
        Clear();
    m_mask = std::exchange(bits, {});
    m_rect = {left, top, width, height};
    return true;
}

bool CRoiPixelStore::SetPixels(RegionPixelBlock& block, std::int32_t width, std::int32_t height,
                               std::int32_t left, std::int32_t top,
                               std::vector<std::int32_t>& types, std::int32_t count) {
    if (count <= 0 || !block || static_cast<std::int64_t>(types.size()) < count)
        return false;
    if (!m_mask.empty() && (m_rect.width != width || m_rect.height != height))
        return false;
    m_pixels = std::move(block);
    m_sampleTypes = std::exchange(types, {});
    // Surplus types are cut off, so that the list has exactly m_channels entries.
    m_sampleTypes.resize(static_cast<std::size_t>(count));
    m_channels = count;
    m_rect = {left, top, width, height};
    return true;
}

void CRoiPixelStore::MoveTo(std::int32_t left, std::int32_t top) {
    m_rect.left = left;
    m_rect.top = top;
}

std::vector<std::span<const std::uint8_t>> CRoiPixelStore::ChannelBuffers() const {
    if (!m_pixels)
        return {};
    return RegionPixelBuffers(m_pixels, m_sampleTypes, m_rect.ToRoiRect());
}

} // namespace ostra
