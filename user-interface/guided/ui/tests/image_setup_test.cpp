// Step 2's rules on the fake automation server: which tracks and channels it offers and how a
// choice finds its track, the controls a detector kind shows, the speed slider, the scan-field
// clamps, the averaging rules, the scans of a line method, the end of the automatic search, the
// objective radios of the fixed-stage stand, and the refusals of typed pinhole diameters and of
// gains outside the detector's range.
#include <user-interface/guided/image_setup_model.h>

#include <user-interface/guided/glob_guide.h>
#include <user-interface/guided/tests/guide_fixture.h>
#include <user-interface/scan/blende.h>
#include <user-interface/scan/mavik_aom_model.h>
#include <user-interface/scan/ui/tests/scan_control_fixture.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/interface/mavik_positioner_object_rows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Tools;
using kyr7vba::IMavikPinholes;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using test_support::FakeByName;
using test_support::FakeRevolver;
using test_support::FakeScancontrol;
using test_support::FakeServerObject;
using test_support::FakeTrack;
using test_support::FakeTracks;
using V = platform::Variant;
using Revolver = kyr7vba::IMavikObjectiveRevolver;

// Tools that name the monitor and transmission detectors as the server does.
class PmtNamingTools final : public test_support::FakeTools {
public:
    using FakeTools::FakeTools;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<V> args,
                            V* result) override {
        platform::Status status = FakeTools::Invoke(id, kind, args, result);
        if (status && result != nullptr && id == IKyr7Tools::MakePmtName.id) {
            const std::int32_t channel = args[0].deref().toI4().valueOr(0);
            *result = V(channel == 5   ? "PmtM"
                        : channel == 6 ? "PmtD"
                                       : "Pmt" + std::to_string(channel));
        }
        return status;
    }
};

class RecordingPanel final : public ILaserLinePanel {
public:
    void Init(const Object& track) override {
        calls.push_back("Init");
        this->track = track;
    }
    void SetVisible(bool visible) override { calls.push_back(visible ? "SetVisible" : "Hide"); }
    void Update(const FullEvent& event) override {
        calls.push_back("Update(" + std::to_string(event.code) + ")");
    }
    std::vector<std::string> calls;
    Object track;
};

class ImageSetupTest : public test_support::GuideFixture {
protected:
    ImageSetupTest() {
        state.recording = recording;
        state.kyr7Tools = namingTools;
        namingTools->values[IKyr7Tools::WaitForScanEnd.id] = V(std::int32_t{1});
        namingTools->values[IKyr7Tools::FastTrackSwitch.id] = V(std::int16_t{0});
        server.root->values[kyr7vba::IKyr7::Tools.id] = V(Object(namingTools));
        state.proxy(HardwareProxy::Scancontrol) = scancontrol;
        state.proxy(HardwareProxy::Pinholes) = pinholes;
        state.proxy(HardwareProxy::ObjectiveRevolver) = revolver;
        state.hardwareObjects = hardware;
        scancontrol->values[kyr7vba::IMavikScancontrol::TotalTimePerFrame.id] = V(1.25);
        scancontrol->values[kyr7vba::IMavikScancontrol::IsScanning.id] = V(false);
        pinholes->values[IMavikPinholes::Select.id] = V(true);
        pinholes->values[IMavikPinholes::MinDiameter.id] = V(20.0);
        pinholes->values[IMavikPinholes::MaxDiameter.id] = V(600.0);
        pinholes->values[IMavikPinholes::Diameter.id] = V(100.0);
        revolver->names = {"Plan 10x/0.3", "Plan-Apo 63x/1.4 Oil"};
        revolver->values[Revolver::RevolverPosition.id] = V(std::int32_t{1});
        revolver->values[Revolver::PositionIndex.id] = V(std::int32_t{2});
        revolver->values[Revolver::RevolverPositionName.id] = V("Plan-Apo 63x/1.4 Oil");
        Set(IOstraRecording::ScanMode, V("Plane"));
        Set(IOstraRecording::ZoomX, V(1.0));
        Set(IOstraRecording::ZoomY, V(1.0));
        Set(IOstraRecording::Rotation, V(0.0));
        Set(IOstraRecording::Sample0X, V(0.0));
        Set(IOstraRecording::Sample0Y, V(0.0));
        server.info->values[kyr7vba::IKyr7Info::IsFS.id] = V(false);
        guide.method.scanMode = "Plane";
        guide.stepList = "012**5*";
    }
    void Set(const platform::MemberInfo& row, V value) {
        recording->values[row.id] = std::move(value);
    }
    V Get(const platform::MemberInfo& row) { return recording->values[row.id]; }

