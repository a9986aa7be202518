// A carrier map on screen: a band dragged with the mouse over rows B-C and columns 2-4 marks
// those six chambers and paints them green; the others stay white.
#include <correlation-module/ui/carrier_map_painter.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

namespace fluctor {
namespace {

QPoint Centre(const MapRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST(CarrierMapView, BandDragMarksSixChambersAndPaintsThem) {
    CCarrierMapView view;
    view.resize(254, 160);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.Load({8, 12, 0.009, 0.009, -1, -1});
    const CCarrierMap& map = view.Map();
    const MapRect b2 = map.ChamberRect(13);
    const MapRect c4 = map.ChamberRect(27);
    const QPoint from(b2.left - 2, b2.top - 2);
    const QPoint to(c4.right + 1, c4.bottom + 1);
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QTest::mouseMove(&view, (from + to) / 2);
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);

    const QImage shot = view.grab().toImage();
    int marked = 0;
    for (int i = 0; i < map.ChamberCount(); ++i) {
        const bool inBand = (i / 12 == 1 || i / 12 == 2) && (i % 12 >= 1 && i % 12 <= 3);
        EXPECT_EQ(map.IsMarked(i), inBand) << map.ChamberName(i);
        marked += map.IsMarked(i);
        const QColor colour = shot.pixelColor(Centre(map.ChamberRect(i)));
        EXPECT_EQ(colour, inBand ? QColor(0, 128, 0) : QColor(Qt::white)) << map.ChamberName(i);
    }
    EXPECT_EQ(marked, 6);
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(192, 192, 192));
}

} // namespace
} // namespace fluctor
