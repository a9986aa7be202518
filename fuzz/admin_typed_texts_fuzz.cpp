// Fuzz target: what a person types into the interface panel's command and the reboot window's zoom
// field.
//
// Input: one byte choosing the field (even: the command, odd: the zoom), then the typed text.
// What must hold for the command: it goes out, whole and exactly as typed, exactly when it holds
// no C0 control, DEL or UTF-8 C1 control; otherwise nothing is sent and one box says why. For the
// zoom: either both directions are set to one finite value and no box shows, or nothing is set and
// one box shows; the field then shows what the recording holds.
#include "counting_shell_ui.h"
#include "fuzz_check.h"

#include <user-interface/hardware-admin/boot_com_model.h>
#include <user-interface/hardware-admin/interfaces_panel_model.h>
#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>
#include <user-interface/shell/tools.h>

#include <automation/interface/ostra_recording_object_rows.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using kyrfuzz::escaped;
using V = platform::Variant;

// The reference: a byte a device's parser would take as the end of a command or as a control.
bool HoldsControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F)
            return true;
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F)
                return true;
        }
    }
    return false;
}

void Command(const std::string& text) {
    auto log = std::make_shared<kyr710::test_support::FakeCallLog>();
    auto link = platform::makeCom<kyr710::test_support::FakeDevice>(
        log, "CANI", mavik::kInterfacesInterface.rows);
    kyr710::ShellState state;
    state.bootMode = 1;
    kyrfuzz::CountingShellUi ui;
    kyr710::Tools tools(state, ui);
    kyr710::AdminPanelShared shared(tools);
    kyr710::InterfacesPanelModel panel(state, shared);
    panel.Choose({kyr710::Object(link), "CANI"});
    log->clear();
    panel.EditCommand(text);
    panel.Send_Click();
    const bool refused = HoldsControl(text);
    FUZZ_CHECK(log->size() == (refused ? 0u : 1u), escaped(text));
    FUZZ_CHECK(ui.errors == 0 && ui.infos == (refused ? 1 : 0), escaped(text));
    if (!refused)
        FUZZ_CHECK(log->front().args.at(0) == V(text), escaped(text));
    FUZZ_CHECK(panel.Idle(), escaped(text));
}

void Zoom(const std::string& text) {
    auto log = std::make_shared<kyr710::test_support::FakeCallLog>();
    auto recording = platform::makeCom<kyr710::test_support::FakeDevice>(
        log, "Recording", kyr7vba::IOstraRecording::kRows);
    recording->values["ZoomX"] = V(2.0);
    recording->values["ZoomY"] = V(2.0);
    recording->values["Rotation"] = V(0.0);
    kyr710::ShellState state;
    state.recording = kyr710::Object(recording);
    kyrfuzz::CountingShellUi ui;
    kyr710::Tools tools(state, ui);
    kyr710::AdminPanelShared shared(tools);
    kyr710::BootComModel model(state, shared);
    model.Load();
    log->clear();
    model.EdZoomEnter(text);
    int writes = 0;
    for (const auto& call : *log)
        writes += call.kind == platform::InvokeKind::PropertyPut ? 1 : 0;
    const double x = recording->values["ZoomX"].toR8().valueOr(NAN);
    const double y = recording->values["ZoomY"].toR8().valueOr(NAN);
    FUZZ_CHECK(std::isfinite(x) && x == y, escaped(text));
    FUZZ_CHECK(ui.errors == 0 &&
                   ((writes == 2 && ui.infos == 0) || (writes == 0 && ui.infos == 1 && x == 2.0)),
               escaped(text));
    FUZZ_CHECK(model.Shown().zoom == kyr710::FieldText(x), escaped(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        Command(text);
    else
        Zoom(text);
    return 0;
}
