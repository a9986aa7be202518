// The CAN link on a scripted carrier: framing, address checks, error texts, address gaps and
// the version check, and the firmware texts the system information asks of it.
#include <hardware-control/core/links/can_interface.h>

#include <hardware-control/core/cmd_object.h>
#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/system_info.h>
#include <hardware-control/core/tests/config_editing.h>
#include <hardware-control/core/tests/root_test_support.h>
#include <hardware-control/testing/links_test_support.h>
#include <hardware-control/testing/temp_folder.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mavik::links_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test gets a collection with one scripted carrier, "COM1", and a recording clock, so sent
// frames, pauses and reports can be compared exactly. The clock goes into the environment before
// any link is created from it, and the root points at the collection so that lookups by name work.
class CanLinkTest : public ::testing::Test {
protected:
    CanLinkTest() {
        environment->clock = &clock;
        collection = platform::makeCom<CInterfacesOle>(environment);
        carrierLink = platform::makeCom<FakeCarrierLink>(environment, "COM1");
        collection->AddLink(carrierLink);
        root.collection = collection.get();
    }
    ~CanLinkTest() override { collection->DeleteCollection(); }

    // Adds the link without calling Init, which is enough for tests of error texts and address
    // gaps. The control name selects the carrier; a name that is not in the collection gives a
    // link without one.
    platform::ComPtr<CiCan> addCan(std::string address, std::string version = "PIV1.00",
                                   std::string control = "COM1") {
        auto can = platform::makeCom<CiCan>(
            environment, CanRecord("CAN" + address, std::move(control), address, version));
        collection->AddLink(can);
        return can;
    }
    // A CAN link past a clean Init (it finds its carrier there), with the carrier's record
    // cleared.
    platform::ComPtr<CiCan> addConnectedCan(std::string address) {
        // The recorded version equals what the scripted reply yields: for "I" the answer "V1.00"
        // arrives as "PIV1.00". With error byte "0" as well, Init has nothing to report.
        auto can = addCan(address, "P" + address + "V1.00");
        bus().setReply(address[0], "Eb\r", "0");
        bus().setReply(address[0], "Tv\r", "V1.00");
        EXPECT_TRUE(can->Init());
        bus().clearSent();
        return can;
    }
    platform::hwlink::FakeCanCarrier& bus() { return carrierLink->carrier; }
    std::vector<std::string> framed() const {
        std::vector<std::string> texts;
        for (const auto& sent : carrierLink->carrier.sent())
            texts.push_back(sent.framed);
        return texts;
    }

    LinksRoot root;
    RecordingClock clock;
    std::shared_ptr<LinkEnvironment> environment = std::make_shared<LinkEnvironment>();
    platform::ComPtr<CInterfacesOle> collection;
    platform::ComPtr<FakeCarrierLink> carrierLink;
};

// The two directions carry the prefix in opposite order: the command goes out as "IP" + "Tv\r",
// and the scripted "V2.13" comes back as "PIV2.13" with the prefix left on.
TEST_F(CanLinkTest, FramesCommandsWithTheAddressAndHandsBackTheWholeAnswer) {
    auto can = addConnectedCan("I");
    bus().setReply('I', "Tv\r", "V2.13");
    std::string answer;
    EXPECT_TRUE(can->SendCmdWait4Answer("Tv\r", answer));
    EXPECT_EQ(answer, "PIV2.13");
    EXPECT_THAT(framed(), ElementsAre("IPTv\r"));
    EXPECT_EQ(bus().sent()[0].address, 'I');
    // The plain call uses a timeout of 1000; the Tout variant passes its own.
    EXPECT_EQ(bus().lastReadTimeout(), 1000);
    EXPECT_TRUE(can->SendCmdWait4AnswerTout("Tv\r", answer, 250));
    EXPECT_EQ(bus().lastReadTimeout(), 250);
}

