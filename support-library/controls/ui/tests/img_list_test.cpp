// The image list's pictures offscreen, checked by regions: a bitmap's corner colour as its
// mask, the selected, cut and disabled looks, the strip of a range, a block of a picture, the
// colour translation, and a file that cannot be read.
#include <support-library/controls/ui/img_list.h>
#include <support-library/testing/temp_folder.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/device_context.h>
#include <support-library/windows/ui/picture.h>
#include <support-library/windows/ui/pixmaps.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>

#include <fstream>

namespace calivox {
namespace {

using platform::Variant;

const QColor kRed(255, 0, 0);
const QColor kMagenta(255, 0, 255);
const QColor kWhite(255, 255, 255);

// A 16 x 16 red bitmap whose first row is magenta, saved as BMP.
std::string redBitmap(const std::filesystem::path& folder) {
    // Only row 0 is magenta, so the corner pixel (0, 0) that names the mask is magenta too.
    // Samples at y = 0 therefore test the transparent part of the picture and samples at y = 8 the
    // red part.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(kRed);
    for (int x = 0; x < 16; ++x)
        image.setPixelColor(x, 0, kMagenta);
    const auto file = (folder / "red.bmp").string();
    EXPECT_TRUE(image.save(QString::fromStdString(file), "BMP"));
    return file;
}

// Keeps 20 steps away from both ends, so a pixel that is simply one of the two colours doesn't
// pass as a blend: for 255 and 0 the accepted range is 20 to 235. Ends less than 40 apart leave no
// accepted value, as 100 and 130 would need at least 120 and at most 110.
bool between(int value, int a, int b) {
    return value >= std::min(a, b) + 20 && value <= std::max(a, b) - 20;
}

// Judges each channel by itself. Where both colours agree, a blend can't move the channel, so it
// must stay within 2 of the shared value; elsewhere it has to lie clearly between the two.
void expectBetween(const QColor& seen, const QColor& a, const QColor& b) {
    for (auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
        const int ours = (seen.*channel)();
        if ((a.*channel)() == (b.*channel)())
            EXPECT_NEAR(ours, (a.*channel)(), 2) << seen.name().toStdString();
        else
            EXPECT_TRUE(between(ours, (a.*channel)(), (b.*channel)())) << seen.name().toStdString();
    }
}

class ImgListPictures : public ::testing::Test {
protected:
    ImgListPictures() {
        list->model().Create();
        QImage canvas(100, 40, QImage::Format_RGB32);
        canvas.fill(kWhite);
        // Drawing goes through this handle, and canvas() reads the image back from the same
        // context, so the tests look at what was drawn there and not at the local image, which
        // ends with the constructor.
        hdc = createMemoryContext(canvas);
    }
    ~ImgListPictures() override { (void)handleTable().free(hdc); }
    QImage& canvas() const { return *deviceContextOf(hdc)->image(); }
    // Success is -1, the Basic True; the broken file in the last test gives 0. A failed ASSERT
    // here leaves only this helper, so the calling test would run on with an empty list.
    void addRed() {
        ASSERT_EQ(list->AddFromFile(redBitmap(folder.path()), IMG_BITMAP, Variant::missing(), false,
                                    kNoColour, Variant::missing()),
                  -1);
    }
    // An external handle of 0 means the list's own images. Colours passed as numbers hold blue in
    // the high byte, so the default dither 0xFF0000 is pure blue, not red.
    void draw(int x, bool selected, bool cut, bool disabled, std::int32_t external = 0,
              std::int32_t dither = 0xFF0000) {
        list->DrawImage(Variant(std::int32_t{1}), hdc, static_cast<std::int16_t>(x), 0,
                        Variant(selected), Variant(cut), Variant(disabled), dither, external);
    }

