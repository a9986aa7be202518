// The wait box.
#include <user-interface/guided/ui/experiment_wizzard_intermezzo.h>

#include <user-interface/shell/ui/arial_font.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/twips.h>

namespace kyr710 {
namespace {

constexpr int kExperimentWizzardIntermezzoWidth = 5400;
constexpr int kExperimentWizzardIntermezzoHeight = 1200;

} // namespace

// Sets up the window and its one label. Position and background wait for onLoad, as they depend on
// the shell's state and pictures.
ExperimentWizzardIntermezzo::ExperimentWizzardIntermezzo(ShellForms& forms) : m_forms(forms) {
    setObjectName("ExperimentWizzardIntermezzo");
    setCaption("Wait ...");
    // A fixed tool window without a close box, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setTwipsSize(kExperimentWizzardIntermezzoWidth, kExperimentWizzardIntermezzoHeight);
    Label = new platform::Label(this);
    Label->setObjectName("Label");
    Label->setFont(Arial(12, true));
    Label->setAlignment(2); // centred
    Label->setCaption("Just a moment, preparing next step ...");
    // A width of 5400 - 240 = 5160 leaves 120 on each side, so the centred text is also centred in
    // the window.
    platform::placeTwips(*Label, 120, 360, kExperimentWizzardIntermezzoWidth - 240, 480);
}

void ExperimentWizzardIntermezzo::onLoad() {
    RestoreFormPosition(*this, m_forms.Functions().State());
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    // Only asks for a repaint, which comes when the event loop next runs, so the tiled background
    // has to be in place before.
    update();
}

// Stores the position that onLoad restores, however the window is closed. It leaves cancel alone,
// so the close is not refused here.
void ExperimentWizzardIntermezzo::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    SaveFormPosition(*this, m_forms.Functions().State());
}

} // namespace kyr710
