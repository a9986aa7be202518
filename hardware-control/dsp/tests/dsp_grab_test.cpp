// The image grab thread offline: the simulated lines, their pace, the order of the scan
// controller's callbacks, continuous runs, stops in mid-plane, and the refusals of StartGrab.

#include <hardware-control/dsp/dsp.h>
#include <hardware-control/dsp/dsp_grab.h>
#include <hardware-control/dsp/fixed_pixel_clock.h>
#include <hardware-control/dsp/tests/dsp_test_support.h>
#include <hardware-control/grab/grab_buffers.h>

#include <hardware-control/testing/fake_root.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/mapping/named_mapping.h>
#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace mavik {
namespace {

using dsp_test::eventually;

// Both sizes divide 4096 evenly, so the expected values are exact: the sawtooth rises by 256 per
// sample and the ramp by 1024 per line.
constexpr std::int32_t kSamples = 16;
constexpr std::int32_t kLines = 4;

// Reads the 16-bit sample number i, low byte first; i counts samples, not bytes.
std::uint16_t word(const std::vector<std::byte>& bytes, std::size_t i) {
    return static_cast<std::uint16_t>(std::to_integer<int>(bytes[2 * i]) |
                                      std::to_integer<int>(bytes[2 * i + 1]) << 8);
}

TEST(SimulatedLineTest, TheSawtoothDriftsWithItsOffsetAndTheSecondChannelIsTheLineRamp) {
    struct Case {
        std::int32_t bytesPerPixel, channel, line, offset;
        std::vector<int> expected;
    };
    for (const Case& c :
         {Case{2, 0, 0, 0, {0, 1024, 2048, 3072}},
          Case{2, 0, 3, 2, {2048, 3072, 0, 1024}}, // 4096 wraps to 0
          Case{2, 1, 2, 0, {2048, 2048, 2048, 2048}}, Case{1, 0, 0, 0, {0, 64, 128, 192}},
          Case{1, 0, 0, 6, {128, 192, 0, 64}}, Case{1, 1, 3, 0, {192, 192, 192, 192}}}) {
        std::vector<std::byte> line(static_cast<std::size_t>(4 * c.bytesPerPixel));
        FillSimulatedLine(line.data(), 4, c.bytesPerPixel, c.channel, c.line, 4, c.offset);
        for (std::size_t i = 0; i < 4; ++i) {
            const int value = c.bytesPerPixel == 2 ? word(line, i) : std::to_integer<int>(line[i]);
            EXPECT_EQ(value, c.expected[i]) << "bpp " << c.bytesPerPixel << " channel " << c.channel
                                            << " offset " << c.offset << " sample " << i;
        }
    }
}

TEST(SimulatedLineTest, ALineLastsAsLongAsTheRealScanWouldTake) {
    // 600 positions at 100 kHz in one direction: 12 ms per line, the period of the 83.3 Hz
    // line rate that pixel clock gives.
    EXPECT_DOUBLE_EQ(SimulatedLineSeconds(false, 600, 100000.0), 0.012);
    // In both directions the way back is used as well, so a line costs one sweep of 600 positions
    // instead of two.
    EXPECT_DOUBLE_EQ(SimulatedLineSeconds(true, 600, 100000.0), 0.006);
    // A clock of zero gives no duration at all instead of a division by zero.
    EXPECT_EQ(SimulatedLineSeconds(false, 600, 0.0), 0.0);
}

// A root that records the events the grab thread raises.
class EventRoot : public test_support::FakeRoot {
public:
    bool FireEvent(std::int32_t code, std::string_view name, std::int32_t,
                   const platform::Variant&) override {
        // The grab thread raises events while the test polls events(), so both take the lock. The
        // name is copied into a string because the view need not outlive the call.
        std::lock_guard lock(m_mutex);
        m_events.emplace_back(code, std::string(name));
        return true;
    }
    // Returns a copy, so callers can walk through the events without holding the lock while new
    // ones arrive.
    std::vector<std::pair<std::int32_t, std::string>> events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::int32_t, std::string>> m_events;
};

// Gives the tests an offline processor, a store whose two channels lie in named mappings, a root
// that collects events and a recorder for the callbacks. The grab runs on its own thread, so the
// tests wait with eventually() before they look at results.
class DspGrabTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void SetUp() override {
        PrivateRuntimeFolderTest::SetUp();
        // The offline flag and the status "Dummy" together give a processor that simulates;
        // OnlyTheOfflineProcessorSimulates changes both to get one that does not.
        root.offline = true;
        DspRow row;
        row.name = "Dsp1";
        row.status = "Dummy";
        dsp = platform::makeCom<CDsp>(row);
        bindStore(store, 1, "GRAB");
    }
    // Two 12-bit channels of `volumes` planes of kLines x kSamples, each in a mapping of its own
    // named after `tag`.
    void bindStore(CGrabBuffers& store, std::int32_t volumes, const std::string& tag) {
        const wire::GrabBufferGeometry g{2, kSamples, kLines, 1, volumes};
        for (int c = 0; c < 2; ++c) {
            const std::string name = "/Temp/~" + tag + std::to_string(c) + ".tmp";
            auto created = platform::NamedMapping::create(name, g.bufferBytes());
            ASSERT_TRUE(created.ok());
            // The fixture keeps the mappings open for the whole test. SetUp binds first, so
            // entries 0 and 1 belong to the fixture's own store, and those are the ones contents()
            // reads; mappings of later stores are appended behind them.
            owners.push_back(std::move(*created));
            ASSERT_TRUE(store.SetGrabBuffer(2, kSamples, kLines, 1, volumes, c, name, false));
            ASSERT_TRUE(store.AddChannel(0, c));
        }
        store.SetScanGeometry(kSamples, kLines, 1, volumes);
    }
    // The grab thread works with the store, the recorder and the root of this fixture, so the grab
    // is ended before the processor is released and the runtime folder is taken down.
    void TearDown() override {
        (void)dsp->AbandonGrab(5000);
        dsp.reset();
        PrivateRuntimeFolderTest::TearDown();
    }
    std::vector<std::byte> contents(int c) {
        std::vector<std::byte> bytes(owners[static_cast<std::size_t>(c)]->size());
        EXPECT_TRUE(owners[static_cast<std::size_t>(c)]->read(0, bytes).ok());
        return bytes;
    }
    // The count grows over the whole test. A test that grabs more than once therefore waits for
    // the earlier count plus one.
    int scanEnds() const {
        int n = 0;
        for (const auto& e : root.events())
            n += e.first == CDspGrab::kEventScanEnd ? 1 : 0;
        return n;
    }

