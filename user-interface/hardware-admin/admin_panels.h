// The panels of the administration form's tabs, one model per panel that exists, an empty panel
// for each tab whose panel is still to come.
#pragma once

#include <user-interface/hardware-admin/collimator_panel_model.h>
#include <user-interface/hardware-admin/dac_panel_model.h>
#include <user-interface/hardware-admin/dio_panel_model.h>
#include <user-interface/hardware-admin/filter_set_panel_model.h>
#include <user-interface/hardware-admin/fine_z_panel_model.h>
#include <user-interface/hardware-admin/firmware_params_panel_model.h>
#include <user-interface/hardware-admin/focus_panel_model.h>
#include <user-interface/hardware-admin/hardware_admin_form_model.h>
#include <user-interface/hardware-admin/integrator_panel_model.h>
#include <user-interface/hardware-admin/interfaces_panel_model.h>
#include <user-interface/hardware-admin/lamp_panel_model.h>
#include <user-interface/hardware-admin/laser_lines_panel_model.h>
#include <user-interface/hardware-admin/laser_panel_model.h>
#include <user-interface/hardware-admin/objective_revolver_panel_model.h>
#include <user-interface/hardware-admin/pinhole_panel_model.h>
#include <user-interface/hardware-admin/pmt_panel_model.h>
#include <user-interface/hardware-admin/servo_panel_model.h>
#include <user-interface/hardware-admin/shutter_panel_model.h>
#include <user-interface/hardware-admin/stage_panel_model.h>
#include <user-interface/hardware-admin/status_panel_model.h>
#include <user-interface/hardware-admin/switch_panel_model.h>

namespace kyr710 {

// Owns one panel model for each tab of the administration form and hands the form a table of
// pointers to them. All models are built on the same AdminPanelShared, so a ready flag cleared by
// one is seen by the others, and those that need program state also get the ShellState. Table()
// maps tab indices to the members, and the form reaches the models through the IAdminPanel
// interface. The pointers own nothing, so this object has to outlive every table it gave out.
class AdminPanels {
public:
    // The models are built in the order the members are declared below, whatever the order of this
    // list, so keep the two alike when adding a panel. Both arguments are handed on to the models
    // by reference and have to outlive them.
    AdminPanels(ShellState& state, AdminPanelShared& shared)
        : filterSet(shared), servo(shared), pinhole(state, shared), laser(shared), pmt(shared),
          objectiveRevolver(shared), fineZ(shared), stage(state, shared), focus(state, shared),
          collimator(state, shared), dac(shared), dio(shared), switches(shared), shutter(shared),
          laserLines(shared), lamp(state, shared), status(shared), interfaces(state, shared),
          integrators(state, shared), firmwareParams(shared) {}
    // Table() gives out the addresses of the members, and a copy would have other addresses.
    // Deleting the copy operations also keeps the compiler from supplying moves, so the models
    // stay where they were built.
    AdminPanels(const AdminPanels&) = delete;
    AdminPanels& operator=(const AdminPanels&) = delete;

    // The panel of each tab, by index.
    HardwareAdminFormModel::Panels Table();

    FilterSetPanelModel filterSet;
    ServoPanelModel servo;
    PinholePanelModel pinhole;
    LaserPanelModel laser;
    PmtPanelModel pmt;
    ObjectiveRevolverPanelModel objectiveRevolver;
    FineZPanelModel fineZ;
    StagePanelModel stage;
    FocusPanelModel focus;
    CollimatorPanelModel collimator;
    DacPanelModel dac;
    DioPanelModel dio;
    SwitchPanelModel switches;
    ShutterPanelModel shutter;
    LaserLinesPanelModel laserLines;
    LampPanelModel lamp;
    StatusPanelModel status;
    InterfacesPanelModel interfaces;
    IntegratorPanelModel integrators;
    FirmwareParamsPanelModel firmwareParams;

private:
    // Declared after the models and handed out by address like them; it keeps no state, so one
    // instance can stand in several slots at once.
    EmptyPanel m_empty;
};

// Slots follow AdminTab, not the member order above: fineZ is the seventh member, yet
// TabIndex(AdminTab::ZDR) is 18, so its pointer goes to slot 18. Each call builds a new table that
// points at the same models.
inline HardwareAdminFormModel::Panels AdminPanels::Table() {
    HardwareAdminFormModel::Panels panels{};
    // Filling every slot first means a tab added without an assignment below gets a panel that
    // ignores its calls instead of a null pointer.
    panels.fill(&m_empty);
    panels[TabIndex(AdminTab::FilterSet)] = &filterSet;
    panels[TabIndex(AdminTab::Servo)] = &servo;
    panels[TabIndex(AdminTab::Pinhole)] = &pinhole;
    panels[TabIndex(AdminTab::Laser)] = &laser;
    panels[TabIndex(AdminTab::PMTs)] = &pmt;
    panels[TabIndex(AdminTab::ObjRevolver)] = &objectiveRevolver;
    panels[TabIndex(AdminTab::ZDR)] = &fineZ;
    panels[TabIndex(AdminTab::Stage)] = &stage;
    panels[TabIndex(AdminTab::Focus)] = &focus;
    panels[TabIndex(AdminTab::Collimator)] = &collimator;
    panels[TabIndex(AdminTab::DACs)] = &dac;
    panels[TabIndex(AdminTab::DIOs)] = &dio;
    panels[TabIndex(AdminTab::Switches)] = &switches;
    panels[TabIndex(AdminTab::Shutters)] = &shutter;
    panels[TabIndex(AdminTab::LaserLines)] = &laserLines;
    panels[TabIndex(AdminTab::Lamp)] = &lamp;
    panels[TabIndex(AdminTab::Status)] = &status;
    panels[TabIndex(AdminTab::Interfaces)] = &interfaces;
    panels[TabIndex(AdminTab::Integrators)] = &integrators;
    panels[TabIndex(AdminTab::Firmware)] = &firmwareParams;
    return panels;
}

} // namespace kyr710
