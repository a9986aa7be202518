// Step 1 on the inverted stand: its controls and their places in the frame.
#include <user-interface/guided/ui/experiment_wizzard_tallorin.h>

namespace kyr710 {
namespace {

// Left edges of the two control columns inside the frame; the second starts 2880 twips after the
// first.
constexpr int kExperimentWizzardTallorinColumn1 = 240;
constexpr int kExperimentWizzardTallorinColumn2 = 3120;

// The frame is 6000 wide at left 120, which leaves 120 on each side of the 6240. It ends at 120 +
// 2400 = 2520, and the stage button follows 120 lower. Designated initializers must keep the order
// in which Layout declares its members.
constexpr MicroscopeSetupForm::Layout kExperimentWizzardTallorinLayout{.width = 6240,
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

// The base class receives the stand and the layout first; the body then adds just the two control
// groups, one per column.
ExperimentWizzardTallorinForm::ExperimentWizzardTallorinForm(ShellForms& forms, GlobGuide& glob)
    : MicroscopeSetupForm(forms, glob, GuideWindow::Tallorin, GuidedTallorinStand(),
                          kExperimentWizzardTallorinLayout) {
    AddTurretAndObjective(kExperimentWizzardTallorinColumn1, 1200, 240);
    AddLampControls(kExperimentWizzardTallorinColumn2, 240);
}

} // namespace kyr710