    // An ordinary, acquiring track of `order` with the detection channels named, each on the
    // detector of its name's kind, with a green data channel of the same name.
    platform::ComPtr<FakeTrack> AddTrack(std::int32_t order, const char* name,
                                         std::vector<std::string> channels = {"Ch1"}) {
        auto track = platform::makeCom<FakeTrack>(server.log, "IOstraTrack");
        track->values[IOstraTrack::Name.id] = V(name);
        track->values[IOstraTrack::MultiplexOrder.id] = V(order);
        track->values[IOstraTrack::IsBleachTrack.id] = V(false);
        track->values[IOstraTrack::IsRatioTrack.id] = V(false);
        track->values[IOstraTrack::Acquire.id] = V(true);
        track->values[IOstraTrack::NumberOfActiveChannels.id] = V(true);
        track->outputs[IOstraTrack::NumberOfActiveChannels.id] = {
            V(static_cast<std::int32_t>(channels.size()))};
        track->values[IOstraTrack::SampleObservationTime.id] = V(3.4e-6);
        track->values[IOstraTrack::SamplingMode.id] = V(std::int32_t{0});
        track->values[IOstraTrack::SamplingMethod.id] = V(std::int32_t{1});
        track->values[IOstraTrack::SamplingNumber.id] = V(std::int32_t{1});
        for (const std::string& channel : channels) {
            auto detection =
                platform::makeCom<FakeServerObject>(server.log, "IOstraDetectionChannel");
            detection->values[IOstraDetectionChannel::Name.id] = V(channel);
            detection->values[IOstraDetectionChannel::PointDetector.id] =
                V(channel == "ChD"   ? "PmtD"
                  : channel == "ChM" ? "PmtM"
                                     : "Pmt1");
            detection->values[IOstraDetectionChannel::Amplifier.id] = V("Amplifier1");
            detection->values[IOstraDetectionChannel::Pinhole.id] = V("PH1");
            detection->values[IOstraDetectionChannel::DetectorGain.id] = V(650.0);
            detection->values[IOstraDetectionChannel::AmplifierOffset.id] = V(-0.2);
            detection->values[IOstraDetectionChannel::PinholeDiameter.id] = V(100.0);
            track->detection.push_back(detection);
            auto data = platform::makeCom<FakeServerObject>(server.log, "IOstraDataChannel");
            data->values[kyr7vba::IOstraDataChannel::Name.id] = V(channel);
            data->values[kyr7vba::IOstraDataChannel::Acquire.id] = V(true);
            data->values[kyr7vba::IOstraDataChannel::ColorRef.id] = V(std::int32_t{0x0000FF00});
            track->data.push_back(data);
        }
        if (recording->tracks.size() <= static_cast<std::size_t>(order))
            recording->tracks.resize(static_cast<std::size_t>(order) + 1);
        recording->tracks[static_cast<std::size_t>(order)] = track;
        return track;
    }
    platform::ComPtr<FakeTrack> AddSpecialTrack(std::int32_t order,
                                                const platform::MemberInfo& kind) {
        auto track = AddTrack(order, "special");
        track->values[kind.id] = V(true);
        return track;
    }
    ImageQualModel& Loaded() {
        recording->values[IOstraRecording::TrackCount.id] =
            V(static_cast<std::int32_t>(recording->tracks.size()));
        model->Load();
        return *model;
    }
    bool Said(const std::string& what) {
        return std::find(ui.shown.begin(), ui.shown.end(), what) != ui.shown.end();
    }

