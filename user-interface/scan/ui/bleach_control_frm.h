// BleachControlFrm: "Bleach Control", where the user edits the current recording's bleach track
// and bleaches: the number of bleach iterations, whether the bleach runs after a scan number and
// which, the track's input and output triggers, its laser lines (the hosted laser-line panel),
// the bleach regions (the data server's region dialog), named bleach settings, and buttons that
// bleach at once and stop. Every control writes the bleach track at once; the form holds only
// the track, fetched anew at every refresh. Without a bleach track every edit beeps and changes
// nothing. The rules are in bleach_control_model.h.
//
// States: not loaded --load--> loaded, hidden or shown; "Close" unloads it. Property events reach
// it whether or not it is shown. User-interface thread only.
#pragma once

#include <user-interface/scan/scan_fkt.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

namespace kyr710 {

class ShellForms;
class User_MavikAOM;
struct FullEvent;

class BleachControlFrm : public platform::Form {
    Q_OBJECT
public:
    BleachControlFrm(ShellForms& forms, ScanFkt& scanFkt);

    // ---- called by the dispatch ----
    void DisplayAllData();
    void DisplayBleachButton();
    void Update(const FullEvent& event);

    const Object& BleachTrack() const { return m_track; }

    // The controls, named as the form's design names them.
    platform::PackButton* CmdClose;
    platform::PackButton* CmdBleachNow;
    platform::PackButton* CmdStop;
    platform::PackFrame* DisplayFrame;
    platform::ComboBox* CbSetupList;
    platform::PackButton* CmdApply;
    platform::PackButton* CmdStore;
    platform::PackButton* CmdDelete;
    platform::CheckBox* CbIsBleachAfterScanNumber;
    platform::TextBox* EdBeachScanNumber;
    platform::ComboBox* CbBleachTriggerIn;
    platform::ComboBox* CbBleachTriggerOut;
    platform::PackFrame* Frame1;
    platform::TextBox* EdBleachScans;
    platform::PackButton* CmdBleachRoiEdit;
    platform::PackFrame* ExcitationFrame;
    User_MavikAOM* User_MavikAOM1;
    platform::PackButton* CmdLaser;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    void BuildControls();
    void Wire();
    void FillTriggerLists();
    void FillSettingList();
    void DisplayBleachAfterScanNumber();
    void ShowTrigger(platform::ComboBox& list, const std::string& name);
    // Enter in a number field, or leaving it.
    void OnNumberField(platform::TextBox& field);
    void FetchBleachTrack();
    void Beep();

    ShellForms& m_forms;
    ScanFkt& m_scanFkt;
    Object m_track;
    int m_refreshing = 0;
};

} // namespace kyr710
