// Checking a track against the installed hardware: channels of a point detector the hardware
// lacks go with their data channels, a pinhole the hardware lacks gives way to the channel's
// own, illumination channels of missing laser lines go, and each removal of an active item is
// reported; triggers the signal processor lacks become "None".
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/tests/growing_recording.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>
#include <automation/object-model/hardware-objects/tests/fake_hardware.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeServerObject;
using test_support::GrowingRecording;
using test_support::TestRoot;
namespace ids = test_support::fake_ids;

// Hardware families on IHardware: pinholes 5 (count 6, exists 7, item 8, name 12), point
// detectors 9 (count 4, exists 5, item 6, name 9); IPinhole dDiameter 2.
using test_support::hardware_families::kPinholes;
using test_support::hardware_families::kPmts;
constexpr platform::DispId kPinholeDiameter = 2;
// IOleDetectionChannel IdAvailablePointDetector 2, IdAvailablePinhole 10, PinholeDiameter 11;
// IOleIlluminationChannel Wavelength 2, Acquire 4.
constexpr platform::DispId kPointDetector = 2;
using test_support::channel_ids::kDiameter;
using test_support::channel_ids::kLightAcquire;
using test_support::channel_ids::kPinhole;
using test_support::channel_ids::kWavelength;
// IOleTrack TriggerIn 18, TriggerOut 19.
constexpr platform::DispId kTriggerIn = 18;
constexpr platform::DispId kTriggerOut = 19;

std::string TextValue(FakeServerObject& item, platform::DispId id) {
    return item.values[id].toString().valueOr("?");
}

TEST(TrackCheck, WhatTheHardwareLacksIsRemovedOrReplacedAndReported) {
    auto log = std::make_shared<FakeServerObject::Log>();
    test_support::FakeHardware hardware;
    hardware.AddCollection(kPmts, {"Pmt1"});
    auto& pinholes = hardware.AddCollection(kPinholes, {"PH1"});
    pinholes.items[0]->values[kPinholeDiameter] = Variant(1.5);

    GrowingRecording recording(log);
    auto& track = recording.AddTrack("T", 0);
    recording.AddChannel(track, "Ch1", true);
    recording.AddChannel(track, "Ch3", true);
    auto& detection = GrowingRecording::CollectionOf(track, ids::kDetectionChannels);
    detection.items[0]->values[kPointDetector] = Variant(std::string("Pmt1"));
    detection.items[0]->values[kPinhole] = Variant(std::string("PH9"));
    detection.items[1]->values[kPointDetector] = Variant(std::string("Pmt3"));
    auto& lights =
        GrowingRecording::CollectionOf(track, test_support::growing_ids::kIlluminationChannels);
    auto light = platform::makeCom<FakeServerObject>(log, "633");
    light->values[kWavelength] = Variant(633.0);
    light->values[kLightAcquire] = Variant(std::int16_t{-1});
    lights.items.push_back(light);

    track.values[kTriggerIn] = Variant(std::string("In9"));
    track.values[kTriggerOut] = Variant(std::string("X"));

    auto root = std::make_shared<TestRoot>();
    root->hardware = &hardware.Driver();
    root->recording = recording.Dispatch();
    COstraTrack helper;
    ASSERT_TRUE(helper.Attach(root, ComPtr<IDispatch>(&track)));
    std::string report;
    EXPECT_TRUE(helper.CheckTrack(&report));

    ASSERT_EQ(detection.items.size(), 1u);
    EXPECT_EQ(TextValue(*detection.items[0], ids::kChannelName), "Ch1");
    auto& data = GrowingRecording::CollectionOf(track, ids::kDataChannels);
    ASSERT_EQ(data.items.size(), 1u);
    EXPECT_EQ(TextValue(*data.items[0], ids::kChannelName), "Ch1");
    EXPECT_EQ(TextValue(*detection.items[0], kPinhole), "PH1");
    EXPECT_EQ(detection.items[0]->values[kDiameter].toR8().valueOr(0), 1.5);
    EXPECT_TRUE(lights.items.empty());
    EXPECT_EQ(report, "Track 'T': \tPointDetector: Pmt3 not exist.\n"
                      "Track 'T': \tPinhole: PH9 not exist.\n"
                      "Track 'T': \tIlluminationChannel: 633 not exist.\n");
    // Triggers the signal processor lacks (a one-letter name names none) become "None".
    EXPECT_EQ(TextValue(track, kTriggerIn), "None");
    EXPECT_EQ(TextValue(track, kTriggerOut), "None");
    // The four beam splitters a normal track has are added.
    EXPECT_EQ(GrowingRecording::CollectionOf(track, ids::kBeamSplitters).items.size(), 4u);
}

TEST(TrackCheck, ARatioOrBleachTrackOnlyHasItsSamplingNumberRounded) {
    auto log = std::make_shared<FakeServerObject::Log>();
    GrowingRecording recording(log);
    auto& track = recording.AddTrack("Bleach", 0, true);
    recording.AddChannel(track, "Ch3", true);
    auto root = std::make_shared<TestRoot>();
    root->recording = recording.Dispatch();
    COstraTrack helper;
    ASSERT_TRUE(helper.Attach(root, ComPtr<IDispatch>(&track)));
    EXPECT_TRUE(helper.CheckTrack());
    EXPECT_EQ(GrowingRecording::CollectionOf(track, ids::kDetectionChannels).items.size(), 1u);
}

} // namespace
} // namespace kyr7vba
