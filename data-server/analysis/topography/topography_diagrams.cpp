// The topography's histogram merging, tp curve, diagrams and parameter lines.
#include <data-server/analysis/topography/topography_diagrams.h>

#include <data-server/analysis/topography/topography_profile.h>
#include <data-server/analysis/topography/topography_value_text.h>
#include <data-server/core/string_table.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace ostra {

namespace {

constexpr std::int32_t kOnePerPlane = 65536; // 1.0 in 16.16
constexpr std::int32_t kHeightTicks = 10;
constexpr std::int32_t kFrequencyTicks = 6;
constexpr std::int32_t kTpTicks = 12;
constexpr std::int32_t kGradientTicks = 12;
constexpr double kPercent = 0.01;
constexpr double kSmallestHeightSpan = 0.01; // of one level

void SetFontSizes(CDiagramAxis& axis) {
    axis.LabelFontSize = TopographyDiagramStyle::kFontSize;
    axis.TitleFontSize = TopographyDiagramStyle::kFontSize;
}

// An axis from 0 to `top` with automatic ticks.
template <class Axis>
std::unique_ptr<CDiagramAxis> ValueAxis(double top, std::int32_t title, std::int32_t ticks,
                                        bool snap) {
    auto axis = std::make_unique<Axis>();
    SetFontSizes(*axis);
    (void)axis->SetRange(0.0, top);
    // The caller picks one of two tick modes: snapping stretches the shown range to whole ticks,
    // which suits counts and percentages, while the automatic mode keeps the exact top for
    // heights, distances and gradients.
    if (snap)
        (void)axis->SetSnapRangeToTicks();
    else
        (void)axis->SetAutoTicks();
    (void)axis->SetTitleId(title);
    (void)axis->SetMaxTicks(ticks);
    return axis;
}

// A plain axis of one unit, factor 1, named by `unit`.
std::unique_ptr<CDiagramAxis> PlainAxis(double top, std::int32_t title, std::int32_t unit,
                                        std::int32_t ticks, bool snap) {
    auto axis = ValueAxis<CDiagramAxis>(top, title, ticks, snap);
    // Unit slot 0 is filled before CalculateScale runs, so the scale is worked out with the unit
    // in place. The same string serves as short and long name.
    axis->SetUnitScale(0, 1.0);
    axis->SetUnitShortName(0, std::int32_t(unit));
    axis->SetUnitLongName(0, std::int32_t(unit));
    (void)axis->CalculateScale();
    return axis;
}

// `largest` leaves out bin 0, so a large number of points without a surface does not flatten the
// bars.
std::unique_ptr<CDiagramAxis> FrequencyAxis(std::int32_t largest) {
    return ValueAxis<CDiagramAxisInteger>(largest, StringId::kAbsoluteFrequency, kFrequencyTicks,
                                          true);
}

// The frame every topography diagram shares, with its axes and one curve.
std::unique_ptr<CDiagramWithText> Diagram(std::unique_ptr<CDiagramAxis> xAxis,
                                          std::unique_ptr<CDiagramAxis> yAxis,
                                          std::unique_ptr<CDiagramData> x,
                                          std::unique_ptr<CDiagramData> y) {
    auto diagram = std::make_unique<CDiagramWithText>();
    diagram->SetGrid(true, TopographyDiagramStyle::kGridColour, 1, 0);
    diagram->SetXAxis(std::move(xAxis));
    diagram->SetYAxis(std::move(yAxis));
    // Both series are marked valid before they are handed over. If either is refused, the
    // half-built diagram goes away with its axes and the caller gets null.
    x->SetValid(1);
    y->SetValid(1);
    if (!diagram->AddXData(x, true) || !diagram->AddYData(y, true))
        return nullptr;
    return diagram;
}

// Bars of the bins 1 .. merged - 1 over 0 .. top.
std::unique_ptr<CDiagramWithText> BarDiagram(const MergedHistogram& h, double top,
                                             std::unique_ptr<CDiagramAxis> xAxis,
                                             std::uint32_t colour) {
    // Bin 0 is not drawn, hence one bar fewer than there are bins. The test below also keeps `top
    // / count` from dividing by zero. With 256 unmerged bins and a top of 255 x dz the bars stand
    // exactly dz apart; with 129 merged bins, 128 bars share the same range at about 1.99 x dz.
    const std::int32_t count = h.merged - 1;
    if (count < 1)
        return nullptr;
    auto x = std::make_unique<CDiagramData>();
    (void)x->SetImplicitValues(0.0, top / count, count);
    auto y = std::make_unique<CDiagramData>();
    // The + 1 skips bin 0. Only `count` bins are copied because the vector keeps its unmerged
    // length and its tail holds leftovers.
    if (!y->CopyInts(h.bins.data() + 1, count, true))
        return nullptr;
    y->SetStyle(kSymbolBars, 0x000000, colour, 1, 0, false);
    return Diagram(std::move(xAxis), FrequencyAxis(h.largest), std::move(x), std::move(y));
}

// The braces fill text, extra width, right alignment and filler flag in that order, here and in
// the helpers below, so the field order of ParameterCell matters.
ParameterCell Gap(std::int32_t units) {
    return {"", units, false, false};
}
ParameterCell Label(std::uint32_t id) {
    return {FindResourceText(id), 0, false, false};
}
ParameterCell Value(double v) {
    return {FormatRoughnessValue(v), 0, true, false};
}
ParameterCell Blank() {
    return {" ", 0, false, false};
}

std::string ParameterRow(std::uint32_t label, double value) {
    return std::string(FindResourceText(label)) + "\t" + FormatRoughnessValue(value) + "\t \r\n";
}

} // namespace

