// Drawing helpers checked on offscreen images at the pixels their geometry fixes.
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ui_resources.h>

#include "classic_palette.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace platform {
namespace {

using testing::ClassicPalette;

// Makes a filled test image; a new QImage has undefined pixels. Magenta is not among the colours
// these tests draw with, so a pixel that still has it was not touched.
QImage blank(int w, int h, QColor color = Qt::magenta) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A trailing "bold" in either case turns into weight 700 and leaves the face name: "ms sans serif
// bold" gives "MS Sans Serif". A null name gives no face at all, which is why the face is
// optional.
TEST(StandardFont, NamesSelectFaceSizeWeightAndPitch) {
    struct Case {
        const char* name;
        double size;
        std::optional<std::string> face;
        int height, width, weight, charSet, clip, pitch;
    };
    const Case cases[] = {
        {"arial", 10, "ARIAL", 16, 7, 400, 0, 32, 6},
        {"ARIAL BOLD", 10, "ARIAL", 15, 7, 700, 0, 32, 6},
        {"Courier New", 10, "Courier New", 16, 8, 400, 0, 32, 5},
        {"ms sans serif bold", 8, "MS Sans Serif", 12, 8, 700, 1, 0, 0x22},
        {"Tahoma", 7.5, "Tahoma", 12, 7, 400, 1, 0, 0x22},
        {nullptr, 10, std::nullopt, 16, 10, 400, 1, 0, 0x22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        const StandardFontSpec spec = standardFontSpec(c.name, c.size);
        EXPECT_EQ(spec.face, c.face);
        EXPECT_EQ(spec.height, c.height);
        EXPECT_EQ(spec.width, c.width);
        EXPECT_EQ(spec.weight, c.weight);
        EXPECT_EQ(spec.charSet, c.charSet);
        EXPECT_EQ(spec.clipPrecision, c.clip);
        EXPECT_EQ(spec.pitchAndFamily, c.pitch);
    }
    const QFont font = CreateStandardFont("arial", 10);
    // The font takes the height of the specification as its pixel size, not the 10 that was
    // passed: "arial" at 10 has height 16 in the table above.
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(CreateStandardFont("ARIAL BOLD", 10).weight(), QFont::Bold);
}

TEST(MeasureText, NullTextMeasuresOneCharacterC) {
    const QFont font = CreateStandardFont("Courier New", 10);
    EXPECT_EQ(MeasureTextExtent(font, nullptr), MeasureTextExtent(font, "C"));
    EXPECT_GT(MeasureTextExtent(font, "CCCC").width(), MeasureTextExtent(font, "C").width());
    QRect rect;
    EXPECT_TRUE(MeasureTextRect(font, "two\nlines", DT_LEFT, rect));
    QRect one;
    ASSERT_TRUE(MeasureTextRect(font, "two", DT_LEFT, one));
    // The line break counts, so two lines measure higher than one.
    EXPECT_GT(rect.height(), one.height());
    EXPECT_FALSE(MeasureWindowText("x", nullptr, &rect, nullptr, 0));
}

TEST(MultilineText, TheWidestLineAndTheSummedHeightsWithAnEmptyLineOneBlank) {
    const QFont font = CreateStandardFont("Courier New", 10);
    const QSize line = MeasureTextExtent(font, "abc");
    const QSize blank = MeasureTextExtent(font, " ");
    EXPECT_EQ(MeasureMultilineText(font, "abc"), line);
    // Splits into "a", "abcdef" and an empty line after the last break. The width comes from the
    // second line and the height from all three.
    const QSize three = MeasureMultilineText(font, "a\nabcdef\n");
    EXPECT_EQ(three.width(), MeasureTextExtent(font, "abcdef").width());
    EXPECT_EQ(three.height(), 3 * line.height()) << "the empty last line counts";
    EXPECT_EQ(MeasureMultilineText(font, ""), blank) << "one blank";
    // Null and empty differ: null measures nothing, while an empty text is one line holding a
    // blank.
    EXPECT_EQ(MeasureMultilineText(font, nullptr), QSize(0, 0));
}

TEST(MultilineText, EachLineFillsItsStripAndTheRestOfTheRectangleIsFilled) {
    const QFont font = CreateStandardFont("Courier New", 10);
    const int h = MeasureTextExtent(font, "X").height();
    // Ten rows above the text, three strips of h rows for the lines, and one more strip below for
    // the fill.
    QImage image = blank(100, 10 + 4 * h);
    {
        // The painter lives in its own block because it has to finish before the image's pixels
        // are read.
        QPainter painter(&image);
        ASSERT_TRUE(DrawMultilineText(painter, font, 5, 10, image.rect(), "XXXX\n\nXXXX", Qt::black,
                                      Qt::white));
    }
    // Counts only pixels that are exactly black, so softened glyph edges do not add to the sum.
    const auto inkIn = [&](int top, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 100; ++x)
                dark += image.pixelColor(x, y) == QColor(Qt::black);
        return dark;
    };
    EXPECT_EQ(image.pixelColor(50, 2), QColor(Qt::white)) << "above y";
    EXPECT_GT(inkIn(10, 10 + h), 0) << "the first line";
    EXPECT_EQ(inkIn(10 + h, 10 + 2 * h), 0) << "the empty line, a blank high";
    EXPECT_GT(inkIn(10 + 2 * h, 10 + 3 * h), 0);
    EXPECT_EQ(image.pixelColor(50, 10 + 3 * h + 2), QColor(Qt::white)) << "below the last line";
    EXPECT_EQ(inkIn(0, 10), 0);
    // The text starts at x 5 and the first strip at row 10, so (1, 12) lies in the strip but
    // before the text.
    EXPECT_EQ(image.pixelColor(1, 12), QColor(Qt::white)) << "left of x inside the strip";
}

TEST(Draw3dRect, RaisedAndSunkenEdgesLieJustInsideTheRectangle) {
    // Must come before the colours are read below: it gives highlight and shadow different values,
    // and its destructor puts the old palette back.
    ClassicPalette palette;
    const QRgb hi = ClassicPalette::rgb(SysColor::BtnHighlight);
    const QRgb sh = ClassicPalette::rgb(SysColor::BtnShadow);
    for (bool sunken : {false, true}) {
        SCOPED_TRACE(sunken ? "sunken" : "raised");
        QImage image = blank(12, 8);
        {
            QPainter p(&image);
            // The rectangle covers x 1 to 10 and y 1 to 6. The first colour takes x 1 to 9 of the
            // top row and y 1 to 5 of the left column; the second takes the full right column and
            // bottom row, including the two shared corners.
            ASSERT_TRUE(Draw3dRect(p, QRect(1, 1, 10, 6), sunken));
        }
        const QRgb first = sunken ? sh : hi;
        const QRgb second = sunken ? hi : sh;
        EXPECT_EQ(image.pixel(1, 1), first);   // top-left corner
        EXPECT_EQ(image.pixel(9, 1), first);   // top row ends one before the right column
        EXPECT_EQ(image.pixel(1, 5), first);   // left column ends one above the bottom row
        EXPECT_EQ(image.pixel(10, 1), second); // right column starts at the top
        EXPECT_EQ(image.pixel(1, 6), second);  // bottom row starts at the left
        EXPECT_EQ(image.pixel(10, 6), second);
        EXPECT_EQ(image.pixel(5, 3), qRgb(255, 0, 255)); // inside untouched
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 255)); // outside untouched
        EXPECT_EQ(image.pixel(11, 7), qRgb(255, 0, 255));
    }
}

