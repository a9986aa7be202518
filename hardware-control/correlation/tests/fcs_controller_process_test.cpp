// The correlation controller of a separate mavik process on the offline instrument, driven the
// way the data server drives it: buffers opened by name, a dummy measurement run to its end, a
// pinhole adjustment and a stop during a kinetics pause.
#include <hardware-control/correlation/correlation_model_curve.h>
#include <hardware-control/interface/fcs_controller_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>
#include <platform/base/clock.h>
#include <platform/correlator/fcs_fit_engine.h>
#include <platform/correlator/raw_photon_file.h>
#include <platform/mapping/named_mapping.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using I = IFcsController;

// Starts a separate server process in a sandbox and drives its correlation controller through
// dispatch calls, as a remote client would. The fixture starts the server and fetches the
// controller; a test puts settings, starts an operation and polls until it reports its end.
// Results come back through named shared memory, through return values and through raw data files
// in the sandbox. The expected correlation curve is computed in the test process from the words in
// those files, because the simulated stream differs from run to run.
constexpr std::int64_t kGenerous = 60000;

// One result buffer as the data server makes it: three named mappings of the slot layout.
struct SharedBuffer {
    // X and Y hold size doubles per slot and U one 32-bit count per slot. Two slots of 256 points
    // need 2 * 256 * 8 = 4096 bytes for X, the same for Y, and 8 for U. The mappings must exist
    // before their names are handed to the controller.
    SharedBuffer(const std::string& prefix, std::int32_t slots, std::int32_t size)
        : names{prefix + "X", prefix + "Y", prefix + "U"}, slots(slots), size(size) {
        // The cast comes first so that the whole product is computed in 64 bits.
        const std::uint64_t bytes[3] = {std::uint64_t(slots) * size * 8,
                                        std::uint64_t(slots) * size * 8, std::uint64_t(slots) * 4};
        for (int i = 0; i < 3; ++i) {
            auto mapping = platform::NamedMapping::create(names[i], bytes[i]);
            // Not an ASSERT, because those return from the function and cannot be used in a
            // constructor. The accessors below rely on all three views being there.
            EXPECT_TRUE(mapping.ok()) << names[i];
            if (mapping) {
                mappings[i] = std::move(*mapping);
                auto view = mappings[i]->wholeView();
                if (view) {
                    views[i] = std::move(*view);
                }
            }
        }
    }
    const double* x(std::int32_t slot) const {
        // Slots lie one after another: with 256 points, slot 1 starts at double 256, which is byte
        // 2048.
        return reinterpret_cast<const double*>(views[0].bytes().data()) + std::size_t(slot) * size;
    }
    const double* y(std::int32_t slot) const {
        return reinterpret_cast<const double*>(views[1].bytes().data()) + std::size_t(slot) * size;
    }
    std::int32_t usage(std::int32_t slot) const {
        std::int32_t value = 0;
        // Copied out because the view is plain bytes; slot 1 is at byte 4. The value is the number
        // of points filled in that slot.
        std::memcpy(&value, views[2].bytes().data() + std::size_t(slot) * 4, 4);
        return value;
    }
    std::string names[3];
    std::int32_t slots;
    std::int32_t size;
    std::unique_ptr<platform::NamedMapping> mappings[3];
    // Declared after the mappings, so the views are released before the mappings they look into.
    platform::MappedView views[3];
};

