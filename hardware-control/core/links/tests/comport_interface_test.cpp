// The serial link on a pseudo-terminal with a simulated instrument behind it.
#include <hardware-control/core/links/comport_interface.h>

#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/links/can_interface.h>
#include <hardware-control/testing/links_test_support.h>

#include <platform/hwlink/tests/pty_instrument.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace mavik::links_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

std::optional<std::string> answerCommand(const std::string& command) {
    if (command == "Q\r")
        return "ABCD\r";
    if (command == "T?\r")
        return "12;";
    if (command == "IPTv\r")
        return "PIV1.07\r";
    if (command == "IPEb\r")
        return "PI0\r";
    return std::nullopt; // silence
}

class SerialLinkTest : public ::testing::Test {
protected:
    static constexpr const char* kPortVariable = "KYR_DEVICE_COM7";

    SerialLinkTest() {
        environment->clock = &clock;
        collection = platform::makeCom<CInterfacesOle>(environment);
        root.collection = collection.get();
        if (instrument.ready())
            setenv(kPortVariable, instrument.slavePath().c_str(), 1);
    }
    ~SerialLinkTest() override {
        unsetenv(kPortVariable);
        collection->DeleteCollection();
    }
    void SetUp() override {
        if (!instrument.ready())
            GTEST_SKIP() << "no pseudo-terminal available";
    }

    static LinkRecord serialRecord(std::string name, std::string address) {
        LinkRecord record;
        record.name = std::move(name);
        record.status = "connected";
        record.address = std::move(address);
        record.softwareFile = "V24.DLL";
        record.baudRate = 9600;
        record.byteSize = 8;
        record.stopBits = 1;
        record.parity = "n";
        return record;
    }
    platform::ComPtr<CiComport> addPort(std::string name = "COM7", std::string address = "7") {
        auto link = platform::makeCom<CiComport>(environment, serialRecord(name, address));
        collection->AddLink(link);
        return link;
    }

    platform::hwlink::testing::PtyInstrument instrument{answerCommand};
    LinksRoot root;
    RecordingClock clock;
    std::shared_ptr<LinkEnvironment> environment = std::make_shared<LinkEnvironment>();
    platform::ComPtr<CInterfacesOle> collection;
};

TEST_F(SerialLinkTest, OpensThePortOfItsRowAndReadsAnswerLinesWithoutTerminator) {
    auto link = addPort();
    ASSERT_NE(link->GetPort(), nullptr);
    EXPECT_EQ(link->GetStatusCode(), eStatusCodeConnected);
    EXPECT_TRUE(link->Init());

    std::string answer;
    EXPECT_TRUE(link->SendCmdWait4Answer("Q\r", answer));
    EXPECT_EQ(answer, "ABCD");
    EXPECT_TRUE(link->SendCmdWait4AnswerToChar("T?\r", answer, ';'));
    EXPECT_EQ(answer, "12");
    EXPECT_THAT(instrument.commands(), ElementsAre("Q\r", "T?\r"));
    EXPECT_EQ(link->bSendCmdWait4AnswerTout("Q", answer, 500), 0); // not a serial operation
}

TEST_F(SerialLinkTest, ReadWithItsOwnTimeoutSetsTheDefaultBackAlsoAfterATimeout) {
    auto link = addPort();
    ASSERT_NE(link->GetPort(), nullptr);

    ASSERT_TRUE(link->SendString("Q\r"));
    EXPECT_EQ(link->ReadAnswer('\r', 5000), "ABCD");
    EXPECT_EQ(link->GetPort()->timeout(), 1000);

    ASSERT_TRUE(link->SendString("SLOW\r"));
    EXPECT_EQ(link->ReadAnswer('\r', 30), "Error");
    EXPECT_EQ(link->GetPort()->timeout(), 1000);
    EXPECT_THAT(root.reports(), ElementsAre("Read Time Out"));
    EXPECT_EQ(link->GetLastErrorCode(), eErrorCodeTimeout);
    EXPECT_THAT(clock.sleeps(), ElementsAre(200));
}

TEST_F(SerialLinkTest, CanLinkRidesOnTheSerialLinkAsItsGateway) {
    addPort();
    auto can = platform::makeCom<CiCan>(environment, CanRecord("CANI", "COM7", "I", "PIV1.07"));
    collection->AddLink(can);
    std::string version = can->GetFirmwareVersion(); // needs the carrier found by Init
    EXPECT_EQ(version, "Can't read version");
    root.clearReports();

    (void)can->Init();
    EXPECT_EQ(can->GetFirmwareVersion(), "PIV1.07");
    EXPECT_THAT(instrument.commands(), Contains("IPTv\r"));
}

TEST_F(SerialLinkTest, PortThatDoesNotOpenLeavesTheLinkInaccessible) {
    setenv("KYR_DEVICE_COM8", "/dev/kyr-no-such-port", 1);
    auto link = addPort("COM8", "8");
    unsetenv("KYR_DEVICE_COM8");
    EXPECT_EQ(link->GetPort(), nullptr);
    EXPECT_EQ(link->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_FALSE(link->Init());
    EXPECT_THAT(root.reports(), Contains("inaccessible"));
    std::string answer;
    EXPECT_FALSE(link->SendCmdWait4Answer("Q\r", answer));
    EXPECT_EQ(link->ReadAnswer('\r', 1000), "Error");
}

TEST_F(SerialLinkTest, DummyLinkOpensNothingAndAnswersEmpty) {
    root.offline = true;
    auto link = addPort();
    EXPECT_EQ(link->GetPort(), nullptr);
    EXPECT_TRUE(link->Init());
    std::string answer = "old";
    EXPECT_TRUE(link->SendCmdWait4Answer("Q\r", answer));
    EXPECT_EQ(answer, "");
    EXPECT_TRUE(instrument.commands().empty());
}

TEST(SerialSettingsTest, RowTextsBecomePortSettings) {
    const std::pair<const char*, char> parities[] = {{"e", 'e'},  {"E", 'e'}, {"o", 'o'},
                                                     {"O", 'o'},  {"n", 'n'}, {"N", 'n'},
                                                     {"Even", 0}, {"", 0}};
    for (const auto& [text, parity] : parities)
        EXPECT_EQ(CiComport::ParityOf(text), parity) << text;
    const std::pair<const char*, std::int32_t> flows[] = {
        {"DTRDSR", 1}, {"RTSCTS", 2}, {"XONXOFF", 4}, {"rtscts", 0}, {"", 0}};
    for (const auto& [text, flow] : flows)
        EXPECT_EQ(CiComport::FlowControlOf(text), flow) << text;
    const std::pair<const char*, std::int32_t> ports[] = {
        {"1", 1}, {" 12", 12}, {"3x", 3}, {"x3", 0}, {"", 0}};
    for (const auto& [text, port] : ports)
        EXPECT_EQ(CiComport::PortNumberOf(text), port) << text;
}

} // namespace
} // namespace mavik::links_test
