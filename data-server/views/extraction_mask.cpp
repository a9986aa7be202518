// The mask of a sub-stack extraction.
#include <data-server/views/extraction_mask.h>

namespace ostra {

bool CExtractionMask::SetMask(std::span<const std::uint8_t> bits, const RoiRect& rect) {
    // Cleared before any check, so a refused mask leaves the object empty instead of keeping the
    // old region.
    m_bits.clear();
    m_rect = {};
    // Widened to 64 bits before subtracting, because the difference of two 32-bit edges can
    // overflow.
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    if (width <= 0 || height <= 0)
        return false;
    const std::int64_t needed = RoiBitStride(width) * height;
    if (static_cast<std::int64_t>(bits.size()) < needed)
        return false;
    m_bits.assign(bits.begin(), bits.begin() + needed);
    m_rect = rect;
    return true;
}

bool CExtractionMask::Contains(std::int32_t x, std::int32_t y) const {
    if (m_bits.empty() || x < m_rect.left || x >= m_rect.right || y < m_rect.top ||
        y >= m_rect.bottom)
        return false;
    const std::int64_t column = x - m_rect.left;
    const std::int64_t row = y - m_rect.top;
    const std::int64_t stride = RoiBitStride(std::int64_t{m_rect.right} - m_rect.left);
    // Column 10 is bit 2 of the row's byte 1, counting bits from the lowest.
    return ((m_bits[static_cast<std::size_t>(row * stride + column / 8)] >> (column % 8)) & 1) != 0;
}

} // namespace ostra
