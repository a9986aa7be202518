// The zoom, slice and channels bars' windows as a user works them: the zoom slider's top and its
// steps, Auto's lock, the slice bar's lone plane column, two-line field and empty single image,
// and the channel control's changes reaching the frame.
#include <data-server/panels/bars/ui/channels_dialog_bar_window.h>
#include <data-server/panels/bars/ui/slice_dialog_bar_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>
#include <data-server/panels/bars/ui/zoom_dialog_bar_window.h>
#include <data-server/panels/controls/ui/channel_color_select_ctrl.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/panels/controls/ui/tests/fake_color_pipes.h>

#include <QLabel>
#include <QSlider>

namespace ostra {
namespace {

// Sets up the bar's state and a window over it. The tests compare the two, since a click on a
// widget has to end in the state and a change of the state in the widgets.
class ZoomBarWindow : public testing::BarWindowTest {
protected:
    void SetUp() override { Show(zoom = new CZoomDialogBarWindow(bar), bar); }
    CZoomDialogBar bar;
    CZoomDialogBarWindow* zoom = nullptr;
};

// From step 6 down to -4 takes ten clicks; the two left over show that the bar stays at its lowest
// step.
TEST_F(ZoomBarWindow, ClicksAtTheSliderTopStepDownTo1In16EachPostingTheSlider) {
    EXPECT_EQ(window->Title(), "Zoom");
    // The field shows two to the power of the step: 6 gives 64, and -4 gives 1/16.
    bar.SetZoomStep(6);
    EXPECT_EQ(zoom->Field()->text(), "64");
    QSlider* slider = zoom->Slider();
    ASSERT_GT(slider->height(), slider->width()) << "upright";
    // Close to the top edge and so on the groove, away from the handle at the large end; a click
    // there moves one step towards the small end.
    const QPoint top(slider->width() / 2, 3);
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(slider, Qt::LeftButton, {}, top);
    EXPECT_EQ(bar.GetZoomStep(), -4);
    EXPECT_EQ(zoom->Field()->text(), "1/16");
    ASSERT_TRUE(Heard(1));
    for (int id : frame.commands)
        EXPECT_EQ(id, ZoomBarButton::kSlider);
    // Counted before the release, so that a command posted by it would show as a difference.
    const std::size_t heard = frame.commands.size();
    emit slider->sliderReleased();
    platform::testing::ProcessPostedEvents();
    EXPECT_EQ(frame.commands.size(), heard) << "letting go only updates the field";
}

TEST_F(ZoomBarWindow, AutoLocksSliderFieldAndManualButtonsButNotResize) {
    Click(ZoomBarButton::kAuto);
    // The click reaches the state through the event loop, so Auto is awaited before the locks are
    // checked.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return bar.IsAuto() != 0; }));
    EXPECT_FALSE(zoom->Slider()->isEnabled());
    EXPECT_FALSE(zoom->Field()->isEnabled());
    for (std::int32_t id : {ZoomBarButton::kZoomIn, ZoomBarButton::kZoomOut,
                            ZoomBarButton::kOneToOne, ZoomBarButton::kMouse})
        EXPECT_FALSE(StripButton(id).IsEnabled()) << id;
    EXPECT_TRUE(StripButton(ZoomBarButton::kResize).IsEnabled());
    // The lock holds for the state as well as for the buttons: under Auto the request is ignored.
    bar.SetMouseZoom(true);
    EXPECT_EQ(bar.IsMouseZoom(), 0);
}

// Has no SetUp that shows the window, so that a test can set the ranges first and then call Open.
class SliceBarWindow : public testing::BarWindowTest {
protected:
    void Open() { Show(slice = new CSliceDialogBarWindow(bar), bar); }
    // Asks whether the widget is hidden within the bar, whether or not the bar itself is on the
    // screen.
    bool Shown(QWidget* w) const { return w->isVisibleTo(window); }
    CSliceDialogBar bar;
    CSliceDialogBarWindow* slice = nullptr;
};

TEST_F(SliceBarWindow, AStackOfTwentyFivePlanesShowsOnlyThePlaneColumn) {
    bar.SetPlaneRange(1, 25); // kept before the window exists
    Open();
    EXPECT_TRUE(Shown(slice->PlaneSlider()));
    EXPECT_FALSE(Shown(slice->TimeSlider()));
    EXPECT_FALSE(Shown(slice->TimeField()));
    EXPECT_EQ(slice->PlaneField()->text(), "1/25");
    slice->PlaneSlider()->setFocus();
    // End jumps to the last plane in one step. The bar counts planes from 1, so the index is 25
    // and not 24.
    QTest::keyClick(slice->PlaneSlider(), Qt::Key_End);
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(frame.commands.back(), SliceBarControl::kPlaneSlider);
    EXPECT_EQ(bar.GetPlaneIndex(), 25);
    EXPECT_EQ(slice->PlaneField()->text(), "25/25");
    // No "z" and no "Time" on the bar: the face beside the slider stays plain.
    EXPECT_TRUE(bar.ControlLayout().planeLabel.IsEmpty());
}

// Position and maximum are joined by a line break for a maximum of 1200, where the stack of 25
// planes uses a slash.
TEST_F(SliceBarWindow, ALongSeriesShowsPositionAboveMaximumInAFieldTwoLinesHigh) {
    bar.SetTimeRange(1, 1200);
    bar.SetTimeIndex(5, true);
    Open();
    EXPECT_TRUE(Shown(slice->TimeField()));
    EXPECT_EQ(slice->TimeField()->text(), "5\n1200");
    EXPECT_GE(slice->TimeField()->height(), 2 * slice->fontMetrics().height());
}

TEST_F(SliceBarWindow, BothColumnsForASeriesOfStacksAndNoWidthForASingleImage) {
    bar.SetPlaneRange(1, 3);
    bar.SetTimeRange(1, 4);
    Open();
    EXPECT_TRUE(Shown(slice->TimeSlider()) && Shown(slice->PlaneSlider()));
    EXPECT_GT(window->sizeHint().width(), 0);
    // A range from 1 to 1 leaves nothing to slide, so its column goes; with both columns gone the
    // bar asks for no width.
    bar.SetPlaneRange(1, 1);
    bar.SetTimeRange(1, 1);
    EXPECT_EQ(window->sizeHint().width(), 0);
}

class ChannelsBarWindow : public testing::BarWindowTest {
protected:
    // The pipes and the control are connected before Show, so the window finds them when it is
    // created. Three channels take rows 0 to 2 of the control, which puts the mono row at index 3.
    void SetUp() override {
        bar.ImagePipe().SetPeer(&image);
        bar.ChannelColorPipe().SetPeer(&colors);
        bar.SetControl(&control);
        control.SetChannelCount(3);
        Show(channels = new CChannelsDialogBarWindow(bar), bar);
    }
    // The window goes first, while the state still knows the control; after that the state lets go
    // of it.
    void TearDown() override {
        BarWindowTest::TearDown();
        bar.SetControl(nullptr);
    }
    testing::FakeImage image;
    testing::FakeColorList colors;
    // Declared before the bar, which holds a pointer to it, and so destroyed after it.
    CChannelColorSelectCtrl control; // the window manager's, outliving the window
    CChannelsDialogBar bar;
    CChannelsDialogBarWindow* channels = nullptr;
};

TEST_F(ChannelsBarWindow, TheControlSitsUnderTheTitleAndItsChangesReachTheFrame) {
    EXPECT_EQ(window->Title(), "Channels");
    ASSERT_EQ(control.parentWidget(), window);
    EXPECT_GE(control.y(), bar.TitleRect().bottom + 4);
    EXPECT_TRUE(control.isVisible());
    const QPoint mono = ToQRect(control.Rows().Row(3)).center();
    // Sent to the frame's native window, so the row's point is mapped up to the frame.
    QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {}, control.mapTo(&frame, mono));
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(frame.commands.back(), CChannelsDialogBar::kChannelColorsChanged);
    EXPECT_TRUE(image.Table().IsMono());
    delete window;
    // The fixture must not keep a pointer to the window that was just deleted.
    window = nullptr;
    EXPECT_EQ(control.parentWidget(), nullptr) << "handed back to its owner";
}

} // namespace
} // namespace ostra