// The words of a raw data file.
std::vector<std::uint16_t> rawWords(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    std::vector<std::uint16_t> words;
    // Words start at byte 30. Testing i + 1 keeps a single trailing byte from being read as half a
    // word, and a file that could not be opened gives an empty list.
    for (std::size_t i = 30; i + 1 < bytes.size(); i += 2) {
        // Low byte first: 05 01 becomes 0x0105. Going through uint8_t matters where char is
        // signed, since FF would otherwise extend its sign into the high byte.
        words.push_back(static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                   static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    }
    return words;
}

// The curve the platform correlator computes from the words, configured as the controller
// configures the correlator of an autocorrelation of input 1.
std::vector<double> correlatorCurve(const std::vector<std::uint16_t>& words,
                                    std::vector<double>& lags) {
    // The order counts: correlator count, then the correlator's configuration, then begin, data
    // and complete, and only then the curve. The settings have to match those of the controller,
    // or the lags and the curve length compared in the test would differ. ProcessData takes a
    // length in bytes, hence twice the number of words.
    auto engine = platform::makeCom<platform::FcsFitEngine>();
    (void)engine->SetRawDataFile(nullptr, 1);
    (void)engine->SetCorrelatorCount(1);
    platform::ComPtr<platform::FcsCorrelator> correlator;
    (void)engine->GetCorrelator(0, &correlator);
    (void)correlator->Configure(0, 1, 0, 32 / 2e7f, 20, static_cast<float>(1e-4 + 1e-10));
    (void)correlator->SetTiming(2e7f, 0, 8, 8);
    (void)correlator->SetBaseLineCorrection(0);
    (void)correlator->SetOptionA(0);
    (void)correlator->SetOptionB(1);
    (void)engine->BeginRun();
    (void)engine->ProcessData(words.data(), static_cast<std::int32_t>(words.size() * 2));
    (void)engine->CompleteRun();
    std::int32_t length = 0;
    (void)correlator->GetCurveLength(&length);
    std::vector<double> curve(static_cast<std::size_t>(length));
    lags.assign(static_cast<std::size_t>(length), 0.0);
    std::int32_t written = 0;
    (void)correlator->GetCurve(lags.data(), curve.data(), &written);
    // The arrays are sized for the announced length but cut to what was written, both alike, so
    // that lag i still belongs to value i.
    curve.resize(static_cast<std::size_t>(written));
    lags.resize(static_cast<std::size_t>(written));
    return curve;
}

class FcsProcessTest : public test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        const char* home = std::getenv("HOME");
        m_home = home ? home : "";
        // Raw data files may go below the user's home folder: the sandbox here.
        ::setenv("HOME", m_sandbox.root().c_str(), 1);
        // HOME has to be changed before this call: the child process inherits the environment, and
        // the bench program takes its raw data folder from HOME.
        m_doc = startBootedServer(MAVIK_FCS_BENCH);
        // A fatal failure here skips the test body, but TearDown still runs and restores HOME.
        ASSERT_TRUE(m_doc);
        ComPtr<IDispatch> hardware =
            platform::call<IMavik::pHardwareObjects>(m_doc).valueOr(nullptr);
        m_fcs = platform::call<IHardware::pFcsController>(hardware).valueOr(nullptr);
        ASSERT_TRUE(m_fcs) << "the offline instrument has a correlation unit";
    }

    void TearDown() override {
        // The references into the server are dropped before the base class ends the process behind
        // them.
        m_fcs.reset();
        m_doc.reset();
        ServerProcessFixture::TearDown();
        ::setenv("HOME", m_home.c_str(), 1);
    }

    template <const platform::MemberInfo& Row, class... A>
    auto call(A&&... args) {
        return platform::call<Row>(m_fcs, std::forward<A>(args)...);
    }
    template <class T>
    void put(const platform::MemberInfo& row, T value) {
        // ASSERT returns from this helper and not from the test, so after a failed put the test
        // goes on, already marked as failed.
        ASSERT_TRUE(platform::putProperty(m_fcs, row.id, value).ok()) << row.name;
    }
    template <class T>
    void putAt(const platform::MemberInfo& row, std::int32_t index, T value) {
        ASSERT_TRUE(platform::putProperty(m_fcs, row.id, index, value).ok()) << row.name;
    }
    // Polls for at most kGenerous milliseconds, one minute, and returns false when the condition
    // never held.
    bool until(const std::function<bool()>& done) {
        return platform::testing::WaitUntil(done, std::chrono::milliseconds(kGenerous));
    }

    std::string m_home;
    ComPtr<IDispatch> m_doc;
    ComPtr<IDispatch> m_fcs;
};

