// BootCom ("Reboot Components") without its window: the reset of the scanning module through the
// controller's CAN link "CANI", the zoom and the rotation of the current recording typed in two
// fields, and the reload of the objective revolver from the database.
//
// A typed zoom or rotation is taken only by Enter, and only when it is a finite number: any other
// text is refused with a box and the fields show what the recording holds. After each change the
// fields show what the recording stored, so a value the recording limited shows as kept. The
// window holds the revolver and the link from Load to Unload. A reset that is still waiting for
// the link when a second click comes ignores the second one. User-interface thread only.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>
#include <user-interface/shell/shell_state.h>

#include <hardware-control/interface/family_interface.h>

#include <functional>
#include <string>

namespace kyr710 {

class BootComModel {
public:
    // The texts of EdZoom and EdRotation.
    struct Display {
        std::string zoom;
        std::string rotation;
    };

    BootComModel(ShellState& state, AdminPanelShared& shared);

    // Sets the open flag, shows zoom and rotation and keeps the revolver and the CAN link.
    void Load();
    // Lets the revolver and the link go and clears the open flag.
    void Unload();
    // EdZoom := the recording's ZoomX, EdRotation := its Rotation.
    void ShowZoomAndRotation();

    // ---- what a person does ----
    void ResetSCA_Click();
    // Enter in EdZoom or EdRotation with the text the field holds.
    void EdZoomEnter(const std::string& text);
    void EdRotationEnter(const std::string& text);
    // "1" and "0".
    void Cmd1to1_Click();
    void CmdZeroRotation_Click();
    // "Reload Objectives from DB".
    void ObjBoot_Click();

    const Display& Shown() const { return m_display; }
    // The window that draws the fields: called whenever they are shown anew.
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }
    bool Resetting() const { return m_resetting; }

private:
    // The item of a collection of the hardware object, or nothing when there is none.
    template <const platform::MemberInfo& Collection, const platform::MemberInfo& Item, class Key>
    Object ItemOf(const mavik::FamilyInterface& family, const Key& key);
    // Runs a change of the recording; a failed call shows the shell's error box.
    template <class Action>
    void ChangeRecording(const char* what, const Action& action);

    ShellState& m_state;
    AdminPanelShared& m_shared;
    Object m_revolver;
    Object m_can;
    Display m_display;
    std::function<void()> m_changed;
    bool m_resetting = false;
};

} // namespace kyr710
