// The detector amplifiers: raw gain and offset values, limits, the settings, the gain
// correction, the commands they send, read-back through their DACs and IAmplifier.
#include <hardware-control/devices/amplifier/amplifier.h>
#include <hardware-control/devices/amplifier/amplifier_ole.h>
#include <hardware-control/devices/dac/dac_ole.h>
#include <hardware-control/testing/signal_bench.h>

#include <platform/automation/dispatch_client.h>

#include <gmock/gmock.h>

namespace mavik {
namespace {

using platform::ComPtr;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kDacColumns =
    "\"ID Available\", \"Kind\", \"Status\", \"Control Voltage\", "
    "\"Control Voltage Groupaddress\", \"Control Voltage Subaddress\", \"Control Reference\", "
    "\"Resolution\", \"Voltage\", \"Maximum Input\", \"Minimum Input\", \"Maximum Voltage\", "
    "\"Minimum Voltage\", \"a0\", \"a1\"";
constexpr const char* kDacRows = "('GainDac', 'unipolar', 'connected', 'Dsp', '3', '14', '10.0', "
                                 "8, 0.0, 255, 0, 10.0, 0.0, 0.0, 1.0),"
                                 "('OffsetDac', 'unipolar', 'connected', 'Dsp', '3', '10', '10.0', "
                                 "12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0),"
                                 "('DownDac', 'unipolar', 'connected', 'NOWHERE', '3', '11', "
                                 "'10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0)";

constexpr const char* kAmplifierColumns =
    "\"ID Available\", \"Kind\", \"Status\", \"Summary\", \"Control Offset\", \"Control Gain\", "
    "\"Channel\", \"Gain\", \"Offset\", \"Minimum Offset\", \"Maximum Offset\", \"Minimum Gain\", "
    "\"Maximum Gain\"";
constexpr const char* kAmplifierRows =
    "('Amp', 'Amplifier', 'connected', '', 'OffsetDac', 'GainDac', 2, "
    "1.0, 0.0, -5.0, 5.0, 1.0, 100.0),"
    "('Small', 'Amplifier', 'connected', '', 'OffsetDac', 'GainDac', 3, "
    "0.05, 0.0, -5.0, 5.0, 1.0, 100.0),"
    "('Missing', 'Amplifier', 'connected', '', 'NoSuchDac', 'GainDac', "
    "1, 1.0, 0.0, -5.0, 5.0, 1.0, 100.0),"
    "('Down', 'Amplifier', 'connected', '', 'DownDac', 'GainDac', 1, "
    "1.0, 0.0, -5.0, 5.0, 1.0, 100.0)";

class AmplifierTest : public test_support::SignalBench {
protected:
    void SetUp() override {
        ReplaceRows(CDACsColl::kTable, kDacColumns, kDacRows);
        ReplaceRows(CAmplifierColl::kTable, kAmplifierColumns, kAmplifierRows);
    }
    void TearDown() override {
        if (amplifiers)
            amplifiers->DeleteCollection();
        if (dacs)
            dacs->DeleteCollection();
    }

    void Boot() {
        dacs = platform::makeCom<CDACOle>();
        ASSERT_TRUE(dacs->CreateObjects());
        root.AddCollection(CDACsColl::kTable, dacs.get());
        amplifiers = platform::makeCom<CAmplifierOle>();
        ASSERT_TRUE(amplifiers->CreateObjects());
    }
    CAmplifier* amp(std::string_view name = "Amp") {
        CKyrObject* object = nullptr;
        return amplifiers->ReturnObject(name, object) ? dynamic_cast<CAmplifier*>(object) : nullptr;
    }
    CDACsColl* dac(std::string_view name) {
        CKyrObject* object = nullptr;
        return dacs->ReturnObject(name, object) ? dynamic_cast<CDACsColl*>(object) : nullptr;
    }

