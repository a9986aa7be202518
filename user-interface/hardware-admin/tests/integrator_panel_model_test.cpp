// The integrator panel without its window, on fake devices: the time box's rules, the mode display,
// and the calibration's eight scans, its exits, its store into every integrator online and the
// form held while it runs.
#include <user-interface/hardware-admin/integrator_panel_model.h>
#include <user-interface/hardware-admin/tests/integrator_panel_fixture.h>

#include <hardware-control/interface/dsp_interface.h>
#include <hardware-control/interface/integrator_interface.h>

#include <platform/base/vb.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeDevice;
using test_support::kTrueB;
using test_support::kTrueK;
using test_support::Strings;
using V = platform::Variant;

// The scans: each runs for `pollsPerScan` polls of IsScanning unless stopped; `during` runs in
// every pass of the message loop, as a click that comes while the panel waits.
class FakeScanHost final : public IIntegratorPanelHost {
public:
    // The hook is tested first because calling an empty std::function throws; tests that need no
    // interference leave it unset.
    void DoEvents() override {
        if (during)
            during();
    }
    // Only counts and does not sleep, so the offline waits cost the tests no time.
    void Pause(std::chrono::milliseconds /*time*/) override { ++pauses; }
    // Each start reloads the countdown, so a change to pollsPerScan takes effect from the next
    // scan on.
    void StartSingleScan() override {
        ++started;
        remaining = pollsPerScan;
    }
    // With the countdown at zero the next IsScanning says false, however many polls the scan had
    // left.
    void StopScan() override {
        ++stopped;
        remaining = 0;
    }
    // Each poll uses up one step: with pollsPerScan 3 it answers true three times, then false
    // until the next start. An extra call therefore shortens the scan.
    bool IsScanning() override {
        if (remaining == 0)
            return false;
        --remaining;
        return true;
    }
    void MessageBox(const std::string& text) override { boxes.push_back(text); }

    int pollsPerScan = 3;
    int remaining = 0;
    int started = 0;
    int stopped = 0;
    int pauses = 0;
    Strings boxes;
    std::function<void()> during;
};

class IntegratorPanelTest : public test_support::IntegratorPanelFixture {
protected:
    IntegratorPanelTest() { model.SetHost(&host); }

    FakeScanHost host;
};

// The cases run in order on one model, so a refused text shows what the case before it left:
// "2.555" shows "2.5" because "2.5" was typed first, and "1e1" shows the "7" before it. A negative
// `written` means no write is expected, which also covers the empty text: it is shown but not
// sent.
TEST_F(IntegratorPanelTest, TheTimeBoxAcceptsZeroToHundredWithTwoDecimalsAndWritesSeconds) {
    Choose();
    EXPECT_EQ(model.Shown().time, "99"); // 99e-6 s
    EXPECT_EQ(model.Shown().gainCorrection, "0.9877");
    EXPECT_EQ(model.Shown().mode, "C");
    EXPECT_EQ(model.Shown().mean, "12.3457");
    const struct {
        const char* typed;
        const char* shown;
        double written; // seconds; < 0: nothing written
    } cases[] = {
        {"2.5", "2.5", 2.5e-6}, {"2.555", "2.5", -1},      {"150", "2.5", -1}, {"abc", "2.5", -1},
        {"-1", "2.5", -1},      {"100", "100", 1e-4},      {"0", "0", 0.0},    {"2.", "2.", 2e-6},
        {"2.0", "2.0", 2e-6},   {"2.05", "2.05", 2.05e-6}, {"", "", -1},       {"7", "7", 7e-6},
        {"1e1", "7", -1},       {"5 ", "7", -1},           {"+5", "7", -1},    {"-0", "7", -1},
        {".5", "0.5", 0.5e-6},  {".", "0.5", -1},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the puts found below come from this edit alone.
        log->clear();
        model.EditTime(c.typed);
        EXPECT_EQ(model.Shown().time, c.shown) << c.typed;
        const auto puts = CallsOf("dIntegrationTime");
        std::vector<double> written;
        // Reads of the property are logged under the same name as writes; only the puts count
        // here.
        for (const auto* call : puts)
            if (call->kind == platform::InvokeKind::PropertyPut)
                written.push_back(call->args.back().toR8().value());
        if (c.written < 0) {
            EXPECT_TRUE(written.empty()) << c.typed;
        } else {
            // An ASSERT, since written[0] below needs an element.
            ASSERT_EQ(written.size(), 1U) << c.typed;
            EXPECT_NEAR(written[0], c.written, 1e-15) << c.typed;
            EXPECT_EQ(model.LastTimeText(), c.shown);
        }
    }
}

