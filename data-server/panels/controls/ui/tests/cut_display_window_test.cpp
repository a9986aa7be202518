// The cut plane's orientation window as it paints in a bar: its natural size, the background
// under a coloured palette, and a tilt that changes the picture.
#include <data-server/panels/controls/ui/bar_child_windows.h>
#include <data-server/panels/controls/ui/cut_display_window.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>

namespace ostra {
namespace {

constexpr unsigned kOrientationId = 1184;

// The bar is declared before the view so that the view is destroyed first; a QWidget deletes the
// children it still has, and this view is a member, not a heap object.
class CutDisplayWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateBarChildWindow(view, &bar, kOrientationId));
        QRect natural;
        ASSERT_TRUE(view.CalcSize(natural));
        EXPECT_EQ(natural.size(), QSize(130, 120));
        view.setGeometry(natural);
        view.SetBox(1, 41, 1, 41, 1, 21);
        // The centres are the midpoints of the box: (1 + 41) / 2 = 21 across and (1 + 21) / 2 = 11
        // in z.
        view.SetCentreX(21);
        view.SetCentreY(21);
        view.SetCentreZ(11);
    }
    QImage Shown() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QWidget bar;
    CCutDisplayWindow view;
};

TEST_F(CutDisplayWindowTest, BackgroundIsTheButtonFaceEvenWhenNotGrey) {
    const QPalette saved = QApplication::palette();
    QPalette tinted = saved;
    // Red, green and blue all differ, so a swap of red and blue in the conversion would show in
    // the pixels.
    const QColor face(0x2A, 0x9B, 0x5C);
    tinted.setColor(QPalette::Button, face);
    QApplication::setPalette(tinted);
    const QImage image = Shown();
    // The palette belongs to the whole application. It is put back before the first ASSERT, which
    // could leave the test early and pass the tint on to later tests.
    QApplication::setPalette(saved);
    ASSERT_EQ(image.size(), QSize(130, 120));
    EXPECT_EQ(image.pixel(0, 0), face.rgb());
    EXPECT_EQ(image.pixel(129, 119), face.rgb());
    EXPECT_EQ(image.pixel(129, 0), face.rgb());
}

TEST_F(CutDisplayWindowTest, TopRowOfThePictureIsTheCanvasTopRow) {
    const QImage image = Shown();
    CPolygonCanvas3D canvas;
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    // The scene is drawn a second time straight to a canvas of the same size and background, with
    // red in the low byte of the packed colour.
    ASSERT_TRUE(DrawCutScene(canvas, view.Scene(), 130, 120,
                             std::uint32_t(face.blue()) << 16 | std::uint32_t(face.green()) << 8 |
                                 std::uint32_t(face.red())));
    // Canvas row 0 is the picture's bottom row; colours come back as RGB.
    for (const QPoint p : {QPoint(65, 60), QPoint(20, 100), QPoint(100, 15)}) {
        // For a height of 120, picture row 100 is canvas row 19 and row 15 is canvas row 104.
        const std::uint32_t c = canvas.ColorAt(p.x(), 119 - p.y());
        EXPECT_EQ(image.pixel(p), qRgb(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)));
    }
}

TEST_F(CutDisplayWindowTest, TiltChangesTheRedSquare) {
    // Only exact matches of the one shade count, so blended edge pixels are left out.
    const auto reds = [](const QImage& image) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += image.pixel(x, y) == qRgb(175, 0, 0) ? 1 : 0;
        return dark;
    };
    // The count before the tilt is the baseline; the tilted and rotated view must show over 100
    // more such pixels.
    const int level = reds(Shown());
    Shown().scaled(390, 360).save("/tmp/x/level.png");
    view.SetTilt(30);
    view.SetRotation(20);
    Shown().scaled(390, 360).save("/tmp/x/tilt.png");
    EXPECT_GT(reds(Shown()), level + 100);
}

} // namespace
} // namespace ostra
