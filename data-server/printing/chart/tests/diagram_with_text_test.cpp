// Header and footer lines around a diagram: where they and the plot go, the minimum size, and
// the buffered first drawing.
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/tests/diagram_fixture.h>

#include <platform/ui/gdi_drawing.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using namespace ostra::testing;

std::unique_ptr<CDiagramText> Line(const char* text) {
    auto line = std::make_unique<CDiagramText>();
    line->SetText(text, platform::DT_LEFT | platform::DT_SINGLELINE);
    return line;
}

QSize Measured(const char* text) {
    QRect r;
    platform::MeasureTextRect(CDiagramText().CreateFont(), text,
                              platform::DT_LEFT | platform::DT_SINGLELINE, r);
    return r.size();
}

// Dark pixels in a region.
int InkIn(const QImage& image, const QRect& region) {
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

TEST(DiagramWithText, HeaderLinesMoveThePlotDownByTheirPitch) {
    CDiagramWithText diagram;
    SetAxes(diagram, 0, 10, 0, 10);
    AddCurve(diagram, {0, 10}, {0, 10}, kSymbolNone, kRed, true);
    for (const char* text : {"Channel 1", "Region 2"}) {
        auto line = Line(text);
        ASSERT_TRUE(diagram.AddHeaderText(line, true));
    }
    auto footer = Line("Footer");
    ASSERT_TRUE(diagram.AddFooterText(footer, true));
    QImage image = WhiteImage(760, 400);
    ChartRect rect{0, 0, 760, 400};
    {
        QPainter painter(&image);
        ASSERT_TRUE(diagram.Draw(painter, rect, true));
    }
    const int h = Measured("Channel 1").height();
    const int pitch = (3 * h) >> 1;
    EXPECT_EQ(diagram.DiagramRect.top, 2 * pitch);
    EXPECT_EQ(diagram.DiagramRect.bottom, 400 - pitch);
    // The first line from h/2, the second a pitch lower, both indented by h/2.
    EXPECT_GT(InkIn(image, QRect(h / 2, h / 2, 200, h)), 10);
    EXPECT_EQ(InkIn(image, QRect(0, 0, h / 2, 2 * pitch)), 0);
    EXPECT_GT(InkIn(image, QRect(h / 2, pitch + h / 2, 200, h)), 10);
    EXPECT_GT(InkIn(image, QRect(h / 2, diagram.DiagramRect.bottom, 200, h)), 10);
}

// Left too low by its texts even for a single tick's label, the diagram grows.
TEST(DiagramWithText, AWideLineIsClippedAtTheRectangleAndAGrownDiagramPushesTheFooters) {
    CDiagramWithText diagram;
    SetAxes(diagram, 0, 100, 0, 100);
    const char* wide = "A header line much wider than the narrow rectangle given";
    auto header = Line(wide);
    ASSERT_TRUE(diagram.AddHeaderText(header, true));
    auto footer = Line("Footer");
    ASSERT_TRUE(diagram.AddFooterText(footer, true));
    QImage image = WhiteImage(900, 600);
    ChartRect rect{0, 0, 100, 60};
    {
        QPainter painter(&image);
        ASSERT_TRUE(diagram.Draw(painter, rect, true));
    }
    const QSize size = Measured(wide);
    const int pitch = (3 * size.height()) >> 1;
    EXPECT_EQ(diagram.DiagramRect.right, 100) << "the line does not widen the diagram";
    EXPECT_GT(InkIn(image, QRect(0, 0, 100, pitch)), 10) << "the line's start";
    EXPECT_EQ(InkIn(image, QRect(100, 0, 800, pitch)), 0) << "clipped at the rectangle";
    // The diagram grew downward beyond its part for its labels; the footer follows it.
    EXPECT_GT(diagram.PlotRect.bottom, diagram.DiagramRect.bottom);
    EXPECT_GT(InkIn(image, QRect(0, diagram.PlotRect.bottom + 1, 200, 500)), 10);
    EXPECT_EQ(InkIn(image, QRect(0, diagram.DiagramRect.bottom, 200, 8)), 0);

    // The minimum size still holds the whole line, for the callers that size a page by it.
    ChartRect minimum;
    ASSERT_TRUE(diagram.CalcMinimumRect(nullptr, minimum, true));
    ChartRect bare;
    ChartRect plot;
    QImage scratch = WhiteImage(1, 1);
    QPainter painter(&scratch);
    ASSERT_TRUE(diagram.Layout(painter, bare, plot, true));
    EXPECT_EQ(minimum.Height(), bare.Height() + 2 * pitch);
    EXPECT_GE(minimum.Width(), size.width() + size.height());
}

TEST(DiagramWithText, AFooterWiderThanThePaneKeepsThePlotInsideIt) {
    CDiagramWithText diagram;
    SetAxes(diagram, 0, 10, 0, 10);
    AddCurve(diagram, {0, 10}, {0, 10}, kSymbolNone, kRed, true);
    // A pane wide enough for the diagram itself, but not for the roughness line below it.
    ChartRect bare;
    ASSERT_TRUE(diagram.CalcMinimumRect(nullptr, bare, true));
    const char* wide = "zm: 1.234 um     Rq: 0.567 um     Ra: 0.456 um     Rt: 2.345 um     "
                       "Rmax: 2.100 um     Rz: 1.987 um";
    const int paneWidth = bare.Width() + 10;
    ASSERT_GT(Measured(wide).width(), paneWidth + 50) << "the fixture's line must be wider";
    auto footer = Line(wide);
    ASSERT_TRUE(diagram.AddFooterText(footer, true));
    QImage image = WhiteImage(paneWidth + 600, 300);
    ChartRect pane{0, 0, paneWidth, 300};
    ChartRect laidOut;
    {
        QPainter painter(&image);
        ASSERT_TRUE(diagram.LayoutPlot(painter, pane, laidOut, true));
        ASSERT_TRUE(diagram.Draw(painter, pane, true));
    }
    EXPECT_LE(diagram.PlotRect.right, paneWidth);
    EXPECT_EQ(laidOut, diagram.PlotRect) << "the layout without drawing gives the same plot";
    EXPECT_EQ(InkIn(image, QRect(paneWidth, 0, 600, 300)), 0) << "nothing right of the pane";
    EXPECT_GT(InkIn(image, QRect(0, diagram.DiagramRect.bottom, paneWidth, 20)), 10)
        << "the footer";
}

TEST(DiagramWithText, RedrawBeforeAnyDrawingDrawsEverythingBuffered) {
    CDiagramWithText diagram;
    SetAxes(diagram, 0, 10, 0, 10);
    AddCurve(diagram, {0, 10}, {5, 5}, kSymbolNone, kRed, true);
    QImage image = WhiteImage(900, 400);
    {
        QPainter painter(&image);
        ASSERT_TRUE(diagram.Redraw(painter, {100, 50, 860, 350}, true));
    }
    EXPECT_FALSE(diagram.DiagramRect.IsEmpty());
    // Relative to the rectangle's corner, the plot lies inside it.
    EXPECT_GE(diagram.PlotRect.left, 0);
    EXPECT_LE(diagram.PlotRect.right, 760);
    EXPECT_TRUE(Is(image, 100 + diagram.PlotRect.left + 30,
                   50 + static_cast<int>(diagram.PlotRect.bottom - 0.5 * diagram.PlotRect.Height()),
                   kRed));
    EXPECT_EQ(CountOther(image, QRect(0, 0, 100, 400), 0xFFFFFF), 0); // nothing outside
}

} // namespace
} // namespace ostra
