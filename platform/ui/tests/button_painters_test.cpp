// Button faces and push-button frames rendered offscreen, checked at their edge pixels.
#include <platform/ui/button_painters.h>
#include <platform/ui/owner_draw_button.h>
#include <platform/ui/ui_resources.h>

#include "classic_palette.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace platform {
namespace {

using testing::ClassicPalette;

// Paints button frames and faces into small images and compares single pixels with the colours of
// ClassicPalette, which each test creates before it paints. paintFrame and face fill their image
// with magenta first, so that a pixel left unpainted cannot pass for a button colour. Checks sit
// at corners and on both sides of a border, where an edge off by one pixel shows. The last two
// tests leave out the painter and read the result from OwnerDrawButton::face() instead.
QRgb rgb(SysColor c) {
    return ClassicPalette::rgb(c);
}

QImage paintFrame(bool pressed, bool latched, bool dither) {
    QImage image(10, 8, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    EXPECT_TRUE(DrawPushButtonFrame(p, QRect(0, 0, 10, 8), pressed, latched, dither));
    return image;
}

TEST(DrawPushButtonFrame, RingsOfTheRaisedAndSunkenLooks) {
    ClassicPalette palette;
    const QRgb black = qRgb(0, 0, 0);
    struct Case {
        const char* name;
        bool pressed, latched;
        QRgb outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    };
    // Either flag alone gives the sunken look. It is the raised one with the top-left and
    // bottom-right colours exchanged in both rings.
    const Case cases[] = {
        {"raised", false, false, rgb(SysColor::BtnHighlight), black, rgb(SysColor::Light3d),
         rgb(SysColor::BtnShadow)},
        {"pressed", true, false, black, rgb(SysColor::BtnHighlight), rgb(SysColor::BtnShadow),
         rgb(SysColor::Light3d)},
        {"latched", false, true, black, rgb(SysColor::BtnHighlight), rgb(SysColor::BtnShadow),
         rgb(SysColor::Light3d)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage img = paintFrame(c.pressed, c.latched, false);
        EXPECT_EQ(img.pixel(0, 0), c.outerTopLeft);
        EXPECT_EQ(img.pixel(8, 0), c.outerTopLeft); // top row to right - 2
        EXPECT_EQ(img.pixel(0, 6), c.outerTopLeft); // left column to bottom - 2
        EXPECT_EQ(img.pixel(9, 0), c.outerBottomRight);
        EXPECT_EQ(img.pixel(0, 7), c.outerBottomRight); // bottom row reaches the left edge
        EXPECT_EQ(img.pixel(9, 7), c.outerBottomRight);
        // The inner ring shares its corners as the outer one does, one pixel further in: the
        // top-left colour ends at x = 7, and the bottom-right colour takes column 8 from y = 1 and
        // row 6 from x = 1.
        EXPECT_EQ(img.pixel(1, 1), c.innerTopLeft);
        EXPECT_EQ(img.pixel(7, 1), c.innerTopLeft);
        EXPECT_EQ(img.pixel(8, 1), c.innerBottomRight);
        EXPECT_EQ(img.pixel(1, 6), c.innerBottomRight);
        EXPECT_EQ(img.pixel(4, 4), rgb(SysColor::BtnFace));
    }
}

TEST(DrawPushButtonFrame, LatchedButtonIsDitheredOnlyWhenAskedAndNotPressed) {
    ClassicPalette palette;
    const QImage dithered = paintFrame(false, true, true);
    EXPECT_EQ(dithered.pixel(2, 2), rgb(SysColor::BtnHighlight)); // x + y even
    EXPECT_EQ(dithered.pixel(3, 2), rgb(SysColor::BtnFace));
    EXPECT_EQ(dithered.pixel(3, 3), rgb(SysColor::BtnHighlight));
    // Latched, with dithering asked for, but also pressed: pressed wins, so even (2, 2), where x +
    // y is even, is plain face colour.
    const QImage pressed = paintFrame(true, true, true);
    EXPECT_EQ(pressed.pixel(2, 2), rgb(SysColor::BtnFace));
    EXPECT_EQ(pressed.pixel(3, 2), rgb(SysColor::BtnFace));
}

QImage face(const char* text, int style, bool focused, bool pressed, const QImage* bitmap = nullptr,
            int iconId = 0, std::optional<QColor> textColor = {}) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    EXPECT_TRUE(DrawButtonFace(nullptr, &p, QRect(0, 0, 40, 30), text, textColor, bitmap, 0, iconId,
                               focused, pressed, style));
    return image;
}

// True when some pixel is clearly reddish (text is anti-aliased, so not exactly the colour).
bool anyReddish(const QImage& img, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // A neutral grey has equal channels and fails. Red (200, 0, 0) blended half and half
            // with white gives about (228, 128, 128) and passes, since 228 > 188.
            const QRgb c = img.pixel(x, y);
            if (qRed(c) > qGreen(c) + 60 && qRed(c) > qBlue(c) + 60)
                return true;
        }
    }
    return false;
}