TEST(FillRectOutside, FillsTheFourBandsAroundTheInnerRectangle) {
    QImage image = blank(10, 10, Qt::white);
    {
        QPainter p(&image);
        // The inner rectangle covers x 3 to 6 and y 4 to 6, the outer one 1 to 8 both ways. The
        // band pixels checked below touch the inner edges, so an error of one pixel would show.
        FillRectOutside(p, QRect(3, 4, 4, 3), QRect(1, 1, 8, 8), Qt::blue);
    }
    EXPECT_EQ(image.pixel(1, 1), QColor(Qt::blue).rgb());
    EXPECT_EQ(image.pixel(2, 5), QColor(Qt::blue).rgb());  // left band
    EXPECT_EQ(image.pixel(7, 5), QColor(Qt::blue).rgb());  // right band
    EXPECT_EQ(image.pixel(5, 3), QColor(Qt::blue).rgb());  // top band
    EXPECT_EQ(image.pixel(5, 7), QColor(Qt::blue).rgb());  // bottom band
    EXPECT_EQ(image.pixel(4, 5), QColor(Qt::white).rgb()); // inner untouched
    EXPECT_EQ(image.pixel(0, 0), QColor(Qt::white).rgb()); // outside the outer
    EXPECT_EQ(image.pixel(9, 9), QColor(Qt::white).rgb());
}

