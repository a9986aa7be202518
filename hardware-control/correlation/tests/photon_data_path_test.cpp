// The photon data path: phases counted from the stream, the engine configured as the buffers
// ask, results moved into the shared buffers slot by slot.
#include <hardware-control/correlation/photon_data_path.h>

#include <hardware-control/correlation/correlation_model_curve.h>

#include <platform/correlator/photon_word.h>
#include <platform/correlator/photon_word_encoder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace mavik {
namespace {

using platform::makePhotonWord;

// Tests the photon data path against a recording host and real named mappings. Words go in through
// ProcessPhotonChunk, which splits them among the waiting, bleaching and measuring phases by tick
// targets held in the shared counters; the host records states, signals, raw words and sample
// results. ActualizeBuffers then moves the engine's traces and curves into the mappings, where the
// tests read them back. A run needs its order kept: open the buffers, call InitCorrelators, lock
// the buffers, begin the engine run, set the measuring target, then feed.
class FakeHost : public FcsDataPathHost {
public:
    std::uint32_t FcsStatusWord() override { return statusWord; }
    // Reading the pulse clears it, so one pulse refuses one chunk.
    bool TakeOverTemperature() override { return std::exchange(overTemperaturePulse, false); }
    void SetState(enumFcsState s) override { state = s; }
    void ClearDetectorInputsReady() override { detectorInputsReady = false; }
    // The map creates a missing entry as zero, so an event that was never signalled reads as 0 in
    // the checks.
    void Signal(FcsDataPathEvent event) override { ++signals[event]; }
    void ReportError(const std::string& text) override { errors.push_back(text); }
    void FeedDisplayStatistics(const std::uint16_t*, std::int32_t count) override {
        displayWords += count;
    }
    void WriteRawData(const std::uint16_t* words, std::int32_t count) override {
        raw.insert(raw.end(), words, words + count);
    }
    bool AppendPinholeResult(double value) override {
        pinhole.push_back(value);
        return true;
    }
    bool AppendZScanResult(double value) override {
        // The value is recorded even though the answer is a failure, so a test can check both the
        // sample and the error that follows.
        zScan.push_back(value);
        return false; // the list cannot grow
    }
    bool IsMeasurementBusy() override { return busy; }
    bool IsMeasurementRunning() override { return running; }
    // Idle is the opposite of running, while busy is a separate flag that a test sets on its own.
    bool IsMeasurementIdle() override { return !running; }
    bool AreAllOperationsAborted() override { return allAborted; }
    bool IsDspDummy() override { return dummy; }
    const FcsCorrelationList& Correlations() override { return correlations; }
    const FcsCorrelationList& WorkingCorrelations() override { return correlations; }
    bool BaseLineCorrection() override { return true; }
    std::string TempRawDataFileName() override { return {}; }

    std::uint32_t statusWord = 0;
    bool overTemperaturePulse = false;
    enumFcsState state = eFcsStateReady;
    bool detectorInputsReady = true;
    std::map<FcsDataPathEvent, int> signals;
    std::vector<std::string> errors;
    std::int64_t displayWords = 0;
    std::vector<std::uint16_t> raw;
    std::vector<double> pinhole;
    std::vector<double> zScan;
    bool busy = false;
    bool running = false;
    bool allAborted = false;
    bool dummy = false;
    FcsCorrelationList correlations;
};

// The three mappings of one buffer, as the data server creates them.
struct ServerBuffer {
    std::unique_ptr<platform::NamedMapping> x, y, usage;
    std::string name(int i) const { return prefix + std::to_string(i); }
    std::string prefix;

    // The slot count is channels x positions x repeats. The x and y mappings hold `size` doubles
    // of 8 bytes for each slot, and the usage mapping holds one 4-byte count for each slot.
    ServerBuffer(const std::string& tag, std::uint64_t slots, std::uint64_t size)
        : prefix("/fcs_test_" + tag + "_") {
        x = std::move(platform::NamedMapping::create(name(0), slots * size * 8).value());
        y = std::move(platform::NamedMapping::create(name(1), slots * size * 8).value());
        usage = std::move(platform::NamedMapping::create(name(2), slots * 4).value());
    }
    double xAt(std::uint64_t i) const { return read<double>(*x, i); }
    double yAt(std::uint64_t i) const { return read<double>(*y, i); }
    std::int32_t usageAt(std::uint64_t i) const { return read<std::int32_t>(*usage, i); }

