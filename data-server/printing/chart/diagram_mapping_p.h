// The mapping of values to the plot area's pixels (double precision; callers truncate).
#pragma once

#include <data-server/printing/chart/chart_rect.h>
#include <data-server/printing/chart/diagram_axis.h>

namespace ostra {

class PlotMapping {
public:
    PlotMapping(const ChartRect& plot, const CDiagramAxis& x, const CDiagramAxis& y)
        : m_plot(plot), m_x(x), m_y(y) {}

    // Tick values, already in label units.
    double TickX(double t) const {
        return m_plot.left + (t - m_x.ScaledMin) * m_plot.Width() / (m_x.ScaledMax - m_x.ScaledMin);
    }
    double TickY(double t) const {
        return m_plot.bottom -
               (t - m_y.ScaledMin) * m_plot.Height() / (m_y.ScaledMax - m_y.ScaledMin);
    }
    // Values as the diagram's GetXValue and GetYValue deliver them (log10 on a log axis).
    double X(double v) const { return TickX(LabelUnits(m_x, v)); }
    double Y(double v) const { return TickY(LabelUnits(m_y, v)); }
    // The inverse of X on a linear axis: the data value at a pixel column.
    double LinearXValueAt(double px) const {
        return (m_x.ScaledMin +
                (px - m_plot.left) * (m_x.ScaledMax - m_x.ScaledMin) / m_plot.Width()) /
               m_x.ActiveScale;
    }
    // Pixels per data unit of a linear X axis.
    double XPixelsPerUnit() const {
        return m_plot.Width() / (m_x.ScaledMax - m_x.ScaledMin) * m_x.ActiveScale;
    }
    const ChartRect& Plot() const { return m_plot; }

    static double LabelUnits(const CDiagramAxis& axis, double v) {
        return CDiagramAxis::ApplyUnitScale(v, axis.ActiveScale, axis.Logarithmic != 0);
    }

private:
    ChartRect m_plot;
    const CDiagramAxis& m_x;
    const CDiagramAxis& m_y;
};

} // namespace ostra
