// The counts a scan's end derives from the grabbed bytes: the whole time points an interrupted
// series keeps, and the cycles an endless scan did, in 64 bits.
#include <data-server/recording/scan_end_counts.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

const std::int32_t kTwoChannels[] = {1, 2}; // 3 bytes per sample

// 4 x 4 x 2 samples of two channels: 96 bytes per volume.
CScanJob::ByteCountShape Series(std::uint64_t timePoints) {
    CScanJob::ByteCountShape shape;
    shape.samples = 4;
    shape.lines = 4;
    shape.planes = 2;
    shape.timePoints = timePoints;
    shape.channelBytes = kTwoChannels;
    return shape;
}

TEST(ScanEndCounts, AnInterruptedSeriesKeepsItsWholeTimePoints) {
    struct Case {
        std::uint64_t total;
        std::uint64_t cycles;
        std::optional<std::uint64_t> kept;
    };
    const Case cases[] = {
        {96 * 4 + 50, 1, 4},        // stopped in time point 4 of 10
        {0, 1, 0},                  // stopped before the first one ended
        {96 * 9 + 95, 1, 9},        // one byte short of the whole series
        {96 * 10, 1, std::nullopt}, // complete: nothing to cut
        {96 * 25, 1, std::nullopt}, // more than one acquisition
        {96 * 3 * 4 + 1, 3, 4},     // three cycles per time point
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeptTimePoints(c.total, Series(10), c.cycles), c.kept)
            << c.total << " bytes, " << c.cycles << " cycles";
}

TEST(ScanEndCounts, AShapeWithoutBytesChangesNothing) {
    EXPECT_EQ(KeptTimePoints(100, Series(0), 1), std::nullopt);
    EXPECT_EQ(KeptTimePoints(100, CScanJob::ByteCountShape{}, 1), std::nullopt);
    EXPECT_EQ(CyclesDone(100, CScanJob::ByteCountShape{}), 0u);
}

TEST(ScanEndCounts, CyclesDoneCountWholeAcquisitionsAboveFourGigabytes) {
    // 2048 x 2048 x 64 planes x 3 bytes = 768 MiB per acquisition; 7 of them exceed 4 GiB.
    CScanJob::ByteCountShape shape = Series(1);
    shape.samples = 2048;
    shape.lines = 2048;
    shape.planes = 64;
    const std::uint64_t acquisition = 2048ull * 2048 * 64 * 3;
    EXPECT_EQ(CyclesDone(acquisition * 7 + 5, shape), 7u);
    EXPECT_EQ(CyclesDone(acquisition - 1, shape), 0u);
}

} // namespace
} // namespace ostra
