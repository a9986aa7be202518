// The pinhole adjustment program's channel sequence on the simulated instrument with the
// program's settings, on the test's clock: the start from a stored position, the base settings
// with their second approach, the two passes, and the final check's ratio and threshold.
#include <pinhole/engine/tests/engine_bench.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace pinhole {
namespace {

using test_support::EngineBench;
using Result = AdjustEngine::ChannelResult;

// The model's spot of the instrument of the library's adjustment tests, 6 µm from the focus
// zero, at (131, 117).
void Model(EngineBench& bench) {
    bench.Program();
    bench.sim.light.brightness = 400.0;
    bench.sim.light.centreX = 131.0;
    bench.sim.light.centreY = 117.0;
    bench.sim.light.focus = 6.0;
    bench.sim.gain = 0.5;
}

int PanesOf(const EngineBench& bench, const std::string& text) {
    return static_cast<int>(std::count(bench.host.panes.begin(), bench.host.panes.end(), text));
}

// During a final check the line reads `atAiry` (less a little away from where the check began,
// so that the fine tuning finds its way back) and `open` with the pinhole fully open.
struct CheckLine {
    CheckLine(EngineBench& b, std::int32_t i1, std::int32_t full)
        : bench(b), atAiry(i1), open(full) {}
    EngineBench& bench;
    std::int32_t atAiry, open;
    int checks = 0;
    std::vector<double> stamps;

    AdjustEngine::ChannelSequence Sequence(bool maintenance = false) {
        AdjustEngine::ChannelSequence sequence;
        sequence.maintenance = maintenance;
        sequence.stamp = [this](double ratio) {
            stamps.push_back(ratio);
            if (stamps.size() % 2 == 1) {
                ++checks;
                Install();
            } else {
                bench.sim.shapeLine = nullptr;
            }
        };
        return sequence;
    }
    void Install() {
        const std::int32_t x0 = bench.sim.x, y0 = bench.sim.y;
        bench.sim.shapeLine = [this, x0, y0](std::span<std::uint8_t> line) {
            const std::int32_t off = std::abs(bench.sim.x - x0) + std::abs(bench.sim.y - y0);
            const std::int32_t value =
                bench.sim.diameterServo >= 250 ? open : std::max(0, atAiry - 2 * off);
            std::fill(line.begin(), line.end(), static_cast<std::uint8_t>(value));
        };
    }
};

TEST(ProgramFinalCheck, TheRatioOfOneAiryToTheOpenPinholeMeetsItsThreshold) {
    const struct {
        std::int32_t atAiry, open;
        bool maintenance;
        double ratio;
        bool passed;
    } rows[] = {
        {100, 190, false, 100.0 / 190.0, true},
        {100, 190, true, 100.0 / 190.0, false},
        {150, 200, true, 0.75, true},
        {90, 0, false, 0.0, false}, // no light through the open pinhole passes nothing
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.atAiry) + " / " + std::to_string(row.open));
        EngineBench bench;
        Model(bench);
        CheckLine check{bench, row.atAiry, row.open};
        EXPECT_EQ(bench.engine->ProgramFinalCheck(check.Sequence(row.maintenance)), row.passed);
        EXPECT_NEAR(bench.engine->CheckRatio(), row.ratio, 1e-12);
        ASSERT_EQ(check.stamps.size(), 2u) << "stamped before and with the ratio";
        EXPECT_EQ(check.stamps[0], 0.0);
        EXPECT_NEAR(check.stamps[1], row.ratio, 1e-12);
        EXPECT_EQ(bench.sim.diameterServo, 250) << "left open";
    }
}

TEST(ProgramFinalCheck, AStoppedEngineIsStampedAndChecksNothing) {
    EngineBench bench;
    Model(bench);
    CheckLine check{bench, 100, 150};
    bench.error = true;
    EXPECT_FALSE(bench.engine->ProgramFinalCheck(check.Sequence()));
    EXPECT_EQ(check.stamps, std::vector<double>{0.0});
    EXPECT_TRUE(bench.sim.diameterPuts.empty());
}

TEST(ProgramSequence, AStoredPositionWithLightAtOneAirySkipsTheBaseSettings) {
    EngineBench bench;
    Model(bench);
    CheckLine check{bench, 120, 200};
    AdjustEngine::ChannelSequence sequence = check.Sequence();
    int stored = 0;
    sequence.moveToStoredPosition = [&] {
        ++stored;
        bench.sim.x = 131;
        bench.sim.y = 117;
        return true;
    };
    EXPECT_EQ(bench.engine->AdjustChannel(sequence), Result::Passed);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(check.checks, 1);
    EXPECT_EQ(bench.engine->ChannelPasses(), 1);
    EXPECT_EQ(PanesOf(bench, "Looking for Start Values"), 0);
    EXPECT_EQ(PanesOf(bench, "Diameter to maxixmum = full opened"), 0);
    EXPECT_EQ(bench.host.panes.back(), "Adjustment successfull");
}

