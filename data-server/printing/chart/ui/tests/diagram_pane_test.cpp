// The diagram's window driven as a person would: a rubber band zooms, a marker follows the
// mouse, and live data redraw the plot alone.
#include <data-server/printing/chart/ui/diagram_pane.h>

#include <data-server/printing/chart/chart_painting.h>

#include <platform/ui/gdi_drawing.h>

#include <gtest/gtest.h>

#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

namespace ostra {
namespace {

constexpr std::uint32_t kCurve = 0xFF0000; // blue
constexpr std::uint32_t kLeftMarker = 0x0000FF;
constexpr int kPoints = 100;

std::vector<double> Level(double v) {
    return std::vector<double>(kPoints, v);
}

// A pane of 800 x 400 with a header line over 0..99 x 0..100 and a flat curve, shown.
class DiagramPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDiagramWithText& d = pane.Diagram();
        auto x = std::make_unique<CDiagramAxis>();
        x->SetRange(0, kPoints - 1);
        auto y = std::make_unique<CDiagramAxis>();
        y->SetRange(0, 100);
        d.SetXAxis(std::move(x));
        d.SetYAxis(std::move(y));
        auto xs = std::make_unique<CDiagramData>();
        xs->SetImplicitValues(0, 1, kPoints);
        xs->SetValid(1);
        auto ys = std::make_unique<CDiagramData>();
        ys->CopyDoubles(Level(50).data(), kPoints, true);
        ys->SetLineStyle(kCurve, 1, 0);
        ys->SetValid(1);
        d.AddXData(xs, true);
        d.AddYData(ys, true);
        auto header = std::make_unique<CDiagramText>();
        header->SetText("Channel 1", platform::DT_LEFT | platform::DT_SINGLELINE);
        d.AddHeaderText(header, true);
        pane.resize(800, 400);
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
        ASSERT_FALSE(pane.PlotArea().isEmpty());
    }

