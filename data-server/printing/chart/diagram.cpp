// The diagram's axes and vectors, its enlargement factors and its full drawing.
#include <data-server/printing/chart/diagram.h>

#include <data-server/printing/chart/chart_errors.h>
#include <data-server/printing/chart/chart_painting.h>

#include <platform/ui/gdi_drawing.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>

namespace ostra {

// Keeps the axes and value vectors a diagram is built from and runs a full drawing over them. Axes
// and vectors arrive as owning pointers, so the raw vector pointers handed out by the getters last
// only until Clear. Scale factors are passed on to the axes and vectors present at the time of the
// call; one added later keeps its own. Draw guards the painter's state and low memory, while the
// steps inside it depend on the layout having fixed the plot area first.
CDiagram::CDiagram() {
    (void)ScreenFontName.Assign("MS Sans Serif");
    (void)PrintFontName.Assign("Arial");
}

CDiagram::~CDiagram() {
    // Qualified, because a virtual call from a destructor no longer reaches an override; a derived
    // class has to release its own contents itself.
    CDiagram::Clear();
}

// Only the contents and what was computed from them go; grid, fonts, scale factors, marker
// positions and PlotRect stay as they were.
void CDiagram::Clear() {
    XAxis.reset();
    YAxis.reset();
    XData.clear();
    YData.clear();
    XLabels.clear();
    BackBuffer.reset();
    m_curvePixels.reset();
}

void CDiagram::SetFontScale(double f) {
    FontScale = f;
    for (CDiagramAxis* axis : {XAxis.get(), YAxis.get()})
        if (axis != nullptr)
            axis->FontScale = f;
}

void CDiagram::SetLineScale(double f) {
    LineScale = f;
    for (CDiagramAxis* axis : {XAxis.get(), YAxis.get()})
        if (axis != nullptr)
            axis->LineScale = f;
    for (const auto* list : {&XData, &YData})
        for (const auto& data : *list)
            data->LineScale = f;
}

void CDiagram::SetXAxis(std::unique_ptr<CDiagramAxis> axis) {
    XAxis = std::move(axis);
}

void CDiagram::SetYAxis(std::unique_ptr<CDiagramAxis> axis) {
    YAxis = std::move(axis);
}

bool CDiagram::AddXData(std::unique_ptr<CDiagramData>& data, bool quiet) {
    if (!data)
        return ReportChartError(ChartError::kInvalidParameter, quiet);
    try {
        // The vector's storage is enlarged before the pointer is moved, so on low memory the
        // caller still owns its data.
        XData.push_back(std::move(data));
    } catch (const std::bad_alloc&) {
        return ReportChartError(ChartError::kLowMemory, quiet);
    }
    // Marker positions are indices derived from the first valid X vector, which this vector may
    // have become. Y vectors have no such effect.
    ResetMarkers();
    return true;
}

bool CDiagram::AddYData(std::unique_ptr<CDiagramData>& data, bool quiet) {
    if (!data)
        return ReportChartError(ChartError::kInvalidParameter, quiet);
    try {
        YData.push_back(std::move(data));
    } catch (const std::bad_alloc&) {
        return ReportChartError(ChartError::kLowMemory, quiet);
    }
    return true;
}

CDiagramData* CDiagram::GetXData(std::int32_t i) const {
    // The sign is tested before the cast, since -1 would turn into a huge unsigned index.
    return i >= 0 && static_cast<std::size_t>(i) < XData.size()
               ? XData[static_cast<std::size_t>(i)].get()
               : nullptr;
}

CDiagramData* CDiagram::GetYData(std::int32_t i) const {
    return i >= 0 && static_cast<std::size_t>(i) < YData.size()
               ? YData[static_cast<std::size_t>(i)].get()
               : nullptr;
}

namespace {

double DiagramAxisValue(const CDiagramAxis* axis, double value) {
    // The floor keeps zero and negative values drawable: 0 becomes -100 instead of minus infinity.
    if (axis != nullptr && axis->Logarithmic)
        return std::log10(std::max(value, 1e-100));
    return value;
}

} // namespace

double CDiagram::GetXValue(std::int32_t vector, std::int32_t index) const {
    const CDiagramData* data = GetXData(vector);
    return data ? DiagramAxisValue(XAxis.get(), data->GetValue(index)) : 0.0;
}

double CDiagram::GetYValue(std::int32_t vector, std::int32_t index) const {
    const CDiagramData* data = GetYData(vector);
    return data ? DiagramAxisValue(YAxis.get(), data->GetValue(index)) : 0.0;
}

void CDiagram::SetGrid(bool show, std::uint32_t color, std::int32_t width, std::int32_t penStyle) {
    ShowGrid = show ? 1 : 0;
    GridColor = color;
    GridWidth = width;
    GridPenStyle = penStyle;
}

CDiagramData* CDiagram::FirstValidXData() const {
    for (const auto& data : XData)
        if (data->Valid)
            return data.get();
    return nullptr;
}

bool CDiagram::HasValidCurves() const {
    // The two lists are checked independently; which X vector belongs to which curve plays no part
    // here.
    return FirstValidXData() != nullptr &&
           std::any_of(YData.begin(), YData.end(), [](const auto& y) { return y->Valid != 0; });
}

QFont CDiagram::CreateFont() const {
    // The enlarged size is truncated and never falls below 1: size 10 at factor 1.25 gives 12, at
    // factor 0 it gives 1.
    if (FontScale >= 0)
        return platform::CreateStandardFont(PrintFontName.GetString(),
                                            std::max(1, static_cast<int>(FontSize * FontScale)));
    return platform::CreateStandardFont(ScreenFontName.GetString(), FontSize);
}

bool CDiagram::Draw(QPainter& painter, ChartRect& rect, bool quiet) {
    if (!painter.isActive())
        return ReportChartError(ChartError::kInvalidParameter, quiet);
    // Whatever a redraw listed may lie below this drawing now.
    if (BackBuffer)
        BackBuffer->writtenKnown = false;
    // The steps below change font and pen; the matching restore also runs after a failure or low
    // memory.
    painter.save();
    bool ok = false;
    try {
        ok = drawUnguarded(painter, rect, quiet);
    } catch (const std::bad_alloc&) {
        ok = ReportChartError(ChartError::kLowMemory, quiet);
    }
    painter.restore();
    return ok;
}

bool CDiagram::drawUnguarded(QPainter& painter, ChartRect& rect, bool quiet) {
    // Texts take the colour the painter's pen had when the drawing began.
    const QColor textColor = painter.pen().color();
    if (!UseAxisFonts)
        painter.setFont(CreateFont());
    ChartRect plot;
    if (!Layout(painter, rect, plot, quiet))
        return false;
    // Set only after a successful layout, so a failed one leaves the former plot area in place.
    // The fill below also has to wait for Layout, which may have enlarged rect.
    PlotRect = plot;
    if (BackgroundFill && !IsRecordedPicture(painter))
        painter.fillRect(rect.ToQRect(), ColorFromRef(BackgroundColor));
    // A diagram without curves is no error: it ends here with its background only.
    if (!HasValidCurves())
        return true;
    // The order is the stacking order, with curves over the grid and markers on top; the first
    // step that fails ends the drawing.
    return (!ShowGrid || DrawGrid(painter, plot, quiet)) &&
           DrawXAxis(painter, plot, textColor, quiet) &&
           DrawYAxis(painter, plot, textColor, quiet) && DrawCurves(painter, plot, quiet) &&
           DrawXLabels(painter, plot, quiet) && DrawMarkers(painter, plot, quiet);
}

} // namespace ostra
