// The adjustment procedure on the simulated instrument and the test's clock: its tests and
// branches, the searches of X and Y, and a full and a fast adjustment converging on the light
// model's optimum.
#include <pinhole/engine/tests/engine_bench.h>

#include <pinhole/engine/adjust_instrument.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace pinhole {
namespace {

using test_support::EngineBench;
using test_support::LinesOf;
using test_support::TempHistory;

// The spot off the middle and out of focus, as the simulated board's test configuration has
// it for its first pinhole.
void SetUpOffCentreSpot(EngineBench& bench) {
    // The full adjustment test repeats these numbers: it expects X and Y within 2 of 131 and 117
    // and the focus within 2 of 4, so both places change together.
    bench.sim.light.brightness = 400.0;
    bench.sim.light.centreX = 131.0;
    bench.sim.light.centreY = 117.0;
    bench.sim.light.focus = 4.0;
    bench.sim.light.rayleighLength = 5.0;
    bench.sim.light.micronsPerStep = 4.0;
    bench.sim.gain = 0.5;
}

TEST(AdjustProcedure, AFullAdjustmentConvergesOnTheModelsOptimumAndWritesOneLine) {
    EngineBench bench;
    SetUpOffCentreSpot(bench);
    bench.call.historyFile = TempHistory("full.adj");
    bench.Remake();
    double airy = 0.0;
    // The Airy ratio is caught while the final check announces itself, because that check goes on
    // to open the pinhole fully and can leave it open. Taken after AdjustLoop, the diameter need
    // no longer be the adjusted one.
    bench.sim.onTitle = [&](const std::string& title) {
        if (title.rfind("Final check is beginning", 0) == 0)
            airy = bench.sim.DiameterMicrons() / bench.sim.AiryDiameter();
    };
    EXPECT_TRUE(bench.engine->AdjustLoop());
    EXPECT_NEAR(bench.sim.x, 131, 2);
    EXPECT_NEAR(bench.sim.y, 117, 2);
    EXPECT_NEAR(airy, 1.0, 0.05);
    EXPECT_NEAR(bench.sim.FocusPosition(), 4.0, 2.0);
    EXPECT_EQ(bench.sim.titles.back(), "Pinhole Adjustment Finished Successfully");
    EXPECT_EQ(bench.sim.stores, 1);
    const auto lines = LinesOf(bench.call.historyFile);
    // A new history has two lines before the first adjustment's, so the result stands at index 2.
    // ASSERT stops here on a shorter file, where that index would run past the end.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find(" | ok "), std::string::npos);
    EXPECT_TRUE(bench.host.Warnings().empty());
}

TEST(AdjustProcedure, DummyModeAndABrokenFocusWheelRefuseBeforeAnythingMoves) {
    struct Row {
        const char* name;
        std::int32_t bootMode;
        bool wheelWorks, fixedStage;
        const char* warning; // null: the procedure goes on
        int wheelSwitches;
    };
    // The last two rows have the same broken wheel and differ in the fixed stage alone, so they
    // show that a fixed stage takes the wheel out of the procedure.
    const Row rows[] = {
        {"dummy mode", 2, true, false, "Can't adjust in dummy mode.", 0},
        {"a focus wheel that stays off", 1, false, false,
         "Can'adjust:\nfocus wheel is out of order", 1},
        {"a fixed stage neither switches nor tests the wheel", 1, false, true, nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EngineBench bench;
        bench.sim.bootMode = row.bootMode;
        bench.sim.wheelWorks = row.wheelWorks;
        bench.call.bFixedStage = row.fixedStage;
        // Without a pinhole a procedure that goes on fails at its first move.
        bench.sim.pinhole = false;
        bench.Remake();
        EXPECT_FALSE(bench.engine->AdjustLoop());
        EXPECT_EQ(bench.sim.wheelSwitches, row.wheelSwitches);
        // A null warning must be kept out of the comparison, since a std::string cannot be built
        // from a null pointer.
        if (row.warning != nullptr) {
            EXPECT_EQ(bench.host.Warnings(), std::vector<std::string>{row.warning});
            EXPECT_TRUE(bench.sim.focusPuts.empty());
        } else {
            EXPECT_TRUE(bench.host.Warnings().empty());
            EXPECT_TRUE(
                bench.TitleShown("Base settings :  x position to 125 (middle)") ||
                bench.TitleShown("Base settings :  diameter to maxixmum (1000 µm) = full opened"));
        }
        EXPECT_TRUE(bench.sim.servoPuts.empty());
        EXPECT_TRUE(bench.sim.gainPuts.empty());
        if (row.bootMode == 2) {
            EXPECT_TRUE(bench.TitleShown("Pinhole adjustment cancelled"));
        }
    }
}

TEST(AdjustProcedure, ThePassFactorFollowsTheTableAndALowTargetLeavesTheDiameter) {
    struct Row {
        std::int32_t diameterServo; // 4 µm per step, 85.8 µm per Airy unit at 633 nm
        double airy;
        double factor;
    };
    // Servo 26 opens 26 x 4 = 104 µm, and 104 / 85.8 is 1.21 Airy units; servo 65 opens 260 µm,
    // 3.03 units. The first two rows show 0.9 on both sides of one unit.
    const Row rows[] = {
        {19, 0.9, 0.9}, {26, 1.2, 0.9}, {37, 1.7, 0.8}, {65, 3.0, 0.7}, {129, 6.0, 0.5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.airy);
        EngineBench bench;
        bench.settings.bFixedFocus = true;
        bench.settings.lMaxPass = 0;
        bench.sim.diameterServo = row.diameterServo;
        // 56 x 0.9 rounds to 50: no pass closes the diameter.
        bench.sim.uniform = std::uint8_t{56};
        bench.Remake();
        EXPECT_TRUE(bench.engine->RunPasses());
        // One servo step is 4 / 85.8 = 0.047 Airy units, so the tolerance admits about one step;
        // servo 37 gives 1.72 against the 1.7 of its row.
        EXPECT_NEAR(bench.engine->AiryUnits(), row.airy, 0.05);
        EXPECT_DOUBLE_EQ(bench.engine->Factor(), row.factor);
        EXPECT_EQ(bench.sim.diameterServo, row.diameterServo);
    }
}

TEST(AdjustProcedure, PassesEndAtOneAiryUnitOrAfterTheEleventh) {
    struct Row {
        std::int32_t diameterServo;
        std::int32_t passes;
    };
    // Servo 21 is 84 µm, 0.98 Airy units, and one pass is enough. Servo 65 is 3.03 units and the
    // uniform 56 keeps the diameter from closing, so the limit ends the passes at 11.
    for (const Row row : {Row{21, 1}, Row{65, 11}}) {
        SCOPED_TRACE(row.diameterServo);
        EngineBench bench;
        bench.settings.bFixedFocus = true;
        bench.sim.diameterServo = row.diameterServo;
        bench.sim.uniform = std::uint8_t{56};
        bench.Remake();
        EXPECT_TRUE(bench.engine->RunPasses());
        EXPECT_EQ(bench.engine->Passes(), row.passes);
    }
}

TEST(AdjustProcedure, AStoppedScanOrACancelEndsThePassesAsCancelled) {
    for (const bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "stopped" : "cancelled");
        EngineBench bench;
        bench.sim.uniform = std::uint8_t{56};
        if (stopped)
            bench.sim.scanning = false;
        else
            bench.cancel = true;
        EXPECT_FALSE(bench.engine->RunPasses());
        EXPECT_EQ(bench.status, 3);
        EXPECT_EQ(bench.sim.titles.back(), "Pinhole adjustment by user or hardware cancelled");
        EXPECT_TRUE(bench.sim.servoPuts.empty());
    }
}

TEST(AdjustProcedure, OnlyAFullySaturatedReadingAfterTheStartValuesLowersTheGain) {
    // 254 is one below the top of a byte, so the pair pins the condition to full saturation:
    // lowering the gain on nearly saturated readings would fail the second round.
    for (const int reading : {255, 254}) {
        SCOPED_TRACE(reading);
        EngineBench bench;
        SetUpOffCentreSpot(bench);
        bench.settings.bFixedFocus = true;
        // Queuing waits for this title so that the start values before it are still measured on
        // the light model.
        bench.sim.onTitle = [&bench, reading](const std::string& title) {
            if (title == "Defocusing back")
                // The focus's move back settles on two lines, the reading on two more.
                for (int line = 0; line < 4; ++line)
                    bench.sim.readings.push_back(static_cast<std::uint8_t>(reading));
        };
        bench.Remake();
        EXPECT_TRUE(bench.engine->BaseSettings());
        EXPECT_EQ(bench.TitleShown("Gain down to valid value"), reading == 255);
        EXPECT_EQ(bench.sim.titles.back() == "Gain to Intensity 153", reading == 255);
    }
}

TEST(AdjustProcedure, AWindowAtTheEndOfTheRangeMovesItsCentreInside) {
    EngineBench bench;
    bench.settings.bFixedFocus = true;
    bench.sim.diameterServo = 29; // 1.35 Airy units: steps of 4, half width 8
    // 5 - 8 would be -3, below the first position 1, so the window starts at 1 and its centre
    // moves to 1 + 8 = 9.
    bench.sim.y = 5;
    bench.sim.uniform = std::uint8_t{100};
    bench.Remake();
    EXPECT_TRUE(bench.engine->ScanXYToMaximum());
    std::vector<std::int32_t> ys;
    for (const auto& [servo, value] : bench.sim.servoPuts)
        if (servo == Servo::Y)
            ys.push_back(value);
    // The window's start c - h = 1, then c - 2s ... c + 3s around the centre 9, then the
    // smoothed maximum.
    ASSERT_GE(ys.size(), 6u);
    // Both c - h and c - 2s are 1 here, yet 1 is expected once. The last value, 9 + 3 x 4 = 21,
    // lies one step beyond the half width.
    EXPECT_EQ(std::vector<std::int32_t>(ys.begin(), ys.begin() + 6),
              (std::vector<std::int32_t>{1, 5, 9, 13, 17, 21}));
}

TEST(AdjustProcedure, ASaturatedReadingInAWindowLowersTheGainAndStartsTheWindowAgain) {
    EngineBench bench;
    bench.settings.bFixedFocus = true;
    bench.sim.diameterServo = 64; // 2.98 Airy units: steps of 9, half width 18
    bench.sim.y = 155;
    // Bright below Y 150, where the window begins; at the start 150, no saturation.
    bench.sim.shapeLine = [&sim = bench.sim](std::span<std::uint8_t> line) {
        // At gain 1 the bright side gives 300, cut to 255; a gain below 0.85 brings it under 255,
        // so the restarted window can run through.
        const double value = sim.gain * (sim.y < 150 ? 300.0 : 150.0);
        std::fill(line.begin(), line.end(), static_cast<std::uint8_t>(std::min(value, 255.0)));
    };
    bench.Remake();
    EXPECT_TRUE(bench.engine->ScanXYToMaximum());
    // Counts the puts of Y to 137, the window's first position: one for the run that meets
    // saturation, one for the run at the lower gain. A count of 1 would mean a window with
    // readings of two gains mixed.
    int windowStarts = 0;
    for (const auto& [servo, value] : bench.sim.servoPuts)
        if (servo == Servo::Y && value == 155 - 18)
            ++windowStarts;
    EXPECT_EQ(windowStarts, 2);
    EXPECT_TRUE(bench.TitleShown("Gain to Intensity 153"));
    EXPECT_LT(bench.sim.gain, 1.0);
    EXPECT_LT(bench.sim.y, 150);
}

// A peak of the reading at X = Y = 125, scaled with the gain.
void SetUpPeakAtTheMiddle(EngineBench& bench) {
    bench.sim.shapeLine = [&sim = bench.sim](std::span<std::uint8_t> line) {
        const double value =
            sim.gain * (200.0 - 4.0 * std::abs(sim.x - 125) - 4.0 * std::abs(sim.y - 125));
        // Far from the middle the formula goes negative, at X = Y = 1 to 200 - 496 - 496 = -792.
        // The lower bound of 1 keeps such a line from being dark throughout and the cast in range.
        std::fill(line.begin(), line.end(),
                  static_cast<std::uint8_t>(std::clamp(value, 1.0, 255.0)));
    };
}

TEST(AdjustProcedure, TheFineSearchApproachesTheBestPositionFromFiveBelowEvenAtItsStart) {
    EngineBench bench;
    bench.settings.bFixedFocus = true;
    SetUpPeakAtTheMiddle(bench);
    bench.Remake();
    EXPECT_TRUE(bench.engine->TuneXY());
    std::vector<std::int32_t> ys, xs;
    // Whatever is not Y goes to xs, so the check of its last two entries relies on TuneXY ending
    // with X.
    for (const auto& [servo, value] : bench.sim.servoPuts)
        (servo == Servo::Y ? ys : xs).push_back(value);
    ASSERT_GE(ys.size(), 3u);
    ASSERT_GE(xs.size(), 3u);
    // From 115 in single steps up to 135, then 120 and 125.
    EXPECT_EQ(ys.front(), 115);
    EXPECT_EQ(std::vector<std::int32_t>(ys.end() - 2, ys.end()),
              (std::vector<std::int32_t>{120, 125}));
    EXPECT_EQ(std::vector<std::int32_t>(xs.end() - 2, xs.end()),
              (std::vector<std::int32_t>{120, 125}));
    // 200 is the unscaled peak, so X has to be at 125 while Y is tuned, and the gain has to be 1
    // still.
    EXPECT_TRUE(bench.TitleShown("tune Y position ... (i = 200, y = 125)"));
}

TEST(AdjustProcedure, AFastAdjustmentWithAStoredPositionTunesAndStoresWithoutALine) {
    EngineBench bench;
    SetUpPeakAtTheMiddle(bench);
    bench.fast = true;
    // The stored position lies 2 and 3 steps off the peak, within the 5 that the fast tuning
    // covers on either side, so 125 can be reached in X and Y.
    bench.sim.storedX = 123;
    bench.sim.storedY = 128;
    bench.call.historyFile = TempHistory("fast.adj");
    bench.Remake();
    EXPECT_TRUE(bench.engine->AdjustLoop());
    EXPECT_EQ(bench.sim.stores, 1);
    EXPECT_EQ(bench.sim.storedX, 125);
    EXPECT_EQ(bench.sim.storedY, 125);
    EXPECT_FALSE(std::filesystem::exists(bench.call.historyFile));
    EXPECT_TRUE(bench.host.Questions().empty());
    // Half the width (10 steps from 123 to 133), titles without their words.
    EXPECT_TRUE(bench.TitleShown("(i = 52, y = 123)"));
    // Stored Y 128 plus 5 is 133, the last position tuned. Titles are compared whole, so another
    // slope of the peak or another gain changes 52, 45 and 44 as well; the check for 134 would
    // then pass without proving where the range ends.
    EXPECT_TRUE(bench.TitleShown("(i = 45, y = 133)"));
    EXPECT_FALSE(bench.TitleShown("(i = 44, y = 134)"));
}

TEST(AdjustProcedure, AFastAdjustmentThatFailsAsksOnceWhetherAFullOneFollows) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        EngineBench bench;
        SetUpOffCentreSpot(bench);
        bench.fast = true;
        bench.sim.storedPositionExists = false;
        bench.host.answerYes = yes;
        bench.call.historyFile = TempHistory("fallback.adj");
        bench.Remake();
        EXPECT_EQ(bench.engine->AdjustLoop(), yes);
        EXPECT_FALSE(bench.fast);
        EXPECT_EQ(bench.host.Questions(),
                  std::vector<std::string>{
                      "Fast adjustment impossible,\ndo you want a full adjustment loop ?"});
        EXPECT_TRUE(bench.TitleShown("fast adjustment impossible"));
        if (yes) {
            EXPECT_EQ(bench.sim.titles.back(), "Pinhole Adjustment Finished Successfully");
            EXPECT_EQ(LinesOf(bench.call.historyFile).size(), 3u);
        } else {
            EXPECT_EQ(bench.sim.titles.back(), "Pinhole adjustment finished");
            EXPECT_TRUE(bench.sim.servoPuts.empty());
        }
    }
}