    platform::ComPtr<FakeTracks> recording =
        platform::makeCom<FakeTracks>(server.log, "IOstraRecording");
    platform::ComPtr<PmtNamingTools> namingTools =
        platform::makeCom<PmtNamingTools>(server.log, "IKyr7Tools");
    platform::ComPtr<FakeScancontrol> scancontrol =
        platform::makeCom<FakeScancontrol>(server.log, "IMavikScancontrol");
    platform::ComPtr<FakeServerObject> pinholes =
        platform::makeCom<FakeServerObject>(server.log, "IMavikPinholes");
    platform::ComPtr<FakeRevolver> revolver =
        platform::makeCom<FakeRevolver>(server.log, "IMavikObjectiveRevolver");
    platform::ComPtr<FakeByName> hardware = platform::makeCom<FakeByName>(server.log, "IHardware");
    RecordingPanel panel;
    Blende blende{state, tools, scan};
    std::unique_ptr<ImageQualModel> model =
        std::make_unique<ImageQualModel>(state, guide, tools, scan, blende, panel);
};

TEST_F(ImageSetupTest, TracksAreListedByTheirOwnOrderAndAChoiceTakesThatTrack) {
    // Only bleach and ratio tracks: nothing to choose.
    AddSpecialTrack(0, IOstraTrack::IsBleachTrack);
    AddSpecialTrack(1, IOstraTrack::IsRatioTrack);
    EXPECT_TRUE(Loaded().View().tracks.empty());
    EXPECT_EQ(std::count(panel.calls.begin(), panel.calls.end(), "Init"), 0);

    // One ordinary track: shown, the list disabled.
    recording->tracks.clear();
    auto only = AddTrack(0, "Green");
    model = std::make_unique<ImageQualModel>(state, guide, tools, scan, blende, panel);
    const ImageQualView& one = Loaded().View();
    ASSERT_EQ(one.tracks.size(), 1u);
    EXPECT_EQ(one.tracks[0].text, "1 - Green");
    EXPECT_FALSE(one.tracksEnabled);
    EXPECT_EQ(model->SelectedTrack(), Object(only));

    // The bleach track first: the second entry is the track of order 2, not of order 1.
    recording->tracks.clear();
    AddSpecialTrack(0, IOstraTrack::IsBleachTrack);
    auto green = AddTrack(1, "Green");
    auto red = AddTrack(2, "Red");
    model = std::make_unique<ImageQualModel>(state, guide, tools, scan, blende, panel);
    ImageQualModel& three = Loaded();
    ASSERT_EQ(three.View().tracks.size(), 2u);
    EXPECT_EQ(three.View().tracks[0].text, "2 - Green");
    EXPECT_EQ(three.View().tracks[1].text, "3 - Red");
    EXPECT_TRUE(three.View().tracksEnabled);
    EXPECT_EQ(three.SelectedTrack(), Object(green));
    three.ChooseTrack(1);
    EXPECT_EQ(three.SelectedTrack(), Object(red));
    EXPECT_EQ(panel.track, Object(red));
}

TEST_F(ImageSetupTest, AChannelButtonShowsItsChannelAndTheDetectorDecidesTheControls) {
    auto track = AddTrack(0, "T", {"Ch1", "ChD", "ChM"});
    track->data[0]->values[kyr7vba::IOstraDataChannel::Acquire.id] = V(false);
    ImageQualModel& step = Loaded();
    const auto& channels = step.View().channels;
    EXPECT_EQ(channels[0].caption, "Ch1") << "a channel that does not acquire keeps its name";
    EXPECT_FALSE(channels[0].enabled);
    EXPECT_EQ(channels[0].back, kInactiveChannelColour);
    EXPECT_TRUE(channels[1].enabled);
    EXPECT_EQ(channels[1].back, ChannelColour{0x0000FF00});
    EXPECT_EQ(channels[3].caption, "");
    EXPECT_FALSE(channels[3].enabled);
    EXPECT_EQ(channels[3].back, std::nullopt);

    struct Row {
        int button;
        bool pinhole, contrast;
    };
    for (const Row row : {Row{0, true, true}, Row{1, false, true}, Row{2, false, false}}) {
        step.ChooseChannel(row.button);
        EXPECT_EQ(step.View().pinholeVisible, row.pinhole) << row.button;
        EXPECT_EQ(step.View().contrastVisible, row.contrast) << row.button;
    }
    EXPECT_EQ(step.View().contrast, 650.0);
    EXPECT_EQ(step.View().brightness, -0.2);
}

