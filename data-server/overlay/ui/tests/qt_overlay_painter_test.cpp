// The overlay paint surface on a QPainter: pixels of lines, handles, the dotted frame and
// ellipses in an image, and text measured in the standard fonts.
#include <data-server/overlay/ui/qt_overlay_painter.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <limits>

namespace ostra {
namespace {

QImage blank() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(QtOverlayPainter, LinesHandlesAndFramesLandOnTheirPixels) {
    QImage image = blank();
    {
        QPainter p(&image);
        QtOverlayPainter painter(p);
        ASSERT_TRUE(painter.DrawLine({2, 3}, {12, 3}, OverlayRgb(255, 0, 0), 0));
        ASSERT_TRUE(painter.DrawHandle({20, 20}, 3, OverlayRgb(0, 0, 255)));
        ASSERT_TRUE(painter.DrawDottedFrame({30, 5}, {38, 13}, 1));
    }
    EXPECT_EQ(image.pixelColor(2, 3), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(11, 3), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(7, 4), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(17, 17), QColor(0, 0, 255)); // 20 − 3
    EXPECT_EQ(image.pixelColor(22, 22), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(23, 23), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 5), QColor(Qt::black)); // the pattern's black square at 0, 0
    EXPECT_EQ(image.pixelColor(34, 5), QColor(Qt::white)); // and its white one at 4, 0
    EXPECT_EQ(image.pixelColor(34, 9), QColor(Qt::white)); // the inside is left alone
}

TEST(QtOverlayPainter, HollowEllipseLeavesItsInsideAndItsBoxEdges) {
    QImage image = blank();
    {
        QPainter p(&image);
        QtOverlayPainter painter(p);
        ASSERT_TRUE(painter.DrawHollowEllipse({10, 5, 31, 26}, OverlayRgb(0, 128, 0), 0));
    }
    EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 15), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(31, 15), QColor(Qt::white));
}

// A stored figure can carry any 32-bit edges and handle size: drawing one far out, or one whose
// edges are the extremes, leaves the window as it was (and computes no overflowing edge, which
// the undefined-behaviour sanitizer build would report).
TEST(QtOverlayPainter, FiguresAtTheEdgesOfTheIntegerRangeLeaveTheWindowAlone) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    QImage image = blank();
    {
        QPainter p(&image);
        QtOverlayPainter painter(p);
        EXPECT_TRUE(painter.DrawHandle({kMax, kMin}, kMax, OverlayRgb(0, 0, 255)));
        EXPECT_TRUE(painter.DrawHollowEllipse({kMin, kMin, kMin, kMin}, OverlayRgb(0, 128, 0), 0));
        EXPECT_TRUE(painter.DrawDottedFrame({kMax, kMax}, {kMax, kMax}, kMax));
    }
    EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::white));
}

TEST(QtOverlayPainter, TextIsMeasuredInTheStandardFontOrTheLogicalFont) {
    QImage image = blank();
    QPainter p(&image);
    QtOverlayPainter painter(p);
    OverlayFont small{true, "MS Sans Serif", 8, {}};
    OverlayFont large{true, "MS Sans Serif", 16, {}};
    OverlayRect a, b;
    ASSERT_TRUE(painter.MeasureText(" 12 ", small, kTextSingleLine, a));
    ASSERT_TRUE(painter.MeasureText(" 12 ", large, kTextSingleLine, b));
    EXPECT_EQ(a.left, 0);
    EXPECT_GT(a.right, 0);
    EXPECT_GT(b.bottom, a.bottom);
    OverlayFont logical;
    logical.standard = false;
    logical.logical.height = -30;
    logical.logical.italic = 1;
    const QFont q = QtOverlayPainter::ToQFont(logical);
    EXPECT_EQ(q.pixelSize(), 30);
    EXPECT_TRUE(q.italic());
}

} // namespace
} // namespace ostra
