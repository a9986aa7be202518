// Step 1 on the inverted stand: its controls and their places in the frame.
#include <user-interface/guided/ui/experiment_wizzard_tallorin.h>

namespace kyr710 {
namespace {

using Ctl = StandControl;

constexpr int kColumn1 = 240;
constexpr int kColumn2 = 3120;
constexpr int kColumnWidth = 2640;

constexpr MicroscopeSetupForm::Layout kLayout{.width = 6240,
                                              .height = 3960,
                                              .buttonsTop = 3360,
                                              .frameLeft = 120,
                                              .frameTop = 120,
                                              .frameWidth = 6000,
                                              .frameHeight = 2400,
                                              .stageLeft = 4905,
                                              .stageTop = 2640,
                                              .onPicture = true};

} // namespace

ExperimentWizzardTallorinForm::ExperimentWizzardTallorinForm(ShellForms& forms, GlobGuide& glob)
    : MicroscopeSetupForm(forms, glob, GuideWindow::Tallorin, GuidedTallorinStand(), kLayout) {
    StandPanel& panel = Panel();
    (void)panel.AddHeading("Label3", "Objective", kColumn1, 240, kColumnWidth);
    ObjectivesCmb = panel.AddList("ObjectivesCmb", Ctl::ObjectivesCmb, kColumn1, 510, kColumnWidth);
    (void)panel.AddHeading("Label2", "Reflector Turret", kColumn1, 1200, kColumnWidth);
    TurretCmb = panel.AddList("TurretCmb", Ctl::TurretCmb, kColumn1, 1470, kColumnWidth);

    (void)panel.AddHeading("Label5", "Transmitted Light", kColumn2, 240, 1695);
    TransmittedSwitch = panel.AddSwitch("TransmittedSwitch", Ctl::TransmittedSwitch, "On", 4920,
                                        225, 840, 255, true);
    TransIntens = panel.AddSlider("TransIntens", Ctl::TransIntens, kColumn2, 780, kColumnWidth,
                                  "TransIntensDisplay", 4080, 540);
    TransIntensDisplay = panel.SliderLabel(Ctl::TransIntens);
    DigitalRemoteSwitch = panel.AddSwitch("DigitalRemoteSwitch", Ctl::DigitalRemoteSwitch,
                                          "Light Remote", kColumn2, 1320, 1485, 255, false);
    KelvinSwitch =
        panel.AddSwitch("KelvinSwitch", Ctl::KelvinSwitch, "3200 K", 4740, 1320, 1020, 255, false);
}

} // namespace kyr710
