// The analogue channels: volts and values, addresses, the commands of each transport, inputs,
// failures, simulation and the IDAC interface.
#include <hardware-control/devices/address_text.h>
#include <hardware-control/devices/dac/adc.h>
#include <hardware-control/devices/dac/dac_ole.h>
#include <hardware-control/devices/dac/dac_unipolar.h>
#include <hardware-control/testing/signal_bench.h>

#include <platform/automation/dispatch_client.h>

#include <gmock/gmock.h>

#include <cmath>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::Variant;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kDacTableColumns =
    "\"ID Available\", \"Kind\", \"Status\", \"Summary\", \"Control Voltage\", "
    "\"Control Voltage Groupaddress\", \"Control Voltage Subaddress\", \"Control Reference\", "
    "\"Resolution\", \"Voltage\", \"Maximum Input\", \"Minimum Input\", \"Maximum Voltage\", "
    "\"Minimum Voltage\", \"a0\", \"a1\", \"Command Code\", \"Channel\", \"Lower Limit\", "
    "\"Upper Limit\"";

// 12-bit channels with a 10 V reference unless a row says otherwise.
constexpr const char* kDacTableRows =
    "('Out', 'unipolar', 'connected', 'plain', 'CANI', '0', '0x1A', '10.0', 12, 5.0, 4095, 0, "
    "10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),"
    "('Limited', 'unipolar', 'connected', '', 'CANI', '0', '101', '10.0', 12, 5.0, 4095, 0, "
    "10.0, 0.0, 0.0, 1.0, 0, 0, 2.0, 8.0),"
    "('Blank', 'unipolar', 'connected', '', 'CANI', '0', '1 2', '10.0', 12, 0.0, 4095, 0, "
    "10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),"
    "('Calibrated', 'unipolar', 'connected', '', 'NULL', '0', '1', '10.0', 12, 0.0, 4095, 0, "
    "10.0, 0.0, 1.0, 2.0, 0, 0, 0.0, 0.0),"
    "('NoGain', 'unipolar', 'connected', '', 'NULL', '0', '2', '10.0', 12, 0.0, 4095, 0, "
    "10.0, 0.0, 0.0, 0.0, 0, 0, 0.0, 0.0),"
    "('DspOut', 'unipolar', 'connected', '', 'Dsp', '3', '10', '10.0', 12, 5.0, 4095, 0, "
    "10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),"
    "('Register', 'unipolar', 'connected', '', 'Dsp', '0', '0', '10.0', 12, 0.0, 4095, 0, "
    "10.0, 0.0, 0.0, 1.0, 21, 2, 0.0, 0.0),"
    "('OffsetValue', 'unipolar', 'connected', '', 'Dsp', '0', '0', '10.0', 12, 0.0, 4095, 0, "
    "10.0, 0.0, 0.0, 1.0, 22, 1, 0.0, 0.0),"
    "('Custom', 'unipolar', 'connected', '', 'Dsp', '0', '0', '10.0', 12, 0.0, 4095, 0, "
    "10.0, 0.0, 0.0, 1.0, 27, 4, 0.0, 0.0),"
    "('In', 'ADC', 'connected', '', 'CANI', '0', '7', '10.0', 12, 3.0, 4095, 0, "
    "10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),"
    "('DspIn', 'ADC', 'connected', '', 'Dsp', '3', '0', '10.0', 12, 0.0, 4095, 0, "
    "10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),"
    "('Flat', 'ADC', 'connected', '', 'CANI', '0', '8', '10.0', 12, 0.0, 100, 100, "
    "10.0, 2.0, 0.0, 1.0, 0, 0, 0.0, 0.0),"
    "('Serial', 'unipolar', 'connected', '', 'COM9', '0', '1', '10.0', 12, 0.0, 4095, 0, "
    "10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),"
    "('Lost', 'unipolar', 'connected', '', 'NOWHERE', '0', '1', '10.0', 12, 0.0, 4095, 0, "
    "10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0)";

class DacTest : public test_support::SignalBench {
protected:
    void SetUp() override {
        root.AddLink("COM9", serial.get());
        ReplaceRows(CDACsColl::kTable, kDacTableColumns, kDacTableRows);
    }
    void TearDown() override {
        if (dacs)
            dacs->DeleteCollection();
    }

    void Boot() {
        dacs = platform::makeCom<CDACOle>();
        ASSERT_TRUE(dacs->CreateObjects());
        root.AddCollection(CDACsColl::kTable, dacs.get());
    }

    CDACUnipolar* item(std::string_view name) {
        CKyrObject* object = nullptr;
        return dacs->ReturnObject(name, object) ? dynamic_cast<CDACUnipolar*>(object) : nullptr;
    }
    ComPtr<platform::IDispatch> dispatch(std::string_view name) {
        return ComPtr<platform::IDispatch>(item(name));
    }

    ComPtr<test_support::FakeDeviceLink> serial =
        platform::makeCom<test_support::FakeDeviceLink>("COM9", hwtype::kSerialPort);
    ComPtr<CDACOle> dacs;
};

