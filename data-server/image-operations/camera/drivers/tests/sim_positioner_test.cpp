// The SIM positioner's records and waits: phase positions, the shifted position and the times
// rounded up to tens, polls that give up on a stop, and the stop sent before the device closes.
#include <data-server/image-operations/camera/drivers/simulated_sim_positioner.h>

#include <data-server/image-operations/camera/drivers/tests/stop_switch.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace ostra {
namespace {

namespace code = sim_positioner_code;

using testing::StopSwitch;

TEST(SimPositioner, PhasesLieAroundTheOffsetByTheStep) {
    struct Case {
        std::int32_t phase, offset, step, linearity, position;
    };
    const Case cases[] = {
        {0, 100, 40, 7, 60},     {1, 100, 40, 7, 100},    {2, 100, 40, 7, 147},
        {0, -500, 30, -3, -530}, {2, -500, 30, -3, -473},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSimPositioner::PhasePosition(c.phase, c.offset, c.step, c.linearity), c.position)
            << c.phase << " " << c.offset;
}

TEST(SimPositioner, RecordsHoldTheShiftedPositionAndTimesInTens) {
    struct Case {
        std::int32_t position;
        double seconds;
        std::uint32_t settle;
        SimMoveRecord record;
    };
    const Case cases[] = {
        {0, 0.032, 10, {32767, 40, 10}},   {-32767, 0.0001, 10, {0, 0, 10}},
        {100, 0.0401, 3, {32867, 40, 10}}, {5, 0.041, 0, {32772, 50, 0}},
        {5, 2.0, 11, {32772, 2000, 20}},   {5, std::nan(""), 10, {32772, 0, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSimPositioner::MoveRecord(c.position, c.seconds, c.settle), c.record)
            << c.position << " " << c.seconds;
}

TEST(SimPositioner, IdleWaitsPollUntilIdleAndGiveUpOnAStop) {
    CSimulatedSimPositioner positioner;
    ASSERT_TRUE(positioner.Open());
    auto* stop = new StopSwitch;
    positioner.SetBusyAnswers(3);
    ASSERT_TRUE(positioner.MoveAndExpose(CSimPositioner::MoveRecord(0, 0.01)));
    EXPECT_TRUE(positioner.WaitUntilIdle(stop));
    EXPECT_EQ(stop->asked.load(), 3);

    positioner.SetBusyAnswers(CSimulatedSimPositioner::kBusyForEver);
    ASSERT_TRUE(positioner.MoveAndExpose(CSimPositioner::MoveRecord(0, 0.01)));
    stop->stop = true;
    EXPECT_FALSE(positioner.WaitUntilIdle(stop));
    (void)stop->Release();
}

TEST(SimPositioner, TheStopGoesOutBeforeTheDeviceCloses) {
    CSimulatedSimPositioner positioner;
    positioner.Close(); // closed: nothing is sent
    ASSERT_TRUE(positioner.Open());
    ASSERT_TRUE(positioner.SetOutput(CSimPositioner::Shifted(12)));
    positioner.Close();
    EXPECT_FALSE(positioner.IsOpen());
    const std::vector<CSimulatedSimPositioner::Call> expected{{code::kSetOutput, {32779, 0, 0}},
                                                              {code::kStop, {}}};
    EXPECT_EQ(positioner.Calls(), expected);
    EXPECT_EQ(positioner.CallsWhileClosed(), 0);
    EXPECT_FALSE(positioner.IsBusy()) << "a closed device answers idle";
}

} // namespace
} // namespace ostra
