// Laser lines: switching and attenuating lines through automation, the standby of lasers whose
// lines are no longer used, the main shutters of visible and invisible light, the per-track
// settings of the Veltan laser module and calls from several threads at once.
#include <hardware-control/devices/attenuator/attenuator_channels.h>
#include <hardware-control/devices/laser/tests/fake_light_devices.h>
#include <hardware-control/devices/laser_line/laser_lines.h>

#include <hardware-control/core/registry_access.h>
#include <hardware-control/interface/laser_lines_interface.h>
#include <hardware-control/testing/device_test_root.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <limits>
#include <thread>

namespace mavik {
namespace {

using laser_test::FakeAotfProcessor;
using laser_test::FakeDac;
using laser_test::FakeFilterSet;
using laser_test::FakeLaser;
using laser_test::FakeRelay;
using laser_test::FakeServo;
using Lines = std::vector<std::string>;

// A family of ready-made items.
class FakeFamily : public CKyrCollection {
public:
    FakeFamily() : CKyrCollection("FakeFamily", "FakeFamily", "Fake") {}
    std::int32_t ReadNumOfObjects() override { return static_cast<std::int32_t>(items.size()); }
    bool ReturnObject(std::int32_t index, CKyrObject*& object) override {
        if (index < 0 || index >= ReadNumOfObjects())
            return false;
        object = items[static_cast<std::size_t>(index)].get();
        return true;
    }
    std::vector<platform::ComPtr<CKyrObject>> items;
};

// The model instrument's attenuators (AOTF lines 458, 488, 514, 543, 633 nm; the UV wheel at
// 364 nm; the servo line at 800 nm) with an argon laser (458, 488, 514) and a UV laser (364).
class LaserLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.AddObject("Mavik Dsps", "Dsp1", dsp.get());
        for (const char* name : {"DAC340", "DAC341", "DAC342", "DAC343", "DAC344"}) {
            dacs.push_back(platform::makeCom<FakeDac>(name));
            root.AddObject("Mavik DACs", name, dacs.back().get());
        }
        root.AddObject("Mavik Switches", "AOTF Power", rfPower.get());
        root.AddObject("Mavik Filtersets", "UVAtt", wheel.get());
        root.AddObject("Mavik Servos", "ATT800", servo.get());
        attenuators = platform::makeCom<CAttenuatorChannels>();
        root.AddCollection(CAttenuatorChannels::kTable, attenuators);
        EXPECT_TRUE(attenuators->CreateObjects());
        lasers->items = {argon, uv};
        argon->mode = 1;
        uv->mode = 1;
    }

    void Make() {
        LaserLineDevices devices;
        devices.attenuators = attenuators;
        devices.lasers = lasers;
        devices.visibleShutter = visibleShutter;
        devices.invisibleShutter = invisibleShutter;
        devices.signalProcessor = dsp;
        LaserLineUsers users;
        users.usedByScan = [this](std::int32_t nm) { return scanUses == nm; };
        lines = platform::makeCom<CLaserLines>(devices, users);
        dispatch = lines;
    }

    void PutOn(std::int32_t nm, std::int16_t on) {
        ASSERT_TRUE(platform::put<ILaserLines::bChannelOn>(dispatch, nm, on).ok());
    }
    bool IsOn(std::int32_t nm) {
        return platform::call<ILaserLines::bChannelOn>(dispatch, nm).valueOr(-1) == 1;
    }

    test_support::ScopedRegistry registry;
    test_support::DeviceTestRoot root;
    platform::ComPtr<FakeAotfProcessor> dsp = platform::makeCom<FakeAotfProcessor>();
    std::vector<platform::ComPtr<FakeDac>> dacs;
    platform::ComPtr<FakeRelay> rfPower = platform::makeCom<FakeRelay>("AOTF Power");
    platform::ComPtr<FakeRelay> visibleShutter = platform::makeCom<FakeRelay>("MainShutter1");
    platform::ComPtr<FakeRelay> invisibleShutter = platform::makeCom<FakeRelay>("MainShutter2");
    platform::ComPtr<FakeFilterSet> wheel = platform::makeCom<FakeFilterSet>("UVAtt");
    platform::ComPtr<FakeServo> servo = platform::makeCom<FakeServo>("ATT800");
    platform::ComPtr<CAttenuatorChannels> attenuators;
    platform::ComPtr<FakeLaser> argon =
        platform::makeCom<FakeLaser>("Argon", std::vector<std::int32_t>{458, 488, 514});
    platform::ComPtr<FakeLaser> uv =
        platform::makeCom<FakeLaser>("UV", std::vector<std::int32_t>{364});
    platform::ComPtr<FakeFamily> lasers = platform::makeCom<FakeFamily>();
    std::int32_t scanUses = 0;
    platform::ComPtr<CLaserLines> lines;
    platform::ComPtr<platform::IDispatch> dispatch;
};