TEST_F(ImageSetupTest, ATrackThatDoesNotAcquireClearsTheButtonsAndKeepsTheRest) {
    AddTrack(0, "A");
    auto idle = AddTrack(1, "B");
    idle->values[IOstraTrack::Acquire.id] = V(false);
    ImageQualModel& step = Loaded();
    const ImageQualView before = step.View();
    const auto inits = panel.calls.size();
    step.ChooseTrack(1);
    for (const ChannelButtonView& button : step.View().channels) {
        EXPECT_FALSE(button.enabled);
        EXPECT_EQ(button.caption, "");
        EXPECT_EQ(button.back, std::nullopt);
    }
    EXPECT_EQ(step.View().contrast, before.contrast);
    EXPECT_EQ(step.View().speedValue, before.speedValue);
    EXPECT_EQ(panel.calls.size(), inits) << "the laser-line panel keeps its track";
}

TEST_F(ImageSetupTest, MoreThanFourActiveChannelsOfferTheFirstFour) {
    AddTrack(0, "T", {"Ch1", "Ch2", "Ch3", "Ch4", "Ch5", "Ch6"});
    const ImageQualView& view = Loaded().View();
    EXPECT_EQ(view.channels[3].caption, "Ch4");
    EXPECT_EQ(view.channelsNote, "4 of 6 channels shown");
}

TEST_F(ImageSetupTest, TheSpeedSliderRunsAgainstTheSpeedAndTheFieldRequantisesThePixelTime) {
    EXPECT_EQ(SpeedOfSliderValue(1), 10);
    EXPECT_EQ(SpeedOfSliderValue(10), 1);
    auto first = AddTrack(0, "T");
    ImageQualModel& step = Loaded();
    // 3.4 µs is speed 8 on the fake scan control (11 - 3.4 rounded), whose pixel time is 3 µs.
    EXPECT_EQ(step.View().speedValue, 3);
    EXPECT_EQ(step.View().intTime, "3.4");
    step.CropSelect();
    EXPECT_DOUBLE_EQ(first->values[IOstraTrack::SampleObservationTime.id].toR8().valueOr(0), 3e-6);
    step.SpeedSliderChanged(1);
    EXPECT_DOUBLE_EQ(first->values[IOstraTrack::SampleObservationTime.id].toR8().valueOr(0), 1e-6);
    EXPECT_EQ(step.View().speedValue, 1);
}

TEST_F(ImageSetupTest, CropSelectClampsTheZoomAndUnrotatesAFieldLargerThanAtZoomOne) {
    AddTrack(0, "T");
    ImageQualModel& step = Loaded();
    struct Row {
        double zoomX, zoomY, wantX, wantY, rotation;
    };
    for (const Row row :
         {Row{9, 9, 8, 8, 30}, Row{0.5, 0.5, 0.7, 0.7, 0}, Row{1.0, 0.9, 1.0, 0.9, 0}}) {
        Set(IOstraRecording::ZoomX, V(row.zoomX));
        Set(IOstraRecording::ZoomY, V(row.zoomY));
        Set(IOstraRecording::Rotation, V(30.0));
        step.CropSelect();
        EXPECT_DOUBLE_EQ(Get(IOstraRecording::ZoomX).toR8().valueOr(0), row.wantX) << row.zoomX;
        EXPECT_DOUBLE_EQ(Get(IOstraRecording::ZoomY).toR8().valueOr(0), row.wantY) << row.zoomX;
        EXPECT_DOUBLE_EQ(Get(IOstraRecording::Rotation).toR8().valueOr(-1), row.rotation)
            << row.zoomX;
    }
}

