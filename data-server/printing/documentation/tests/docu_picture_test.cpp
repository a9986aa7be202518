// The documentation picture: its own copy of the caller's picture, bytes that are not a recorded
// picture refused, and a screen image rendered again after it was dropped.
#include <data-server/printing/documentation/docu_picture.h>

#include <QPainter>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Two 20 x 10 boxes side by side, red over x 0 to 19 and blue over 20 to 39, so the extent is 40 x
// 10 and a scaled copy shows its change of colour at half its width.
QPicture Boxes() {
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, 20, 10), Qt::red);
    painter.fillRect(QRect(20, 0, 20, 10), Qt::blue);
    // QPicture receives its finished recording when the painter ends, so this must come before the
    // return.
    painter.end();
    return picture;
}

TEST(DocuPicture, KeepsItsOwnCopyAndRefusesOtherBytes) {
    QPicture mine = Boxes();
    CDocuPicture picture;
    ASSERT_TRUE(picture.SetPicture(mine));
    // QPicture shares its data on a plain copy, which would give equal pointers here; different
    // ones show a deep copy.
    EXPECT_NE(picture.GetPicture().data(), mine.data());
    const auto saved = picture.Save();
    ASSERT_TRUE(saved.has_value());
    CDocuPicture back;
    EXPECT_TRUE(back.Load(*saved));
    EXPECT_EQ(back.GetPicture().boundingRect(), QRect(0, 0, 40, 10));

    // A recorded picture starts with the four bytes QPIC. The cases are no bytes, a start cut
    // after three, and ten bytes with another start.
    for (const DocuContent& bad : {DocuContent{}, DocuContent{'Q', 'P', 'I'},
                                   DocuContent{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0}}) {
        EXPECT_FALSE(back.Load(bad));
        EXPECT_EQ(back.GetPicture().boundingRect(), QRect(0, 0, 40, 10)); // unchanged
    }
    EXPECT_FALSE(CDocuPicture().Save().has_value());
}

TEST(DocuPicture, ScreenImageFillsItsSizeAndIsRenderedAgainWhenDropped) {
    CDocuPicture picture;
    ASSERT_TRUE(picture.SetPicture(Boxes()));
    EXPECT_FALSE(picture.HasScreenImage());
    const QImage& image = picture.ScreenImage(QSize(80, 20)); // twice the picture's extent
    // At twice the size, x 10 comes from picture x 5 (red) and x 70 from x 35 (blue).
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(70, 10), QColor(Qt::blue));
    EXPECT_TRUE(picture.HasScreenImage());
    picture.DropScreenImage();
    EXPECT_FALSE(picture.HasScreenImage());
    EXPECT_EQ(picture.ScreenImage(QSize(40, 10)).pixelColor(30, 5), QColor(Qt::blue));
}

TEST(DocuPicture, PrintingFillsTheItemWhateverTheDeviceResolution) {
    CDocuPicture picture;
    ASSERT_TRUE(picture.SetPicture(Boxes()));
    for (const int dpi : {96, 150, 300}) {
        SCOPED_TRACE(dpi);
        QImage page(200, 100, QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(dpi / 0.0254));
        page.setDotsPerMeterY(qRound(dpi / 0.0254));
        page.fill(Qt::white);
        QPainter painter(&page);
        // The item covers x 40 to 119 and y 20 to 39 in device pixels, with the colours meeting at
        // x 80. The resolution must not enter into it, so the same pixels are checked for each
        // dpi.
        ASSERT_TRUE(picture.Print(painter, {}, {}, QRectF(40, 20, 80, 20), 1));
        painter.end();
        EXPECT_EQ(page.pixelColor(45, 30), QColor(Qt::red));
        EXPECT_EQ(page.pixelColor(115, 30), QColor(Qt::blue));
        EXPECT_EQ(page.pixelColor(125, 30), QColor(Qt::white)) << "nothing beyond the item";
        EXPECT_EQ(page.pixelColor(80, 45), QColor(Qt::white));
    }
}

} // namespace
} // namespace ostra
