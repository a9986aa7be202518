// How a scan start readies the grab store, against fake devices: the sample width of region-mean
// and read-back scans, region means per volume, read-back vectors with and without image memory,
// read-back positions in metres and the curve length of a free-line scan. The tests play the
// grab thread themselves.
#include "scan_controller_fakes.h"

#include <hardware-control/interface/little_endian.h>
#include <hardware-control/scan/scan_controller.h>

#include <platform/automation/safe_array.h>
#include <platform/mapping/named_mapping.h>
#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <cmath>

namespace mavik {
namespace {

constexpr std::int32_t kSamplesPerLine = 8;
constexpr std::int32_t kLinesPerFrame = 4;
constexpr std::int32_t kCentre = 2048; // a read-back word of the field centre

class ScanGrabPreparationTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void SetUp() override {
        PrivateRuntimeFolderTest::SetUp();
        m_fakes = std::make_unique<scan_test::ControllerOnFakes>();
        wire::ScanRecordingRecord& r = recording().values;
        r.SamplesPerLine = kSamplesPerLine;
        r.LinesPerPlane = kLinesPerFrame;
        r.PlanesPerVolume = 1;
        r.StacksPerRecord = 1;
        r.ZoomX = r.ZoomY = 1.0;
    }
    void TearDown() override {
        m_fakes.reset();
        m_owners.clear();
        PrivateRuntimeFolderTest::TearDown();
    }

    CScanController& controller() { return *m_fakes->controller; }
    CScanRecording& recording() { return controller().Recording(); }
    CGrabBuffers& store() { return controller().GrabStore(); }

    // One acquired track with an acquired channel "Ch1" of `bits` into buffer 0.
    void addTrack(std::int32_t bits) {
        CScanTrack& track = *recording().Track(recording().TrackAdd());
        track.values.Acquire = 1;
        track.values.MultiplexOrder = 1;
        track.values.SampleObservationTime = 1e-4;
        auto& detection =
            *track.detectionChannels[static_cast<std::size_t>(track.DetectionChannelAdd())];
        detection.values.Name = "Ch1";
        detection.values.Acquire = 1;
        auto& data = *track.dataChannels[static_cast<std::size_t>(track.DataChannelAdd())];
        data.values.Name = "Ch1";
        data.values.BitsPerSample = bits;
        data.values.Acquire = 1;
        data.values.MMFIndex = 0;
    }
    // The data server's side of a buffer; returns its owner's index.
    std::size_t makeBuffer(const std::string& name, std::uint64_t bytes) {
        auto created = platform::NamedMapping::create(name, bytes);
        EXPECT_TRUE(created.ok());
        m_owners.push_back(std::move(*created));
        return m_owners.size() - 1;
    }
    float regionValue(std::size_t owner, std::int32_t volume) {
        std::array<std::byte, 4> bytes{};
        EXPECT_TRUE(m_owners[owner]->read(static_cast<std::uint64_t>(volume) * 4, bytes).ok());
        return wire::loadLittleEndian<float>(bytes.data());
    }
    // A plane of the one channel, every sample `value`, as the processor delivers it.
    void feedPlane(std::int32_t value, std::int32_t bytesPerPixel) {
        std::vector<std::byte> line(static_cast<std::size_t>(kSamplesPerLine * bytesPerPixel));
        for (std::int32_t i = 0; i < kSamplesPerLine; ++i) {
            if (bytesPerPixel == 2)
                wire::storeLittleEndian(line.data() + 2 * i, static_cast<std::uint16_t>(value));
            else
                line[static_cast<std::size_t>(i)] = static_cast<std::byte>(value);
        }
        for (std::int32_t l = 0; l < kLinesPerFrame; ++l)
            ASSERT_NE(
                store().GrabData(1, static_cast<std::int32_t>(line.size()), line.data(), nullptr),
                -1);
    }
    // Ends the run as the grab thread does: the controller's end, then the store's bracket.
    void endRun() {
        EXPECT_FALSE(controller().OnGrabEnd(true));
        EXPECT_TRUE(store().EndScan());
        m_fakes->devices.processor.grabbing = false;
    }
    // Two positions across the field, so that the free-line path exists.
    void setFreeLinePositions() {
        std::vector<std::uint8_t> bytes(32);
        const double xs[] = {-20e-6, 0.0, 20e-6, 0.0};
        for (std::size_t i = 0; i < 4; ++i)
            wire::storeLittleEndian(reinterpret_cast<std::byte*>(bytes.data()) + 8 * i, xs[i]);
        ASSERT_TRUE(controller().FreeLine().SetScannerPositions(
            platform::Variant(platform::SafeArray::fromBytes(bytes)), 2));
    }
    // A read-back line of positions of 4 bytes, Y word then X word: the dead samples of one
    // end, then every M-th position is an image sample. X of image sample j is `x0 + dx j`.
    std::vector<std::byte> readBackLine(std::int32_t x0, std::int32_t dx) {
        const scan::ScanTiming t = controller().Scanners().Timing();
        const std::int32_t multiplier = t.dead.subdivision;
        std::vector<std::byte> line(store().GetLineBytes());
        for (std::int32_t i = 0; 4 * static_cast<std::size_t>(i) + 4 <= line.size(); ++i) {
            const std::int32_t j = (i - t.dead.dead) / multiplier;
            wire::storeLittleEndian(line.data() + 4 * i, static_cast<std::uint16_t>(kCentre));
            wire::storeLittleEndian(line.data() + 4 * i + 2,
                                    static_cast<std::uint16_t>(kCentre + x0 + dx * j));
        }
        return line;
    }

