// Replays recording records at and beyond the hardware's limits through the recording
// geometry's fuzz entry; run under the undefined-behaviour sanitizer it catches any overflow
// of the geometry.
#include <hardware-control/interface/scan_setup_records.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace mavik {
namespace fuzz {
// Declared by hand, since no included header brings it in: the namespace and parameter types must
// match the definition exactly, or the test fails to link.
int RecordingGeometryOneInput(const std::uint8_t* data, std::size_t size);
} // namespace fuzz
namespace {

// The entry answers 0 for a rejected record as well as for a computed one, so a failure shows as
// an abort or a sanitizer finding, not in the result.
int replay(const std::vector<std::byte>& bytes) {
    return fuzz::RecordingGeometryOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
}

TEST(RecordingGeometryFuzzReplayTest, RecordsAtTheLimitsComputeEveryModeWithoutOverflow) {
    // Neighbouring values straddle limits: 46000 squared is 2116000000 and fits 32 bits, 46341
    // squared is 2147488281 and does not. The smallest value is written as a difference because
    // 2147483648 does not fit an int.
    constexpr std::int32_t kCounts[] = {
        0,         1,         2,          599, 600,        46000,          46341,
        229064923, 229064924, 1000000000, -1,  2147483647, -2147483647 - 1};
    constexpr double kNumbers[] = {0.0,
                                   -1.0,
                                   0.5,
                                   1.0,
                                   8.0,
                                   1e300,
                                   -1e300,
                                   1e-300,
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity()};
    // The fixed seed yields the same 2000 records on each run, so a finding can be repeated.
    // Adding or reordering draws below changes all the later records.
    std::mt19937 random(20261218);
    auto count = [&] { return kCounts[random() % std::size(kCounts)]; };
    auto number = [&] { return kNumbers[random() % std::size(kNumbers)]; };
    for (int run = 0; run < 2000; ++run) {
        wire::ScanRecordingRecord r;
        r.SamplesPerLine = count();
        r.LinesPerPlane = count();
        r.PlanesPerVolume = count();
        r.StacksPerRecord = count();
        r.Rotation = number();
        r.Sample0X = number();
        r.Sample0Y = number();
        r.ZoomX = number();
        r.ZoomY = number();
        r.PlaneSpacing = number();
        // Draws 0 to 4. ScanMode is not drawn, because the entry itself overwrites it with 0 to 9
        // for a record it accepts.
        r.SpecialScanMode = static_cast<std::int32_t>(random() % 5);
        r.TimeSeries = static_cast<std::int32_t>(random() % 2);
        EXPECT_EQ(replay(wire::writeRecord(r)), 0);
    }
}

} // namespace
} // namespace mavik