    ComPtr<CDACOle> dacs;
    ComPtr<CAmplifierOle> amplifiers;
};

TEST_F(AmplifierTest, InitSendsEverySettingOfAConnectedAmplifier) {
    Boot();
    const auto lines = dsp.Lines();
    ASSERT_GE(lines.size(), 10u);
    const std::vector<std::string> first(lines.begin(), lines.begin() + 10);
    // Gain 1 is raw 0; offset 0 is the middle of the offset DAC: 4095 x 5 / 10, cut.
    EXPECT_THAT(first, ElementsAre("gain 0 1 0", "offset 0 1 2047", "gain 1 1 0", "offset 1 1 2047",
                                   "gain 2 1 0", "offset 2 1 2047", "gain 3 1 0", "offset 3 1 2047",
                                   "gain 4 1 0", "offset 4 1 2047"));
    EXPECT_EQ(amp()->GetStatusText(), "connected");
    EXPECT_DOUBLE_EQ(amp("Small")->ReadGain(), 1.0); // a record gain of 0.05 means 1.0

    // A missing or unconnected DAC leaves the amplifier inaccessible but usable.
    EXPECT_EQ(amp("Missing")->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_EQ(amp("Down")->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_TRUE(root.Reported("IsHwAccessible failed"));
}

TEST_F(AmplifierTest, RawGainsAndOffsetsFollowTheDacRangesAndLimits) {
    Boot();
    dsp.Clear();
    CAmplifier* a = amp();
    const struct {
        const char* what;
        bool gain;
        double value;
        bool sent;
        std::vector<std::string> lines;
    } steps[] = {
        {"gain 10", true, 10.0, true, {"gain 0 1 255"}},     // 255 x log10(10)
        {"gain 10 again", true, 10.0, false, {}},            // unchanged: nothing, FALSE
        {"gain 1000", true, 1000.0, true, {"gain 0 1 510"}}, // limited to 100
        {"gain 2", true, 2.0, true, {"gain 0 1 76"}},        // offset raw unchanged
        {"offset 4", false, 4.0, true, {"offset 0 1 1228"}}, // x = 2: 4095 x 3 / 10, cut
        {"offset 40", false, 40.0, true, {"offset 0 1 0"}},  // x limited to the maximum 5
        {"offset -40", false, -40.0, true, {"offset 0 1 4095"}},
        // The raw offset depends on the effective gain: gain 8 makes x = -5 -> still 4095;
        {"gain 8", true, 8.0, true, {"gain 0 1 230"}},
    };
    for (const auto& s : steps) {
        dsp.Clear();
        const bool result = s.gain ? a->WriteGain(0, s.value) : a->WriteOffset(0, s.value);
        EXPECT_EQ(result, s.sent) << s.what;
        EXPECT_EQ(dsp.Lines(), s.lines) << s.what;
    }
    EXPECT_DOUBLE_EQ(a->ReadGain(), 8.0);
    EXPECT_DOUBLE_EQ(a->ReadOffset(), -40.0);

    // ... while a gain change that moves x re-sends the offset of the same setting.
    ASSERT_TRUE(a->WriteOffset(1, 4.0)); // effective gain 1: x = 4 -> 4095 x 1 / 10
    dsp.Clear();
    EXPECT_TRUE(a->WriteGain(1, 4.0));
    EXPECT_THAT(dsp.Lines(), ElementsAre("gain 1 1 153", "offset 1 1 1638")); // x = 1
    EXPECT_FALSE(a->WriteGain(5, 4.0));                                       // no sixth setting
}

TEST_F(AmplifierTest, TheGainCorrectionRewritesTheSettingsUntilOneIsUnchanged) {
    Boot();
    dsp.Clear();
    CAmplifier* a = amp();
    EXPECT_TRUE(a->WriteGainCorrection(2.0));
    EXPECT_THAT(dsp.Lines(), ElementsAre("gain 0 1 76", "gain 1 1 76", "gain 2 1 76", "gain 3 1 76",
                                         "gain 4 1 76"));
    for (std::int32_t i = 0; i < CAmplifierColl::kSettings; ++i)
        EXPECT_DOUBLE_EQ(a->GetEffectiveGain(i), 2.0);

    // Setting 0 keeps its raw value, so the others are not even tried.
    ASSERT_TRUE(a->WriteGain(3, 3.0));
    dsp.Clear();
    EXPECT_FALSE(a->WriteGainCorrection(2.0));
    EXPECT_THAT(dsp.Lines(), IsEmpty());
    EXPECT_DOUBLE_EQ(a->ReadGainCorrection(), 2.0);
}

TEST_F(AmplifierTest, WithoutTheSignalProcessorWritesFailButKeepTheUserValues) {
    root.AddObject(device_table::kDsps, kSignalProcessorName, nullptr);
    Boot();
    EXPECT_THAT(dsp.Lines(), IsEmpty());
    EXPECT_FALSE(amp()->WriteGain(0, 3.0));
    EXPECT_FALSE(amp()->WriteOffset(0, 0.5));
    EXPECT_DOUBLE_EQ(amp()->ReadGain(), 3.0);
    EXPECT_DOUBLE_EQ(amp()->ReadOffset(), 0.5);
}

TEST_F(AmplifierTest, PresentValuesAreReadBackFromTheDacs) {
    Boot();
    ASSERT_TRUE(dac("GainDac")->ValueOut(255));
    ASSERT_TRUE(dac("OffsetDac")->ValueOut(0));
    EXPECT_DOUBLE_EQ(amp()->UpdateGain(), 10.0);
    EXPECT_DOUBLE_EQ(amp()->UpdateOffset(), 5.0);
    EXPECT_DOUBLE_EQ(amp("Missing")->UpdateOffset(), 0.0);
}

TEST_F(AmplifierTest, TheCollectionAndItsItemsServeIAmplifier) {
    Boot();
    ComPtr<platform::IDispatch> collection(amplifiers.get());
    ComPtr<platform::IDispatch> item(amp());
    EXPECT_EQ(platform::callMethod(collection, kAmplifierIds.lCount)->toI4().value(), 4);
    dsp.Clear();
    ASSERT_TRUE(platform::putProperty(item, IAmplifier::dGain.id, 10.0));
    EXPECT_THAT(dsp.Lines(), ElementsAre("gain 0 1 255"));
    EXPECT_DOUBLE_EQ(platform::getProperty(item, IAmplifier::dGain.id)->toR8().value(), 10.0);
    EXPECT_DOUBLE_EQ(platform::callMethod(item, IAmplifier::dMaxGain.id)->toR8().value(), 100.0);
    EXPECT_DOUBLE_EQ(platform::callMethod(item, IAmplifier::dMinOffset.id)->toR8().value(), -5.0);

    // The family has no reboot: each item reports it.
    EXPECT_EQ(platform::callMethod(collection, kAmplifierIds.bRebootAll)->toI4().value(), 1);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CAmplifierColl::Reboot()"));
}

} // namespace
} // namespace mavik
