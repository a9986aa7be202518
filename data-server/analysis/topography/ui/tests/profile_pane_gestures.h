// What a person does to the height profile pane in the tests: points of the plot drawn last,
// a drag of the left button, a click on a button of the measuring strip.
#pragma once

#include <data-server/analysis/topography/ui/topography_profile_view.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <chrono>
#include <cmath>
#include <cstdint>

namespace ostra::test_support {

// The pane point of a profile position (metres along, metres high) on the plot drawn last.
inline QPoint ProfilePoint(const CTopographyProfileView& pane, double x, double z) {
    const CDiagram& d = *pane.Diagram();
    const ChartRect p = d.PlotRect.Moved(pane.DiagramOrigin().x(), pane.DiagramOrigin().y());
    const double fx =
        (x - d.XAxis->GetDisplayMin()) / (d.XAxis->GetDisplayMax() - d.XAxis->GetDisplayMin());
    const double fz =
        (z - d.YAxis->GetDisplayMin()) / (d.YAxis->GetDisplayMax() - d.YAxis->GetDisplayMin());
    return {int(std::lround(p.left + fx * (p.right - p.left))),
            int(std::lround(p.bottom - fz * (p.bottom - p.top)))};
}

// Press, one move with the button held, release.
inline void Drag(QWidget* w, const QPoint& from, const QPoint& to) {
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}

// A click on the strip's button, then its command delivered to the pane.
inline void ClickStrip(CKyrToolbarControl* strip, std::int32_t command) {
    QRect button;
    ASSERT_TRUE(strip->GetButtonRectById(command, button)) << command;
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, button.center());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (strip->HasUndeliveredCommand() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents();
    ASSERT_FALSE(strip->HasUndeliveredCommand()) << command;
}

} // namespace ostra::test_support