    template <class T>
    static T read(const platform::NamedMapping& mapping, std::uint64_t index) {
        // A failed read is reported with EXPECT because ASSERT cannot be used in a function that
        // returns a value. The index counts elements of T, not bytes.
        T value{};
        EXPECT_TRUE(
            mapping.read(index * sizeof(T), std::as_writable_bytes(std::span(&value, 1))).ok());
        return value;
    }
};

class PhotonDataPathTest : public ::testing::Test {
protected:
    bool open(FcsBufferKind kind, const ServerBuffer& b, std::int32_t channels,
              std::int32_t positions, std::int32_t repeats, std::int32_t size) {
        return m_path.SetBuffer(kind, channels, positions, repeats, size, b.name(0), b.name(1),
                                b.name(2));
    }
    // Starts a measuring phase of `ticks` the way the measurement worker does.
    void startRepeat(std::int64_t ticks) {
        // A failing ASSERT below leaves only this helper, not the test that called it.
        m_path.LockBuffers(true);
        m_host.running = true;
        ASSERT_EQ(m_path.Engine()->BeginRun(), platform::S_OK);
        FcsPhaseCounters& c = m_path.Counters();
        // Elapsed ticks start from zero so that the target counts from the first word of this
        // repeat.
        c.measuringElapsed = 0;
        c.measuringTarget = ticks;
    }
    void feed(const std::vector<std::uint16_t>& words) {
        // Chunks of 2048 words make the longer streams cross many chunk borders, so counts have to
        // carry over from one call to the next.
        for (std::size_t at = 0; at < words.size(); at += 2048) {
            const auto n =
                static_cast<std::int32_t>(std::min<std::size_t>(2048, words.size() - at));
            ASSERT_TRUE(m_path.ProcessPhotonChunk(words.data() + at, n));
        }
    }

