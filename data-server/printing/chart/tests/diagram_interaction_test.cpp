// The diagram between full drawings: the zoom, the marker lines, the labelled X positions and
// the fast redraw of the plot.
#include <data-server/printing/chart/tests/diagram_fixture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ostra {
namespace {

using namespace ostra::testing;

// A drawn diagram over 0..n-1 x 0..100 with one n-point implicit curve.
struct Drawn {
    explicit Drawn(int n = 100, int width = 760) : image(WhiteImage(width, 400)) {
        SetAxes(diagram, 0, n - 1, 0, 100);
        auto x = std::make_unique<CDiagramData>();
        x->SetImplicitValues(0, 1, n);
        x->SetValid(1);
        auto y = std::make_unique<CDiagramData>();
        y->SetImplicitValues(0, 1, n);
        y->SetLineStyle(kBlue, 1, 0);
        y->SetValid(1);
        diagram.AddXData(x, true);
        diagram.AddYData(y, true);
        EXPECT_TRUE(DrawInto(diagram, image));
    }
    // The pixel column of a value.
    int Column(double v) const {
        const ChartRect& p = diagram.PlotRect;
        const CDiagramAxis& a = *diagram.XAxis;
        return static_cast<int>(p.left +
                                (v - a.ScaledMin) * p.Width() / (a.ScaledMax - a.ScaledMin));
    }
    CDiagram diagram;
    QImage image;
};

TEST(DiagramZoom, OnlyADragOfMoreThanTwoPixelsEachWayZooms) {
    struct Case {
        int dx, dy;
        bool zooms;
    };
    for (const Case c : {Case{2, 40, false}, Case{40, 2, false}, Case{3, 3, true}}) {
        Drawn d;
        const int x = d.diagram.PlotRect.left + 50, y = d.diagram.PlotRect.top + 50;
        d.diagram.OnLButtonDown(x, y);
        d.diagram.OnMouseMove(x + c.dx, y + c.dy);
        EXPECT_FALSE(d.diagram.ZoomRect.IsEmpty());
        EXPECT_TRUE(d.diagram.OnLButtonUp(x + c.dx, y + c.dy));
        EXPECT_TRUE(d.diagram.ZoomRect.IsEmpty());
        EXPECT_EQ(d.diagram.XAxis->DisplayMax != 99, c.zooms) << c.dx << "," << c.dy;
        EXPECT_EQ(d.diagram.YAxis->DisplayMax != 100, c.zooms);
    }
}

void ZoomToMiddleThird(Drawn& d) {
    const ChartRect p = d.diagram.PlotRect;
    d.diagram.OnLButtonDown(p.left + p.Width() / 3, p.top + 10);
    EXPECT_TRUE(d.diagram.OnLButtonUp(p.left + 2 * p.Width() / 3, p.bottom - 10));
    // The decades of the pixel fractions: 10 and 100 for exact thirds.
    const double w = p.Width();
    EXPECT_NEAR(d.diagram.XAxis->DisplayMin, std::pow(10.0, 3 * (p.Width() / 3) / w), 1e-9);
    EXPECT_NEAR(d.diagram.XAxis->DisplayMax, std::pow(10.0, 3 * (2 * p.Width() / 3) / w), 1e-9);
    EXPECT_NEAR(d.diagram.XAxis->DisplayMin, 10, 0.1);
    EXPECT_NEAR(d.diagram.XAxis->DisplayMax, 100, 1);
    d.diagram.ResetZoom();
    EXPECT_DOUBLE_EQ(d.diagram.XAxis->DisplayMax, 1000);
}

TEST(DiagramZoom, ALogarithmicAxisZoomsInDecades) {
    Drawn d;
    d.diagram.XAxis->SetRange(1, 1000);
    d.diagram.XAxis->SetLogarithmic(true);
    ASSERT_TRUE(DrawInto(d.diagram, d.image));
    ZoomToMiddleThird(d);
}

TEST(DiagramMarkers, StartAtThirdsAndStayInTheVisibleRange) {
    Drawn d;
    EXPECT_EQ(d.diagram.LeftMarker, 33);
    EXPECT_EQ(d.diagram.RightMarker, 66);
    d.diagram.SetLeftMarker(-5);
    EXPECT_EQ(d.diagram.LeftMarker, 0);
    d.diagram.SetLeftMarker(1000);
    EXPECT_EQ(d.diagram.LeftMarker, 99);

    // After a zoom to 50..80 the marker at 10 moves to the first index inside.
    d.diagram.SetLeftMarker(10);
    d.diagram.XAxis->DisplayMin = 50;
    d.diagram.XAxis->DisplayMax = 80;
    d.diagram.XAxis->CalculateScale();
    d.diagram.KeepLeftMarkerInView();
    EXPECT_EQ(d.diagram.LeftMarker, 51);
}

TEST(DiagramMarkers, APressBetweenCloseMarkersKeepsTheGrabbedOne) {
    Drawn d(250);
    d.diagram.LeftMarkerShown = d.diagram.RightMarkerShown = 1;
    d.diagram.MouseMode = CDiagram::kMouseRightMarker;
    // Markers at 100 and 101: about 3 pixels apart.
    d.diagram.SetLeftMarker(100);
    d.diagram.SetRightMarker(101);
    const int between = (d.Column(100) + d.Column(101)) / 2;
    ASSERT_LE(d.Column(101) - d.Column(100), 3);
    EXPECT_TRUE(d.diagram.OnLButtonDown(between, 100));
    EXPECT_EQ(d.diagram.MouseMode, CDiagram::kMouseRightMarker);
}

TEST(DiagramMarkers, TheNearerMarkerIsGrabbedFollowsTheMouseAndIsDrawn) {
    Drawn d;
    d.diagram.LeftMarkerShown = d.diagram.RightMarkerShown = 1;
    d.diagram.MouseMode = CDiagram::kMouseRightMarker;
    EXPECT_TRUE(d.diagram.OnLButtonDown(d.Column(20), 100));
    EXPECT_EQ(d.diagram.MouseMode, CDiagram::kMouseLeftMarker);
    EXPECT_EQ(d.diagram.LeftMarker, 20);
    EXPECT_TRUE(d.diagram.OnMouseMove(d.Column(25), 100));
    EXPECT_EQ(d.diagram.LeftMarker, 25);
    EXPECT_TRUE(d.diagram.SetCursorOverMarker(d.Column(25) + 4, 100));
    EXPECT_FALSE(d.diagram.SetCursorOverMarker(d.Column(25) + 6, 100));
    // Outside the plot nothing is tracked.
    EXPECT_FALSE(d.diagram.OnMouseMove(d.diagram.PlotRect.right, 100));

    // Drawn in red (left) and blue (right), one pixel wide.
    QImage image = WhiteImage(760, 400);
    ASSERT_TRUE(DrawInto(d.diagram, image));
    const int row = d.diagram.PlotRect.top + 5;
    EXPECT_TRUE(Is(image, d.Column(25), row, kRed));
    EXPECT_FALSE(Is(image, d.Column(25) + 1, row, kRed));
}

TEST(DiagramXLabels, PositionsOnTheEdgeMoveInsideAndTheirTextsShowNearby) {
    Drawn d;
    const ChartRect p = d.diagram.PlotRect;
    const double pixel = 99.0 / p.Width();
    ASSERT_TRUE(d.diagram.AddXLabel(0, kGreen, "start"));
    ASSERT_TRUE(d.diagram.AddXLabel(-pixel * 1.5, kRed, "before"));
    ASSERT_TRUE(d.diagram.AddXLabel(50, kGreen, "stimulus"));
    ASSERT_TRUE(d.diagram.AddXLabel(50, kGreen, "second"));
    QImage image = WhiteImage(760, 400);
    ASSERT_TRUE(DrawInto(d.diagram, image));
    const int row = p.bottom - 2;
    EXPECT_TRUE(Is(image, p.left + 1, row, kGreen));
    EXPECT_EQ(CountColor(image, image.rect(), kRed), 0);

    const int at = d.Column(50);
    EXPECT_EQ(d.diagram.GetXLabelText(at + 4, row, 1, 1), "50.0  : stimulus\n50.0  : second");
    EXPECT_EQ(d.diagram.GetXLabelText(at + 5, row, 1, 1), std::nullopt);
    EXPECT_EQ(d.diagram.GetXLabelText(at, p.top + 5, 1, 1), std::nullopt); // above the lines
}

TEST(DiagramFastRedraw, BeforeAnyDrawingTheFullDiagramIsDrawn) {
    CDiagram diagram;
    SetAxes(diagram, 0, 10, 0, 10);
    AddCurve(diagram, {0, 10}, {5, 5}, kSymbolNone, kRed, true);
    QImage image = WhiteImage(760, 300);
    {
        QPainter painter(&image);
        ASSERT_TRUE(diagram.DrawData(painter, {0, 0, 760, 300}, true));
    }
    EXPECT_FALSE(diagram.PlotRect.IsEmpty());
    EXPECT_GT(CountColor(image, image.rect(), kRed), 100);

    // Afterwards only the plot is drawn again: new data show, the labels stay untouched.
    QImage labels = image.copy(0, 0, diagram.PlotRect.left - 1, 300);
    diagram.YData[0]->CopyDoubles(std::vector<double>{8, 8}.data(), 2, true);
    {
        QPainter painter(&image);
        ASSERT_TRUE(diagram.DrawData(painter, {0, 0, 760, 300}, true));
    }
    EXPECT_EQ(image.copy(0, 0, diagram.PlotRect.left - 1, 300), labels);
    const ChartRect& p = diagram.PlotRect;
    EXPECT_TRUE(Is(image, p.left + 20, static_cast<int>(p.bottom - 0.8 * p.Height()), kRed));
    EXPECT_FALSE(Is(image, p.left + 20, static_cast<int>(p.bottom - 0.5 * p.Height()), kRed));

    // The zoom outline inverts the buffer's pixels; a second drawing of it restores them.
    diagram.ZoomRect = {p.left + 10, p.top + 10, p.left + 60, p.top + 40};
    QImage before = image.copy();
    {
        QPainter painter(&image);
        ASSERT_TRUE(diagram.DrawData(painter, {0, 0, 760, 300}, true));
    }
    EXPECT_TRUE(Is(image, p.left + 30, p.top + 10, 0x000000));
    {
        QPainter painter(&image);
        EXPECT_TRUE(diagram.DrawZoomRect(painter));
    }
    EXPECT_EQ(image, before);
}

// The plot redrawn over its kept background shows what a full drawing of the same state shows
// there: new data, a moved marker, a new grid colour and a background that is not white, on an
// image that takes direct writes and on one that does not.
TEST(DiagramFastRedraw, ThePlotRedrawnEqualsAFullDrawingOfTheSameState) {
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_BGR888}) {
        CDiagram diagram;
        SetAxes(diagram, 0, 200, -1.5, 1.5);
        diagram.BackgroundColor = 0xFFF0E0;
        std::vector<double> xs, ys, zs;
        for (int i = 0; i <= 200; ++i) {
            xs.push_back(i);
            ys.push_back(std::sin(i * 0.07));
            zs.push_back(std::cos(i * 0.05) * 0.8);
        }
        AddCurve(diagram, xs, ys, kSymbolNone, kRed, true);
        AddCurve(diagram, xs, zs, kSymbolNone, kBlue, true);
        diagram.LeftMarkerShown = 1;
        diagram.SetLeftMarker(40);
        QImage image(760, 300, format);
        image.fill(Qt::white);
        ASSERT_TRUE(DrawInto(diagram, image));
        const auto redraw = [&] {
            QPainter painter(&image);
            ASSERT_TRUE(diagram.DrawData(painter, {0, 0, 760, 300}, true));
        };
        redraw(); // the background kept from here on
        for (double& y : ys)
            y = -y * 0.5;
        diagram.YData[0]->CopyDoubles(ys.data(), static_cast<std::int32_t>(ys.size()), true);
        diagram.SetLeftMarker(150);
        redraw();
        diagram.GridColor = kGreen;
        redraw();

        QImage full(760, 300, format);
        full.fill(Qt::white);
        ASSERT_TRUE(DrawInto(diagram, full));
        const ChartRect& p = diagram.PlotRect;
        const QRect plot(p.left, p.top, p.Width() + 1, p.Height() + 1);
        if (format == QImage::Format_RGB32) {
            EXPECT_EQ(image.copy(plot), full.copy(plot));
        } else {
            // The redraw composes the plot on a 32-bit picture, whose thin curves are written
            // directly, a pixel aside here and there from the engine's: all else is the same.
            int differing = 0;
            for (int y = plot.top(); y <= plot.bottom(); ++y)
                for (int x = plot.left(); x <= plot.right(); ++x) {
                    const bool curve = Is(image, x, y, kRed) || Is(full, x, y, kRed) ||
                                       Is(image, x, y, kBlue) || Is(full, x, y, kBlue);
                    if (!curve && image.pixel(x, y) != full.pixel(x, y))
                        ++differing;
                }
            EXPECT_EQ(differing, 0);
            EXPECT_NEAR(CountColor(image, plot, kRed), CountColor(full, plot, kRed), 40);
        }
        EXPECT_GT(CountColor(image, plot, kGreen), p.Height());
        EXPECT_GT(CountColor(image, plot, 0xFFF0E0), p.Width() * p.Height() / 2);
    }
}

