// The collimator panel's tests' ground: the collimators "A_VIS" and "A_UV" of the hardware
// program, each on its servo of the same name, the pinhole servo "PH1Z", the photomultiplier
// "Pmt1", the hardware program's document with its boot mode, and a current recording whose
// tracks use the collimators; a host that records the panel's boxes and messages, with a fake
// clock that moves one second on each pass of the message loop.
#pragma once

#include <user-interface/hardware-admin/collimator_panel_model.h>
#include <user-interface/hardware-admin/tests/admin_fixture.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <hardware-control/interface/mavik_interface.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kyr710::test_support {

class CollimatorHost final : public ICollimatorPanelHost {
public:
    void ErrorBox(const ErrorBoxText& box) override { boxes.push_back(box); }
    void MessageBox(const std::string& text) override { messages.push_back(text); }
    void DoEvents() override {
        now += std::chrono::seconds(1);
        if (duringEvents)
            duringEvents();
    }
    std::chrono::steady_clock::time_point Now() override { return now; }

    std::vector<ErrorBoxText> boxes;
    std::vector<std::string> messages;
    std::chrono::steady_clock::time_point now{};
    std::function<void()> duringEvents;
};

class CollimatorPanelFixture : public AdminFixture {
protected:
    using Device = platform::ComPtr<FakeDevice>;
    using V = platform::Variant;

    static constexpr std::array<const platform::MemberInfo*, 1> kMavikRows{
        &mavik::IMavik::lBootMode};

    CollimatorPanelFixture() {
        shared.adminPanelReady = true;
        hardware->Kind(mavik::kCollimatorInterface);
        visible = AddCollimator("A_VIS", 400, 500);
        ultraviolet = AddCollimator("A_UV", 600, 300);
        AddServo("A_VIS");
        AddServo("A_UV");
        ph1z = AddServo(kPh1zName);
        ph1z->values["lValue"] = V(std::int32_t{12});
        pmt1 = hardware->Item(mavik::kPhotoDetectorInterface, kPmt1Name);
        pmt1->values["bOn"] = V(std::int16_t{1});
        document = platform::makeCom<FakeDevice>(log, "Mavik", kMavikRows);
        document->values["lBootMode"] = V(std::int32_t{1});
        state.mavikDocument = Object(document);
        recording =
            platform::makeCom<FakeDevice>(log, "Recording", kyr7vba::IOstraRecording::kRows);
        recording->handlers["TrackObjectByIndex"] = [this](std::span<V> args) {
            const std::int32_t i = args[0].deref().toI4().valueOr(-1);
            const bool inside = i >= 0 && i < static_cast<std::int32_t>(tracks.size());
            if (args.size() > 1 && args[1].isByRef())
                args[1].deref() = V(static_cast<std::int16_t>(inside ? -1 : 0));
            return V(Object(inside ? tracks[static_cast<std::size_t>(i)].get() : nullptr));
        };
        state.recording = Object(recording);
        panel.SetHost(&host);
    }

    Device AddCollimator(const std::string& name, std::int32_t value, std::int32_t defaultValue) {
        Device c = hardware->Item(mavik::kCollimatorInterface, name);
        c->values["strServoName"] = V(name);
        c->values["strSummary"] = V("Collimator " + name);
        c->values["lMinValue"] = V(std::int32_t{0});
        c->values["lMaxValue"] = V(std::int32_t{2000});
        c->values["lValue"] = V(value);
        c->values["lDefaultValue"] = V(defaultValue);
        c->values["bIsBusy"] = V(std::int16_t{0});
        return c;
    }
    Device AddServo(const std::string& name) {
        Device servo = hardware->Item(mavik::kServoInterface, name);
        servo->values["bIsBusy"] = V(std::int16_t{0});
        servo->values["lValue"] = V(std::int32_t{0});
        return servo;
    }
    void RemoveServo(const std::string& name) {
        std::erase_if(hardware->collections["pServos"]->items,
                      [&](const Device& d) { return d->name() == name; });
    }
    Device Servo(const std::string& name) {
        for (const auto& item : hardware->collections["pServos"]->items)
            if (item->name() == name)
                return item;
        return nullptr;
    }
    // A track of the recording with the two collimators it names.
    Device AddTrack(const std::string& collimator1, const std::string& collimator2) {
        Device track = platform::makeCom<FakeDevice>(log, "Track" + std::to_string(tracks.size()),
                                                     kyr7vba::IOstraTrack::kRows);
        track->values["Collimator1"] = V(collimator1);
        track->values["Collimator2"] = V(collimator2);
        tracks.push_back(track);
        recording->values["TrackCount"] = V(static_cast<std::int32_t>(tracks.size()));
        return track;
    }

    void Choose(const Device& collimator) {
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.Choose(Object(collimator));
    }
    void Event(const std::string& name, std::int32_t value, std::int32_t subCode = 1) {
        panel.UpdateNamed(subCode, name, V(value));
    }
    // What a device was told: writes as "member=value", and the moves it was asked for.
    static std::vector<std::string> Writes(const Device& device) {
        std::vector<std::string> writes;
        for (const std::string& call : device->Calls())
            if (call.find('=') != std::string::npos || call.starts_with("bGoTo") ||
                call.starts_with("Allow"))
                writes.push_back(call);
        return writes;
    }
    std::vector<std::string> TrackWrites() const {
        std::vector<std::string> writes;
        for (const Device& track : tracks)
            for (const std::string& call : Writes(track))
                writes.push_back(track->name() + "." + call);
        return writes;
    }

    Device visible;
    Device ultraviolet;
    Device ph1z;
    Device pmt1;
    Device document;
    Device recording;
    std::vector<Device> tracks;
    CollimatorHost host;
    CollimatorPanelModel panel{state, shared};
};

} // namespace kyr710::test_support
