// The component reboot window's actions.
#include <user-interface/hardware-admin/boot_com_model.h>

#include <user-interface/hardware-admin/admin_tabs.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/tools.h>

#include <automation/interface/ostra_recording_object_rows.h>

#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/interfaces_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>

#include <optional>

namespace kyr710 {
namespace {

using kyr7vba::IOstraRecording;
using mavik::IInterfaces;
using RevolverCommon = mavik::FamilyCommonRows<mavik::kObjRevIds>;

// Drives the reboot window: it resets the scanning module, reloads the objective revolver, and
// edits the zoom and rotation of the current recording. Load() fetches the revolver and the link
// once, the buttons use these kept objects, and Unload() lets them go, so the clicks belong
// between the two. Edits go straight to the recording in the shell state and are read back from
// it, so the fields show what it holds, not what was typed.
constexpr const char* kCanLinkName = "CANI";
// Resets the scanning module; the link holds its periodic update off meanwhile.
constexpr const char* kResetCommand = "CI68,0";
constexpr const char* kZoomRefused = "Zoom must be a number";
constexpr const char* kRotationRefused = "Rotation must be a number";

// Quotes the typed text back to the user: "abc" is shown in quotes, followed by the note that
// nothing was changed.
std::string Refused(const std::string& text) {
    return "\"" + text + "\" is not a finite number; the recording keeps its value.";
}

} // namespace

BootComModel::BootComModel(ShellState& state, AdminPanelShared& shared)
    : m_state(state), m_shared(shared) {}

void BootComModel::Load() {
    // The flag in the shell state marks the window as open until Unload() clears it.
    m_state.open.bootCom = true;
    ShowZoomAndRotation();
    // A system without either part keeps the window; its button then reports the missing part.
    m_revolver = ItemOf<mavik::IHardware::pObjectiveRevolvers, RevolverCommon::pItem>(
        mavik::kObjRevInterface, std::int32_t{0});
    m_can = ItemOf<mavik::IHardware::pInterfaces, IInterfaces::Common::pItem>(
        mavik::kInterfacesInterface, std::string(kCanLinkName));
}

// Fetches one item in two steps, the collection from the hardware object and then the item by its
// key: the index 0 for the revolver, the name for the link. A null collection skips the second
// step, and a failed call is swallowed, so either way the caller gets an empty Object and Load()
// carries on.
template <const platform::MemberInfo& Collection, const platform::MemberInfo& Item, class Key>
Object BootComModel::ItemOf(const mavik::FamilyInterface& family, const Key& key) {
    Object item;
    (void)EndsSilently([&] {
        const ClassCalls hardware(m_shared.names, kHardwareClass);
        const ClassCalls items(m_shared.names, family.interfaceName);
        if (const Object collection = hardware.Call<Collection>(m_state.hardwareObjects))
            item = items.Call<Item>(collection, key);
    });
    return item;
}

// Releases both hardware objects, so the window keeps no hold on them while closed; Load() has to
// run again before the buttons have their parts.
void BootComModel::Unload() {
    m_revolver.reset();
    m_can.reset();
    m_state.open.bootCom = false;
}

void BootComModel::ShowZoomAndRotation() {
    // Without a recording (logged out) the fields keep what they showed.
    (void)EndsSilently([&] {
        // Both values are read before either field is written. If the second read fails, zoom and
        // rotation both keep their old texts instead of showing one new and one old value.
        const double zoom = Call<IOstraRecording::ZoomX>(m_state.recording);
        const double rotation = Call<IOstraRecording::Rotation>(m_state.recording);
        m_display.zoom = FieldText(zoom);
        m_display.rotation = FieldText(rotation);
    });
    // Runs after a failed read too, so the window is redrawn either way.
    if (m_changed)
        m_changed();
}

// Shared path of the recording edits: run the change, show a failed call in the error box under
// the control's name, then read the recording again. The read-back comes after success and failure
// alike, so a refused value does not stay in the field.
template <class Action>
void BootComModel::ChangeRecording(const char* what, const Action& action) {
    try {
        action();
    } catch (const platform::DispatchException& error) {
        m_shared.tools.ShowErrorMessage(what, error.description());
    }
    ShowZoomAndRotation();
}

void BootComModel::ResetSCA_Click() {
    // A click that comes while the link still holds the first one's update pause is the same
    // request again.
    if (m_resetting)
        return;
    // Set before the link is called, because a second click can arrive while that call is still
    // running.
    m_resetting = true;
    // Clears the mark on every way out, including an exception the handler below does not catch;
    // otherwise later clicks would be ignored.
    struct Done {
        bool& resetting;
        ~Done() { resetting = false; }
    } const done{m_resetting};
    try {
        // An exception from the call ends in a beep and a trace text, not in an error box as with
        // the recording edits.
        const ClassCalls links(m_shared.names, mavik::kInterfacesInterface.interfaceName);
        // The hardware program reports a failure of the link itself.
        (void)links.Call<IInterfaces::bSendCmd>(m_can, std::string(kResetCommand));
    } catch (const platform::DispatchException& error) {
        m_shared.tools.BeepIfEnabled();
        m_shared.tools.TraceText(std::string("ResetSCA: ") + error.description());
    }
}

// Text such as "abc" gives no number, so the recording is left alone and the user is told why. "2"
// writes 2.0 to ZoomX and ZoomY.
void BootComModel::EdZoomEnter(const std::string& text) {
    const std::optional<double> zoom = TypedNumber(text);
    if (!zoom) {
        // Refreshed ahead of the message, so the field is already back at the recording's value
        // when the refusal appears.
        ShowZoomAndRotation();
        m_shared.tools.ShowInfoMessage(kZoomRefused, Refused(text));
        return;
    }
    ChangeRecording("EdZoom", [&] {
        // One field stands for both axes, so both are written; the read-back afterwards takes
        // ZoomX alone.
        Put<IOstraRecording::ZoomX>(m_state.recording, *zoom);
        Put<IOstraRecording::ZoomY>(m_state.recording, *zoom);
    });
}

// Follows the steps of the zoom entry, but with a single value to write. Only finiteness is
// checked here, not a range of angles.
void BootComModel::EdRotationEnter(const std::string& text) {
    const std::optional<double> rotation = TypedNumber(text);
    if (!rotation) {
        ShowZoomAndRotation();
        m_shared.tools.ShowInfoMessage(kRotationRefused, Refused(text));
        return;
    }
    ChangeRecording("EdRotation",
                    [&] { Put<IOstraRecording::Rotation>(m_state.recording, *rotation); });
}

// Needs no check of typed text, as the value is fixed; zoom 1 goes to both axes, and rotation is
// left as it is.
void BootComModel::Cmd1to1_Click() {
    ChangeRecording("Cmd1to1", [&] {
        Put<IOstraRecording::ZoomX>(m_state.recording, 1.0);
        Put<IOstraRecording::ZoomY>(m_state.recording, 1.0);
    });
}

void BootComModel::CmdZeroRotation_Click() {
    ChangeRecording("CmdZeroRotation",
                    [&] { Put<IOstraRecording::Rotation>(m_state.recording, 0.0); });
}

// Acts on the revolver kept by Load(), and unlike the scanner reset gives no beep or trace text
// when the call fails.
void BootComModel::ObjBoot_Click() {
    // Every failure of the reload is ignored: the hardware program reports its own.
    (void)EndsSilently([&] {
        const ClassCalls revolvers(m_shared.names, mavik::kObjRevInterface.interfaceName);
        (void)revolvers.Call<RevolverCommon::bRebootAll>(m_revolver);
    });
}

} // namespace kyr710
