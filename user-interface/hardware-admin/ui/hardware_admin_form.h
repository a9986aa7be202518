// HardwareAdminForm: "HardwareAdmin", the maintenance window with one tab per hardware kind of the
// hardware program, over its model (hardware_admin_form_model.h). The tabs stand in rows of five
// above the pages; a tab without objects is greyed and cannot be chosen. On every page the frame
// "Object" (the description chooser and the summary) and the frame "Status" surround the tab's
// panel; the tabs whose panel comes later show an empty panel. Timer1 ticks once a second while
// the model has it on. After Load, HasHardware() says whether the window may be shown; without
// any hardware the caller unloads it unseen. User-interface thread only.
#pragma once

#include <user-interface/hardware-admin/admin_panels.h>
#include <user-interface/hardware-admin/hardware_admin_form_model.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/forms/tab_pages.h>
#include <platform/ui/pack_controls.h>

#include <QTimer>

#include <array>

namespace kyr710 {

class ShellForms;
class AdminPanelWidget;
class CollimatorPanel;
class DacPanel;
class DioPanel;
class FilterSetPanel;
class FirmwareParamsPanel;
class FocusPanel;
class InterfacesPanel;
class IntegratorPanel;
class LampPanel;
class LaserLinesPanel;
class LaserPanel;
class PinholePanel;
class PmtPanel;
class ServoPanel;
class ShutterPanel;
class SwitchPanel;
class ObjectiveRevolverPanel;
class FineZPanel;
class StagePanel;
class StatusPanel;
class TabRows;

class HardwareAdminForm : public platform::Form, private IHardwareAdminView {
    Q_OBJECT
public:
    HardwareAdminForm(ShellForms& forms, AdminPanelShared& shared);
    ~HardwareAdminForm() override;

    bool HasHardware() const { return m_hasHardware; }
    // The property-event entry: object name, sub-code, value.
    void Update(const std::string& objectName, std::int32_t subCode,
                const platform::Variant& value);
    HardwareAdminFormModel& Model() { return m_model; }
    AdminPanels& PanelModels() { return m_panelModels; }

    platform::TabPages* SSTab1;
    TabRows* TabRow;
    platform::PackFrame* ObjectFrame;
    platform::ComboBox* NameCmb;
    platform::TextBox* Summary;
    platform::PackFrame* StatusFrame;
    platform::TextBox* Status;
    platform::PackButton* CommandClose;
    QTimer* Timer1;
    FilterSetPanel* User_Filterset1;
    ServoPanel* User_Servo1;
    ObjectiveRevolverPanel* User_ObjRev1;
    FineZPanel* User_Zdr1;
    LaserPanel* User_Laser1;
    PmtPanel* User_PMT1;
    PinholePanel* User_Pinhole1;
    StagePanel* User_Stage1;
    FocusPanel* User_Focus1;
    CollimatorPanel* User_Collimator1;
    DacPanel* User_DAC1;
    DioPanel* User_DIO1;
    SwitchPanel* User_Switch1;
    ShutterPanel* User_Shutter1;
    LaserLinesPanel* User_LaserLines1;
    LampPanel* User_Lamp1;
    StatusPanel* User_Status1;
    InterfacesPanel* User_Interfaces1;
    IntegratorPanel* User_Integrators1;
    FirmwareParamsPanel* User_FirmwareParams1;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;

private:
    // IHardwareAdminView
    void SetTimerEnabled(bool enabled) override;
    void DoEvents() override;
    void MessageBox(const std::string& text) override;
    void Changed() override;

    void BuildPages();
    void Close();

    ShellForms& m_forms;
    AdminPanels m_panelModels;
    HardwareAdminFormModel m_model;
    bool m_hasHardware = false;
    int m_drawing = 0;
};

} // namespace kyr710