TEST(DrawButtonFace, BorderStylesFocusFrameAndPressedEdge) {
    ClassicPalette palette;
    const QImage flat = face("", 0, false, false);
    EXPECT_EQ(flat.pixel(0, 0), rgb(SysColor::BtnFace)); // style 0: no border
    EXPECT_EQ(flat.pixel(39, 29), rgb(SysColor::BtnFace));

    const QImage raised = face("", kButtonBorderEdge, false, false);
    EXPECT_EQ(raised.pixel(0, 0), rgb(SysColor::Light3d));
    EXPECT_EQ(raised.pixel(1, 1), rgb(SysColor::BtnHighlight));
    EXPECT_EQ(raised.pixel(39, 29), rgb(SysColor::DarkShadow3d));
    EXPECT_EQ(raised.pixel(38, 28), rgb(SysColor::BtnShadow));
    EXPECT_EQ(raised.pixel(2, 2), rgb(SysColor::BtnFace));

    const QImage sunken = face("", kButtonBorderEdge, false, true);
    EXPECT_EQ(sunken.pixel(0, 0), rgb(SysColor::BtnShadow));
    EXPECT_EQ(sunken.pixel(1, 1), rgb(SysColor::DarkShadow3d));
    EXPECT_EQ(sunken.pixel(39, 29), rgb(SysColor::BtnHighlight));

    const QImage focused = face("", kButtonBorderEdge, true, false);
    EXPECT_EQ(focused.pixel(0, 0), qRgb(0, 0, 0)); // black focus frame first
    EXPECT_EQ(focused.pixel(39, 29), qRgb(0, 0, 0));
    EXPECT_EQ(focused.pixel(1, 1), rgb(SysColor::Light3d)); // edge one pixel further in

    // The style number sets the depth of the border: with 3 its colour still stands at (2, 2), and
    // the face begins at (3, 3).
    const QImage twoFrames = face("", 3, false, true);
    EXPECT_EQ(twoFrames.pixel(0, 0), rgb(SysColor::BtnShadow)); // nested sunken 3-D frames
    EXPECT_EQ(twoFrames.pixel(2, 2), rgb(SysColor::BtnShadow));
    EXPECT_EQ(twoFrames.pixel(3, 3), rgb(SysColor::BtnFace));
}

TEST(DrawButtonFace, TextInTheGivenColourWithAFocusRectangleAroundIt) {
    ClassicPalette palette;
    const QRgb red = qRgb(200, 0, 0);
    const QImage plain = face("OK", 0, false, false, nullptr, 0, QColor(red));
    EXPECT_TRUE(anyReddish(plain, QRect(5, 5, 30, 20)));
    const QImage defaultColour = face("OK", 0, false, false);
    EXPECT_FALSE(anyReddish(defaultColour, QRect(0, 0, 40, 30)));

    const QImage focused = face("OK", 0, true, false);
    // Focus rectangle dots (button text colour) lie on a row above the text, inside the frame.
    int dottedRows = 0;
    // Rows 0 and 29 and columns 0 and 39 are left out to keep the outer focus frame out of the
    // count. A row counts from four dots on, and the top and bottom edges of the rectangle supply
    // the two rows required below.
    for (int y = 1; y < 29; ++y) {
        int dots = 0;
        for (int x = 1; x < 39; ++x)
            dots += focused.pixel(x, y) == rgb(SysColor::BtnText) ? 1 : 0;
        dottedRows += dots >= 4 ? 1 : 0;
    }
    EXPECT_GE(dottedRows, 2);
}

