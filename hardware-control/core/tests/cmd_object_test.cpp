// Command sets: the command path through the link, the error byte and the answer conversions.
#include <hardware-control/testing/fake_root.h>

#include <hardware-control/core/cmd_object.h>
#include <hardware-control/core/hardware_types.h>

#include <gtest/gtest.h>

#include <thread>

namespace mavik {
namespace {

using test_support::FakeLink;
using test_support::FakeRoot;

// Checks command sets against a fake link that records its calls as texts, so the tests can
// compare what was sent and in which order. Each test gets its own root, CAN link and command set;
// SetInterface joins the last two, and the link's `answers` map holds the reply to a given
// command. A second group of tests checks the static answer conversions against tables of cases
// and needs neither root nor link.
class CmdObjectTest : public ::testing::Test {
protected:
    // Declared first, so the root exists before the link and the command set are built and
    // outlives both.
    FakeRoot root;
    FakeLink can{hwtype::kCanBusMk1};
    CCmdObject command{"CCmdTestCan"};
};

TEST_F(CmdObjectTest, SetInterfaceGivesTheLinkTheDelayOfTheAddressAndClearsItsStamp) {
    command.SetInterface(&can, 7, 2, 50);
    EXPECT_EQ(command.GetSubBusDelay(), 50.0);
    EXPECT_EQ(can.calls(), (std::vector<std::string>{"delay 7 50", "stamp 7 0"}));

    FakeLink other{hwtype::kCanBusMk1};
    command.SetInterface(&other, 7, 0, 0); // no delay: the link is left alone
    EXPECT_TRUE(other.calls().empty());
}

TEST_F(CmdObjectTest, CommandsWaitForTheAddressAndOnlyPlainCommandsAreStamped) {
    command.SetInterface(&can, 3, 0, 0);
    can.answers["Cq3\r"] = "PH112";
    std::string answer;
    EXPECT_TRUE(command.SendCmd("Cm3,1\r"));
    EXPECT_TRUE(command.SendCmdWait4Answer("Cq3\r", answer));
    EXPECT_EQ(answer, "PH112");
    EXPECT_EQ(can.calls(), (std::vector<std::string>{"wait 3", "send Cm3,1\r", "mark 3", "wait 3",
                                                     "query Cq3\r"}));
}

TEST_F(CmdObjectTest, CommandsWithoutALinkReportNoInterface) {
    std::string answer;
    EXPECT_FALSE(command.SendCmd("Cm3,1\r"));
    EXPECT_FALSE(command.SendCmdWait4Answer("Cq3\r", answer));
    EXPECT_FALSE(command.ReadErrorByte(&answer, true));
    // Each of the three calls above reports anew; an earlier failure does not silence the later
    // ones.
    EXPECT_EQ(root.reports(), std::vector<std::string>(3, "no Interface"));
    EXPECT_EQ(command.GetLastErrorCode(), eErrorCodeNoInterface);
}

TEST_F(CmdObjectTest, CommandsOfOneDeviceFromSeveralThreadsStayWhole) {
    command.SetInterface(&can, 1, 0, 0);
    auto send = [&] {
        for (int i = 0; i < 50; ++i)
            (void)command.SendCmd("Cm1\r");
    };
    std::thread a(send), b(send);
    a.join();
    b.join();
    const auto calls = can.calls();
    // Two threads with 50 commands of three calls each make 300. ASSERT ends the test on any other
    // count, so the loop below cannot read past the end at i + 2.
    ASSERT_EQ(calls.size(), 300u);
    for (std::size_t i = 0; i < calls.size(); i += 3) {
        EXPECT_EQ(calls[i], "wait 1");
        EXPECT_EQ(calls[i + 1], "send Cm1\r");
        EXPECT_EQ(calls[i + 2], "mark 1");
    }
}

TEST_F(CmdObjectTest, ErrorByteIsAskedOnCanLinksOnly) {
    FakeLink serial{hwtype::kSerialPort};
    command.SetInterface(&serial, 2, 0, 0);
    std::string answer;
    EXPECT_TRUE(command.ReadErrorByte(&answer, true));
    EXPECT_TRUE(serial.calls().empty());
    // A null answer pointer fails even on the serial link, where the call above succeeded without
    // asking anything.
    EXPECT_FALSE(command.ReadErrorByte(nullptr, true));

    command.SetInterface(&can, 2, 0, 0);
    // Answers keep the "P" and the node letter in front.
    can.answers["Eb\r"] = "PH0";
    EXPECT_TRUE(command.ReadErrorByte(&answer, true));
    EXPECT_EQ(answer, "PH0");
    EXPECT_TRUE(root.reports().empty());

    // With "PH4" the answer to "Fs" is appended to the error byte's own answer, giving "PH4" +
    // "PHE3", and one report is made; "PH0" above stays alone and unreported.
    can.answers["Eb\r"] = "PH4";
    can.answers["Fs\r"] = "PHE3";
    answer.clear();
    EXPECT_TRUE(command.ReadErrorByte(&answer, true));
    EXPECT_EQ(answer, "PH4PHE3");
    EXPECT_EQ(root.reports(), std::vector<std::string>{"Error byte: PH4PHE3 text of PHE3 "});
}

TEST_F(CmdObjectTest, TheBaseAccessTestReportsItWasNotOverridden) {
    EXPECT_FALSE(command.IsHwAccessible());
    EXPECT_EQ(root.reports(),
              std::vector<std::string>{
                  "Base class should not be called!!->CCmdObject::IsHwAccessible()"});
    EXPECT_EQ(command.GetName(), "CCmdTestCan");
}

TEST(AnswerConversions, AnswerToLongCountsLeadingNonDigitsAsZeros) {
    // Once a digit has been read, the next non-digit ends the number, so "12ab3" gives 12. A minus
    // sign counts as a leading non-digit and is lost, so "PH-5" gives 5. A number too large for
    // the result stops at INT32_MAX.
    struct Case {
        const char* answer;
        std::int32_t value;
    } const cases[] = {
        {"A0123", 123}, {"PH1123", 1123}, {"PH-5", 5},
        {"", 0},        {"Error", 0},     {"-42", 42},
        {"12ab3", 12},  {"P0", 0},        {"99999999999", INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCmdObject::AnswerToLong(c.answer), c.value) << c.answer;
}

TEST(AnswerConversions, HexAnswerToLong24ReadsA24BitTwosComplement) {
    // The first two characters are skipped. FFFFFF is 16777215, and less 2^24 = 16777216 that is
    // -1; 7FFFFF has the top bit clear and stays positive. Reading stops at the first character
    // that is no hex digit, so "1A G" gives 26.
    struct Case {
        const char* answer;
        std::int32_t value;
    } const cases[] = {
        {"P1FFFFFF", -1}, {"P1800000", -8388608}, {"P17FFFFF", 8388607},
        {"P1000010", 16}, {"P1ff", 255},          {"P1", 0},
        {"", 0},          {"P11A G", 26},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCmdObject::HexAnswerToLong24(c.answer), c.value) << c.answer;
}

TEST(AnswerConversions, LongToHexKeepsTheLastDigitsOfThePaddedUpperCaseText) {
    // The padded text of 255 has seven characters, so asking for 12 digits yields just those
    // seven. Asking for fewer cuts from the left: 0xABCDE with 3 digits keeps "CDE".
    struct Case {
        std::int32_t value;
        std::int32_t digits;
        const char* text;
    } const cases[] = {
        {255, 4, "00FF"}, {255, 2, "FF"}, {0xABCDE, 3, "CDE"},  {0, 2, "00"},
        {-1, 4, "FFFF"},  {10, 0, ""},    {255, 12, "00000FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCmdObject::LongToHex(c.value, c.digits), c.text) << c.value << "/" << c.digits;
}

} // namespace
} // namespace mavik
