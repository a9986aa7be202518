// The final check on the simulated instrument: the ratio of the readings at one Airy unit and
// fully open decides the remark; the position is stored and the line written either way.
#include <pinhole/engine/tests/engine_bench.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace pinhole {
namespace {

using test_support::EngineBench;
using test_support::LinesOf;
using test_support::TempHistory;

constexpr std::int32_t kOpen = 250;

std::string LastLine(const std::filesystem::path& file) {
    const auto lines = LinesOf(file);
    return lines.empty() ? std::string() : lines.back();
}

// Readings `atAiry` below the open diameter and `open` (scaled by the gain) fully open; a
// line with light at its first sample, so that a dark middle is a reading of 0.
void SetUpReadings(EngineBench& bench, double atAiry, double open) {
    bench.sim.shapeLine = [&sim = bench.sim, atAiry, open](std::span<std::uint8_t> line) {
        const double value = sim.gain * (sim.diameterServo == kOpen ? open : atAiry);
        std::fill(line.begin(), line.end(),
                  static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0)));
        line[0] = std::max<std::uint8_t>(line[0], 1);
    };
}

EngineBench& Prepared(EngineBench& bench, const std::string& file) {
    bench.settings.bFixedFocus = true;
    bench.settings.bTuning = false;
    bench.call.lChannel = 2;
    bench.call.filters.lPositionHT = 3;
    bench.call.filters.lPositionNT1 = 1;
    bench.call.filters.lPositionNT2 = 2;
    bench.call.historyFile = TempHistory(file);
    bench.Remake();
    return bench;
}

TEST(FinalCheck, TheRatioDecidesTheRemarkAndEveryCheckIsStoredAndWritten) {
    struct Row {
        const char* name;
        double atAiry, open;
        bool passed;
        const char* intens;
        const char* remark;
    };
    const Row rows[] = {
        {"130 of 240 passes", 130, 240, true, "0.541", "ok"},
        {"110 of 240 fails", 110, 240, false, "0.458", "50 % check failed"},
        {"no light through the open pinhole fails", 130, 0, false, "0.000", "50 % check failed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EngineBench bench;
        Prepared(bench, "check.adj");
        SetUpReadings(bench, row.atAiry, row.open);
        EXPECT_EQ(bench.engine->FinalCheck(), row.passed);
        EXPECT_EQ(bench.engine->Result(), row.passed);
        EXPECT_EQ(bench.sim.stores, 1);
        const std::string line = LastLine(bench.call.historyFile);
        EXPECT_EQ(line.rfind("2213 | ", 0), 0u) << line;
        EXPECT_NE(line.find(std::string(" | ") + row.intens + " | "), std::string::npos) << line;
        EXPECT_NE(line.find(std::string(" | ") + row.remark + " "), std::string::npos) << line;
        EXPECT_EQ(bench.sim.titles.front(), "Diameter to airy = 1");
        // Left fully open.
        EXPECT_EQ(bench.sim.diameterServo, kOpen);
    }
}

TEST(FinalCheck, ASaturatedOpenReadingLowersTheGainAndReadsBothAgainAtOneAiryUnit) {
    EngineBench bench;
    Prepared(bench, "saturated.adj");
    SetUpReadings(bench, 140, 300);
    EXPECT_FALSE(bench.engine->FinalCheck());
    EXPECT_TRUE(bench.TitleShown("Gain too high : down to valid value"));
    EXPECT_TRUE(bench.TitleShown("Gain changed: again Diameter to airy = 1"));
    // Both read again at the lower gain: the ratio is that of the light, 140 / 300.
    EXPECT_LT(bench.sim.gain, 1.0);
    EXPECT_NE(bench.sim.diameterServo, kOpen);
    EXPECT_NEAR(bench.engine->AiryUnits(), 1.0, 0.05);
    EXPECT_NE(LastLine(bench.call.historyFile).find(" | 0.46"), std::string::npos);
}

TEST(FinalCheck, AnOpenMoveThatFailsFailsTheCheckWithNothingStoredOrWritten) {
    EngineBench bench;
    Prepared(bench, "stuck.adj");
    SetUpReadings(bench, 130, 240);
    bench.sim.onTitle = [&bench](const std::string& title) {
        if (title.rfind("Final check is beginning", 0) == 0)
            bench.sim.pinholeBusyPolls = -1;
    };
    EXPECT_FALSE(bench.engine->FinalCheck());
    EXPECT_EQ(bench.host.Warnings(), std::vector<std::string>{"Pinhole diameter hangs (timeout)"});
    EXPECT_EQ(bench.sim.stores, 0);
    EXPECT_FALSE(std::filesystem::exists(bench.call.historyFile));
}

TEST(FinalCheck, AHistoryThatCannotBeWrittenLeavesTheResult) {
    EngineBench bench;
    Prepared(bench, "unused.adj");
    bench.call.historyFile = "/proc/no-such-folder/bin/PINHOLE.ADJ";
    bench.Remake();
    SetUpReadings(bench, 130, 240);
    EXPECT_TRUE(bench.engine->FinalCheck());
    EXPECT_EQ(bench.sim.stores, 1);
}

} // namespace
} // namespace pinhole
