// The compiled-in tool bar pictures: every file decodes, carries a bar picture id and has a
// transparent background around a drawing.
#include <data-server/panels/resources/panel_bitmaps.h>
#include <data-server/panels/resources/panel_pictures.h>

#include <platform/ui/ui_resources.h>

#include <gtest/gtest.h>

#include <QImage>

namespace ostra {
namespace {

// The pictures are read back through platform::loadBitmapResource, so the tests cover registration
// as well as decoding. The key is compared as a whole 0xAARRGGBB value, so a pixel counts as
// background only when it is grey and its alpha byte reads 0xFF.
constexpr QRgb kKey = 0xFFC0C0C0;

TEST(PanelBitmaps, EveryPictureIsRegisteredAtLoadWithAKeyedBackground) {
    ASSERT_FALSE(PanelPictures().empty());
    int previous = 0;
    for (const PanelPicture& picture : PanelPictures()) {
        SCOPED_TRACE(picture.id);
        EXPECT_GE(picture.id, 6002);
        EXPECT_LE(picture.id, 6281);
        EXPECT_GT(picture.id, previous); // one file per id
        previous = picture.id;
        const QImage image = platform::loadBitmapResource(picture.id);
        // A missing picture ends the test here, because the pixel reads below need an image.
        ASSERT_FALSE(image.isNull());
        int keyed = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                keyed += image.pixel(x, y) == kKey;
        }
        EXPECT_EQ(image.pixel(0, 0), kKey);
        EXPECT_GT(keyed, 0);
        EXPECT_LT(keyed, image.width() * image.height());
    }
    // RegisterPanelBitmaps skips pictures that fail to decode, so a count equal to the table's
    // size shows that none was skipped.
    EXPECT_EQ(RegisterPanelBitmaps(), int(PanelPictures().size()));
}

TEST(PanelBitmaps, LineWidthPicturesGrowByOneRowEach) {
    for (int width = 1; width <= 6; ++width) {
        // Widths 1 to 6 map to ids 6017 to 6022; id 6019, for example, must show three black
        // pixels in its middle column.
        const QImage image = platform::loadBitmapResource(6016 + width);
        ASSERT_FALSE(image.isNull()) << width;
        const int x = image.width() / 2;
        int black = 0;
        for (int y = 0; y < image.height(); ++y)
            black += image.pixel(x, y) == 0xFF000000;
        EXPECT_EQ(black, width);
    }
}

} // namespace
} // namespace ostra
