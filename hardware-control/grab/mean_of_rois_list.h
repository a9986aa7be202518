// Running means of grabbed samples inside a list of masked regions (the mean-of-regions scan),
// or over whole lines when the list is empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mavik {

class CMeanOfRoisList {
public:
    // Mask rows are ((right - left + 31) / 8, lowered to a multiple of 4) bytes, bottom - top
    // rows, bit k of a row (least significant first) is column left + k. False, with nothing
    // appended, for an empty rectangle or a mask shorter than that.
    bool AddRoi(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                std::span<const std::uint8_t> mask);
    void Clear();
    void ResetSums();
    std::int32_t GetNumberRois() const { return static_cast<std::int32_t>(m_rois.size()); }

    // Adds the samples of one line (frame line `frameLine`, `samples` samples of
    // `bytesPerPixel` bytes) that fall into `region`, and answers the region's running mean
    // for `channel` since the last ResetSums (0 while nothing was counted).
    float AddLine(std::int32_t region, std::int32_t channel, std::int32_t frameLine,
                  std::int32_t samples, const std::byte* line, std::int32_t bytesPerPixel);

    static std::size_t maskStride(std::int32_t width) {
        return static_cast<std::size_t>((width + 31) / 8) & ~std::size_t{3};
    }

private:
    struct Sums {
        std::vector<std::uint64_t> sum; // per channel; 64-bit so large regions cannot overflow
        std::vector<std::uint64_t> count;
        void add(std::int32_t channel, std::uint64_t s, std::uint64_t c);
        float mean(std::int32_t channel) const;
        void reset();
    };
    struct Roi {
        std::int32_t left, top, right, bottom;
        std::vector<std::uint8_t> mask;
        Sums sums;
    };
    std::vector<Roi> m_rois;
    Sums m_frame;
};

} // namespace mavik