TEST_F(CanLinkTest, AnswerFromAnotherAddressBecomesErrorAfterPauseAndFlush) {
    auto can = addConnectedCan("I");
    const int flushesBefore = bus().flushCount();
    // An answer marked "PH" reaches the link of address "I". It must be discarded as "Error", with
    // one pause of 1000 and one flush of the carrier.
    bus().queueLine("PHV1.00");
    std::string answer;
    EXPECT_FALSE(can->SendCmdWait4Answer("Cm9\r", answer));
    EXPECT_EQ(answer, "Error");
    EXPECT_THAT(root.reports(), ElementsAre("wrong address in CAN answer"));
    EXPECT_EQ(can->GetLastErrorCode(), eErrorCodeWrongAddress);
    EXPECT_THAT(clock.sleeps(), ElementsAre(1000));
    EXPECT_EQ(bus().flushCount(), flushesBefore + 1);
}

TEST_F(CanLinkTest, SilentCarrierFailsWithoutPauseOrReport) {
    auto can = addConnectedCan("I");
    std::string answer;
    // No reply is scripted for this command. Silence yields the same "Error" text as a wrong
    // address, but without the pause and the report.
    EXPECT_FALSE(can->SendCmdWait4Answer("Cm9\r", answer));
    EXPECT_EQ(answer, "Error");
    EXPECT_THAT(clock.sleeps(), IsEmpty());
    EXPECT_THAT(root.reports(), IsEmpty());
}

TEST_F(CanLinkTest, FailedSendReportsTheCommandUpToItsCarriageReturn) {
    auto can = addConnectedCan("I");
    const int releasesBefore = bus().releaseCount();
    bus().failSends(1);
    EXPECT_FALSE(can->SendCmd("Cm5\r"));
    // The report shows the framed command, prefix included, without its carriage return. The
    // carrier must be released once even though the send failed.
    EXPECT_THAT(root.reports(), ElementsAre("IPCm5"));
    EXPECT_EQ(bus().releaseCount(), releasesBefore + 1);
}

TEST_F(CanLinkTest, ErrorTextUsesTheCodeTableOnlyForTheControllersItDescribes) {
    // The three flags describe the system and are set before the link is asked; `answer` is the
    // raw reply including its address prefix.
    struct Case {
        const char* address;
        bool veltan, quintelo, fs;
        const char* answer;
        const char* expected;
    };
    // "PI0A3F" splits into the prefix "PI", the address 0A and the code 3F. Codes 24 and 39 share
    // one text, as do 25 and 3A, and 77 stands for a code the table lacks. The table applies to
    // "I" with veltan and to "H" with quintelo but without fs; otherwise the raw answer comes back
    // behind a space.
    const Case cases[] = {
        {"I", true, false, false, "PI0A3F", "HexAdr: 0A read timeout"},
        {"I", true, false, false, "PI0524", "HexAdr: 05 invalid servo position"},
        {"I", true, false, false, "PI0539", "HexAdr: 05 invalid servo position"},
        {"I", true, false, false, "PI0525", "HexAdr: 05 invalid revolver position"},
        {"I", true, false, false, "PI053A", "HexAdr: 05 invalid revolver position"},
        {"I", true, false, false, "PI0577", "HexAdr: 05 unknown error code"},
        {"I", false, false, false, "PI0A3F", " PI0A3F"},
        {"A", true, false, false, "PA0A3F", " PA0A3F"},
        {"H", false, true, false, "PH0740", "HexAdr: 07 no subbus module"},
        {"H", false, true, true, "PH0740", " PH0740"},
    };
    for (const Case& c : cases) {
        root.information.veltan = c.veltan;
        root.information.quintelo = c.quintelo;
        root.information.fs = c.fs;
        auto can = addCan(c.address);
        EXPECT_EQ(can->GetErrorText(c.answer), c.expected) << c.address << " " << c.answer;
    }
}

TEST_F(CanLinkTest, AddressGapSleepsOnlyTheRestOfTheGap) {
    auto can = addCan("I");
    // With a gap of 50 and 20 already gone since the send was marked, 30 remain to be slept.
    ASSERT_TRUE(can->SetAddressDelay(5, 50));
    can->MarkAddressSend(5);
    clock.advance(20);
    can->WaitAddressDelay(5);
    EXPECT_THAT(clock.sleeps(), ElementsAre(30));
    // The stamp is used up: the next wait does not sleep.
    can->WaitAddressDelay(5);
    EXPECT_THAT(clock.sleeps(), ElementsAre(30));
    // Starting from -1 shows that the call really writes the 0 that marks a used-up stamp.
    std::int64_t tick = -1;
    EXPECT_TRUE(can->GetLastSendTime(5, tick));
    EXPECT_EQ(tick, 0);

    // Both 100 and -1 lie outside the accepted address range, and the calls refuse them.
    EXPECT_FALSE(can->SetAddressDelay(100, 50));
    EXPECT_FALSE(can->SetLastSendTime(-1, 1));
}

