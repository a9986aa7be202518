// The board drivers' frame delivery fuzz entry over generated inputs and the kept seeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace ostra::fuzz {
int BoardFrameDeliveryOneInput(const std::uint8_t* data, std::size_t size);
}

namespace ostra {
namespace {

TEST(BoardFrameDeliveryFuzzReplay, GeneratedAndKeptInputsHoldTheEntrysChecks) {
    // A fixed start value makes every run use the same inputs, so a failing number can be
    // repeated.
    std::uint32_t state = 777;
    for (int input = 0; input < 300; ++input) {
        std::vector<std::uint8_t> bytes(8);
        for (auto& b : bytes) {
            state = state * 1664525u + 1013904223u;
            // The top byte is used because the low bits of such a generator repeat after short
            // periods.
            b = static_cast<std::uint8_t>(state >> 24);
        }
        // The entry returns 0 on each path; the real checks are the FUZZ_CHECKs inside it.
        EXPECT_EQ(fuzz::BoardFrameDeliveryOneInput(bytes.data(), bytes.size()), 0) << input;
    }
    const std::filesystem::path corpus =
        std::filesystem::path(KYR_TEST_SOURCE_DIR) / "fuzz/corpus/board_frame_delivery";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
        EXPECT_EQ(fuzz::BoardFrameDeliveryOneInput(bytes.data(), bytes.size()), 0) << entry.path();
        ++seeds;
    }
    // Without this an empty corpus folder would pass unnoticed.
    EXPECT_GT(seeds, 0);
}

} // namespace
} // namespace ostra