// F = 0 gives the threshold itself and F = 256 the top level. For T = 55 and F = 128 the share is
// 0.5 of 200 levels, so the index is 155; F = 255 gives 55 + trunc(199.2) = 254, one short of the
// top.
std::int32_t FillLevelIndex(std::int32_t zThreshold, std::int32_t fillLevel) {
    const double share = double(fillLevel) / 256.0;
    return zThreshold +
           std::int32_t(std::trunc(share * double(TopographyDiagramStyle::kTopLevel - zThreshold)));
}

// Here `i` reads, `j` writes and `g` is the 16.16 end of the current group. Keeping the fraction
// in `g` spreads uneven group sizes: at 1.5 levels per plane the ends are 2.5, 4.0 and 5.5, so the
// new bins take level 1, levels 2 and 3, then level 4. At 2.0 each new bin takes two levels.
std::optional<MergedHistogram> MergeHeightHistogram(std::vector<std::int32_t> h,
                                                    std::int32_t heightsPerPlane) {
    const auto n = std::int64_t(h.size());
    if (n < 2)
        return std::nullopt;
    // The step and the group end are 64 bits wide, because adding a large heights-per-plane word
    // to `g` could overflow 32 bits.
    const std::int64_t s = std::max(heightsPerPlane, kOnePerPlane);
    std::int64_t j = 1, i = 1, g = kOnePerPlane + s;
    while (j < n && i < n) {
        // Writing in place works because `j` never passes `i`: each round reads at least one bin
        // and writes exactly one. A group therefore holds at least one level, and the last group
        // may be cut short by the end of the histogram.
        h[std::size_t(j)] = h[std::size_t(i)];
        ++i;
        while (i < (g >> 16) && i < n) {
            h[std::size_t(j)] += h[std::size_t(i)];
            ++i;
        }
        g += s;
        ++j;
    }
    MergedHistogram m;
    m.merged = std::int32_t(j);
    m.largest = j > 1 ? *std::max_element(h.begin() + 1, h.begin() + j) : 0;
    // The vector is not shortened. Entries from `merged` on still hold old counts, so readers must
    // stop at `merged`.
    m.bins = std::move(h);
    return m;
}

// The sum runs from the highest level down, so each entry holds the points at its level or above;
// entry k - 1 belongs to level k. Bins {5, 1, 2, 1} give sums {4, 3, 1} and then {100, 75, 25}
// percent. Bin 0 is never added, so points without a surface do not count towards the total.
std::optional<std::vector<double>> BearingRatioCurve(std::vector<std::int32_t> h) {
    const std::size_t n = h.size();
    if (n < 2)
        return std::nullopt;
    std::vector<double> tp(n - 1);
    double running = 0.0;
    for (std::size_t k = n - 1; k >= 1; --k) {
        running += h[k];
        tp[k - 1] = running;
    }
    const double most = *std::max_element(tp.begin(), tp.end());
    // With no surface points all sums are 0, and dividing would give NaN; the curve then stays at
    // 0.
    if (most > 1e-20)
        for (double& v : tp)
            v /= most * kPercent;
    return tp;
}

// Both axes must exist, as a half-filled range could not be restored.
std::optional<DiagramRanges> DisplayedRanges(const CDiagram& d) {
    if (!d.XAxis || !d.YAxis)
        return std::nullopt;
    return DiagramRanges{d.XAxis->DisplayMin, d.XAxis->DisplayMax, d.YAxis->DisplayMin,
                         d.YAxis->DisplayMax};
}

void RestoreRanges(CDiagram& d, const DiagramRanges& r) {
    if (!d.XAxis || !d.YAxis)
        return;
    // The limits are written straight into the axes, so both scales have to be recalculated
    // afterwards or the ticks would still belong to the old range.
    d.XAxis->DisplayMin = r.xMin;
    d.XAxis->DisplayMax = r.xMax;
    d.YAxis->DisplayMin = r.yMin;
    d.YAxis->DisplayMax = r.yMax;
    (void)d.XAxis->CalculateScale();
    (void)d.YAxis->CalculateScale();
}

// The try block spans the whole function, so an allocation failure in any helper ends here as
// null, and the unique pointers free what was built so far.
std::unique_ptr<CDiagramWithText> MakeZHistogramDiagram(const MergedHistogram& h, double dz) try {
    const double top = TopographyDiagramStyle::kTopLevel * dz;
    return BarDiagram(h, top,
                      ValueAxis<CDiagramAxisMicrometers>(top, StringId::kTopographyZAxisTitle,
                                                         kHeightTicks, false),
                      TopographyDiagramStyle::kZBarColour);
} catch (const std::bad_alloc&) {
    return nullptr;
}