// Choose is deliberately not called. The check covers reads as well as writes, as CallsOf does not
// tell them apart.
TEST_F(IntegratorPanelTest, EditsBeforeTheFirstChoiceWriteNothing) {
    model.EditTime("5");
    EXPECT_TRUE(CallsOf("dIntegrationTime").empty());
}

// The binary display limits the value to 0..255 instead of cutting off its upper bits: 300 is 12C
// in hex and would give 00101100 if cut, but shows 11111111, and -1 shows all zeros. Hex shows the
// full 32 bits, so -1 is FFFFFFFF.
TEST_F(IntegratorPanelTest, TheModeShowsInHexOrAsEightBinaryDigits) {
    const struct {
        std::int32_t bits;
        const char* hex;
        const char* bin;
    } cases[] = {{9, "9", "00001001"}, {300, "12C", "11111111"}, {-1, "FFFFFFFF", "00000000"}};
    for (const auto& c : cases) {
        integrators[0]->values["lModeBits"] = V(c.bits);
        Choose();
        EXPECT_EQ(model.Shown().mode, c.hex);
        model.ClickBin();
        EXPECT_EQ(model.Shown().mode, c.bin);
        model.ClickHex();
        EXPECT_EQ(model.Shown().mode, c.hex);
    }
}

TEST_F(IntegratorPanelTest, WithoutTheAutomationRootTheCalibrationIsHidden) {
    Choose();
    EXPECT_TRUE(model.Shown().calibrationVisible);
    state.kyr7 = nullptr;
    Choose();
    EXPECT_FALSE(model.Shown().calibrationVisible);
}

// Two steps share each mode, which falls by one per range: IntegratorM gives 11, 11, 10, 10, 9, 9,
// 8, 8, and Integrator1 starts at 12. Whichever integrator is chosen, all three get the results.
TEST_F(IntegratorPanelTest, ACalibrationScansEightTimesFitsAndStoresIntoEveryIntegrator) {
    for (const auto& [name, highest] :
         {std::pair{"IntegratorM", 11}, std::pair{"Integrator1", 12}}) {
        log->clear();
        // The fixture's DSP picks the mean by the number of modes recorded so far. Without this
        // the second calibration would start at index 8, past the eight means, and read the last
        // mean at every step.
        modes.clear();
        host.started = 0;
        Choose(name);
        model.Calibrate();
        const std::int32_t m = highest;
        EXPECT_EQ(modes,
                  (std::vector<std::int32_t>{m, m, m - 1, m - 1, m - 2, m - 2, m - 3, m - 3}))
            << name;
        EXPECT_EQ(host.started, 8);
        EXPECT_TRUE(host.boxes.empty());
        EXPECT_EQ(K(), Formatted(kTrueK));
        EXPECT_EQ(B(), Formatted(kTrueB));
        // The nine doubles k0, b0 ... k3, b3, s0 into every integrator of the system.
        const auto stores = CallsOf("bStoreCallibrationData");
        ASSERT_EQ(stores.size(), 3U);
        // Slope and offset of range r stand at 2r and 2r + 1, so k3 and b3 are arguments 6 and 7;
        // the ninth, s0, is only counted. The tolerances leave room for the fixture's rounding of
        // the means to whole numbers. That of b is absolute because the offsets lie near zero.
        for (const auto* call : stores) {
            ASSERT_EQ(call->args.size(), 9U);
            for (std::size_t r = 0; r < 4; ++r) {
                EXPECT_NEAR(call->args[2 * r].toR8().value(), kTrueK[r], 1e-3 * kTrueK[r]);
                EXPECT_NEAR(call->args[2 * r + 1].toR8().value(), kTrueB[r], 1e-4);
            }
        }
        EXPECT_TRUE(model.Shown().calibrateEnabled);
        EXPECT_FALSE(model.Shown().cancelEnabled);
    }
    // The calibration leaves the integrator at measurement 8's time.
    EXPECT_EQ(model.Shown().time, "1");
    // The log was last cleared at the start of the second pass, so the last entry belongs to
    // Integrator1's calibration: 1 µs, written as 1e-6 s.
    const auto times = CallsOf("dIntegrationTime");
    ASSERT_FALSE(times.empty());
    EXPECT_NEAR(times.back()->args.back().toR8().value(), 1e-6, 1e-15);
}

