// RoutineTimeControlFrm: step 4 of guided mode, the time setup: how the series starts and ends
// (mode names, hints, trigger outputs, start and stop times), the cycle count, up to six timers
// with the interval of the chosen one on a slider in "min", "sec" or "ms", up to seven markers
// with their texts and "Set n" buttons, the scan-type icons, "Start Scan", "Stop Scan",
// "Pause"/"Resume", "New Image", "Stage" and the scan controller's state. Its rules are
// TimeSetupModel's; the window shows the model's view after every action and event, and acts on
// a person's changes of its controls only.
//
// A handler whose automation call fails reports it in the run-time error box; the calls of the
// step engine end silently. User-interface thread only.
#pragma once

#include <user-interface/guided/time_setup_model.h>
#include <user-interface/guided/ui/guide_step_form.h>
#include <user-interface/scan/blende.h>

#include <platform/ui/control_array.h>

#include <array>
#include <memory>

namespace platform {
class Label;
class PackButton;
class PackFrame;
class PackOptionButton;
class PackRadio;
class PackSlider;
class TextBox;
} // namespace platform

namespace kyr710 {

class RoutineTimeControlFrm final : public GuideStepForm {
    Q_OBJECT
public:
    RoutineTimeControlFrm(ShellForms& forms, GlobGuide& glob);
    ~RoutineTimeControlFrm() override;

    const TimeSetupModel& Model() const { return *m_model; }

    void Update(const FullEvent& event) override;
    void StopEvent() override;

    QWidget* Picture1;
    // "Start & End"
    platform::PackFrame* StartEndFrame;
    platform::Label* Start;
    platform::Label* Starttext1;
    platform::TextBox* Starttext;
    platform::Label* LStartTriggerOut;
    platform::Label* Ende;
    platform::Label* Endtext1;
    platform::TextBox* Endtext;
    platform::Label* LEndTriggerOut;
    platform::PackSlider* SlTimeNumber;
    platform::Label* LTimeNumber;
    // The interval
    platform::ControlArray<platform::PackFrame> ActiveFrame;
    platform::ControlArray<platform::PackRadio> RbMainTime;
    platform::PackSlider* SlMainTimer;
    QWidget* UnitGroup;
    platform::ControlArray<platform::PackRadio> CbMainUnit;
    platform::Label* LMainIntervall;
    platform::Label* LMainTriggerIn;
    platform::Label* LmainTriggerOut;
    // The markers
    platform::ControlArray<platform::TextBox> EdEventMark;
    platform::ControlArray<platform::PackButton> CmdSetEventMark;
    platform::ControlArray<platform::Label> LMarkTriggerIn;
    platform::ControlArray<platform::Label> LMarkTriggerOut;
    // The scans
    platform::PackFrame* ScanModeFrame;
    std::array<platform::Label*, 3> ScanTypePic{};
    platform::PackButton* CmdScan;
    platform::PackButton* CmdStop;
    platform::PackOptionButton* ObPause;
    platform::PackButton* SSNew;
    platform::PackButton* SSTable;
    platform::Label* LScanState;

protected:
    void onLoad() override;

private:
    void BuildStartEnd();
    void BuildInterval();
    void BuildMarkers();
    void BuildScanButtons();
    void Render() override;

    Blende m_blende;
    std::unique_ptr<TimeSetupModel> m_model;
};

} // namespace kyr710
