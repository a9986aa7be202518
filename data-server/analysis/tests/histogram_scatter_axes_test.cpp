// The scatter diagram's axes and the printed result tables: titles and ranges by the sources'
// samples, the image's place fitted or at its natural size, the white margin with the axes drawn
// outside the image only, and the table's rows and columns.
#include <data-server/analysis/histogram_result_table.h>
#include <data-server/analysis/histogram_scatter_axes.h>

#include <data-server/core/text_table.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace ostra {
namespace {

// The pixels of `image` inside `rect` darker than mid grey.
int DarkPixels(const QImage& image, const QRect& rect) {
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

TEST(HistogramScatterAxes, TitlesNameTheSourcesAndRangesFollowTheirSamples) {
    CHistogramScatterAxes axes;
    struct Row {
        bool xWide, yWide;
        double xMax, yMax;
    };
    for (const Row& r :
         {Row{false, false, 256, 256}, Row{true, false, 4096, 256}, Row{false, true, 256, 4096}}) {
        axes.Set("Ch1", r.xWide, "Ch2", r.yWide, -1.0);
        EXPECT_EQ(axes.XTitle(), "Intensity Ch1");
        EXPECT_EQ(axes.YTitle(), "Intensity Ch2");
        EXPECT_EQ(axes.XMaximum(), r.xMax);
        EXPECT_EQ(axes.YMaximum(), r.yMax);
    }
}

TEST(HistogramScatterAxes, TheImageFillsTheRoomTheAxesLeaveOrStandsAtItsSizeCentred) {
    CHistogramScatterAxes axes;
    axes.Set("Ch1", false, "Ch2", false, -1.0);
    QImage device(800, 600, QImage::Format_RGB32);
    QPainter painter(&device);
    const QRect rect(0, 0, 800, 600);
    const QRect fitted = axes.ImageRect(painter, rect, true);
    ASSERT_FALSE(fitted.isEmpty());
    EXPECT_TRUE(rect.contains(fitted));
    // The Y axis takes the left, the X axis the bottom: wider margins there.
    EXPECT_GT(fitted.left(), rect.right() - fitted.right());
    EXPECT_GT(rect.bottom() - fitted.bottom(), fitted.top());
    const QRect natural = axes.ImageRect(painter, rect, false);
    EXPECT_EQ(natural.size(), QSize(256, 256));
    // The margins are the fitted ones: the block of image and axes is centred.
    const int left = fitted.left() - rect.left();
    const int right = rect.right() - fitted.right();
    EXPECT_NEAR(natural.left() - left, rect.right() - natural.right() - right, 1);
    EXPECT_TRUE(axes.ImageRect(painter, QRect(), true).isEmpty());
}

TEST(HistogramScatterAxes, TheAxesAreDrawnOnWhiteAroundAnUntouchedImage) {
    CHistogramScatterAxes axes;
    axes.Set("Ch1", false, "Ch2", false, -1.0);
    QImage device(500, 400, QImage::Format_RGB32);
    device.fill(QColor(0, 0, 128));
    QPainter painter(&device);
    const QRect rect(0, 0, 500, 400);
    const QRect image = axes.ImageRect(painter, rect, true);
    ASSERT_TRUE(axes.Draw(painter, rect, image));
    painter.end();
    EXPECT_EQ(device.pixelColor(image.center()), QColor(0, 0, 128)) << "the image is left alone";
    EXPECT_EQ(device.pixelColor(rect.right() - 1, 1), QColor(Qt::white));
    // Labels, ticks and titles below and left of the image.
    EXPECT_GT(DarkPixels(device, QRect(image.left(), image.bottom() + 2, image.width(),
                                       rect.bottom() - image.bottom() - 2)),
              50);
    EXPECT_GT(DarkPixels(device, QRect(0, image.top(), image.left() - 1, image.height())), 50);
    EXPECT_FALSE(axes.Draw(painter, rect, QRect())) << "nothing to draw around";
}

TEST(HistogramResultTable, ColumnsStartRightOfTheWidestCellAndRowsShareTheHeight) {
    CTextTable table;
    ASSERT_TRUE(table.Resize(3, 2));
    ASSERT_TRUE(table.SetCell(0, 0, "Mean:"));
    ASSERT_TRUE(table.SetCell(1, 0, "Standard deviation :"));
    ASSERT_TRUE(table.SetCell(0, 1, "1"));
    const QSize small = HistogramResultTableExtent(table, 20);
    const QSize large = HistogramResultTableExtent(table, 40);
    EXPECT_GT(large.width(), small.width());
    EXPECT_NEAR(large.height(), 2 * small.height(), 6) << "three lines of the font";
    QImage device(large, QImage::Format_RGB32);
    device.fill(Qt::white);
    QPainter painter(&device);
    ASSERT_TRUE(DrawHistogramResultTable(painter, table, 40, QRect(QPoint(), large)));
    painter.end();
    const int row = large.height() / 3;
    EXPECT_GT(DarkPixels(device, QRect(0, 0, large.width(), row)), 0);
    EXPECT_GT(DarkPixels(device, QRect(0, row, large.width(), row)), 0);
    EXPECT_EQ(DarkPixels(device, QRect(0, 2 * row + 2, large.width(), row - 4)), 0)
        << "the third row is empty";
    CTextTable empty;
    EXPECT_TRUE(HistogramResultTableExtent(empty, 40).isEmpty());
    EXPECT_FALSE(DrawHistogramResultTable(painter, empty, 40, QRect(0, 0, 10, 10)));
}

} // namespace
} // namespace ostra