TEST_F(FcsProcessTest, ADummyMeasurementOfTwoRepeatsFillsTheSharedBuffers) {
    put(I::CorrelationCount, std::int32_t{1});
    putAt(I::CorrelationChannelA, 0, std::int32_t{1});
    put(I::MeasureTime, 0.25);
    put(I::MeasureRepeatCount, std::int32_t{2});
    const std::int32_t curveLength = call<I::GetCorrelationBufferSize>().valueOr(0);
    ASSERT_GT(curveLength, 16);
    constexpr std::int32_t kTrace = 256;
    // Mapping names are visible to other processes; the process id keeps two test runs at the same
    // time apart.
    const std::string tag = "fcs" + std::to_string(::getpid());
    // One slot for each of the two repeats.
    SharedBuffer countRate(tag + "C", 2, kTrace);
    SharedBuffer correlation(tag + "G", 2, curveLength);
    ASSERT_EQ(call<I::SetCountRateBuffer>(1, 1, 2, kTrace, countRate.names[0], countRate.names[1],
                                          countRate.names[2])
                  .valueOr(0),
              1);
    ASSERT_EQ(call<I::SetCorrelationBuffer>(1, 1, 2, curveLength, correlation.names[0],
                                            correlation.names[1], correlation.names[2])
                  .valueOr(0),
              1);
    ASSERT_TRUE(platform::callMethod(m_fcs, I::SetRawDataSaveParams.id, std::int32_t{2},
                                     std::string("raw"), std::string("data"))
                    .ok());
    // "data" was given as a relative directory and is looked for below the sandbox, the server's
    // HOME. It must exist before the start so that the repeats can write raw.001 and raw.002
    // there.
    std::filesystem::create_directories(m_sandbox.root() / "data");

    ASSERT_EQ(call<I::StartMeasureOnePosition>(0).valueOr(0), 1);
    std::vector<double> progress;
    ASSERT_TRUE(until([&] {
        (void)call<I::ActualizeBuffers>();
        Variant position(std::int32_t{0});
        Variant repeat(std::int32_t{0});
        auto fraction = platform::callMethod(m_fcs, I::GetMeasureProgress.id,
                                             Variant::byRef(position), Variant::byRef(repeat));
        if (fraction) {
            // A result that is no number is stored as -1 and then fails the range check below; a
            // failed call adds nothing.
            progress.push_back(fraction->toR8().valueOr(-1.0));
        }
        // A failed call counts as still running, so a lost server shows as a timeout and not as a
        // finished measurement.
        return call<I::IsMeasureRunning>().valueOr(1) == 0;
    }));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_EQ(*std::max_element(progress.begin(), progress.end()), 1.0);
    for (double value : progress) {
        EXPECT_GE(value, 0.0);
        EXPECT_LE(value, 1.0);
    }

    for (std::int32_t repeat = 0; repeat < 2; ++repeat) {
        SCOPED_TRACE("repeat " + std::to_string(repeat));
        // Count rate of input 1 near the offline processor's 750 kHz. The stream repeats one
        // pattern of 4096 words drawn afresh in every run, which spreads the rate by 1.6 %;
        // the bound lies five of those spreads away.
        const std::int32_t points = countRate.usage(repeat);
        // Fatal because the mean below divides by this count.
        ASSERT_GT(points, 100);
        double sum = 0.0;
        for (std::int32_t i = 0; i < points; ++i) {
            sum += countRate.y(repeat)[i];
        }
        // Allows 690000 to 810000 counts per second.
        EXPECT_NEAR(sum / points, 750000.0, 750000.0 * 0.08);

        // The curve is the correlator's curve of the repeat's words plus the model curve.
        const std::int32_t written = correlation.usage(repeat);
        ASSERT_GT(written, 16);
        // Slot numbers start at 0 and file extensions at 001, so repeat 0 belongs to raw.001.
        const auto file = m_sandbox.root() / "data" / ("raw.00" + std::to_string(repeat + 1));
        std::vector<double> lags;
        const std::vector<double> curve = correlatorCurve(rawWords(file), lags);
        // Equal lengths are required before the loop, which indexes both curves with the same i.
        ASSERT_EQ(static_cast<std::int32_t>(curve.size()), written);
        for (std::int32_t i = 0; i < written; ++i) {
            const double tau = correlation.x(repeat)[i];
            EXPECT_DOUBLE_EQ(tau, lags[static_cast<std::size_t>(i)]);
            const double model = modelCorrelationCurve(FcsCorrelationRecord{1, 0}, tau);
            // The tolerance scales with the model value and has a small fixed part, which keeps it
            // above zero where the model fades towards 0.
            EXPECT_NEAR(correlation.y(repeat)[i], curve[static_cast<std::size_t>(i)] + model,
                        1e-9 * std::fabs(model) + 1e-12)
                << "lag " << i;
        }
    }
}

