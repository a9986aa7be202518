// Opaque pixels, four a step and the rest one by one: every width sets exactly the fourth byte
// of each pixel and leaves the colour bytes and the bytes past a row's end alone.
#include <data-server/display/render/opaque_pixels.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ostra {
namespace {

const std::int32_t kOpaqueWidths[] = {0, 1, 3, 4, 5, 7, 8, 13};

std::vector<std::uint8_t> OpaqueTestBytes(std::size_t count, std::size_t seed) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>((i + seed) * 7 % 251);
    return bytes;
}

TEST(OpaquePixels, MakeOpaqueSetsOnlyTheFourthByteOfEachPixelForAnyWidth) {
    for (const std::int32_t width : kOpaqueWidths) {
        const std::int32_t height = 3;
        const std::int64_t stride = std::int64_t{width} * 4 + 8; // a gap after each row
        std::vector<std::uint8_t> bits =
            OpaqueTestBytes(static_cast<std::size_t>(stride * height), 0);
        const std::vector<std::uint8_t> before = bits;
        MakeOpaque(bits.data(), width, height, stride);
        for (std::size_t i = 0; i < bits.size(); ++i) {
            const std::int64_t inRow = static_cast<std::int64_t>(i) % stride;
            const bool alpha = inRow < std::int64_t{width} * 4 && inRow % 4 == 3;
            EXPECT_EQ(bits[i], alpha ? 0xFF : before[i]) << "width " << width << ", byte " << i;
        }
    }
}

TEST(OpaquePixels, CopyOpaqueCopiesTheColoursAndWritesNothingPastTheLastPixel) {
    for (const std::int32_t count : kOpaqueWidths) {
        const auto bytes = static_cast<std::size_t>(count) * 4;
        const std::vector<std::uint8_t> from = OpaqueTestBytes(bytes, 1);
        std::vector<std::uint8_t> to = OpaqueTestBytes(bytes + 4, 2);
        const std::vector<std::uint8_t> before = to;
        CopyOpaque(to.data(), from.data(), count);
        for (std::size_t i = 0; i < to.size(); ++i) {
            const std::uint8_t expected = i >= bytes ? before[i] : i % 4 == 3 ? 0xFF : from[i];
            EXPECT_EQ(to[i], expected) << count << " pixels, byte " << i;
        }
    }
}

} // namespace
} // namespace ostra
