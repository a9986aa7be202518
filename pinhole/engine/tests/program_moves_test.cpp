// The pinhole adjustment program's pinhole and focus moves, its settling wait and its servo wait
// on the simulated instrument, with the program's settings, on the test's clock.
#include <pinhole/engine/tests/engine_bench.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>

#include <gtest/gtest.h>

namespace pinhole {
namespace {

using test_support::EngineBench;

// The value -1 serves twice here: as an argument it asks for the position without writing, as a
// result it says that the move was not made.
TEST(ProgramMoves, ServoTargetsAreClampedAndAQueryMovesNothing) {
    EngineBench bench;
    bench.Program();
    bench.sim.uniform = std::uint8_t{100};
    struct Row {
        std::int32_t target, result;
    };
    for (const Row row : {Row{300, 250}, Row{0, 1}, Row{140, 140}}) {
        EXPECT_EQ(bench.engine->MovePinholeX(row.target), row.result) << row.target;
        EXPECT_EQ(bench.sim.x, row.result);
        EXPECT_EQ(bench.host.xShown.back(), row.result);
    }
    // The count is taken after the three moves, so the two queries below must add no write. X
    // still stands at 140 from the last row.
    const std::size_t puts = bench.sim.servoPuts.size();
    EXPECT_EQ(bench.engine->MovePinholeX(-1), 140);
    EXPECT_EQ(bench.engine->MovePinholeY(-1), 125);
    EXPECT_EQ(bench.sim.servoPuts.size(), puts);
    EXPECT_EQ(bench.host.yShown.back(), 125);
    // The diameter answers the value read back after the move.
    EXPECT_EQ(bench.engine->MoveDiameter(400), 250);
    EXPECT_EQ(bench.engine->MoveDiameter(60), 60);
    EXPECT_GT(bench.engine->MovePinholeXAndMeasure(120), 0);
    bench.cancel = true;
    EXPECT_EQ(bench.engine->MovePinholeX(100), -1);
    EXPECT_EQ(bench.engine->MovePinholeXAndMeasure(100), -1);
}

TEST(ProgramMoves, TheDiameterByAiryUnitsAtTheReferenceWavelength) {
    EngineBench bench;
    bench.Program();
    bench.sim.uniform = std::uint8_t{100};
    struct Row {
        double airy, micrometres;
    };
    // 20 Airy units would be about 1716 µm and 0.05 about 4.3 µm, so these two rows meet the
    // limits of 1000 µm and 10 µm; 1 Airy unit goes through as 85.8 µm.
    for (const Row row : {Row{1.0, 85.8}, Row{20.0, 1000.0}, Row{0.05, 10.0}}) {
        bench.sim.diameterPuts.clear();
        bench.sim.diameterServo = 125; // about 5.8 Airy
        EXPECT_TRUE(bench.engine->DiameterToAiry(row.airy));
        ASSERT_EQ(bench.sim.diameterPuts.size(), 1u) << row.airy;
        EXPECT_NEAR(bench.sim.diameterPuts[0], row.micrometres, 0.05) << row.airy;
    }
    // The pane has one decimal: 0.05 reads 0.1, and so would the clamped 10 µm, which are 0.12
    // Airy units.
    EXPECT_EQ(bench.host.panes.back(), "Diameter to 0.1 airy");
    bench.sim.diameterPuts.clear();
    // A fixed Airy value overrides the one computed from the diameter. 3.02 is 0.02 from the
    // target, so the move succeeds without a write and shows the value read, not the one asked
    // for.
    bench.sim.airy = 3.02;
    EXPECT_TRUE(bench.engine->DiameterToAiry(3.0)) << "within 0.04: nothing written";
    EXPECT_TRUE(bench.sim.diameterPuts.empty());
    EXPECT_EQ(bench.host.airyShown.back(), 3.02);
}

TEST(ProgramMoves, TheSettlingWaitFollowsTheAiryValue) {
    struct Row {
        double airy;
        std::int64_t ms;
    };
    // The rows fit 100 ms less 5 ms for each Airy unit, with 20 ms as the least: 5.0 gives 100 -
    // 25 = 75, and 16.5 would give 17.5.
    for (const Row row : {Row{1.0, 95}, Row{5.0, 75}, Row{16.5, 20}}) {
        EngineBench bench;
        bench.Program();
        bench.sim.uniform = std::uint8_t{100};
        bench.sim.airy = row.airy;
        const std::int64_t start = bench.Now();
        bench.engine->SettleLines(-1);
        EXPECT_GE(bench.Now() - start, row.ms) << row.airy;
        EXPECT_LT(bench.Now() - start, row.ms + 3) << row.airy;
        EXPECT_GT(bench.sim.lineReads, 0);
    }
    EngineBench none;
    none.Program();
    none.engine->SettleLines(0);
    EXPECT_EQ(none.sim.lineReads, 0);
}

TEST(ProgramMoves, AHangingServoExcludesTheChannelAndTheMoveGoesOn) {
    EngineBench bench;
    bench.Program();
    bench.sim.uniform = std::uint8_t{100};
    // A negative count keeps the servo busy for good. The simulator copies it when a position is
    // written, so it has to be set before the move.
    bench.sim.pinholeBusyPolls = -1;
    const std::int64_t start = bench.Now();
    EXPECT_EQ(bench.engine->MovePinholeX(140), 140);
    EXPECT_GE(bench.Now() - start, 10000);
    ASSERT_EQ(bench.host.exclusions.size(), 1u);
    EXPECT_EQ(bench.host.exclusions[0].first, "pinhole x servo hangs or timeout");
    EXPECT_EQ(bench.host.exclusions[0].second, ExclusionCause::DriveHangs);
    // A hanging servo costs the channel but doesn't set the error, unlike a hanging focus drive,
    // which ends the adjustment.
    EXPECT_FALSE(bench.error);

    // A stop arriving while it waits ends the wait at the next line.
    EngineBench stopped;
    stopped.Program();
    stopped.sim.uniform = std::uint8_t{100};
    stopped.sim.pinholeBusyPolls = -1;
    int pumps = 0;
    // Each pump stands for 1 ms and the 30th sets the stop, so the wait ends far below the 10000
    // ms after which a channel is excluded.
    stopped.host.onPump = [&] {
        stopped.host.clock.advance(1);
        if (++pumps == 30)
            stopped.cancel = true;
    };
    // The stop comes after the write, so the move still answers its target; a stop set beforehand
    // gives -1.
    EXPECT_EQ(stopped.engine->MovePinholeX(140), 140);
    EXPECT_LT(stopped.Now(), 100);
    EXPECT_TRUE(stopped.host.exclusions.empty());
    EXPECT_FALSE(stopped.engine->WaitForServo(&IAdjustInstrument::PinholeBusy, "why"));
}

TEST(ProgramMoves, ARefusedServoWriteIsBoxedAndTheMoveGoesOn) {
    EngineBench bench;
    bench.Program();
    bench.sim.uniform = std::uint8_t{100};
    bench.sim.servoFailure = platform::DISP_E_EXCEPTION;
    // The simulator throws before it stores the value, so Y hasn't moved: the 90 is the target,
    // not a position read back.
    EXPECT_EQ(bench.engine->MovePinholeY(90), 90);
    EXPECT_TRUE(bench.WarnedWith("OLE Dispatch Exception\nCall failed :\n    PH->SetLYPosition "
                                 "(p);\nReason:\nthe servo refuses the value"));
    EXPECT_EQ(bench.host.Beeps(), 1);
    // A failure of the call itself leaves the engine.
    bench.sim.servoFailure = platform::RPC_E_DISCONNECTED;
    EXPECT_THROW((void)bench.engine->MovePinholeY(80), platform::DispatchException);
}

TEST(ProgramMoves, TheFocusArrivesWhereItWasSentOrTheAdjustmentEnds) {
    EngineBench bench;
    bench.Program();
    bench.sim.uniform = std::uint8_t{100};
    EXPECT_DOUBLE_EQ(bench.engine->MoveFocus(12.5), 12.5);
    EXPECT_EQ(bench.host.focusShown.back(), 12.5);
    const std::size_t puts = bench.sim.focusPuts.size();
    EXPECT_DOUBLE_EQ(bench.engine->MoveFocus(kFocusFailure), 12.5) << "only asks";
    EXPECT_DOUBLE_EQ(bench.engine->MoveFocus(12.5), 12.5) << "already there";
    EXPECT_EQ(bench.sim.focusPuts.size(), puts);

    // The drive stops 1.2 µm short, at 18.8 instead of 20.0, and the move fails on the difference
    // between the position reached and its target.
    bench.sim.focusShortfall = 1.2;
    EXPECT_EQ(bench.engine->MoveFocus(20.0), kFocusFailure);
    EXPECT_TRUE(bench.host.HasLine("Can't adjust : focus position difference 1.2 (check limits)",
                                   kFailureColour));
    EXPECT_TRUE(bench.error);
    EXPECT_EQ(bench.engine->MoveFocusAndMeasure(0.0), -1) << "the error ends every step";

    EngineBench hanging;
    hanging.Program();
    hanging.sim.uniform = std::uint8_t{100};
    hanging.sim.focusBusyPolls = -1;
    EXPECT_EQ(hanging.engine->MoveFocus(5.0), kFocusFailure);
    EXPECT_TRUE(hanging.host.HasLine("Can't adjust : focus hangs (timeout)", kFailureColour));
    EXPECT_TRUE(hanging.error);
}

} // namespace
} // namespace pinhole
