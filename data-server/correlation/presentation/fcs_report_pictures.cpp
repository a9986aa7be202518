// The report's correlation and deviation diagrams and their pictures.
#include <data-server/correlation/presentation/fcs_report_pictures.h>

#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/presentation/fcs_model_curves.h>

#include <QPainter>

#include <array>
#include <new>
#include <vector>

namespace ostra {

namespace {

// Turns one curve of the data container into a chart and records that chart as a QPicture. The two
// diagram builders fetch points, widen a shared Range by each curve they add, and then set the
// axes from it; Draw paints the finished chart into a picture and destroys it. Failure travels as
// a null chart: no points, no usable fit or a lack of memory gives nullptr, which Draw turns into
// an empty optional. No state is kept between calls, so the caller decides what to cache.
constexpr bool kFcsReportPicturesQuiet = true;
constexpr std::uint32_t kGridColor = 0xD0D0D0;
constexpr std::int32_t kAxisFontSize = 9;
constexpr double kPrintScale = 5.0;
constexpr std::int32_t kMeasuredCurve = 0;
constexpr std::int32_t kFitCurve = 1;

// Starts inverted, each minimum far above its maximum, so it is empty until UpdateValueRange has
// widened it by a curve's points.
struct Range {
    double xMin = 1e50, xMax = 1e-50, yMin = 1e50, yMax = 1e-50;
};

// Builds an axis with one unit. The stored values stay in their own unit and `factor` converts
// them for display: lags in seconds with a factor of 1e6 read as microseconds, so 0.00002 is
// labelled 20. A unitId of 0 leaves the axis without unit names.
std::unique_ptr<CDiagramAxis> MakeAxis(const char* title, std::int32_t ticks, double factor,
                                       std::uint32_t unitId, bool logarithmic, double minimum,
                                       double maximum) {
    auto axis = std::make_unique<CDiagramAxis>();
    axis->UnitScaleMask = 1;
    axis->SetUnitScale(0, factor);
    if (unitId != 0) {
        axis->SetUnitShortName(0, static_cast<std::int32_t>(unitId));
        axis->SetUnitLongName(0, static_cast<std::int32_t>(unitId));
    }
    // The scale mask 1 enables unit 0 alone; the scales of the remaining units are zeroed to
    // match.
    for (std::int32_t i = 1; i < CDiagramAxis::kUnitScaleCount; ++i)
        axis->SetUnitScale(i, 0.0);
    axis->LabelFontSize = kAxisFontSize;
    axis->TitleFontSize = kAxisFontSize;
    (void)axis->SetTitle(title);
    (void)axis->SetLogarithmic(logarithmic);
    (void)axis->SetMaxTicks(ticks);
    (void)axis->SetAutoTicks();
    (void)axis->SetRange(minimum, maximum);
    return axis;
}

// Curve i of the chart: the points as copies, a line without symbols.
void AddCurve(CDiagramWithText& chart, const std::vector<double>& xs, const std::vector<double>& ys,
              std::uint32_t color) {
    auto x = std::make_unique<CDiagramData>();
    auto y = std::make_unique<CDiagramData>();
    // The count comes from ys and is used for both copies, so xs must hold at least as many
    // points.
    const auto count = static_cast<std::int32_t>(ys.size());
    if (!x->CopyDoubles(xs.data(), count, kFcsReportPicturesQuiet) ||
        !y->CopyDoubles(ys.data(), count, kFcsReportPicturesQuiet))
        throw std::bad_alloc();
    x->SetValid(1);
    y->SetLineStyle(color, 1, 0);
    y->SetValid(1);
    // Both adds get the same unique_ptr variables by reference, so a series the chart has not
    // taken is still freed here when the exception leaves. The builders catch that bad_alloc and
    // return a null diagram.
    if (!chart.AddXData(x, kFcsReportPicturesQuiet) || !chart.AddYData(y, kFcsReportPicturesQuiet))
        throw std::bad_alloc();
}

std::unique_ptr<CDiagramWithText> NewChart() {
    auto chart = std::make_unique<CDiagramWithText>();
    chart->SetGrid(true, kGridColor, 0, 0);
    return chart;
}

// Call this after the last curve has widened the range, because the limits are handed over here as
// plain numbers. Both diagrams use the same time axis settings.
void SetAxes(CDiagramWithText& chart, const Range& range, const char* yTitle) {
    chart.SetXAxis(
        MakeAxis("Time", 10, 1e6, StringId::kFcsMicrosecondUnit, true, range.xMin, range.xMax));
    chart.SetYAxis(MakeAxis(yTitle, 8, 1.0, 0, false, range.yMin, range.yMax));
}

// Takes the chart by value, so it is destroyed on return whether or not drawing succeeds.
std::optional<QPicture> Draw(std::unique_ptr<CDiagramWithText> chart) {
    if (!chart)
        return std::nullopt;
    QPicture picture;
    QPainter painter;
    if (!painter.begin(&picture))
        return std::nullopt;
    // The white sheet gives the recording its whole extent: a picture's frame is what was
    // drawn, and the texts beside the plot would otherwise fall outside it.
    painter.fillRect(QRect(0, 0, kFcsReportPictureWidth, kFcsReportPictureHeight), Qt::white);
    chart->SetFontScale(kPrintScale);
    chart->SetLineScale(kPrintScale);
    // Drawn directly, not through an image: the picture stays a vector drawing.
    ChartRect rect{0, 0, kFcsReportPictureWidth, kFcsReportPictureHeight};
    const bool drawn = chart->Draw(painter, rect, kFcsReportPicturesQuiet);
    // The recording has to be closed before the picture is returned, since the painter would
    // otherwise still be active on it while it is copied out.
    painter.end();
    if (!drawn)
        return std::nullopt;
    return picture;
}

} // namespace

std::uint32_t FcsReportCurveColor(std::int32_t n, bool hasCorrelationBar) {
    static constexpr std::array<std::uint32_t, 8> kColors{0x000000, 0x0000C0, 0xC00000, 0x00C000,
                                                          0xC000C0, 0x00C0C0, 0xC0C000, 0x7FFF00};
    if (!hasCorrelationBar)
        return 0;
    // The double modulo keeps negative numbers inside the table: -1 % 8 is -1, plus 8 gives 7, the
    // last colour. Likewise 9 gives 1.
    return kColors[std::size_t(((n % 8) + 8) % 8)];
}

std::unique_ptr<CDiagramWithText> CreateFcsCorrelationDiagram(CFcsDataContainer& data,
                                                              std::int32_t index,
                                                              std::int32_t repeat,
                                                              bool hasCorrelationBar) {
    try {
        std::vector<double> values, lags;
        const std::int32_t m = GetCorrelationPoints(data, index, repeat, values, lags);
        if (m <= 0)
            return nullptr;
        auto chart = NewChart();
        Range range;
        UpdateValueRange(range.xMin, range.xMax, lags);
        UpdateValueRange(range.yMin, range.yMax, values);
        AddCurve(*chart, lags, values, FcsReportCurveColor(kMeasuredCurve, hasCorrelationBar));
        std::vector<double> fitLags, model;
        // Without a drawable fit the diagram is still valid and shows the measured curve alone.
        if (ComputeFitCurve(data, FcsFitRecordKind::Fit, index, repeat, fitLags, model)) {
            UpdateValueRange(range.xMin, range.xMax, fitLags);
            UpdateValueRange(range.yMin, range.yMax, model);
            AddCurve(*chart, fitLags, model, FcsReportCurveColor(kFitCurve, hasCorrelationBar));
        }
        SetAxes(*chart, range, "G ( t )");
        chart->SetLeftMarker(data.GetSkipStart(index, repeat));
        // Markers are point indices, counted from 0. With 200 points and 5 skipped at the end, the
        // right marker stands at 200 - 5 - 1 = 194, the last point inside the fit range; 3 skipped
        // at the start put the left marker at 3.
        chart->SetRightMarker(m - data.GetSkipEnd(index, repeat) - 1);
        chart->LeftMarkerShown = 1;
        chart->RightMarkerShown = 1;
        return chart;
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes a null diagram; other exceptions pass through to the
        // caller.
        return nullptr;
    }
}

std::unique_ptr<CDiagramWithText> CreateFcsDeviationDiagram(CFcsDataContainer& data,
                                                            std::int32_t index, std::int32_t repeat,
                                                            bool hasCorrelationBar) {
    try {
        std::vector<double> values, lags;
        if (GetCorrelationPoints(data, index, repeat, values, lags) <= 0)
            return nullptr;
        std::vector<double> fitLags, residuals;
        if (!ComputeFitResiduals(data, FcsFitRecordKind::Fit, index, repeat, fitLags, residuals))
            return nullptr;
        auto chart = NewChart();
        Range range;
        // The measured lags widen the time range although they are not drawn here. This gives the
        // same time limits as the correlation diagram, so the two plots line up when printed one
        // below the other.
        UpdateValueRange(range.xMin, range.xMax, lags);
        UpdateValueRange(range.xMin, range.xMax, fitLags);
        UpdateValueRange(range.yMin, range.yMax, residuals);
        AddCurve(*chart, fitLags, residuals, FcsReportCurveColor(kFitCurve, hasCorrelationBar));
        SetAxes(*chart, range, "G ( t ) - Fit deviation");
        chart->LeftMarkerShown = 0;
        chart->RightMarkerShown = 0;
        return chart;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::optional<QPicture> CreateFcsCorrelationPicture(CFcsDataContainer& data, std::int32_t index,
                                                    std::int32_t repeat, bool hasCorrelationBar) {
    return Draw(CreateFcsCorrelationDiagram(data, index, repeat, hasCorrelationBar));
}

std::optional<QPicture> CreateFcsDeviationPicture(CFcsDataContainer& data, std::int32_t index,
                                                  std::int32_t repeat, bool hasCorrelationBar) {
    return Draw(CreateFcsDeviationDiagram(data, index, repeat, hasCorrelationBar));
}

} // namespace ostra
