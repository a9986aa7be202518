// The cooled camera's modeless "Camera" dialog offscreen: one window for repeated shows, the
// exposure slider over its stepped scale, the edits that release a pressed light reference,
// the reference buttons and grabs asked of the commands, Apply into the controls, and the
// adaptor magnification its end writes to the profile.
#include <data-server/image-operations/camera/ui/cooled_camera_dialog.h>

#include "../../tests/camera_folder_fixture.h"

#include <data-server/core/profile.h>
#include <data-server/ui/binding_host.h>

#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <memory>
#include <utility>
#include <vector>

namespace ostra {
namespace {

using namespace CooledCameraControl;

// Runs the modeless dialog against a recorder that counts and keeps what the dialog asks of its
// commands. The fixture shows a new dialog before each test; the tests then move sliders and route
// button clicks, and compare the dialog's parameters and edits with the recorded requests. As the
// dialog is modeless, the steps run straight through without timers. The last test replaces the
// fixture's dialog with a second one, because a stored set has to exist before the dialog that
// lists it.
class RecordingCommands final : public ICooledCameraCommands {
public:
    void GrabCooledCameraImage(CooledCameraGrab kind, const CCooledCameraParameters& p) override {
        // The exposure is copied during the call, so a later change of the dialog's parameters
        // does not alter what was recorded.
        grabs.emplace_back(kind, p.ExposureTimeMs);
    }
    void SetUpCooledCamera(const CCooledCameraParameters&) override { ++setUps; }
    void CooledCameraDialogClosed() override { ++closed; }
    std::vector<std::pair<CooledCameraGrab, std::int32_t>> grabs;
    int setUps = 0;
    int closed = 0;
};

class CooledCameraDialogTest : public testing::CameraFolderTest {
protected:
    void SetUp() override {
        dialog = std::make_unique<CCooledCameraDialog>();
        ASSERT_TRUE(dialog->Show(&commands));
    }
    // The dialog goes while the commands it was shown with still exist.
    void TearDown() override { dialog.reset(); }
    QSlider* Slider(unsigned id) {
        return qobject_cast<QSlider*>(platform::findControl(dialog.get(), int(id)));
    }
    // "?" stands for a missing control or one that is no line edit, so a wrong id fails the
    // comparison with a readable text.
    std::string EditText(unsigned id) {
        auto* edit = qobject_cast<QLineEdit*>(platform::findControl(dialog.get(), int(id)));
        return edit ? edit->text().toStdString() : "?";
    }
    void Click(unsigned id) { dialog->routeCommand(id, BN_CLICKED, nullptr); }