TEST_F(CanLinkTest, CommandSetKeepsItsGapBetweenCommands) {
    auto can = addConnectedCan("I");
    CCmdObject commands("CCmdTest");
    // The last argument is the gap: after 15 have passed, the second command sleeps the remaining
    // 40 - 15 = 25.
    commands.SetInterface(can.get(), 7, 0, 40);
    EXPECT_TRUE(commands.SendCmd("Cm1\r"));
    EXPECT_THAT(clock.sleeps(), IsEmpty()); // nothing was sent since the gap was set
    clock.advance(15);
    EXPECT_TRUE(commands.SendCmd("Cm2\r"));
    EXPECT_THAT(clock.sleeps(), ElementsAre(25));
    EXPECT_THAT(framed(), ElementsAre("IPCm1\r", "IPCm2\r"));
}

TEST_F(CanLinkTest, MatchingVersionConnectsAfterErrorByteAndVersionQueries) {
    auto can = addCan("I", "PIV3.02");
    bus().setReply('I', "Tv\r", "V3.02");
    bus().setReply('I', "Eb\r", "0");
    EXPECT_TRUE(can->Init());
    EXPECT_EQ(can->GetStatusCode(), eStatusCodeConnected);
    EXPECT_EQ(can->GetStatusText(), "connected");
    // Pins the whole exchange of a clean Init: an empty command, then the error byte is asked for
    // both before and after the version.
    EXPECT_THAT(framed(), ElementsAre("IP\r", "IPEb\r", "IPTv\r", "IPEb\r"));
    EXPECT_THAT(root.reports(), IsEmpty());
}

TEST_F(CanLinkTest, DifferingVersionIsReportedAndTakenOver) {
    auto can = addCan("I", "PIV3.00");
    bus().setReply('I', "Tv\r", "V3.02");
    bus().setReply('I', "Eb\r", "0");
    EXPECT_TRUE(can->Init());
    EXPECT_EQ(can->GetStatusCode(), eStatusCodeConnected);
    // A different version is no failure: Init succeeds, the report names the version read before
    // the expected one, and GetVersion returns the one read.
    EXPECT_THAT(root.reports(), ElementsAre("Ver.: PIV3.02 should be PIV3.00"));
    EXPECT_EQ(can->GetLastErrorCode(), eErrorCodeWrongVersion);
    EXPECT_EQ(can->GetVersion(), "PIV3.02");
}

// Only the error byte has a scripted reply, so the version query stays unanswered. Unlike a
// differing version, this makes Init fail.
TEST_F(CanLinkTest, UnreadableVersionFailsInitWithVersionMismatchStatus) {
    auto can = addCan("I", "PIV3.00");
    bus().setReply('I', "Eb\r", "0");
    EXPECT_FALSE(can->Init());
    EXPECT_EQ(can->GetStatusCode(), eStatusCodeVersionMismatch);
    EXPECT_THAT(root.reports(), Contains("Can't Test Version"));
    EXPECT_EQ(can->GetLastErrorCode(), eErrorCodeCantReadVersion);
}

TEST_F(CanLinkTest, SubBusErrorByteAsksTheErrorStatusAndReportsItsText) {
    root.information.veltan = true;
    auto can = addCan("I", "PIV3.02");
    int errorBytes = 0;
    bus().setModule('I', [&](const std::string& command) -> std::optional<std::string> {
        // The first and third queries return "64", so the error status is asked for once before
        // and once after the version query. The second returns "0", which lets Init go on to the
        // version.
        if (command == "Eb\r")
            return ++errorBytes == 1 || errorBytes == 3 ? "64" : "0";
        if (command == "Fs\r")
            return "0A3F";
        if (command == "Tv\r")
            return "V3.02";
        // Other commands, such as the empty one that opens Init, get no reply.
        return std::nullopt;
    });
    EXPECT_TRUE(can->Init());
    EXPECT_THAT(framed(),
                ElementsAre("IP\r", "IPEb\r", "IPFs\r", "IPEb\r", "IPTv\r", "IPEb\r", "IPFs\r"));
    // The error status is asked for twice with the same answer, yet its text is reported only
    // once.
    EXPECT_THAT(root.reports(), ElementsAre("HexAdr: 0A read timeout"));
}

