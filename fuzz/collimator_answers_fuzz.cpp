// Fuzz target: what the hardware program answers the collimator panel, and what a person and
// the events do with it.
//
// Input: four 32-bit little-endian numbers, the collimator's lMinValue, lMaxValue, lValue and
// lDefaultValue, then steps of nine bytes each: an operation byte and an 8-byte double (a slider
// value, or an event's value as a 32-bit number in its low bytes). What must hold: no call
// escapes the panel, and every collimator position written into a track lies within the
// collimator's range, whichever end is the lower.
#include "fuzz_check.h"

#include <user-interface/hardware-admin/collimator_panel_model.h>
#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/shell_ui.h>
#include <user-interface/shell/tools.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <hardware-control/interface/mavik_interface.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using kyrfuzz::escaped;
using V = platform::Variant;
using Device = platform::ComPtr<kyr710::test_support::FakeDevice>;

// Stands in for the person at the screen: no box is shown or waits, and a question put through
// AskBox gets false, so the run never stops for an answer.
class QuietUi final : public kyr710::IShellUi {
public:
    void MessageBox(const std::string& /*text*/) override {}
    void ErrorBox(const std::string& /*l1*/, const std::string& /*l2*/) override {}
    void InfoBox(const std::string& /*l1*/, const std::string& /*l2*/) override {}
    bool AskBox(const std::string& /*l1*/, const std::string& /*l2*/) override { return false; }
    void KillInfoMessage() override {}
    void Beep() override {}
};

// Gives the panel a clock that moves only when DoEvents is called, one second each time. A wait
// that pumps events therefore sees its time run out at once in real time, while a loop that reads
// Now without pumping would see the same moment forever.
class QuietHost final : public kyr710::ICollimatorPanelHost {
public:
    void ErrorBox(const kyr710::ErrorBoxText& /*box*/) override {}
    void MessageBox(const std::string& /*text*/) override {}
    void DoEvents() override { now += std::chrono::seconds(1); }
    std::chrono::steady_clock::time_point Now() override { return now; }
    std::chrono::steady_clock::time_point now{};
};

// Takes the next value off the front of the input and moves both references past it. Input that is
// too short fills only the first bytes and leaves the rest zero: with the bytes 01 02 left, an
// int32 reads as 0x0201 on a little-endian machine, and with nothing left it is 0.
template <class T>
T Take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = std::min(sizeof value, size);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

constexpr std::array<const platform::MemberInfo*, 1> kMavikRows{&mavik::IMavik::lBootMode};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Copied before the first Take, since those calls move data and size on; a failure message
    // needs the whole input.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto min = Take<std::int32_t>(data, size);
    const auto max = Take<std::int32_t>(data, size);
    const auto value = Take<std::int32_t>(data, size);
    const auto standard = Take<std::int32_t>(data, size);

    // One log is shared by all the fakes, so the track's writes can be picked out of it after the
    // run.
    auto log = std::make_shared<kyr710::test_support::FakeCallLog>();
    auto hardware = platform::makeCom<kyr710::test_support::FakeHardware>(log);
    Device collimator = hardware->Item(mavik::kCollimatorInterface, "A_VIS");
    collimator->values["strServoName"] = V(std::string("A_VIS"));
    collimator->values["lMinValue"] = V(min);
    collimator->values["lMaxValue"] = V(max);
    collimator->values["lValue"] = V(value);
    collimator->values["lDefaultValue"] = V(standard);
    collimator->values["bIsBusy"] = V(std::int16_t{0});
    for (const char* name : {"A_VIS", "PH1Z"}) {
        Device servo = hardware->Item(mavik::kServoInterface, name);
        servo->values["bIsBusy"] = V(std::int16_t{0});
        servo->values["lValue"] = V(std::int32_t{0});
    }
    hardware->Item(mavik::kPhotoDetectorInterface, "Pmt1")->values["bOn"] = V(std::int16_t{1});
    Device document = platform::makeCom<kyr710::test_support::FakeDevice>(log, "Mavik", kMavikRows);
    document->values["lBootMode"] = V(std::int32_t{1});
    Device track = platform::makeCom<kyr710::test_support::FakeDevice>(log, "Track",
                                                                       kyr7vba::IOstraTrack::kRows);
    track->values["Collimator1"] = V(std::string("A_VIS"));
    track->values["Collimator2"] = V(std::string("A_VIS"));
    Device recording = platform::makeCom<kyr710::test_support::FakeDevice>(
        log, "Recording", kyr7vba::IOstraRecording::kRows);
    recording->values["TrackCount"] = V(std::int32_t{1});
    // Whatever index is asked for, the one track comes back. The second argument is set to -1 only
    // when the caller passed it by reference.
    recording->handlers["TrackObjectByIndex"] = [&](std::span<V> args) {
        if (args.size() > 1 && args[1].isByRef())
            args[1].deref() = V(std::int16_t{-1});
        return V(kyr710::Object(track));
    };

    kyr710::ShellState state;
    state.hardwareObjects = kyr710::Object(hardware);
    state.mavikDocument = kyr710::Object(document);
    state.recording = kyr710::Object(recording);
    QuietUi ui;
    kyr710::Tools tools(state, ui);
    kyr710::AdminPanelShared shared(tools);
    QuietHost host;
    {
        // The panel lives in its own block, so it is gone before the log is read, and anything it
        // writes while closing is checked too. The host is declared outside because the panel is
        // given its address.
        kyr710::CollimatorPanelModel panel(state, shared);
        panel.SetHost(&host);
        panel.InitCollimators();
        panel.Choose(kyr710::Object(collimator));
        // Each pass takes at least the operation byte, so the loop ends. A cut-off last step still
        // runs, with its number padded with zeros.
        while (size > 0) {
            const auto operation = Take<std::uint8_t>(data, size);
            const auto number = Take<double>(data, size);
            std::int32_t low = 0;
            std::memcpy(&low, &number, sizeof low);
            // Operation bytes wrap round: 13 % 6 is 1, an A_VIS event, and 11 % 6 is 5, which
            // falls to the default and changes the busy answer for the steps that follow.
            switch (operation % 6) {
            case 0:
                panel.SliderChanged(number);
                break;
            case 1:
                panel.Update(1, "A_VIS", V(low));
                break;
            case 2:
                panel.Update(1, "PH1Z", V(number));
                break;
            case 3:
                panel.MoveToDefault();
                break;
            case 4:
                panel.MoveToPreadjust();
                break;
            default:
                collimator->values["bIsBusy"] = V(static_cast<std::int16_t>(low & 1));
                break;
            }
        }
    }
    // The limits may arrive reversed: lMinValue 100 with lMaxValue -50 allows -50 to 100.
    const std::int32_t lowest = std::min(min, max);
    const std::int32_t highest = std::max(min, max);
    for (const auto& call : *log) {
        if (call.object != "Track" || call.kind != platform::InvokeKind::PropertyPut)
            continue;
        // The value put is the last argument. One that does not convert to a 32-bit integer fails
        // the check as well.
        const auto written = call.args.back().toI4();
        FUZZ_CHECK(written && *written >= lowest && *written <= highest,
                   escaped(input) + " wrote " + call.args.back().toString().valueOr("?"));
    }
    // Logged arguments can hold references to objects, and the fakes were handed this same log;
    // emptying it lets go of them.
    log->clear();
    return 0;
}
