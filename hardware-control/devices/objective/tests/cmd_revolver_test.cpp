// The turret command set: command texts, answers, the pending target and the busy questions.
#include <hardware-control/devices/objective/cmd_revolver.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/testing/device_test_root.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mavik {
namespace {

class CmdRevolverTest : public ::testing::Test {
protected:
    // A command set at `address` that found its device.
    platform::ComPtr<CCmdRevolverStativF> Bound(std::int32_t address, bool dummy = false,
                                                std::int32_t motorization = 2) {
        auto command = platform::makeCom<CCmdRevolverStativF>(dummy);
        command->SetInterface(&can, address, 0, 0);
        command->SetMotorization(motorization);
        can.Script("Cr" + std::to_string(address) + ",0\r", {"PH1"});
        EXPECT_TRUE(command->IsHwAccessible());
        can.ClearCalls();
        return command;
    }

    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& can = root.AddLink("CANH", hwtype::kCanBusMk1);
};

TEST_F(CmdRevolverTest, AMoveIsSentWithoutWaitingAndEndsWhenThePositionIsReported) {
    auto command = Bound(5);
    EXPECT_TRUE(command->SelectPosition(3));
    EXPECT_EQ(can.Commands(), std::vector<std::string>{"send CR5,3\r"});
    EXPECT_EQ(command->GetPendingTarget(), 3);
    can.Script("Cr5,1\r", {"PH2", "PH3"});
    EXPECT_TRUE(command->IsBusy());
    EXPECT_FALSE(command->IsBusy());
    EXPECT_EQ(command->GetPendingTarget(), 0);
    // Without a target, a turret between two positions (0) is busy.
    can.Script("Cr5,1\r", {"PH0"});
    EXPECT_TRUE(command->IsBusy());
    std::int32_t position = -1;
    EXPECT_TRUE(command->ReadPosition(position));
    EXPECT_EQ(position, 0);
}

TEST_F(CmdRevolverTest, BusyByMoveBitsTestsTheDevicesBitOfItsController) {
    auto command = Bound(11);
    command->SetBusyMode(CCmdRevolverStativF::kBusyByMoveBits);
    can.Script("Cc1,1\r", {"PH8", "PH7"});
    EXPECT_TRUE(command->IsBusy());  // bit 3 of 8
    EXPECT_FALSE(command->IsBusy()); // bit 3 of 7
    EXPECT_EQ(can.Commands(), (std::vector<std::string>{"query Cc1,1\r", "query Cc1,1\r"}));
    // A failed status question is the "IsBusy Error".
    can.Fail("Cc1,1\r");
    EXPECT_FALSE(command->IsBusy());
    EXPECT_TRUE(root.Reported("IsBusy Error"));
}

TEST_F(CmdRevolverTest, ReadsAndRefusals) {
    auto command = Bound(3);
    // "Error" as the answer is reported with the command that got it.
    can.Script("Cr3,1\r", {"Error"});
    std::int32_t value = -1;
    EXPECT_FALSE(command->ReadPosition(value));
    EXPECT_TRUE(root.Reported("No answer from: Cr3,1"));
    EXPECT_EQ(command->GetLastErrorCode(), 21);
    // The position count asks '2' without a sub-bus delay and '3' with one.
    can.Script("Cr3,2\r", {"PH5"});
    can.Script("Cr3,3\r", {"PH6"});
    EXPECT_TRUE(command->ReadPositionCount(value));
    EXPECT_EQ(value, 5);
    command->SetInterface(&can, 3, 0, 20);
    EXPECT_TRUE(command->ReadPositionCount(value));
    EXPECT_EQ(value, 6);

    // A coded turret is never sent anywhere.
    auto coded = Bound(4, false, CCmdRevolverStativF::kCoded);
    EXPECT_FALSE(coded->SelectPosition(2));
    EXPECT_TRUE(can.Commands().empty());
    // A dummy finds its device without asking.
    auto dummy = platform::makeCom<CCmdRevolverStativF>(true);
    dummy->SetInterface(&can, 9, 0, 0);
    EXPECT_TRUE(dummy->IsHwAccessible());
    EXPECT_TRUE(can.Commands().empty());
    // A device that answers 0 is not there: nothing is sent afterwards.
    auto absent = platform::makeCom<CCmdRevolverStativF>(false);
    absent->SetInterface(&can, 7, 0, 0);
    can.Script("Cr7,0\r", {"PH0"});
    EXPECT_FALSE(absent->IsHwAccessible());
    can.ClearCalls();
    EXPECT_FALSE(absent->SelectPosition(1));
    EXPECT_FALSE(absent->IsBusy());
    EXPECT_TRUE(can.Commands().empty());
}

} // namespace
} // namespace mavik