TEST_F(FcsProcessTest, APinholeAdjustmentFindsTheCentreOfTheSimulatedBell) {
    put(I::DetectorCount, std::int32_t{1});
    putAt(I::DetectorPinholeName, 0, std::string("PH_FCS1"));
    ASSERT_EQ(call<I::StartPinholeAdjust>(0, std::string("X"), 30e-6, -20.0, 10.0, 5).valueOr(0),
              1);
    ASSERT_TRUE(until([&] { return call<I::IsPinholeAdjustRunning>().valueOr(1) == 0; }));
    // Progress is a count of steps here, not a fraction: all 5 are done.
    EXPECT_EQ(call<I::GetPinholeAdjustProgress>().valueOr(0), 5);
    const Variant data = call<I::GetPinholeAdjustData>().valueOr(Variant());
    ASSERT_TRUE(data.array());
    const auto values = data.array()->data<double>();
    ASSERT_EQ(values.size(), 5u);
    const auto peak = std::max_element(values.begin(), values.end()) - values.begin();
    EXPECT_EQ(peak, 2) << "the bell is highest at the middle position";
    // The offline stream of a step repeats one pattern of 4096 words, drawn afresh in every run
    // (the stream's seed is the time of day). Its input A photons, about 680 at the top of the
    // bell and 370 at its foot beside input B's 250 kHz, make the step's rate spread by 3.8 %
    // and 5.1 % from run to run; the bounds lie five of those spreads away.
    EXPECT_NEAR(values[2], 50000.0, 50000.0 * 0.2);
    // exp(-6.25) is about 0.0019, so the foot is about 25048, and its bounds are about 18800 to
    // 31300. The peak's bounds are 40000 to 60000, so the two ranges do not overlap.
    const double foot = 25000.0 * (1 + std::exp(-6.25));
    EXPECT_NEAR(values[0], foot, foot * 0.25);
}

// The measurement takes 0.1 s and the kinetics duration is 60 s, which leaves a long pause before
// the second pass in which to stop.
TEST_F(FcsProcessTest, AStopDuringAKineticsPauseEndsTheMeasurement) {
    put(I::Kinetics, std::int16_t{1});
    put(I::KineticsCount, std::int32_t{2});
    put(I::MeasureTime, 0.1);
    put(I::MeasureRepeatCount, std::int32_t{1});
    put(I::KineticsMeasureDuration, 60.0);
    put(I::CorrelationCount, std::int32_t{1});
    putAt(I::CorrelationChannelA, 0, std::int32_t{1});
    ASSERT_EQ(call<I::StartMeasureOnePosition>(0).valueOr(0), 1);
    ASSERT_TRUE(until([&] {
        (void)call<I::ActualizeBuffers>();
        return call<I::GetMeasureState>().valueOr(0) == eFcsStateWaiting;
    }));
    // More than 10 s must remain because the stop below has to take effect within 10 s; the pause
    // running out by itself can then not pass for a successful stop.
    EXPECT_GT(call<I::GetTimeLeft>().valueOr(0.0), 10.0) << "the pause still lies ahead";
    // Taken before the call, so time spent inside StopMeasure counts too.
    const std::int64_t stopped = platform::tickCountMilliseconds();
    ASSERT_TRUE(platform::callMethod(m_fcs, I::StopMeasure.id).ok());
    ASSERT_TRUE(until([&] { return call<I::IsMeasureRunning>().valueOr(1) == 0; }));
    EXPECT_LT(platform::tickCountMilliseconds() - stopped, 10000);
    // Polled separately, so the state may turn to ready somewhat later than the running flag
    // drops.
    EXPECT_TRUE(until([&] { return call<I::GetMeasureState>().valueOr(-1) == eFcsStateReady; }));
    // The fallback of -1 keeps a failed call from looking like no time left.
    EXPECT_EQ(call<I::GetTimeLeft>().valueOr(-1.0), 0.0);
    // The controller takes the next measurement.
    put(I::Kinetics, std::int16_t{0});
    // Kinetics is off now, so this run has no pause to wait through; the other settings are still
    // those from above.
    ASSERT_EQ(call<I::StartMeasureOnePosition>(0).valueOr(0), 1);
    EXPECT_TRUE(until([&] {
        (void)call<I::ActualizeBuffers>();
        return call<I::IsMeasureRunning>().valueOr(1) == 0;
    }));
}

} // namespace
} // namespace mavik