TEST(ProgramSequence, AStoredPositionThatStaysWideGoesOnFromTheBaseSettingsInTheSamePass) {
    EngineBench bench;
    Model(bench);
    CheckLine check{bench, 60, 200}; // every check fails
    AdjustEngine::ChannelSequence sequence = check.Sequence();
    sequence.moveToStoredPosition = [&] {
        // Far from the spot: closing the pinhole loses the light early.
        bench.sim.x = 60;
        bench.sim.y = 190;
        return true;
    };
    EXPECT_EQ(bench.engine->AdjustChannel(sequence), Result::ChecksFailed);
    EXPECT_EQ(check.checks, 1) << "the pass counter stood at 1: one check";
    EXPECT_EQ(PanesOf(bench, "Looking for Start Values"), 1);
}

TEST(ProgramSequence, WithoutAStoredPositionTwoFailedChecksMakeTwoPasses) {
    EngineBench bench;
    Model(bench);
    CheckLine check{bench, 60, 200};
    AdjustEngine::ChannelSequence sequence = check.Sequence(true);
    sequence.moveToStoredPosition = [] { return false; };
    EXPECT_EQ(bench.engine->AdjustChannel(sequence), Result::ChecksFailed);
    EXPECT_EQ(check.checks, 2);
    EXPECT_EQ(bench.engine->ChannelPasses(), 2);
    EXPECT_EQ(PanesOf(bench, "Looking for Start Values"), 2);
    EXPECT_FALSE(bench.error);
}

TEST(ProgramSequence, TheModelsSpotIsFoundAndPassesTheCheck) {
    EngineBench bench;
    Model(bench);
    AdjustEngine::ChannelSequence sequence;
    std::vector<double> stamps;
    sequence.stamp = [&](double ratio) { stamps.push_back(ratio); };
    const Result result = bench.engine->AdjustChannel(sequence);
    EXPECT_EQ(result, Result::Passed);
    EXPECT_LE(std::abs(bench.sim.x - 131), 2);
    EXPECT_LE(std::abs(bench.sim.y - 117), 2);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_GE(stamps[1], 0.5);
}

// A pinhole whose Airy value stays at 5 and whose light falls by a fifth for every 15 steps the
// diameter closes within a refinement cycle: every cycle closes it by 5 steps or more, so the
// cycles run out. The ninth is the last before the final check, and the start values are
// looked for again (both axes) after the third.
TEST(ProgramSequence, ARefinementWhoseDiameterKeepsChangingEndsAfterTheNinthCycle) {
    EngineBench bench;
    Model(bench);
    bench.sim.airy = 5.0;
    // Every cycle begins with the tuning of Y.
    constexpr const char* kCycleStart = "Y position to maximum of intensity";
    std::ptrdiff_t steered = 0;
    std::int32_t from = 0;
    bench.sim.shapeLine = [&](std::span<std::uint8_t> line) {
        const auto& panes = bench.host.panes;
        if (const auto now = std::count(panes.begin(), panes.end(), kCycleStart); now != steered) {
            steered = now;
            from = bench.sim.diameterServo;
        }
        const double share =
            steered == 0 ? 1.0
                         : std::min(1.0, std::pow(0.8, (from - bench.sim.diameterServo) / 15.0));
        for (std::uint8_t& sample : line)
            sample = static_cast<std::uint8_t>(std::round(sample * share));
    };
    AdjustEngine::ChannelSequence sequence;
    (void)bench.engine->AdjustChannel(sequence);
    // The first pass: from the base settings' start values to its final check.
    const auto& panes = bench.host.panes;
    const auto check = std::find(panes.begin(), panes.end(), "Diameter to airy = 1.0");
    ASSERT_NE(check, panes.end());
    const auto refinement = std::find(panes.begin(), check, "Defocusing back");
    ASSERT_NE(refinement, check);
    std::string steps; // D: a cycle's steering of the diameter, S: a sweep of both axes
    for (auto pane = refinement; pane != check; ++pane)
        if (*pane == "Diameter")
            steps += 'D';
        else if (*pane == "Check Y Position" && pane + 1 != check && pane[1] == "Check X Position")
            steps += 'S';
    EXPECT_EQ(steps, "DDDSDDDDDD");
    EXPECT_FALSE(bench.error);
}

TEST(ProgramSequence, AStoppedOrFailedEngineAdjustsNothing) {
    EngineBench bench;
    Model(bench);
    bench.cancel = true;
    EXPECT_EQ(bench.engine->AdjustChannel({}), Result::Failed);
    EXPECT_TRUE(bench.sim.servoPuts.empty());
    EXPECT_TRUE(bench.sim.focusPuts.empty());
}

} // namespace
} // namespace pinhole
