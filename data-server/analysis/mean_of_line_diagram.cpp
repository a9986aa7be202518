// The mean-of-line display's diagrams and table columns.
#include <data-server/analysis/mean_of_line_diagram.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/analysis/marker_events.h>
#include <data-server/analysis/table_renderer.h>
#include <data-server/analysis/time_curve_diagram_style.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <memory>
#include <new>
#include <span>

namespace ostra {

namespace {

// Turns a MeanOfLineSeries into either a diagram or table columns, using the same helpers for the
// time axis, the value axis and the data. The time axis reads the first and last time stamp, so
// both public functions return early on an empty series before they reach it. The diagram puts all
// curves on one value axis, whereas the table makes an axis for each column. A helper that fails
// returns null or false, and the callers stop there.
std::unique_ptr<CDiagramAxis> MeanOfLineDiagramTimeAxis(const MeanOfLineSeries& s) {
    auto axis = std::make_unique<CDiagramAxisSeconds>();
    (void)axis->SetRange(s.times.front(), s.times.back());
    (void)axis->SetAutoTicks();
    (void)axis->SetTitle(FindResourceText(StringId::kTimeColumnLabel));
    return axis;
}

const char* ValueTitle(bool lengthMode) {
    return FindResourceText(lengthMode ? StringId::kMeanOfLineLengthTitle
                                       : StringId::kHistogramIntensity);
}

// Length: the values' range snapped to whole ticks; mean: the data's full scale.
std::unique_ptr<CDiagramAxis>
MeanOfLineDiagramValueAxis(bool lengthMode, bool eightBit,
                           std::span<const std::vector<double>> values) {
    // Only length mode looks at `values`. The mean range is fixed by the bit depth, so intensity
    // diagrams of the same depth keep the same scale whatever their curves hold.
    if (lengthMode) {
        auto axis = std::make_unique<CDiagramAxisLength>();
        const MeanOfLineRange range = MeanOfLineLengthRange(values);
        (void)axis->SetRange(range.minimum, range.maximum);
        (void)axis->SetSnapRangeToTicks();
        return axis;
    }
    auto axis = std::make_unique<CDiagramAxisInteger>();
    const MeanOfLineRange range = MeanOfLineMeanRange(eightBit);
    (void)axis->SetRange(range.minimum, range.maximum);
    (void)axis->SetAutoTicks();
    return axis;
}

// Null means that the copy failed; callers must test it before they use the data.
std::unique_ptr<CDiagramData> MeanOfLineDiagramValues(const std::vector<double>& values,
                                                      bool quiet) {
    auto data = std::make_unique<CDiagramData>();
    if (!data->CopyDoubles(values.data(), static_cast<std::int32_t>(values.size()), quiet))
        return nullptr;
    data->SetValid(1);
    return data;
}

bool MeanOfLineDiagramBuild(CDiagramWithText& diagram, const MeanOfLineSeries& s, bool quiet) {
    // The axis must be set before its fonts, which are reached through diagram.XAxis.
    diagram.SetXAxis(MeanOfLineDiagramTimeAxis(s));
    SetTimeCurveAxisFonts(*diagram.XAxis);
    auto x = MeanOfLineDiagramValues(s.times, quiet);
    if (!x || !diagram.AddXData(x, quiet))
        return false;
    // Collects the values of every curve, because the shared length axis needs the range over all
    // of them. That is why the value axis is made only after the loop.
    std::vector<std::vector<double>> all;
    for (const MeanOfLineCurve& curve : s.curves) {
        auto y = MeanOfLineDiagramValues(curve.values, quiet);
        if (!y)
            return false;
        y->SetStyle(curve.style.symbol, curve.style.color, kTimeCurveFillColour,
                    curve.style.lineWidth, kTimeCurvePenSolid, true);
        if (!diagram.AddYData(y, quiet))
            return false;
        all.push_back(curve.values);
    }
    auto axis = MeanOfLineDiagramValueAxis(s.lengthMode, s.eightBit, all);
    (void)axis->SetTitle((std::string(ValueTitle(s.lengthMode)) + s.titleSuffix).c_str());
    (void)axis->SetMaxTicks(kTimeCurveValueTicks);
    SetTimeCurveAxisFonts(*axis);
    diagram.SetYAxis(std::move(axis));
    return true;
}

} // namespace

bool BuildMeanOfLineDiagram(CDiagramWithText& diagram, const MeanOfLineSeries& series,
                            CImageContainer* events, bool quiet) {
    // Cleared before the test for time points, so an empty series leaves a bare grid and not the
    // previous curves.
    diagram.Clear();
    diagram.SetGrid(true, kTimeCurveGridColour, kTimeCurveGridStyle, kTimeCurveGridStyle);
    if (series.times.empty())
        return true;
    bool built = false;
    // A helper's false and a thrown bad_alloc end in the same low-memory report below. Other
    // exceptions pass through to the caller.
    try {
        built = MeanOfLineDiagramBuild(diagram, series, quiet);
    } catch (const std::bad_alloc&) {
        built = false;
    }
    if (!built) {
        ReportError(QuietIf(quiet, AnalysisError::kLowMemory));
        return false;
    }
    (void)AddEventsToDiagram(&diagram, events);
    // Event labels are optional: with a null container or a label that cannot be added, the
    // diagram still counts as built.
    return true;
}

// Unlike BuildMeanOfLineDiagram, this neither reports an error itself nor catches bad_alloc. On
// false, the columns added so far remain in the table.
bool AddMeanOfLineColumns(CTableRenderer& table, const MeanOfLineSeries& s, bool severalChannels,
                          bool quiet) {
    if (s.times.empty())
        return true;
    auto x = MeanOfLineDiagramValues(s.times, quiet);
    if (!x)
        return false;
    auto time = MeanOfLineDiagramTimeAxis(s);
    // Has to be set before the axis is moved into the table.
    time->LabelDecimals = kTimeCurveTimeDecimals;
    if (!table.AddColumn(x, std::move(time), quiet))
        return false;
    for (const MeanOfLineCurve& curve : s.curves) {
        auto y = MeanOfLineDiagramValues(curve.values, quiet);
        if (!y)
            return false;
        // A one-element array limits the range to this curve, so a channel with small lengths gets
        // its own scale and decimals.
        const std::vector<double> values[1] = {curve.values};
        auto axis = MeanOfLineDiagramValueAxis(s.lengthMode, s.eightBit, values);
        std::string title = ValueTitle(s.lengthMode);
        if (severalChannels)
            title += "\n" + curve.name;
        (void)axis->SetTitle(title.c_str());
        if (s.lengthMode) {
            // The decimals depend on the axis's ActiveScale, so they are chosen after the axis has
            // its range. Without a result the axis keeps the decimals it has.
            const MeanOfLineRange range = MeanOfLineLengthRange(values);
            if (const std::optional<std::int32_t> decimals =
                    MeanOfLineLengthDecimals(range.maximum, axis->ActiveScale))
                axis->LabelDecimals = *decimals;
        } else {
            axis->LabelDecimals = kMeanOfLineMeanDecimals;
        }
        if (!table.AddColumn(y, std::move(axis), quiet))
            return false;
    }
    return true;
}

} // namespace ostra
