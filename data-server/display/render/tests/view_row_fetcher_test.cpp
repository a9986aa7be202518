// The view rows of the modes gathered across lines, fetched in any order and from several
// channels, against the image's own samples: rows far apart, rows that straddle the blocks
// read together, half-size pairs, plain and paged memory.
#include <data-server/display/render/row_render_frame.h>

#include <data-server/display/render/sample_line_access.h>
#include <data-server/display/render/tests/plane_mode_axes.h>
#include <data-server/display/render/tests/test_image.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace ostra {
namespace {

using testing::TestImage;

// 600 positions across and 300 rows down: rows of 600 samples are read in blocks of fewer
// than 300 rows, so the walks below cross blocks both ways.
constexpr std::uint32_t kAcross = 600;
constexpr std::uint32_t kDown = 300;

std::uint32_t fetchedPattern(std::uint32_t c, std::uint32_t x, std::uint32_t y, std::uint32_t z,
                             std::uint32_t t) {
    return (c * 1000 + x * 7 + y * 31 + z * 101 + t * 211) & (c == 0 ? 0xFFu : 0xFFFu);
}

std::uint32_t sampleOf(const std::uint8_t* row, std::int32_t bytes, std::int64_t i) {
    if (bytes == 1)
        return row[i];
    std::uint16_t word = 0;
    std::memcpy(&word, row + 2 * i, 2);
    return word;
}

struct FetchScene {
    std::int32_t mode;
    bool paged;
    bool half;
};

// Checks the samples of view row r of a channel as fetched: positions first .. first + count - 1
// of source row `source`, fixed indices 1 on the other axes.
::testing::AssertionResult rowMatches(const TestImage& image, const FetchScene& s,
                                      std::uint32_t channel, const std::uint8_t* row,
                                      std::uint32_t source, std::uint32_t first,
                                      std::uint32_t count) {
    const std::int32_t bytes = channel == 0 ? 1 : 2;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::array<std::uint32_t, 4> at{1, 1, 1, 1};
        at[static_cast<std::size_t>(testing::kPlaneModeAxes[static_cast<std::size_t>(s.mode)][0])] =
            first + i;
        at[static_cast<std::size_t>(testing::kPlaneModeAxes[static_cast<std::size_t>(s.mode)][1])] =
            source;
        const std::uint32_t expected = image.Get(channel, at[0], at[1], at[2], at[3]);
        if (sampleOf(row, bytes, i) != expected)
            return ::testing::AssertionFailure()
                   << "channel " << channel << " source row " << source << " position " << first + i
                   << ": " << sampleOf(row, bytes, i) << " for " << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST(ViewRowFetcher, GatheredRowsMatchTheImageInAnyOrderAcrossBlocks) {
    for (std::int32_t mode = 3; mode <= 11; ++mode)
        for (bool paged : {false, true})
            for (bool half : {false, true}) {
                const FetchScene s{mode, paged, half};
                SCOPED_TRACE("mode " + std::to_string(mode) + (paged ? " paged" : " plain") +
                             (half ? " half" : " full"));
                std::array<std::uint32_t, 4> sizes{2, 2, 2, 2};
                sizes[static_cast<std::size_t>(
                    testing::kPlaneModeAxes[static_cast<std::size_t>(mode)][0])] = kAcross;
                sizes[static_cast<std::size_t>(
                    testing::kPlaneModeAxes[static_cast<std::size_t>(mode)][1])] = kDown;
                TestImage image(testing::Dimensions({1, 2}, sizes[3], sizes[2], sizes[1], sizes[0]),
                                paged);
                image.Fill(fetchedPattern);
                RowRenderView view;
                view.planeMode = mode;
                view.halfSize = half;
                view.dimensions = &image.Dimensions();
                view.channels = image.Table();
                view.stack = view.plane = view.line = view.column = 1;
                // Positions 5 .. 594 (10 .. 299 at half size, two source rows per view row).
                RowRenderFrame frame;
                frame.left = 5;
                frame.visibleRight = half ? 150 : 595;
                const std::uint32_t scale = half ? 2 : 1;
                const std::uint32_t first = scale * 5;
                const std::uint32_t count = scale * static_cast<std::uint32_t>(frame.Count());
                const std::uint32_t rows = kDown / scale;

                ViewRowFetcher fetcher(view, frame, 2);
                ASSERT_TRUE(fetcher.IsReady());
                // Upwards through both channels in one slot, each row checked before the
                // next fetch; then rows far apart, a channel per slot, both checked together.
                for (std::uint32_t r = rows; r-- > 0;)
                    for (std::uint32_t channel : {0u, 1u}) {
                        const std::uint8_t* got[2] = {};
                        ASSERT_TRUE(fetcher.Fetch(static_cast<std::int32_t>(channel),
                                                  static_cast<std::int32_t>(r), got));
                        for (std::uint32_t k = 0; k < scale; ++k)
                            ASSERT_TRUE(
                                rowMatches(image, s, channel, got[k], scale * r + k, first, count));
                    }
                for (std::uint32_t step = 0; step < rows; ++step) {
                    const std::uint32_t r0 = step * 97 % rows;
                    const std::uint32_t r1 = (rows - 1 - step) * 89 % rows;
                    const std::uint8_t* got0[2] = {};
                    const std::uint8_t* got1[2] = {};
                    ASSERT_TRUE(fetcher.Fetch(0, static_cast<std::int32_t>(r0), got0, 0));
                    ASSERT_TRUE(fetcher.Fetch(1, static_cast<std::int32_t>(r1), got1, 1));
                    for (std::uint32_t k = 0; k < scale; ++k) {
                        ASSERT_TRUE(rowMatches(image, s, 0, got0[k], scale * r0 + k, first, count));
                        ASSERT_TRUE(rowMatches(image, s, 1, got1[k], scale * r1 + k, first, count));
                    }
                }
            }
}

TEST(ViewRowFetcher, RowBlocksAreReadFromPlainMemoryAndFromPagedRunsAlongLines) {
    const std::int64_t fixed[4] = {0, 0, 0, 0};
    std::vector<std::uint8_t> out(16, 0xEE);
    TestImage paged(testing::Dimensions({1}, 2, 3, 4, 5), true);
    paged.Fill(fetchedPattern);
    EXPECT_FALSE(
        ReadViewRowBlock(out.data(), ImageTables::Child(paged.Table(), 0), 7, 1, fixed, 0, 3, 0, 4))
        << "paged rows across lines: sample by sample instead";
    EXPECT_EQ(out, std::vector<std::uint8_t>(16, 0xEE));
    // Mode 6 (z across, x down) at line 2, stack 1: samples 1 .. 4 of planes 0 .. 2, each
    // plane's run of its line in one window.
    const std::int64_t line[4] = {0, 2, 0, 1};
    ASSERT_TRUE(
        ReadViewRowBlock(out.data(), ImageTables::Child(paged.Table(), 0), 6, 1, line, 0, 3, 1, 4));
    for (std::uint32_t j = 0; j < 4; ++j)
        for (std::uint32_t k = 0; k < 3; ++k)
            EXPECT_EQ(out[j * 3 + k], paged.Get(0, 1 + j, 2, k, 1)) << j << k;
    EXPECT_EQ(out[12], 0xEE);
    out.assign(16, 0xEE);
    TestImage plain(testing::Dimensions({1}, 2, 3, 4, 5), false);
    plain.Fill(fetchedPattern);
    const ImageTable stacks = ImageTables::Child(plain.Table(), 0);
    // Rows along x are read in place, not gathered; type 4 has no samples to read.
    EXPECT_FALSE(ReadViewRowBlock(out.data(), stacks, 1, 1, fixed, 0, 3, 0, 4));
    EXPECT_FALSE(ReadViewRowBlock(out.data(), stacks, 7, 4, fixed, 0, 3, 0, 4));
    EXPECT_EQ(out, std::vector<std::uint8_t>(16, 0xEE));
    // Mode 7 (z across, y down) at x 2, stack 1: rows 1 .. 3 of planes 0 .. 2.
    const std::int64_t at[4] = {2, 0, 0, 1};
    ASSERT_TRUE(ReadViewRowBlock(out.data(), stacks, 7, 1, at, 0, 3, 1, 3));
    for (std::uint32_t j = 0; j < 3; ++j)
        for (std::uint32_t k = 0; k < 3; ++k)
            EXPECT_EQ(out[j * 3 + k], plain.Get(0, 2, 1 + j, k, 1)) << j << k;
    EXPECT_EQ(out[9], 0xEE);
}

} // namespace
} // namespace ostra