    testing::TempFolder folder;
    platform::ComPtr<cImgList> list = platform::makeCom<cImgList>();
    std::int32_t hdc = 0;
};

TEST_F(ImgListPictures, TheCornerColourIsTransparentAndTheLooksBlendOrGreyTheImage) {
    addRed();
    draw(0, false, false, false);
    EXPECT_EQ(canvas().pixelColor(5, 0), kWhite) << "the corner's colour is transparent";
    EXPECT_EQ(canvas().pixelColor(5, 8), kRed);

    // Each look gets its own 16-pixel place, 20 apart, so no drawing touches another. The middle
    // of this one is x = 20 + 8 = 28.
    draw(20, true, false, false);
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    expectBetween(canvas().pixelColor(28, 8), kRed, highlight);
    EXPECT_EQ(canvas().pixelColor(28, 0), kWhite);

    draw(40, false, true, false, 0, 0xFF0000); // cut, dithered with blue
    expectBetween(canvas().pixelColor(48, 8), kRed, QColor(0, 0, 255));

    draw(60, false, false, true);
    // Pure red has a saturation of 1, so a value under 0.2 can't be left over from the normal
    // look.
    EXPECT_LT(canvas().pixelColor(68, 8).hsvSaturationF(), 0.2);
}

TEST_F(ImgListPictures, TheDisabledLookAlwaysComesFromTheOwnList) {
    addRed();
    auto other = platform::makeCom<cImgList>();
    other->model().Create();
    QImage green(16, 16, QImage::Format_RGB32);
    green.fill(Qt::green);
    const std::int32_t bitmap = addPixmap(HandleKind::Bitmap, QPixmap::fromImage(green));
    ASSERT_TRUE(other->model().AddFromHandle(bitmap, IMG_BITMAP, Variant::missing(), 0,
                                             Variant::missing()));
    draw(0, false, false, true);
    // The other list is solid green with no magenta row. Had its picture been used, this 16 x 16
    // area would differ from the one at x = 0, which came from the own list.
    draw(20, false, false, true, other->model().hIml());
    EXPECT_EQ(canvas().copy(0, 0, 16, 16), canvas().copy(20, 0, 16, 16));
    draw(40, false, false, false, other->model().hIml());
    EXPECT_EQ(canvas().pixelColor(48, 8), QColor(Qt::green)) << "the normal look is external";
}

TEST_F(ImgListPictures, AStripOfARangeKeepsEveryCellsPlace) {
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    for (const QColor& colour : colours) {
        QImage cell(16, 16, QImage::Format_RGB32);
        cell.fill(colour);
        const std::int32_t bitmap = addPixmap(HandleKind::Bitmap, QPixmap::fromImage(cell));
        ASSERT_TRUE(list->model().AddFromHandle(bitmap, IMG_BITMAP, Variant::missing(), 0,
                                                Variant::missing()));
    }
    // The range 3 to 4 counts from 1, so it covers colours[2] and colours[3]. The strip is still 5
    // * 16 = 80 pixels wide, with the background in the cells outside the range.
    const auto picture =
        list->ImagePictureStrip(Variant(std::int32_t{3}), Variant(std::int32_t{4}), 0x00FFFFFF);
    const auto strip = pixmapOfPicture(picture);
    ASSERT_TRUE(strip);
    const QImage image = strip->toImage();
    EXPECT_EQ(image.width(), 80);
    for (int cell = 0; cell < 5; ++cell) {
        SCOPED_TRACE(cell);
        const QColor expected = cell == 2 || cell == 3 ? colours[cell] : kWhite;
        // Samples the middle of each cell: cell 2 is read at x = 2 * 16 + 8 = 40 and must be blue.
        EXPECT_EQ(image.pixelColor(cell * 16 + 8, 8), expected);
    }
}

TEST_F(ImgListPictures, ABlockBeyondThePictureIsTheBackgroundAndTakesTheNextPosition) {
    addRed();
    canvas().fill(QColor(10, 20, 30));
    // The canvas is 100 pixels wide, so a block starting at x = 500 holds none of its pixels. The
    // image is added all the same, and the result 2 is its position counted from 1, which is
    // cell(1) in the store.
    EXPECT_EQ(list->AddFromPictureBox(hdc, Variant("b"), 500, 0, 0x00FFFFFF), 2);
    const QImage cell = list->store().cell(1).toImage();
    EXPECT_EQ(cell.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(cell.pixel(8, 8)), 0) << "all background, masked";
    EXPECT_EQ(list->AddFromPictureBox(hdc, Variant("c"), 0, 0, kNoColour), 3);
    // ItemIndex counts from 0: the third image, reported as 3 by the call that added it, has index
    // 2 here.
    EXPECT_EQ(list->model().ItemIndex(Variant("c")), 2);
}

TEST_F(ImgListPictures, ColoursTranslateAsWindowsDoesAndABrokenFileAddsNothing) {
    // The high bit marks a system colour and the low part is its index, here 15, the button face.
    // Index 0x50 names no system colour and gives -1, while a value without the high bit comes
    // back unchanged.
    EXPECT_EQ(colourOfRef(translateColour(static_cast<std::int32_t>(0x8000000Fu))),
              QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(translateColour(static_cast<std::int32_t>(0x80000050u)), -1);
    EXPECT_EQ(translateColour(0x123456), 0x123456);
    const std::string whole = redBitmap(folder.path());
    QFile file(QString::fromStdString(whole));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto truncated = folder.path() / "short.bmp";
    // The BMP headers take 54 bytes, so 60 bytes leave a readable header with just 6 bytes of
    // pixels. The stream is a temporary that closes at the end of this statement, so the bytes are
    // on disk before the list reads the file.
    std::ofstream(truncated, std::ios::binary).write(bytes.constData(), 60);
    EXPECT_EQ(list->AddFromFile(truncated.string(), IMG_BITMAP, Variant("t"), false, kNoColour,
                                Variant::missing()),
              0);
    EXPECT_EQ(list->model().ImageCount(), 0);
}

} // namespace
} // namespace calivox
