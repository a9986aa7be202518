// CXCurvePlot: the large display of the main form. On a dark green grid it shows the live scan
// line as a curve, five value boxes with moving markers and texts (focus, pinhole Y and X, the
// diameter in Airy units, intensity and channel) and a centred message box. The layers of
// CXPane hold everything but the curve, which is drawn last in each paint from its present
// points, in the colour an exclusive-or pen of 0xFFFF00 gives over what lies below it.
#pragma once

#include <pinhole/program/controls/ui/cx_pane.h>

#include <QPoint>

#include <memory>
#include <span>
#include <vector>

namespace irisett {

class CXCurvePlot;

class CXPlotCurve {
public:
    CXPlotCurve(CXCurvePlot& plot, ColorRef colour);
    virtual ~CXPlotCurve();
    CXPlotCurve(const CXPlotCurve&) = delete;
    CXPlotCurve& operator=(const CXPlotCurve&) = delete;

    // A count of 0 counts as 1; the same count keeps the points and the line.
    void SetRange(std::int32_t minimum, std::int32_t maximum, std::int32_t count);
    // Ignored while disabled; else the line through the samples (at most the range's count).
    void SetData(std::span<const double> samples);
    void SetByteData(std::span<const std::uint8_t> samples);
    void Enable(bool on);
    void Show();
    void Hide();

    bool Enabled() const { return m_enabled; }
    bool Visible() const { return m_visible; }
    ColorRef Colour() const { return m_colour; }
    std::int32_t Count() const { return m_count; }
    const std::vector<QPoint>& Points() const { return m_points; }
    // The data last stored (empty before any).
    const std::vector<double>& Data() const { return m_data; }

private:
    void Compute();
    // Asks for a repaint where the line was and where it is.
    void Redraw();

    CXCurvePlot& m_plot;
    ColorRef m_colour;
    std::int32_t m_minimum = -1, m_maximum = -1, m_count = -1;
    std::vector<double> m_data;
    bool m_enabled = false, m_visible = false;
    std::vector<QPoint> m_points;
    QRect m_shown; // where the line lay on the window when last drawn
};

// Never made by the program; it draws nothing.
class CXPlotMarker {
public:
    explicit CXPlotMarker(CXCurvePlot& plot, double value) : m_plot(plot), m_value(value) {}
    virtual ~CXPlotMarker() = default;
    CXPlotMarker(const CXPlotMarker&) = delete;
    CXPlotMarker& operator=(const CXPlotMarker&) = delete;
    virtual void Draw() {}
    double Value() const { return m_value; }
    CXCurvePlot& Plot() const { return m_plot; }

private:
    CXCurvePlot& m_plot;
    double m_value;
};

class CXCurvePlot : public CXPane {
public:
    explicit CXCurvePlot(QWidget* parent = nullptr);
    ~CXCurvePlot() override;
    CXCurvePlot(const CXCurvePlot&) = delete;
    CXCurvePlot& operator=(const CXCurvePlot&) = delete;

    // Stores the grid and builds the layout for the plot's present size.
    void SetGrid(std::int16_t columns, std::int16_t rows);
    void SetMarkerDefault(std::int32_t value) { m_markerDefault = value; }
    void SetMarkerMode(std::int32_t value) { m_markerMode = value; }
    CXPlotCurve* AddCurve(ColorRef colour);
    CXPlotMarker* AddMarker();
    // Paints the whole plot again.
    void Redraw();
    // Asks for a repaint of the part of the window a curve changed.
    void RepaintCurve(const QRect& area);

    void ShowFocus(double value);
    void ShowPinholeY(double value);
    void ShowPinholeX(double value);
    void ShowAiry(double value);
    void ShowIntensity(double value);
    void ShowChannel(std::string_view text);
    void ShowMessage(std::string_view text, std::int32_t pointSize, ColorRef colour) override;
    void HideMessage() override;

    std::int32_t PlotWidth() const { return m_width; }
    std::int32_t PlotHeight() const { return m_height; }
    const PlotLayout& Layout() const { return m_layout; }
    // The layer of a widget, -1 before the layout.
    std::int32_t WidgetLayer(PlotWidget widget) const {
        return m_widgets[static_cast<std::size_t>(widget)];
    }
    const std::vector<std::unique_ptr<CXPlotCurve>>& Curves() const { return m_curves; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildLayout();
    void ShowSlider(PlotWidget slider, PlotWidget label, double value);

    std::vector<std::unique_ptr<CXPlotCurve>> m_curves;
    std::vector<std::unique_ptr<CXPlotMarker>> m_markers;
    std::int16_t m_columns = 0, m_rows = 0;
    std::int32_t m_width = 0, m_height = 0;
    PlotLayout m_layout;
    std::int32_t m_widgets[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t m_markerDefault = 0, m_markerMode = 0;
};

} // namespace irisett
