// The orthogonal-sections bar's window: the 1-based positions in fields and sliders, a user's
// change reaching the frame, Dist. enabling Mark and showing the read-out, and Select staying
// down on a second click.
#include <data-server/panels/bars/ui/ortho_dialog_bar_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>

#include <data-server/panels/controls/ui/qt_geometry.h>

#include <QLineEdit>
#include <QSlider>

namespace ostra {
namespace {

class OrthoBarWindow : public testing::BarWindowTest {
protected:
    void ShowBar() { Show(ortho = new COrthoDialogBarWindow(bar), bar); }
    const BarValueColumn& Column(std::size_t i) const { return ortho->Columns()[i]; }
    // Dark text pixels in the read-out's rectangle.
    int ReadOutInk() const {
        const QImage shot = Shot();
        const QRect r = ToQRect(bar.ControlLayout().distance);
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += qGray(shot.pixel(x, y)) < 80 ? 1 : 0;
        return ink;
    }
    COrthoDialogBar bar;
    COrthoDialogBarWindow* ortho = nullptr;
};

TEST_F(OrthoBarWindow, PositionsAreShownOneBasedAndAUsersChangeReachesTheFrame) {
    bar.SetZRange(0, 29);
    ShowBar();
    EXPECT_EQ(window->Title(), "Orthogonal Sections");
    bar.SetZ(0);
    EXPECT_EQ(Column(2).field->text(), "1");
    EXPECT_EQ(Column(2).slider->maximum(), 30);
    Column(2).slider->setValue(12);
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(frame.commands, std::vector<int>{OrthoBarControl::kZField});
    EXPECT_EQ(bar.Z().value, 12);
    EXPECT_EQ(Column(2).field->text(), "12");
    bar.SetZRange(0, 9);
    EXPECT_EQ(Column(2).slider->maximum(), 10);
    EXPECT_EQ(Column(2).field->text(), "10") << "a smaller stack limits the shown value";
}

TEST_F(OrthoBarWindow, DistModeEnablesMarkAndDrawsTheLastStoredDistance) {
    ShowBar();
    bar.SetDistance(4.25);
    EXPECT_FALSE(StripButton(OrthoBarButton::kMark).IsEnabled());
    EXPECT_EQ(ReadOutInk(), 0) << "no read-out while Dist. is up";
    Click(OrthoBarButton::kDistance);
    ASSERT_TRUE(Heard(1));
    EXPECT_TRUE(StripButton(OrthoBarButton::kMark).IsEnabled());
    EXPECT_GT(ReadOutInk(), 20);
    Click(OrthoBarButton::kDistance);
    ASSERT_TRUE(Heard(2));
    EXPECT_FALSE(StripButton(OrthoBarButton::kMark).IsEnabled());
    EXPECT_EQ(ReadOutInk(), 0);
}

TEST_F(OrthoBarWindow, ASecondClickOnSelectKeepsItDown) {
    ShowBar();
    Click(OrthoBarButton::kSelect);
    Click(OrthoBarButton::kSelect);
    ASSERT_TRUE(Heard(2));
    EXPECT_TRUE(StripButton(OrthoBarButton::kSelect).IsChecked());
    EXPECT_EQ(bar.IsMouseSelection(), 1);
    bar.SetMouseSelection(false);
    EXPECT_FALSE(StripButton(OrthoBarButton::kSelect).IsChecked());
}

} // namespace
} // namespace ostra
