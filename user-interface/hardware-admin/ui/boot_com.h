// BootCom: "Reboot Components", the maintenance window over its model (boot_com_model.h): the
// reset of the scanning module, the zoom and the rotation of the current recording, each taken
// by Enter in its field or set by its button, and the reload of the objectives from the
// database. The expert main window opens it behind the maintenance password and hides it when
// expert mode ends. User-interface thread only.
#pragma once

#include <user-interface/hardware-admin/boot_com_model.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

namespace kyr710 {

class ShellForms;

class BootCom : public platform::Form {
    Q_OBJECT
public:
    BootCom(ShellForms& forms, AdminPanelShared& shared);

    BootComModel& Model() { return m_model; }
    // EdZoom and EdRotation show the recording's values.
    void ShowZoomAndRotation();

    platform::PackFrame* Frame1;
    platform::PackButton* ResetSCA;
    platform::Label* Label2;
    platform::TextBox* EdZoom;
    platform::PackButton* Cmd1to1;
    platform::Label* LRotation;
    platform::TextBox* EdRotation;
    platform::PackButton* CmdZeroRotation;
    platform::PackButton* ObjBoot;
    platform::PackButton* Close;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onDeactivate() override;

private:
    void Refresh();

    ShellForms& m_forms;
    BootComModel m_model;
};

} // namespace kyr710