std::unique_ptr<CDiagramWithText> MakeCurveOfTpDiagram(const std::vector<double>& tp,
                                                       double dz) try {
    // Besides having nothing to draw, an empty curve would make `top / count` below divide by
    // zero.
    if (tp.empty())
        return nullptr;
    const double top = TopographyDiagramStyle::kTopLevel * dz;
    const auto count = std::int32_t(tp.size());
    auto x = std::make_unique<CDiagramData>();
    (void)x->SetImplicitValues(0.0, top / count, count);
    auto y = std::make_unique<CDiagramData>();
    if (!y->CopyDoubles(tp.data(), count, true))
        return nullptr;
    y->SetLineStyle(0x000000, 1, 0);
    return Diagram(ValueAxis<CDiagramAxisMicrometers>(top, StringId::kTopographyZAxisTitle,
                                                      kHeightTicks, false),
                   PlainAxis(100.0, StringId::kTopographyTpAxisTitle,
                             StringId::kTopographyPercentUnit, kTpTicks, true),
                   std::move(x), std::move(y));
} catch (const std::bad_alloc&) {
    return nullptr;
}

std::unique_ptr<CDiagramWithText> MakeGradientDiagram(const MergedHistogram& h, double dz,
                                                      double gradientStep) try {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(gradientStep > 0.0))
        return nullptr;
    // The steepest slope shown is the full height range over one diagonal pixel step: with dz =
    // 0.1 and a step of 0.5 the axis ends at 51.
    const double top = TopographyDiagramStyle::kTopLevel * dz / gradientStep;
    return BarDiagram(h, top,
                      PlainAxis(top, StringId::kTopographyGradientAxisTitle,
                                StringId::kTopographyGradientUnit, kGradientTicks, false),
                      TopographyDiagramStyle::kGradientBarColour);
} catch (const std::bad_alloc&) {
    return nullptr;
}

std::unique_ptr<CDiagramWithText> MakeProfileDiagram(const TopographyProfile& profile,
                                                     double dz) try {
    const auto count = std::int32_t(profile.heights.size());
    // The second test catches a sample count that does not fit 32 bits: it changes in the cast and
    // no longer equals the size.
    if (count < 1 || std::size_t(count) != profile.heights.size())
        return nullptr;
    auto heightAxis = ValueAxis<CDiagramAxisMicrometers>(
        profile.heightTop, StringId::kTopographyZAxisTitle, kHeightTicks, false);
    // Limits how far the height axis can be zoomed in: for dz = 0.5 the smallest span is 0.005. It
    // has to be set before the axis is moved into the diagram.
    heightAxis->MinimumSpan = dz * kSmallestHeightSpan;
    auto x = std::make_unique<CDiagramData>();
    (void)x->SetImplicitValues(0.0, profile.step, count);
    auto y = std::make_unique<CDiagramData>();
    if (!y->CopyDoubles(profile.heights.data(), count, true))
        return nullptr;
    y->SetLineStyle(0x000000, 1, 0);
    // The axis ends one step past the last sample: 100 samples 0.2 apart reach 19.8 on an axis to
    // 20.
    return Diagram(ValueAxis<CDiagramAxisMicrometers>(
                       count * profile.step, StringId::kProfileDistance, kHeightTicks, false),
                   std::move(heightAxis), std::move(x), std::move(y));
} catch (const std::bad_alloc&) {
    return nullptr;
}

// Index 0 hides the marker and leaves its stored position alone. Other values are passed on as a
// data index, not as a height.
void ShowFillLevelMarker(CDiagram& diagram, std::int32_t fillLevelIndex) {
    diagram.LeftMarkerShown = fillLevelIndex != 0 ? 1 : 0;
    if (fillLevelIndex != 0)
        diagram.SetLeftMarker(fillLevelIndex);
}

// The filler has to come last, since it covers whatever the cells before it leave free. The gap of
// 3 units separates the two parameters.
std::vector<ParameterCell> ZHistogramParameterCells(double rsk, double rku) {
    ParameterCell filler = Gap(0);
    filler.filler = true;
    return {Gap(1), Label(StringId::kTopographyRskLabel), Value(rsk), Blank(),
            Gap(3), Label(StringId::kTopographyRkuLabel), Value(rku), Blank(),
            filler};
}

std::vector<ParameterCell> GradientParameterCells(double rdq) {
    return {Gap(1), Label(StringId::kTopographyRdqLabel), Value(rdq), Blank(), Gap(3)};
}

// Each row brings its own line end, so joining them needs no separator.
std::string ZHistogramParameterText(double rsk, double rku) {
    return ParameterRow(StringId::kTopographyRskLabel, rsk) +
           ParameterRow(StringId::kTopographyRkuLabel, rku);
}

std::string GradientParameterText(double rdq) {
    return ParameterRow(StringId::kTopographyRdqLabel, rdq);
}

} // namespace ostra
