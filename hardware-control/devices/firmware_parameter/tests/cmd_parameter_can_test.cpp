// The "AX" command sequences of firmware parameters on a CAN controller and the reading of
// their answers.
#include <hardware-control/devices/firmware_parameter/cmd_parameter_can.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/testing/device_test_root.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

using Commands = std::vector<std::string>;
using test_support::DeviceTestRoot;
using test_support::FakeDeviceLink;

class CmdParameterCanTest : public ::testing::Test {
protected:
    void SetUp() override { CCmdParameterCan::ResetSelectedSubBus(); }
    void TearDown() override { CCmdParameterCan::ResetSelectedSubBus(); }

    // A command set bound to sub-bus `address` and block 7 that passed its start-up read.
    std::unique_ptr<CCmdParameterCan> Bound(std::int32_t address, ParameterSettings settings) {
        auto command = std::make_unique<CCmdParameterCan>(false);
        command->SetInterface(&can, address, 7, 0);
        command->SetSettings(settings);
        can.Script("Ax\r", {"Ax0000"});
        EXPECT_TRUE(command->IsHwAccessible());
        can.ClearCalls();
        return command;
    }

    static ParameterSettings Hex4(std::int32_t minimum = 0) {
        return {.numberBase = 16,
                .maximum = 0xFFFF,
                .minimum = minimum,
                .parameterNumber = 9,
                .digits = 4};
    }

    DeviceTestRoot root;
    FakeDeviceLink& can = root.AddLink("CANH", hwtype::kCanBusMk1);
};

TEST(CmdParameterCanConversions, HexDigitsArePaddedOrCutToTheirCount) {
    struct Case {
        std::int32_t value, digits;
        const char* text;
    };
    for (const Case& c : {Case{0x1A, 4, "001A"}, Case{-1, 4, "FFFF"}, Case{0x12345, 4, "2345"},
                          Case{255, 2, "FF"}, Case{-100, 8, "FFFFFF9C"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCmdParameterCan::HexDigits(c.value, c.digits), c.text);
    }
}

TEST(CmdParameterCanConversions, HexAnswersAreSignedOnlyWhenAsked) {
    struct Case {
        const char* answer;
        bool isSigned;
        std::int32_t value;
    };
    for (const Case& c :
         {Case{"AxFF9C", true, -100}, Case{"AxFF9C", false, 65436}, Case{"Ax7F9C", true, 0x7F9C},
          Case{"Ax8000", true, -32768}, Case{"AxFFFFFFFFFF", true, -1}, Case{"Ax001A", false, 26},
          Case{"Axff9c", true, 65436}}) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(CCmdParameterCan::HexAnswerToLong(c.answer, c.isSigned), c.value);
    }
}

TEST_F(CmdParameterCanTest, AHexWriteSelectsTheParameterAndCommitsWhenTheReadBackMatches) {
    auto command = Bound(0, Hex4());
    can.Script("Ax\r", {"Ax001A"});
    EXPECT_TRUE(command->WriteValue(0x1A));
    EXPECT_EQ(can.Commands(), (Commands{"send AX0,7\r", "send AX1,9\r", "send AX001A\r",
                                        "send AX1,9\r", "query Ax\r", "send AX3,3\r"}));

    // -1 travels as its low four digits; the unsigned read-back differs, so nothing is committed.
    can.ClearCalls();
    can.Script("Ax\r", {"AxFFFF"});
    EXPECT_FALSE(command->WriteValue(-1));
    EXPECT_EQ(can.Commands(), (Commands{"send AX0,7\r", "send AX1,9\r", "send AXFFFF\r",
                                        "send AX1,9\r", "query Ax\r"}));
}

TEST_F(CmdParameterCanTest, ADecimalParameterWritesAndReadsDecimalText) {
    auto command = Bound(0, {.numberBase = 10, .maximum = 500, .parameterNumber = 3});
    can.Script("Ax\r", {"Ax250"});
    EXPECT_TRUE(command->WriteValue(250));
    EXPECT_EQ(can.Commands()[2], "send AX250\r");
    std::int32_t value = 0;
    EXPECT_TRUE(command->ReadValue(value));
    EXPECT_EQ(value, 250);
}

