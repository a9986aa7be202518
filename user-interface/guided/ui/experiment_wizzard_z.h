// ExperimentWizzardZ: step 3 of guided mode, the image stack setup: the slice count and interval
// of the stack with the stack size and the focus position, the two marks and "Fast Z Line" (marks
// mode) or the interval slider with "Line Sel" and "Range " (hyperfine mode), the optical-slice
// display with two hatched bars per acquiring channel one interval apart, the scan-type icons and
// the scan buttons "Start", "Stop Scan", "XYscan", "XYcont", "New Image" and "Stage". Its rules
// are ImageStackModel's; the window shows the model's view after every action and event, and
// acts on a person's changes of its sliders only.
//
// A handler whose automation call fails reports it in the run-time error box; the calls of the
// step engine end silently. User-interface thread only.
#pragma once

#include <user-interface/guided/image_stack_model.h>
#include <user-interface/guided/ui/guide_step_form.h>
#include <user-interface/scan/blende.h>

#include <platform/ui/control_array.h>

#include <array>
#include <functional>
#include <memory>

namespace platform {
class PackFrame;
class PackOptionButton;
class PackSlider;
class Shape;
} // namespace platform

namespace kyr710 {

class ExperimentWizzardZ final : public GuideStepForm {
    Q_OBJECT
public:
    ExperimentWizzardZ(ShellForms& forms, GlobGuide& glob);
    ~ExperimentWizzardZ() override;

    const ImageStackModel& Model() const { return *m_model; }

    void Update(const FullEvent& event) override;
    void CalculateNewLineScan() override;
    void CalculateNewCutLine() override;
    void CalculateNewZRange() override;

    QWidget* Picture1;
    platform::PackFrame* FrameZ;
    platform::PackFrame* Frame1;
    platform::Label* Label8;
    platform::PackSlider* SlNumberZ;
    platform::Label* LNumberZ;
    platform::Label* Label37;
    platform::PackSlider* SlIntervallZ;
    platform::Label* LIntervalZ1;
    platform::PackButton* CmdMarkFirst;
    platform::PackButton* CmdMarkLast;
    platform::Label* LMArkFirstPos;
    platform::Label* LMArkLastPos;
    platform::PackOptionButton* ObOnTheFly;
    platform::PackButton* CmdLineSel;
    platform::PackButton* CmdRange;
    platform::Label* LScanSize;
    platform::Label* LPosZInfo;

    platform::PackFrame* IntervalFrame;
    QWidget* ZDisplayFrame;
    platform::ControlArray<platform::Shape> ShapeTop;
    platform::ControlArray<platform::Shape> ShapeBottom;
    platform::ControlArray<platform::Label> ZResDescription;
    platform::Label* Label33;
    platform::Label* LScale;

    platform::PackFrame* Frame3;
    std::array<platform::Label*, 3> ScanTypePic{};
    platform::PackButton* CmdSingleScan;
    platform::PackButton* CmdStop;
    platform::PackButton* XYScan;
    platform::PackButton* CmdXYConti;
    platform::PackButton* SSNew;
    platform::PackButton* SSTable;
    // Hidden, as nothing makes it visible: the recording-parameter viewer, without a check.
    platform::PackButton* CmdTestData;

protected:
    void onLoad() override;
    void OnNext() override;

private:
    void BuildStack();
    void BuildDisplay();
    void BuildScanButtons();
    void Render() override;

    Blende m_blende;
    std::unique_ptr<ImageStackModel> m_model;
};

} // namespace kyr710
