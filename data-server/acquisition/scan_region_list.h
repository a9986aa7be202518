// IScanRegionList: what a recording's scan set-up uses of a list of regions of interest (the
// regions a scan is limited to, or the regions a bleach reaches): how many are enabled, their
// 1-bit mask within a scan frame, and the list as a block in memory. The overlay model
// implements it; recordings without regions hold no list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ostra {

// A frame or bounding rectangle in image pixels; right and bottom are exclusive.
struct RegionRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// The mask of regions: the bounding rectangle of the regions inside the frame and one bit per
// pixel of it, rows padded to whole 32-bit words.
struct RegionMask {
    RegionRect bounds;
    std::vector<std::byte> bits;
};

// Bytes of one mask row of `width` pixels: whole 32-bit words.
constexpr std::int32_t RegionMaskRowBytes(std::int32_t width) {
    return (width + 31) / 8 / 4 * 4;
}

class IScanRegionList {
public:
    virtual ~IScanRegionList() = default;

    virtual std::int32_t EnabledCount() const = 0;
    // Rasterises the enabled regions (`element` -1) or the `element`-th enabled region into
    // `frame`, y scaled by `scaleY`. With `withBits` false only the bounding rectangle is computed.
    // False when the mask cannot be built; an empty rectangle means the regions miss the frame.
    virtual bool MakeMask(std::int32_t element, const RegionRect& frame, double scaleY,
                          bool withBits, RegionMask& out) const = 0;
    // The elements as one block (empty for a list without elements), and back.
    virtual std::vector<std::byte> SaveToMemory() const = 0;
    virtual bool LoadFromMemory(std::span<const std::byte> block, double scaleX, double scaleY) = 0;
    virtual void DeleteAll() = 0;
    // A list of its own with the same elements.
    virtual std::shared_ptr<IScanRegionList> Clone() const = 0;
};

} // namespace ostra