TEST_F(IntegratorPanelTest, OfflineTheResultsAreShownButNotStored) {
    // The fixture sets 1, with which the results are stored; 0 is the offline case. The fake DSP
    // still answers, so the fit has its means.
    state.bootMode = 0;
    Choose();
    model.Calibrate();
    EXPECT_EQ(K(), Formatted(kTrueK));
    EXPECT_EQ(Count("Integrator1", "bStoreCallibrationData") +
                  Count("Integrator3", "bStoreCallibrationData"),
              0);
    EXPECT_EQ(host.pauses, 8); // the offline wait after each scan start
}

// Each case spoils one mean after a good calibration, so that emptied labels can be told from kept
// ones. 0.4 rounds to 0 and brings the message; -1.2 rounds to -1 and ends without one, yet
// empties the labels. The -7 at m2 is neither, and leaves both the labels and the message box
// alone.
TEST_F(IntegratorPanelTest, TheCalibrationsExitsEmptyOrKeepTheEarlierResults) {
    const struct {
        const char* what;
        std::size_t step; // 0-based
        double mean;
        bool message;
        const char* box;
        bool labelsKept; // the earlier calibration's labels stay
        // Cases that leave this out use `mean`; the last one sets 2, so step 3 (m4) gets the very
        // value of step 2 (m3).
        int sameAs = -1; // the mean is that of this step instead
    } cases[] = {
        {"a mean rounding to 0", 4, 0.4, true, kSignalTooLowText, false},
        {"a mean of -1", 5, -1.2, false, nullptr, false},
        {"m2 below 0.0001", 1, -7.0, false, nullptr, true},
        {"equal m3 and m4", 3, 0, true, "Calibration failed: equal signal at 32 and 9 \xC2\xB5s",
         false, 2},
    };
    for (const auto& c : cases) {
        // Undoes the mean spoiled by the case before, which would otherwise make the good
        // calibration below fail.
        FillMeans();
        modes.clear();
        Choose();
        model.Calibrate(); // an earlier calibration's labels
        ASSERT_EQ(K(), Formatted(kTrueK));
        // Drops the good calibration's stores, so that the check for none below sees only the
        // spoiled run. The modes are cleared again to restart the means at step 0.
        log->clear();
        modes.clear();
        host.boxes.clear();
        means[c.step] = c.sameAs >= 0 ? means[static_cast<std::size_t>(c.sameAs)] : c.mean;
        model.Calibrate();
        EXPECT_EQ(host.boxes, c.message ? Strings{c.box} : Strings{}) << c.what;
        if (c.labelsKept)
            EXPECT_EQ(K(), Formatted(kTrueK)) << c.what;
        else
            EXPECT_EQ(K(), Strings(4, "")) << c.what;
        EXPECT_TRUE(CallsOf("bStoreCallibrationData").empty()) << c.what;
        EXPECT_TRUE(model.Shown().calibrateEnabled) << c.what;
        EXPECT_FALSE(model.Calibrating()) << c.what;
    }
}

TEST_F(IntegratorPanelTest, CancelDuringTheThirdScanStopsItAndKeepsTheEarlierLabels) {
    Choose();
    model.Calibrate();
    log->clear();
    modes.clear();
    host.started = 0;
    // Only StopScan can end such a scan within the test, so a Cancel that merely set a flag and
    // waited would show in host.stopped.
    host.pollsPerScan = 1000000; // a scan that would not end by itself
    // Runs inside the model's own wait, so Cancel arrives while Calibrate is still on the stack,
    // as a click on the button would.
    host.during = [this] {
        if (host.started == 3) {
            EXPECT_TRUE(model.Shown().cancelEnabled);
            EXPECT_FALSE(model.Shown().calibrateEnabled);
            model.Cancel();
        }
    };
    model.Calibrate();
    EXPECT_EQ(host.stopped, 1);
    EXPECT_EQ(host.started, 3);
    EXPECT_EQ(K(), Formatted(kTrueK));
    EXPECT_TRUE(model.Shown().calibrateEnabled);
    EXPECT_FALSE(model.Shown().cancelEnabled);
    EXPECT_TRUE(CallsOf("bStoreCallibrationData").empty());
    // The next calibration runs to its end again.
    host.during = nullptr;
    // Nothing cancels this run, so each scan has to run out by itself, and a million polls apiece
    // would be slow.
    host.pollsPerScan = 2;
    // Removes the cancelled run's modes; the size below then counts this run alone, and the means
    // start at step 0 again.
    modes.clear();
    model.Calibrate();
    EXPECT_EQ(modes.size(), 8U);
}

