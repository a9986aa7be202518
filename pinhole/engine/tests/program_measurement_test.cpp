// The pinhole adjustment program's line reading, stable intensity, smoother and gain correction
// on the simulated instrument, with the program's settings, on the test's clock.
#include <pinhole/engine/tests/engine_bench.h>

#include <pinhole/shared/utility.h>
#include <pinhole/shared/x_data_chk.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace pinhole {
namespace {

using test_support::EngineBench;

// Position 1 is the middle of the line, sample 256 of the smoothed vector, which counts from 1.
constexpr std::int32_t kMiddle = 1;
constexpr const char* kNotStable = "Can't adjust : intensity line is not stable";

// A detector whose line is `perGain` times its gain in every sample, up to full scale, unless
// `blank` says the gain gives no light.
void LinearDetector(EngineBench& bench, double perGain,
                    std::function<bool(double)> blank = nullptr) {
    // The gain is looked up each time a line is shaped, so a new gain shows in the very next line.
    // With 100 per gain, a gain of 2 gives 200 and a gain of 3 is cut to 255. The lambda holds a
    // reference to the bench, which must outlive it.
    bench.sim.shapeLine = [&bench, perGain, blank](std::span<std::uint8_t> line) {
        const double gain = bench.sim.gain;
        const double value = blank && blank(gain) ? 0.0 : std::min(255.0, perGain * gain);
        std::fill(line.begin(), line.end(), static_cast<std::uint8_t>(std::lround(value)));
    };
}

// With the program's settings a stopped scan is no cancel: the read succeeds and leaves the line
// vectors as they were.
TEST(ProgramReading, WithoutAScanNothingIsReadAndTheLastLineAnswers) {
    EngineBench bench;
    bench.Program();
    bench.sim.scanning = false;
    // The stored value 99.6 is rounded, not cut, so the intensity is 100.
    bench.line.vSmoothed[256] = 99.6;
    EXPECT_TRUE(bench.engine->ReadLine());
    EXPECT_EQ(bench.engine->GetIntensity(kMiddle), 100);
    EXPECT_EQ(bench.sim.lineReads, 0);
    EXPECT_TRUE(bench.host.errorLines.empty());
    // The window is served all the same: a gain search over a scan not yet begun reads many
    // such lines, and the STOP press must arrive meanwhile.
    const int pumps = bench.host.Pumps();
    EXPECT_TRUE(bench.engine->ReadLine());
    EXPECT_EQ(bench.host.Pumps(), pumps + 1);
}

TEST(ProgramReading, ASteadyMiddleIsStableOnceTheRingOfThreeIsFull) {
    EngineBench bench;
    // The test supplies the ring itself, so that it can look at the engine's samples and count the
    // mean's computations afterwards.
    xDataChk ring;
    ring.Init(3, xDataChk::kRing | xDataChk::kOneSeries);
    bench.call.pStability = &ring;
    bench.Program();
    bench.sim.uniform = std::uint8_t{100};
    EXPECT_EQ(bench.engine->GetIntensity(kMiddle), 100);
    EXPECT_TRUE(ring.IsWrapped());
    // The mean is taken once: at the third cycle, which ends the wait.
    EXPECT_EQ(ring.MomentComputations(), 1);
    // An unknown position gives 0, not the failure value -1, and leaves the error flag alone.
    EXPECT_EQ(bench.engine->GetIntensity(3), 0) << "no such position";
    EXPECT_EQ(bench.engine->GetIntensity(0), 100);
    EXPECT_FALSE(bench.error);
}

// Every cycle of the wait takes a line the scan grabbed after the one read before it, the first
// cycle too: a line grabbed before a move is never one of the three that make it stable.
TEST(ProgramReading, EachOfTheThreeStableLinesWasGrabbedAfterTheWaitBegan) {
    EngineBench bench;
    bench.Program();
    // The scan's line count is the clock divided by 50 ms, so two reads within the same 50 ms get
    // the same grabbed line.
    bench.sim.msPerLine = 50;
    bench.sim.uniform = std::uint8_t{100};
    bench.host.clock.advance(10000);   // a scan that has grabbed lines for a while
    std::vector<std::int64_t> grabbed; // the scan's line count at every line read
    bench.sim.onLineRead = [&](int) { grabbed.push_back(bench.Now() / bench.sim.msPerLine); };
    ASSERT_TRUE(bench.engine->WaitForStableIntensity());
    ASSERT_FALSE(grabbed.empty());
    // std::unique drops only neighbouring duplicates. That is enough here, since the clock never
    // runs backwards and the counts are in order.
    std::vector<std::int64_t> distinct = grabbed;
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    // The line the wait began with, then one fresh line for each of the three cycles.
    EXPECT_GE(distinct.size(), 4u);
    EXPECT_GE(grabbed.back() - grabbed.front(), 3);
}

// Two limits end the wait, and the scan speed decides which comes first. At 100 ms a line, only
// about 50 lines fit into the 5 s deadline; at 2 ms a line, a hundred lines are through after
// about 200 ms.
TEST(ProgramReading, ALineThatNeverSettlesFailsAtTheDeadlineOrTakesTheMeanAfterAHundredLines) {
    for (const bool slowScan : {true, false}) {
        SCOPED_TRACE(slowScan ? "a line every 100 ms" : "a line every 2 ms");
        EngineBench bench;
        xDataChk ring;
        ring.Init(3, xDataChk::kRing | xDataChk::kOneSeries);
        bench.call.pStability = &ring;
        bench.Program();
        bench.sim.msPerLine = slowScan ? 100 : 2;
        // Every line the scan grabs has a level of its own.
        bench.sim.shapeLine = [&bench](std::span<std::uint8_t> line) {
            const std::int64_t grabbed = bench.Now() / bench.sim.msPerLine;
            std::fill(line.begin(), line.end(), static_cast<std::uint8_t>(30 + grabbed * 97 % 200));
        };
        const std::int64_t start = bench.Now();
        const std::int32_t intensity = bench.engine->GetIntensity(kMiddle);
        if (slowScan) {
            EXPECT_EQ(intensity, -1);
            EXPECT_GE(bench.Now() - start, 5000);
            EXPECT_TRUE(bench.host.HasLine(kNotStable, kFailureColour));
            EXPECT_TRUE(bench.error);
        } else {
            // Running out of lines is only a warning: the mean of the last three lines in the ring
            // is used, and the error flag stays clear.
            EXPECT_TRUE(bench.host.HasLine("Warning: intensity not stable", kWarningColour));
            EXPECT_EQ(intensity, RoundHalfAway(ring.Mean()));
            EXPECT_FALSE(bench.error);
        }
    }
}

TEST(ProgramReading, EscapeStopsTheEngineQuietlyAndAFailedCountFailsTheWait) {
    EngineBench bench;
    bench.Program();
    bench.sim.uniform = std::uint8_t{100};
    bench.host.escape = true;
    // A stop by the user gives 0 and sets the cancel flag, while a real failure gives -1 and
    // prints its line.
    EXPECT_EQ(bench.engine->GetIntensity(kMiddle), 0);
    EXPECT_TRUE(bench.cancel) << "the key is the user's stop";
    EXPECT_FALSE(bench.error);
    EXPECT_TRUE(bench.host.errorLines.empty());

    EngineBench counted;
    counted.Program();
    counted.sim.uniform = std::uint8_t{100};
    // Without the scan's line count a fresh line can't be told from an old one, so the wait fails
    // even though the light is steady.
    counted.sim.grabbedCountFails = true;
    EXPECT_FALSE(counted.engine->WaitForStableIntensity());
    EXPECT_EQ(counted.engine->GetIntensity(kMiddle), -1);
    EXPECT_TRUE(counted.host.HasLine(kNotStable, kFailureColour));
}

TEST(ProgramReading, TheDisplayChoiceSwitchesThePlottedCurveNotTheIntensity) {
    EngineBench bench;
    bench.Program();
    // The fixed seed repeats the same noise on every run.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> noise(60, 200);
    bench.sim.shapeLine = [&](std::span<std::uint8_t> line) {
        for (std::uint8_t& sample : line)
            sample = static_cast<std::uint8_t>(noise(random));
    };
    // The choice is held outside the bench and outlives it. The test relies on the smoothed curve
    // being chosen at the start and switches back to it at the end for the tests that follow.
    ASSERT_TRUE(ShowsSmoothedLine());
    ASSERT_TRUE(bench.engine->ReadLine());
    EXPECT_EQ(bench.host.shownLine, &bench.line.vSmoothed);
    EXPECT_EQ(bench.host.shownSamples, 512);
    ToggleLineDisplay(); // the right Ctrl key in the program's window
    ASSERT_TRUE(bench.engine->ReadLine());
    EXPECT_EQ(bench.host.shownLine, &bench.line.vLine);
    const double smoothed = bench.line.vSmoothed[256];
    // This makes sure that the raw and the smoothed middle round to different numbers; if they
    // were equal, the intensity check below couldn't tell which one was used.
    EXPECT_NE(std::lround(bench.line.vLine[256]), std::lround(smoothed));
    bench.sim.scanning = false; // no further line: the one read stays
    EXPECT_EQ(bench.engine->GetIntensity(kMiddle), RoundHalfAway(smoothed));
    ToggleLineDisplay();
    EXPECT_TRUE(ShowsSmoothedLine());
}

// The guarded elimination written out plainly: every pivot guarded as it is formed, the last two
// included.
std::vector<double> GuardedReference(const std::vector<double>& y, const std::vector<double>& w,
                                     double L) {
    // Solves (W + L D'D) z = W y, with D the second differences, by factoring the five-diagonal
    // symmetric matrix. g holds the pivots, c and e the first and second off-diagonals of the unit
    // factor. The band values hold for n of 4 or more.
    const int n = static_cast<int>(y.size());
    // Rows count from 1 as in the engine's vectors; element 0 is unused, and `at` shifts the index
    // for the inputs, which count from 0.
    std::vector<double> g(n + 1), c(n + 1), e(n + 1), z(n + 1);
    const auto at = [&](const std::vector<double>& v, int i) { return v[i - 1]; };
    for (int i = 1; i <= n; ++i) {
        // D'D has the diagonal 1, 5, 6, ..., 6, 5, 1 and beside it -2, -4, ..., -4, -2; the second
        // off-diagonal is 1 throughout.
        const double band = i == 1 || i == n ? 1.0 : i == 2 || i == n - 1 ? 5.0 : 6.0;
        const double first = i == 1 || i == n - 1 ? -2.0 : -4.0;
        double d = at(w, i) + band * L;
        if (i >= 2)
            d -= c[i - 1] * c[i - 1] * g[i - 1];
        if (i >= 3)
            d -= e[i - 2] * e[i - 2] * g[i - 2];
        // The guard comes before c and e are formed, because both divide by this pivot and pass
        // its value on to the next two rows.
        g[i] = GuardDivisor(d);
        double f = first * L;
        if (i >= 2)
            f -= g[i - 1] * c[i - 1] * e[i - 1];
        // The last row has no right neighbour and the last two have no second one, so these
        // factors are 0.
        c[i] = i < n ? f / g[i] : 0.0;
        e[i] = i < n - 1 ? L / g[i] : 0.0;
    }
    for (int i = 1; i <= n; ++i) {
        z[i] = at(w, i) * at(y, i);
        if (i >= 2)
            z[i] -= c[i - 1] * z[i - 1];
        if (i >= 3)
            z[i] -= e[i - 2] * z[i - 2];
    }
    // Runs from the last row up, because each row needs the finished values of the two rows below
    // it.
    for (int i = n; i >= 1; --i) {
        z[i] /= g[i];
        if (i + 1 <= n)
            z[i] -= c[i] * z[i + 1];
        if (i + 2 <= n)
            z[i] -= e[i] * z[i + 2];
    }
    return std::vector<double>(z.begin() + 1, z.end());
}

TEST(ProgramSmoother, EqualsTheModulesSmootherAndNumPyExceptForItsGuardedLastPivots) {
    EngineBench bench;
    bench.Program();
    std::mt19937 random(17);
    std::uniform_real_distribution<double> level(0.0, 255.0);
    const int n = 512;
    NumVector y = CreateVector(1, n), w = CreateVector(1, n);
    NumVector line = CreateVector(1, n), module = CreateVector(1, n);
    std::vector<double> ys(n), ws(n, 1.0);
    for (int i = 1; i <= n; ++i) {
        // A slow sine with noise of up to 51 on top stays between 40 and 251, so the smoother has
        // real work to do within the detector's range.
        ys[i - 1] = y[i] = 120.0 + 80.0 * std::sin(i / 40.0) + 0.2 * level(random);
        w[i] = 1.0;
    }
    bench.engine->SmoothLine(y, w, line, n);
    SmoothData(y, w, module, n, 1e6);
    // The comparison is exact, without a tolerance: with equal weights the engine and the module
    // must give identical doubles.
    for (int i = 1; i <= n; ++i)
        ASSERT_EQ(line[i], module[i]) << i;
    EXPECT_EQ(line.Elements()[0], line[1]) << "z[0] := z[1]";

    const std::vector<double> lam{1e6};
    auto numpy = platform::testing::RunPythonReference(
        std::filesystem::path(KYR_TEST_SOURCE_DIR) / "pinhole/shared/tests/reference/whittaker.py",
        {{"y", platform::testing::NpyArray::Of<double>(ys, {ys.size()})},
         {"w", platform::testing::NpyArray::Of<double>(ws, {ws.size()})},
         {"lam", platform::testing::NpyArray::Of<double>(lam, {1})}},
        {"z"});
    ASSERT_TRUE(numpy.ok) << numpy.error;
    const std::vector<double> reference = numpy.outputs.at("z").As<double>();
    // NumPy solves the same system by its own route, so rounding may differ; 0.000255 is allowed.
    for (int i = 1; i <= n; ++i)
        EXPECT_NEAR(line[i], reference[i - 1], 1e-6 * 255.0) << i;

    // A single weight at the end makes the pivot of row n - 1 exactly 0: it is guarded, never
    // divided by.
    bench.settings.dSmoothFactor = 1.0;
    // The engine is made anew after the setting changes, so that it smooths with the factor 1 that
    // the reference below gets as L.
    bench.Remake();
    const int m = 8;
    NumVector ty = CreateVector(1, m), tw = CreateVector(1, m);
    NumVector tz = CreateVector(1, m);
    std::vector<double> tys(m), tws(m);
    for (int i = 1; i <= m; ++i) {
        tys[i - 1] = ty[i] = 10.0 * i;
        // With L = 1 and weights of 0, rows 1 to 6 each have the pivot 1, with c = -2 and e = 1.
        // Row 7 then gets 5 - 4 - 1 = 0, the case the guard is for.
        tws[i - 1] = tw[i] = i == m ? 1.0 : 0.0;
    }
    bench.engine->SmoothLine(ty, tw, tz, m);
    const std::vector<double> guarded = GuardedReference(tys, tws, 1.0);
    for (int i = 1; i <= m; ++i) {
        EXPECT_TRUE(std::isfinite(tz[i])) << i;
        EXPECT_DOUBLE_EQ(tz[i], guarded[i - 1]) << i;
    }
}

TEST(ProgramGain, ALineInRangeKeepsItsGainAndTheLoopEndsNearTheTarget) {
    EngineBench bench;
    bench.Program();
    bench.sim.gain = 2.0;
    LinearDetector(bench, 100.0); // 200
    EXPECT_TRUE(bench.engine->CorrectGain(127));
    ASSERT_FALSE(bench.sim.gainPuts.empty());
    // 200 lies in the range the first stage accepts, so the first gain sent already comes from the
    // correction: 2.0 * 127 / 200 = 1.27.
    EXPECT_NEAR(bench.sim.gainPuts.front(), 2.0 * 127.0 / 200.0, 1e-12)
        << "the search kept the gain";
    EXPECT_LE(std::abs(bench.engine->GetIntensity(kMiddle) - 127), 20);
    EXPECT_EQ(bench.host.panes.front(), "Correct Gain");
    EXPECT_EQ(bench.host.panes.back(), "Correct Gain (1.27)");
}

TEST(ProgramGain, ASaturatedLineIsHalvedAtMostTwentyTimes) {
    {
        EngineBench bench;
        bench.Program();
        bench.sim.gain = 10.0;
        // The line would be 1000 at the start and is cut to 255, so the reading can't tell how far
        // to go down; halving works without knowing it.
        LinearDetector(bench, 100.0);
        EXPECT_GT(bench.engine->SearchGain(), 0.0);
        // 5 and 2.5 stay above 230, 1.25 lies within 26 of 127.
        EXPECT_EQ(bench.sim.gainPuts, (std::vector<double>{5.0, 2.5, 1.25}));
    }
    EngineBench stuck;
    stuck.Program();
    // Halved twenty times the gain stays above the 0.0001 that would only ask for it.
    stuck.sim.gain = 1e4;
    stuck.sim.maxGain = 1e5;
    stuck.sim.minGain = 1e-9;
    stuck.sim.uniform = std::uint8_t{255};
    // The first stage gives up halving after twenty steps but still returns a gain, although the
    // line never left 255.
    EXPECT_GT(stuck.engine->SearchGain(), 0.0);
    ASSERT_GE(stuck.sim.gainPuts.size(), 20u);
    for (std::size_t k = 0; k < 20; ++k)
        EXPECT_DOUBLE_EQ(stuck.sim.gainPuts[k], 1e4 * std::pow(0.5, k + 1)) << k;
    // Twenty halvings of 10000 leave about 0.00954; the next gain sent is 0.8 times that, about
    // 0.00763, and no longer half.
    EXPECT_DOUBLE_EQ(stuck.sim.gainPuts[20], 1e4 * std::pow(0.5, 20) * 0.8)
        << "then the second stage";
}

TEST(ProgramGain, NoLightCountsAsTheLeastAndRaisesTheGainByHalf) {
    EngineBench bench;
    bench.Program();
    bench.sim.gain = 2.0;
    // Gains from 1.2 to 1.3 see nothing.
    LinearDetector(bench, 100.0, [](double gain) { return gain >= 1.2 && gain < 1.3; });
    (void)bench.engine->CorrectGain(127);
    ASSERT_GE(bench.sim.gainPuts.size(), 2u);
    EXPECT_NEAR(bench.sim.gainPuts[0], 1.27, 1e-12);
    // At 1.27 the line is dark, and 127 over almost no light would ask for a huge jump. The gain
    // only goes up by half, to 1.905, which is past the blind range.
    EXPECT_NEAR(bench.sim.gainPuts[1], 1.27 * 1.5, 1e-12);
}

TEST(ProgramGain, UnreliableDetectorsFailWithTheirLines) {
    {
        SCOPED_TRACE("a detector whose gain never changes");
        EngineBench bench;
        bench.Program();
        bench.sim.gain = 1.0;
        // The maximum is set out of reach so that the search ends by its count of 80 tries. Even
        // if each step of 1.27 built on the one before, 80 of them would come to about 2e8.
        bench.sim.maxGain = 1e9;
        bench.sim.gainIgnored = true;
        bench.sim.uniform = std::uint8_t{100};
        EXPECT_FALSE(bench.engine->CorrectGain(127));
        EXPECT_EQ(bench.sim.gainPuts.size(), 80u);
        EXPECT_TRUE(bench.host.HasLine(
            "Can't adjust : unreliable gain reaction (proper splitters, focus ?)", kFailureColour));
        EXPECT_FALSE(bench.error);
    }
    {
        SCOPED_TRACE("a dark line at the gain maximum");
        EngineBench bench;
        bench.Program();
        // Channel 1 is what puts "C1" into the message; the other cases leave the channel unset
        // and get the text without it.
        bench.call.lChannel = 1;
        bench.sim.gain = bench.sim.maxGain;
        bench.sim.uniform = std::uint8_t{5};
        // The gain can't go any higher and the line is still dark, so the search returns -1. Here
        // the line is printed as advice, and the channel's exclusion is reported with its cause.
        EXPECT_EQ(bench.engine->SearchGain(), -1.0);
        EXPECT_TRUE(bench.host.HasLine(
            "Can't adjust C1 : unreliable gain reaction (proper splitters, focus ?)",
            kAdviceColour));
        ASSERT_EQ(bench.host.exclusions.size(), 1u);
        EXPECT_EQ(bench.host.exclusions[0].first, "can't set gain");
        EXPECT_EQ(bench.host.exclusions[0].second, ExclusionCause::UnreliableGain);
    }
    {
        SCOPED_TRACE("a correction beyond the maximum");
        EngineBench bench;
        bench.Program();
        // Reaching 127 from 19 would need a gain of 127. The maximum of 20 only brings the line to
        // 20, so the correction fails after sending the clamped value.
        bench.sim.gain = 19.0;
        bench.sim.maxGain = 20.0;
        LinearDetector(bench, 1.0); // 19: in range, but below 20 %
        EXPECT_FALSE(bench.engine->CorrectGain(127));
        EXPECT_TRUE(bench.host.HasLine("Can't adjust : gain too high (proper splitters, focus ?)",
                                       kFailureColour));
        EXPECT_EQ(bench.sim.gainPuts.back(), 20.0) << "clamped at the maximum";
    }
}

TEST(ProgramGain, AskingForGainZeroChangesNothing) {
    EngineBench bench;
    bench.Program();
    bench.sim.gain = 3.5;
    bench.sim.uniform = std::uint8_t{100};
    // Zero only asks for the gain: the present 3.5 comes back and nothing is sent, though one line
    // is still read.
    EXPECT_EQ(bench.engine->SetGain(0.0), 3.5);
    EXPECT_TRUE(bench.sim.gainPuts.empty());
    EXPECT_EQ(bench.sim.lineReads, 1);
    bench.cancel = true;
    // After a cancel even a valid gain isn't sent, and -1 tells the caller that the gain is not
    // known.
    EXPECT_EQ(bench.engine->SetGain(2.0), -1.0);
    EXPECT_TRUE(bench.sim.gainPuts.empty());
}

} // namespace
} // namespace pinhole
