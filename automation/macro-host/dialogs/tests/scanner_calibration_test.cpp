// A scanner calibration run on a simulated scanner: it converges and stores the set with its
// phase shift, runs fast speeds once more at full size, walks every speed and axis, and on a
// stop, a page change, a close, a broken read-back or a run that never converges loads the
// stored set again with the scan settings put back; and the read-back's line search.
#include <automation/macro-host/dialogs/scanner_calibration.h>
#include <automation/macro-host/dialogs/tests/simulated_scanner.h>

#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using State = CScannerCalibration::State;

class FakeCalibrationInstrument : public ICalibrationInstrument {
public:
    bool IsScanningOrBleaching() override { return busy; }
    std::optional<int> CurrentScanSpeed() override { return scanSpeed; }
    bool StartReadback(int samples, int speedIndex, int axis) override {
        calls.push_back("readback " + std::to_string(samples) + " " + std::to_string(speedIndex) +
                        " " + std::to_string(axis));
        readbackSamples = samples;
        readbackAxis = axis;
        return readbackStarts;
    }
    platform::Variant ReadbackVector(std::int32_t& positions) override {
        positions = readbackSamples;
        std::vector<double> values =
            scanner.ReadBack(loaded, ReadbackTiming{readbackSamples, 0, 1, 0}, 1.0);
        if (readbackAxis == 1) // the y scanner moves, x rests
            for (std::size_t i = 0; i + 1 < values.size(); i += 2)
                std::swap(values[i], values[i + 1]);
        if (poison)
            values[7] = std::numeric_limits<double>::quiet_NaN();
        auto array =
            platform::SafeArray::create1D(platform::VarType::R8, std::uint32_t(values.size()))
                .value();
        std::copy(values.begin(), values.end(), array.data<double>().begin());
        return platform::Variant(std::move(array));
    }
    bool LoadCoefficients(int axis, int speedIndex, int, const CoefficientSet& set) override {
        calls.push_back("load " + std::to_string(speedIndex) + " " + std::to_string(axis));
        loaded = set;
        return true;
    }
    bool StoreCoefficients(int axis, int speedIndex, int pixelClock,
                           const CoefficientSet& set) override {
        calls.push_back("store " + std::to_string(speedIndex) + " " + std::to_string(axis));
        stored[axis][speedIndex] = {pixelClock, set};
        return true;
    }
    std::optional<StoredCalibration> ReadStoredCoefficients(int axis, int speedIndex) override {
        calls.push_back("read " + std::to_string(speedIndex) + " " + std::to_string(axis));
        return stored[axis][speedIndex];
    }
    void RestoreScanSettings(int savedSpeed) override {
        calls.push_back("restore " + std::to_string(savedSpeed));
    }