TEST_F(CmdParameterCanTest, AReadWithoutAnswerReportsTheCommandAndGivesZero) {
    auto command = Bound(0, Hex4());
    can.Fail("Ax\r");
    std::int32_t value = 5;
    EXPECT_FALSE(command->ReadValue(value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(root.Reported("No answer from: Ax"));
    EXPECT_EQ(command->GetLastErrorCode(), eErrorCodeNoAnswer);
}

TEST_F(CmdParameterCanTest, TheSubBusIsSelectedOnlyWhenAnotherModuleIsSelected) {
    auto onTwo = Bound(2, Hex4());
    auto onZero = Bound(0, Hex4());
    CCmdParameterCan::ResetSelectedSubBus();
    can.ClearCalls();
    std::int32_t value = 0;
    ASSERT_TRUE(onTwo->ReadValue(value));
    ASSERT_TRUE(onZero->ReadValue(value));
    ASSERT_TRUE(onTwo->ReadValue(value));
    ASSERT_TRUE(onTwo->ReadValue(value));
    EXPECT_EQ(
        can.Commands(),
        (Commands{"send AX6,2\r", "send AX0,7\r", "send AX1,9\r", "query Ax\r", "send AX6,255\r",
                  "send AX0,7\r", "send AX1,9\r", "query Ax\r", "send AX6,2\r", "send AX0,7\r",
                  "send AX1,9\r", "query Ax\r", "send AX0,7\r", "send AX1,9\r", "query Ax\r"}));

    // The controller is left without a module when a command set goes.
    can.ClearCalls();
    onZero.reset();
    EXPECT_EQ(can.Commands(), (Commands{"send AX6,255\r"}));
    EXPECT_EQ(CCmdParameterCan::SelectedSubBus(), 0);
}

TEST_F(CmdParameterCanTest, AFailedSubBusSelectionFailsTheReadAndIsNotRemembered) {
    auto command = Bound(3, Hex4());
    CCmdParameterCan::ResetSelectedSubBus();
    can.Fail("AX6,3\r");
    std::int32_t value = 0;
    EXPECT_FALSE(command->ReadValue(value));
    EXPECT_TRUE(root.Reported("No answer from: AX6,3"));
    EXPECT_EQ(CCmdParameterCan::SelectedSubBus(), 0);
}

TEST_F(CmdParameterCanTest, DoubleHexValuesTravelInTwoHalvesWithoutSubBusSelection) {
    auto command = Bound(4, Hex4());
    CCmdParameterCan::ResetSelectedSubBus();
    can.ClearCalls();
    EXPECT_TRUE(command->WriteDoubleHexValue(0x1234));
    can.Script("Ax\r", {"Ax12", "Ax34"});
    std::int32_t value = 0;
    EXPECT_TRUE(command->ReadDoubleHexValue(value));
    EXPECT_EQ(value, 0x1234);
    EXPECT_EQ(can.Commands(), (Commands{"send AX0,7\r", "send AX1,9\r", "send AX12\r",
                                        "send AX34\r", "send AX3,3\r", "send AX0,7\r",
                                        "send AX1,9\r", "query Ax\r", "query Ax\r"}));

    auto decimal = Bound(4, {.numberBase = 10, .digits = 4});
    EXPECT_FALSE(decimal->WriteDoubleHexValue(0x1234));
    EXPECT_FALSE(decimal->ReadDoubleHexValue(value));
    EXPECT_TRUE(can.Commands().empty());
}

TEST_F(CmdParameterCanTest, TheDefaultCommandRestoresTheFirmwareDefault) {
    auto command = Bound(0, Hex4());
    EXPECT_TRUE(command->SetDefaultValue());
    EXPECT_EQ(can.Commands(), (Commands{"send AX0,7\r", "send AX1,9\r", "send AX4, 4\r"}));
}

TEST_F(CmdParameterCanTest, DummyAndInaccessibleCommandSetsSendNothingAndReadZero) {
    can.Fail("Ax\r");
    CCmdParameterCan silent(false);
    silent.SetInterface(&can, 0, 7, 0);
    silent.SetSettings(Hex4());
    EXPECT_FALSE(silent.IsHwAccessible());
    CCmdParameterCan dummy(true);
    dummy.SetInterface(&can, 0, 7, 0);
    dummy.SetSettings(Hex4());
    EXPECT_TRUE(dummy.IsHwAccessible());
    can.ClearCalls();

    for (CCmdParameterCan* command : {&silent, &dummy}) {
        std::int32_t value = 9;
        EXPECT_TRUE(command->ReadValue(value));
        EXPECT_EQ(value, 0);
        EXPECT_TRUE(command->WriteValue(3));
        EXPECT_TRUE(command->SetDefaultValue());
    }
    EXPECT_TRUE(can.Commands().empty());
}

TEST_F(CmdParameterCanTest, AccessWithoutALinkReportsNoInterface) {
    CCmdParameterCan command(false);
    EXPECT_FALSE(command.IsHwAccessible());
    EXPECT_TRUE(root.Reported("no Interface"));
}

} // namespace
} // namespace mavik
