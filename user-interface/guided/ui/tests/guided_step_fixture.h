// Steps 2 and 5 on the fake automation server: a recording of tracks in multiplex order whose
// channels name their detector by kind, tools that name the monitor and transmission detectors,
// a scan control whose pixel time is (11 - speed) µs, pinholes from 20 to 600 µm, a revolver of
// two invented objectives, a hardware tree answering by name, and a laser-line panel that logs.
#pragma once

#include <user-interface/guided/glob_guide.h>
#include <user-interface/guided/tests/guide_fixture.h>
#include <user-interface/scan/blende.h>
#include <user-interface/scan/mavik_aom_model.h>
#include <user-interface/scan/ui/tests/scan_control_fixture.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/interface/mavik_positioner_object_rows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kyr710::test_support {

using kyr7vba::IKyr7Tools;
using kyr7vba::IMavikPinholes;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;

using V = platform::Variant;
using Revolver = kyr7vba::IMavikObjectiveRevolver;

// Tools that name the monitor and transmission detectors as the server does.
class PmtNamingTools final : public FakeTools {
public:
    using FakeTools::FakeTools;
    // Lets the base fake handle the call first and hands its status back unchanged, so only the
    // answer to MakePmtName differs from a plain FakeTools. The names match the detectors that
    // AddTrack gives to "ChM" and "ChD".
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<V> args,
                            V* result) override {
        platform::Status status = FakeTools::Invoke(id, kind, args, result);
        // The name is written only when the call succeeded and the caller asked for a result.
        // Channel 5 gives "PmtM", 6 gives "PmtD", and any other number is appended, so 1 gives
        // "Pmt1". An argument that does not convert to an integer counts as 0 and gives "Pmt0".
        // The caller must pass at least one argument, because args[0] is read without looking at
        // the length.
        if (status && result != nullptr && id == IKyr7Tools::MakePmtName.id) {
            const std::int32_t channel = args[0].deref().toI4().valueOr(0);
            *result = V(channel == 5   ? "PmtM"
                        : channel == 6 ? "PmtD"
                                       : "Pmt" + std::to_string(channel));
        }
        return status;
    }
};

// Stands in for the laser-line panel by turning each call into a string in call order, so a test
// can count calls, compare the whole list or clear it between phases.
class RecordingPanel final : public ILaserLinePanel {
public:
    // Keeps the track as well as logging the call, so a test can check which track the panel was
    // last given. The parameter hides the member of the same name, hence this->.
    void Init(const Object& track) override {
        calls.push_back("Init");
        this->track = track;
    }
    // Hiding is logged as "Hide" rather than as "SetVisible", so the two directions can be told
    // apart in the list.
    void SetVisible(bool visible) override { calls.push_back(visible ? "SetVisible" : "Hide"); }
    // Only the event's code enters the log; two events that differ just in sub-code or value leave
    // the same string.
    void Update(const FullEvent& event) override {
        calls.push_back("Update(" + std::to_string(event.code) + ")");
    }
    std::vector<std::string> calls;
    Object track;
};