TEST(AdjustProcedure, EscapeDuringAFullAdjustmentEndsItAsCancelled) {
    EngineBench bench;
    SetUpOffCentreSpot(bench);
    bench.call.historyFile = TempHistory("escape.adj");
    // Escape comes at the 300th line read, with the adjustment under way. The test touches the
    // host's key alone; the cancel flag checked below is set by the run itself.
    bench.sim.onLineRead = [&](int read) {
        if (read == 300)
            bench.host.escape = true;
    };
    bench.Remake();
    EXPECT_FALSE(bench.engine->AdjustLoop());
    EXPECT_EQ(bench.status, 3);
    EXPECT_TRUE(bench.cancel);
    EXPECT_TRUE(bench.TitleShown("Pinhole adjustment by user or hardware cancelled"));
    EXPECT_EQ(bench.sim.stores, 0);
    EXPECT_FALSE(std::filesystem::exists(bench.call.historyFile));
}

TEST(AdjustProcedure, ACancelFromAnotherThreadEndsTheAdjustmentAtItsNextPoll) {
    EngineBench bench;
    SetUpOffCentreSpot(bench);
    bench.call.historyFile = TempHistory("threads.adj");
    std::mutex mutex;
    std::condition_variable changed;
    bool reading = false;
    // The 200th line read waits until the other thread has cancelled (or 20 s have passed).
    bench.sim.onLineRead = [&](int read) {
        if (read != 200)
            return;
        // The mutex guards the reading flag and is given up inside wait_for; held throughout, it
        // would keep the other thread from setting the cancel flag.
        std::unique_lock lock(mutex);
        reading = true;
        changed.notify_all();
        (void)changed.wait_for(lock, std::chrono::seconds(20), [&] { return bench.cancel.load(); });
    };
    bench.Remake();
    std::thread stop([&] {
        // The predicate covers a signal given before this thread begins to wait. The cancel flag
        // is set with the mutex held, so the line reader cannot miss it between its check and its
        // sleep.
        std::unique_lock lock(mutex);
        if (changed.wait_for(lock, std::chrono::seconds(20), [&] { return reading; }))
            bench.cancel = true;
        changed.notify_all();
    });
    const bool result = bench.engine->AdjustLoop();
    // The join comes before the checks, because the thread uses this function's mutex and bench,
    // and destroying a std::thread that is still joinable calls std::terminate. If read 200 is
    // never reached, it waits out the thread's 20 s.
    stop.join();
    EXPECT_FALSE(result);
    EXPECT_EQ(bench.status, 3);
    // Cancelled during read 200, the run may make two more reads at most before it notices.
    EXPECT_LE(bench.sim.lineReads, 202);
    EXPECT_EQ(bench.sim.stores, 0);
}

} // namespace
} // namespace pinhole