TEST_F(ImageSetupTest, AveragingFollowsTheScanMode) {
    auto first = AddTrack(0, "T");
    struct Row {
        const char* scanMode;
        std::int32_t mode, number;
        std::int32_t wantMode, wantNumber;
        const char* shown;
    };
    const Row rows[] = {{"Plane", 2, 0, 2, 0, "Continuous"},
                        {"Line", 0, 0, 0, 1, "1"},
                        {"Point", 2, 4, 1, 4, "4"},
                        {"Line", 2, 4, 1, 4, "4"},
                        {"LineSelect", 2, 4, 1, 4, "4"}};
    for (const Row& row : rows) {
        Set(IOstraRecording::ScanMode, V(row.scanMode));
        first->values[IOstraTrack::SamplingMode.id] = V(row.mode);
        first->values[IOstraTrack::SamplingNumber.id] = V(row.number);
        model = std::make_unique<ImageQualModel>(state, guide, tools, scan, blende, panel);
        const ImageQualView& view = Loaded().View();
        EXPECT_EQ(first->values[IOstraTrack::SamplingMode.id].toI4().valueOr(-1), row.wantMode)
            << row.scanMode;
        EXPECT_EQ(first->values[IOstraTrack::SamplingNumber.id].toI4().valueOr(-1), row.wantNumber)
            << row.scanMode;
        EXPECT_EQ(view.avNumber, row.shown) << row.scanMode;
        EXPECT_EQ(view.continuousAveraging, row.wantNumber == 0) << row.scanMode;
    }
}

TEST_F(ImageSetupTest, ALineMethodScansAsALineAndTheSearchEndsOnlyOnANonZeroEvent) {
    AddTrack(0, "T");
    for (const char* method : {"Line", "ZScan"}) {
        guide.method.scanMode = method;
        Set(IOstraRecording::ScanMode, V("Plane"));
        ImageQualModel& step = Loaded();
        EXPECT_EQ(Get(IOstraRecording::ScanMode).toString().valueOr(""), "Plane")
            << "loading keeps a plane";
        step.SingleScan();
        EXPECT_EQ(Get(IOstraRecording::ScanMode).toString().valueOr(""), "Line") << method;
        Set(IOstraRecording::ScanMode, V("Plane"));
        step.ContinuousScan();
        EXPECT_EQ(Get(IOstraRecording::ScanMode).toString().valueOr(""), "Line") << method;
    }

    guide.method.scanMode = "Plane";
    Set(IOstraRecording::ScanMode, V("Plane"));
    ImageQualModel& step = Loaded();
    step.SpeedSliderChanged(SliderValueOfSpeed(4));
    step.Find();
    EXPECT_TRUE(guide.autoBcRunning);
    EXPECT_EQ(step.SpeedBeforeAutoBC(), 4);
    EXPECT_TRUE(server.root->wasCalled(kyr7vba::IKyr7::StartAutoBC.id));
    const auto waits = [&] { return namingTools->callsTo().size(); };
    const auto before = waits();
    panel.calls.clear();
    step.Update({kyr7vba::enumPropertyEvent::ePropertyEventEndOfAutoBC, "", 0, V()});
    EXPECT_EQ(panel.calls, std::vector<std::string>{"Update(10)"});
    EXPECT_EQ(waits(), before) << "sub-code 0 does nothing else";
    EXPECT_TRUE(guide.autoBcRunning);
    step.Update({kyr7vba::enumPropertyEvent::ePropertyEventEndOfAutoBC, "", 1, V()});
    EXPECT_FALSE(guide.autoBcRunning);
    EXPECT_EQ(step.View().speedValue, SliderValueOfSpeed(4)) << "the speed shown before Find";
}

TEST_F(ImageSetupTest, FindWithoutATrackBeepsAndStartsNothing) {
    ImageQualModel& step = Loaded();
    step.Find();
    EXPECT_TRUE(Said("beep"));
    EXPECT_FALSE(guide.autoBcRunning);
    EXPECT_FALSE(server.root->wasCalled(kyr7vba::IKyr7::StartAutoBC.id));
}

