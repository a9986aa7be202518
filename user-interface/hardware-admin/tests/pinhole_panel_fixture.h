// The pinhole panel's tests' ground: four pinholes of the hardware program, each with its four
// servos, photomultiplier and emission filter set, the focus drive and the laser lines; a current
// recording with its tracks whose scan set-up a backup copies; the automation server's root,
// tools, information and scan control; the pinhole library as a fake document; and a host that
// records the panel's boxes and answers its questions. A fake clock moves one second on each
// pass of the message loop.
#pragma once

#include <user-interface/hardware-admin/pinhole_panel_model.h>
#include <user-interface/hardware-admin/tests/admin_fixture.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <pinhole/library/interface/tolven_interface.h>

#include <platform/automation/hresult.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kyr710::test_support {

using V = platform::Variant;

// Builds the surroundings that the pinhole panel works in and records what it does to them. The
// host stands for the form: it keeps the boxes and line messages, answers the question about
// prerequisites and supplies the clock. The fixture's constructor fills the hardware first, then
// the automation server's objects, and last hands the host to the panel. A test then changes
// values, hooks or answers, drives the panel through Choose and Event, which keep the ready flag
// clear, or directly, and looks at the host's records, the devices' writes and the recording's
// scan set-up.
class PinholeHost final : public IPinholePanelHost {
public:
    void ErrorBox(const ErrorBoxText& box) override { boxes.push_back(box); }
    // The clock moves before the hook runs, so the hook sees the new time. A loop that waits ten
    // seconds by this clock ends after about ten passes, without real waiting.
    void DoEvents() override {
        now += std::chrono::seconds(1);
        if (duringEvents)
            duringEvents();
    }
    std::chrono::steady_clock::time_point Now() override { return now; }
    PrerequisitesAnswer AskPrerequisites() override {
        ++asked;
        return answer;
    }
    Object CreateAdjuster() override {
        // An empty adjuster acts like a library that is not registered: the creation throws as COM
        // would report it. A test gets this case by clearing host.adjuster.
        if (!adjuster)
            throw platform::DispatchException(platform::REGDB_E_CLASSNOTREG, "not registered");
        return adjuster;
    }
    // The three line messages go into one list, so a test can check their order among each other
    // as well as their number.
    void LinesInit(Object& /*track*/) override { lines.emplace_back("Init"); }
    void LinesSetVisible(bool visible) override {
        lines.push_back(visible ? "SetVisible(1)" : "SetVisible(0)");
    }
    // The text keeps the code and the name, as in "Update(3 PH1)"; the sub-code and the value are
    // dropped.
    void LinesUpdate(std::int32_t code, const std::string& name, std::int32_t /*subCode*/,
                     const platform::Variant& /*value*/) override {
        lines.push_back("Update(" + std::to_string(code) + " " + name + ")");
    }
    void SetHostCloseEnabled(bool enabled) override { hostCloseEnabled = enabled; }

    std::vector<ErrorBoxText> boxes;
    std::chrono::steady_clock::time_point now{};
    // May stay empty; DoEvents tests it first, because calling an empty std::function throws.
    std::function<void()> duringEvents;
    PrerequisitesAnswer answer = PrerequisitesAnswer::Ok;
    int asked = 0;
    Object adjuster;
    std::vector<std::string> lines;
    bool hostCloseEnabled = true;
};

class PinholePanelFixture : public AdminFixture {
protected:
    using Device = platform::ComPtr<FakeDevice>;

    PinholePanelFixture() {
        shared.adminPanelReady = true;
        hardware->Kind(mavik::kPinholeInterface);
        hardware->Kind(mavik::kServoInterface);
        hardware->Kind(mavik::kPhotoDetectorInterface);
        hardware->Kind(mavik::kFiltersetsInterface);
        hardware->LaserLines();
        focus = hardware->Item(mavik::kFocusInterface, "Focus");
        // The drive stands at 100 between 0 and 110, which leaves 10 upwards and 100 downwards
        // before a limit is met.
        focus->values["dPosition"] = V(100.0);
        focus->values["dLowerLimit"] = V(0.0);
        focus->values["dUpperLimit"] = V(110.0);
        // The pinholes are added in order, so pinhole n is at index n - 1 of the vector, on which
        // Choose depends.
        for (int n = 1; n <= kPinholeCount; ++n)
            AddPinhole(n);
        // The objective in place: the 63x one.
        Device revolver = hardware->Item(mavik::kObjRevInterface, "ObjRev");
        objective = platform::makeCom<FakeDevice>(log, "Objective", mavik::IObjective::kRows);
        objective->values["strName"] = V(std::string("Plan-Apo 63x/1.40 Oil"));
        objective->values["dMagnification"] = V(63.0);
        objective->values["dAperture"] = V(1.4);
        revolver->values["pCurrentObjective"] = V(Object(objective));
        BuildServer();
        // The panel is a member and so already exists when this body runs; it gets its host once
        // the devices and the server are in place.
        panel.SetHost(&host);
    }

