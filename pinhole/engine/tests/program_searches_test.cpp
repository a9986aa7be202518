// The pinhole adjustment program's searches on the simulated instrument with the program's
// settings, on the test's clock: the X/Y tuning, the start-value sweep, the diameter search,
// and the focus search and defocusing with their limits.
#include <pinhole/engine/tests/engine_bench.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace pinhole {
namespace {

using test_support::EngineBench;

// Every sample of the line is the detector's gain times the light at the present position.
void LightOf(EngineBench& bench, std::function<double()> light) {
    // This runs last in the simulator's line read and replaces whatever the model or a uniform
    // value filled in. The light is called at each read, so it sees the position of that moment;
    // what it captures by reference must outlive the reads.
    bench.sim.shapeLine = [&bench, light](std::span<std::uint8_t> line) {
        // Beyond 255 the value would not fit a sample, so the line saturates: gain 2 and light 130
        // give 255, not 260.
        const double value = std::clamp(bench.sim.gain * light(), 0.0, 255.0);
        std::fill(line.begin(), line.end(), static_cast<std::uint8_t>(std::lround(value)));
    };
}

std::vector<std::int32_t> PutsOf(const EngineBench& bench, Servo servo) {
    std::vector<std::int32_t> puts;
    // The list holds the writes of every servo in order, refused ones too. Diameters set in
    // micrometres are not among them; the simulator keeps those in diameterPuts.
    for (const auto& [s, value] : bench.sim.servoPuts)
        if (s == servo)
            puts.push_back(value);
    return puts;
}

TEST(ProgramTuning, FineTuningGoesToTheMiddleOfAFlatTop) {
    EngineBench bench;
    bench.Program();
    bench.sim.x = 60;
    const std::map<std::int32_t, double> light = {{57, 60},  {58, 70},  {59, 100}, {60, 120},
                                                  {61, 130}, {62, 130}, {63, 130}, {64, 110}};
    LightOf(bench, [&] {
        const auto at = light.find(bench.sim.x);
        return at == light.end() ? 40.0 : at->second;
    });
    ASSERT_TRUE(bench.engine->TuneXY(Servo::X, true));
    // The middle of the run 61 to 63 is 62; stopping at the first best would leave 61, and going
    // on to the last equal one 63.
    EXPECT_EQ(bench.sim.x, 62) << "best 61, the run of 130 up to 63";
    const std::vector<std::int32_t> puts = PutsOf(bench, Servo::X);
    ASSERT_GE(puts.size(), 2u);
    EXPECT_EQ(puts[0], 57) << "three back";
    EXPECT_EQ(bench.host.panes.back(), "X position to maximum of intensity");
}

TEST(ProgramTuning, CoarseStepsAreThreeAiryUnitsAndTheFitStaysNearTheBest) {
    EngineBench bench;
    bench.Program();
    // A fixed 2 Airy units make the coarse step 3 x 2 = 6, whatever the diameter.
    bench.sim.airy = 2.0;
    bench.sim.y = 100;
    LightOf(bench,
            [&] { return 30.0 + 100.0 * std::exp(-std::pow((bench.sim.y - 104) / 14.0, 2)); });
    ASSERT_TRUE(bench.engine->TuneXY(Servo::Y, false));
    const std::vector<std::int32_t> puts = PutsOf(bench, Servo::Y);
    ASSERT_GE(puts.size(), 4u);
    // The last write is left out because it goes to the fitted position, which need not lie on the
    // grid of 6. The remainder lets a jump over several steps pass.
    for (std::size_t i = 1; i + 1 < puts.size(); ++i)
        EXPECT_EQ(std::abs(puts[i] - puts[i - 1]) % 6, 0) << "steps of 6 at " << i;
    EXPECT_LE(std::abs(bench.sim.y - 104), 7);
}

TEST(ProgramTuning, ThirtyOneStepsBackWithoutANewPeakGiveUp) {
    EngineBench bench;
    bench.Program();
    bench.sim.x = 200;
    // Equal readings don't count as a new peak, so a flat line gives the search nothing to stop
    // at; giving up returns false without setting the error.
    LightOf(bench, [] { return 100.0; });
    EXPECT_FALSE(bench.engine->TuneXY(Servo::X, true));
    EXPECT_EQ(PutsOf(bench, Servo::X).size(), 30u) << "thirty steps back, the 31st given up";
    EXPECT_FALSE(bench.error);
}

TEST(ProgramStartValues, EachAxisIsSweptInStepsOf25AfterItsSettlingTime) {
    EngineBench bench;
    bench.Program();
    bench.sim.gain = 1.0;
    // The light lies far up the Y axis; X has it in the middle.
    LightOf(bench, [&] {
        // Y is swept first, and X depends on it: with Y left at 125 the first factor is about
        // 0.000015 and the X sweep would see a flat 20.
        return 20.0 + 100.0 * std::exp(-std::pow((bench.sim.y - 225) / 30.0, 2)) *
                          std::exp(-std::pow((bench.sim.x - 125) / 60.0, 2));
    });
    const std::int64_t start = bench.Now();
    ASSERT_TRUE(bench.engine->FindStartValues(SearchAxes::Both, true));
    const std::vector<std::int32_t> y = PutsOf(bench, Servo::Y);
    ASSERT_GE(y.size(), 11u);
    // The first point is 1 rather than 0, the lower limit of the servo; from there the sweep keeps
    // to multiples of 25.
    EXPECT_EQ(std::vector<std::int32_t>(y.begin(), y.begin() + 11),
              (std::vector<std::int32_t>{1, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250}));
    EXPECT_GE(bench.Now() - start, 22 * 300) << "300 ms after each of eleven points, two axes";
    EXPECT_TRUE(bench.host.HasLine("Warning : check mechanical adjustment for channel 1 (PH1Y)",
                                   kWarningColour));
    EXPECT_FALSE(bench.host.HasLine("Warning : check mechanical adjustment for channel 1 (PH1X)",
                                    kWarningColour));
    EXPECT_NEAR(bench.sim.x, 125, 15);
}

TEST(ProgramStartValues, ALineAboveTheLimitCorrectsTheGainAndStartsTheSweepAgain) {
    EngineBench bench;
    bench.Program();
    bench.sim.gain = 2.0;
    // Of the sweep's points only 100 lies in the bright band. It reads 2.0 x 100 = 200, above the
    // limit, while the others read 60, so the restart comes in the middle of the sweep.
    LightOf(bench, [&] { return bench.sim.y > 90 && bench.sim.y < 110 ? 100.0 : 30.0; });
    ASSERT_TRUE(bench.engine->FindStartValues(SearchAxes::Y, false));
    const std::vector<std::int32_t> y = PutsOf(bench, Servo::Y);
    EXPECT_EQ(std::count(y.begin(), y.end(), 1), 2) << "the sweep began twice";
    EXPECT_LT(bench.sim.gain, 2.0);
    EXPECT_TRUE(PutsOf(bench, Servo::X).empty());
}

TEST(ProgramStartValues, ASmoothedMaximumAtAnEndOfTheTravelGivesTheBestMeasuredPoint) {
    EngineBench bench;
    bench.Program();
    bench.sim.gain = 1.0;
    // Rising along the axis up to 200, as bright beyond: the smoothed sweep peaks at 250, which
    // reads no less than the best point measured, 200.
    LightOf(bench, [&] { return std::min(100.0, 20.0 + bench.sim.x * 0.4); });
    ASSERT_TRUE(bench.engine->FindStartValues(SearchAxes::X, false));
    // 20 + 0.4 x 200 = 100 is reached first at 200; 225 and 250 read the same, and the earliest of
    // the equal points is kept.
    EXPECT_EQ(bench.sim.x, 200);
}

TEST(ProgramDiameter, StepsOfTwoAiryUnitsCrossTheTargetOnceMore) {
    EngineBench bench;
    bench.Program();
    bench.sim.airy = 5.0;
    bench.sim.diameterServo = 200;
    // With the Airy value fixed at 5 each step is 10. The line reads 102 at 160 and 95 at 150, so
    // 150 is the first at or below 101, but 160 is the closest to it.
    LightOf(bench, [&] { return bench.sim.diameterServo * 127.0 / 200.0; });
    ASSERT_TRUE(bench.engine->DiameterToIntensity(101));
    const std::vector<std::int32_t> puts = PutsOf(bench, Servo::Diameter);
    ASSERT_GE(puts.size(), 7u);
    EXPECT_EQ(std::vector<std::int32_t>(puts.begin(), puts.begin() + 6),
              (std::vector<std::int32_t>{190, 180, 170, 160, 150, 140}))
        << "to 150 (95, at or below 101), one more";
    EXPECT_LE(std::abs(bench.sim.diameterServo - 160), 10) << "near the best step";
}

TEST(ProgramDiameter, TheSearchEndsAtOneAiryATooDarkLineOrAfterTwentySteps) {
    {
        SCOPED_TRACE("down to one Airy unit");
        EngineBench bench;
        bench.Program();
        bench.sim.diameterServo = 32; // 1.49 Airy: steps of 3 to 0.93
        // The light stays the same at every diameter, so the Airy limit has to end this search:
        // 32, 29, 26, 23, 20, where 20 is 0.93 Airy units.
        LightOf(bench, [] { return 127.0; });
        EXPECT_TRUE(bench.engine->DiameterToIntensity(101));
        // Only a diameter set in micrometres lands in this list, so the last entry is not one of
        // the search's servo steps.
        ASSERT_FALSE(bench.sim.diameterPuts.empty());
        EXPECT_NEAR(bench.sim.diameterPuts.back(), 85.8, 0.05) << "exactly 1.0 Airy";
    }
    {
        SCOPED_TRACE("too little light");
        EngineBench bench;
        bench.Program();
        bench.sim.diameterServo = 100;
        LightOf(bench, [] { return 40.0; });
        EXPECT_TRUE(bench.engine->DiameterToIntensity(101));
        EXPECT_TRUE(
            bench.host.HasLine("Warning : intensity value out of reliable range", kWarningColour));
        // 120 is a fifth above the 100 of the start; the dark line brings a warning, not a
        // failure.
        EXPECT_EQ(bench.sim.diameterServo, 120);
    }
    {
        SCOPED_TRACE("twenty steps");
        EngineBench bench;
        bench.Program();
        // The fixed 5 Airy units keep the limit of 1 out of reach and the step at 10, so twenty
        // steps go from 250 down to 50.
        bench.sim.airy = 5.0;
        bench.sim.diameterServo = 250;
        LightOf(bench, [] { return 127.0; });
        EXPECT_TRUE(bench.engine->DiameterToIntensity(101));
        EXPECT_TRUE(bench.host.HasLine("Warning : brute force exit in DiameterToIntensity ()",
                                       kWarningColour));
        EXPECT_EQ(bench.sim.diameterServo, 200) << "a fifth narrower than at the start";
        // Twenty steps and the final move back to 0.8 x 250 = 200.
        EXPECT_EQ(PutsOf(bench, Servo::Diameter).size(), 21u);
    }
}

TEST(ProgramFocus, TheSearchSamplesEightPointsAndFitsTheSmoothedMaximum) {
    EngineBench bench;
    bench.Program();
    bench.sim.airy = 1.0;
    bench.sim.focus = 30.0; // the present focus, f0
    bench.sim.gain = 1.0;
    LightOf(bench,
            [&] { return 40.0 + 80.0 * std::exp(-std::pow((bench.sim.focus - 30.0) / 3.0, 2)); });
    ASSERT_TRUE(bench.engine->FocusToMaximum());
    // Eight samples and the move to the fit; the fourth sample, 24 + 2 x 3 = 30, is on the light's
    // peak.
    ASSERT_GE(bench.sim.focusPuts.size(), 9u);
    for (int k = 0; k < 8; ++k)
        EXPECT_DOUBLE_EQ(bench.sim.focusPuts[static_cast<std::size_t>(k)], 24.0 + 2.0 * k) << k;
    // The fit lies on the curve's grid, f0 - 6 + (index - 1) x 2 / 30 (index 91 would be f0),
    // and within the samples.
    const double index = (bench.sim.focusPuts[8] - 24.0) * 15.0 + 1.0;
    EXPECT_NEAR(index, std::round(index), 1e-6);
    EXPECT_GE(bench.sim.focusPuts[8], 24.0);
    EXPECT_LE(bench.sim.focusPuts[8], 38.0);
    EXPECT_NEAR(bench.sim.focus, 30.0, 2.0) << "at the fit or at the best sample";
}

TEST(ProgramFocus, ATargetBeyondTwoHundredMicronsIsNeverSent) {
    EngineBench bench;
    bench.Program();
    bench.sim.airy = 3.0;
    // At 1 Airy unit the search reaches 8 µm above the present focus; from 195 even that would be
    // 203, past the limit.
    bench.sim.focus = 195.0;
    LightOf(bench, [] { return 100.0; });
    EXPECT_FALSE(bench.engine->FocusToMaximum());
    for (const double put : bench.sim.focusPuts)
        EXPECT_LE(std::abs(put), 200.0);
    EXPECT_TRUE(bench.host.HasLine("Can't adjust : focus difference too high (check your focusing)",
                                   kAdviceColour));
    EXPECT_TRUE(bench.error);
    EXPECT_LE(bench.sim.focus, 200.0);
}

TEST(ProgramFocus, DefocusingOnAMirrorThatDoesNotDimStopsAtAHundredMicrons) {
    EngineBench bench;
    bench.Program();
    bench.sim.focus = 10.0;
    bench.sim.gain = 1.0;
    bench.sim.maxGain = 10.0;
    LightOf(bench, [] { return 100.0; }); // the gain alone changes the line
    EXPECT_FALSE(bench.engine->Defocus());
    ASSERT_EQ(bench.sim.focusPuts.size(), 20u) << "twenty 5 µm steps, no twenty-first";
    // Twenty steps of 5 µm down from 10 end at -90.
    EXPECT_DOUBLE_EQ(bench.sim.focusPuts.back(), 10.0 - 100.0);
    EXPECT_TRUE(bench.WarnedWith(
        "Unreliable focus value :\n\nplease check your focus position\n(On mirror surface ?)"));
    EXPECT_TRUE(bench.host.HasLine(
        "Can't adjust : no significant intensity variations by focus changes", kFailureColour));
    EXPECT_TRUE(bench.host.HasLine("Check hardware or focus again manual", kFailureColour));
    EXPECT_TRUE(bench.error);
}

} // namespace
} // namespace pinhole
