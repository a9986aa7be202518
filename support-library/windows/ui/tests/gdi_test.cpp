// The drawing routines on device contexts, offscreen: colours from the palette, tiles and bands
// in real pixels, the style's check mark through the glyph mask, and a font handle of a LOGFONT.
#include <support-library/windows/colour_model.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/device_context.h>
#include <support-library/windows/ui/gdi.h>
#include <support-library/windows/ui/pixmaps.h>

#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace calivox {
namespace {

using namespace mWinAPI;

struct Context {
    explicit Context(QImage image) : hdc(createMemoryContext(std::move(image))) {}
    ~Context() { (void)handleTable().free(hdc); }
    QImage& image() const { return *deviceContextOf(hdc)->image(); }
    std::shared_ptr<DeviceContext> context() const { return deviceContextOf(hdc); }
    std::int32_t hdc;
};

QImage filled(int w, int h, const QColor& colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(GdiOnContexts, ColoursComeFromThePaletteAndUnknownOnesAreMinusOne) {
    EXPECT_EQ(ToColorRef(0x00123456), 0x00123456);
    EXPECT_EQ(colourOfRef(ToColorRef(static_cast<std::int32_t>(0x8000000Fu))),
              QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(ToColorRef(static_cast<std::int32_t>(0x80000050u)), -1);
    EXPECT_EQ(ShadeColor(0x00FFFFFF), 0x00CCCCCC);
}

TEST(GdiOnContexts, TilesShowTheShiftedSourceAndBandsEndInTheirColours) {
    QImage pattern = filled(8, 8, Qt::white);
    for (int y = 0; y < 8; ++y)
        pattern.setPixelColor(3, y, Qt::black); // source column 3 is black
    const Context source(pattern);
    const Context target(filled(20, 20, Qt::red));
    {
        ContextTarget drawing(target.context(), source.context());
        TileBitmap(drawing, 0, 0, 20, 20, 8, 8, 3, 0);
    }
    for (int x : {0, 8, 16})
        EXPECT_EQ(target.image().pixelColor(x, 5), QColor(Qt::black)) << x;
    EXPECT_EQ(target.image().pixelColor(1, 5), QColor(Qt::white));

    const Context band(filled(510, 22, Qt::black));
    {
        ContextTarget drawing(band.context(), nullptr);
        FillGradient(drawing, GdiRect{0, 0, 510, 22}, 0x000000FF, 0x00FF0000, false);
    }
    EXPECT_EQ(band.image().pixelColor(509, 10), QColor(0, 0, 255)) << "B at the right";
    // The last band takes the colour one band short of A.
    EXPECT_NEAR(band.image().pixelColor(0, 10).red(), 255, 3) << "A at the left";
}

TEST(GdiOnContexts, TheCheckMarkArrivesInTheTextColourThroughOneMask) {
    const Context target(filled(40, 40, Qt::white));
    target.context()->textColor = QColor(0, 0, 200);
    StyleGlyphs glyphs(target.context());
    DrawGlyph(glyphs, GdiRect{4, 4, 20, 20}, DFC_MENU, DFCS_MENUCHECK);
    DrawGlyph(glyphs, GdiRect{24, 4, 36, 16}, DFC_MENU, DFCS_MENUCHECK);
    EXPECT_EQ(glyphs.masksMade(), 1) << "a smaller glyph uses the mask again";
    int inked = 0;
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 20; ++x)
            inked += target.image().pixelColor(x, y) == QColor(0, 0, 200) ? 1 : 0;
    EXPECT_GT(inked, 5) << "the check mark's dark pixels";
    EXPECT_EQ(target.image().pixelColor(30, 30), QColor(Qt::white));
    ReleaseGlyphCache(glyphs);
}

TEST(GdiOnContexts, AFontHandleOfALogFontHasItsPixelHeight) {
    LogFont logFont;
    const std::string face = "DejaVu Sans";
    std::copy(face.begin(), face.end(), logFont.faceName.begin());
    logFont.height = -13;
    logFont.weight = 700;
    logFont.italic = 255;
    const std::int32_t handle = CreateFontIndirect(logFont);
    const auto font = handleTable().find<QFont>(handle, HandleKind::Font);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pixelSize(), 13);
    EXPECT_TRUE(font->bold());
    EXPECT_TRUE(font->italic());
    EXPECT_EQ(font->family(), QString::fromStdString(face));
    (void)handleTable().free(handle);
}

} // namespace
} // namespace calivox
