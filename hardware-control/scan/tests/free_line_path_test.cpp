// Free-line paths: the table of a straight line with its lead-in and lead-out, the refusals of
// paths the scanners cannot follow, and the controller's handling of the client's positions.
#include "scan_controller_fakes.h"

#include <hardware-control/scan/free_line_path.h>

#include <hardware-control/scan/scan_controller.h>
#include <platform/automation/dispatch_client.h>

#include <platform/automation/safe_array.h>

#include <hardware-control/testing/temp_folder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace mavik {
namespace {

using scan::ComputeFreeLinePath;
using scan::FreeLineInput;

std::int32_t xOf(std::int32_t word) {
    return word >> 16;
}

FreeLineInput input(const std::vector<CurvePoint>& points, double lineRate = 100.0) {
    FreeLineInput in;
    in.positions = points;
    const scan::DeadSamples dead = scan::ComputeDeadSamples(512);
    in.pathSamples = 512 * dead.subdivision;
    in.dead = dead.dead;
    in.lineRate = lineRate;
    in.metresPerUnit = 1e-7;
    in.offsetRangeX = 4095;
    in.offsetRangeY = 4095;
    return in;
}

// The states are what a client reads from GetReadBackState: 0 valid, 1 too fast, 2 acceleration
// too high, 3 out of range; the tests below compare with the names.
TEST(FreeLinePath, StatesAreTheNumbersClientsRead) {
    EXPECT_EQ(scan::kFreeLineValid, 0);
    EXPECT_EQ(scan::kFreeLineTooFast, 1);
    EXPECT_EQ(scan::kFreeLineAccelerationTooHigh, 2);
    EXPECT_EQ(scan::kFreeLineOutOfRange, 3);
}

TEST(FreeLinePath, TwoPointsGiveAMirroredTableOf1200WordsWithLeadInAndLeadOut) {
    const std::vector<CurvePoint> points{{-20e-6, 0.0}, {20e-6, 0.0}};
    const scan::FreeLinePath path = ComputeFreeLinePath(input(points));
    ASSERT_TRUE(path.computed);
    ASSERT_EQ(path.state, scan::kFreeLineValid);
    ASSERT_EQ(path.table.size(), 1200u); // (512 + 2 x 44) x 2
    for (std::size_t j = 0; j < 600; ++j)
        ASSERT_EQ(path.table[j], path.table[1199 - j]) << j;
    // Forward along x: the lead-in starts at rest, the lead-out goes on in the same direction
    // and comes to rest; y stays at the centre.
    const auto& s = path.samples;
    EXPECT_NEAR(s[1].x - s[0].x, (s[45].x - s[44].x) / 89.0, 1e-9);
    for (std::size_t j = 1; j < 600; ++j)
        EXPECT_GE(s[j].x, s[j - 1].x) << j;
    EXPECT_GT(s[599].x, s[555].x);
    EXPECT_LT(s[599].x - s[598].x, s[557].x - s[556].x);
    EXPECT_EQ(path.table[300] & 0xFFFF, 2048);
    EXPECT_NEAR(xOf(path.table[0]) + xOf(path.table[599]), 4096, 2); // centred
    EXPECT_EQ(path.zoom, 8.0);
    EXPECT_EQ(path.offsetX, 2047); // trunc(0 + 4095 / 2 + 0.5)
}

TEST(FreeLinePath, RefusesPathsTheScannersCannotFollow) {
    // So large that zoom 1 still leaves words beyond 4095.
    const std::vector<CurvePoint> huge{{-1e-3, 0.0}, {1e-3, 0.0}};
    EXPECT_EQ(ComputeFreeLinePath(input(huge)).state, scan::kFreeLineOutOfRange);
    EXPECT_TRUE(ComputeFreeLinePath(input(huge)).table.empty());
    // A right-angled corner drawn with points 0.25 µm apart: fine slowly, too abrupt at
    // 2000 lines/s, and too fast altogether at 5000.
    std::vector<CurvePoint> corner;
    for (int i = -20; i <= 0; ++i)
        corner.push_back({i * 0.25e-6, 0.0});
    for (int i = 1; i <= 20; ++i)
        corner.push_back({0.0, i * 0.25e-6});
    EXPECT_EQ(ComputeFreeLinePath(input(corner, 300.0)).state, scan::kFreeLineValid);
    EXPECT_EQ(ComputeFreeLinePath(input(corner, 2000.0)).state, scan::kFreeLineAccelerationTooHigh);
    EXPECT_EQ(ComputeFreeLinePath(input(corner, 5000.0)).state, scan::kFreeLineTooFast);
    // Fewer than two positions or no line rate give no path at all.
    const std::vector<CurvePoint> one{{0.0, 0.0}};
    EXPECT_FALSE(ComputeFreeLinePath(input(one)).computed);
    EXPECT_FALSE(ComputeFreeLinePath(input(huge, 1.0)).computed);
}

class FreeLineControllerTest : public ::testing::Test, protected scan_test::ControllerOnFakes {
protected:
    void SetUp() override {
        wire::ScanRecordingRecord& r = controller->Recording().values;
        r.SamplesPerLine = 512;
        r.LinesPerPlane = 1;
        r.ScanMode = 7;
        r.ZoomX = r.ZoomY = 1.0;
    }

