// The DAC, DIO, shutter, laser-line and lamp panels' windows offscreen over their models on fake
// hardware, used as a person uses them: a drag of the DAC slider, typing into the DIO value,
// clicks on a shutter option, the line's check box and the lamp's "Remote"; what each window hides
// and disables; and that no caption is cut.
#include <user-interface/hardware-admin/ui/dac_panel.h>
#include <user-interface/hardware-admin/ui/dio_panel.h>
#include <user-interface/hardware-admin/ui/lamp_panel.h>
#include <user-interface/hardware-admin/ui/laser_lines_panel.h>
#include <user-interface/hardware-admin/ui/shutter_panel.h>
#include <user-interface/hardware-admin/ui/switch_panel.h>

#include <user-interface/hardware-admin/tests/admin_fixture.h>
#include <user-interface/hardware-admin/ui/tests/slider_drag.h>

#include <platform/ui/noninteractive.h>
#include <platform/ui/tests/cut_texts.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeDevice;
using Strings = std::vector<std::string>;
using V = platform::Variant;

class SignalPanelWindowsTest : public test_support::AdminFixture {
protected:
    SignalPanelWindowsTest() {
        platform::setNonInteractive(true);
        shared.adminPanelReady = true;
    }
    void Choose(IAdminPanel& panel, const platform::ComPtr<FakeDevice>& device,
                const std::string& entry = "") {
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.Choose({Object(device), entry.empty() ? device->name() : entry});
    }
    Strings Writes(const platform::ComPtr<FakeDevice>& device) const {
        Strings writes;
        for (const std::string& call : device->Calls())
            if (call.find('=') != std::string::npos || call.starts_with("bSet"))
                writes.push_back(call);
        return writes;
    }
    platform::ComPtr<FakeDevice> Item(const mavik::FamilyInterface& family, const char* name) {
        return platform::makeCom<FakeDevice>(log, name, family.rows);
    }
    // A click on a check box or option where a person clicks: on its indicator.
    static void ClickIndicator(QWidget& box) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(7, box.height() / 2));
    }
};

TEST_F(SignalPanelWindowsTest, TheDacWindowShowsAnAdcOrADacAndADragSetsTheVoltage) {
    auto dac = Item(mavik::kDACInterface, "DAC1");
    dac->values["lMaxValue"] = V(std::int32_t{1000});
    dac->values["dMaxVoltage"] = V(10.0);
    dac->values["Voltage"] = V(2.0);
    dac->values["bIsADC"] = V(std::int16_t{1});
    DacPanelModel model{shared};
    DacPanel window{nullptr, model};
    window.show();
    Choose(model, dac);
    EXPECT_FALSE(window.DACVoltage->isVisible());
    EXPECT_FALSE(window.DAC_SetLimits->isVisible() || window.DAC_UpperLimit->isVisible());
    EXPECT_TRUE(window.ReadADC->isVisible() && window.VoltageValue->isVisible());
    EXPECT_EQ(window.IsADC->Shown(), BusyState::Ready);
    EXPECT_EQ(window.IsADC->Text(), "IsADC");
    EXPECT_EQ(platform::testing::CutTexts(window), Strings{});

    dac->values["bIsADC"] = V(std::int16_t{0});
    Choose(model, dac);
    EXPECT_TRUE(window.DACVoltage->isVisible() && window.DAC_SetLimits->isVisible());
    EXPECT_FALSE(window.ReadADC->isVisible());
    EXPECT_EQ(window.IsADC->Shown(), BusyState::Busy);
    EXPECT_EQ(window.DAC_UpperLimit->text(), "0");
    log->clear();
    test_support::DragThumb(*window.DACVoltage, 0.75);
    const Strings writes = Writes(dac);
    ASSERT_EQ(writes.size(), 1U);
    EXPECT_EQ(writes[0].substr(0, 8), "Voltage=");
    EXPECT_NEAR(std::stod(writes[0].substr(8)), 7.5, 0.5);
    EXPECT_TRUE(model.RefreshPending());

    dac->values["lMaxValue"] = V(std::int32_t{0});
    Choose(model, dac);
    EXPECT_FALSE(window.DACVoltage->isVisible());
    EXPECT_TRUE(window.FixedValue->isVisible());
    EXPECT_EQ(window.FixedValue->text(), kFixedValue);
}

TEST_F(SignalPanelWindowsTest, TypedDioValuesAreWrittenOnSet) {
    auto port = Item(mavik::kDIOInterface, "DIO1");
    port->values["lMaxValue"] = V(std::int32_t{255});
    port->values["lValue"] = V(std::int32_t{5});
    DioPanelModel model{shared};
    DioPanel window{nullptr, model};
    window.show();
    Choose(model, port);
    EXPECT_EQ(window.DIOValue->text(), "5");
    EXPECT_TRUE(window.DIOHex->value());
    window.DIOValue->selectAll();
    QTest::keyClicks(window.DIOValue, "A5");
    QTest::mouseClick(window.DIOSet, Qt::LeftButton);
    EXPECT_EQ(Writes(port), Strings{"lValue=165"});
    EXPECT_EQ(window.DIOValue->text(), "A5");
    ClickIndicator(*window.DIOBin);
    EXPECT_EQ(window.DIOValue->text(), "10100101");
    EXPECT_EQ(platform::testing::CutTexts(window), Strings{});
}

