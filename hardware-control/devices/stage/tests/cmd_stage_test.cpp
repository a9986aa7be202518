// The stage command sets: byte-exact texts of the CAN and serial controllers, answer decoding,
// what each command does while the controller is not accessible, and the operations the serial
// controller does not have.
#include "fake_stage_controller.h"

#include <hardware-control/devices/stage/cmd_stage_pvx26.h>
#include <hardware-control/devices/stage/cmd_stage_pvx28.h>
#include <hardware-control/testing/device_test_root.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace mavik {
namespace {

using Texts = std::vector<std::string>;
using stage_test::FakeSerialLine;
using stage_test::FakeStageController;

// Drives both stage command sets against fakes and compares every text sent, byte for byte. The
// CAN fixture talks to a simulated controller whose axes can be edited, the serial one to a line
// with scripted answers. Access has to be gained before most commands send anything, so the CAN
// fixture does it in SetUp, while each serial test does it when it needs to. Logs are cleared
// between steps so that a comparison sees only the texts of the call under test.
class CanStageCommandTest : public ::testing::Test {
protected:
    // Gains access and drops the texts of that probe, so every test starts with an accessible
    // controller and an empty record.
    void SetUp() override {
        command->SetInterface(link.get(), 0, 0, 0);
        ASSERT_TRUE(command->IsHwAccessible());
        EXPECT_EQ(link->Texts(), (Texts{"Xm0\r", "Ym0\r"}));
        link->ClearTexts();
    }

