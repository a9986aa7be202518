// The scanner calibration's graphic: the ideal triangle (black), the measured line (red), the
// error tenfold about the measured mean (blue) and the model drive (green) over one line, on a
// white ground in a black frame, x from 0 to the line's duration in ms, y from 0 to 4095.
#pragma once

#include <automation/macro-host/numerics/plot_canvas.h>

#include <QWidget>

class QPainter;

namespace kyr7vba {

class CPlotSeries;
class CScannerCalibration;

inline constexpr PlotColor kIdealCurveColor = 0x000000;
inline constexpr PlotColor kMeasuredCurveColor = 0x0000FF;
inline constexpr PlotColor kErrorCurveColor = 0xFF0000;
inline constexpr PlotColor kModelCurveColor = 0x00FF00;

// Draws the four curves of `calibration` into `area`; `lineMs` is the x range.
void PaintCalibrationGraphic(QPainter& painter, const QRect& area,
                             const CScannerCalibration& calibration, double lineMs);

class CScannerCalibrationGraphic : public QWidget {
public:
    CScannerCalibrationGraphic(const CScannerCalibration& calibration, QWidget* parent);
    // The duration of the line the curves span; the graphic is drawn again.
    void SetLineDuration(double milliseconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CScannerCalibration& m_calibration;
    double m_lineMs = 0.0;
};

} // namespace kyr7vba
