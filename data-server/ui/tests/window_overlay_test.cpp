// Pictures drawn onto a window outside its painting: a 3-D frame that leaves the inside to the
// window, replaced at the same place, following the window's size.
#include <data-server/ui/window_overlay.h>

#include <platform/ui/gdi_drawing.h>
#include <platform/ui/render.h>

#include <gtest/gtest.h>

#include <QPalette>

namespace ostra {
namespace {

using platform::GetSysColor;
using platform::SysColor;

TEST(WindowFrame3d, AFrameJustInsideTheRectangleOverTheWindowsOwnPainting) {
    QWidget window;
    window.resize(60, 40);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::green);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    const QRect place(10, 10, 20, 10);
    const QRgb shadow = GetSysColor(SysColor::BtnShadow).rgb();
    const QRgb highlight = GetSysColor(SysColor::BtnHighlight).rgb();

    ASSERT_TRUE(DrawWindowFrame3d(&window, place, true));
    QImage image = platform::renderWidget(window);
    EXPECT_EQ(image.pixel(10, 10), shadow);    // top left
    EXPECT_EQ(image.pixel(28, 10), shadow);    // top row up to right - 1
    EXPECT_EQ(image.pixel(29, 19), highlight); // bottom right
    EXPECT_EQ(image.pixel(15, 15), qRgb(0, 255, 0)) << "the inside is the window's";
    EXPECT_EQ(image.pixel(9, 9), qRgb(0, 255, 0));

    // Raised at the same place replaces the sunken frame.
    ASSERT_TRUE(DrawWindowFrame3d(&window, place, false));
    image = platform::renderWidget(window);
    EXPECT_EQ(image.pixel(10, 10), highlight);
    EXPECT_EQ(CWindowOverlay::of(&window)->pictureCount(), 1);

    window.resize(120, 80);
    platform::renderWidget(window); // a window never shown learns its size when it is painted
    EXPECT_EQ(CWindowOverlay::of(&window)->geometry(), QRect(0, 0, 120, 80));
}

TEST(WindowFrame3d, AnEmptyRectangleDrawsNothingAndNoWindowFails) {
    QWidget window;
    EXPECT_TRUE(DrawWindowFrame3d(&window, QRect(5, 5, 0, 10), true));
    EXPECT_EQ(window.findChild<CWindowOverlay*>(), nullptr);
    EXPECT_TRUE(DrawWindowFrame3d(nullptr, QRect(), true));
    EXPECT_FALSE(DrawWindowFrame3d(nullptr, QRect(0, 0, 5, 5), true));
}

} // namespace
} // namespace ostra
