// Unit texts with raised exponents, measured and drawn on an image.
#include <data-server/analysis/topography/ui/text_with_exponent.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace ostra {
namespace {

// The dark pixels' extent in the columns [from, to) of the image.
struct Ink {
    // Both stay -1 when the columns hold no dark pixel, which is how the tests recognise an empty
    // strip.
    int top = -1, bottom = -1;
};
// Rows are scanned from the top, so the first hit fixes the top and each later one moves the
// bottom down. Pixels of grey 128 or lighter, such as faint glyph edges, do not count. The right
// limit is cut to the image; the left one must not be negative.
Ink InkIn(const QImage& image, int from, int to) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < to && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (ink.top < 0)
                    ink.top = y;
                ink.bottom = y;
            }
    return ink;
}

// The fifth argument asks for measuring, so the result is the rectangle and the tiny image merely
// gives the painter something to work on.
QRect Measure(std::string_view text, double size) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QRect r;
    EXPECT_TRUE(DrawTextWithExponent(painter, r, text, false, true, size)) << text;
    return r;
}

TEST(TextWithExponent, MeasuresTheThreePartsSideBySide) {
    const QRect base = Measure("mm", 4);
    const QRect whole = Measure("mm^3", 4);
    const QRect withTail = Measure("mm^3/s", 4);
    EXPECT_EQ(whole.topLeft(), QPoint(0, 0));
    EXPECT_EQ(whole.height(), base.height()) << "the base's height";
    const int exponent = whole.width() - base.width();
    EXPECT_GT(exponent, 0);
    // The difference of the two widths is the exponent's own width; the same digit measured as
    // plain text must be wider.
    EXPECT_LT(exponent, Measure("3", 4).width()) << "the exponent is measured smaller";
    // The tail adds its full plain width, so the text after the exponent is back at the base's
    // size.
    EXPECT_EQ(withTail.width(), whole.width() + Measure("/s", 4).width());
}

TEST(TextWithExponent, DrawsTheExponentSmallerAndRaisedAfterTheBase) {
    const QRect base = Measure("mm", 4);
    const QRect whole = Measure("mm^3", 4);
    // The spare 40 columns and 10 rows leave white around the text, where stray ink would show.
    QImage image(whole.width() + 40, whole.height() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read and before the image is
        // filled and painted again.
        QPainter painter(&image);
        QRect r(20, 5, whole.width(), whole.height());
        ASSERT_TRUE(DrawTextWithExponent(painter, r, "mm^3", false, false, 4));
    }
    const Ink letters = InkIn(image, 20, 20 + base.width());
    const Ink digit = InkIn(image, 20 + base.width(), 20 + whole.width());
    ASSERT_GE(letters.top, 0);
    // Without this check an undrawn exponent, with its bottom at -1, would pass the comparison
    // that follows.
    ASSERT_GE(digit.top, 0) << "the exponent is drawn after the base";
    EXPECT_LT(digit.bottom, letters.bottom - 3) << "raised: it starts at the same top";
    EXPECT_EQ(InkIn(image, 0, 20).top, -1) << "nothing left of the rectangle";

    // Right-aligned, the text ends at the rectangle's right edge.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QRect r(0, 5, image.width(), whole.height());
        ASSERT_TRUE(DrawTextWithExponent(painter, r, "mm^3", true, false, 4));
    }
    // The measured width must match the drawn one: the ink has to lie within the last
    // whole.width() columns.
    EXPECT_EQ(InkIn(image, 0, image.width() - whole.width()).top, -1);
    EXPECT_GE(InkIn(image, image.width() - whole.width(), image.width()).top, 0);
}

TEST(TextWithExponent, ScreenTextIsOpaqueOnWhite) {
    QImage image(200, 30, QImage::Format_RGB32);
    // Red shows up any pixel the text's background leaves unpainted; one is probed far to the
    // right of the short text and one in its top left corner.
    image.fill(Qt::red);
    {
        QPainter painter(&image);
        QRect r(0, 0, 200, 30);
        ASSERT_TRUE(DrawTextWithExponent(painter, r, "Rsk :", false, false, -1));
    }
    EXPECT_EQ(image.pixel(199, 15), QColor(Qt::white).rgb()) << "the rest of the line is white";
    EXPECT_EQ(image.pixel(1, 1), QColor(Qt::white).rgb());
}

} // namespace
} // namespace ostra
