// The Scan Control form's test fixture: the form loaded hidden, offscreen, on the fake automation
// server, with a revolver of two invented objectives, a focus drive, a frame recording of one
// slice, and a scan control whose pixel time is 1 µs per speed step below 11 on a field of
// 200 x 100 µm at zoom 1.
#pragma once

#include <user-interface/scan/ui/scan_control.h>

#include <user-interface/scan/scan_control_design.h>
#include <user-interface/scan/tests/fake_scan_server.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/ui/forms/form_slot.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/twips.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kyr710::test_support {

using kyr7vba::IKyr7;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using V = platform::Variant;
using Revolver = kyr7vba::IMavikObjectiveRevolver;
using Scancontrol = kyr7vba::IMavikScancontrol;
using kyr7vba::IOstraDataChannel;

// A revolver whose objectives have names by position.
class FakeRevolver final : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    // Position 1 of the revolver is names[0]. The number of objectives answered below is the
    // length of this list.
    std::vector<std::string> names;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<V> args,
                            V* result) override {
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        if (status && result != nullptr && id == Revolver::Name.id) {
            // Positions count from 1. An unreadable one becomes 0, and a negative one turns into a
            // huge number in the cast, so both get an empty name like a position past the end.
            const auto position = static_cast<std::size_t>(args[0].deref().toI4().valueOr(0));
            *result = V(position >= 1 && position <= names.size() ? names[position - 1] : "");
        } else if (status && result != nullptr && id == Revolver::CountObjectives.id) {
            *result = V(static_cast<std::int32_t>(names.size()));
        }
        return status;
    }
};

// Speed index s gives a pixel time of (11 - s) µs, and a pixel time the nearest index.
class FakeScancontrol final : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<V> args,
                            V* result) override {
        // The base class handles the call first. If it fails or no result is wanted, its status
        // goes back and nothing is calculated.
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        if (!status || result == nullptr)
            return status;
        if (id == Scancontrol::CalculateSampleObservationTime.id) {
            *result = V((11 - args[0].deref().toI4().valueOr(0)) * 1e-6);
        } else if (id == Scancontrol::ScanSpeed.id) {
            // The inverse of the branch above: 5 µs gives 11 - 5 = 6, and 5.4 µs gives 5.6, which
            // rounds to 6. The result is not limited, so a time above 11 µs gives a negative
            // index.
            const double time = args[0].deref().toR8().valueOr(0);
            *result = V(static_cast<std::int32_t>(std::lround(11 - time * 1e6)));
        }
        return status;
    }
};

// The first signal processor as the form reaches it by name: its phases by scanner number, and
// the phases set last.
class FakeDsp final : public FakeByName {
public:
    using FakeByName::FakeByName;
    // Answered for scanner number 1, and phaseY for number 2. Other numbers get 0.
    double phaseX = 0;
    double phaseY = 0;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<V> args,
                            V* result) override {
        platform::Status status = FakeByName::Invoke(id, kind, args, result);
        // Members called by name have ids counting up from kFirst, so the difference is the index
        // into `names`. An id outside that list throws from at().
        const std::string& name = names.at(static_cast<std::size_t>(id - kFirst));
        if (name == "GetPhase" && result != nullptr) {
            const std::int32_t nr = args[0].deref().toI4().valueOr(0);
            *result = V(nr == 1 ? phaseX : nr == 2 ? phaseY : 0.0);
        } else if (name == "SetPhase" && args.size() == 2) {
            // -99 marks an argument that could not be read as a number, so a test can tell it from
            // a real phase of 0. Unlike GetPhase, this branch needs no result pointer.
            phaseX = args[0].deref().toR8().valueOr(-99);
            phaseY = args[1].deref().toR8().valueOr(-99);
        }
        return status;
    }
};

// Sets what a member called by name answers.
inline void AnswerByName(FakeByName& object, const char* name, V value) {
    // Looking the name up yields the id under which the answer is stored. Calling this again for
    // the same name replaces the answer.
    object.values[object.GetIDsOfNames(name).valueOr(0)] = std::move(value);
}

inline Object AsObject(const platform::ComPtr<FakeServerObject>& object) {
    return Object(object);
}

