// The cut bar driving its orientation window: the box follows the voxel sizes, z counts downward
// and a pitch slider move tilts the red square.
#include <data-server/panels/bars/ui/cut_orientation_view.h>

#include <data-server/panels/controls/ui/bar_child_windows.h>

#include <gtest/gtest.h>

#include <QImage>

namespace ostra {
namespace {

// Counts the pixels of exactly the square's red in a grab of the window; blended edge pixels do
// not match and are left out. The test below sets up a bar, passes its orientation to the window
// and compares this count before and after a tilt.
int DarkRedPixels(CCutDisplayWindow& window) {
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(175, 0, 0) ? 1 : 0;
    return count;
}

TEST(CutOrientationView, PitchSliderTiltsTheSquareAndTheBoxFollowsTheScales) {
    QWidget barWindow;
    CCutDisplayWindow window;
    // `barWindow` is declared first, so the child window is destroyed before its parent, which
    // therefore never deletes it.
    ASSERT_TRUE(CreateBarChildWindow(window, &barWindow, 1184));
    window.setGeometry(0, 0, 130, 120);
    CCutDialogBar bar;
    bar.SetScales(0.5, 0.5, 2.0);
    bar.SetXRange(0, 79);
    bar.SetYRange(0, 79);
    bar.SetZRange(0, 9);
    bar.SetX(39);
    bar.SetY(39);
    bar.SetZ(4);
    // Nothing here links the bar to the window, so this call is repeated after each change of the
    // bar.
    ShowCutOrientation(window, bar.GetOrientation());
    EXPECT_FLOAT_EQ(window.Scene().x1, 40.0F);
    EXPECT_FLOAT_EQ(window.Scene().z1, 20.0F);
    // SetZ(4) is plane 5 counted from 1; counted from the other end of ten it gives 10 + 1 - 5 - 1
    // = 5, times 2.0 = 10.
    EXPECT_DOUBLE_EQ(window.Scene().centreZ, (10 + 1 - 5 - 1) * 2.0);
    const int level = DarkRedPixels(window);

    ASSERT_TRUE(bar.ChangeValue(CutBarControl::kPitchSlider,
                                CCutDialogBar::SliderValue(CutBarControl::kPitchSlider, 40)));
    ShowCutOrientation(window, bar.GetOrientation());
    EXPECT_DOUBLE_EQ(window.Scene().tilt, 40.0);
    // The margin of 100 pixels keeps small drawing differences from passing for a tilt.
    EXPECT_GT(DarkRedPixels(window), level + 100);
}

} // namespace
} // namespace ostra