    // Ties the devices of one pinhole together by the digit in their names: for n = 1 these are
    // PH1, the servos PH1, PH1X, PH1Y and PH1Z, the detector Pmt1 and the filter set EF1.
    void AddPinhole(int n) {
        const std::string digit = std::to_string(n);
        Device ph = hardware->Item(mavik::kPinholeInterface, "PH" + digit);
        ph->values["dDiameter"] = V(75.0);
        // The empty axis is the pinhole's own value and gives lMinValue and lMaxValue; "X" gives
        // lMinXPosition and lMaxXPosition.
        for (const char* axis : {"", "X", "Y", "Z"}) {
            const std::string suffix = axis;
            const std::string member = suffix.empty() ? "Value" : suffix + "Position";
            ph->values["lMin" + member] = V(std::int32_t{0});
            ph->values["lMax" + member] = V(std::int32_t{1000});
        }
        ph->values["lValue"] = V(std::int32_t{500});
        ph->values["lXPosition"] = V(std::int32_t{400});
        ph->values["lYPosition"] = V(std::int32_t{300});
        ph->values["lZPosition"] = V(std::int32_t{200});
        // Keeps the wavelength of each call, in order, so a test can check which one the panel
        // used; -1 marks an argument that is no number. The answer is the same for any wavelength.
        ph->handlers["dAiryUnits"] = [this](std::span<V> args) {
            airyWavelengths.push_back(args[0].deref().toI4().valueOr(-1));
            return V(1.234);
        };
        // An argument of 0, or one that is no number, gives zAtZero, which a test may set; other
        // arguments give 2.46.
        ph->handlers["dZResolution"] = [this](std::span<V> args) {
            return V(args[0].deref().toI4().valueOr(0) == 0 ? zAtZero : 2.46);
        };
        pinholes.push_back(ph);
        for (const char* axis : {"", "X", "Y", "Z"})
            AddServo("PH" + digit + axis);
        Device pmt = hardware->Item(mavik::kPhotoDetectorInterface, "Pmt" + digit);
        pmt->values["dGain"] = V(0.000123);
        pmt->values["dVoltage"] = V(512.4);
        pmt->values["dMinVoltage"] = V(0.0);
        pmt->values["dMaxVoltage"] = V(900.0);
        Device set = hardware->Item(mavik::kFiltersetsInterface, "EF" + digit);
        Device filter = platform::makeCom<FakeDevice>(log, "LP505", mavik::IFilter::kRows);
        filter->values["lLowerWavelength"] = V(std::int32_t{505});
        filter->values["lUpperWavelength"] = V(std::int32_t{700});
        filter->values["lCenterWavelength"] = V(std::int32_t{600});
        set->values["pCurrentFilter"] = V(Object(filter));
        // Filters are added in step with the pinholes, so filters[0] is the one in EF1.
        filters.push_back(filter);
    }
    Device AddServo(const std::string& name) {
        Device servo = hardware->Item(mavik::kServoInterface, name);
        servo->values["strStatus"] = V(std::string("Connected"));
        servo->values["bIsBusy"] = V(std::int16_t{0});
        servo->values["lMinValue"] = V(std::int32_t{0});
        servo->values["lMaxValue"] = V(std::int32_t{1000});
        servo->values["lValue"] = V(std::int32_t{500});
        return servo;
    }
    // Looks through the hardware's present list, so a servo taken out by RemoveServos gives a null
    // pointer, as does an unknown name.
    Device Servo(const std::string& name) {
        for (const auto& item : hardware->collections["pServos"]->items)
            if (item->name() == name)
                return item;
        return nullptr;
    }
    // Works by prefix: "PH1" takes out PH1 and its three axis servos, "PH1X" just that one. The
    // pinhole device itself stays.
    void RemoveServos(const std::string& prefix) {
        auto& items = hardware->collections["pServos"]->items;
        std::erase_if(items, [&](const Device& d) { return d->name().starts_with(prefix); });
    }

