// Replays pseudo-random call sequences through the correlation controller's fuzz entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace mavik {
namespace fuzz {
int FcsControllerOneInput(const std::uint8_t* data, std::size_t size);
} // namespace fuzz
namespace {

TEST(FcsControllerFuzzReplayTest, RandomCallSequencesRunWithoutHarm) {
    std::mt19937 random(20261217);
    for (int run = 0; run < 40; ++run) {
        std::vector<std::uint8_t> input(static_cast<std::size_t>(random() % 1024));
        for (auto& b : input) {
            b = static_cast<std::uint8_t>(random());
        }
        EXPECT_EQ(fuzz::FcsControllerOneInput(input.data(), input.size()), 0);
    }
}

} // namespace
} // namespace mavik
