// Driver P's camera commands: the exposure by shutter count, frame count or trigger count on
// both sides of each binning's frame-mode bound and at the caps, and the binning split.
#include <data-server/image-operations/camera/drivers/camera_commands.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <cmath>

namespace ostra::fuzz {
// Defined in camera_replies_fuzz.cpp and declared here by hand, so the two signatures must be kept
// the same.
int CameraRepliesOneInput(const std::uint8_t* data, std::size_t size);
} // namespace ostra::fuzz

namespace ostra::camera_commands {
namespace {

using Commands = std::vector<std::string>;

// At binnings 1 and 2 the counts agree with trunc(seconds x 9360): 0.032 s gives 299 and 0.111 s
// gives 1038. Above the bound the count is divided by it and rounded to the nearest: 0.2 s gives
// 1872 / 1040 = 1.8, sent as 2. Binnings 4 and 8 follow another scale: 0.061 s at binning 4
// expects 257, not 570.
TEST(CameraExposureCommands, ShutterOrFrameCountByBinningAndTime) {
    struct Case {
        double seconds;
        std::int32_t c;
        Commands expected;
    };
    const Case cases[] = {
        {0.032, 1, {"AMD N\r", "NMD S\r", "SHT 299\r"}},
        {0.2, 1, {"AMD N\r", "NMD F\r", "FBL 2\r"}},
        {10.0, 1, {"AMD N\r", "NMD F\r", "FBL 90\r"}},    // the cap
        {0.0001, 1, {"AMD N\r", "NMD S\r", "SHT 1\r"}},   // n = 1
        {0.0, 1, {"AMD N\r", "NMD S\r", "SHT 1\r"}},      // below 1 is sent as 1
        {0.111, 1, {"AMD N\r", "NMD S\r", "SHT 1038\r"}}, // just below the bound of 1040
        {0.1113, 1, {"AMD N\r", "NMD F\r", "FBL 1\r"}},   // n = 1041
        // binning 2: bound 520
        {0.0554, 2, {"AMD N\r", "NMD S\r", "SHT 518\r"}},
        {0.0557, 2, {"AMD N\r", "NMD F\r", "FBL 1\r"}},
        {20.0, 2, {"AMD N\r", "NMD F\r", "FBL 180\r"}},
        // binning 4: bound 261
        {0.061, 4, {"AMD N\r", "NMD S\r", "SHT 257\r"}},
        {0.0625, 4, {"AMD N\r", "NMD F\r", "FBL 2\r"}},
        {20.0, 4, {"AMD N\r", "NMD F\r", "FBL 325\r"}},
        // binning 8: bound 134
        {0.0310, 8, {"AMD N\r", "NMD S\r", "SHT 131\r"}},
        {0.0320, 8, {"AMD N\r", "NMD F\r", "FBL 2\r"}},
        {20.0, 8, {"AMD N\r", "NMD F\r", "FBL 534\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s at binning " << c.c);
        const auto commands = ExposureCommands(c.seconds, c.c, 0);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(commands.has_value());
        EXPECT_EQ(*commands, c.expected);
    }
}

// The uncapped count for 20 s would be 187200; the expected 93600 is the count for 10 s. A time
// that is not a number must end as the smallest count, since converting it to an integer is
// undefined.
TEST(CameraExposureCommands, SimKindsSendATriggerCountWithinItsLimits) {
    struct Case {
        double seconds;
        std::int32_t kind;
        const char* count;
    };
    const Case cases[] = {
        {0.032, 1, "EST 299\r"},  {0.032, 2, "EST 299\r"},      {0.0, 1, "EST 1\r"},
        {20.0, 2, "EST 93600\r"}, {std::nan(""), 1, "EST 1\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s, kind " << c.kind);
        // The trigger count does not depend on the camera binning, nor on its being known.
        const auto commands = ExposureCommands(c.seconds, 3, c.kind);
        ASSERT_TRUE(commands.has_value());
        EXPECT_EQ(*commands, (Commands{"AMD E\r", "EMD E\r", c.count}));
    }
}

// Binning 3 passes with a SIM kind but is refused with kind 0. The result is empty rather than a
// partial list, so a caller has nothing to send.
TEST(CameraExposureCommands, AnotherCameraBinningSendsNothing) {
    EXPECT_FALSE(ExposureCommands(0.032, 3, 0).has_value());
    EXPECT_FALSE(ExposureCommands(0.032, 16, 0).has_value());
}

// The camera's part is the largest of 1, 2, 4 and 8 that divides both factors, and the rest is
// left over per axis. 12 x 8 gives 4 with 3 and 2 left; 16 x 16 stops at 8 with 2 and 2 left.
TEST(CameraBinningSplit, TheCameraTakesTheEvenPartUpToEight) {
    struct Case {
        std::int32_t bx, by;
        std::int32_t c, rx, ry;
        const char* command;
    };
    const Case cases[] = {
        {2, 4, 2, 1, 2, "SMD S\rSPX 2\r"}, {3, 3, 1, 3, 3, "SMD N\r"},
        {4, 4, 4, 1, 1, "SMD S\rSPX 4\r"}, {16, 16, 8, 2, 2, "SMD S\rSPX 8\r"},
        {1, 8, 1, 1, 8, "SMD N\r"},        {12, 8, 4, 3, 2, "SMD S\rSPX 4\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bx << " x " << c.by);
        const CameraBinning split = SplitBinning(c.bx, c.by);
        EXPECT_EQ(split.c, c.c);
        EXPECT_EQ(split.rx, c.rx);
        EXPECT_EQ(split.ry, c.ry);
        EXPECT_EQ(BinningCommand(split.c), std::optional<std::string>(c.command));
        // One reply line is expected per carriage return, so switching binning on, which takes two
        // commands, needs two.
        EXPECT_EQ(ExpectedReplyLines(c.command), c.c == 1 ? 1 : 2);
    }
    EXPECT_FALSE(BinningCommand(3).has_value());
}

TEST(CameraReplies, KeptFuzzInputsHoldTheChecks) {
    int inputs = 0;
    for (const auto& file : std::filesystem::directory_iterator(
             std::filesystem::path(KYR_TEST_SOURCE_DIR) / "fuzz/corpus/camera_replies")) {
        std::ifstream in(file.path(), std::ios::binary);
        // Read in binary and by iterator, so that zeros and control bytes in a kept input reach
        // the check unchanged.
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(fuzz::CameraRepliesOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size()),
                  0)
            << file.path();
        ++inputs;
    }
    // An empty folder would run no check and still pass without this count.
    EXPECT_GT(inputs, 0);
}

} // namespace
} // namespace ostra::camera_commands