    static platform::Variant bytesOf(const std::vector<CurvePoint>& points, std::size_t cut = 0) {
        std::vector<std::uint8_t> bytes(points.size() * 16 - cut);
        std::memcpy(bytes.data(), points.data(), bytes.size());
        return platform::Variant(platform::SafeArray::fromBytes(bytes));
    }
    // StartReadBack as another process calls it.
    bool startReadBack(std::int32_t average, bool continuous) {
        platform::ComPtr<platform::IDispatch> face(controller.get());
        auto result = platform::callByName(face, "StartReadBack", average,
                                           static_cast<std::int16_t>(continuous ? -1 : 0));
        EXPECT_TRUE(result.ok());
        return result && result->toI4().valueOr(0) != 0;
    }
    CScanTrack& addTrack() {
        CScanRecording& rec = controller->Recording();
        CScanTrack& track = *rec.Track(rec.TrackAdd());
        track.values.Acquire = 1;
        track.values.MultiplexOrder = 1;
        track.values.SampleObservationTime = 1e-5;
        auto& detection =
            *track.detectionChannels[static_cast<std::size_t>(track.DetectionChannelAdd())];
        detection.values.Name = "Ch1";
        detection.values.Acquire = 1;
        return track;
    }
};

TEST_F(FreeLineControllerTest, TheSamePositionsAreNotDownloadedAgain) {
    const std::vector<CurvePoint> points{{-2e-6, 0.0}, {2e-6, 1e-6}};
    ASSERT_TRUE(controller->FreeLine().SetScannerPositions(bytesOf(points), 2));
    ASSERT_EQ(devices.processor.valueLists.size(), 1u);
    EXPECT_EQ(controller->FreeLine().DownloadedTableSize(),
              static_cast<std::int32_t>(devices.processor.valueLists[0].size()));
    EXPECT_TRUE(controller->FreeLine().SetScannerPositions(bytesOf(points), 2));
    EXPECT_EQ(devices.processor.valueLists.size(), 1u);
    EXPECT_EQ(controller->FreeLine().GetReadBackState(), scan::kFreeLineValid);
}

TEST_F(FreeLineControllerTest, ALineOfMoreSamplesThanAFreeLineHoldsIsRefusedUnbuilt) {
    const std::vector<CurvePoint> points{{-2e-6, 0.0}, {2e-6, 1e-6}, {3e-6, -1e-6}};
    ASSERT_TRUE(controller->FreeLine().SetScannerPositions(bytesOf(points), 3));
    struct Case {
        std::int32_t samples;
        bool downloaded;
    };
    for (const Case& c : {Case{4096, true}, Case{(1 << 20) + 1, false},
                          Case{std::numeric_limits<std::int32_t>::max(), false}}) {
        SCOPED_TRACE(c.samples);
        controller->Recording().values.SamplesPerLine = c.samples;
        const std::size_t before = devices.processor.valueLists.size();
        EXPECT_EQ(controller->FreeLine().ComputeFreeLinePath(true, false), c.downloaded);
        EXPECT_EQ(devices.processor.valueLists.size(), before + (c.downloaded ? 1 : 0));
    }
}

TEST_F(FreeLineControllerTest, ScanParametersDownloadTheFreePathAgainAndFailWithIt) {
    addTrack();
    EXPECT_FALSE(controller->Frame().SendScanParameters(0, true, false, -1)) << "no path yet";
    EXPECT_TRUE(devices.processor.rotations.empty());

    const std::vector<CurvePoint> points{{-2e-6, 0.0}, {2e-6, 1e-6}};
    controller->Frame().CalculateSampleObservationTime(1, 0); // a line rate the path can follow
    ASSERT_TRUE(controller->FreeLine().SetScannerPositions(bytesOf(points), 2));
    const std::size_t downloads = devices.processor.valueLists.size();
    ASSERT_TRUE(controller->Frame().SendScanParameters(0, true, false, -1));
    EXPECT_EQ(devices.processor.valueLists.size(), downloads + 1) << "the same path, sent again";
    EXPECT_FALSE(devices.processor.rotations.empty());

    controller->Recording().values.ScanMode = 6; // read-back: the path is all there is to send
    const std::size_t rotations = devices.processor.rotations.size();
    EXPECT_TRUE(controller->Frame().SendScanParameters(0, true, false, -1));
    EXPECT_EQ(devices.processor.valueLists.size(), downloads + 2);
    EXPECT_EQ(devices.processor.rotations.size(), rotations);
}

TEST_F(FreeLineControllerTest, APathTooSharpForTheSpeedIsTriedAtLowerSpeeds) {
    addTrack();
    // A right-angled corner of points `step` metres apart, asked for at speed index 10.
    struct Case {
        double step;
        std::int32_t state;
        bool slower;
    };
    const Case cases[] = {
        {0.25e-6, scan::kFreeLineValid, false},     // gentle enough at full speed
        {25e-6, scan::kFreeLineValid, true},        // too sharp until slowed down
        {250e-6, scan::kFreeLineOutOfRange, false}, // slower does not help
    };
    for (const Case& c : cases) {
        std::vector<CurvePoint> corner;
        for (int i = -20; i <= 0; ++i)
            corner.push_back({i * c.step, 0.0});
        for (int i = 1; i <= 20; ++i)
            corner.push_back({0.0, i * c.step});
        (void)controller->FreeLine().SetScannerPositions(bytesOf(corner),
                                                         static_cast<std::int32_t>(corner.size()));
        devices.beeps = 0;
        (void)controller->Frame().CalculateSampleObservationTime(10, 0);
        EXPECT_EQ(controller->FreeLine().GetReadBackState(), c.state) << c.step;
        EXPECT_EQ(devices.beeps > 0, c.slower) << c.step;
        ASSERT_FALSE(devices.processor.speeds.empty());
        EXPECT_EQ(devices.processor.speeds.back() < 1000.0, c.slower) << c.step;
    }

    // Without positions nothing gets better when slower: the speed asked for stays.
    ASSERT_TRUE(controller->FreeLine().SetScannerPositions(platform::Variant(), 0));
    devices.beeps = 0;
    (void)controller->Frame().CalculateSampleObservationTime(10, 0);
    EXPECT_EQ(devices.beeps, 0);
    EXPECT_EQ(devices.processor.speeds.back(), 1000.0);
}

TEST_F(FreeLineControllerTest, CountsThatDoNotMatchTheArrayAreRefused) {
    const std::vector<CurvePoint> points{{-2e-6, 0.0}, {2e-6, 1e-6}};
    EXPECT_FALSE(controller->FreeLine().SetScannerPositions(bytesOf(points), -1));
    EXPECT_FALSE(controller->FreeLine().SetScannerPositions(bytesOf(points), 0x7FFFFFFF));
    EXPECT_FALSE(controller->FreeLine().SetScannerPositions(bytesOf(points), 3));
    EXPECT_FALSE(controller->FreeLine().SetScannerPositions(bytesOf(points, 1), 2));
    EXPECT_FALSE(controller->FreeLine().SetScannerPositions(platform::Variant(), 2));
    EXPECT_TRUE(devices.processor.valueLists.empty());
    EXPECT_TRUE(controller->FreeLine().SetScannerPositions(platform::Variant(), 0));
}

TEST_F(FreeLineControllerTest, ReadBackTakesOnlyTheProcessorsAveragingCounts) {
    EXPECT_FALSE(startReadBack(3, false));
    EXPECT_FALSE(startReadBack(0, false));
    EXPECT_EQ(controller->FreeLine().ReadBackAveraging(), 1);
}

TEST_F(FreeLineControllerTest, ReadBackRecordsWordPairsOfFourLinesAveragedInTheStore) {
    CScanTrack& track = addTrack();
    auto& data = *track.dataChannels[static_cast<std::size_t>(track.DataChannelAdd())];
    data.values.Name = "Ch1";
    data.values.BitsPerSample = 8; // read-back samples are words all the same
    data.values.Acquire = 1;
    track.values.SamplingMode = 2;
    track.values.SamplingMethod = 2;
    track.values.SamplingNumber = 8;
    ASSERT_TRUE(startReadBack(4, true));
    EXPECT_EQ(controller->FreeLine().ReadBackAveraging(), 4);
    EXPECT_EQ(controller->GrabStore().GetAccumulationPasses(), 4);
    const scan::DeadSamples dead = scan::ComputeDeadSamples(512);
    EXPECT_EQ(controller->GrabStore().GetSamplesPerRawLine(),
              static_cast<std::uint64_t>(4 * 512 + 8 * dead.dead / dead.subdivision));
    const auto& log = devices.processor.log;
    EXPECT_NE(std::find(log.begin(), log.end(), "format 2 1 1 1"), log.end())
        << "two bytes per sample, no averaging, no subdivision";
    EXPECT_EQ(track.values.SamplingMode, 1);
    EXPECT_EQ(track.values.SamplingNumber, 1);
}

} // namespace
} // namespace mavik