    // The recording: `ordinary` tracks (orders 0 on) and the recording's own two; the first
    // `acquiring` of them acquire, with channel Ch1 and the line 488 nm and 633 nm on.
    void Tracks(int ordinary, int acquiring) {
        // A second call replaces the former tracks. Tracks(2, 1), for instance, makes Track0 to
        // Track3, of which Track0 alone acquires, and sets TrackCount to 4.
        tracks.clear();
        for (int order = 0; order < ordinary + 2; ++order) {
            Device track = platform::makeCom<FakeDevice>(log, "Track" + std::to_string(order),
                                                         kyr7vba::IOstraTrack::kRows);
            track->values["Acquire"] = V(order < acquiring);
            track->values["DetectionChannelCount"] = V(std::int32_t{1});
            // The count is taken now, while the handler below reads the list when it is called;
            // the lines therefore have to be filled before the tracks are made.
            track->values["IlluminationChannelCount"] =
                V(std::int32_t{static_cast<int>(lines.size())});
            track->handlers["IlluminationObjectByIndex"] = [this](std::span<V> args) {
                return Found(lines, args[0].deref().toI4().valueOr(-1), args);
            };
            // Channels count from 1, unlike the illumination index: channel 1 is the first entry,
            // and 0 becomes -1, which is not found.
            track->handlers["DetectionChannelObjectByChannel"] = [this](std::span<V> args) {
                return Found(detectionChannels, args[0].deref().toI4().valueOr(0) - 1, args);
            };
            tracks.push_back(track);
        }
        recording->values["TrackCount"] = V(static_cast<std::int32_t>(tracks.size()));
    }

    // Answers a lookup in the server's manner: the object as the result, or a null object for an
    // index outside the list, and whether it was found in the second argument.
    static V Found(const std::vector<Device>& list, std::int32_t index, std::span<V> args) {
        const bool inside = index >= 0 && index < static_cast<std::int32_t>(list.size());
        // The flag is written if the caller passed a second argument by reference. Automation's
        // true is -1, not 1.
        if (args.size() > 1 && args[1].isByRef())
            args[1].deref() = V(static_cast<std::int16_t>(inside ? -1 : 0));
        return V(Object(inside ? list[static_cast<std::size_t>(index)].get() : nullptr));
    }

    void BuildServer() {
        using R = kyr7vba::IOstraRecording;
        // The recording comes first because Tracks writes the track count into it.
        recording = NewRecording("Recording");
        recording->values["ScanMode"] = V(std::string("Frame"));
        recording->values["SpecialScanMode"] = V(std::string("ZScan"));
        recording->values["FramesPerStack"] = V(std::int32_t{12});
        recording->values["ScanDirection"] = V(std::int32_t{1});
        recording->values["UseROIs"] = V(true);
        for (const auto& [name, wavelength] :
             std::vector<std::pair<std::string, std::int32_t>>{{"L488", 488}, {"L633", 633}}) {
            Device line =
                platform::makeCom<FakeDevice>(log, name, kyr7vba::IOstraIlluminationChannel::kRows);
            line->values["Wavelength"] = V(wavelength);
            line->values["Acquire"] = V(true);
            lines.push_back(line);
        }
        Device ch =
            platform::makeCom<FakeDevice>(log, "Ch1", kyr7vba::IOstraDetectionChannel::kRows);
        ch->values["Name"] = V(std::string("Ch1"));
        ch->values["Acquire"] = V(true);
        detectionChannels.push_back(ch);
        // Follows the two lines and the channel, as Tracks counts the lines. It leaves one
        // ordinary track that acquires and the recording's own two.
        Tracks(1, 1);
        recording->handlers[R::TrackObjectByMultiplexOrder.name] = [this](std::span<V> args) {
            return Found(tracks, args[0].deref().toI4().valueOr(-1), args);
        };
        kyr7 = platform::makeCom<FakeDevice>(log, "Kyr7", kyr7vba::IKyr7::kRows);
        // Each call makes a new, empty recording and puts it in the member, so a test sees the
        // latest one. The scan set-up gets into it by way of Copy.
        kyr7->handlers["CreateBackupRecording"] = [this](std::span<V>) {
            backup = NewRecording("Backup");
            return V(Object(backup));
        };
        kyr7->values["OstraRecording"] = V(Object(recording));
        ostra = platform::makeCom<FakeDevice>(log, "Ostra", kyr7vba::IKyr7::kRows);
        kyr7->values["ExternalOstraObject"] = V(Object(ostra));
        tools7 = platform::makeCom<FakeDevice>(log, "Tools", kyr7vba::IKyr7Tools::kRows);
        // Mode 1 is the one with a name here; other numbers give "?".
        tools7->handlers["MakeScanModeName"] = [](std::span<V> args) {
            return V(std::string(args[0].deref().toI4().valueOr(0) == 1 ? "Line" : "?"));
        };
        tools7->handlers["MakeSpecialScanModeName"] = [](std::span<V>) {
            return V(std::string("NoSpecialMode"));
        };
        info = platform::makeCom<FakeDevice>(log, "Info", kyr7vba::IKyr7Info::kRows);
        info->values["IsVeltan"] = V(false);
        scancontrol =
            platform::makeCom<FakeDevice>(log, "Scancontrol", kyr7vba::IMavikScancontrol::kRows);
        scancontrol->values["IsScanning"] = V(false);
        adjuster = platform::makeCom<FakeDevice>(log, "Tolven", tolven::ITolven::kRows);
        // The hook runs inside the adjustment, so a test can act while the panel waits for the
        // call to return. The result is read afterwards, which lets the hook change it too.
        adjuster->handlers["AdjustPinhole"] = [this](std::span<V>) {
            if (duringAdjust)
                duringAdjust();
            return V(adjustResult);
        };
        // Copies the handler, so it has to stand after the one above; both ways of adjusting then
        // share the hook and the result.
        adjuster->handlers["AdjustPinholeFast"] = adjuster->handlers["AdjustPinhole"];
        host.adjuster = Object(adjuster);
        state.recording = Object(recording);
        state.kyr7 = Object(kyr7);
        state.kyr7Tools = Object(tools7);
        state.kyr7Info = Object(info);
        state.proxy(HardwareProxy::Scancontrol) = Object(scancontrol);
    }

