// The shared zoom of a display's diagrams, worked as a user works it: a drag over one diagram's
// plot zooms every diagram to the abscissa range dragged, and a right click in another resets
// them all to the full range.
#pragma once

#include <data-server/analysis/ui/curve_chart_view.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>

#include <gtest/gtest.h>

#include <QTest>

namespace ostra::test_support {

// `first`'s plot must be laid out; `fullMax` is the abscissa's end when nothing is zoomed.
inline void ExpectSharedZoom(CCurveChartView& first, CCurveChartView& second, double fullMax) {
    CDiagramPane& window = first.DiagramWindow();
    const QRect plot = window.PlotArea();
    const QPoint from(plot.left() + plot.width() / 4, plot.center().y());
    const QPoint to(plot.left() + plot.width() / 2, plot.center().y() + 10);
    QTest::mousePress(&window, Qt::LeftButton, {}, from);
    QTest::mouseMove(&window, to);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, to);
    const CDiagramAxis* x0 = first.Diagram()->XAxis.get();
    const CDiagramAxis* x1 = second.Diagram()->XAxis.get();
    ASSERT_LT(x0->DisplayMax, fullMax);
    EXPECT_EQ(x1->DisplayMin, x0->DisplayMin);
    EXPECT_EQ(x1->DisplayMax, x0->DisplayMax);
    QTest::mouseClick(&second.DiagramWindow(), Qt::RightButton);
    EXPECT_GE(x0->DisplayMax, fullMax);
    EXPECT_GE(x1->DisplayMax, fullMax);
}

} // namespace ostra::test_support