TEST(DrawBitmapFitted, KeepsTheAspectAndCentres) {
    // The scale is the smaller of the two ratios, here 100/200. That gives 100 x 50, and half of
    // the 50 rows left over puts the top at 25. In the next case the 25 is added to the target's
    // left edge of 10, which gives 35.
    EXPECT_EQ(fittedBitmapRect(QSize(200, 100), QRect(0, 0, 100, 100)), QRect(0, 25, 100, 50));
    EXPECT_EQ(fittedBitmapRect(QSize(100, 200), QRect(10, 0, 100, 100)), QRect(35, 0, 50, 100));
    // Neither side falls below one pixel. An empty bitmap becomes 1 x 1 at (9 - 1) / 2 = 4, and
    // 1000 x 1 scaled to a width of 10 keeps a height of 1.
    EXPECT_EQ(fittedBitmapRect(QSize(0, 0), QRect(0, 0, 9, 9)), QRect(4, 4, 1, 1));
    EXPECT_EQ(fittedBitmapRect(QSize(1000, 1), QRect(0, 0, 10, 10)), QRect(0, 4, 10, 1));

    QImage bitmap = blank(200, 100, Qt::red);
    QImage image = blank(100, 100, Qt::white);
    {
        QPainter p(&image);
        ASSERT_TRUE(DrawBitmapFitted(p, QRect(0, 0, 100, 100), bitmap));
        EXPECT_TRUE(DrawBitmapFitted(p, QRect(0, 0, 0, 10), bitmap)); // empty: nothing drawn
    }
    // The fitted picture covers rows 25 to 74, so these four pixels lie on either side of its top
    // and bottom edges.
    EXPECT_EQ(image.pixel(50, 24), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(50, 25), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixel(50, 74), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixel(50, 75), QColor(Qt::white).rgb());
}

TEST(DrawBitmap, TopLeftColourIsTheBackgroundAndTheBitmapIsCentredUnscaled) {
    ClassicPalette palette;
    QImage bitmap = blank(4, 4, Qt::green);
    // One pixel differs from the corner colour, so it can be told from the background and shows
    // where the bitmap landed.
    bitmap.setPixel(1, 1, QColor(Qt::red).rgb());

    // DrawBitmap recolours the bitmap it is given, so each part of the test works on its own copy
    // of the original.
    QImage face = bitmap.copy();
    QImage image = blank(8, 8);
    {
        QPainter p(&image);
        // A 4 x 4 bitmap in an 8 x 8 rectangle is not scaled; it starts at (8 - 4) / 2 = 2 in both
        // directions.
        ASSERT_TRUE(DrawBitmap(p, face, QRect(0, 0, 8, 8), nullptr, false, true));
    }
    const QRgb btnFace = ClassicPalette::rgb(SysColor::BtnFace);
    EXPECT_EQ(face.pixel(0, 0), btnFace);                // changed in the bitmap itself
    EXPECT_EQ(image.pixel(0, 0), btnFace);               // the surround takes the changed colour
    EXPECT_EQ(image.pixel(3, 3), QColor(Qt::red).rgb()); // (1, 1) of the bitmap at offset 2
    EXPECT_EQ(image.pixel(2, 2), btnFace);

    QImage black = bitmap.copy();
    QImage clipped = blank(8, 8);
    // Covers 0 to 3 both ways, so only the top left quarter of the centred bitmap, at 2 and 3, can
    // be drawn.
    const QRect clip(0, 0, 4, 4);
    {
        QPainter p(&clipped);
        ASSERT_TRUE(DrawBitmap(p, black, QRect(0, 0, 8, 8), &clip, true, true));
    }
    EXPECT_EQ(clipped.pixel(2, 2), qRgb(0, 0, 0));     // black wins over face
    EXPECT_EQ(clipped.pixel(4, 4), qRgb(255, 0, 255)); // outside the clip: nothing drawn
    EXPECT_EQ(clipped.pixel(0, 0), qRgb(255, 0, 255)); // no fill with a clip
}

