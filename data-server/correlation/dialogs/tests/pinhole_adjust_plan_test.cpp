// The scan windows and the passes of the automatic pinhole adjustment, driven by a scripted
// scanner.
#include <data-server/correlation/dialogs/pinhole_adjust_plan.h>

#include <data-server/correlation/dialogs/whittaker_smoothing.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace ostra {
namespace {

// The width is the fraction of the span: 0.1 of 499 is 49.9, laid half to each side of 250.5 as
// 225.55 to 275.45. Ten positions make nine steps. Near an end the window is moved, not shortened:
// around 10 it would begin below 1, so it runs from 1 to 50.9 and keeps its full width and step.
TEST(PinholeScanWindow, CoversTheFractionAroundTheBestPositionInsideTheRange) {
    struct Case {
        const char* name;
        double best, fraction;
        double start, end, step;
    };
    const Case cases[] = {
        {"wide", 250.5, 1.0, 1.0, 500.0, 499.0 / 9.0},
        {"narrow in the middle", 250.5, 0.1, 225.55, 275.45, 49.9 / 9.0},
        {"narrow near the start", 10.0, 0.1, 1.0, 50.9, 49.9 / 9.0},
        {"narrow near the end", 495.0, 0.1, 450.1, 500.0, 49.9 / 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PinholeScanWindow w = ComputePinholeScanWindow({1, 500}, c.best, c.fraction, 10);
        EXPECT_NEAR(w.start, c.start, 1e-9);
        EXPECT_NEAR(w.end, c.end, 1e-9);
        EXPECT_NEAR(w.step, c.step, 1e-9);
    }
    // A window wider than the range is cut to it.
    const PinholeScanWindow cut = ComputePinholeScanWindow({1, 200}, 100.0, 2.0, 30);
    // Twice the span of 199 would be 398, more than the range holds, so both ends land on the
    // limits.
    EXPECT_DOUBLE_EQ(cut.start, 1.0);
    EXPECT_DOUBLE_EQ(cut.end, 200.0);
}

// The result has one flag per axis in the order X, Y, Z. An unknown letter sets none and is not
// reported as an error here.
TEST(PinholeAxes, LettersInEitherCaseAndTheFixedRanges) {
    EXPECT_EQ(RequestedPinholeAxes("xYz"), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(RequestedPinholeAxes("Z"), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(RequestedPinholeAxes("q"), (std::array<bool, 3>{false, false, false}));
    const auto ranges = DefaultPinholeDriveRanges();
    EXPECT_EQ(ranges[kAxisX].maximum, 500);
    EXPECT_EQ(ranges[kAxisY].minimum, 1);
    EXPECT_EQ(ranges[kAxisZ].maximum, 200);
}

// Answers each scan from a script (kScanMaximumFound when it runs out) and records it.
class ScriptedScanner final : public IPinholeAxisScanner {
public:
    // Taken from the front, one per scan. In the scripts below a 0 lets the run go on to its next
    // scan.
    std::deque<std::int32_t> answers;
    std::vector<std::string> scans; // "X0w" = axis, pass, w(ide) or n(arrow)
    int historyChanges = 0;

    std::int32_t ScanAxis(const PinholeScanRequest& r) override {
        // The pass number can be negative, so the wide restart reads "X-1w". Only a fraction of
        // exactly 1.0 counts as wide.
        scans.push_back(std::string(PinholeAxisLetter(r.axis)) + std::to_string(r.pass) +
                        (r.fraction == 1.0 ? "w" : "n"));
        // Checked within the scanner, so these expectations hold for every scan of every case: Z
        // uses 30 positions and a narrow fraction of 0.5, X and Y use 10 and 0.1.
        EXPECT_EQ(r.positions, r.axis == kAxisZ ? 30 : 10);
        if (r.fraction != 1.0) {
            EXPECT_DOUBLE_EQ(r.fraction, r.axis == kAxisZ ? 0.5 : 0.1);
        }
        if (answers.empty())
            return kScanMaximumFound;
        const std::int32_t a = answers.front();
        answers.pop_front();
        return a;
    }
    void HistoryChanged() override { ++historyChanges; }
};

struct PassCase {
    const char* name;
    const char* axes;
    bool singlePass;
    bool wide;
    std::vector<std::int32_t> answers;
    std::vector<std::string> scans;
    std::int32_t result;
};

// In the restart case Y reports a border maximum in pass 0. The run then goes back to a wide pass
// -1 over all axes and follows it with the full narrow passes 0 to 2, which scan X and Y again. A
// restart is allowed once, from the first pass and not in single pass mode; any other border
// maximum becomes the result. No axis at all counts as a failure.
TEST(PinholePasses, ScanTheAxesPassByPassAndRestartOnceAfterABorderMaximum) {
    const std::int32_t B = kScanMaximumAtBorder, F = kScanFailed;
    const PassCase cases[] = {
        {"single X, wide", "X", true, true, {}, {"X0w"}, kScanMaximumFound},
        {"single X, narrow", "x", true, false, {}, {"X0n"}, kScanMaximumFound},
        {"XYZ: Z in every pass but 2",
         "XYZ",
         false,
         false,
         {},
         {"X0n", "Y0n", "Z0n", "X1n", "Y1n", "Z1n", "X2n", "Y2n"},
         kScanMaximumFound},
        {"XYZ wide first",
         "XYZ",
         false,
         true,
         {},
         {"X0w", "Y0w", "Z0w", "X1n", "Y1n", "Z1n", "X2n", "Y2n"},
         kScanMaximumFound},
        {"a narrow first scan at the border restarts wide from pass -1",
         "XYZ",
         false,
         false,
         {0, B},
         {"X0n", "Y0n", "X-1w", "Y-1w", "Z-1w", "X0n", "Y0n", "Z0n", "X1n", "Y1n", "Z1n", "X2n",
          "Y2n"},
         kScanMaximumFound},
        {"a second border maximum ends the run", "XY", false, false, {B, B}, {"X0n", "X-1w"}, B},
        {"a border maximum in a later pass ends the run",
         "XY",
         false,
         false,
         {0, 0, B},
         {"X0n", "Y0n", "X1n"},
         B},
        {"an error ends at once", "XYZ", false, false, {F}, {"X0n"}, F},
        {"single pass never restarts", "X", true, false, {B}, {"X0n"}, B},
        {"no axis", "", false, false, {}, {}, F},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedScanner scanner;
        scanner.answers.assign(c.answers.begin(), c.answers.end());
        PinholeHistory history;
        // Never set here, so each run ends by its own rules.
        const std::atomic<bool> stop{false};
        PinholePassSettings settings{RequestedPinholeAxes(c.axes), c.singlePass, c.wide};
        const std::array<double, 3> best{120.0, 130.0, 40.0};
        EXPECT_EQ(RunPinholePasses(settings, best, history, stop, scanner), c.result);
        EXPECT_EQ(scanner.scans, c.scans);
    }
}

TEST(PinholePasses, HistoryKeepsTheFoundPositionsPerPassAndStopEndsAfterThePass) {
    ScriptedScanner scanner;
    PinholeHistory history;
    const std::atomic<bool> stop{false};
    // The scanner returns only a result code, so the positions entered in the history are those of
    // `best`.
    const std::array<double, 3> best{111.0, 222.0, 33.0};
    (void)RunPinholePasses({RequestedPinholeAxes("XZ"), false, false}, best, history, stop,
                           scanner);
    // Each pass writes the slot of its own number. Passes 0 to 2 fill slots 0 to 2 for X, and slot
    // 3 stays unset.
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(history.valid[kAxisX][slot]);
        EXPECT_EQ(history.position[kAxisX][slot], 111.0);
    }
    EXPECT_FALSE(history.valid[kAxisY][0]);
    EXPECT_TRUE(history.valid[kAxisZ][1]);
    EXPECT_FALSE(history.valid[kAxisZ][2]) << "no Z scan in pass 2";
    EXPECT_FALSE(history.valid[kAxisX][3]);

    ScriptedScanner stopped;
    // Set before the run begins, yet both axes of pass 0 are scanned: the flag is looked at
    // between passes and not between axes, so a pass is not left half done.
    const std::atomic<bool> requested{true};
    (void)RunPinholePasses({RequestedPinholeAxes("XY"), false, false}, best, history, requested,
                           stopped);
    EXPECT_EQ(stopped.scans, (std::vector<std::string>{"X0n", "Y0n"}));

    PinholeHistory shifted;
    for (int slot = 0; slot < 6; ++slot)
        shifted.Set(kAxisY, slot, 10.0 * slot);
    // Slot 0 is dropped and the others move down by one, so 10 arrives in slot 0 and 50 in slot 4.
    // The last slot has nothing to take over and becomes invalid.
    shifted.ShiftUp();
    EXPECT_EQ(shifted.position[kAxisY][0], 10.0);
    EXPECT_EQ(shifted.position[kAxisY][4], 50.0);
    EXPECT_FALSE(shifted.valid[kAxisY][5]);
}

} // namespace
} // namespace ostra