    FakeHost m_host;
    platform::CriticalSection m_lock;
    // Declared last because it takes the host and the lock by reference: it is built after them
    // and destroyed before them.
    FcsPhotonDataPath m_path{m_host, m_lock};
};

// One photon of input 1 every `gap1` ticks and of input 2 every `gap2` ticks.
std::vector<std::uint16_t> regularStream(std::uint64_t ticks, std::uint64_t gap1,
                                         std::uint64_t gap2) {
    std::vector<std::uint16_t> words;
    platform::PhotonWordEncoder encoder;
    // The first photons come after one full gap, not at tick 0.
    std::uint64_t next1 = gap1, next2 = gap2;
    while (std::min(next1, next2) < ticks) {
        // The earlier of the two next photons goes first, so the encoder receives ticks in rising
        // order. With gaps of 100 and 400, tick 400 is due for both inputs and becomes a single
        // call with mask 3.
        const std::uint64_t t = std::min(next1, next2);
        unsigned inputs = 0;
        if (next1 == t) {
            inputs |= 1;
            next1 += gap1;
        }
        if (next2 == t) {
            inputs |= 2;
            next2 += gap2;
        }
        encoder.add(t, inputs, words);
    }
    // Writes out what the encoder still holds; without it the end of the stream could be missing.
    encoder.finish(words);
    return words;
}

// Independent Poisson streams with photons per tick p1 and p2.
std::vector<std::uint16_t> poissonStream(std::uint64_t ticks, double p1, double p2) {
    std::mt19937_64 random(17);
    // One stream is drawn at the summed rate and each photon is then given to input 1 with
    // probability p1 / (p1 + p2). Splitting a Poisson stream this way yields two independent
    // Poisson streams.
    std::exponential_distribution<double> gap(p1 + p2);
    std::uniform_real_distribution<double> pick(0.0, p1 + p2);
    std::vector<std::uint16_t> words;
    platform::PhotonWordEncoder encoder;
    double t = gap(random);
    std::uint64_t last = 0;
    while (t < static_cast<double>(ticks)) {
        // Times are cut down to whole ticks, so two photons may share a tick, but a tick never
        // lies before the one added last.
        const auto tick = std::max(last, static_cast<std::uint64_t>(t));
        encoder.add(tick, pick(random) < p1 ? 1u : 2u, words);
        last = tick;
        t += gap(random);
    }
    encoder.finish(words);
    return words;
}

TEST_F(PhotonDataPathTest, MeasuringTargetMetInsideAChunkFeedsOnlyTheWordsUpToIt) {
    m_host.correlations = {{1, 0}};
    ASSERT_TRUE(m_path.InitCorrelators(true));
    startRepeat(20);
    const std::vector<std::uint16_t> words(10, 0x0105); // 8 ticks each
    m_path.Counters().currentPosition = 2;
    m_path.Counters().currentRepeat = 1;
    // Nothing waits yet: the pause only takes effect once the repeat ends, when it is moved into
    // the waiting target.
    m_path.Counters().pauseTarget = 100;
    m_path.Counters().ticksLeftFloor = 500;
    EXPECT_TRUE(m_path.ProcessPhotonChunk(words.data(), 10));
    EXPECT_EQ(m_host.raw.size(), 3u); // 24 ticks: the first sum that reaches 20
    EXPECT_EQ(m_host.state, eFcsStateMeasuring);
    const FcsPhaseCounters& c = m_path.Counters();
    EXPECT_EQ(c.measuredTicks, 24);
    EXPECT_EQ(c.progressPosition, 2);
    EXPECT_EQ(c.progressRepeat, 1);
    // A target of -1 marks a phase that is not pending.
    EXPECT_EQ(c.measuringTarget, -1);
    EXPECT_EQ(c.waitingTarget, 100); // the pause becomes the next waiting phase
    EXPECT_EQ(c.pauseTarget, -1);
    EXPECT_EQ(c.ticksLeft, 500);
    // The floor goes from 500 to 400, lower by the pause of 100 ticks.
    EXPECT_EQ(c.ticksLeftFloor, 400);
    EXPECT_EQ(m_host.signals[FcsDataPathEvent::RepeatFinished], 1);
    // The display gets the whole chunk, whatever share of it the phases use.
    EXPECT_EQ(m_host.displayWords, 10);

    // The next chunk goes to the waiting phase, which cues the lighting as it nears its end.
    EXPECT_TRUE(m_path.ProcessPhotonChunk(words.data(), 10));
    EXPECT_EQ(m_host.state, eFcsStateWaiting);
    // All ten words of this chunk give 80 ticks. The seven words left over from the first chunk
    // were not added to the wait.
    EXPECT_EQ(m_path.Counters().waitingElapsed, 80);
    EXPECT_EQ(m_host.signals[FcsDataPathEvent::LightingCue], 1);
    EXPECT_EQ(m_host.raw.size(), 3u);
}

TEST_F(PhotonDataPathTest, WaitingThenBleachingThenMeasuringShareOneChunk) {
    m_host.correlations = {{1, 0}};
    ASSERT_TRUE(m_path.InitCorrelators(true));
    // The measuring target is set first but is served last: the phases run in their own order, not
    // in the order in which their targets were set.
    startRepeat(16);
    FcsPhaseCounters& c = m_path.Counters();
    c.waitingTarget = 16;
    c.bleachingTarget = 16;
    const std::vector<std::uint16_t> words(10, 0x0105);
    // Each phase needs 16 ticks, which is two words of 8. Words 1 and 2 wait, 3 and 4 bleach, 5
    // and 6 are measured, and the last four belong to no phase.
    EXPECT_TRUE(m_path.ProcessPhotonChunk(words.data(), 10));
    EXPECT_EQ(c.waitingTarget, -1);
    EXPECT_EQ(c.waitingElapsed, 0); // reset when the repeat ended in the same chunk
    EXPECT_EQ(c.bleachingElapsed, 16);
    EXPECT_EQ(c.measuringElapsed, 16);
    EXPECT_EQ(m_host.raw.size(), 2u); // words 5 and 6 of the chunk
    EXPECT_EQ(m_host.signals[FcsDataPathEvent::RepeatFinished], 1);
    EXPECT_EQ(m_host.signals[FcsDataPathEvent::LightingCue], 2);
}

TEST_F(PhotonDataPathTest, OverloadAndOverTemperatureRefuseTheChunkUncounted) {
    m_host.correlations = {{1, 0}};
    ASSERT_TRUE(m_path.InitCorrelators(true));
    startRepeat(1000);
    const std::vector<std::uint16_t> words(10, 0x0105);
    // Either bit alone is enough to refuse the chunk as an overload.
    for (const std::uint32_t bits : {0x100u, 0x80000u}) {
        m_host.statusWord = bits;
        // Set again on each pass, so that the check below shows this pass cleared it.
        m_host.detectorInputsReady = true;
        EXPECT_FALSE(m_path.ProcessPhotonChunk(words.data(), 10));
        EXPECT_EQ(m_host.state, eFcsStateOverload);
        EXPECT_FALSE(m_host.detectorInputsReady);
    }
    // The status word keeps this value for the next chunk, which is accepted, so it is the pulse
    // that refuses this one.
    m_host.statusWord = 0x200;
    m_host.overTemperaturePulse = true;
    EXPECT_FALSE(m_path.ProcessPhotonChunk(words.data(), 10));
    EXPECT_EQ(m_host.state, eFcsStateOverTemperature);
    // Three refused chunks have left the elapsed ticks at zero, and none of their words reached
    // the display.
    EXPECT_EQ(m_path.Counters().measuringElapsed, 0);
    EXPECT_EQ(m_host.displayWords, 0);
    // The pulse was taken: the next chunk counts.
    EXPECT_TRUE(m_path.ProcessPhotonChunk(words.data(), 10));
    EXPECT_EQ(m_path.Counters().measuringElapsed, 80);
    m_host.allAborted = true;
    // An abort of all operations refuses chunks even with no pulse or overload pending.
    EXPECT_FALSE(m_path.ProcessPhotonChunk(words.data(), 10));
}

TEST_F(PhotonDataPathTest, PinholeAndZScanSamplesGiveCountsPerSecond) {
    FcsPhaseCounters& c = m_path.Counters();
    // The pinhole sample needs all 100 words (800 ticks) and the z-scan sample only ten (80
    // ticks), so both are taken from the same chunk. The engine is neither configured nor started
    // here.
    c.pinholeTarget = 800;
    c.pinholeChannel = 1;
    c.zScanTarget = 80;
    c.zScanChannel = 0;
    const std::vector<std::uint16_t> words(100, makePhotonWord(5, 3)); // 8 ticks, both inputs
    EXPECT_TRUE(m_path.ProcessPhotonChunk(words.data(), 100));
    ASSERT_EQ(m_host.pinhole.size(), 1u);
    // There are 2e7 ticks in a second, so one photon in 8 ticks is 2.5 million per second.
    EXPECT_DOUBLE_EQ(m_host.pinhole[0], 2e7 / 8); // one photon per 8 ticks
    EXPECT_EQ(c.pinholeTarget, -1);
    EXPECT_EQ(m_host.signals[FcsDataPathEvent::PinholeStepDone], 1);
    EXPECT_EQ(m_host.zScan.size(), 1u);
    EXPECT_EQ(m_host.errors, std::vector<std::string>{"Out of memory for z-scan results"});
    // The step is signalled as done although its result could not be stored, so whoever waits for
    // it is not left hanging.
    EXPECT_EQ(m_host.signals[FcsDataPathEvent::ZScanStepDone], 1);
}

// Count rates of two inputs at 200000 /s and 50000 /s into the count-rate buffer.
struct SlotCase {
    FcsCorrelationList correlations;
    double channel0Rate;
    double channel1Rate;
};

TEST_F(PhotonDataPathTest, InputsLandInCountRateChannelsByFirstUse) {
    // All four lists expect the rate of input 1 in channel 0 and that of input 2 in channel 1,
    // including the lists that name input 2 first.
    for (const SlotCase& c :
         {SlotCase{{{1, 0}, {2, 0}}, 200000.0, 50000.0}, SlotCase{{{1, 2}}, 200000.0, 50000.0},
          SlotCase{{{2, 0}, {1, 0}}, 200000.0, 50000.0}, SlotCase{{{2, 1}}, 200000.0, 50000.0}}) {
        SCOPED_TRACE(c.correlations.size());
        FakeHost host;
        FcsPhotonDataPath path(host, m_lock);
        host.correlations = c.correlations;
        // Two channels, one position and two repeats make four slots of 50 points.
        ServerBuffer countRate("cr", 2 * 1 * 2, 50);
        ASSERT_TRUE(path.SetBuffer(FcsBufferKind::CountRate, 2, 1, 2, 50, countRate.name(0),
                                   countRate.name(1), countRate.name(2)));
        ASSERT_TRUE(path.InitCorrelators(true));
        path.LockBuffers(true);
        host.running = true;
        ASSERT_EQ(path.Engine()->BeginRun(), platform::S_OK);
        path.Counters().measuringTarget = 2'000'000; // 0.1 s
        // Selects the second repeat, so the results belong in slots 2 and 3 while slots 0 and 1
        // must stay empty.
        path.Counters().currentRepeat = 1;
        // Gaps of 100 and 400 ticks at 2e7 ticks per second give 200000 and 50000 photons per
        // second. The stream is longer than the target, so the repeat ends before the words do.
        const std::vector<std::uint16_t> words = regularStream(2'100'000, 100, 400);
        for (std::size_t at = 0; at < words.size(); at += 2048) {
            path.ProcessPhotonChunk(
                words.data() + at,
                static_cast<std::int32_t>(std::min<std::size_t>(2048, words.size() - at)));
        }
        ASSERT_TRUE(path.ActualizeBuffers());
        EXPECT_EQ(host.signals[FcsDataPathEvent::BuffersActualized], 1);
        // Slot (c, p = 0, r = 1) starts at ((0 x 2 + 1) x 2 + c) x 50.
        for (const int channel : {0, 1}) {
            const std::uint64_t slot = 2 + static_cast<std::uint64_t>(channel);
            ASSERT_GT(countRate.usageAt(slot), 0) << channel;
            EXPECT_EQ(countRate.usageAt(slot - 2), 0) << "repeat 0 stays empty";
            const double expected = channel == 0 ? c.channel0Rate : c.channel1Rate;
            // Checks the second point of the trace to within 2 percent, which is 4000 per second
            // for the faster input and 1000 for the slower.
            EXPECT_NEAR(countRate.yAt(slot * 50 + 1), expected, expected * 0.02) << channel;
        }
    }
}

TEST_F(PhotonDataPathTest, ChannelSeenEarlierGetsNoTracesFromALaterCorrelator) {
    // Input 2 is the second input of the first correlator and the first input of the second one,
    // so its count-rate trace could come from either.
    m_host.correlations = {{1, 2}, {2, 0}};
    ServerBuffer countRate("cr2", 2, 10);
    ASSERT_TRUE(open(FcsBufferKind::CountRate, countRate, 2, 1, 1, 10));
    ASSERT_TRUE(m_path.InitCorrelators(true));
    startRepeat(400000);
    feed(regularStream(500000, 100, 100));
    platform::ComPtr<platform::FcsCorrelator> second;
    ASSERT_EQ(m_path.Engine()->GetCorrelator(1, &second), platform::S_OK);
    std::vector<double> x(10), y(10);
    // Starts at -1 so that a count of 0 shows the call wrote it.
    std::int32_t count = -1;
    ASSERT_EQ(second->GetCountRateA(x.data(), y.data(), &count), platform::S_OK);
    EXPECT_EQ(count, 0);
    platform::ComPtr<platform::FcsCorrelator> first;
    ASSERT_EQ(m_path.Engine()->GetCorrelator(0, &first), platform::S_OK);
    // The trace of input 2 is found here, on the B side of the correlator that used it first.
    ASSERT_EQ(first->GetCountRateB(x.data(), y.data(), &count), platform::S_OK);
    EXPECT_GT(count, 0);
}

TEST_F(PhotonDataPathTest, CurvesGoToTheirCorrelatorSlotWithTheModelCurveOffline) {
    // The empty record in the middle takes no slot: the pair {1, 2} is third in the list but lands
    // in channel 1, which is why two slots are enough.
    m_host.correlations = {{1, 0}, {0, 0}, {1, 2}};
    const std::int32_t length = m_path.GetCorrelationBufferSize();
    EXPECT_EQ(length, 16 + 19 * 8);
    ServerBuffer curves("cc", 2, static_cast<std::uint64_t>(length));
    ASSERT_TRUE(open(FcsBufferKind::Correlation, curves, 2, 1, 1, length));
    ASSERT_TRUE(m_path.InitCorrelators(true));
    // With the dummy flag set the model curve is added to the measured one, and the check below
    // takes it off again.
    m_host.dummy = true;
    startRepeat(2'000'000);
    feed(poissonStream(2'100'000, 1e-2, 5e-3));
    ASSERT_TRUE(m_path.ActualizeBuffers());
    for (const std::uint64_t channel : {0u, 1u}) {
        const std::int32_t n = curves.usageAt(channel);
        ASSERT_GT(n, 100) << channel;
        ASSERT_LE(n, length);
        // Point 60 lies at level 6: bins of 2048 ticks hold enough photons for a small error.
        const double tau = curves.xAt(channel * static_cast<std::uint64_t>(length) + 60);
        const double g = curves.yAt(channel * static_cast<std::uint64_t>(length) + 60);
        const FcsCorrelationRecord record =
            channel == 0 ? FcsCorrelationRecord{1, 0} : FcsCorrelationRecord{1, 2};
        // Poisson streams correlate at 1; the model rides on it.
        EXPECT_NEAR(g - modelCorrelationCurve(record, tau), 1.0, 0.1) << channel;
    }
}

TEST(CorrelationModelCurve, StartsAtItsAmplitudeAndDecays) {
    const double cross = modelCorrelationCurve({1, 2}, 0.0);
    // At tau 0 the exponential is 1, so the factor 1 + f / (1 - f) becomes 1 / (1 - f). For the
    // cross curve this gives 1 / (1.677948221 x 0.662938276), about 0.899.
    EXPECT_NEAR(cross, 1.0 / (1.677948221 * (1 - 0.337061724)), 1e-9);
    const double auto2 = modelCorrelationCurve({2, 0}, 0.0);
    EXPECT_NEAR(auto2, 1.0 / (1.084567983 * (1 - 0.159929871)), 1e-9);
    const double auto1 = modelCorrelationCurve({1, 0}, 0.0);
    EXPECT_NEAR(auto1, 1.0 / (0.674677438 * (1 - 0.452140258)), 1e-9);
    // At tau = tau2 the second diffusion term of the cross model is halved, less its shape term.
    const double tau2 = 0.000229968;
    // The exponential is about exp(-85) here and adds practically nothing. What remains is close
    // to 0.5 / 1.677948221, about 0.297 once the shape term is included.
    const double expected = (1 + 0.337061724 / (1 - 0.337061724) * std::exp(-tau2 / 2.699e-06)) *
                            (1.0 / (2.0 * std::sqrt(1.0 + 1.0 / (10.817588454 * 10.817588454)))) /
                            1.677948221;
    EXPECT_NEAR(modelCorrelationCurve({1, 2}, tau2), expected, 1e-12);
    EXPECT_LT(modelCorrelationCurve({1, 0}, 1.0), 1e-3);
}

TEST_F(PhotonDataPathTest, ASlotNeverTakesMorePointsThanItHolds) {
    // The engine is configured for traces of 50 points, then the buffer shrinks to 5.
    m_host.correlations = {{1, 0}};
    ServerBuffer big("big", 1, 50);
    ASSERT_TRUE(open(FcsBufferKind::CountRate, big, 1, 1, 1, 50));
    ASSERT_TRUE(m_path.InitCorrelators(true));
    ServerBuffer small("small", 2, 5);
    // The engine is not configured again after this, so it still produces traces for 50 points
    // while a slot now holds 5.
    ASSERT_TRUE(open(FcsBufferKind::CountRate, small, 1, 1, 2, 5));
    startRepeat(2'000'000);
    feed(regularStream(2'100'000, 100, 100));
    ASSERT_TRUE(m_path.ActualizeBuffers());
    EXPECT_EQ(small.usageAt(0), 5);
    // Slot 0 covers elements 0 to 4, so element 5 is where a longer copy would first spill into
    // slot 1.
    EXPECT_EQ(small.xAt(5), 0.0); // the next slot is untouched
    EXPECT_EQ(small.usageAt(1), 0);
}

TEST_F(PhotonDataPathTest, BuffersRefuseChangesDuringAMeasurementAndBadDimensions) {
    ServerBuffer buffer("guard", 4, 8);
    // 2 x 1 x 2 slots of 8 points fill the mapping of 32 doubles exactly.
    ASSERT_TRUE(open(FcsBufferKind::CountRate, buffer, 2, 1, 2, 8));
    m_host.running = true;
    EXPECT_FALSE(open(FcsBufferKind::CountRate, buffer, 1, 1, 1, 8));
    // A refusal while measuring leaves the earlier buffer open with its old dimensions. Bad
    // dimensions, further down, close it.
    EXPECT_TRUE(m_path.Buffer(FcsBufferKind::CountRate).isOpen());
    EXPECT_EQ(m_path.Buffer(FcsBufferKind::CountRate).channels(), 2);
    m_host.running = false;
    m_path.LockBuffers(true);
    EXPECT_FALSE(open(FcsBufferKind::CountRate, buffer, 1, 1, 1, 8));
    m_path.LockBuffers(false);
    struct Dims {
        std::int32_t channels, positions, repeats, size;
    };
    // The third case asks for 36 doubles where 32 exist. In the last two the products overflow:
    // 65536 x 65536 is already 2^32, which wraps to 0 in 32 bits, so a size check in that width
    // would let them through.
    for (const Dims& d :
         {Dims{0, 1, 1, 8}, Dims{1, -1, 1, 8}, Dims{2, 1, 2, 9}, // larger than the mapping
          Dims{0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}, Dims{65536, 65536, 65536, 2}}) {
        EXPECT_FALSE(
            open(FcsBufferKind::CountRate, buffer, d.channels, d.positions, d.repeats, d.size));
        EXPECT_FALSE(m_path.Buffer(FcsBufferKind::CountRate).isOpen());
    }
    // Only the first of the three names is missing; one mapping that cannot be opened fails the
    // whole call.
    EXPECT_FALSE(m_path.SetBuffer(FcsBufferKind::CountRate, 1, 1, 1, 8, "/fcs_test_missing_0",
                                  buffer.name(1), buffer.name(2)));
}

TEST_F(PhotonDataPathTest, TransferNeedsARunningMeasurementAndConfigurationAnIdleOne) {
    EXPECT_FALSE(m_path.ActualizeBuffers());
    m_host.correlations = {{1, 0}};
    ASSERT_TRUE(m_path.InitCorrelators(false));
    // Being configured is not enough, as the transfer also needs the measurement to be running.
    EXPECT_FALSE(m_path.ActualizeBuffers());
    EXPECT_EQ(m_host.signals[FcsDataPathEvent::BuffersActualized], 0);
    m_host.busy = true;
    EXPECT_FALSE(m_path.InitCorrelators(true));
    // While the measurement is busy the size comes back as 0, so a caller must not take it as a
    // usable length.
    EXPECT_EQ(m_path.GetCorrelationBufferSize(), 0);
}

TEST_F(PhotonDataPathTest, AnEngineThatCannotBeCreatedIsReported) {
    m_path.SetEngineFactory([] { return platform::ComPtr<platform::FcsFitEngine>(); });
    EXPECT_FALSE(m_path.ConnectMath());
    // Checked before the chunk is offered, so the single entry comes from ConnectMath.
    EXPECT_EQ(m_host.errors, std::vector<std::string>{"Unable to connect to FCS Math component"});
    m_path.Counters().measuringTarget = 100;
    const std::uint16_t word = 0x0105;
    // Without an engine the chunk is refused even though a measuring target is set.
    EXPECT_FALSE(m_path.ProcessPhotonChunk(&word, 1));
}

} // namespace
} // namespace mavik
