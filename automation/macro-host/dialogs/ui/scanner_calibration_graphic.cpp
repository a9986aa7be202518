// The scanner calibration's graphic.
#include <automation/macro-host/dialogs/ui/scanner_calibration_graphic.h>

#include <automation/macro-host/dialogs/scanner_calibration.h>
#include <automation/macro-host/numerics/ui/qt_plot_canvas.h>

#include <QPainter>

namespace kyr7vba {

namespace {
// Paints the calibration's curves into a white framed rectangle, time across and position from 0
// to this value upwards. The widget holds only a reference to the calibration and the line
// duration, so each repaint shows the series as they are then, and the calibration must outlive
// any painting. SetLineDuration changes the time axis and schedules the repaint.
constexpr double kTopPosition = 4095.0;
} // namespace

void PaintCalibrationGraphic(QPainter& painter, const QRect& area,
                             const CScannerCalibration& calibration, double lineMs) {
    painter.save();
    painter.fillRect(area, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's size: for an area 100 wide it
    // is drawn 99 wide and covers columns 0 to 99.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    // The curves inside the frame line.
    const QRect inside = area.adjusted(1, 1, -2, -2);
    const PlotRect rect{inside.left(), inside.top(), inside.right(), inside.bottom()};
    const PlotRange range{0.0, lineMs, 0.0, kTopPosition};
    QtPlotCanvas canvas(painter);
    struct Curve {
        const CPlotSeries& series;
        PlotColor color;
    };
    // Drawn in this order, so the model's curve lies on top where curves cross.
    const Curve curves[] = {{calibration.Ideal, kIdealCurveColor},
                            {calibration.Measured, kMeasuredCurveColor},
                            {calibration.ErrorSeries, kErrorCurveColor},
                            {calibration.Model, kModelCurveColor}};
    // A duration of 0 would give an empty time range; only the frame appears then.
    if (lineMs > 0.0)
        for (const Curve& curve : curves)
            (void)curve.series.Draw(canvas, rect, range, curve.color);
    painter.restore();
}

CScannerCalibrationGraphic::CScannerCalibrationGraphic(const CScannerCalibration& calibration,
                                                       QWidget* parent)
    : QWidget(parent), m_calibration(calibration) {}

void CScannerCalibrationGraphic::SetLineDuration(double milliseconds) {
    m_lineMs = milliseconds;
    update();
}

void CScannerCalibrationGraphic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintCalibrationGraphic(painter, rect(), m_calibration, m_lineMs);
}

} // namespace kyr7vba