    // A recording whose Copy takes the scan set-up of its source.
    Device NewRecording(const std::string& name) {
        Device r = platform::makeCom<FakeDevice>(log, name, kyr7vba::IOstraRecording::kRows);
        // A plain pointer, because the handler is stored in the device itself: a counted one would
        // make the device hold on to itself, and it would not be released. It stays valid as long
        // as the handler exists.
        FakeDevice* self = r.get();
        r->handlers["Copy"] = [self](std::span<V> args) {
            auto* source =
                static_cast<FakeDevice*>(args[0].deref().toDispatch().valueOr(nullptr).get());
            // Just these five properties are taken over, and one that the source lacks leaves the
            // target's value as it was. A null source copies nothing, and the answer is still
            // true.
            if (source != nullptr)
                for (const char* key :
                     {"ScanMode", "SpecialScanMode", "FramesPerStack", "ScanDirection", "UseROIs"})
                    if (source->values.contains(key))
                        self->values[key] = source->values[key];
            return V(true);
        };
        return r;
    }

    // Gives the five values in a fixed order, so a test can take them before and after an action
    // and compare the two lists. A value without a text form reads "?".
    std::vector<std::string> ScanSetUp() const {
        std::vector<std::string> setUp;
        for (const char* key :
             {"ScanMode", "SpecialScanMode", "FramesPerStack", "ScanDirection", "UseROIs"})
            setUp.push_back(recording->values[key].toString().valueOr("?"));
        return setUp;
    }

    void Choose(int n) {
        const FlagCleared refreshing(shared.adminPanelReady);
        // Counts from 1 like the names; at() throws for a number outside 1 to 4 instead of reading
        // past the vector.
        panel.Choose(Object(pinholes.at(static_cast<std::size_t>(n - 1))));
    }
    // Delivers an event under a device's name, as the form would, with the flag clear so that
    // following it does not count as a person's input.
    void Event(const std::string& name, std::int32_t value, std::int32_t subCode = 1) {
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.UpdateNamed(subCode, name, V(value));
    }
    std::vector<std::string> BoxCaptions() const {
        std::vector<std::string> captions;
        for (const ErrorBoxText& box : host.boxes)
            captions.push_back(box.caption);
        return captions;
    }
    std::string FirstLineOfBox(std::size_t i) const {
        const std::string& text = host.boxes.at(i).text;
        // Without a carriage return find gives npos, and the whole text is returned.
        return text.substr(0, text.find('\r'));
    }
    // Keeps the puts, known by their "=", and the acting methods known by how their names begin,
    // in the order they were made; plain reads fall away.
    std::vector<std::string> Writes(const Device& device) const {
        std::vector<std::string> writes;
        for (const std::string& call : device->Calls())
            if (call.find('=') != std::string::npos || call.starts_with("bStore") ||
                call.starts_with("bMove") || call.starts_with("Adjust") ||
                call.starts_with("Cancel"))
                writes.push_back(call);
        return writes;
    }

    std::vector<Device> pinholes;
    std::vector<Device> filters;
    std::vector<Device> tracks;
    // The recording's illumination lines. The host has a list of the same name that holds the
    // panel's messages.
    std::vector<Device> lines;
    std::vector<Device> detectionChannels;
    Device focus;
    Device objective;
    Device recording;
    Device backup;
    Device kyr7;
    Device ostra;
    Device tools7;
    Device info;
    Device scancontrol;
    Device adjuster;
    std::function<void()> duringAdjust;
    std::int16_t adjustResult = 1;
    std::vector<std::int32_t> airyWavelengths;
    double zAtZero = 0;
    // Declared before the panel, so it is destroyed after it: the pointer given to SetHost stays
    // good for the panel's whole life.
    PinholeHost host;
    PinholePanelModel panel{state, shared};
};

} // namespace kyr710::test_support