// Answers `object` through the by-reference success flag after its other arguments.
inline void Answer(std::span<V> args, V* result, const platform::ComPtr<FakeServerObject>& object) {
    // The last argument refers to a variable of the caller, and deref() writes 1 or 0 into it.
    // This happens even when no result is wanted. Without an object the flag is 0 and the result
    // an empty Variant.
    if (!args.empty())
        args.back().deref() = V(static_cast<std::int16_t>(object ? 1 : 0));
    if (result != nullptr)
        *result = object ? V(AsObject(object)) : V();
}

// A track with detection channels by (activated) index, data channels by index and by name, and
// illumination channels by index.
class FakeTrack final : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    // The position in the list is the index a caller uses, and the number of detection channels is
    // not answered by this class itself. The same objects are reached by tests, which change their
    // values directly.
    std::vector<platform::ComPtr<FakeServerObject>> detection;
    std::vector<platform::ComPtr<FakeServerObject>> data;
    std::vector<platform::ComPtr<FakeServerObject>> lights; // illumination channels by index
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<V> args,
                            V* result) override {
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        // Finds a channel by the first argument. An unreadable or negative index becomes a huge
        // number in the cast and so finds nothing. The arguments are read when the lambda is
        // called, so members without arguments pass through here unharmed.
        const auto at = [&](const std::vector<platform::ComPtr<FakeServerObject>>& list) {
            const auto i = static_cast<std::size_t>(args[0].deref().toI4().valueOr(-1));
            return i < list.size() ? list[i] : platform::ComPtr<FakeServerObject>();
        };
        // Both members use the same list and don't look at Acquire, so a channel that is switched
        // off keeps its index in either of them.
        if (id == IOstraTrack::DetectionChannelObjectOfActivatedIndex.id ||
            id == IOstraTrack::DetectionChannelObjectByIndex.id) {
            Answer(args, result, at(detection));
        } else if (id == IOstraTrack::DataChannelObjectByIndex.id) {
            Answer(args, result, at(data));
        } else if (id == IOstraTrack::DataChannelObjectByName.id) {
            const std::string name = args[0].deref().toString().valueOr("");
            platform::ComPtr<FakeServerObject> found;
            // The loop runs to the end, so of two channels with the same name the later one is
            // answered. If none matches, `found` stays empty and the success flag becomes 0.
            for (const auto& channel : data)
                if (channel->values[IOstraDataChannel::Name.id].toString().valueOr("") == name)
                    found = channel;
            Answer(args, result, found);
        } else if (id == IOstraTrack::DataChannelCount.id && result != nullptr) {
            *result = V(static_cast<std::int32_t>(data.size()));
        } else if (id == IOstraTrack::IlluminationObjectByIndex.id) {
            Answer(args, result, at(lights));
        } else if (id == IOstraTrack::IlluminationChannelCount.id && result != nullptr) {
            *result = V(static_cast<std::int32_t>(lights.size()));
        }
        return status;
    }
};

// A recording of tracks in multiplex order.
class FakeTracks final : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    // The position in this list is the track's place in the recording. The MultiplexOrder value
    // stored in a track is not consulted, so whoever fills the list keeps the two in step.
    std::vector<platform::ComPtr<FakeTrack>> tracks;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<V> args,
                            V* result) override {
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        // Index and multiplex order mean the same here. An index past the end, or one that can't
        // be read, answers no track and a success flag of 0.
        if (id == IOstraRecording::TrackObjectByMultiplexOrder.id ||
            id == IOstraRecording::TrackObjectByIndex.id) {
            const auto i = static_cast<std::size_t>(args[0].deref().toI4().valueOr(-1));
            Answer(args, result, i < tracks.size() ? tracks[i] : platform::ComPtr<FakeTrack>());
        } else if (id == IOstraRecording::TrackObjectRatio.id) {
            platform::ComPtr<FakeServerObject> ratio;
            // With several ratio tracks the last one is answered, with none the flag is 0. A track
            // without an IsRatioTrack value counts as an ordinary one.
            for (const auto& track : tracks)
                if (track->values[IOstraTrack::IsRatioTrack.id].toBool().valueOr(false))
                    ratio = track;
            Answer(args, result, ratio);
        } else if (id == IOstraRecording::TrackCount.id && result != nullptr) {
            *result = V(static_cast<std::int32_t>(tracks.size()));
        } else if (id == IOstraRecording::NumberOfChannels.id && result != nullptr) {
            // Detection and data channels are added up, so two tracks with two of each give 8.
            std::int32_t channels = 0;
            for (const auto& track : tracks)
                channels += static_cast<std::int32_t>(track->detection.size() + track->data.size());
            *result = V(channels);
        }
        return status;
    }
};

