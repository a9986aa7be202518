// The adjustment curve plot.
#include <pinhole/program/controls/ui/cx_curve_plot.h>

#include <pinhole/program/controls/ui/control_colours.h>

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace irisett {

namespace {

constexpr const char* kCaptionFace = "Lucida Console";
constexpr std::int32_t kCaptionPoints = 9;
constexpr std::int32_t kBoxCorner = 15, kTrackCorner = 10;
constexpr std::int32_t kValueDecimals = 1;

QRect BoundsOf(const std::vector<QPoint>& points) {
    if (points.empty())
        return {};
    std::int32_t left = points.front().x(), right = left;
    std::int32_t top = points.front().y(), bottom = top;
    for (const QPoint& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    // The pen's pixel on every side.
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1);
}

} // namespace

// ---- the curve ----

CXPlotCurve::CXPlotCurve(CXCurvePlot& plot, ColorRef colour) : m_plot(plot), m_colour(colour) {}

CXPlotCurve::~CXPlotCurve() = default;

void CXPlotCurve::SetRange(std::int32_t minimum, std::int32_t maximum, std::int32_t count) {
    m_minimum = minimum;
    m_maximum = maximum;
    count = std::max(count, 1);
    if (count == m_count)
        return;
    m_count = count;
    m_points.assign(static_cast<std::size_t>(count), QPoint(0, 0));
}

void CXPlotCurve::SetData(std::span<const double> samples) {
    if (!m_enabled)
        return;
    m_data.assign(samples.begin(), samples.end());
    Compute();
}

void CXPlotCurve::SetByteData(std::span<const std::uint8_t> samples) {
    if (!m_enabled)
        return;
    m_data.assign(samples.begin(), samples.end());
    Compute();
}

void CXPlotCurve::Compute() {
    if (!m_visible || m_count < 1 || m_data.empty())
        return;
    const std::vector<PlotPoint> points =
        CurvePoints(m_plot.PlotWidth(), m_plot.PlotHeight(), m_minimum, m_maximum, m_count, m_data);
    m_points.clear();
    for (const PlotPoint& p : points)
        m_points.emplace_back(p.x, p.y);
    Redraw();
}

void CXPlotCurve::Redraw() {
    const QRect now = m_visible ? BoundsOf(m_points) : QRect();
    const QRect area = m_shown.united(now);
    m_shown = now;
    m_plot.RepaintCurve(area);
}

void CXPlotCurve::Enable(bool on) {
    if (on) {
        m_enabled = true;
        Show();
    } else {
        Hide();
        m_enabled = false;
    }
}

void CXPlotCurve::Show() {
    if (!m_enabled)
        return;
    m_visible = true;
    Redraw();
}

void CXPlotCurve::Hide() {
    if (!m_enabled)
        return;
    m_visible = false;
    Redraw();
}

// ---- the plot ----

CXCurvePlot::CXCurvePlot(QWidget* parent) : CXPane(parent) {}

CXCurvePlot::~CXCurvePlot() {
    m_markers.clear();
    m_curves.clear();
}

void CXCurvePlot::SetGrid(std::int16_t columns, std::int16_t rows) {
    m_columns = columns;
    m_rows = rows;
    BuildLayout();
}

CXPlotCurve* CXCurvePlot::AddCurve(ColorRef colour) {
    m_curves.push_back(std::make_unique<CXPlotCurve>(*this, colour));
    return m_curves.back().get();
}

CXPlotMarker* CXCurvePlot::AddMarker() {
    m_markers.push_back(std::make_unique<CXPlotMarker>(*this, 0.75 * m_markerDefault));
    return m_markers.back().get();
}

void CXCurvePlot::RepaintCurve(const QRect& area) {
    RepaintRect(area);
}

void CXCurvePlot::BuildLayout() {
    if (!CreateBuffers())
        return;
    const CXPaneLayer* background = BeginLayer(0);
    m_width = background->size.width();
    m_height = background->size.height();
    const std::int32_t w = m_width, h = m_height;
    m_layout = BuildPlotLayout(w, h, m_columns, m_rows);
    FillSolid(0, 0, w, h, kPlotBackground);
    for (const std::int32_t x : m_layout.columnLines)
        DrawLine({x, 0}, {x, h}, kPlotGrid, 1);
    for (const std::int32_t y : m_layout.rowLines)
        DrawLine({0, y}, {w, y}, kPlotGrid, 1);
    (void)SelectBrush(kPlotGrid);
    (void)SelectPen(kPlotGrid, 1);
    SetTextColour(kPlotCaptionText);
    for (const PlotCaptionBox& box : m_layout.boxes) {
        (void)SelectPen(kPlotGrid, 1);
        (void)SelectBrush(kPlotGrid);
        DrawRoundRect(box.box, kBoxCorner, kBoxCorner);
        (void)SelectFont(kCaptionFace, kCaptionPoints, false, !box.rising);
        TextAt(box.at.x, box.at.y, box.caption);
    }
    (void)SelectPen(kPlotFocusTrack, 1);
    for (const PlotTrack& track : m_layout.tracks) {
        (void)SelectBrush(track.brush);
        DrawRoundRect(track.track, kTrackCorner, kTrackCorner);
    }
    for (const PlotRect& middle : {m_layout.yMiddle, m_layout.xMiddle})
        FillSolid(middle.left, middle.top, middle.Width(), middle.Height(), kPlotFocusTrack);
    FlushLayer(0);

    const auto label = [&](PlotWidget widget, const PlotLabel& l) {
        m_widgets[static_cast<std::size_t>(widget)] = AddLabel(l.x, l.y, l.text, l.horizontal);
    };
    const auto slider = [&](PlotWidget widget, const PlotSlider& s) {
        m_widgets[static_cast<std::size_t>(widget)] = AddSlider(s);
    };
    label(PlotWidget::FocusLabel, m_layout.labels[0]);
    slider(PlotWidget::FocusSlider, m_layout.sliders[0]);
    label(PlotWidget::YLabel, m_layout.labels[1]);
    slider(PlotWidget::YSlider, m_layout.sliders[1]);
    label(PlotWidget::XLabel, m_layout.labels[2]);
    slider(PlotWidget::XSlider, m_layout.sliders[2]);
    label(PlotWidget::AiryLabel, m_layout.labels[3]);
    slider(PlotWidget::AirySlider, m_layout.sliders[3]);
    label(PlotWidget::IntensityLabel, m_layout.labels[4]);
    label(PlotWidget::ChannelLabel, m_layout.labels[5]);
}

void CXCurvePlot::Redraw() {
    RepaintRect(rect());
}

void CXCurvePlot::ShowSlider(PlotWidget slider, PlotWidget label, double value) {
    SetSliderValue(WidgetLayer(slider), value);
    SetLabelText(WidgetLayer(label), PlotValueText(value, kValueDecimals));
}

void CXCurvePlot::ShowFocus(double value) {
    ShowSlider(PlotWidget::FocusSlider, PlotWidget::FocusLabel, value);
}

void CXCurvePlot::ShowPinholeY(double value) {
    ShowSlider(PlotWidget::YSlider, PlotWidget::YLabel, value);
}

void CXCurvePlot::ShowPinholeX(double value) {
    ShowSlider(PlotWidget::XSlider, PlotWidget::XLabel, value);
}

void CXCurvePlot::ShowAiry(double value) {
    ShowSlider(PlotWidget::AirySlider, PlotWidget::AiryLabel, value);
}

void CXCurvePlot::ShowIntensity(double value) {
    SetLabelText(WidgetLayer(PlotWidget::IntensityLabel), PlotValueText(value, 0));
}

void CXCurvePlot::ShowChannel(std::string_view text) {
    SetLabelText(WidgetLayer(PlotWidget::ChannelLabel), text);
}

void CXCurvePlot::ShowMessage(std::string_view text, std::int32_t pointSize, ColorRef colour) {
    for (const auto& curve : m_curves)
        curve->Hide();
    CXPane::ShowMessage(text, pointSize, colour);
    for (const auto& curve : m_curves)
        curve->Show();
}

void CXCurvePlot::HideMessage() {
    for (const auto& curve : m_curves)
        curve->Hide();
    CXPane::HideMessage();
    for (const auto& curve : m_curves)
        curve->Show();
}

void CXCurvePlot::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    if (area.isEmpty())
        return;
    // The layers, then each shown line once, as an exclusive-or pen leaves it over them.
    QImage frame(area.size(), QImage::Format_RGB32);
    if (frame.isNull())
        return;
    {
        QPainter painter(&frame);
        painter.translate(-area.topLeft());
        PaintLayers(painter, area);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(ToQColor(kPlotCurvePen), 1));
        for (const auto& curve : m_curves)
            if (curve->Enabled() && curve->Visible() && !curve->Points().empty())
                painter.drawPolyline(curve->Points().data(),
                                     static_cast<int>(curve->Points().size()));
    }
    for (const auto& marker : m_markers)
        marker->Draw();
    QPainter painter(this);
    painter.drawImage(area.topLeft(), frame);
}

} // namespace irisett
