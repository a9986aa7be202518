// Replays pseudo-random calibration files through the scanner files' fuzz entry; run under the
// address sanitizer it catches any access outside a buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace mavik {
namespace fuzz {
int ScannerFilesOneInput(const std::uint8_t* data, std::size_t size);
} // namespace fuzz
namespace {

TEST(ScannerFilesFuzzReplayTest, RandomCalibrationFilesAreReadWithoutHarm) {
    std::mt19937 random(1217);
    for (int run = 0; run < 200; ++run) {
        // Mostly digits, dots, signs and line ends, so that the files parse some way.
        static constexpr char kAlphabet[] = "0123456789.-+\n\n\nKFTXY_NOE ";
        std::vector<std::uint8_t> input(static_cast<std::size_t>(random() % 600));
        for (auto& b : input)
            b = random() % 4 == 0
                    ? static_cast<std::uint8_t>(random())
                    : static_cast<std::uint8_t>(kAlphabet[random() % (sizeof kAlphabet - 1)]);
        EXPECT_EQ(fuzz::ScannerFilesOneInput(input.data(), input.size()), 0);
    }
}

} // namespace
} // namespace mavik