// Redrawn over its own last redraw, the plot restores only what that one drew when it drew
// little, and all of it when it drew much: either way each redraw equals a full drawing.
TEST(DiagramFastRedraw, ARedrawOverTheLastEqualsAFullDrawingOfTheSameState) {
    struct Case {
        const char* what;
        int samples; // over 200 units: more than the plot's columns in the dense case
        double wave;
        bool listed; // the redraw lists what it wrote (the dense one gives up on the way)
    };
    for (const Case& c :
         {Case{"a few flat samples", 12, 0.0, true}, Case{"dense waves", 3000, 0.9, false}}) {
        CDiagram diagram;
        SetAxes(diagram, 0, 200, -1.5, 1.5);
        std::vector<double> xs, ys;
        for (int i = 0; i < c.samples; ++i) {
            xs.push_back(200.0 * i / (c.samples - 1));
            ys.push_back(c.wave * std::sin(i * 0.37));
        }
        AddCurve(diagram, xs, ys, kSymbolNone, kRed, true);
        diagram.LeftMarkerShown = 1;
        diagram.SetLeftMarker(c.samples / 4);
        QImage image = WhiteImage(760, 300);
        ASSERT_TRUE(DrawInto(diagram, image));
        {
            QPainter painter(&image);
            ASSERT_TRUE(diagram.DrawData(painter, {0, 0, 760, 300}, true));
        }
        for (int step = 1; step <= 4; ++step) {
            for (std::size_t i = 0; i < ys.size(); ++i)
                ys[i] = c.wave * std::sin(double(i) * 0.37 + step) + 0.2 * step - 0.5;
            diagram.YData[0]->CopyDoubles(ys.data(), static_cast<std::int32_t>(ys.size()), true);
            diagram.SetLeftMarker(c.samples / 4 + step);
            const ChartRect& p = diagram.PlotRect;
            diagram.ZoomRect = step == 3
                                   ? ChartRect{p.left + 10, p.top + 10, p.left + 60, p.top + 40}
                                   : ChartRect{};
            {
                QPainter painter(&image);
                ASSERT_TRUE(diagram.DrawDataOverLast(painter, {0, 0, 760, 300}, true));
            }
            ASSERT_TRUE(diagram.BackBuffer);
            EXPECT_EQ(diagram.BackBuffer->writtenKnown, c.listed) << c.what << ", step " << step;
            QImage full = WhiteImage(760, 300);
            ASSERT_TRUE(DrawInto(diagram, full));
            if (!diagram.ZoomRect.IsEmpty()) {
                QPainter painter(&full);
                diagram.DrawZoomRect(painter);
            }
            const QRect plot(p.left, p.top, p.Width() + 1, p.Height() + 1);
            EXPECT_EQ(image.copy(plot), full.copy(plot)) << c.what << ", step " << step;
            EXPECT_TRUE(plot.contains(diagram.LastDataChange())) << c.what;
        }
    }
}

} // namespace
} // namespace ostra