// Wires one set of fakes into the shared state. The fixture and the state point to the same
// objects, so a value a test changes through a member such as recording or pinholes is what the
// code under test reads next.
class GuidedStepFixture : public GuideFixture {
protected:
    GuidedStepFixture() {
        state.recording = recording;
        state.kyr7Tools = namingTools;
        namingTools->values[IKyr7Tools::WaitForScanEnd.id] = V(std::int32_t{1});
        namingTools->values[IKyr7Tools::FastTrackSwitch.id] = V(std::int16_t{0});
        // The server's root hands out the same tools object as the state, so detector names agree
        // whichever way the tools are reached.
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
        // The three revolver answers are set separately from the list of names and describe its
        // second entry, index 1. A test that replaces the names must keep that entry, or the
        // position and the name in the light path no longer agree.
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
    // Writes straight into the fake's table of values without going through a server call. Get
    // returns a copy, so a value read earlier does not follow later writes.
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
        // The order counts from zero and is also the track's index in recording->tracks.
        track->values[IOstraTrack::MultiplexOrder.id] = V(order);
        track->values[IOstraTrack::IsBleachTrack.id] = V(false);
        track->values[IOstraTrack::IsRatioTrack.id] = V(false);
        track->values[IOstraTrack::Acquire.id] = V(true);
        // The property has two answers: true as the return value, and the count through an output
        // argument. The count is fixed here from the list of names, so switching off a data
        // channel's Acquire later does not lower it.
        track->values[IOstraTrack::NumberOfActiveChannels.id] = V(true);
        track->outputs[IOstraTrack::NumberOfActiveChannels.id] = {
            V(static_cast<std::int32_t>(channels.size()))};
        // 3.4 µs lies between two steps of the fake scan control, so a test can tell an untouched
        // pixel time from one rounded to a whole step.
        track->values[IOstraTrack::SampleObservationTime.id] = V(3.4e-6);
        track->values[IOstraTrack::SamplingMode.id] = V(std::int32_t{0});
        track->values[IOstraTrack::SamplingMethod.id] = V(std::int32_t{1});
        track->values[IOstraTrack::SamplingNumber.id] = V(std::int32_t{1});
        for (const std::string& channel : channels) {
            auto detection =
                platform::makeCom<FakeServerObject>(server.log, "IOstraDetectionChannel");
            detection->values[IOstraDetectionChannel::Name.id] = V(channel);
            // Any name other than "ChD" and "ChM" falls on "Pmt1", so "Ch1" to "Ch6" all share one
            // detector.
            detection->values[IOstraDetectionChannel::PointDetector.id] =
                V(channel == "ChD"   ? "PmtD"
                  : channel == "ChM" ? "PmtM"
                                     : "Pmt1");
            detection->values[IOstraDetectionChannel::Amplifier.id] = V("Amplifier1");
            detection->values[IOstraDetectionChannel::Pinhole.id] = V("PH1");
            detection->values[IOstraDetectionChannel::DetectorGain.id] = V(650.0);
            detection->values[IOstraDetectionChannel::AmplifierOffset.id] = V(-0.2);
            detection->values[IOstraDetectionChannel::PinholeDiameter.id] = V(100.0);
            // The detection and data channels are appended in the same pass, so one index names
            // the same channel in both lists.
            track->detection.push_back(detection);
            auto data = platform::makeCom<FakeServerObject>(server.log, "IOstraDataChannel");
            data->values[kyr7vba::IOstraDataChannel::Name.id] = V(channel);
            data->values[kyr7vba::IOstraDataChannel::Acquire.id] = V(true);
            data->values[kyr7vba::IOstraDataChannel::ColorRef.id] = V(std::int32_t{0x0000FF00});
            track->data.push_back(data);
        }
        // Grows the list to fit, which lets tracks be added in any order; adding order 2 to an
        // empty recording leaves slots 0 and 1 empty. An order used twice replaces the earlier
        // track. The order must not be negative, since it is cast to an unsigned index.
        if (recording->tracks.size() <= static_cast<std::size_t>(order))
            recording->tracks.resize(static_cast<std::size_t>(order) + 1);
        recording->tracks[static_cast<std::size_t>(order)] = track;
        return track;
    }
    // Builds an ordinary track and then sets one flag on it, so the flag alone sets it apart: it
    // still acquires and still has channel "Ch1". The kind must be one of the track's boolean
    // properties.
    platform::ComPtr<FakeTrack> AddSpecialTrack(std::int32_t order,
                                                const platform::MemberInfo& kind) {
        auto track = AddTrack(order, "special");
        track->values[kind.id] = V(true);
        return track;
    }
    // Matches a whole message exactly, at any place in the list. Messages pile up during a test,
    // so clear ui.shown first when the question is whether the latest step said something.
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
    // Has no answers of its own at the start; a test that needs detector or amplifier ranges adds
    // them by name.
    platform::ComPtr<FakeByName> hardware = platform::makeCom<FakeByName>(server.log, "IHardware");
    // One panel serves each model a test builds, so its log runs on across rebuilt models until
    // the test clears it.
    RecordingPanel panel;
    // Like the other members it is initialised before the constructor body runs, that is, before
    // the state holds the recording, the tools or the hardware proxies.
    Blende blende{state, tools, scan};
};

} // namespace kyr710::test_support