TEST_F(ImageSetupTest, TheFixedStageStandShowsTwoObjectiveRadios) {
    AddTrack(0, "T");
    server.info->values[kyr7vba::IKyr7Info::IsFS.id] = V(true);
    struct Row {
        const char* name;
        const char* caption;
        bool longCaption;
    };
    const Row rows[] = {{"Objective", "Objective", false},
                        {"Plan 10x/0.3", "10x/0.3", false},
                        {"Plan 12345678901234567", "12345678901234567", true},
                        {"Plan 1234567890123456", "1234567890123456", false}};
    for (const Row& row : rows) {
        revolver->names = {row.name, "Plan-Apo 63x/1.4 Oil"};
        model = std::make_unique<ImageQualModel>(state, guide, tools, scan, blende, panel);
        const ImageQualView& view = Loaded().View();
        EXPECT_TRUE(view.objectives[0].visible);
        EXPECT_EQ(view.objectives[0].caption, row.caption);
        EXPECT_EQ(view.objectives[0].longCaption, row.longCaption) << row.name;
        EXPECT_TRUE(view.objectives[1].chosen) << "the objective in the light path";
    }
    EXPECT_EQ(Get(IOstraRecording::Objective).toString().valueOr(""), "Plan-Apo 63x/1.4 Oil");
}

TEST_F(ImageSetupTest, ATypedPinholeDiameterOutsideTheRangeIsRefused) {
    auto track = AddTrack(0, "T");
    ImageQualModel& step = Loaded();
    const auto& channel = track->detection[0]->values;
    for (const char* typed : {"abc", "nan", "inf", "601", "19.9", ""}) {
        ui.shown.clear();
        EXPECT_FALSE(step.EnterPinhole(typed)) << typed;
        EXPECT_TRUE(Said("info: Pinhole diameter|Enter a value from 20 to 600 µm.")) << typed;
        EXPECT_EQ(channel.at(IOstraDetectionChannel::PinholeDiameter.id).toR8().valueOr(0), 100.0);
    }
    EXPECT_TRUE(step.EnterPinhole("250"));
    EXPECT_EQ(pinholes->values[IMavikPinholes::Diameter.id].toR8().valueOr(0), 250.0);
    EXPECT_EQ(channel.at(IOstraDetectionChannel::PinholeDiameter.id).toR8().valueOr(0), 250.0);
}

TEST_F(ImageSetupTest, GainAndOffsetAreClampedToTheHardwareRanges) {
    auto track = AddTrack(0, "T");
    auto parts = platform::makeCom<FakeByName>(server.log, "IParts");
    auto part = platform::makeCom<FakeByName>(server.log, "IPart");
    test_support::AnswerByName(*hardware, "pPhotoDetectors", V(Object(parts)));
    test_support::AnswerByName(*hardware, "pAmplifiers", V(Object(parts)));
    test_support::AnswerByName(*parts, "pItem", V(Object(part)));
    test_support::AnswerByName(*part, "dMinVoltage", V(100.0));
    test_support::AnswerByName(*part, "dMaxVoltage", V(900.0));
    test_support::AnswerByName(*part, "dMinOffset", V(-1.0));
    test_support::AnswerByName(*part, "dMaxOffset", V(0.05));
    ImageQualModel& step = Loaded();
    const auto& channel = track->detection[0]->values;
    step.ContrastChanged(1000);
    EXPECT_EQ(channel.at(IOstraDetectionChannel::DetectorGain.id).toR8().valueOr(0), 900.0);
    step.BrightnessChanged(-2);
    EXPECT_EQ(channel.at(IOstraDetectionChannel::AmplifierOffset.id).toR8().valueOr(0), -1.0);
    step.BrightnessChanged(-0.5);
    EXPECT_EQ(channel.at(IOstraDetectionChannel::AmplifierOffset.id).toR8().valueOr(0), -0.5);
}

TEST_F(ImageSetupTest, LeavingPutsTheMethodsFramesBackNotAnEarlierMethods) {
    AddTrack(0, "T");
    guide.method.framesPerStack = 20; // kept from a stack method applied before
    guide.method.ownFramesPerStack = 1;
    Loaded().Unload();
    EXPECT_EQ(Get(IOstraRecording::FramesPerStack).toI4().valueOr(-1), 1);
    guide.method.ownFramesPerStack = 12;
    guide.method.framesPerStack = 16; // the stack step's choice
    model->Unload();
    EXPECT_EQ(Get(IOstraRecording::FramesPerStack).toI4().valueOr(-1), 16);
}

} // namespace
} // namespace kyr710
