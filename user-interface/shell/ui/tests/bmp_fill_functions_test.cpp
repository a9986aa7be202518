// Tests of the painted backgrounds by their pixels: the tiles' seam, the grid kept off by its
// flag, the gradient's blues and the reveal's result.
#include <user-interface/shell/ui/bmp_fill_functions.h>

#include <user-interface/shell/ui/picture_store.h>

#include <platform/ui/forms/picture_box.h>

#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

namespace kyr710 {
namespace {

// A 160 x 80 source whose every pixel tells where it is, its last column and row in red.
QImage Source() {
    // Format_RGB32 stores opaque pixels, so reading one back gives the same value as qRgb and the
    // tests can compare with plain equality.
    QImage source(160, 80, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x, y, 200));
    // The red edges go over the coordinate pixels, so they are written last. No other pixel can be
    // mistaken for them, since blue is 200 everywhere else and x stays below 159.
    for (int y = 0; y < source.height(); ++y)
        source.setPixel(159, y, qRgb(255, 0, 0));
    for (int x = 0; x < source.width(); ++x)
        source.setPixel(x, 79, qRgb(255, 0, 0));
    return source;
}

TEST(BmpFillFunctions, TilesMeetAtAPitchOfOneLessThanTheSource) {
    const QImage tiled = TiledPicture(Source(), QSize(400, 200));
    // Column 158 is the last one taken from the first tile; the source's own column 159 would be
    // red here.
    EXPECT_EQ(tiled.pixel(158, 10), qRgb(158, 10, 200));
    EXPECT_EQ(tiled.pixel(159, 10), qRgb(0, 10, 200)) << "the second tile starts at 159";
    EXPECT_EQ(tiled.pixel(20, 79), qRgb(20, 0, 200)) << "the second row starts at 79";
    // 318 is 2 x 159 and 158 is 2 x 79, so this is the top left pixel of the third tile in the
    // third row.
    EXPECT_EQ(tiled.pixel(318, 158), qRgb(0, 0, 200));
    // ASSERT stops at the first red pixel; with EXPECT a wrong pitch could report thousands of the
    // 80,000 pixels.
    for (int y = 0; y < tiled.height(); ++y)
        for (int x = 0; x < tiled.width(); ++x)
            ASSERT_NE(tiled.pixel(x, y), qRgb(255, 0, 0)) << "the last column and row never show";
}

TEST(BmpFillFunctions, FormAndPictureBoxCarryTheTilesAndKeepThemWhenTheFormGrows) {
    QWidget form;
    form.resize(300, 100);
    TilePictureOnForm(form, Source());
    form.resize(500, 200);
    const QImage drawn = form.grab().toImage();
    // 477 is 3 x 159, which lies outside the 300 pixels the form had when it was given its tiles.
    EXPECT_EQ(drawn.pixel(477, 10), qRgb(0, 10, 200)) << "the fourth tile, beyond the first size";

    platform::PictureBox box;
    box.setBorderStyle(0);
    box.resize(200, 100);
    TilePictureOnObject(box, Source());
    EXPECT_EQ(box.image().pixel(159, 79), qRgb(0, 0, 200));
}

TEST(BmpFillFunctions, BackgroundImagePaintsNothingWithItsFlagOff) {
    QWidget form;
    form.resize(200, 100);
    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        // The painter lives in its own block because it must have ended before the canvas is read.
        QPainter painter(&canvas);
        TileFormBackground(painter, form, false);
    }
    EXPECT_EQ(canvas.pixel(50, 50), qRgb(0, 0, 0));
    {
        QPainter painter(&canvas);
        TileFormBackground(painter, form, true);
    }
    // The tiles repeat every 61 pixels both ways, so canvas pixel (199, 99) comes from picture
    // pixel (16, 38).
    EXPECT_EQ(canvas.pixel(199, 99), ShellPicture(picture::kImgFormBack).pixel(199 % 61, 99 % 61));
}

TEST(BmpFillFunctions, GradientFadesFromBlue128ToAbout43AtTheBottom) {
    QImage splash(300, 512, QImage::Format_RGB32);
    splash.fill(Qt::white);
    PaintGradient(splash);
    EXPECT_EQ(splash.pixel(150, 0), qRgb(0, 0, 128));
    EXPECT_EQ(qRed(splash.pixel(299, 511)), 0);
    EXPECT_NEAR(qBlue(splash.pixel(299, 511)), 43, 1);
    EXPECT_GT(qBlue(splash.pixel(0, 200)), qBlue(splash.pixel(0, 400)));

    // The image is deliberately compared without a fill: a new QImage has undefined content, so
    // the values checked must come from the gradient.
    QImage small(40, 128, QImage::Format_RGB32);
    PaintGradient(small);
    EXPECT_EQ(small.pixel(0, 0), qRgb(0, 0, 128));
    EXPECT_NEAR(qBlue(small.pixel(39, 127)), 43, 2) << "the height is divided into 512 units";
}

TEST(BmpFillFunctions, RevealEndsWithTheWholePictureInPlace) {
    QImage destination(60, 40, QImage::Format_RGB32);
    destination.fill(Qt::black);
    // The copy leaves out the red edges and keeps a different colour at each position, so a block
    // revealed in the wrong place makes the images differ.
    const QImage source = Source().copy(0, 0, 60, 40);
    int shown = 0;
    RevealPicture(destination, source, {60, 40, 5, 40, 4000}, [&](const QRect&) { ++shown; });
    EXPECT_EQ(destination, source);
    // A width of 60 and a height of 40 in steps of 5 make 12 columns and 8 rows, with one callback
    // for each block.
    EXPECT_EQ(shown, 12 * 8);
}

} // namespace
} // namespace kyr710