    const ChartRect& Plot() { return pane.Diagram().PlotRect; }
    // The pixel column of an X value.
    int Column(double v) {
        const CDiagramAxis& a = *pane.Diagram().XAxis;
        return static_cast<int>(Plot().left +
                                (v - a.ScaledMin) * Plot().Width() / (a.ScaledMax - a.ScaledMin));
    }
    // The pixel row of a Y value.
    int Row(double v) {
        const CDiagramAxis& a = *pane.Diagram().YAxis;
        return static_cast<int>(Plot().bottom -
                                (v - a.ScaledMin) * Plot().Height() / (a.ScaledMax - a.ScaledMin));
    }
    QImage Shot() { return pane.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static bool Is(const QImage& image, int x, int y, std::uint32_t color) {
        return image.pixelColor(x, y) == ColorFromRef(color);
    }

    CDiagramPane pane;
};

TEST_F(DiagramPaneTest, ARubberBandDragZoomsBothAxes) {
    QSignalSpy zoomed(&pane, &CDiagramPane::zoomed);
    const QImage before = Shot();
    const ChartRect plot = Plot();
    const QPoint from(plot.left + plot.Width() / 4, plot.top + plot.Height() / 4);
    const QPoint to(plot.left + plot.Width() / 2, plot.top + plot.Height() / 2);
    QTest::mousePress(&pane, Qt::LeftButton, {}, from);
    QTest::mouseMove(&pane, to);
    // While dragging, the outline shows inverted; the curve is not drawn again.
    const QImage dragging = Shot();
    EXPECT_TRUE(Is(dragging, (from.x() + to.x()) / 2, from.y(), 0x000000));
    EXPECT_TRUE(Is(before, (from.x() + to.x()) / 2, from.y(), 0xFFFFFF));
    QTest::mouseRelease(&pane, Qt::LeftButton, {}, to);
    ASSERT_EQ(zoomed.count(), 1);

    const CDiagramAxis& x = *pane.Diagram().XAxis;
    const CDiagramAxis& y = *pane.Diagram().YAxis;
    const double fx0 = double(from.x() - plot.left) / plot.Width();
    const double fx1 = double(to.x() - plot.left) / plot.Width();
    EXPECT_NEAR(x.DisplayMin, 99 * fx0, 1e-9);
    EXPECT_NEAR(x.DisplayMax, 99 * fx1, 1e-9);
    EXPECT_NEAR(y.DisplayMin, 100.0 * (plot.bottom - to.y()) / plot.Height(), 1e-9);
    EXPECT_NEAR(y.DisplayMax, 100.0 * (plot.bottom - from.y()) / plot.Height(), 1e-9);
    // Drawn again in full: the outline is gone, the flat curve at 50 lies outside the new range.
    const QImage after = Shot();
    EXPECT_FALSE(Is(after, (from.x() + to.x()) / 2, from.y(), 0x000000));

    // A click without a drag changes nothing.
    QTest::mouseClick(&pane, Qt::LeftButton, {}, to);
    EXPECT_EQ(zoomed.count(), 1);
}

TEST_F(DiagramPaneTest, AMarkerDraggedByTheMouseMovesItsRedLine) {
    CDiagramWithText& d = pane.Diagram();
    d.MouseMode = CDiagram::kMouseLeftMarker;
    d.LeftMarkerShown = d.RightMarkerShown = 1;
    pane.RedrawAll();
    QSignalSpy moved(&pane, &CDiagramPane::markerMoved);
    const int row = Plot().top + 20;
    ASSERT_EQ(d.LeftMarker, 33);
    EXPECT_TRUE(Is(Shot(), Column(33), row, kLeftMarker));

    QTest::mouseMove(&pane, QPoint(Column(66) + 2, row));
    EXPECT_EQ(pane.cursor().shape(), Qt::SizeHorCursor) << "over the right marker";
    QTest::mouseMove(&pane, QPoint(Column(50), row));
    EXPECT_EQ(pane.cursor().shape(), Qt::ArrowCursor);

    QTest::mousePress(&pane, Qt::LeftButton, {}, QPoint(Column(33) + 1, row));
    QTest::mouseMove(&pane, QPoint(Column(45), row));
    QTest::mouseMove(&pane, QPoint(Column(60), row));
    QTest::mouseRelease(&pane, Qt::LeftButton, {}, QPoint(Column(60), row));
    EXPECT_EQ(d.LeftMarker, 60);
    EXPECT_EQ(d.RightMarker, 66);
    EXPECT_GE(moved.count(), 2);

    const QImage shot = Shot();
    std::vector<int> red;
    for (int x = 0; x < shot.width(); ++x)
        if (Is(shot, x, row, kLeftMarker))
            red.push_back(x);
    EXPECT_EQ(red, std::vector<int>{Column(60)}) << "one red column, at the new index";
}

TEST_F(DiagramPaneTest, LiveDataRedrawThePlotAndLeaveLabelsAndTitlesAlone) {
    const QImage first = Shot();
    const QRect plot = pane.PlotArea();
    // A changed header would show at once in a full drawing; the plot redraws keep the old one.
    CDiagramWithText& d = pane.Diagram();
    d.RemoveHeaderTexts();
    auto header = std::make_unique<CDiagramText>();
    header->SetText("A much longer and different title", platform::DT_LEFT);
    d.AddHeaderText(header, true);
    for (int i = 1; i <= 30; ++i) {
        d.YData[0]->CopyDoubles(Level(i * 3).data(), kPoints, true);
        pane.RedrawData();
        QCoreApplication::processEvents();
    }
    const QImage last = Shot();
    int changedOutside = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (!plot.contains(x, y) && first.pixel(x, y) != last.pixel(x, y))
                ++changedOutside;
    EXPECT_EQ(changedOutside, 0);
    // The plot shows the last data, not the first.
    const int column = Column(50);
    EXPECT_TRUE(Is(last, column, Row(90), kCurve));
    EXPECT_FALSE(Is(last, column, Row(50), kCurve));
    EXPECT_TRUE(Is(first, column, Row(50), kCurve));

    pane.RedrawAll();
    EXPECT_NE(Shot().copy(0, 0, 800, plot.top()), first.copy(0, 0, 800, plot.top()))
        << "a full drawing shows the new title";
}

// What the window's screen shows of the pane, or a null image where the platform has no grab.
QImage OnScreen(QWidget& pane) {
    QScreen* screen = pane.screen();
    if (screen == nullptr)
        return {};
    const QPoint at = pane.mapTo(pane.window(), QPoint(0, 0));
    return screen->grabWindow(pane.window()->winId(), at.x(), at.y(), pane.width(), pane.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST(DiagramPaneOnWindow, NewDataDrawnOnTheWindowMatchThePictureThatCatchesUp) {
    // The pane lies away from its window's corner: the drawing must land at its place there.
    QWidget window;
    window.resize(900, 520);
    auto* pane = new CDiagramPane(&window);
    pane->setGeometry(37, 23, 800, 400);
    CDiagramWithText& d = pane->Diagram();
    auto x = std::make_unique<CDiagramAxis>();
    x->SetRange(0, kPoints - 1);
    auto y = std::make_unique<CDiagramAxis>();
    y->SetRange(0, 100);
    d.SetXAxis(std::move(x));
    d.SetYAxis(std::move(y));
    auto xs = std::make_unique<CDiagramData>();
    xs->SetImplicitValues(0, 1, kPoints);
    xs->SetValid(1);
    auto ys = std::make_unique<CDiagramData>();
    std::vector<double> zigzag(kPoints);
    for (int i = 0; i < kPoints; ++i)
        zigzag[std::size_t(i)] = (i * 37) % 101;
    ys->CopyDoubles(zigzag.data(), kPoints, true);
    ys->SetLineStyle(kCurve, 1, 0);
    ys->SetValid(1);
    d.AddXData(xs, true);
    d.AddYData(ys, true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage before = OnScreen(*pane);
    if (before.isNull())
        GTEST_SKIP() << "the platform grabs no windows";
    ASSERT_EQ(before, pane->Surface());

    // Twice: the second redraw starts from a window that is ahead of the picture.
    for (int round = 1; round <= 2; ++round) {
        for (int i = 0; i < kPoints; ++i)
            zigzag[std::size_t(i)] = (i * (37 + 11 * round)) % 101;
        d.YData[0]->CopyDoubles(zigzag.data(), kPoints, true);
        pane->RedrawDataOnWindow();
        pane->repaint(pane->PlotArea());
    }
    const QImage shown = OnScreen(*pane);
    EXPECT_NE(shown, before) << "the window shows the new data";
    EXPECT_EQ(shown, pane->Surface()) << "the picture caught up with the window";
    // A partial repaint outside the plot shows the picture, which holds the new data too.
    pane->repaint(0, 0, 800, 400);
    EXPECT_EQ(OnScreen(*pane), shown);
}

} // namespace
} // namespace ostra
