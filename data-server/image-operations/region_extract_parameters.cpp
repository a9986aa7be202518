// The region mask of a region extraction.
#include <data-server/image-operations/region_extract_parameters.h>

#include <new>

namespace ostra {

// Rounds up to whole 32-bit words: width 32 gives 63 >> 3 = 7, masked to 4 bytes; width 33 gives
// 8.
std::int64_t RegionExtractParameters::RowBytes(std::int64_t width) {
    return width <= 0 ? 0 : ((width + 31) >> 3) & ~std::int64_t{3};
}

bool RegionExtractParameters::Set(std::span<const std::uint8_t> bits, std::int32_t left,
                                  std::int32_t top, std::int32_t right, std::int32_t bottom) {
    // The old bits go first, so `bits` must not view this mask's own storage.
    Release();
    const std::int64_t width = std::int64_t{right} - left;
    const std::int64_t height = std::int64_t{bottom} - top;
    if (width <= 0 || height <= 0)
        return false;
    // Both factors stay below 2^32, so the product fits.
    const std::int64_t size = RowBytes(width) * height;
    if (static_cast<std::uint64_t>(size) > bits.size())
        return false;
    try {
        m_bits.assign(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(size));
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }
    // Set only once the bits are in place, which keeps rectangle and bits in step.
    m_rect = {left, top, right, bottom};
    return true;
}

bool RegionExtractParameters::CopyFrom(const RegionExtractParameters& other) {
    // Set would free the very bits it is about to copy.
    if (&other == this)
        return !IsEmpty();
    return Set(other.m_bits, other.m_rect.left, other.m_rect.top, other.m_rect.right,
               other.m_rect.bottom);
}

void RegionExtractParameters::Release() {
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(m_bits);
    m_rect = {};
}

} // namespace ostra
