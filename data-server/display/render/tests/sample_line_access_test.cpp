// Reading and writing along y, z and t in plain and paged memory, and a paged window that
// cannot be mapped.
#include <data-server/display/render/sample_line_access.h>

#include <data-server/display/render/tests/test_image.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

using testing::TestImage;

// The mask keeps values within a byte, so one pattern serves both sample types. Each axis has its
// own step, which helps expose a mixed-up index: x 4, y 1, z 3, t 2 in channel 0 gives 784 & 0xFF
// = 16.
std::uint32_t pattern(std::uint32_t c, std::uint32_t x, std::uint32_t y, std::uint32_t z,
                      std::uint32_t t) {
    return (c * 1000 + x * 7 + y * 31 + z * 101 + t * 211) & 0xFF;
}

ImageTable stackTable(const TestImage& image, std::uint32_t c) {
    return ImageTables::Child(image.Table(), c);
}

TEST(SampleLineAccess, ReadsAndWritesAlongEveryAxisInBothMemories) {
    for (bool paged : {false, true}) {
        for (std::int32_t type : {1, 2}) {
            TestImage image(testing::Dimensions({type}, 4, 5, 6, 7), paged);
            image.Fill(pattern);
            // Each Child call goes one level down: channel, stack 2, then plane 3. Reading along
            // t, z or y starts from the table whose children are indexed by that axis.
            ImageTable stacks = stackTable(image, 0);
            ImageTable planes = ImageTables::Child(stacks, 2);
            ImageTable lines = ImageTables::Child(planes, 3);
            // One element more than the longest read. The sixth keeps its fill value, which shows
            // that a read of five does not run past its count.
            std::vector<std::uint16_t> words(6, 0xEEEE);
            std::vector<std::uint8_t> bytes(6, 0xEE);
            void* out = type == 1 ? static_cast<void*>(bytes.data()) : words.data();
            auto at = [&](int k) -> std::uint32_t { return type == 1 ? bytes[k] : words[k]; };

            ReadSamplesAlongY(out, lines, type, 4, 1, 5); // lines 1..5 at x 4, plane 3, stack 2
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(at(k), pattern(0, 4, 1 + k, 3, 2)) << paged << type;
            EXPECT_EQ(at(5), type == 1 ? 0xEEu : 0xEEEEu);
            ReadSamplesAlongZ(out, planes, type, 6, 5, 0, 5);
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(at(k), pattern(0, 6, 5, k, 2));
            ReadSamplesAlongT(out, stacks, type, 0, 2, 4, 1, 3);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(at(k), pattern(0, 0, 2, 4, 1 + k));

            // The words exceed 255, so a write that stored only the low byte would be noticed.
            const std::vector<std::uint16_t> wordsIn{0x0ABC, 0x0DEF, 0x0123};
            const std::vector<std::uint8_t> bytesIn{9, 8, 7};
            const void* in = type == 1 ? static_cast<const void*>(bytesIn.data()) : wordsIn.data();
            auto inAt = [&](int k) -> std::uint32_t { return type == 1 ? bytesIn[k] : wordsIn[k]; };
            // The three writes touch separate samples, so none overwrites another and all can be
            // checked together afterwards.
            WriteSamplesAlongY(lines, in, type, 1, 2, 3);
            WriteSamplesAlongZ(planes, in, type, 2, 0, 1, 3);
            WriteSamplesAlongT(stacks, in, type, 3, 4, 0, 1, 3);
            for (std::uint32_t k = 0; k < 3; ++k) {
                EXPECT_EQ(image.Get(0, 1, 2 + k, 3, 2), inAt(k));
                EXPECT_EQ(image.Get(0, 2, 0, 1 + k, 2), inAt(k));
                EXPECT_EQ(image.Get(0, 3, 4, 0, 1 + k), inAt(k));
            }
        }
    }
}

TEST(SampleLineAccess, UnmappablePlaneReadsZeroAndIsNotWritten) {
    // One line per plane of 0x8000 two-byte samples: every plane lies in a window of its own.
    TestImage image(testing::Dimensions({2}, 1, 10, 1, 0x8000), true);
    // Column 5 holds 1100 + z and every other column 100 + z, so a read from the wrong column is
    // off by 1000.
    image.Fill([](auto, auto x, auto, auto z, auto) { return 100 + z + (x == 5 ? 1000 : 0); });
    image.RefuseWindowAt(image.Offset(0, 0, 0, 3, 0));
    ImageTable planes = ImageTables::Child(stackTable(image, 0), 0);

    // The buffer starts non-zero, so the 0 expected for plane 3 proves that the read stored it
    // rather than skipping the element.
    std::vector<std::uint16_t> out(10, 0xEEEE);
    ReadSamplesAlongZ(out.data(), planes, 2, 5, 0, 0, 10);
    for (std::uint16_t z = 0; z < 10; ++z)
        EXPECT_EQ(out[z], z == 3 ? 0 : 1100 + z) << z;

    const std::vector<std::uint16_t> in(10, 7);
    WriteSamplesAlongZ(planes, in.data(), 2, 5, 0, 0, 10);
    // Plane 3 keeps its original 1100 + 3, while the planes after it are still written: one
    // refused window does not end the loop.
    for (std::uint32_t z = 0; z < 10; ++z)
        EXPECT_EQ(image.Get(0, 5, 0, z, 0), z == 3 ? 1103u : 7u) << z;
}

TEST(SampleLineAccess, OtherSampleTypesMoveNothing) {
    TestImage image(testing::Dimensions({1}, 1, 1, 3, 3), false);
    std::vector<std::uint32_t> out(3, 5);
    // Type 4 is neither of the two handled sample types. The buffer must keep its 5s, in contrast
    // to an unmappable window, which reads as zero.
    ReadSamplesAlongY(
        out.data(), ImageTables::Child(ImageTables::Child(stackTable(image, 0), 0), 0), 4, 0, 0, 3);
    EXPECT_EQ(out, (std::vector<std::uint32_t>{5, 5, 5}));
}

} // namespace
} // namespace ostra