TEST_F(SignalPanelWindowsTest, OptionClicksReachTheSwitchAndTheShutter) {
    auto relay = Item(mavik::kSwitchInterface, "SW1");
    relay->values["bOn"] = V(std::int16_t{1});
    SwitchPanelModel switchModel{shared};
    SwitchPanel switchWindow{nullptr, switchModel};
    switchWindow.show();
    Choose(switchModel, relay);
    EXPECT_TRUE(switchWindow.OptionOn->value());
    log->clear();
    ClickIndicator(*switchWindow.OptionOff);
    EXPECT_EQ(Writes(relay), Strings{"bOn=0"});

    auto shutter = Item(mavik::kShutterInterface, "SH1");
    shutter->values["lValue"] = V(std::int32_t{1});
    shutter->values["bIsMotorized"] = V(std::int16_t{1});
    ShutterPanelModel shutterModel{shared};
    ShutterPanel shutterWindow{nullptr, shutterModel};
    shutterWindow.show();
    Choose(shutterModel, shutter);
    EXPECT_TRUE(shutterWindow.Shutterstate[1]->value());
    EXPECT_EQ(shutterWindow.KindShutter->text(), "motorized");
    ClickIndicator(*shutterWindow.Shutterstate[2]);
    EXPECT_EQ(Writes(shutter), Strings{"lValue=2"});
    EXPECT_TRUE(shutterWindow.Shutterstate[2]->value());
    EXPECT_EQ(platform::testing::CutTexts(shutterWindow), Strings{});
}

TEST_F(SignalPanelWindowsTest, TheLaserLineWindowSwitchesTheLineAndNamesAServoLinesBox) {
    auto lines = hardware->LaserLines();
    lines->values["bChannelOn"] = V(std::int16_t{1});
    lines->values["lGetAttenuatorType"] = V(std::int32_t{2});
    lines->values["dGetChannelPowerPerc"] = V(30.0);
    LaserLinesPanelModel model{shared};
    LaserLinesPanel window{nullptr, model};
    window.show();
    Choose(model, lines, "488 nm");
    EXPECT_EQ(window.SetConst->text(), kScannerShutterCaption);
    EXPECT_EQ(window.Laser->text(), kNoLaser);
    EXPECT_FALSE(window.LaserOn->isEnabled());
    EXPECT_EQ(window.ChannelPower->value(), 30);
    log->clear();
    ClickIndicator(*window.ChannelOn);
    EXPECT_EQ(Writes(lines), Strings{"bChannelOn=0"});
    EXPECT_EQ(platform::testing::CutTexts(window), Strings{});
}

TEST_F(SignalPanelWindowsTest, ClearingRemoteOnTheLampWindowLocksTheLevelsAndFrees3200K) {
    auto lamp = Item(mavik::kLampInterface, "HAL");
    lamp->values["bRemote"] = V(std::int16_t{1});
    lamp->values["dMaxVoltageOut"] = V(12.0);
    lamp->values["dVoltage"] = V(6.0);
    lamp->values["dIntensityPerc"] = V(50.0);
    LampPanelModel model{state, shared};
    LampPanel window{nullptr, model};
    window.show();
    Choose(model, lamp);
    EXPECT_TRUE(window.Lamp_SetVoltage->isEnabled() && window.Lamp_ScrPercent->isEnabled());
    EXPECT_FALSE(window.Lamp_3200K->isEnabled());
    EXPECT_EQ(window.Lamp_IstVoltage->text(), "6.0");
    ClickIndicator(*window.Lamp_Remote);
    EXPECT_FALSE(window.Lamp_SetVoltage->isEnabled() || window.Lamp_GetPercent->isEnabled());
    EXPECT_TRUE(window.Lamp_3200K->isEnabled());
    ClickIndicator(*window.Lamp_Remote);
    log->clear();
    test_support::DragThumb(*window.Lamp_ScrVoltage, 1.0);
    EXPECT_EQ(window.Lamp_Sollvoltage->text(), "12.0");
    EXPECT_EQ(Writes(lamp), Strings{});
    QTest::mouseClick(window.Lamp_SetVoltage, Qt::LeftButton);
    EXPECT_EQ(Writes(lamp), Strings{"dVoltage=12"});
    EXPECT_EQ(platform::testing::CutTexts(window), Strings{});
}

} // namespace
} // namespace kyr710