TEST(AddressText, SubAddressesAreReadInTheBaseTheirTextShows) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{"0x1A", 26}, {"101", 5},     {"12", 12}, {"1 2", 12},
                 {"7", 7},     {" 0x 10", 16}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SubAddressFromText(c.text), c.value) << c.text;
    EXPECT_EQ(GroupAddressFromText("3"), 3);
    EXPECT_EQ(GroupAddressFromText("1F"), 31);
}

TEST_F(DacTest, VoltagesBecomeChannelValuesWithinTheVoltageRangeAndTheLimits) {
    Boot();
    const struct {
        const char* name;
        double volts;
        std::int32_t value;
    } cases[] = {
        {"Out", 5.0, 2048},       // 2047.5 + 0.5, cut
        {"Out", 12.0, 4095},      // above "Maximum Voltage"
        {"Out", -1.0, 0},         // below "Minimum Voltage"
        {"Limited", 9.0, 3276},   // the upper limit 8 V is lower: 3276.5 cut
        {"Limited", 0.0, 819},    // the lower limit 2 V
        {"Calibrated", 5.0, 819}, // ((5 - a0) / a1) / step + 0.5 = 819.5, cut
        {"NoGain", 5.0, 0},       // a1 = 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(item(c.name)->CalcValueFromVoltage(c.volts), c.value)
            << c.name << " at " << c.volts << " V";

    EXPECT_NEAR(item("Out")->CalcVoltageFromValue(5000), 10.0, 1e-9);
    EXPECT_NEAR(item("Calibrated")->CalcVoltageFromValue(4095), 21.0, 1e-9);
}

TEST_F(DacTest, CanOutputsWriteTheirVoltageAtInitAndSendOnlyChangedValues) {
    Boot();
    EXPECT_EQ(item("Out")->GetDeviceAddress(), 26);
    EXPECT_EQ(item("Limited")->GetDeviceAddress(), 5);
    EXPECT_EQ(item("Blank")->GetDeviceAddress(), 12);
    EXPECT_THAT(can->Commands(),
                ElementsAre("send CV26,2048\r", "send CV5,2048\r", "send CV12,0\r"));
    EXPECT_EQ(item("Out")->GetStatusText(), "connected");

    can->ClearCalls();
    EXPECT_TRUE(item("Out")->WriteVoltage(5.0));
    EXPECT_THAT(can->Commands(), IsEmpty());

    // lValue put beyond "Maximum Input" writes "Maximum Input".
    ASSERT_TRUE(platform::putProperty(dispatch("Out"), IDAC::lValue.id, std::int32_t{5000}));
    EXPECT_THAT(can->Commands(), ElementsAre("send CV26,4095\r"));
    EXPECT_EQ(platform::getProperty(dispatch("Out"), IDAC::lValue.id)->toI4().value(), 4095);
    EXPECT_NEAR(platform::getProperty(dispatch("Out"), IDAC::Voltage.id)->toR8().value(), 10.0,
                1e-9);
}

TEST_F(DacTest, AFailedWriteKeepsTheValueButIsNotSentAgain) {
    Boot();
    can->ClearCalls();
    can->Fail("CV26,100\r");
    CDACUnipolar* out = item("Out");
    EXPECT_FALSE(out->ValueOut(100));
    EXPECT_EQ(out->ReadValue(), 2048);
    EXPECT_NEAR(out->ReadVoltage(), 2048 * 10.0 / 4095, 1e-9);

    EXPECT_TRUE(out->ValueOut(100));
    EXPECT_THAT(can->Commands(), ElementsAre("send CV26,100\r"));
    EXPECT_EQ(out->ReadValue(), 100);
}

TEST_F(DacTest, SignalProcessorChannelsSendByTheirCommandCode) {
    Boot();
    // Init on the signal-processor link writes nothing.
    EXPECT_THAT(dsp.Lines(), IsEmpty());
    const struct {
        const char* name;
        std::int32_t value;
        const char* line;
    } cases[] = {
        {"DspOut", 2048, "cmd 26/0: 202 2048 4095"}, // group 3 x 64 + channel 10, full scale
        {"Register", 7, "register 2 7"},
        {"OffsetValue", 9, "offset-value 1 9"},
        {"Custom", 11, "cmd 27/0: 0 4 11"},
    };
    for (const auto& c : cases) {
        dsp.Clear();
        EXPECT_TRUE(item(c.name)->ValueOut(c.value)) << c.name;
        EXPECT_THAT(dsp.Lines(), ElementsAre(c.line)) << c.name;
    }
}

TEST_F(DacTest, InputsReadTheirChannelAndRefuseWrites) {
    can->Script("Cv7\r", {"V0123"});
    Boot();
    CDACUnipolar* input = item("In");
    // Init does not write an input's stored voltage.
    for (const auto& command : can->Commands())
        EXPECT_EQ(command.find("CV7,"), std::string::npos) << command;

    EXPECT_EQ(input->ReadValue(), 123);
    EXPECT_NEAR(input->ReadVoltage(), 123 * 10.0 / 4095, 1e-9);
    EXPECT_FALSE(input->WriteVoltage(1.0));
    EXPECT_FALSE(input->ValueOut(1));
    EXPECT_EQ(platform::callMethod(dispatch("In"), IDAC::bIsADC.id)->toI4().value(), 1);
    EXPECT_EQ(platform::callMethod(dispatch("Out"), IDAC::bIsADC.id)->toI4().value(), 0);

    dsp.analogueInputWord = 0x1234;
    EXPECT_EQ(item("DspIn")->ReadValue(), 0x123);

    can->Fail("Cv7\r");
    EXPECT_EQ(input->ReadValue(), 0);
    EXPECT_TRUE(root.Reported("No answer from: Cv7"));
    EXPECT_EQ(input->GetLastErrorCode(), eErrorCodeNoAnswer);
}

TEST_F(DacTest, AnInputWithEqualInputLimitsIsReportedAndNeverDividesByZero) {
    can->Script("Cv8\r", {"100"});
    Boot();
    EXPECT_TRUE(root.Reported(
        "Flat: Minimum Input equals Maximum Input, the input cannot be read in volts"));
    const double volts = item("Flat")->ReadVoltage();
    EXPECT_TRUE(std::isfinite(volts));
    EXPECT_DOUBLE_EQ(volts, 2.0);
}

TEST_F(DacTest, ChannelsWithoutAUsableLinkFailInit) {
    Boot();
    // The null link parks a channel without a word.
    EXPECT_EQ(item("Calibrated")->GetStatusCode(), eStatusCodeInaccessible);
    for (const auto& report : root.reports())
        EXPECT_EQ(report.find("Calibrated"), std::string::npos) << report;
    EXPECT_FALSE(item("Calibrated")->WriteVoltage(1.0));

    EXPECT_TRUE(root.Reported("NOWHERE: Interface not found"));
    EXPECT_EQ(item("Lost")->GetLastErrorCode(), eErrorCodeNoInterface);
    EXPECT_TRUE(root.Reported("no Interface"));
    EXPECT_EQ(item("Serial")->GetStatusCode(), eStatusCodeInaccessible);

    // A CAN link that is not connected: Init reports, writes are accepted without traffic.
    can->SetStatusText("inaccessible");
    can->ClearCalls();
    EXPECT_FALSE(item("Out")->Reboot());
    EXPECT_TRUE(root.Reported("IsHwAccessible failed"));
    EXPECT_THAT(can->Commands(), IsEmpty());
}

TEST_F(DacTest, SimulatedChannelsSucceedWithoutTraffic) {
    root.offline = true;
    Boot();
    EXPECT_THAT(can->Commands(), IsEmpty());
    EXPECT_TRUE(item("Out")->ValueOut(77));
    EXPECT_EQ(item("Out")->ReadValue(), 77);
    EXPECT_TRUE(item("DspOut")->ValueOut(77));
    EXPECT_EQ(item("In")->ReadValue(), 0);
    EXPECT_THAT(can->Commands(), IsEmpty());
    EXPECT_THAT(dsp.Lines(), IsEmpty());
}

TEST_F(DacTest, SimulatedRegisterAndOffsetChannelsStillReachTheProcessorsShadows) {
    root.offline = true;
    Boot();
    EXPECT_TRUE(item("Register")->ValueOut(7));
    EXPECT_TRUE(item("OffsetValue")->ValueOut(9));
    // The processor keeps the values; its own send path decides that nothing goes out.
    EXPECT_THAT(dsp.Lines(), ElementsAre("register 2 7", "offset-value 1 9"));
}

TEST_F(DacTest, TheCollectionAndItsItemsServeIDAC) {
    Boot();
    ComPtr<platform::IDispatch> collection(dacs.get());
    EXPECT_EQ(platform::callMethod(collection, kDACIds.lCount)->toI4().value(), 14);
    auto found = platform::callMethod(collection, kDACIds.pItem, Variant("Limited"));
    ASSERT_TRUE(found);
    ComPtr<platform::IDispatch> limited = found->toDispatch().value();
    EXPECT_EQ(platform::callMethod(limited, kDACIds.strName)->toString().value(), "Limited");
    EXPECT_DOUBLE_EQ(platform::getProperty(limited, IDAC::dUpperLimit.id)->toR8().value(), 8.0);
    ASSERT_TRUE(platform::putProperty(limited, IDAC::dUpperLimit.id, 6.0));
    EXPECT_EQ(item("Limited")->CalcValueFromVoltage(9.0),
              item("Limited")->CalcValueFromVoltage(6.0));
    EXPECT_EQ(platform::callMethod(limited, IDAC::lMaxValue.id)->toI4().value(), 4095);
    EXPECT_DOUBLE_EQ(platform::callMethod(limited, IDAC::dMinVoltage.id)->toR8().value(), 0.0);

    // Channel members on the collection object are misuse.
    EXPECT_DOUBLE_EQ(platform::getProperty(collection, IDAC::Voltage.id)->toR8().value(), 0.0);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CDacsColl::ReadVoltage()"));
}

} // namespace
} // namespace mavik