// The hook takes the host away from within DoEvents, so the model returns from a call on a host it
// no longer has. It must look at its host again before polling or starting a third scan.
TEST_F(IntegratorPanelTest, AWindowThatGoesDuringAScanEndsTheCalibrationAsCancelled) {
    Choose();
    host.during = [this] {
        if (host.started == 2)
            model.SetHost(nullptr);
    };
    model.Calibrate();
    EXPECT_EQ(host.started, 2);
    EXPECT_FALSE(model.Calibrating());
    EXPECT_TRUE(model.Shown().calibrateEnabled);
    EXPECT_TRUE(CallsOf("bStoreCallibrationData").empty());
}

// The integrators are called in the order the fixture made them: Integrator1 has already taken the
// values when IntegratorM answers 0, and Integrator3 is never asked.
TEST_F(IntegratorPanelTest, StoringStopsAtTheFirstIntegratorThatRefusesAndNamesIt) {
    integrators[1]->values["bStoreCallibrationData"] = V(std::int16_t{0});
    Choose();
    model.Calibrate();
    EXPECT_EQ(Count("Integrator1", "bStoreCallibrationData"), 1);
    EXPECT_EQ(Count("IntegratorM", "bStoreCallibrationData"), 1);
    EXPECT_EQ(Count("Integrator3", "bStoreCallibrationData"), 0);
    ASSERT_EQ(host.boxes.size(), 1U);
    EXPECT_NE(host.boxes[0].find("IntegratorM"), std::string::npos) << host.boxes[0];
}

TEST_F(IntegratorPanelTest, AFailedCallEndsTheCalibrationWithItsTextAndEmptyLabels) {
    Choose();
    model.Calibrate();
    // Set only after a good calibration, so the labels hold results that the failure has to empty;
    // a cancel, by contrast, keeps them.
    dsp->failing.insert("dMeanPixelValue");
    model.Calibrate();
    ASSERT_EQ(host.boxes.size(), 1U);
    EXPECT_NE(host.boxes[0].find("dMeanPixelValue failed"), std::string::npos) << host.boxes[0];
    EXPECT_EQ(K(), Strings(4, ""));
    EXPECT_TRUE(model.Shown().calibrateEnabled);
}

TEST_F(IntegratorPanelTest, WhileCalibratingTheFormKeepsItsTabAndChooser) {
    auto firmware = hardware->Item(mavik::kFirmwareParameterInterface, "Param1");
    test_support::LoggingPanel other;
    HardwareAdminFormModel::Panels panels{};
    panels.fill(&other);
    // Must follow the fill, which would overwrite it: the real model takes the Integrators slot
    // and the logging panel stands in every other one.
    panels[TabIndex(AdminTab::Integrators)] = &model;
    HardwareAdminFormModel form(state, shared, view, panels);
    ASSERT_TRUE(form.Load());
    ASSERT_TRUE(form.SelectTab(TabIndex(AdminTab::Integrators)));
    ASSERT_EQ(form.ChooserEntries().size(), 3U);
    // Limits the checks to the first pass of the message loop, and proves afterwards that the hook
    // ran at all; otherwise its expectations could be skipped unnoticed.
    bool checked = false;
    host.during = [&] {
        if (checked)
            return;
        checked = true;
        EXPECT_TRUE(form.Held());
        EXPECT_FALSE(form.TabAvailable(TabIndex(AdminTab::Firmware)));
        EXPECT_FALSE(form.SelectTab(TabIndex(AdminTab::Firmware)));
        const int chosen = form.ChooserIndex();
        // Picks an entry other than the current one, so an unchanged index means that the pick was
        // refused.
        form.PickEntry(chosen == 0 ? 1 : 0);
        EXPECT_EQ(form.ChooserIndex(), chosen);
    };
    model.Calibrate();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(form.Held());
    // The same call was refused during the calibration, so it was the hold that blocked it and the
    // hold is gone.
    EXPECT_TRUE(form.SelectTab(TabIndex(AdminTab::Firmware)));
}

} // namespace
} // namespace kyr710