TEST_F(LaserLinesTest, AnyTrueOfAClientSwitchesALineOn) {
    Make();
    dsp->Clear();
    PutOn(488, -1);
    EXPECT_TRUE(IsOn(488));
    PutOn(488, 0);
    EXPECT_FALSE(IsOn(488));
    PutOn(488, 1);
    EXPECT_TRUE(IsOn(488));
    EXPECT_EQ(dsp->Lines(), (Lines{"line 0 1 1", "line 0 1 0", "line 0 1 1"}));
}

TEST_F(LaserLinesTest, HeldLinesDoNotSwitchButStillTakeTheirAttenuation) {
    Make();
    ASSERT_TRUE(platform::put<ILaserLines::bDoNotSwitchLaserLines>(dispatch, std::int16_t{1}).ok());
    dsp->Clear();
    PutOn(488, 1);
    EXPECT_FALSE(IsOn(488));
    EXPECT_EQ(platform::call<ILaserLines::bSetChannelPowerPerc>(dispatch, std::int32_t{488}, 50.0)
                  .valueOr(0),
              1);
    EXPECT_EQ(dsp->Lines(), Lines{"value 0 1 2129"});
}

TEST_F(LaserLinesTest, ThresholdsSplitVisibleFromUvAndIr) {
    Make();
    const std::pair<std::int32_t, bool> cases[] = {{405, false}, {420, false}, {421, true},
                                                   {488, true},  {649, true},  {650, false}};
    for (const auto& [nm, visible] : cases)
        EXPECT_EQ(lines->IsVisible(nm), visible) << nm;
}

TEST_F(LaserLinesTest, SwitchingTheLastLineOfALaserOffPutsItToStandbyAndClosesItsShutter) {
    Make();
    PutOn(488, 1);
    PutOn(514, 1);
    PutOn(364, 1);
    argon->modes.clear();
    visibleShutter->selected.clear();
    PutOn(488, 0);
    EXPECT_TRUE(argon->modes.empty()); // 514 is still on
    EXPECT_TRUE(visibleShutter->selected.empty());
    PutOn(514, 0);
    EXPECT_EQ(argon->modes, std::vector<std::int32_t>{2});
    EXPECT_EQ(visibleShutter->selected, std::vector<std::int16_t>{0});
    EXPECT_TRUE(invisibleShutter->selected.empty()); // 364 is another kind of light

    PutOn(364, 0);
    EXPECT_EQ(invisibleShutter->selected, std::vector<std::int16_t>{0});
}

TEST_F(LaserLinesTest, ALineTheScanUsesKeepsItsLaserOn) {
    Make();
    scanUses = 458;
    PutOn(488, 1);
    PutOn(488, 0);
    EXPECT_TRUE(argon->modes.empty());
}

TEST_F(LaserLinesTest, WithoutAutoStandbyTheLaserStaysOnAndWithTheVeltanModuleItGoesOff) {
    CRegistryAccess(platform::Hive::CurrentUser).WriteDword("Mavik", "AutoLaserStandby", 0);
    Make();
    PutOn(488, 1);
    PutOn(488, 0);
    EXPECT_TRUE(argon->modes.empty());

    root.information.veltanLaserModule = true;
    PutOn(488, 1);
    PutOn(488, 0);
    EXPECT_EQ(argon->modes, std::vector<std::int32_t>{0});
}

TEST_F(LaserLinesTest, SwitchingALineOnWakesItsLaserAndOpensTheShutterOnlyDuringAGrab) {
    Make();
    argon->mode = 2;
    PutOn(488, 1);
    EXPECT_EQ(argon->modes, std::vector<std::int32_t>{1});
    EXPECT_TRUE(visibleShutter->selected.empty());
    dsp->grabbing = true;
    PutOn(458, 1);
    EXPECT_EQ(visibleShutter->selected, std::vector<std::int16_t>{1});
}

TEST_F(LaserLinesTest, TheVeltanModuleKeepsSettingsPerTrackAndSendsThoseOfTheSelectedTrack) {
    root.information.veltanLaserModule = true;
    Make();
    lines->SelectTrack(1, 1);
    dsp->Clear();
    EXPECT_EQ(platform::call<ILaserLines::bSetChannelPowerPerc>(dispatch, std::int32_t{488}, 50.0)
                  .valueOr(0),
              1);
    PutOn(488, 1);
    EXPECT_TRUE(dsp->Lines().empty());
    EXPECT_TRUE(lines->GetTrackSettings(0).entries[1].on);
    EXPECT_DOUBLE_EQ(lines->GetTrackSettings(0).entries[1].attenuation, 50.0);

    lines->SelectTrack(2, 0); // a multiplex of two tracks selects nothing
    EXPECT_EQ(lines->GetCurrentTrack(), 1);
    lines->SelectTrack(1, 0);
    const Lines sent = dsp->Lines();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "line 0 1 1"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "value 0 1 2129"), sent.end());
    EXPECT_TRUE(IsOn(488));
}