namespace mavik {
namespace fuzz {
int FreeLinePathOneInput(const std::uint8_t* data, std::size_t size);
}
namespace {

// Replays pseudo-random inputs through the fuzz entry, and positions that are no numbers.
TEST(FreeLinePathFuzzReplayTest, RandomPositionsGiveARefusalOrATableInRange) {
    std::mt19937 random(20261217);
    for (int run = 0; run < 300; ++run) {
        std::vector<std::uint8_t> input(4 + static_cast<std::size_t>(random() % 160));
        for (auto& b : input)
            b = static_cast<std::uint8_t>(random());
        // Every other run keeps the positions small so that paths are also accepted.
        if (run % 2 == 0)
            for (std::size_t i = 4; i + 8 <= input.size(); i += 8) {
                const double v = (static_cast<double>(random() % 2001) - 1000.0) * 1e-8;
                std::memcpy(&input[i], &v, sizeof v);
            }
        EXPECT_EQ(fuzz::FreeLinePathOneInput(input.data(), input.size()), 0);
    }
}

TEST(FreeLinePath, PositionsThatAreNoNumbersAreOutOfRange) {
    using scan::FreeLineInput;
    for (double bad : {std::nan(""), HUGE_VAL, 1e300}) {
        const std::vector<CurvePoint> points{{0.0, 0.0}, {bad, 0.0}};
        FreeLineInput in;
        in.positions = points;
        in.pathSamples = 512;
        in.dead = 44;
        in.lineRate = 100.0;
        in.metresPerUnit = 1e-7;
        in.offsetRangeX = in.offsetRangeY = 4095;
        const scan::FreeLinePath path = scan::ComputeFreeLinePath(in);
        EXPECT_EQ(path.state, scan::kFreeLineOutOfRange) << bad;
        EXPECT_TRUE(path.table.empty());
    }
}

// Positions near the largest double: the lead-in and lead-out run to opposite infinities and
// the centre of their box is no number. The path is out of range and its offsets stay inside
// the DACs' range.
TEST(FreeLinePath, PositionsNearTheLargestDoubleAreOutOfRange) {
    const std::vector<std::vector<CurvePoint>> paths{
        {{1e307, 0.0}, {-1e307, 0.0}},
        {{0.0, -1e307}, {0.0, 1e307}},
        {{1e306, -1e306}, {0.0, -1e307}},
    };
    for (const auto& points : paths) {
        SCOPED_TRACE(points[1].x + points[1].y);
        FreeLineInput in = input(points);
        in.pathSamples = 2;
        in.dead = 43;
        const scan::FreeLinePath path = ComputeFreeLinePath(in);
        EXPECT_TRUE(path.computed);
        EXPECT_EQ(path.state, scan::kFreeLineOutOfRange);
        EXPECT_TRUE(path.table.empty());
        for (const std::int32_t offset : {path.offsetX, path.offsetY}) {
            EXPECT_GE(offset, 1);
            EXPECT_LE(offset, 4093);
        }
    }
}

} // namespace
} // namespace mavik
