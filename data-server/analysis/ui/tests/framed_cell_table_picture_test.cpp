#include <data-server/analysis/ui/framed_cell_table_picture.h>

#include <platform/ui/gdi_drawing.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace ostra {
namespace {

constexpr int kBandWidth = 420;

using Cells = std::vector<std::vector<std::string>>;

FramedCellTable TableOf(const Cells& cells) {
    return {cells, cells, platform::CreateStandardFont("MS Sans Serif", 8)};
}

Cells MarkerRows(const std::string& value) {
    return {{"", "Marker 1", "Marker 2", "Difference"},
            {"Distance", "10.00 um", "20.00 um", "10.00 um"},
            {"Intensity Ch1", value, "7", "3"}};
}

QRect BandOf(const FramedCellTable& table) {
    const QRect measured = MeasureFramedCellTable(table, QRect(0, 0, kBandWidth, 300));
    return {0, 30, kBandWidth, measured.height()};
}

// The band as DrawFramedCellTable draws it on white: what the kept picture has to show.
QImage DrawnDirectly(const FramedCellTable& table, const QRect& band) {
    QImage image(kBandWidth, band.bottom() + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    (void)DrawFramedCellTable(painter, table, band);
    return image.copy(band);
}

QImage Shown(const FramedCellTablePicture& picture, const QRect& band) {
    QImage image(kBandWidth, band.bottom() + 1, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    picture.Draw(painter, image.rect());
    painter.end();
    return image.copy(band);
}

// The kept picture shows what a full drawing of the texts shows, after every kind of change;
// each change reports the pixels it touched: the changed cell alone while the widths stay,
// the whole band when a wider text or another band lays the table out anew.
TEST(FramedCellTablePicture, ShowsWhatAFullDrawingShowsAndReportsTheChangedCells) {
    FramedCellTablePicture picture;
    const FramedCellTable first = TableOf(MarkerRows("4"));
    const QRect band = BandOf(first);
    EXPECT_EQ(picture.Update(first, band), QRegion(band)) << "the first drawing";
    EXPECT_EQ(Shown(picture, band), DrawnDirectly(first, band));
    EXPECT_TRUE(picture.Update(first, band).isEmpty()) << "the same texts change nothing";

    const FramedCellTable oneCell = TableOf(MarkerRows("5"));
    const QImage before = Shown(picture, band);
    const QRegion changed = picture.Update(oneCell, band);
    const QImage after = Shown(picture, band);
    EXPECT_EQ(after, DrawnDirectly(oneCell, band));
    // Within the third row's cell of Marker 1, and every pixel that changed inside it.
    const int rowHeight = band.height() / 3;
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_LT(changed.boundingRect().width(), band.width() / 2);
    EXPECT_GE(changed.boundingRect().top(), band.top() + 2 * rowHeight);
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) != before.pixel(x, y)) {
                ASSERT_TRUE(changed.contains(QPoint(x, y) + band.topLeft())) << x << ", " << y;
            }
        }

    // Back to a text drawn before (its cell picture is kept), then one that widens a column.
    (void)picture.Update(first, band);
    EXPECT_EQ(Shown(picture, band), DrawnDirectly(first, band));
    const FramedCellTable wider = TableOf(MarkerRows("4096 and more"));
    EXPECT_EQ(picture.Update(wider, band), QRegion(band));
    EXPECT_EQ(Shown(picture, band), DrawnDirectly(wider, band));

    const QRect moved = band.translated(0, 5);
    EXPECT_EQ(picture.Update(wider, moved), QRegion(moved));
    EXPECT_EQ(Shown(picture, moved), DrawnDirectly(wider, moved));

    // A live line brings new texts at every update, more than the kept cell pictures hold: each
    // is drawn as a full drawing draws it, and so are the ones drawn before.
    for (int round = 0; round < 2; ++round)
        for (int value = 0; value < 300; value += 1 + round * 6) {
            const FramedCellTable live = TableOf(MarkerRows(std::to_string(value)));
            (void)picture.Update(live, moved);
            ASSERT_EQ(Shown(picture, moved), DrawnDirectly(live, moved)) << value;
        }

    picture.Clear();
    EXPECT_TRUE(picture.Band().isEmpty());
    EXPECT_EQ(picture.Update(wider, moved), QRegion(moved)) << "drawn in full after a clear";
}

} // namespace
} // namespace ostra