    // Declared before the dialog and therefore destroyed after it, which keeps the pointer given
    // to Show valid for the dialog's whole life.
    RecordingCommands commands;
    std::unique_ptr<CCooledCameraDialog> dialog;
};

TEST_F(CooledCameraDialogTest, ShowingAgainKeepsTheOneWindowAndNeedsCommands) {
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Camera");
    QWidget* window = dialog.get();
    EXPECT_TRUE(dialog->Show(&commands));
    EXPECT_EQ(dialog.get(), window);
    EXPECT_TRUE(dialog->isVisible());
    // A Show without commands is refused even though the window is already up.
    EXPECT_FALSE(dialog->Show(nullptr));
    Click(kClose);
    EXPECT_EQ(commands.closed, 1);
}

// The slider's value is a position in a table of 22 steps, 0 to 21, and not a time: position 5 is
// 75 ms, 10 is 500 ms and 21 is 30000 ms.
TEST_F(CooledCameraDialogTest, TheExposureSliderStepsOverTheTable) {
    QSlider* slider = Slider(kExposureSlider);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 21);
    EXPECT_EQ(slider->value(), 10) << "500 ms";
    slider->setValue(5);
    EXPECT_EQ(dialog->Parameters().ExposureTimeMs, 75);
    EXPECT_EQ(EditText(kExposureEdit), "75");
    slider->setValue(21);
    EXPECT_EQ(dialog->Parameters().ExposureTimeMs, 30000);
}

// Changing the exposure, frame size or binning releases the light reference, while the two display
// limits leave it pressed.
TEST_F(CooledCameraDialogTest, FrameAndExposureChangesReleaseAPressedLightReference) {
    struct Case {
        unsigned slider;
        int position;
        bool releases;
    };
    const Case cases[] = {
        {kExposureSlider, 3, true}, {kSizeXSlider, 600, true},   {kSizeYSlider, 500, true},
        {kBinningSlider, 4, true},  {kMinimumSlider, 50, false}, {kMaximumSlider, 4000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        // The button toggles, so it is clicked only when the reference is off; a click after a
        // case that kept it pressed would release it.
        if (dialog->Parameters().WhiteReference == 0)
            Click(kWhiteReference);
        ASSERT_EQ(dialog->Parameters().WhiteReference, 1);
        ASSERT_NE(Slider(c.slider), nullptr);
        // A Qt slider reports only a real change, so each position in the table has to differ from
        // the one the slider already has.
        Slider(c.slider)->setValue(c.position);
        EXPECT_EQ(dialog->Parameters().WhiteReference, c.releases ? 0 : 1);
    }
    // Each press that set the light reference set the camera up; releasing it does not.
    EXPECT_EQ(commands.setUps, 5);
    Click(kWhiteReference);
    EXPECT_EQ(dialog->Parameters().WhiteReference, 0);
    EXPECT_EQ(commands.setUps, 5);
}

TEST_F(CooledCameraDialogTest, ButtonsToggleTheDarkReferenceAndAskForGrabs) {
    Click(kDarkReference);
    EXPECT_EQ(dialog->Parameters().DarkReference, 1);
    Click(kDarkReference);
    EXPECT_EQ(dialog->Parameters().DarkReference, 0);
    Click(kGrab);
    Click(kGrabNew);
    Click(kFocus);
    using G = CooledCameraGrab;
    // Each grab carries the exposure in force, here the initial 500 ms.
    EXPECT_EQ(commands.grabs, (std::vector<std::pair<G, std::int32_t>>{
                                  {G::kActive, 500}, {G::kNew, 500}, {G::kFocus, 500}}));
}

TEST_F(CooledCameraDialogTest, ApplyFillsTheControlsAndTheEndWritesTheMagnification) {
    CCooledCameraParameters stored;
    stored.ExposureTimeMs = 1500;
    stored.BinningFactor = 4;
    ASSERT_TRUE(stored.Write("Bright", true, true));
    // The second dialog is constructed before the assignment destroys the first one.
    dialog = std::make_unique<CCooledCameraDialog>(); // lists the new file
    ASSERT_TRUE(dialog->Show(&commands));
    ASSERT_EQ(dialog->List().Count(), 1u);
    auto* combo = qobject_cast<QComboBox*>(platform::findControl(dialog.get(), int(kSetName)));
    ASSERT_NE(combo, nullptr);
    combo->setEditText("Bright");
    Click(kApply);
    EXPECT_EQ(EditText(kExposureEdit), "1500");
    EXPECT_EQ(EditText(kBinningEdit), "4");
    // The exposure read from the file is turned back into a slider position: 1500 ms lies at step
    // 13.
    EXPECT_EQ(Slider(kExposureSlider)->value(), 13);

    dialog->Parameters().AdaptorMagnification = 2.5;
    dialog.reset(); // the list's sets go first and cannot undo the dialog's value
    CSafeString text;
    ASSERT_TRUE(GetProfileStringValue(text, kCooledCameraSection, kAdaptorMagnificationKey));
    // The value is stored as text with six decimals, so 2.5 reads back as "2.500000".
    EXPECT_STREQ(text.GetString(), "2.500000");
}

} // namespace
} // namespace ostra