TEST(DrawTextInRect, OpaqueFillsTheRectangleAndTransparentLeavesIt) {
    const QFont font = CreateStandardFont("ARIAL", 10);
    QImage opaque = blank(60, 20, Qt::white);
    QImage transparent = blank(60, 20, Qt::white);
    {
        QPainter p(&opaque);
        DrawTextInRect(p, nullptr, "Wg", QRect(0, 0, 60, 20), &font, DT_LEFT, QColor(Qt::black),
                       QColor(Qt::yellow), kBkModeChosen);
    }
    {
        QPainter p(&transparent);
        DrawTextInRect(p, nullptr, "Wg", QRect(0, 0, 60, 20), &font, DT_LEFT, QColor(Qt::black),
                       QColor(Qt::yellow), TRANSPARENT);
    }
    // The text is short and starts at the left, so the bottom right corner shows the background
    // alone. Both calls pass yellow, and only the mode decides whether it is used.
    EXPECT_EQ(opaque.pixel(59, 19), QColor(Qt::yellow).rgb());
    EXPECT_EQ(transparent.pixel(59, 19), QColor(Qt::white).rgb());
    // Some text pixel is dark in both.
    auto hasDark = [](const QImage& img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 60)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasDark(opaque));
    EXPECT_TRUE(hasDark(transparent));

    QImage label = blank(10, 10);
    QPainter p(&label);
    // A rectangle without width has no room for a label, and the call reports that nothing was
    // drawn.
    EXPECT_FALSE(DrawCenteredLabel(p, nullptr, "x", QRect(0, 0, 0, 10)));
}

TEST(MultilineText, MeasuresTheWidestLineAndTheSummedHeightsWithEmptyLinesAsBlanks) {
    const QFont font = CreateStandardFont("ARIAL", 10);
    // The expected sizes come from the metrics of the same font, so the test holds whichever face
    // the system puts in place of Arial.
    const QFontMetrics metrics(font);
    const int line = metrics.height();
    // The micro sign is two bytes in UTF-8 and must be measured as one character. In "i\n\ni" the
    // blank that stands for the empty line may be wider than an "i", so the expected width is the
    // larger of the two.
    const struct {
        const char* text;
        QSize size;
    } cases[] = {
        {"Stack Size\n( \xC2\xB5m )",
         {std::max(metrics.horizontalAdvance("Stack Size"),
                   metrics.horizontalAdvance(QString::fromUtf8("( \xC2\xB5m )"))),
          2 * line}},
        {"Name", {metrics.horizontalAdvance("Name"), line}},
        {"i\n\ni",
         {std::max(metrics.horizontalAdvance("i"), metrics.horizontalAdvance(" ")), 3 * line}},
        {"", {metrics.horizontalAdvance(" "), line}},
        {nullptr, {0, 0}},
    };
    // The message replaces a null text with a word, because a null char pointer must not be
    // written to a stream.
    for (const auto& c : cases)
        EXPECT_EQ(MeasureMultilineText(font, c.text), c.size) << (c.text ? c.text : "null");
}

TEST(MultilineText, DrawsEachLineInItsStripAndFillsAboveAndBelow) {
    const QFont font = CreateStandardFont("ARIAL", 10);
    const int line = QFontMetrics(font).height();
    // Six rows above the text, three strips for the lines and ten rows below, so both fills have
    // pixels of their own to check.
    QImage image = blank(80, 6 + 3 * line + 10, Qt::white);
    {
        QPainter p(&image);
        EXPECT_TRUE(DrawMultilineText(p, font, 4, 6, QRect(0, 0, 80, image.height()), "Wg\n\nWg",
                                      QColor(Qt::black), QColor(Qt::yellow)));
    }
    // Counts dark pixels by grey value, not by exact black, so smoothed glyphs count while the
    // yellow fill, at 215, does not.
    const auto darkIn = [&](int top, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 80; ++x)
                dark += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
        return dark;
    };
    EXPECT_EQ(image.pixel(79, 0), QColor(Qt::yellow).rgb()) << "above y";
    EXPECT_GT(darkIn(6, 6 + line), 0) << "the first line";
    EXPECT_EQ(darkIn(6 + line, 6 + 2 * line), 0) << "the empty line is a blank strip";
    EXPECT_GT(darkIn(6 + 2 * line, 6 + 3 * line), 0) << "the third line";
    EXPECT_EQ(image.pixel(0, image.height() - 1), QColor(Qt::yellow).rgb()) << "below the last";
    EXPECT_EQ(darkIn(6 + 3 * line, image.height()), 0);
}

// Numbers and names both serve as keys. An unknown number makes the rectangle call return false,
// and an unknown name gives a null image, so callers can test for either.
TEST(BitmapResources, RegisteredPicturesAreFoundByIdAndName) {
    registerBitmapResource(9101, blank(3, 5));
    registerBitmapResource("Pattern", blank(2, 2));
    QRect rect;
    ASSERT_TRUE(GetResourceBitmapRect(9101, &rect));
    EXPECT_EQ(rect, QRect(0, 0, 3, 5));
    EXPECT_FALSE(GetResourceBitmapRect(9102, &rect));
    EXPECT_EQ(loadBitmapResource("Pattern").size(), QSize(2, 2));
    EXPECT_TRUE(loadBitmapResource("Other").isNull());
}

} // namespace
} // namespace platform
