// TimeControlFrm: "Time Series Control", where the user sets up and runs a time series on the
// current recording: how it starts (by hand, by a trigger, at a clock time), how it ends and
// after how many cycles, six timers of which one gives the delay between cycles, seven event
// markers, named timer and marker settings, and the buttons that start a series with or without
// bleaching, pause and resume it, stop it, bleach at once, start a mean-of-regions scan and open
// a new scan window. Its status line shows the scan state.
//
// The form holds no acquisition data: every control writes the recording (or its timer, marker
// or track) at once and shows what it reads back; the rules are in time_control_model.h.
// Activating the form puts the recording into time-series mode with the program's number of
// cycles. The pause state is the automation server's; the pause button mirrors it.
//
// States: not loaded --load--> loaded, hidden or shown; "Close" unloads it. The form's own
// refreshes set controls whose change events would write the recording: those events are
// ignored while a refresh runs. User-interface thread only.
#pragma once

#include <user-interface/scan/blende.h>
#include <user-interface/scan/scan_fkt.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <functional>
#include <string>

namespace kyr710 {

class ShellForms;
struct FullEvent;

class TimeControlFrm : public platform::Form {
    Q_OBJECT
public:
    // `prepareForMarkFirstLast` is the Scan Control form's preparation of a marked stack.
    TimeControlFrm(ShellForms& forms, ScanFkt& scanFkt, Blende& blende,
                   std::function<void()> prepareForMarkFirstLast);

    // ---- called by the dispatch and the main window ----
    void DisplayAllData();
    void DisplayBleachButton();
    void DisplayCycleDelay();
    void Update(const FullEvent& event);

    // ---- the form's own refreshes ----
    void DisplayNumberScans();
    void ClearAllStatus();
    void DisplayScanState(std::int32_t state, double seconds);
    void DisplayPauseButton();

    int CurrentTimerIndex() const { return m_currentTimer; }
    double UnitFactor() const { return m_unitFactor; }

    // The controls, named as the form's design names them.
    platform::PackButton* CmdClose;
    platform::PackButton* SSNew;
    platform::PackButton* CmdScan;
    platform::PackButton* CmdStartB;
    platform::PackButton* CmdStop;
    platform::PackOptionButton* ObPause;
    platform::PackButton* CmdBleachNow;
    platform::PackButton* CmdMeanOfRois;
    platform::ControlArray<platform::PackFrame> ActiveFrame;
    platform::ControlArray<platform::PackRadio> RbStart;
    platform::ComboBox* CbTriggerStart;
    platform::ComboBox* CbStartTriggerOut;
    platform::TextBox* EdStartTime;
    platform::PackButton* CmdDelStartTime;
    platform::PackFrame* Frame3;
    platform::ControlArray<platform::PackRadio> RbEnd;
    platform::PackSlider* SlTimeNumber;
    platform::Label* LTimeNumber;
    platform::ComboBox* CbTriggerEnd;
    platform::ComboBox* CbEndTriggerOut;
    platform::TextBox* EdStopTime;
    platform::PackButton* CmdDelEndTime;
    platform::ComboBox* CbSetupTimeList;
    platform::PackButton* CmdApplyTime;
    platform::PackButton* CmdStoreTime;
    platform::PackButton* CmdDeleteTime;
    platform::ControlArray<platform::PackRadio> RbSetupTime;
    platform::PackSlider* SlSetupTimer;
    platform::Label* LSetupIntervall;
    platform::ControlArray<platform::PackRadio> RbTimeUnit;
    platform::ComboBox* CbTimerSetupTriggerIn;
    platform::ComboBox* CbTimerSetupTriggerOut;
    platform::ComboBox* CbSetupMarkerList;
    platform::PackButton* CmdApplyMarker;
    platform::PackButton* CmdStoreMarker;
    platform::PackButton* CmdDeleteMarker;
    platform::ControlArray<platform::PackButton> CmdSetEventMark;
    platform::ControlArray<platform::TextBox> EdEventMark;
    platform::ControlArray<platform::ComboBox> CbMArkTriggerIn;
    platform::ControlArray<platform::ComboBox> CbMarkTriggerOut;
    platform::Label* LScanState;
    // The labels the start and end groups enable with their controls.
    platform::Label* LStartTriggerIn;
    platform::Label* LStartTime;
    platform::Label* LEndTriggerIn;
    platform::Label* LEndTime;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onActivate() override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    void BuildButtons();
    void BuildStartAndEnd();
    void BuildTimers();
    void BuildMarkers();
    void Wire();

    // Refreshes.
    void FillTriggerLists();
    void FillTimerSettingList();
    void FillMarkerSettingList();
    void DisplayTimeSettings();
    void DisplayStartSeries();
    void EnableStartControls();
    void DisplayEndSeries();
    void EnableEndControls();
    void DisplayTimers();
    void DisplayTimer(int index);
    void DisplayIntervalText();
    void DisplayMarkers();
    // Shows a stored trigger name in a list; an empty showing becomes the nothing string when
    // `noneForEmpty`.
    void ShowTrigger(platform::ComboBox& list, const std::string& name, bool noneForEmpty = true);

    // The user's actions.
    void OnStartCondition(int index);
    void OnEndCondition(int index);
    void OnStartTime(platform::TextBox& field, bool start);
    void OnNumberChanged();
    void OnTimerButton(int index);
    void OnIntervalChanged();
    void OnUnit(int index);
    void OnMarkerText(int row);
    void StartSeries(bool withBleach);
    void StopHandling();
    void OnPause(bool pressed);
    void OnBleachNow();
    void OnMeanOfRois();
    void ApplySetting(bool timers);
    void StoreSetting(bool timers);
    void DeleteSetting(bool timers);

    void SetCycleDelay(double seconds);
    // The recording's timer or marker at `index`; null when it cannot deliver one.
    Object TimerAt(int index);
    Object MarkerAt(int index);
    Object BleachTrack();
    Object FirstTrack();
    bool IsVeltanLaserModule();
    double IntervalOnSlider() const;
    // The caption of timer button `index`: its interval formatted.
    void SetTimerCaption(int index, double seconds);

    ShellForms& m_forms;
    ScanFkt& m_scanFkt;
    Blende& m_blende;
    std::function<void()> m_prepareForMarkFirstLast;

    int m_currentTimer = 0;
    Object m_timer;
    double m_unitFactor = 1;
    std::int32_t m_startShown = 0;
    std::int32_t m_stopShown = 0;
    // "None": what an empty trigger list shows.
    QString m_nothing;
    // The form sets its controls: their change events are not the user's.
    int m_refreshing = 0;
};

} // namespace kyr710
