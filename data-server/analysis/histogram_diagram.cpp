// Building a channel's histogram diagram.
#include <data-server/analysis/histogram_diagram.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace ostra {

namespace {

// The displayed ranges of a diagram's axes.
struct AxisRanges {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// Copies the four numbers out, so they stay usable after the diagram is cleared and its axes are
// replaced. A diagram that lacks either axis has no zoom to keep and gives nothing.
std::optional<AxisRanges> DisplayedRanges(const CDiagramWithText& diagram) {
    if (!diagram.XAxis || !diagram.YAxis)
        return std::nullopt;
    return AxisRanges{diagram.XAxis->DisplayMin, diagram.XAxis->DisplayMax,
                      diagram.YAxis->DisplayMin, diagram.YAxis->DisplayMax};
}

// What a drawing shows outside the bars: the axes' ranges, units, ticks and titles, and the
// footer lines.
struct DiagramLook {
    struct Axis {
        double fullMin = 0, fullMax = 0, displayMin = 0, displayMax = 0, unit = 0;
        std::int32_t ticks = 0, equal = 0;
        std::string title;
        bool operator==(const Axis&) const = default;
    };
    Axis x, y;
    std::vector<std::string> footers;
    bool operator==(const DiagramLook&) const = default;
};

// Takes a snapshot by value for BuildHistogramDiagram, which compares one from before the rebuild
// with one from after it. The curves are left out on purpose, as different bars alone must not
// count as a changed look.
std::optional<DiagramLook> LookOf(const CDiagramWithText& diagram) {
    if (!diagram.XAxis || !diagram.YAxis)
        return std::nullopt;
    const auto axis = [](const CDiagramAxis& a) {
        return DiagramLook::Axis{a.FullMin,        a.FullMax,          a.DisplayMin,
                                 a.DisplayMax,     a.UnitScales[0],    a.TickCount,
                                 a.EqualDivisions, a.Title.GetString()};
    };
    DiagramLook look{axis(*diagram.XAxis), axis(*diagram.YAxis), {}};
    for (const auto& line : diagram.Footers())
        look.footers.push_back(line->Text);
    return look;
}

// Always false, so that a failing build can report and return in one statement.
bool HistogramDiagramFail(bool quiet) {
    ReportError(QuietIf(quiet, AnalysisError::kLowMemory));
    return false;
}

std::unique_ptr<CDiagramText> FooterLine(const std::string& text) {
    auto line = std::make_unique<CDiagramText>();
    line->SetFont(HistogramDiagramStyle::kFooterFont, HistogramDiagramStyle::kFontSize);
    (void)line->SetText(text.c_str(), 0);
    return line;
}

void SetFontSizes(CDiagramAxis& axis) {
    axis.LabelFontSize = HistogramDiagramStyle::kFontSize;
    axis.TitleFontSize = HistogramDiagramStyle::kFontSize;
}

std::unique_ptr<CDiagramAxis> HistogramDiagramIntensityAxis(const HistogramDiagramInput& in) {
    auto axis = std::make_unique<CDiagramAxisInteger>();
    // Held as a double so that the division for the range below keeps its fraction: 256
    // intensities in steps of 3 span 85.33 bins, not 85. With a step of 4 the axis runs from 0 to
    // 64, and bin 64 is labelled 256.
    const double step = in.options.Step();
    // The axis counts bins; its labels read bin x step.
    axis->SetUnitScale(0, step);
    (void)axis->SetTitle(FindResourceText(StringId::kHistogramIntensity));
    SetFontSizes(*axis);
    (void)axis->SetRange(0.0, in.intensityRange / step);
    (void)axis->SetAutoTicks();
    return axis;
}

// `largestShown` comes from the summary of the bins as drawn, so in automatic scaling the highest
// shown bar sets the top of the axis.
std::unique_ptr<CDiagramAxis> FrequencyAxis(const HistogramDiagramInput& in,
                                            std::int32_t largestShown) {
    auto axis = std::make_unique<CDiagramAxisInteger>();
    const std::string title =
        std::string(FindResourceText(StringId::kAbsoluteFrequency)) + " " + in.channelName;
    (void)axis->SetTitle(title.c_str());
    SetFontSizes(*axis);
    (void)axis->SetMaxTicks(HistogramDiagramStyle::kFrequencyTicks);
    // A fixed maximum loses its decimals, as the axis counts in whole numbers: 1234.7 ends the
    // axis at 1234.
    if (in.scaling.IsFixed()) {
        (void)axis->SetRange(0.0, std::trunc(in.scaling.maximum));
        (void)axis->SetEqualDivisions();
    } else {
        // Anything that is neither fixed nor all channels lands on this channel's own largest
        // frequency, including the stored mode 3.
        const std::int32_t top = in.scaling.IsAllChannels() ? in.allChannelsMaximum : largestShown;
        (void)axis->SetRange(0.0, top);
        (void)axis->SetAutoTicks();
    }
    return axis;
}

} // namespace

bool BuildHistogramDiagram(CDiagramWithText& diagram, const HistogramDiagramInput& in, bool quiet,
                           bool* onlyBars) {
    if (onlyBars)
        *onlyBars = false;
    // Must be taken before the diagram is cleared; it stays empty when the diagram has no axes
    // yet, and `onlyBars` is then false at the end.
    const std::optional<DiagramLook> before = LookOf(diagram);
    const std::optional<ShownBins> shown =
        ShownBinRange(static_cast<std::int32_t>(in.bins.size()), in.options);
    // Checked before anything is cleared, so when the options leave no bin the diagram still holds
    // what it showed before.
    if (!shown)
        return HistogramDiagramFail(quiet);
    // Also read ahead of the clearing, since the axes it reads are replaced further down.
    const std::optional<AxisRanges> kept = in.resetZoom ? std::nullopt : DisplayedRanges(diagram);
    try {
        // A copy of its own, because the input is a read-only view of the kernel's counts and the
        // rare bins are zeroed in place.
        std::vector<std::int32_t> bins(in.bins.begin(), in.bins.end());
        // Comes before the summary, so that the footer lines and the top of the frequency axis
        // speak of the bins that remain. In a plane of 1000 pixels the limit is 40: a bin of 39
        // becomes 0, a bin of 40 stays.
        if (in.options.ignoreRare)
            ZeroRareBins(bins, in.planePixels);
        const HistogramSummary summary = SummariseShownBins(bins, *shown, in.options.Step());

        diagram.Clear();
        // The largest frequency is the first footer line and the range found the second; LookOf
        // compares the lines in this order.
        std::unique_ptr<CDiagramText> first = FooterLine(LargestFrequencyLine(summary));
        std::unique_ptr<CDiagramText> second = FooterLine(ValuesFoundLine(summary));
        if (!diagram.AddFooterText(first, quiet) || !diagram.AddFooterText(second, quiet))
            return false;

        diagram.SetXAxis(HistogramDiagramIntensityAxis(in));
        diagram.SetYAxis(FrequencyAxis(in, summary.largestFrequency));

        // The x values are bin numbers, not intensities, because the axis scales its labels by the
        // step. With the first bin ignored and a step of 4, the bars stand at 1, 2, 3 and are
        // labelled 4, 8, 12.
        auto x = std::make_unique<CDiagramData>();
        (void)x->SetImplicitValues(shown->first, 1.0, shown->count);
        x->SetValid(1);
        auto y = std::make_unique<CDiagramData>();
        // Starts at the same first bin and takes the same count as the x values, which keeps every
        // bar over its own bin.
        if (!y->CopyInts(bins.data() + shown->first, shown->count, quiet))
            return false;
        y->SetStyle(kSymbolBars, 0x000000, in.barColour, 1, 0, false);
        y->SetValid(1);
        if (!diagram.AddXData(x, quiet) || !diagram.AddYData(y, quiet))
            return false;
    } catch (const std::bad_alloc&) {
        return HistogramDiagramFail(quiet);
    }
    // The new axes came with their full ranges, so the zoom is put back on them here, and the
    // scales are then calculated again for the narrower ranges. Both axes exist at this point, as
    // they were set above.
    if (kept) {
        diagram.XAxis->DisplayMin = kept->xMin;
        diagram.XAxis->DisplayMax = kept->xMax;
        diagram.YAxis->DisplayMin = kept->yMin;
        diagram.YAxis->DisplayMax = kept->yMax;
        (void)diagram.XAxis->CalculateScale();
        (void)diagram.YAxis->CalculateScale();
    }
    // Compared only after the zoom is back; otherwise a kept zoom would look like a change of the
    // axes.
    if (onlyBars)
        *onlyBars = before && before == LookOf(diagram);
    return true;
}

// Changes the fill in place without a rebuild. Curve 0 is the one BuildHistogramDiagram adds, and
// the false for an unchanged colour tells the caller that there is nothing new to draw.
bool SetHistogramBarColour(CDiagramWithText& diagram, std::uint32_t colour) {
    CDiagramData* bars = diagram.GetYData(0);
    if (!bars || bars->FillColor == colour)
        return false;
    bars->FillColor = colour;
    return true;
}

} // namespace ostra