TEST_F(CanLinkTest, MissingCarrierFailsInitAndLaterSends) {
    // "COM9" is not in the collection, so Init finds no carrier and the later send fails with a
    // report of its own.
    auto can = addCan("I", "PIV1.00", "COM9");
    EXPECT_FALSE(can->Init());
    EXPECT_EQ(can->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_EQ(can->GetLastErrorCode(), eErrorCodeNoInterface);
    EXPECT_THAT(root.reports(), ElementsAre("COM9 not found"));
    EXPECT_FALSE(can->SendCmd("Cm1\r"));
    EXPECT_THAT(root.reports(), Contains("no Interface"));
}

TEST_F(CanLinkTest, ResetSendsBothResetCommands) {
    auto can = addConnectedCan("I");
    // No replies are scripted for the reset commands, so Reset succeeds without an answer from the
    // controller.
    EXPECT_TRUE(can->Reset());
    EXPECT_THAT(framed(), ElementsAre("IPTD1,1\r", "IPTD0\r"));
}

TEST_F(CanLinkTest, TheSystemInformationAsksTheStandControllerForItsFirmware) {
    test_support::TempFolder folder;
    const auto database = folder.path() / "System.mdb";
    // The test changes the database, so it works on a copy in a temporary folder and leaves the
    // staged file as it was.
    std::filesystem::copy_file(test_support::StagedOfflineDatabase(), database);
    test_support::ExecuteOn(database, "UPDATE [Available Systems] SET [ID Stand] = 'Tall'");
    root.database = test_support::OpenForTest(database);
    ASSERT_TRUE(root.database);
    auto stand = addConnectedCan("H");
    // Replaces the "V1.00" that Init saw. Getting "PHSF 3.00" below therefore shows a new query to
    // the controller, not the version remembered from Init.
    bus().setReply('H', "Tv\r", "SF 3.00");

    // Through its role, as the system information finds a link.
    auto* firmware = dynamic_cast<IFirmwareVersion*>(collection->FindInterface("CANH"));
    ASSERT_NE(firmware, nullptr);
    EXPECT_EQ(firmware->GetFirmwareVersion(), "PHSF 3.00");

    // Created only after the edited database is open and the link is in the collection; the stand
    // entry then leads to the "H" controller.
    auto info = platform::makeCom<CSystemInfo>();
    EXPECT_THAT(root.reports(), Contains("Database is for Tallorin!"));
    EXPECT_EQ(info->GetFirmwareVersion("stand"), "PHSF 3.00");
    EXPECT_EQ(info->GetFirmwareVersion("Focus"), "Not implemented"); // no "CANF" here
}

TEST_F(CanLinkTest, DummyLinkPassesVersionCheckAndAnswersFromItsSimulatedController) {
    // Set before the link is created. No replies are scripted on the carrier, so the version and
    // the error byte "PI0" can come only from the simulated controller.
    root.offline = true;
    auto can = addCan("I", "PIV3.02");
    EXPECT_TRUE(can->Init());
    EXPECT_EQ(can->GetStatusCode(), eStatusCodeConnected);
    EXPECT_EQ(can->GetFirmwareVersion(), "PIV3.02");
    EXPECT_TRUE(can->Reset());
    std::string answer;
    EXPECT_TRUE(can->SendCmd("Cm1\r"));
    EXPECT_TRUE(can->SendCmdWait4Answer("Eb\r", answer));
    EXPECT_EQ(answer, "PI0");
    EXPECT_THAT(framed(), IsEmpty()); // the real carrier is never used
    EXPECT_THAT(root.reports(), IsEmpty());
}

} // namespace
} // namespace mavik::links_test