    // Declared first because the link and the command are both built with it; members are
    // constructed in this order and destroyed in reverse.
    platform::ManualClock clock{0, 0};
    test_support::DeviceTestRoot root;
    platform::ComPtr<FakeStageController> link = platform::makeCom<FakeStageController>(&clock);
    platform::ComPtr<CCmdStagePvx28> command = platform::makeCom<CCmdStagePvx28>(false, clock);
};

// The rows run in order on one command object, and the checks after the loop depend on the targets
// these rows leave behind.
TEST_F(CanStageCommandTest, CommandsAreSentAsTheControllerSpellsThem) {
    struct Case {
        const char* name;
        std::function<bool(CCmdStagePvx28&)> run;
        Texts texts;
    };
    // Positions go out as six hex digits, negative ones in 24-bit two's complement: -40 is
    // 0x1000000 - 40 = FFFFD8. Values above 24 bits are capped at FFFFFF. Limits are rounded
    // first: 99.5 gives 100, sent as 000064, and -2.6 gives -3, sent as FFFFFD.
    const Case cases[] = {
        {"negative target", [](auto& c) { return c.MoveStageXY(-40, true); }, {"XTFFFFD8\r"}},
        {"target above 24 bits",
         [](auto& c) { return c.MoveStageXY(0x1234567, false); },
         {"YTFFFFFF\r"}},
        {"zero", [](auto& c) { return c.SetStageZero(); }, {"XP000000\r", "YP000000\r"}},
        {"mode", [](auto& c) { return c.SetMode(1, "Y", 5); }, {"YM5,1\r"}},
        {"motor filter",
         [](auto& c) { return c.SetStageMotorParam(1, 2, 3, 4, 5, 6); },
         {"XKP1\r", "XKG2\r", "XKZ3\r", "YKP4\r", "YKG5\r", "YKZ6\r"}},
        {"acceleration", [](auto& c) { return c.SetStageAcceleration(7, 8); }, {"XA7\r", "YA8\r"}},
        {"speed", [](auto& c) { return c.SetStageSpeed(64, 80); }, {"XV64\r", "YV80\r"}},
        {"position",
         [](auto& c) { return c.SetStagePosition(256, -1); },
         {"XP000100\r", "YPFFFFFF\r"}},
        {"upper limit rounded half up",
         [](auto& c) { return c.SetUpperLimit(0, 99.5); },
         {"XU000064\r"}},
        {"lower limit of y", [](auto& c) { return c.SetLowerLimit(1, -2.6); }, {"YLFFFFFD\r"}},
        {"a limit too large for the controller",
         [](auto& c) { return c.SetUpperLimit(1, 1e300); },
         {"YUFFFFFF\r"}},
        {"a limit that is no number",
         [](auto& c) { return c.SetUpperLimit(0, std::nan("")); },
         {"XU000000\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the texts of earlier rows would be compared too.
        link->ClearTexts();
        EXPECT_TRUE(c.run(*command));
        EXPECT_EQ(link->Texts(), c.texts);
    }
    // Targets sent become the last targets, capped as sent; a zero clears them.
    EXPECT_EQ(command->GetLastTarget(true), 256);
    // Left by the position row, as the limit rows after it do not touch the targets. The target
    // keeps its sign although the text sent was FFFFFF.
    EXPECT_EQ(command->GetLastTarget(false), -1);
    ASSERT_TRUE(command->MoveStageXY(0x1234567, true));
    EXPECT_EQ(command->GetLastTarget(true), 0xFFFFFF);
    ASSERT_TRUE(command->SetStageZero());
    EXPECT_EQ(command->GetLastTarget(true), 0);
    EXPECT_EQ(command->GetLastTarget(false), 0);
}

TEST_F(CanStageCommandTest, AnswersAreReadAfterTheNodePrefix) {
    EXPECT_EQ(CCmdStagePvx28::DecimalAfterPrefix("PN-12"), -12);
    // An answer with nothing after the prefix decodes to 0 rather than failing.
    EXPECT_EQ(CCmdStagePvx28::DecimalAfterPrefix("P"), 0);

    link->Edit([](auto& x, auto& y) {
        x.position = -40;
        y.position = 256;
    });
    std::int32_t x = 0;
    std::int32_t y = 0;
    ASSERT_TRUE(command->GetStagePosition(&x, &y));
    EXPECT_EQ(x, -40);
    EXPECT_EQ(y, 256);
    // No move was sent in this test, so the 256 can only come from the position read, which also
    // updates the last target.
    EXPECT_EQ(command->GetLastTarget(false), 256);
    // Only the axes asked for are asked.
    link->ClearTexts();
    // A null pointer leaves that axis out.
    ASSERT_TRUE(command->GetStagePosition(nullptr, &y));
    EXPECT_EQ(link->Texts(), (Texts{"Yp\r"}));

    double timerX = 0.0;
    double timerY = 0.0;
    ASSERT_TRUE(command->GetSampleTimer(timerX, timerY));
    // The CAN controller is asked for this value; the serial command set further down gives 64
    // without any traffic.
    EXPECT_EQ(timerX, 63.0);
    std::int16_t speedX = 0;
    std::int16_t speedY = 0;
    ASSERT_TRUE(command->GetStageSpeed(speedX, speedY));
    EXPECT_EQ(speedX, 20);
    std::int16_t accelerationX = 0;
    std::int16_t accelerationY = 0;
    ASSERT_TRUE(command->GetStageAcceleration(accelerationX, accelerationY));
    EXPECT_EQ(accelerationY, 100);
    double limit = 0.0;
    ASSERT_TRUE(command->GetLowerLimit(1, limit));
    EXPECT_EQ(limit, -40000.0);

    // Busy is the low byte of either axis's answer.
    EXPECT_FALSE(command->IsBusy());
    // Only y is made busy, which shows that one moving axis is enough.
    link->Edit([](auto&, auto& y) { y.busy = 1; });
    EXPECT_TRUE(command->IsBusy());
}

TEST_F(CanStageCommandTest, AFailedPositionReadIsReportedAndTheOtherAxisStillAsked) {
    // The x query alone gets no answer; y is still read, but the call as a whole returns false.
    link->FailText("Xp\r");
    link->Edit([](auto&, auto& y) { y.position = 5; });
    std::int32_t x = 77;
    std::int32_t y = 0;
    EXPECT_FALSE(command->GetStagePosition(&x, &y));
    // The variable of the failed axis keeps what the caller put there, so the return value has to
    // be checked before x is used.
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 5);
    EXPECT_TRUE(root.Reported("No answer from: Xp"));

    link->FailText("Yu\r");
    double value = 3.0;
    EXPECT_FALSE(command->GetUpperLimit(1, value));
    EXPECT_EQ(value, 3.0);
    EXPECT_TRUE(root.Reported("No answer from: Yu"));
}

TEST_F(CanStageCommandTest, WithoutAccessTheCommandsSendNothingAndAnswerAsTheirKindSays) {
    // SetUp had gained access, so the probe must fail once more to take it away.
    link->FailText("Xm0\r");
    EXPECT_FALSE(command->IsHwAccessible());
    EXPECT_TRUE(root.Reported("IsHwAccessible failed"));
    // Removes the probe's own text, so that the empty record checked below speaks for the commands
    // alone.
    link->ClearTexts();

    std::int32_t x = 1;
    std::int32_t y = 1;
    EXPECT_TRUE(command->GetStagePosition(&x, &y)); // the last targets
    // Nothing has been moved or read in this test, so the last target is still 0.
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(command->MoveStageXY(10, true));
    EXPECT_TRUE(command->SetStagePosition(1, 1));
    EXPECT_TRUE(command->SetUpperLimit(0, 1.0));
    double limit = 9.0;
    EXPECT_TRUE(command->GetUpperLimit(0, limit));
    // The call returns true yet leaves the limit alone, whereas the acceleration query below sets
    // its values to 0.
    EXPECT_EQ(limit, 9.0);
    std::int16_t accelerationX = 3;
    std::int16_t accelerationY = 3;
    EXPECT_TRUE(command->GetStageAcceleration(accelerationX, accelerationY));
    EXPECT_EQ(accelerationX, 0);
    // Motor parameters, mode and speed return false without access, unlike the moves and limits
    // above, which return true.
    EXPECT_FALSE(command->SetStageMotorParam(1, 1, 1, 1, 1, 1));
    EXPECT_FALSE(command->SetMode(1, "X", 2));
    EXPECT_FALSE(command->SetStageSpeed(1, 1));
    EXPECT_TRUE(link->Texts().empty());

    // Mode and busy queries go out whatever the flag.
    std::int16_t mode = 0;
    EXPECT_TRUE(command->GetMode(mode, "X", 2));
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(link->Texts(), (Texts{"Xm2\r"}));
}

// SetUp only scripts the answer to the access query and does not ask it, so the first test can
// check the log from the very first write.
class SerialStageCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        command->SetInterface(link.get(), 0, 0, 0);
        link->Answer("Xf;", {"108"});
    }

