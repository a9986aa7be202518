// String-table texts measured and drawn: the id's text is used, calculating draws nothing, and
// an id without text cannot be measured.
#include <data-server/ui/resource_text_drawing.h>

#include <data-server/core/string_table.h>

#include <platform/ui/gdi_drawing.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace ostra {
namespace {

using namespace platform;

// Counts the pixels that are not pure white, which is how the test below tells whether a call has
// drawn on its white image. That test first compares the measured size of a string-table text with
// that of the same literal, then draws by id in a given font and in the default font.
int inkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

TEST(ResourceText, MeasuresAndDrawsTheTextOfTheId) {
    QWidget window;
    QRect measured, literal;
    ASSERT_TRUE(MeasureResourceText(StringId::kOperationScanning, &window, &measured, "Arial", 10));
    // The literal goes through the plain text function with the same font, so equal rectangles
    // show that the id was resolved to this very text.
    ASSERT_TRUE(MeasureWindowText("Scanning", &window, &literal, "Arial", 10));
    EXPECT_EQ(measured, literal);
    EXPECT_GT(measured.width(), 0);
    EXPECT_FALSE(MeasureResourceText(0xFFFF, &window, &measured, "Arial", 10)) << "no such text";

    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QRect rect(0, 0, 200, 40);
    // With DT_CALCRECT the call changes rect to the size of the text and leaves the image alone.
    ASSERT_TRUE(DrawResourceTextInRect(painter, &window, StringId::kOperationScanning, rect,
                                       "Arial", 10, DT_LEFT | DT_CALCRECT, QColor(Qt::black),
                                       std::nullopt, TRANSPARENT));
    EXPECT_EQ(inkPixels(image), 0) << "calculating draws nothing";
    EXPECT_EQ(rect.size(), literal.size());

    // The rectangle now has just the calculated size, and the text is drawn into it.
    ASSERT_TRUE(DrawResourceTextInRect(painter, &window, StringId::kOperationScanning, rect,
                                       "Arial", 10, DT_LEFT, QColor(Qt::black), std::nullopt,
                                       TRANSPARENT));
    EXPECT_GT(inkPixels(image), 0);
    // Wiped again, as ink from the previous call would otherwise satisfy the next check.
    image.fill(Qt::white);
    ASSERT_TRUE(DrawResourceTextDefaultFont(painter, &window, StringId::kOperationScanning,
                                            QRect(0, 0, 200, 40), DT_LEFT, QColor(Qt::black),
                                            std::nullopt, TRANSPARENT));
    EXPECT_GT(inkPixels(image), 0);
}

} // namespace
} // namespace ostra