// Fills the fakes in its constructor but leaves the form unloaded until Form() is first called. A
// derived fixture or a test can therefore still replace objects in the state or change their
// answers before the form reads them.
class ScanControlTest : public testing::Test {
protected:
    ScanControlTest() {
        // The state points to this fixture's own scan control, so its answers are set on
        // `scancontrol` and not through the server.
        state.proxy(HardwareProxy::Scancontrol) = scancontrol;
        scancontrol->values[Scancontrol::MaxScanfieldWidthZoom1.id] = V(200.0);
        scancontrol->values[Scancontrol::MaxScanfieldHeightZoom1.id] = V(100.0);
        scancontrol->values[Scancontrol::TotalTimePerFrame.id] = V(1.25);
        scancontrol->values[Scancontrol::IsScanning.id] = V(false);
        const auto set = [&](const platform::MemberInfo& row, V value) {
            server.recording->values[row.id] = std::move(value);
        };
        set(IOstraRecording::SamplesPerLine, V(std::int32_t{512}));
        set(IOstraRecording::LinesPerFrame, V(std::int32_t{512}));
        set(IOstraRecording::SampleSpacing, V(0.2));
        set(IOstraRecording::LineSpacing, V(0.2));
        set(IOstraRecording::ZoomX, V(1.0));
        set(IOstraRecording::ZoomY, V(1.0));
        set(IOstraRecording::Rotation, V(0.0));
        set(IOstraRecording::Sample0X, V(0.0));
        set(IOstraRecording::Sample0Y, V(0.0));
        set(IOstraRecording::ScanDirection, V(std::int32_t{0}));
        set(IOstraRecording::FrameSpacing, V(0.5));
        // The track of index 0 is the first, with one 8-bit data channel.
        set(IOstraRecording::TrackObjectByIndex, V(platform::ComPtr<platform::IDispatch>(track)));
        // These are the values for the by-reference arguments: nothing for the index, and 1 for
        // the success flag that follows it. Without the flag the track would look as if it had not
        // been found.
        server.recording->outputs[IOstraRecording::TrackObjectByIndex.id] = {V(),
                                                                             V(std::int16_t{1})};
        set(IOstraRecording::TimersCount, V(std::int32_t{1}));
        track->values[IOstraTrack::DataChannelCount.id] = V(std::int32_t{1});
        track->values[IOstraTrack::DataChannelObjectByIndex.id] =
            V(platform::ComPtr<platform::IDispatch>(dataChannel));
        // The same pattern as for the track above: the index is left alone and the flag reports
        // success.
        track->outputs[IOstraTrack::DataChannelObjectByIndex.id] = {V(), V(std::int16_t{1})};
        dataChannel->values[kyr7vba::IOstraDataChannel::BitsPerSample.id] = V(std::int32_t{8});
        // The hardware tree's first signal processor.
        state.hardwareObjects = hardwareTree;
        // The form walks from the tree through pDsps and pItem to the processor, and each link has
        // to answer with the next object. pItem gives the same processor whatever index is asked
        // for.
        AnswerByName(*hardwareTree, "pDsps", V(platform::ComPtr<platform::IDispatch>(dsps)));
        AnswerByName(*dsps, "pItem", V(platform::ComPtr<platform::IDispatch>(dsp)));
        // By the rule of FakeScancontrol, 5 µs is speed index 11 - 5 = 6.
        track->values[IOstraTrack::SampleObservationTime.id] = V(5e-6);
        track->values[IOstraTrack::SamplingMode.id] = V(std::int32_t{1});
        track->values[IOstraTrack::SamplingMethod.id] = V(std::int32_t{1});
        track->values[IOstraTrack::SamplingNumber.id] = V(std::int32_t{1});
        platform::setNonInteractive(true);
        server.root->loggedIn = true;
        state.proxy(HardwareProxy::ObjectiveRevolver) = revolver;
        server.Proxy(kyr7vba::IKyr7Hardware::MavikFocus)
            .values[kyr7vba::IMavikFocus::IsSelected.id] = V(true);
        revolver->names = {"1 Invented 10x/0.3", "2 Invented 40x/1.2"};
        // This must be spelled exactly like an entry of `names`. It is the second one, so the
        // revolver stands at position 2.
        revolver->values[Revolver::RevolverPositionName.id] = V("2 Invented 40x/1.2");
        track->values[IOstraTrack::Name.id] = V("Invented Track 1");
        track->values[IOstraTrack::MultiplexOrder.id] = V(std::int32_t{0});
        Mode("Plane");
        server.recording->values[IOstraRecording::FramesPerStack.id] = V(std::int32_t{1});
    }
    // The form goes first because it was built with references to the forms, scanFkt and blende.
    // Objects that Qt has marked for later deletion are then deleted by hand, since no event loop
    // runs here. That has to happen in the body, while the state and the server they may use still
    // exist.
    ~ScanControlTest() override {
        slot.reset();
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Writes to the server's own recording. A fixture that has put another recording into the
    // state does not see the change.
    void Mode(const char* mode) {
        server.recording->values[IOstraRecording::ScanMode.id] = V(mode);
    }
    // Changes the answer to the next question about scanning. The form is not notified.
    void Scanning(bool scanning) { scancontrol->values[Scancontrol::IsScanning.id] = V(scanning); }
    // Loads the form on the first call and returns the same slot's form later. The slot is also
    // given the address of the state's scanControl entry.
    ScanControl& Form() {
        if (!slot)
            slot = std::make_unique<platform::FormSlot<ScanControl>>(
                [this] { return std::make_unique<ScanControl>(*forms, scanFkt, blende); },
                &state.open.scanControl);
        return slot->get();
    }
    platform::PackButton& Button(const char* name) {
        // The name must belong to a PackButton on the form, because the cast yields null for a
        // missing control or another type and its result is dereferenced. The call loads the form
        // if need be.
        return *qobject_cast<platform::PackButton*>(Form().Control(name));
    }
    int Top(const char* name) { return platform::twipsGeometry(Button(name)).top(); }
    // Throws if the member has no value at all, and gives "?" if the value can't be turned into
    // text.
    std::string Recorded(const platform::MemberInfo& member) const {
        return server.recording->values.at(member.id).toString().valueOr("?");
    }
    std::string OnTrack(const platform::MemberInfo& member) const {
        return track->values.at(member.id).toString().valueOr("?");
    }
    // Writes of `member` to `object`, with their values as text.
    std::vector<std::string> Writes(const FakeServerObject& object,
                                    const platform::MemberInfo& member) const {
        std::vector<std::string> writes;
        // The log holds reads as well as writes, so property puts are picked out. The value
        // written is the last argument, after any index.
        for (const auto& call : server.CallsTo(object, member.id))
            if (call.kind == platform::InvokeKind::PropertyPut)
                writes.push_back(call.args.back().toString().valueOr("?"));
        return writes;
    }

    // The order of the members from here on matters. The server is built on the state, the fakes
    // use the server's log, and the later objects hold references to earlier ones. Destruction
    // runs the other way round, so nothing outlives what it refers to.
    ShellState state;
    test_support::FakeScanServer server{state};
    platform::ComPtr<FakeRevolver> revolver =
        platform::makeCom<FakeRevolver>(server.log, "Revolver");
    platform::ComPtr<FakeScancontrol> scancontrol =
        platform::makeCom<FakeScancontrol>(server.log, "Scancontrol");
    platform::ComPtr<FakeServerObject> dataChannel =
        platform::makeCom<FakeServerObject>(server.log, "IOstraDataChannel");
    platform::ComPtr<FakeByName> hardwareTree =
        platform::makeCom<FakeByName>(server.log, "IHardware");
    platform::ComPtr<FakeByName> dsps = platform::makeCom<FakeByName>(server.log, "pDsps");
    platform::ComPtr<FakeDsp> dsp = platform::makeCom<FakeDsp>(server.log, "IDsp");
    // Another name for the server's own track, not a second object: a value set here is what the
    // server's recording hands out.
    const platform::ComPtr<FakeServerObject>& track = server.track;
    RecordingUi ui;
    InitFunctionsModul functions{state, ui, [](int) {}};
    // Held by pointer so that the destructor can release the forms at a chosen moment, ahead of
    // the other members.
    std::unique_ptr<ShellForms> forms = std::make_unique<ShellForms>(functions, "", [](int) {});
    test_support::CountingScanWindows windows;
    ScanFkt scanFkt{state, functions.ToolsModule(), functions.SystemState(), windows};
    Blende blende{state, functions.ToolsModule(), scanFkt};
    // Empty until Form() is called, and declared last because the form in it depends on the
    // members above.
    std::unique_ptr<platform::FormSlot<ScanControl>> slot;
};

} // namespace kyr710::test_support