    platform::ManualClock clock{0, 0};
    test_support::DeviceTestRoot root;
    platform::ComPtr<FakeSerialLine> link = platform::makeCom<FakeSerialLine>();
    platform::ComPtr<CCmdStagePvx26> command = platform::makeCom<CCmdStagePvx26>(false, clock);
};

TEST_F(SerialStageCommandTest, AccessNeedsAnAnswerAbove107AndOnlyNoAnswerIsReported) {
    ASSERT_TRUE(command->IsHwAccessible());
    // The line is reset with its own write and released before the query goes out.
    EXPECT_EQ(link->Log(), (Texts{"write !!!", "release", "write Xf;", "read"}));
    // Every text waits 100 ms first.
    EXPECT_EQ(clock.tickMilliseconds(), 200);

    // One below the smallest accepted answer: access is refused, but since the controller did
    // answer, nothing is reported.
    link->Answer("Xf;", {"107"});
    EXPECT_FALSE(command->IsHwAccessible());
    EXPECT_TRUE(root.reports().empty());

    // An empty script stands for a controller that stays silent.
    link->Answer("Xf;", {});
    EXPECT_FALSE(command->IsHwAccessible());
    EXPECT_TRUE(root.Reported("IsHwAccessible failed"));
}

TEST_F(SerialStageCommandTest, CommandsAreSentAsTheControllerSpellsThem) {
    ASSERT_TRUE(command->IsHwAccessible());
    struct Case {
        const char* name;
        std::function<bool(CCmdStagePvx26&)> run;
        Texts writes;
    };
    // Acceleration is split into bytes sent in decimal: 4660 = 18 x 256 + 52 and 300 = 1 x 256 +
    // 44. Targets are signed decimals here, under the same cap as on CAN, 0xFFFFFF = 16777215.
    // Setting a position succeeds in both rows but sends a text only for the origin.
    const Case cases[] = {
        {"acceleration, low byte then high byte",
         [](auto& c) { return c.SetStageAcceleration(4660, 300); },
         {"XH52;", "XC18;", "YH44;", "YC1;"}},
        {"motor filter: zero, pole, gain",
         [](auto& c) { return c.SetStageMotorParam(1, 2, 3, 4, 5, 6); },
         {"XY3;", "XP1;", "XG2;", "YY6;", "YP4;", "YG5;"}},
        {"a position other than the origin", [](auto& c) { return c.SetStagePosition(5, 0); }, {}},
        {"the origin", [](auto& c) { return c.SetStagePosition(0, 0); }, {"XX;"}},
        {"speed", [](auto& c) { return c.SetStageSpeed(6, 7); }, {"XV6;", "YV7;"}},
        {"target", [](auto& c) { return c.MoveStageXY(-40, true); }, {"XA-40;"}},
        {"target above 24 bits",
         [](auto& c) { return c.MoveStageXY(0x1234567, false); },
         {"YA16777215;"}},
        {"K1", [](auto& c) { return c.SetK1(); }, {"XK1;", "YK1;"}},
        {"x mode", [](auto& c) { return c.SetXMode(false); }, {"XM16;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link->ClearLog();
        EXPECT_TRUE(c.run(*command));
        EXPECT_EQ(link->Writes(), c.writes);
    }
    // Cleared so that the empty log below proves the sample timer is answered without asking the
    // controller.
    link->ClearLog();
    double timerX = 0.0;
    double timerY = 0.0;
    ASSERT_TRUE(command->GetSampleTimer(timerX, timerY));
    EXPECT_EQ(timerX, 64.0);
    EXPECT_EQ(timerY, 64.0);
    EXPECT_TRUE(link->Log().empty());

    link->Answer("Xi;", {"-12"});
    // Text that is no number counts as no answer; x, read before it, is still delivered.
    link->Answer("Yi;", {"Error"});
    std::int32_t x = 0;
    std::int32_t y = 0;
    EXPECT_FALSE(command->GetStagePosition(&x, &y));
    EXPECT_EQ(x, -12);
    EXPECT_TRUE(root.Reported("No answer from: Yi"));
}

// Queries this command set lacks fall through to the base class, which reports the call and
// returns false.
TEST_F(SerialStageCommandTest, TheSerialControllerHasNoStatusQueriesNorLimitSearch) {
    EXPECT_FALSE(command->HasStatusQueries());
    std::int16_t mode = 0;
    EXPECT_FALSE(command->GetMode(mode, "X", 1));
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CCmdStage::GetMode()"));
    EXPECT_FALSE(command->IsBusy());
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CCmdStage::IsBusy()"));

    std::int32_t x = 0;
    std::int32_t y = 0;
    EXPECT_TRUE(command->FindLowerLimit(&x, &y)); // not accessible yet: nothing to do
    ASSERT_TRUE(command->IsHwAccessible());
    // The same call now fails, because with access there would be a search to run.
    EXPECT_FALSE(command->FindLowerLimit(&x, &y));
    EXPECT_TRUE(root.Reported("Yet not implemented"));
}

} // namespace
} // namespace mavik
