// The extraction's vector loops equal their plain loops on every instruction set the processor
// runs, at every length and offset a row may have.
#include <data-server/graphics/surface/surface_kernels.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace ostra {
namespace {

// The vector kernels and their scalar counterparts get the same random input, and their whole
// output buffers must match. A forced target stays in force until the next call to
// ForceSurfaceKernelTarget, so the test goes through the runnable targets in an outer loop and the
// fixture resets the choice when a test ends. The cell index loop is also checked against a value
// worked out by hand, because comparing two loops says nothing about the bit order they share.
class SurfaceKernels : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves the test early, so the last forced target does not carry
    // over into later tests.
    void TearDown() override { ForceSurfaceKernelTarget(0); }
};

TEST_F(SurfaceKernels, InsideFlagsAndCellIndicesEqualThePlainLoopsOnEveryTarget) {
    // A fixed seed makes a failure repeat with the same data.
    std::mt19937 random(26160);
    // Must hold the largest offset plus the largest length: 7 + 190 = 197.
    constexpr std::size_t kLength = 203;
    std::vector<std::uint8_t> bytes(kLength);
    std::vector<std::uint16_t> words(kLength);
    for (std::size_t i = 0; i < kLength; ++i) {
        bytes[i] = static_cast<std::uint8_t>(random());
        words[i] = static_cast<std::uint16_t>(random() % 4096);
    }
    // The top value occurs at least once, so thresholds 254 and 255 meet a value just above and
    // one just equal. Offset 7 starts behind it; offsets 0 and 1 include it.
    bytes[3] = 255;
    words[4] = 4095;
    std::vector<std::uint8_t> rows[4];
    for (auto& row : rows) {
        row.resize(kLength);
        for (auto& f : row)
            f = static_cast<std::uint8_t>(random() % 2);
    }
    const std::vector<std::int64_t> targets = RunnableSurfaceKernelTargets();
    // With no targets the loop below would pass without comparing anything.
    ASSERT_FALSE(targets.empty());
    for (const std::int64_t target : targets) {
        ForceSurfaceKernelTarget(target);
        const char* name = SurfaceKernelTargetName(target);
        for (std::size_t offset : {0, 1, 7}) {
            // Lengths on either side of 16 and 64 reach both full blocks and leftovers; 0 must
            // write nothing.
            for (std::size_t n : {0, 1, 2, 15, 16, 17, 63, 64, 65, 190}) {
                for (const int threshold : {0, 127, 254, 255}) {
                    // The extra element is a guard: a write past n replaces its 9 and shows as a
                    // difference.
                    std::vector<std::uint8_t> want(n + 1, 9), got(n + 1, 9);
                    scalar::InsideFlags8(bytes.data() + offset, want.data(), n,
                                         static_cast<std::uint8_t>(threshold));
                    InsideFlags8(bytes.data() + offset, got.data(), n,
                                 static_cast<std::uint8_t>(threshold));
                    ASSERT_EQ(got, want) << name << " 8-bit " << n << " " << threshold;
                }
                for (const int threshold : {0, 2047, 4094, 4095}) {
                    std::vector<std::uint8_t> want(n + 1, 9), got(n + 1, 9);
                    scalar::InsideFlags16(words.data() + offset, want.data(), n,
                                          static_cast<std::uint16_t>(threshold));
                    InsideFlags16(words.data() + offset, got.data(), n,
                                  static_cast<std::uint16_t>(threshold));
                    ASSERT_EQ(got, want) << name << " 16-bit " << n << " " << threshold;
                }
                std::vector<std::uint8_t> want(n + 1, 9), got(n + 1, 9);
                scalar::CellIndices(rows[0].data() + offset, rows[1].data() + offset,
                                    rows[2].data() + offset, rows[3].data() + offset, want.data(),
                                    n);
                CellIndices(rows[0].data() + offset, rows[1].data() + offset,
                            rows[2].data() + offset, rows[3].data() + offset, got.data(), n);
                ASSERT_EQ(got, want) << name << " cells " << n;
            }
        }
    }
    // The plain loop itself: corner k is bit k.
    const std::uint8_t y0z0[2] = {1, 0}, y1z0[2] = {0, 1}, y0z1[2] = {0, 0}, y1z1[2] = {1, 1};
    // Two flags per row make one cell, so one byte holds the result. Corner k is x + 2y + 4z: y0z0
    // sets bit 0, y1z0 bit 3, y1z1 bits 6 and 7, together 0xC9.
    std::uint8_t index = 0;
    scalar::CellIndices(y0z0, y1z0, y0z1, y1z1, &index, 2);
    EXPECT_EQ(index, 0x1 | 0x8 | 0x40 | 0x80);
}

} // namespace
} // namespace ostra
