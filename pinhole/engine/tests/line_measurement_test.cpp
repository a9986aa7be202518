// Reading the line and searching the detector gain on the simulated instrument, on the test's
// clock.
#include <pinhole/engine/tests/engine_bench.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace pinhole {
namespace {

using test_support::EngineBench;

// Matched word for word against the instrument's title, so the text here has to change together
// with the engine's.
constexpr const char* kCancelledTitle = "Pinhole adjustment by user or hardware cancelled";

// Each reading settles on two equal lines, a dark middle on one. The first sample has light,
// so that no line counts as empty.
void QueueReadings(EngineBench& bench, const std::vector<int>& readings) {
    // A middle of 2 or less ends the settle wait on its first line, so a dark reading is queued
    // once. A second copy would stay in the queue and be taken for the next reading. Brighter
    // readings need two lines that agree.
    for (const int r : readings)
        for (int line = 0; line < (r <= 2 ? 1 : 2); ++line)
            bench.sim.readings.push_back(static_cast<std::uint8_t>(r));
    // Only sample 0 is raised, and only from 0 to 1, so the middle that the search reads keeps its
    // queued value.
    bench.sim.shapeLine = [](std::span<std::uint8_t> line) {
        line[0] = std::max<std::uint8_t>(line[0], 1);
    };
}

// Both rows must fail alike: the first read and fifty retries, then a single box and a beep.
TEST(LineReading, LinesWithoutDataAreRetriedFiftyOneTimesThenBoxedWithoutCancelling) {
    struct Row {
        const char* name;
        bool darkEverywhere;
    };
    for (const Row row : {Row{"dark", true}, Row{"first, middle and last dark", false}}) {
        SCOPED_TRACE(row.name);
        EngineBench bench;
        bench.sim.uniform = std::uint8_t{0};
        if (!row.darkEverywhere)
            bench.sim.shapeLine = [](std::span<std::uint8_t> line) {
                // The line is bright except for its first, middle and last samples. It still
                // counts as empty, which shows that these three samples alone decide.
                std::fill(line.begin(), line.end(), std::uint8_t{90});
                line[0] = line[255] = line[511] = 0;
            };
        EXPECT_FALSE(bench.engine->ReadLine());
        EXPECT_EQ(bench.sim.lineReads, 51);
        // Each read costs a pause of 50 ms, the last one included, so the failure comes after 2550
        // ms.
        EXPECT_EQ(bench.Now(), 51 * 50);
        EXPECT_EQ(bench.host.Warnings(), std::vector<std::string>{"No data in line buffer"});
        EXPECT_EQ(bench.host.Beeps(), 1);
        // Missing data is a plain failure: neither the cancel flag nor the status changes, unlike
        // with Escape or a stopped scan.
        EXPECT_FALSE(bench.cancel);
        EXPECT_EQ(bench.status, 0);
    }
}

// Three different causes must leave the same traces: status 3, the cancel flag set and one title,
// with no box.
TEST(LineReading, EscapeACancelOrAStoppedScanEndTheReadAsCancelled) {
    for (int cause = 0; cause < 3; ++cause) {
        SCOPED_TRACE(cause);
        EngineBench bench;
        if (cause == 0)
            bench.host.escape = true;
        if (cause == 1)
            bench.cancel = true;
        if (cause == 2)
            bench.sim.scanning = false;
        EXPECT_FALSE(bench.engine->ReadLine());
        // The causes are checked before the line is fetched, so the count stays at 0.
        EXPECT_EQ(bench.sim.lineReads, 0);
        EXPECT_EQ(bench.status, 3);
        EXPECT_TRUE(bench.cancel);
        EXPECT_EQ(bench.sim.titles, std::vector<std::string>{kCancelledTitle});
        EXPECT_TRUE(bench.host.Warnings().empty());
        // The cancel flag is still set from the read above, so later calls fail too, each with its
        // own failure value: -1 for an intensity, false for a search.
        EXPECT_EQ(bench.engine->ReadIntensity(), -1);
        EXPECT_FALSE(bench.engine->GainToIntensity(153));
    }
}

TEST(LineReading, ALineThatCannotBeHadFailsQuietlyAndNoDocumentReadsNothing) {
    EngineBench bench;
    // A line that can't be fetched is not the same as a line without data: it brings no box and no
    // cancel.
    bench.sim.unreadableLine = true;
    EXPECT_FALSE(bench.engine->ReadLine());
    EXPECT_TRUE(bench.host.Warnings().empty());
    EXPECT_FALSE(bench.cancel);
    EXPECT_EQ(bench.status, 0);

    EngineBench detached;
    detached.sim.recordingDocument = false;
    EXPECT_FALSE(detached.engine->ReadLine());
    EXPECT_EQ(detached.sim.lineReads, 0);
}

// The wait returns true in all three rows, even when the line never settles; only the number of
// reads tells them apart.
TEST(LineReading, TheSettleWaitEndsAtADarkMiddleAtASettledLineAndAfterFortyTries) {
    struct Row {
        const char* name;
        std::vector<std::uint8_t> lines;
        int reads;
    };
    // Neighbouring lines differ by 10, too much to settle. Sixty of them outlast the 41 reads, so
    // the queue can't run dry and end the wait early.
    std::vector<std::uint8_t> restless;
    for (int i = 0; i < 60; ++i)
        restless.push_back(static_cast<std::uint8_t>(i % 2 == 0 ? 100 : 110));
    // In the second row 100 to 120 is a jump, while 120 to 121 counts as settled. That makes three
    // reads, and the fourth line stays queued.
    const Row rows[] = {
        {"dark middle", {2, 2, 2}, 1},
        {"settles on the third line", {100, 120, 121, 121}, 3},
        {"never settles", restless, 41},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EngineBench bench;
        bench.sim.readings.assign(row.lines.begin(), row.lines.end());
        // A dark middle with light at the ends is still a line with data.
        bench.sim.shapeLine = [](std::span<std::uint8_t> line) { line[0] = 1; };
        EXPECT_TRUE(bench.engine->WaitForStableLine());
        EXPECT_EQ(bench.sim.lineReads, row.reads);
        // The 20 ms pause lies between reads, with none after the last: 1 read takes 0 ms, 3 take
        // 40 ms and 41 take 800 ms.
        EXPECT_EQ(bench.Now(), 20 * (row.reads - 1));
    }
}

TEST(LineReading, TheIntensityIsTheSmoothedMiddleCutTowardsZero) {
    EngineBench bench;
    // Integer division turns the ramp into steps of four equal samples.
    bench.sim.shapeLine = [](std::span<std::uint8_t> line) {
        for (std::size_t i = 0; i < line.size(); ++i)
            line[i] = static_cast<std::uint8_t>(i / 4);
    };
    const std::int32_t intensity = bench.engine->ReadIntensity();
    // A straight line passes the smoother unchanged: sample 255 is 63, sample 256 is 64.
    EXPECT_EQ(intensity, static_cast<std::int32_t>(bench.engine->MiddleOfLine()));
    // Cutting i / 4 to a whole number loses 0, 0.25, 0.5 or 0.75, on average 0.375. The smoothed
    // middle at index 255 is therefore close to 63.75 - 0.375 = 63.375.
    EXPECT_NEAR(bench.engine->MiddleOfLine(), 255 / 4.0 - 0.375 + 0.0, 0.5);
    EXPECT_EQ(bench.sim.redraws, 1);
}

TEST(GainSearch, ReadingsAndCorrectionsDecideTheSearch) {
    struct Row {
        const char* name;
        std::vector<int> readings; // the first reading, then one per correction
        bool result;
        std::size_t corrections;
    };
    // In the fourth row 255 leaves the saturated phase with one correction to 60, and two fine
    // corrections then give 100 and 150, three in all. In the third row 180 is already within the
    // tolerance, so no fine correction follows.
    const Row rows[] = {
        {"a first reading within the tolerance still gets one correction", {150, 152}, true, 1},
        {"success on the fifth correction", {100, 60, 60, 60, 60, 150}, true, 5},
        {"saturated readings are corrected until the reading is 204 or less",
         {255, 255, 180},
         true,
         2},
        {"a saturation that ends outside the tolerance goes on to the fine phase",
         {255, 60, 100, 150},
         true,
         3},
        {"five misses", {100, 60, 60, 60, 60, 60}, false, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EngineBench bench;
        QueueReadings(bench, row.readings);
        EXPECT_EQ(bench.engine->GainToIntensity(153), row.result);
        EXPECT_EQ(bench.sim.gainPuts.size(), row.corrections);
        EXPECT_EQ(bench.sim.titles.front(), "Gain to Intensity 153");
        // A failed search also sets the cancel flag, which stops whatever would come after it.
        EXPECT_EQ(bench.cancel, !row.result);
        EXPECT_EQ(bench.host.Warnings().size(), row.result ? 0u : 1u);
        if (!row.result) {
            EXPECT_EQ(bench.host.Warnings()[0],
                      "Can't adjust : can't set PMT gain\n\nLaser on ?\nLine selected ?\nProper "
                      "filter for line 633 ('None' or a matching)\nProper beam splitter "
                      "combination ?");
        }
    }
}

TEST(GainSearch, EveryGainSentIsRelativeToTheReadBackAndStaysFiniteAndInRange) {
    struct Row {
        const char* name;
        int first;
        double gain, minGain, maxGain;
        double sent;
    };
    // The gain sent is the gain read back times 153 over the reading, then clamped. The first row
    // gives 2.0 * 153 / 100 = 3.06; the last gives 0.02 * 153 / 250 = 0.01224, which is raised to
    // the minimum of 0.015.
    const Row rows[] = {
        {"relative", 100, 2.0, 0.01, 100.0, 2.0 * 153 / 100},
        {"no light counts as the least light and is clamped", 0, 1.0, 0.01, 100.0, 100.0},
        {"clamped below", 250, 0.02, 0.015, 100.0, 0.015},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EngineBench bench;
        bench.sim.gain = row.gain;
        bench.sim.minGain = row.minGain;
        bench.sim.maxGain = row.maxGain;
        // The second reading hits the target exactly, so the search ends after the one gain that
        // the row checks.
        QueueReadings(bench, {row.first, 153});
        EXPECT_TRUE(bench.engine->GainToIntensity(153));
        ASSERT_FALSE(bench.sim.gainPuts.empty());
        EXPECT_DOUBLE_EQ(bench.sim.gainPuts[0], row.sent);
    }
}

TEST(GainSearch, ADetectorThatReportsNoNumberFailsTheSearchWithoutABox) {
    EngineBench bench;
    // NaN compares false with both limits, so clamping by comparison wouldn't stop it. The search
    // has to give up before it sends anything.
    bench.sim.gain = std::numeric_limits<double>::quiet_NaN();
    QueueReadings(bench, {100});
    EXPECT_FALSE(bench.engine->GainToIntensity(153));
    EXPECT_TRUE(bench.sim.gainPuts.empty());
    EXPECT_TRUE(bench.host.Warnings().empty());
}

TEST(GainSearch, TheDetectorIsWaitedForWithoutALimitInTenMillisecondPolls) {
    EngineBench bench;
    bench.sim.detectorBusyPolls = 700; // 7 s
    QueueReadings(bench, {100, 153});
    EXPECT_TRUE(bench.engine->GainToIntensity(153));
    // 7000 ms busy, the 50 ms pause of the fine phase, and no more than the two settled
    // readings' 20 ms.
    EXPECT_EQ(bench.Now(), 7000 + 50 + 20 + 20);
}

} // namespace
} // namespace pinhole