    test_support::ScopedRegistry registry;
    EventRoot root;
    platform::ComPtr<CDsp> dsp;
    CGrabBuffers store;
    dsp_test::GrabCalls recorder;
    std::vector<std::unique_ptr<platform::NamedMapping>> owners;
};

TEST_F(DspGrabTest, AnOfflinePlaneHoldsTheSimulationAndEndsWithTheScanEndEvent) {
    ASSERT_TRUE(dsp->StartGrab(&store, false, &recorder));
    // The scan end event comes after the "end" callback, so once it is seen the list of calls is
    // complete and can be compared as a whole.
    ASSERT_TRUE(eventually([&] { return scanEnds() == 1; }));
    EXPECT_EQ(recorder.calls(),
              (std::vector<std::string>{"start", "plane", "stack", "record", "end"}));
    EXPECT_EQ(root.events()[0].second, "Dsp1");
    std::uint64_t bytes = 0;
    (void)store.GetTotalNumberBytesGrabbed(bytes);
    // 2 channels * 2 bytes * 16 samples * 4 lines = 256 bytes.
    EXPECT_EQ(bytes, 2u * 2 * kSamples * kLines) << "both channels' planes";

    const auto sawtooth = contents(0);
    const auto ramp = contents(1);
    for (std::size_t line = 0; line < kLines; ++line)
        for (std::size_t i = 0; i < kSamples; ++i) {
            EXPECT_EQ(word(sawtooth, line * kSamples + i), (i * 4096 / kSamples) & 0xFFF);
            EXPECT_EQ(word(ramp, line * kSamples + i), line * 4096 / kLines);
        }

    // Until the event is delivered the grab counts as running; then the next plane drifts by 8.
    EXPECT_TRUE(dsp->IsGrabbing());
    EXPECT_FALSE(dsp->StartGrab(&store, false, &recorder)) << "Grab is already running";
    // Releases the running state that made the call above fail; without it the next StartGrab
    // would be refused too.
    dsp->ClearScanActive();
    ASSERT_TRUE(dsp->StartGrab(&store, false, &recorder));
    ASSERT_TRUE(eventually([&] { return scanEnds() == 2; }));
    // A drift of 8 samples is half a period of 16, so the second plane starts at 2048.
    EXPECT_EQ(word(contents(0), 0), 8 * 4096 / kSamples);
}

