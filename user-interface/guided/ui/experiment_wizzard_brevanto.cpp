// Step 1 on the upright stand: its controls and their places in the frame.
#include <user-interface/guided/ui/experiment_wizzard_brevanto.h>

#include <platform/ui/pack_controls.h>

namespace kyr710 {
namespace {

using Ctl = StandControl;

// Three columns: the reflected light with turret and objective, the condenser with the filter
// wheels, the transmitted light with the field diaphragm.
constexpr int kExperimentWizzardBrevantoColumn1 = 240;
// Columns start 2880 apart, at 240, 3120 and 6000. The constructor also uses plain numbers that
// depend on them: the displays at 1200 and 4080 stand 960 right of columns 1 and 2, and the switch
// at 2040 stands 1800 right of column 1. These do not follow when a constant here changes.
constexpr int kExperimentWizzardBrevantoColumn2 = 3120;
constexpr int kColumn3 = 6000;
// Top of the lower half in all three columns, so the objective, the filter wheels and the field
// diaphragm start on one line and move together.
constexpr int kSecondRow = 2160;

// The parts are fitted to each other: the frame ends at 120 + 3720 = 3840, the stage button
// follows at 3960 and the button row at 4560. Across, 120 + 8760 = 8880 leaves a margin of 120 in
// the width of 9000.
constexpr MicroscopeSetupForm::Layout kExperimentWizzardBrevantoLayout{.width = 9000,
                                                                       .height = 5160,
                                                                       .buttonsTop = 4560,
                                                                       .frameLeft = 120,
                                                                       .frameTop = 120,
                                                                       .frameWidth = 8760,
                                                                       .frameHeight = 3720,
                                                                       .stageLeft = 7665,
                                                                       .stageTop = 3960};

} // namespace

// The base class is built first with the stand and the layout, and Panel() then hands out the
// panel that makes the controls. The public control pointers have no value until this body has
// assigned them.
ExperimentWizzardBrevantoForm::ExperimentWizzardBrevantoForm(ShellForms& forms, GlobGuide& glob)
    : MicroscopeSetupForm(forms, glob, GuideWindow::Brevanto, GuidedBrevantoStand(),
                          kExperimentWizzardBrevantoLayout) {
    StandPanel& panel = Panel();
    AddTurretAndObjective(kExperimentWizzardBrevantoColumn1, 240, kSecondRow);
    (void)panel.AddHeading("Label1", "Reflected Light", kExperimentWizzardBrevantoColumn1, 1020,
                           1695);
    // Shares the line of its heading, which ends at 240 + 1695 = 1935, just left of the switch at
    // 2040.
    ReflectedSwitch =
        panel.AddSwitch("ReflectedSwitch", Ctl::ReflectedSwitch, "On", 2040, 1005, 840, 255, true);
    ReflApert = panel.AddSlider("ReflApert", Ctl::ReflApert, kExperimentWizzardBrevantoColumn1,
                                1560, kColumnWidth, "ReflApertDisplay", 1200, 1320);
    // AddSlider was given the name and place of the value label, so the label can only be fetched
    // after that call, by the slider's own key.
    ReflApertDisplay = panel.SliderLabel(Ctl::ReflApert);

    (void)panel.AddHeading("Label4", "Condenser", kExperimentWizzardBrevantoColumn2, 240,
                           kColumnWidth);
    CondensorCmb = panel.AddList("CondensorCmb", Ctl::CondensorCmb,
                                 kExperimentWizzardBrevantoColumn2, 510, kColumnWidth);
    FrontLensSwitch = panel.AddSwitch("FrontLensSwitch", Ctl::FrontLensSwitch, "Front Lens",
                                      kExperimentWizzardBrevantoColumn2, 900, 1395, 255, false);
    CondApert = panel.AddSlider("CondApert", Ctl::CondApert, kExperimentWizzardBrevantoColumn2,
                                1560, kColumnWidth, "CondApertDisplay", 4080, 1320);
    CondApertDisplay = panel.SliderLabel(Ctl::CondApert);
    (void)panel.AddHeading("Label8", "Transmission", kExperimentWizzardBrevantoColumn2, kSecondRow,
                           kColumnWidth);
    FilterFrontCmb = panel.AddList("FilterFrontCmb", Ctl::FilterFrontCmb,
                                   kExperimentWizzardBrevantoColumn2, kSecondRow + 270, 1260);
    // The two wheel lists share the column: the first is 1260 wide, a gap of 120 follows, and the
    // second starts at 1380 and ends 2640 right of the column's edge.
    FilterBackCmb = panel.AddList("FilterBackCmb", Ctl::FilterBackCmb,
                                  kExperimentWizzardBrevantoColumn2 + 1380, kSecondRow + 270, 1260);
    // The slider lies at 2160 + 900 = 3060 and its value label above it at 2160 + 660 = 2820, both
    // below the wheel lists at 2430.
    FilterTrans = panel.AddSlider("FilterTrans", Ctl::FilterTrans,
                                  kExperimentWizzardBrevantoColumn2, kSecondRow + 900, kColumnWidth,
                                  "FilterTransDisplay", 4080, kSecondRow + 660);
    FilterTransDisplay = panel.SliderLabel(Ctl::FilterTrans);

    AddLampControls(kColumn3, 240);
    (void)panel.AddHeading("Label7", "Field Diaphragm", kColumn3, kSecondRow, kColumnWidth);
    // Made without a display name, so there is no value label to fetch for this slider.
    TransField =
        panel.AddSlider("TransField", Ctl::TransField, kColumn3, kSecondRow + 270, kColumnWidth);
    // Stands at the end because both aperture sliders must exist by now. The transmission and
    // field sliders are left out and keep the scale they were made with.
    for (platform::PackSlider* aperture : {CondApert, ReflApert})
        aperture->setDisplayScale(StandFormModel::kApertureStep);
}

// Does not call the base version, so work added to onActivate in the base class would not run for
// this window.
void ExperimentWizzardBrevantoForm::onActivate() {
    CmdCancel->setFocus();
}

} // namespace kyr710