TEST(DrawButtonFace, BitmapSitsCentredAboveTheTextAndAnIconHidesTheText) {
    ClassicPalette palette;
    QImage bitmap(6, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::blue);
    const QImage noText = face("", 0, false, false, &bitmap);
    // Area: 38 wide (narrowed by 1 each side), 32 high (widened by 1); gap (32 - 4) / 2 = 14.
    EXPECT_EQ(noText.pixel(17, 13), QColor(Qt::blue).rgb());
    // The left edge is 1 + (38 - 6) / 2 = 17 and the top edge -1 + 14 = 13, so the 6 x 4 bitmap
    // covers x 17..22 and y 13..16. The next two checks lie just outside it.
    EXPECT_EQ(noText.pixel(22, 16), QColor(Qt::blue).rgb());
    EXPECT_EQ(noText.pixel(17, 12), rgb(SysColor::BtnFace));
    EXPECT_EQ(noText.pixel(23, 13), rgb(SysColor::BtnFace));

    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(Qt::green);
    // The face finds the icon by this number, so it has to be registered before the draw.
    registerIconResource(7001, icon);
    const QRgb red = qRgb(200, 0, 0);
    QImage big(40, 40, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&big);
        ASSERT_TRUE(DrawButtonFace(nullptr, &p, QRect(0, 0, 40, 40), "Text", QColor(red), nullptr,
                                   0, 7001, false, false, 0));
    }
    // Content area x 1..38, y -1..40: the 32 x 32 icon lands at (4, 4).
    EXPECT_EQ(big.pixel(4, 4), QColor(Qt::green).rgb());
    EXPECT_EQ(big.pixel(35, 35), QColor(Qt::green).rgb());
    EXPECT_EQ(big.pixel(4, 3), rgb(SysColor::BtnFace));
    EXPECT_EQ(big.pixel(36, 35), rgb(SysColor::BtnFace));
    EXPECT_FALSE(anyReddish(big, QRect(0, 0, 40, 40)));
}

TEST(DrawButtonFace, ADisabledButtonsTextIsGreyed) {
    ClassicPalette palette;
    OwnerDrawButton button;
    button.setText("MMMM");
    button.resize(60, 24);
    // The darkest pixel of the face: the text's colour where it is solid.
    const auto darkest = [&] {
        int best = 255;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 60; ++x)
                best = std::min(best, qGray(button.face().pixel(x, y)));
        return best;
    };
    // With a null text the button's own text is drawn, and with a null painter the face lands in
    // button.face(), where darkest() reads it.
    ASSERT_TRUE(DrawButtonFace(&button, nullptr, button.rect(), nullptr, {}, nullptr, 0, 0, false,
                               false, 0));
    const int enabledDarkest = darkest();
    button.setEnabled(false);
    // The arguments are the same as before, so the greying comes from the button's own enabled
    // state. The first result had to be read earlier because this draw replaces the face.
    ASSERT_TRUE(DrawButtonFace(&button, nullptr, button.rect(), nullptr, {}, nullptr, 0, 0, false,
                               false, 0));
    // qGray weighs blue lightly: (0, 0, 0x40) comes to 64 * 5 / 32 = 10, well under the limit.
    EXPECT_LT(enabledDarkest, 0x40);                           // button text: (0, 0, 0x40)
    EXPECT_GE(darkest(), qGray(rgb(SysColor::BtnShadow)) - 8); // never darker than the shadow
}

TEST(DrawButtonFace, WithoutPainterOnlyAnOwnerDrawnButtonTakesTheFace) {
    ClassicPalette palette;
    EXPECT_FALSE(DrawButtonFace(nullptr, nullptr, QRect(0, 0, 5, 5), "x", {}, nullptr, 0, 0, false,
                                false, 2));
    OwnerDrawButton button;
    button.resize(30, 20);
    ASSERT_TRUE(DrawButtonFace(&button, nullptr, button.rect(), nullptr, {}, nullptr, 0, 0, false,
                               true, kButtonBorderEdge));
    // The shadow colour in the corner is that of the sunken edge, so the pressed flag reached the
    // stored face; a raised edge would show Light3d here.
    EXPECT_EQ(button.face().pixel(0, 0), rgb(SysColor::BtnShadow));
    QPushButton plain;
    // A QPushButton has no place to keep a face, so without a painter the call has nowhere to draw
    // and reports false.
    EXPECT_FALSE(DrawButtonFace(&plain, nullptr, QRect(0, 0, 5, 5), "x", {}, nullptr, 0, 0, false,
                                false, 2));
}

} // namespace
} // namespace platform