TEST(SimulatedIntegratorTest, TheSignalGrowsWithTheTimeUpToTheFullScaleOfTheModesRange) {
    // The response is the time divided by the full scale of the mode, at most 1: 32 us are 0.32 of
    // the 100 us of mode 12 but fill mode 11, whose scale is 32 us. Modes 9 and 4 both end at 3.3
    // us. A time that is not a number counts as no signal.
    const struct {
        double microseconds;
        std::int32_t mode;
        double response;
    } cases[] = {
        {99.0, 12, 0.99}, {32.0, 12, 0.32},    {32.0, 11, 1.0}, {9.0, 11, 9.0 / 32.0},
        {9.0, 10, 1.0},   {1.0, 9, 1.0 / 3.3}, {50.0, 9, 1.0},  {0.5, 4, 0.5 / 3.3},
        {150.0, 15, 1.0}, {0.0, 12, 0.0},      {NAN, 12, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SimulatedIntegratorResponse(c.microseconds, c.mode), c.response, 1e-12)
            << c.microseconds << " us, mode " << c.mode;
}

TEST_F(DspGrabTest, AnOfflineFixedClockGrabScalesTheSawtoothByTheIntegratorAndTakesItsMean) {
    // Replaces the fixture's processor by one with a 40 MHz clock, whose 25 ns ticks the
    // observation time is made of.
    DspRow row;
    row.name = "Dsp1";
    row.status = "Dummy";
    row.clockMhz = 40.0;
    dsp = platform::makeCom<CDsp>(row);
    dsp->SetFixedClockDetectorSource([] { return FixedClockDetectors{}; });
    // 600 positions a line, the integrators' window of 70 %.
    DspScanParameters p{};
    p[2] = 600;
    p[3] = 1;
    p[10] = 1;
    ASSERT_TRUE(dsp->SetScanParameters(p));
    ASSERT_TRUE(dsp->SetIntegrationWindow(1, 70.0));
    const struct {
        double microseconds;
        std::int32_t mode;
        double fullScale; // the range's full scale in us
    } cases[] = {{32.0, 12, 100.0}, {32.0, 11, 32.0}, {9.0, 11, 32.0}};
    int ends = 0;
    // The pixel clock is chosen so that 70 % of its period is the wanted time: 700000 / 32 is
    // 21875 Hz, a period of 45.7 us, of which 70 % are 32 us. The setting has to be repeated in
    // each pass because a grab uses it up.
    for (const auto& c : cases) {
        (void)dsp->SetFixedPixelClockScan(700000.0 / c.microseconds, c.mode);
        // Offline too, 70 % of the clock's pixel in whole ticks: the time asked for.
        const double effective = dsp->GetSampleObservationTime() * 1e6;
        EXPECT_NEAR(effective, c.microseconds, 0.02 * c.microseconds);
        // Uses the time really reached after rounding to ticks, not the one asked for; otherwise
        // the mean would miss its tight tolerance.
        const double response = std::min(effective / c.fullScale, 1.0);
        // A scan's set-up takes the channels afresh, and with them the mean.
        store.ClearChannels();
        ASSERT_TRUE(store.AddChannel(0, 0) && store.AddChannel(0, 1));
        ASSERT_TRUE(dsp->StartGrab(&store, false, &recorder));
        ASSERT_TRUE(eventually([&] { return scanEnds() == ends + 1; }));
        ++ends;
        dsp->ClearScanActive();
        // Channel 0's lines: a whole period of the 12-bit sawtooth, each value scaled down.
        double sum = 0;
        // One line is enough for the mean, as the lines of channel 0 are alike. The drift between
        // grabs merely rotates the 16 values of a full period and leaves their sum unchanged. Each
        // value is rounded down before summing, as in whole-number pixels.
        for (std::int32_t i = 0; i < kSamples; ++i)
            sum += std::floor(static_cast<double>((i * 4096 / kSamples) & 0xFFF) * response);
        EXPECT_NEAR(dsp->GetMeanPixelValue(), sum / kSamples, 1e-9) << c.microseconds;
        EXPECT_FALSE(dsp->IsFixedPixelClock()) << "for one grab only";
    }
}

TEST_F(DspGrabTest, AContinuousScanRestartsUntilAStopThatEndsItInMidPlane) {
    ASSERT_TRUE(dsp->StartGrab(&store, true, &recorder));
    // Two finished records prove that the scan started over by itself; no scan end event may have
    // come in between.
    ASSERT_TRUE(eventually([&] { return recorder.count("record") >= 2; }));
    EXPECT_EQ(scanEnds(), 0);
    ASSERT_TRUE(dsp->StopScan());
    ASSERT_TRUE(eventually([&] { return scanEnds() == 1; }));
    const auto calls = recorder.calls();
    // Even a run stopped in mid-plane closes with the "end" callback, so a controller can rely on
    // it for its clean-up.
    EXPECT_EQ(calls.back(), "end");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "start"), 1) << "one run, restarted inside";
    EXPECT_GE(recorder.count("record"), 2);
}

