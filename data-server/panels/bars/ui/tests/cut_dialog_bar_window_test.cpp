// The cut bar's window: fields and sliders showing the 1-based centre and the negated angles,
// a slider move reaching the frame with the orientation picture following, Mid and Reset All
// posting their fields in order, and a tall bar stretching the sliders.
#include <data-server/panels/bars/ui/cut_dialog_bar_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>
#include <data-server/panels/controls/ui/cut_display_window.h>

#include <QLineEdit>
#include <QSlider>

namespace ostra {
namespace {

using namespace CutBarControl;

// The tests set values on the bar or move its sliders and compare four views of the same value:
// the bar's state, the field's text, the slider's position and the scene of the orientation
// picture. Centres are set from 0 but shown from 1, and angles change sign between field and
// slider, so the expected numbers differ from view to view. ShowStack() prepares an 80 x 4 x 30
// stack and queues the bar's commands, which lets the tests check the exact order in which the
// frame hears them.
class CutBarWindow : public testing::BarWindowTest {
protected:
    void ShowStack() {
        bar.SetScales(0.5, 0.5, 2.0);
        bar.SetXRange(0, 79);
        bar.SetYRange(0, 3);
        bar.SetZRange(0, 29);
        Show(cut = new CCutDialogBarWindow(bar), bar);
        // The bar's own commands queue behind the strips' as they do to an image window's frame.
        bar.SetCommandTarget([this](std::int32_t id) {
            // This replaces the direct target that Show() installed. A queued call runs in a later
            // pass of the event loop, so a clicked button's own command is recorded ahead of the
            // field commands it causes.
            QMetaObject::invokeMethod(
                &frame, [this, id] { frame.Record(id); }, Qt::QueuedConnection);
        });
    }
    // Columns 0 to 2 are x, y and z; 3 is pitch and 4 is yaw.
    const BarValueColumn& Column(std::size_t i) const { return cut->Columns()[i]; }
    CCutDialogBar bar;
    CCutDialogBarWindow* cut = nullptr;
};

TEST_F(CutBarWindow, FieldsShowTheOneBasedCentreAndTheNegatedAngles) {
    ShowStack();
    EXPECT_EQ(window->Title(), "Cut");
    bar.SetZ(0);
    bar.SetPitch(30);
    EXPECT_EQ(Column(2).field->text(), "1");
    EXPECT_EQ(Column(2).slider->value(), 0) << "a centre's position is its value - 1";
    EXPECT_EQ(Column(2).slider->maximum(), 29);
    EXPECT_EQ(Column(3).field->text(), "-30");
    EXPECT_EQ(Column(3).slider->value(), 30) << "an angle's position is the negated value";
    const CutScene& scene = cut->OrientationWindow()->Scene();
    // The picture counts z from the other end: value 1 of 30 planes lies at 30 - 1 = 29 planes,
    // times the z scale of 2.0.
    EXPECT_DOUBLE_EQ(scene.centreZ, 29 * 2.0);
    EXPECT_DOUBLE_EQ(scene.tilt, 30.0);
    EXPECT_FLOAT_EQ(scene.z1, 30 * 2.0F);
}

TEST_F(CutBarWindow, AMovedSliderReachesTheFrameWithThePictureAlreadyFollowing) {
    ShowStack();
    Column(4).slider->setValue(-45);
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(frame.commands, std::vector<int>{kYawField});
    EXPECT_DOUBLE_EQ(bar.GetYaw(), 45.0);
    EXPECT_EQ(Column(4).field->text(), "45");
    // The scene takes the slider's sign: -45 here, while the field and the bar hold 45.
    EXPECT_DOUBLE_EQ(cut->OrientationWindow()->Scene().rotation, -45.0);
    // Position 9 is value 10, and x is not turned round as z is: 10 * 0.5 = 5.
    Column(0).slider->setValue(9);
    ASSERT_TRUE(Heard(2));
    EXPECT_EQ(bar.X().value, 10);
    EXPECT_DOUBLE_EQ(cut->OrientationWindow()->Scene().centreX, 10 * 0.5);
}

TEST_F(CutBarWindow, MidAndResetAllPostTheirFieldsInOrder) {
    ShowStack();
    // Gives Reset All an angle to bring back to 0. The exact list below also shows that setting it
    // by code sends the frame no command.
    bar.SetPitch(20);
    Click(kYMid);
    ASSERT_TRUE(Heard(2));
    EXPECT_EQ(frame.commands, (std::vector<int>{kYMid, kYField}));
    EXPECT_EQ(bar.Y().value, 2) << "the middle of 1 ... 4, rounded down";
    EXPECT_EQ(Column(1).field->text(), "2");
    // Cleared so that the six awaited next are Reset All's own: the button, then its five fields.
    frame.commands.clear();
    Click(kResetAll);
    ASSERT_TRUE(Heard(6));
    EXPECT_EQ(frame.commands,
              (std::vector<int>{kResetAll, kXField, kYField, kZField, kPitchField, kYawField}));
    EXPECT_EQ(Column(3).field->text().toStdString(), "0");
    // The middle of 1 ... 30 is 15.5, rounded down.
    EXPECT_EQ(bar.Z().value, 15);
}

TEST_F(CutBarWindow, TrilinearIsCheckedByAClick) {
    ShowStack();
    Click(kTrilinear);
    ASSERT_TRUE(Heard(1));
    // The check is read as the command arrives, so the state has to change before the command is
    // sent.
    EXPECT_EQ(frame.checks, std::vector<int>{1}) << "the frame reads it checked";
    EXPECT_EQ(bar.IsTrilinear(), 1);
}

TEST_F(CutBarWindow, ATallBarStretchesTheSlidersAndKeepsThePictureAtTheFoot) {
    bar.SetXRange(0, 9);
    Show(cut = new CCutDialogBarWindow(bar), bar, 900);
    const QRect picture = cut->OrientationWindow()->geometry();
    EXPECT_EQ(picture.height(), 120);
    // QRect::bottom() is the last row inside, hence the + 1: the picture ends four pixels above
    // the window's foot.
    EXPECT_EQ(picture.bottom() + 1, window->height() - 4);
    EXPECT_GT(Column(0).slider->height(), 200);
    EXPECT_EQ(Column(0).slider->geometry().bottom() + 1, Column(0).field->y() - 4);
    EXPECT_EQ(Column(0).slider->orientation(), Qt::Vertical);
}

} // namespace
} // namespace ostra
