// Replays pseudo-random inputs through the grab store's fuzz entry; run under the address
// sanitizer it catches any access outside a buffer.
#include <hardware-control/testing/temp_folder.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace mavik {
namespace fuzz {
int GrabBuffersOneInput(const std::uint8_t* data, std::size_t size);
} // namespace fuzz
namespace {

TEST(GrabBuffersFuzzReplayTest, RandomSetUpsAndBlocksStayInsideTheirBuffers) {
    test_support::ScopedRegistry registry;
    std::mt19937 random(20261217);
    for (int run = 0; run < 300; ++run) {
        std::vector<std::uint8_t> input(static_cast<std::size_t>(random() % 2048));
        for (auto& b : input)
            b = static_cast<std::uint8_t>(random());
        EXPECT_EQ(fuzz::GrabBuffersOneInput(input.data(), input.size()), 0);
    }
}

} // namespace
} // namespace mavik
