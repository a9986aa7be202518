// The menus' image-list drawing offscreen: the plain, selected, focused and disabled looks of an
// image by its list's handle, and handles of no list.
#include <support-library/controls/ui/img_list.h>
#include <support-library/controls/ui/list_images.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/device_context.h>
#include <support-library/windows/ui/pixmaps.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

namespace calivox {
namespace {

using namespace mWinAPI;

TEST(ListImages, TheLooksBlendByTheirShareAndTheDisabledOneIsGrey) {
    auto list = platform::makeCom<cImgList>();
    list->model().Create();
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    const std::int32_t bitmap = addPixmap(HandleKind::Bitmap, QPixmap::fromImage(red));
    ASSERT_TRUE(list->model().AddFromHandle(bitmap, IMG_BITMAP, platform::Variant::missing(), 0,
                                            platform::Variant::missing()));
    QImage canvas(100, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const std::int32_t hdc = createMemoryContext(canvas);
    const std::int32_t hIml = list->model().hIml();
    // The red picture is image 0, as these functions count from 0. The five drawings start 20
    // pixels apart, so each can be sampled without its neighbours.
    DrawListImage(hdc, hIml, 0, 0, 0, false, false);
    DrawListImage(hdc, hIml, 0, 20, 0, true, false);
    DrawListImage(hdc, hIml, 0, 40, 0, false, true);
    // The size 12 fills x = 60 to 71. The sample at 66 lies inside it, while 73 would be covered
    // if the image kept its full 16 pixels, and so has to stay white.
    DrawDisabledImage(hdc, hIml, 0, 60, 0, 12);
    DrawListImage(hdc, 0x7FFFFFF0, 0, 80, 0, false, false); // no list
    // This refers to the context's own image, so every sample has to be taken before the handle is
    // freed below.
    const QImage& image = *deviceContextOf(hdc)->image();
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    // Sums the differences of the three channels, so a smaller result means more highlight in the
    // blend. Comparing the two looks this way needs no exact share and holds for whatever
    // highlight the palette has.
    const auto distance = [&](const QColor& c) {
        return std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green()) +
               std::abs(c.blue() - highlight.blue());
    };
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_LT(distance(image.pixelColor(28, 8)), distance(image.pixelColor(48, 8)))
        << "selected takes more of the highlight than focused";
    EXPECT_NE(image.pixelColor(48, 8), QColor(Qt::red));
    EXPECT_LT(image.pixelColor(66, 6).hsvSaturationF(), 0.2);
    EXPECT_EQ(image.pixelColor(73, 6), QColor(Qt::white)) << "the disabled look at its size";
    // The handle of no list must leave the canvas as it was, without raising an error.
    EXPECT_EQ(image.pixelColor(88, 8), QColor(Qt::white));
    EXPECT_TRUE(IsTrueColorDisplay(true));
    EXPECT_TRUE(IsTrueColorDisplay(false));
    (void)handleTable().free(hdc);
    (void)handleTable().free(bitmap);
}

} // namespace
} // namespace calivox