// The offline processor plays a time series as the real one does: it waits the interval from
// the start of a stack (or, in delay mode, from its end) and stamps every stack with its own
// clock, so the stamps are as far apart as the stacks really were.
TEST_F(DspGrabTest, AnOfflineTimeSeriesWaitsItsIntervalAndStampsTheStacksWhenTheyRan) {
    constexpr std::int32_t kStacks = 3;
    constexpr double kInterval = 0.3;
    DspRow row;
    row.name = "Dsp1";
    row.status = "Dummy";
    row.clockMhz = 40.0; // the stamps count its ticks
    const auto clocked = platform::makeCom<CDsp>(row);
    // Both modes must keep the stamps at least one interval apart: counting from the end of a
    // stack can only lengthen the distance between two starts.
    for (const bool delayMode : {false, true}) {
        SCOPED_TRACE(delayMode ? "delay mode" : "interval mode");
        CGrabBuffers series;
        const std::string tag = delayMode ? "DELAY" : "SERIES";
        bindStore(series, kStacks, tag);
        const std::string stampName = "/Temp/~" + tag + "STAMPS.tmp";
        // The offset behind the last stamp is the size of the whole block: three doubles, which
        // are copied out in one go below.
        auto stampMemory =
            platform::NamedMapping::create(stampName, wire::timeStampOffset(kStacks));
        ASSERT_TRUE(stampMemory.ok());
        ASSERT_TRUE(series.SetTimeStampBuffer(kStacks, stampName));
        std::uint64_t mask = 0;
        std::uint64_t start = 0;
        double tick = 0.0;
        // The store gets the time base of the same processor that stamps the stacks; the stamps
        // are compared in seconds below.
        clocked->GetTimeBase(mask, start, tick);
        series.SetTimeBase(mask, start, tick);
        ASSERT_TRUE(clocked->SetTimeInterval(static_cast<float>(kInterval)));
        (void)clocked->StartScan(CDsp::kStartTimeSeries | (delayMode ? CDsp::kStartDelayMode : 0),
                                 0, kLines, 0.0);

        const int ends = scanEnds();
        // Taken before StartGrab, so the measured time encloses the whole run and is an upper
        // bound for the distance between the first and last stamp.
        const auto began = std::chrono::steady_clock::now();
        ASSERT_TRUE(clocked->StartGrab(&series, false, &recorder));
        // Between its stacks the processor shows that it waits, and how long it still waits.
        double remaining = -1.0;
        ASSERT_TRUE(eventually([&] {
            remaining = clocked->GetIntervalRemaining();
            return clocked->IsWaitingInterval();
        }));
        EXPECT_GT(remaining, 0.0);
        EXPECT_LE(remaining, kInterval);
        ASSERT_TRUE(eventually([&] { return scanEnds() == ends + 1; }));
        EXPECT_FALSE(clocked->IsWaitingInterval());
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        clocked->ClearScanActive();

        std::vector<std::byte> bytes(wire::timeStampOffset(kStacks));
        ASSERT_TRUE((*stampMemory)->read(0, bytes).ok());
        std::vector<double> stamps(kStacks);
        std::memcpy(stamps.data(), bytes.data(), bytes.size());
        // Starts at 1 because each stack is compared with the one before it. The 10 ms of slack
        // apply to the stamps alone; the total below must reach the full two waits, 2 * 0.3 = 0.6
        // s.
        for (std::int32_t v = 1; v < kStacks; ++v)
            EXPECT_GE(stamps[v] - stamps[v - 1], kInterval - 0.01) << "stack " << v;
        EXPECT_GE(took, (kStacks - 1) * kInterval);
        EXPECT_LE(stamps[kStacks - 1] - stamps[0], took) << "no stamp later than the run";
    }
    (void)clocked->AbandonGrab(5000);
}

TEST_F(DspGrabTest, OnlyTheOfflineProcessorSimulates) {
    root.offline = false;
    DspRow row;
    row.name = "Dsp1";
    row.status = "connected";
    auto real = platform::makeCom<CDsp>(row);
    ASSERT_FALSE(real->IsDummy());
    EXPECT_FALSE(real->StartGrab(&store, false, &recorder)) << "its transfer is not running";
    EXPECT_FALSE(real->IsGrabbing());
    // The refusal comes before the first callback, so the controller never sees a "start" without
    // an "end".
    EXPECT_TRUE(recorder.calls().empty());
    const auto reports = root.reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "PingPong not running"), reports.end());
}

TEST_F(DspGrabTest, AStoreWithoutImageMemoryIsRefused) {
    // No buffer was ever set in this store, so the grab is turned down before it counts as
    // running.
    CGrabBuffers empty;
    EXPECT_FALSE(dsp->StartGrab(&empty, false, &recorder));
    EXPECT_FALSE(dsp->IsGrabbing());
    const auto reports = root.reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "no MMF File"), reports.end());
}

} // namespace
} // namespace mavik
