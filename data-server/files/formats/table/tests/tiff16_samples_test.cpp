// The specialised sample scaling of the 16-bit TIFF import against a plain per-sample oracle.
#include <data-server/files/formats/table/tiff16_samples.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

namespace ostra {
namespace {

// The scale rule written out: right by a positive shift, left by a negative one, 12 bits kept.
std::uint16_t Expected(std::uint16_t value, int shift) {
    const unsigned scaled = shift >= 0 ? unsigned{value} >> shift : unsigned{value} << -shift;
    return static_cast<std::uint16_t>(scaled & 0x0FFF);
}

TEST(Tiff16SamplesTest, EveryShiftAndStrideMatchesThePlainRule) {
    // 37 samples: whole chunks of the vector loop and a rest for the plain one.
    // Their OR leaves bits 13 and 14 clear, which the other channels' 0xFFFF would set.
    const std::uint16_t kinds[] = {0, 1, 0x00FF, 0x0800, 0x0FFF, 0x1234, 0x8001, 0x9FF0};
    std::vector<std::uint16_t> values;
    for (std::size_t i = 0; i < 37; ++i)
        values.push_back(static_cast<std::uint16_t>(kinds[i % std::size(kinds)] ^ (i & 1)));
    for (const std::size_t step : {1u, 3u}) {
        for (int shift = kTiff16MinShift; shift <= kTiff16MaxShift; ++shift) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", shift " << shift);
            // The other channels of a chunky row hold values that must not leak into the result
            // or its OR; the target starts at an odd address, as a container line may.
            std::vector<std::uint8_t> file(2 * step * values.size(), 0xFF);
            for (std::size_t x = 0; x < values.size(); ++x) {
                file[2 * step * x] = static_cast<std::uint8_t>(values[x]);
                file[2 * step * x + 1] = static_cast<std::uint8_t>(values[x] >> 8);
            }
            std::vector<std::byte> target(2 * values.size() + 1);
            const std::uint16_t any =
                ScaleTiff16Samples(file.data(), step, values.size(), shift, target.data() + 1);
            unsigned expectedAny = 0;
            for (std::size_t x = 0; x < values.size(); ++x) {
                std::uint16_t got = 0;
                std::memcpy(&got, target.data() + 1 + 2 * x, sizeof got);
                EXPECT_EQ(got, Expected(values[x], shift)) << "value " << values[x];
                expectedAny |= values[x];
            }
            EXPECT_EQ(any, expectedAny);
        }
    }
}

} // namespace
} // namespace ostra