    std::unique_ptr<scan_test::ControllerOnFakes> m_fakes;
    std::vector<std::unique_ptr<platform::NamedMapping>> m_owners;
};

// The data server binds only the region values of a mean-of-regions scan; the processor then
// delivers pixels as wide as the channels, which the store must take to compute the means.
TEST_F(ScanGrabPreparationTest, AMeanOfRegionsIntoRegionBuffersOnlyTakesPixelsOfItsChannelsWidth) {
    for (const std::int32_t bits : {8, 12}) {
        SCOPED_TRACE(bits);
        TearDown();
        SetUp();
        recording().values.ScanMode = 5;
        addTrack(bits);
        const std::size_t values = makeBuffer("/Temp/~MOR" + std::to_string(bits) + ".tmp", 4);
        ASSERT_TRUE(store().SetSecondaryGrabBuffer(
            4, 1, 1, 1, 1, 0, "/Temp/~MOR" + std::to_string(bits) + ".tmp", false));
        ASSERT_TRUE(controller().StartScan(5, false, false));
        const std::int32_t bytesPerPixel = bits == 12 ? 2 : 1;
        EXPECT_EQ(store().GetLineBytes(),
                  static_cast<std::uint64_t>(kSamplesPerLine * bytesPerPixel));
        feedPlane(bits == 12 ? 3000 : 200, bytesPerPixel);
        EXPECT_EQ(regionValue(values, 0), bits == 12 ? 3000.0f : 200.0f);
    }
}

// Volume 0 is all 10 and volume 1 all 20: volume 1 reports 20, not the running 15; a new scan
// starts from nothing as well.
TEST_F(ScanGrabPreparationTest, EachVolumeAndEachScanOfAMeanOfRegionsReportsItsOwnMean) {
    recording().values.ScanMode = 5;
    recording().values.TimeSeries = 1;
    recording().values.StacksPerRecord = 2;
    addTrack(8);
    const std::size_t values = makeBuffer("/Temp/~MORV.tmp", 2 * 4);
    ASSERT_TRUE(store().SetSecondaryGrabBuffer(4, 1, 1, 1, 2, 0, "/Temp/~MORV.tmp", false));

    ASSERT_TRUE(controller().StartScan(5, false, false));
    feedPlane(10, 1);
    controller().OnPlaneDone();
    controller().OnStackDone();
    feedPlane(20, 1);
    EXPECT_EQ(regionValue(values, 0), 10.0f);
    EXPECT_EQ(regionValue(values, 1), 20.0f);
    endRun();

    ASSERT_TRUE(controller().StartScan(5, false, false));
    feedPlane(30, 1);
    EXPECT_EQ(regionValue(values, 0), 30.0f);
}

// StartReadBack scans mode 9: the positions go to a line of the store's own, whether or not the
// data server bound image memory, and GetReadBackVector holds them after the scan (X, Y words).
TEST_F(ScanGrabPreparationTest, AReadBackVectorIsKeptWithOrWithoutImageMemory) {
    for (const bool imageMemory : {false, true}) {
        SCOPED_TRACE(imageMemory ? "with image memory" : "without image memory");
        TearDown();
        SetUp();
        recording().values.ScanMode = 3;
        addTrack(8);
        if (imageMemory) {
            (void)makeBuffer("/Temp/~RBV.tmp", kSamplesPerLine * kLinesPerFrame);
            ASSERT_TRUE(store().SetGrabBuffer(1, kSamplesPerLine, kLinesPerFrame, 1, 1, 0,
                                              "/Temp/~RBV.tmp", false));
        }
        ASSERT_TRUE(controller().StartScan(9, false, false));
        EXPECT_TRUE(store().IsReady());
        const auto words = static_cast<std::int32_t>(store().GetSamplesPerRawLine());
        ASSERT_GT(words, 4 * kSamplesPerLine) << "four words per sample and the dead samples";
        ASSERT_EQ(store().GetLineBytes(), static_cast<std::uint64_t>(2 * words));
        // Pair k: Y word 1000 + k, X word 3000 + k.
        std::vector<std::byte> line(static_cast<std::size_t>(2 * words));
        for (std::int32_t k = 0; k < words / 2; ++k) {
            wire::storeLittleEndian(line.data() + 4 * k, static_cast<std::uint16_t>(1000 + k));
            wire::storeLittleEndian(line.data() + 4 * k + 2, static_cast<std::uint16_t>(3000 + k));
        }
        ASSERT_NE(store().GrabData(1, 2 * words, line.data(), nullptr), -1);
        controller().OnPlaneDone();
        controller().OnStackDone();
        controller().OnRecordDone();
        endRun();

        std::int32_t count = 0;
        const platform::Variant vector = store().GetReadBackVector(count);
        ASSERT_EQ(count, words / 2);
        const platform::SafeArray* array = vector.array();
        ASSERT_NE(array, nullptr);
        const auto pairs = array->data<std::int16_t>();
        ASSERT_EQ(pairs.size(), 2 * static_cast<std::size_t>(count));
        for (std::int32_t k : {0, count - 1}) {
            EXPECT_EQ(pairs[2 * static_cast<std::size_t>(k)], 3000 + k) << "X of pair " << k;
            EXPECT_EQ(pairs[2 * static_cast<std::size_t>(k) + 1], 1000 + k) << "Y of pair " << k;
        }
    }
}

// A read-back scan (mode 6) stores where the X scanner was in metres: 100 DAC units right of
// the centre is 100 times the metres per unit of the X scanner, a fraction of a millimetre.
// The positions it keeps are what a later curve scan resamples along: its length is answered.
TEST_F(ScanGrabPreparationTest, ReadBackPositionsAreMetresAndACurveScanAnswersTheirLength) {
    recording().values.ScanMode = 6;
    addTrack(8);
    setFreeLinePositions();
    // The data server binds one line of floats, two per sample.
    const std::size_t positions = makeBuffer("/Temp/~RB.tmp", kSamplesPerLine * 8);
    ASSERT_TRUE(store().SetGrabBuffer(4, 2 * kSamplesPerLine, 1, 1, 1, 0, "/Temp/~RB.tmp", false));
    ASSERT_TRUE(controller().StartScan(6, false, false));
    const double metresPerUnit = controller().Scanners().Timing().umPerUnitX * 1e-6;
    ASSERT_GT(metresPerUnit, 0.0);
    // X runs from 100 to 100 + 10 (S - 1) units right of the centre along the samples.
    const std::vector<std::byte> line = readBackLine(100, 10);
    ASSERT_NE(store().GrabData(1, static_cast<std::int32_t>(line.size()), line.data(), nullptr),
              -1);
    std::array<std::byte, 8> first{};
    ASSERT_TRUE(m_owners[positions]->read(0, first).ok());
    const float x = wire::loadLittleEndian<float>(first.data());
    EXPECT_NEAR(x, 100 * metresPerUnit, 1e-6 * std::abs(x));
    EXPECT_LT(std::abs(x), 1e-3) << "metres, not DAC units";
    EXPECT_EQ(wire::loadLittleEndian<float>(first.data() + 4), 0.0f);
    controller().OnPlaneDone();
    controller().OnStackDone();
    controller().OnRecordDone();
    endRun();

    EXPECT_EQ(store().GetNoodleLength(), 0.0) << "no curve scan yet";
    // A free line of the same samples into an 8-bit image line.
    store().ReleaseGrabBuffers();
    (void)makeBuffer("/Temp/~FL.tmp", kSamplesPerLine);
    ASSERT_TRUE(store().SetGrabBuffer(1, kSamplesPerLine, 1, 1, 1, 0, "/Temp/~FL.tmp", false));
    recording().values.ScanMode = 7;
    ASSERT_TRUE(controller().StartScan(7, false, false));
    // The kept positions form a straight line of S - 1 steps of 10 units.
    EXPECT_NEAR(store().GetNoodleLength(), (kSamplesPerLine - 1) * 10 * metresPerUnit,
                1e-6 * (kSamplesPerLine - 1) * 10 * metresPerUnit);
}

} // namespace
} // namespace mavik
