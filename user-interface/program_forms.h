// ProgramForms: the program's forms as the shell's dispatch and main windows reach them: the
// expert main window's status dialog, recently used databases and tube-slider display, the scan
// procedures (ScanFkt, Blende) and the default instances of the acquisition forms (Scan Control
// with its Optical Slice form, configuration, time series, bleach) and of the scan controller's
// maintenance forms, which a call made whether or not a form is open loads hidden, and the hardware
// administration window and the component reboot window behind the maintenance password, the dye
// window, the pinhole and
// collimator window (shown modal), and the guided mode, to
// which the dispatch hands its events in routine mode. A form that is not part of the program yet
// (the other stands, ...) is skipped as a closed form is, and never shown.
// User-interface thread only.
#pragma once

#include <user-interface/configuration/ui/beam_path_control.h>
#include <user-interface/configuration/ui/brevanto_frm.h>
#include <user-interface/configuration/ui/dye_db_display.h>
#include <user-interface/configuration/ui/favourite_objectives.h>
#include <user-interface/configuration/ui/new_objective.h>
#include <user-interface/configuration/ui/objective_control_form.h>
#include <user-interface/configuration/ui/pinhole_collimator_form.h>
#include <user-interface/configuration/ui/quintelo_frm.h>
#include <user-interface/configuration/ui/tallorin_frm.h>
#include <user-interface/guided/ui/guided_forms.h>
#include <user-interface/hardware-admin/admin_panel.h>
#include <user-interface/hardware-admin/ui/boot_com.h>
#include <user-interface/hardware-admin/ui/hardware_admin_form.h>
#include <user-interface/scan/blende.h>
#include <user-interface/scan/scan_fkt.h>
#include <user-interface/scan/ui/auto_bc.h>
#include <user-interface/scan/ui/bleach_control_frm.h>
#include <user-interface/scan/ui/noodle_calib.h>
#include <user-interface/scan/ui/scan_control.h>
#include <user-interface/scan/ui/time_control_frm.h>
#include <user-interface/scan/ui/z_interval_display.h>
#include <user-interface/shell/event_forms.h>

#include <platform/ui/forms/form_slot.h>

namespace kyr710 {

class ShellForms;

class ProgramForms final : public IEventForms, public IScanWindows {
public:
    explicit ProgramForms(ShellForms& forms);

    bool IsVisible(EventForm form) override;
    void DisplayAllData(EventForm form) override;
    void Update(EventForm form, const FullEvent& event) override;
    void DisplayBleachButton(EventForm form) override;
    void CalculatePanZoomDisplay() override;
    void CalculateNewLineScan() override;
    void CalculateNewCutLine() override;
    void CalculateNewZRange() override;
    void CropSelect() override;
    void DisplayRoiState(std::int16_t state) override;
    void DisplayTimeMode() override;
    void DisplayNoodle() override;
    void DisplayStatus(bool show) override;
    void FillMacroFrame() override;
    void FillMruDatabaseMenu() override;
    void ShowStandForm() override;
    void ShowHardwareAdminForm() override;
    void ShowFormNormal(EventForm form) override;
    void UpdatePositionsFromEvent(const FullEvent& event) override;
    void OnStopScanEvent() override;
    void GuidedSystemEvent(std::int32_t code, const platform::Variant& value) override;
    void GuidedFullSystemEvent(const FullEvent& event) override;
    void ShowFormModal(EventForm form) override;
    void CloseChildForm(EventForm form) override;
    void DisplayCycleDelay() override;

    // IScanWindows
    void DoEvents() override;
    void UpdataDisplayMode() override;

    ScanFkt& ScanFunctions() { return m_scanFkt; }
    GuidedForms& Guided() { return m_guided; }
    Blende& BlendeFunctions() { return m_blende; }

private:
    // Loads the administration form and shows it; without any hardware it is unloaded unseen.
    void ShowAdminForm();

    ShellForms& m_forms;
    ScanFkt m_scanFkt;
    Blende m_blende;
    // What the administration form's panels share, for the program's life.
    AdminPanelShared m_adminShared;
    // The guided mode, for the program's life.
    GuidedForms m_guided;
    // The objective control form's position records, which its loads keep.
    ParfocalRecords m_parfocalRecords{};

public:
    // After the modules the forms use.
    platform::FormSlot<ScanControl> scanControl;
    platform::FormSlot<BeamPathControl> beamPathControl;
    platform::FormSlot<TimeControlFrm> timeControlFrm;
    platform::FormSlot<BleachControlFrm> bleachControlFrm;
    platform::FormSlot<AutoBC> autoBC;
    platform::FormSlot<NoodleCalib> noodleCalib;
    platform::FormSlot<ZIntervalDisplay> zIntervalDisplay;
    platform::FormSlot<HardwareAdminForm> hardwareAdminForm;
    platform::FormSlot<BootCom> bootCom;
    platform::FormSlot<DyeDBDisplay> dyeDBDisplay;
    platform::FormSlot<BrevantoFrm> brevantoFrm;
    platform::FormSlot<PinholeCollimatorForm> pinholeCollimatorForm;
    platform::FormSlot<TallorinFrm> tallorinFrm;
    platform::FormSlot<QuinteloFrm> quinteloFrm;
    platform::FormSlot<ObjectiveControlForm> objectiveControlForm;
    platform::FormSlot<FavouriteObjectives> favouriteObjectives;
    platform::FormSlot<NewObjective> newObjective;
};

} // namespace kyr710