    int Count(const std::string& prefix) const {
        return int(std::count_if(calls.begin(), calls.end(),
                                 [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    test_support::SimulatedScanner scanner;
    bool busy = false;
    std::optional<int> scanSpeed = 6;
    bool readbackStarts = true;
    bool poison = false;
    int readbackSamples = 0;
    int readbackAxis = 0;
    CoefficientSet loaded;
    std::optional<StoredCalibration> stored[2][kCalibrationSpeeds];
    std::vector<std::string> calls;
};

class ScannerCalibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int k = 0; k < kMaxCalibrationRows; ++k) {
            instrument.scanner.gain[std::size_t(k)] = 1.0 / (1.0 + 0.04 * k);
            instrument.scanner.lag[std::size_t(k)] = 2.0 + 3.0 * k;
        }
        // What the scanner kept from an earlier calibration.
        StoredCalibration earlier;
        earlier.pixelClock = 1234;
        earlier.set.count = 1;
        earlier.set.rows[0] = {4.0, 0.9, -1.0};
        for (auto& axis : instrument.stored)
            for (auto& speed : axis)
                speed = earlier;
        page.SetAutoCalibration(false);
        run.closed = [this] { ++closes; };
    }
    // Scan ends until the run is idle (at most `limit`).
    int RunToTheEnd(int limit = 100) {
        int ends = 0;
        while (run.IsRunning() && ends < limit) {
            run.OnScanEnd();
            ++ends;
        }
        return ends;
    }

    FakeCalibrationInstrument instrument;
    CSpeedSelectionModel page;
    CScannerCalibration run{instrument, page};
    int closes = 0;
};

TEST_F(ScannerCalibrationTest, ARunConvergesAndStoresTheSetWithItsPhaseShift) {
    page.SelectSpeed(0);
    run.Calibrate();
    ASSERT_EQ(run.GetState(), State::Running);
    EXPECT_EQ(run.StatusText(), "running");
    EXPECT_EQ(instrument.calls.front(), "load 0 0");
    EXPECT_EQ(instrument.calls[1], "readback 2400 0 0");
    const int ends = RunToTheEnd();
    EXPECT_LE(ends, 4);
    EXPECT_EQ(run.StatusText(), "ready");
    ASSERT_EQ(instrument.Count("store"), 1);
    EXPECT_EQ(instrument.calls.back(), "load 0 0") << "the stored set, absolute";
    EXPECT_EQ(instrument.Count("restore 6"), 1) << "the speed of track 1 before the run";
    const StoredCalibration& stored = *instrument.stored[0][0];
    EXPECT_EQ(stored.pixelClock, 9765);
    ASSERT_EQ(stored.set.count, 10);
    // The stored phases carry the page's phase shift (0.15 degrees at speed 1) per harmonic: the
    // same run without a shift stores them that much lower.
    const CoefficientSet shifted = stored.set;
    page.SelectSpeed(0);
    page.SetPhaseShift(0);
    run.Calibrate();
    (void)RunToTheEnd();
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(shifted.rows[std::size_t(k)].phase -
                        instrument.stored[0][0]->set.rows[std::size_t(k)].phase,
                    (2 * k + 1) * 0.15, 1e-9)
            << k;
    EXPECT_GT(run.Divergences().max, 0.0);
    EXPECT_EQ(run.MeanSquareText().find('.') + 4, run.MeanSquareText().size()) << "%.3f";
    EXPECT_EQ(run.Measured.Count, 2400);
    EXPECT_EQ(run.Model.Count, 2400);
}

TEST_F(ScannerCalibrationTest, TheFastestSpeedConvergesAtHalfSizeThenRunsAgainAtFullSize) {
    page.SelectSpeed(9);
    run.Calibrate();
    ASSERT_DOUBLE_EQ(run.Amplitude(), 0.5);
    const double firstGain = instrument.loaded.rows[0].gain;
    std::vector<double> amplitudes;
    while (run.IsRunning()) {
        amplitudes.push_back(run.Amplitude());
        run.OnScanEnd();
    }
    EXPECT_EQ(run.StatusText(), "ready");
    EXPECT_DOUBLE_EQ(amplitudes.front(), 0.5);
    EXPECT_DOUBLE_EQ(amplitudes.back(), 1.0);
    EXPECT_DOUBLE_EQ(run.Amplitude(), 1.0);
    // The trial set went to the processor relative to the size: twice the gain at half size.
    EXPECT_NEAR(firstGain,
                2 * InitialCoefficients(page.Timing().lineFrequency, 5, DefaultScannerResponse())
                        ->rows[0]
                        .gain,
                1e-12);

    // With "decrease scanner amplitude" the half-size run is the last.
    page.SetDecreaseAmplitude(true);
    run.Calibrate();
    while (run.IsRunning()) {
        EXPECT_DOUBLE_EQ(run.Amplitude(), 0.5);
        run.OnScanEnd();
    }
}

TEST_F(ScannerCalibrationTest, AutoCalibrationWalksEverySpeedOnBothAxesAndCountsItsProgress) {
    page.SetAutoCalibration(true);
    page.SelectSpeed(5);
    run.Calibrate();
    std::vector<int> progress;
    int ends = 0;
    while (run.IsRunning() && ends++ < 400) {
        const int before = run.ProgressPosition();
        run.OnScanEnd();
        if (run.ProgressPosition() != before)
            progress.push_back(run.ProgressPosition());
    }
    std::vector<std::string> stores;
    for (const std::string& c : instrument.calls)
        if (c.rfind("store", 0) == 0)
            stores.push_back(c);
    ASSERT_EQ(stores.size(), 20u);
    EXPECT_EQ(stores.front(), "store 0 0") << "from the first speed, whatever was selected";
    EXPECT_EQ(stores[10], "store 0 1");
    EXPECT_EQ(stores.back(), "store 9 1");
    std::vector<int> expected;
    for (int i = 1; i <= 19; ++i)
        expected.push_back(i);
    expected.push_back(0);
    EXPECT_EQ(progress, expected);
}

TEST_F(ScannerCalibrationTest, EveryOtherEndLoadsTheStoredSetAgainWithTheSettingsPutBack) {
    const struct {
        const char* what;
        std::function<void()> during;
        const char* status;
        int closes;
    } cases[] = {
        {"Stop", [this] { run.Stop(); }, "stopped", 0},
        {"another speed on the page", [this] { page.SelectSpeed(3); }, "stopped", 0},
        {"&Close", [this] { EXPECT_FALSE(run.Close()); }, "stopped", 1},
        {"a read-back with a NaN", [this] { instrument.poison = true; }, "error", 0},
        {"no read-back", [this] { instrument.readbackStarts = false; }, "error", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        instrument.calls.clear();
        instrument.poison = false;
        instrument.readbackStarts = true;
        closes = 0;
        page.SelectSpeed(2);
        run.Calibrate();
        ASSERT_TRUE(run.IsRunning());
        c.during();
        run.OnScanEnd();
        EXPECT_FALSE(run.IsRunning());
        EXPECT_EQ(run.StatusText(), c.status);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(instrument.Count("store"), 0) << "nothing made permanent";
        EXPECT_EQ(instrument.Count("restore 6"), 1);
        ASSERT_GE(instrument.calls.size(), 2u);
        EXPECT_EQ(instrument.calls[instrument.calls.size() - 2], "read 2 0");
        EXPECT_EQ(instrument.calls.back(), "load 2 0");
        EXPECT_EQ(instrument.loaded.count, 1) << "the stored set";
        EXPECT_EQ(instrument.loaded.rows[1].gain, 0.0) << "rows beyond the stored ones zeroed";
        EXPECT_EQ(run.ProgressPosition(), 0);
    }
    // "&Close" outside a run closes at once; a dialog that goes mid-run restores at once.
    EXPECT_TRUE(run.Close());
    instrument.readbackStarts = true;
    run.Calibrate();
    instrument.calls.clear();
    run.Abandon();
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(instrument.calls, (std::vector<std::string>{"restore 6", "read 2 0", "load 2 0"}));
}

TEST_F(ScannerCalibrationTest, ARunThatNeverConvergesFailsAtItsTwentyFifthStep) {
    // A scanner whose lags move with every measurement: no set ever meets them.
    int measurement = 0;
    page.SelectSpeed(4);
    run.measured = [&] {
        ++measurement;
        for (int k = 0; k < kMaxCalibrationRows; ++k)
            instrument.scanner.lag[std::size_t(k)] = (measurement % 2 ? 40.0 : -40.0);
    };
    run.Calibrate();
    const int ends = RunToTheEnd();
    EXPECT_EQ(ends, 25);
    EXPECT_EQ(run.StatusText(), "error");
    EXPECT_EQ(instrument.Count("store"), 0);
    EXPECT_EQ(instrument.calls.back(), "load 4 0");
    EXPECT_EQ(instrument.loaded.count, 1) << "the stored set again";
}

TEST_F(ScannerCalibrationTest, NothingStartsWhileTheScannerIsBusyAndTheSavedSpeedFallsBackTo8) {
    instrument.busy = true;
    run.Calibrate();
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(instrument.calls.empty());
    instrument.busy = false;
    instrument.scanSpeed.reset();
    run.Calibrate();
    run.Stop();
    run.OnScanEnd();
    EXPECT_EQ(instrument.Count("restore 8"), 1);
}

TEST(SpeedSelectionModel, ThePageStartsOnTheFirstSpeedAndEveryChangeIsNoted) {
    CSpeedSelectionModel page;
    EXPECT_FALSE(page.Changed());
    EXPECT_TRUE(page.AutoCalibration());
    EXPECT_EQ(page.FrequencyText(), "4.069");
    EXPECT_EQ(page.PhaseShiftText(), "0.15");
    page.SelectSpeed(9);
    EXPECT_TRUE(page.Changed());
    EXPECT_EQ(page.Timing().samples, 1200);
    EXPECT_EQ(page.PhaseShiftText(), "2.40");
    EXPECT_EQ(page.SetPhaseShift(12), "10.00");
    page.ClearChanged();
    page.SetAxis(1);
    EXPECT_TRUE(page.Changed());
    page.SetAutoCalibration(true);
    EXPECT_EQ(page.SpeedIndex(), 0) << "auto calibration starts from the first speed";
    EXPECT_EQ(page.Axis(), 0);
}

TEST(ReadbackLineSearch, TheLineIsFoundOnceAndSearchedAgainWhenItNoLongerFits) {
    // Twice the samples with the dead ones: the line plus 100 dead samples, then 140.
    int dead = 100;
    int asked = 0;
    const auto deads = [&](int samplesPerLine) -> std::optional<int> {
        ++asked;
        return samplesPerLine + dead;
    };
    ReadbackLineSearch search;
    EXPECT_EQ(search.SamplesPerLine(1200, deads), 500);
    asked = 0;
    EXPECT_EQ(search.SamplesPerLine(1200, deads), 500);
    EXPECT_EQ(asked, 1) << "kept, only checked";
    dead = 140;
    EXPECT_EQ(search.SamplesPerLine(1200, deads), 460) << "the hardware changed";
    // No line gives exactly the count: the set-up fails.
    dead = 101;
    EXPECT_FALSE(search.SamplesPerLine(2400, deads));
    EXPECT_FALSE(search.SamplesPerLine(1200, [](int) { return std::optional<int>(); }));
}

} // namespace
} // namespace kyr7vba
