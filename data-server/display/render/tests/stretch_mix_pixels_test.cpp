// Line and run interpolation into colour sums: weights, rounding towards minus infinity,
// 12-bit masking and the walk over a run table.
#include <data-server/display/render/stretch_mix_pixels.h>

#include <data-server/display/render/stretch_steps.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// Entry i adds (i, 1, 0): the blue sum is the index, green counts the channels.
std::vector<std::uint16_t> indexTable(std::size_t entries) {
    std::vector<std::uint16_t> table(4 * entries, 0);
    for (std::size_t i = 0; i < entries; ++i) {
        table[4 * i] = static_cast<std::uint16_t>(i);
        table[4 * i + 1] = 1;
    }
    return table;
}

std::vector<std::uint16_t> blues(const std::vector<std::uint16_t>& sums, std::size_t n) {
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(sums[3 * i]);
    return out;
}

TEST(StretchMixPixels, LinesInterpolateWithFlooredWeights) {
    EXPECT_EQ(RunLineWeight(0, 3), 0u);
    EXPECT_EQ(RunLineWeight(1, 3), 85u);
    EXPECT_EQ(RunLineWeight(2, 3), 170u);

    const auto table = indexTable(256);
    const std::vector<std::uint8_t> a{10, 10, 200, 7};
    const std::vector<std::uint8_t> b{0, 20, 100, 7};
    std::vector<std::uint16_t> sums(12, 0);
    MixLinesRgb8(sums.data(), a.data(), b.data(), table.data(), 255, 4);
    // 10 + floor(-2550 / 256) = 0; 10 + floor(2550 / 256) = 19; 200 + floor(-25500 / 256) = 100.
    EXPECT_EQ(blues(sums, 4), (std::vector<std::uint16_t>{0, 19, 100, 7}));
    MixLinesRgb8(sums.data(), a.data(), b.data(), table.data(), 0, 4);
    EXPECT_EQ(blues(sums, 4), (std::vector<std::uint16_t>{10, 29, 300, 14}));
    EXPECT_EQ(sums[1], 2); // two mixes added
}

TEST(StretchMixPixels, WordsIndexByTheirLowTwelveBits) {
    const auto table = indexTable(4096);
    const std::vector<std::uint16_t> a{4096, 4095, 100};
    const std::vector<std::uint16_t> b{4096, 0, 0xF064};
    std::vector<std::uint16_t> sums(9, 0);
    MixLinesRgb12(sums.data(), a.data(), b.data(), table.data(), 0, 3);
    EXPECT_EQ(blues(sums, 3), (std::vector<std::uint16_t>{0, 4095, 100}));
    std::fill(sums.begin(), sums.end(), 0);
    // 100 + floor((0xF064 - 100) x 128 / 256) = 30820 = 0x7864, masked 0x864.
    MixLinesRgb12(sums.data(), a.data(), b.data(), table.data(), 128, 3);
    EXPECT_EQ(sums[6], 0x864);
}

TEST(StretchMixPixels, RunsInterpolateAlongTheLineAndEndWithTheBase) {
    const auto table = indexTable(256);
    const std::vector<std::uint8_t> line{10, 0, 20, 99};
    // Scale 2: runs of 2, inverse step 2^32 / 0x20000.
    const std::vector<std::uint32_t> doubled{2, 2, kRunTableEnd};
    std::vector<std::uint16_t> sums(3 * 5, 0);
    EXPECT_EQ(MixRunsRgb8(sums.data(), line.data(), table.data(), doubled.data(), 0x8000), 5);
    EXPECT_EQ(blues(sums, 5), (std::vector<std::uint16_t>{10, 5, 0, 10, 20}));

    // Scale 0.5: runs 1, 0, 1; a skipped sample is never the base.
    const std::vector<std::uint32_t> halved{1, 0, 1, kRunTableEnd};
    std::fill(sums.begin(), sums.end(), 0);
    EXPECT_EQ(MixRunsRgb8(sums.data(), line.data(), table.data(), halved.data(), 0x40000), 3);
    EXPECT_EQ(blues(sums, 3), (std::vector<std::uint16_t>{10, 0, 99}));

    const auto table12 = indexTable(4096);
    const std::vector<std::uint16_t> words{4096 + 7, 4096 + 9};
    const std::vector<std::uint32_t> one{1, kRunTableEnd};
    std::fill(sums.begin(), sums.end(), 0);
    EXPECT_EQ(MixRunsRgb12(sums.data(), words.data(), table12.data(), one.data(), 0x10000), 2);
    EXPECT_EQ(blues(sums, 2), (std::vector<std::uint16_t>{7, 9}));
}

} // namespace
} // namespace ostra