TEST_F(LaserLinesTest, LineInfoClearsItsOutputsAndNamesTheLaser) {
    Make();
    const std::int32_t count = platform::call<ILaserLines::lCount>(dispatch).valueOr(0);
    EXPECT_EQ(count, 7);
    std::int32_t nm = -1;
    double attenuation = -1.0;
    std::int16_t on = -1;
    std::string laser = "x";
    EXPECT_FALSE(lines->GetLineInfo(count, nm, attenuation, on, laser));
    EXPECT_EQ(nm, 0);
    EXPECT_EQ(attenuation, 0.0);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(laser, "");
    EXPECT_TRUE(lines->GetLineInfo(1, nm, attenuation, on, laser));
    EXPECT_EQ(nm, 488);
    EXPECT_EQ(laser, "Argon");
    EXPECT_FALSE(lines->GetLineInfo(6, nm, attenuation, on, laser)); // 800 nm has no laser here
    EXPECT_EQ(nm, 800);
}

TEST_F(LaserLinesTest, KindsVoltagesAndPositionsAnswerNeutrallyForOtherLines) {
    Make();
    const std::pair<std::int32_t, std::int32_t> kinds[] = {{488, 0}, {364, 1}, {800, 2}, {999, -1}};
    for (const auto& [nm, kind] : kinds)
        EXPECT_EQ(platform::call<ILaserLines::lGetAttenuatorType>(dispatch, nm).valueOr(-9), kind);
    EXPECT_EQ(
        platform::call<ILaserLines::dChannelVoltage>(dispatch, std::int32_t{364}).valueOr(0.0),
        -1000.0);
    EXPECT_EQ(
        platform::call<ILaserLines::ChannelPosition>(dispatch, std::int32_t{488}).valueOr(0.0),
        -1000.0);
    EXPECT_EQ(platform::call<ILaserLines::strChannelName>(dispatch, std::int32_t{999}).valueOr("x"),
              "");
}

TEST_F(LaserLinesTest, AServoLineOpensAndClosesTheScannerShutterOnce) {
    Make();
    dsp->Clear();
    ASSERT_TRUE(platform::put<ILaserLines::dChannelVoltage>(dispatch, std::int32_t{800}, 1.0).ok());
    ASSERT_TRUE(platform::put<ILaserLines::dChannelVoltage>(dispatch, std::int32_t{800}, 1.0).ok());
    EXPECT_EQ(platform::call<ILaserLines::bSetConstChannelVoltage>(dispatch, std::int32_t{800}, 0.0)
                  .valueOr(1),
              0);
    EXPECT_EQ(dsp->Lines(), (Lines{"shutter 1", "shutter 0"}));
    // An AOTF line takes a constant voltage in mode 0.
    EXPECT_EQ(platform::call<ILaserLines::bSetConstChannelVoltage>(dispatch, std::int32_t{488}, 2.0)
                  .valueOr(0),
              1);
    EXPECT_EQ(dsp->Lines()[2], "mode 0");
}

TEST_F(LaserLinesTest, UserInterfaceAndWorkerThreadsSwitchLinesSafely) {
    Make();
    std::vector<std::thread> threads;
    for (std::int32_t nm : {458, 488, 514})
        threads.emplace_back([this, nm] {
            for (int i = 0; i < 100; ++i) {
                lines->SetLineOn(5, nm, 1);
                (void)lines->SetLineAttenuation(5, nm, i % 100);
                lines->SetLineOn(5, nm, 0);
            }
        });
    for (int i = 0; i < 100; ++i) {
        (void)lines->IsVisibleLineOn();
        lines->SetLineOn(0, 543, static_cast<std::int16_t>(i % 2));
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE(lines->IsLineOn(488));
}

TEST_F(LaserLinesTest, NonFiniteValuesFromClientsAreRefusedBeforeAnyDeviceSeesThem) {
    Make();
    dsp->Clear();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto power =
        platform::call<ILaserLines::bSetChannelPowerPerc>(dispatch, std::int32_t{488}, nan);
    ASSERT_FALSE(power);
    EXPECT_EQ(power.error().code, platform::DISP_E_OVERFLOW);
    EXPECT_FALSE(
        platform::put<ILaserLines::dChannelVoltage>(dispatch, std::int32_t{488}, inf).ok());
    EXPECT_FALSE(platform::call<ILaserLines::bSetAOTFCoefficient>(
        dispatch, std::int32_t{488}, std::int32_t{1}, std::int32_t{0}, nan));
    EXPECT_TRUE(dsp->Lines().empty());
    EXPECT_DOUBLE_EQ(lines->GetAOTFCoefficient(488, 1, 0), 0.0);
}

TEST_F(LaserLinesTest, ADetachedObjectAnswersNeutrally) {
    Make();
    lines->Detach();
    EXPECT_EQ(platform::call<ILaserLines::lCount>(dispatch).valueOr(-1), 0);
    PutOn(488, 1);
    EXPECT_FALSE(IsOn(488));
    auto laser = platform::call<ILaserLines::pFindLaser>(dispatch, std::int32_t{488});
    ASSERT_TRUE(laser);
    EXPECT_FALSE(*laser);
}

} // namespace
} // namespace mavik
