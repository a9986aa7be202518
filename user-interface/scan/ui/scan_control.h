// ScanControl: "Scan Control", the editor of the current recording's acquisition parameters and
// the place where the user starts scans. Every change of a control is written to the recording
// at once. It shows one of three pages (scan geometry, channels, z-stack) below the scan-mode
// selectors, and the column of scan buttons beside them, whose layout follows the z-stack option.
//
// This form holds its frame, the mode selectors and the page switch, the full refresh, the
// scan-mode display and selection, the objective selection, the property-event handler, the
// scan buttons with the automatic brightness and contrast run, and its load, activation and
// unload. The controls of the pages (frame size, speed, averaging, data depth, direction and
// correction; zoom and offset; channels; the z-stack settings) stand as empty frames, and the
// procedures that refresh them do nothing yet.
//
// States: not loaded --load (the dispatch's first event, or a show)--> loaded, hidden or shown;
// "Close" only hides it (the dispatch keeps refreshing it); unload ends it. The form's own
// refreshes set controls whose change events would write the recording back: those events are
// ignored while a refresh runs. User-interface thread only.
#pragma once

#include <user-interface/scan/blende.h>
#include <user-interface/scan/scan_fkt.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <map>
#include <string>

namespace platform {
class TabPages;
}

namespace kyr710 {

class ShellForms;
struct FullEvent;

class ScanControl : public platform::Form {
    Q_OBJECT
public:
    ScanControl(ShellForms& forms, ScanFkt& scanFkt, Blende& blende);

    // ---- called by the dispatch, the main windows and the other scan forms ----
    void DisplayAllData();
    void UpdataDisplayMode();
    void Update(const FullEvent& event);
    void DisplayNoodle();
    void ZInfoPosUpdate();
    void PrepareForMarkFirstLastScan();
    void CmdAutoBC_Click();
    // The procedures of the pages still to come: nothing yet.
    void CalculatePanZoomDisplay() {}
    void CalculateNewLineScan() {}
    void CalculateNewCutLine() {}
    void CalculateNewZRange() {}
    void CropSelect() {}
    void DisplayRoiState(std::int16_t /*state*/) {}
    void DisplayTimeMode() {}

    // ---- the page switch and the scan mode ----
    // Shows page `index` (1 to 3); the z-stack page falls back to the channel page while the
    // z-stack option is off, and `index` says so.
    void SelectDisplayMode(int& index);
    void DisplayScanMode();
    void ApplyScanMode();
    int DisplayMode() const { return m_displayMode; }

    // ---- objectives ----
    void FillObjectives();
    void DisplayObjective();

    // The control of that name (a scan button, a page, a selector ...), or null.
    QWidget* Control(const std::string& name) const;

    platform::ControlArray<platform::PackRadio> RbDisplayMode;
    platform::ControlArray<platform::PackRadio> RbMode;
    platform::ControlArray<platform::PackFrame> DisplayFrame;
    platform::ControlArray<platform::PackRadio> ObObjective;
    platform::PackOptionButton* ObZMode;
    platform::PackOptionButton* ObUseRois;
    platform::PackOptionButton* ObOnTheFly;
    platform::PackOptionButton* ObOnTheFly2;
    platform::ComboBox* ObjectivesCmb;
    platform::PackSlider* SlIntTime;
    platform::PackSlider* SlDDSKorrX;
    platform::PackSlider* SlDDSKorrY;
    platform::PackRadio* ScanDirection1;
    platform::Label* LPosZInfo;
    platform::PackFrame* FrameXYRot;
    platform::PackFrame* FrameXYRotVeltan;
    platform::PackFrame* ButtonFrame;
    platform::PackFrame* ChPinhole;
    platform::PackFrame* ExcitationFrame;
    platform::TabPages* ZTab;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onActivate() override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    void BuildModeSelectors();
    void BuildScanButtons();
    void BuildPages();
    platform::PackButton* Button(const char* name) const;

    // Runs `action`; a failure of a call ends it with the run-time error box.
    void Guarded(const std::function<void()>& action);
    // The user's choices.
    void OnModeChosen();
    void OnZModeChosen();
    void OnObjectiveChosen();
    void OnObjectiveRadio(int index);
    // The scan buttons: a stop, the time series off, the start, the scan mode shown again.
    void StopThenStart(const std::function<void()>& start);
    void FinishAutoBC();
    // The objective revolver's kind and the stand's.
    bool IsFixedStage();
    bool PageShown(int page) const { return m_displayMode == page && !m_loading; }
    bool FocusSelected();
    double GetZInterval();
    void ShowFinishButton(bool show);
    void ReadScanCorrection();
    void SelectComboText(const std::string& text);

    ShellForms& m_forms;
    ScanFkt& m_scanFkt;
    Blende& m_blende;
    std::map<std::string, QWidget*> m_controls;

    int m_displayMode = 1;
    bool m_loading = false;
    // The form sets its controls: their change events are not the user's.
    int m_refreshing = 0;
    int m_selectedChannel = 0;
    Object m_track;
    Object m_detectionChannel;
    Object m_ratioTrack;
    std::string m_lastScanMode;
    Object m_autoBCTrack;
    double m_speedBeforeAutoBC = 0;
    bool m_onTheFlyBusy = false;
    bool m_panDragging = false;
};

} // namespace kyr710
