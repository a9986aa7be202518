// Measuring and fitting the information block.
#include <data-server/printing/preview/info_block_fit.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Measures the label and value columns at a scale and searches for the scale at which they fill a
// rectangle. InfoBlockSize and FitInfoBlock both go through MeasureColumns, and Needed turns its
// extents into one size. The fit measures the texts anew at each step instead of multiplying old
// extents, so the scale and the extents it holds must change together. The positions are then laid
// out from the last measurement.
constexpr double kFontHeightAtOne = 60;
constexpr double kGapAtOne = 10;
constexpr double kMarginsAtOne = 30;
constexpr double kSmallestInfoScale = 1e-10;
constexpr double kGrowth = 1.1;
constexpr double kShrink = 0.9;
constexpr double kLargestFit = 20;
constexpr double kSmallestFit = 0.01;

// Cuts off the fraction: 60 at scale 0.33 is 19.8 and gives 19.
std::int32_t Scaled(double v, double s) {
    return static_cast<std::int32_t>(std::trunc(v * s));
}

// An empty text is measured and drawn as one blank.
const std::string& Shown(const std::string& text) {
    static const std::string kBlank = " ";
    return text.empty() ? kBlank : text;
}

// Widths are those of the widest text in a column; heights are sums that include one gap for each
// row.
struct ColumnExtents {
    std::vector<InfoTextExtent> labels;
    std::vector<InfoTextExtent> values;
    std::int32_t labelWidth = 0;
    std::int32_t valueWidth = 0;
    std::int32_t labelHeight = 0;
    std::int32_t valueHeight = 0;
};

std::optional<ColumnExtents> MeasureColumns(std::span<const InfoTextLine> lines,
                                            IInfoTextMetrics& metrics, double s) {
    ColumnExtents c;
    const std::int32_t font = InfoFontHeight(s);
    const std::int32_t gap = Scaled(kGapAtOne, s);
    for (const InfoTextLine& line : lines) {
        const auto label = metrics.Measure(Shown(line.label), font);
        const auto value = metrics.Measure(Shown(line.value), font);
        if (!label || !value)
            return std::nullopt;
        c.labels.push_back(*label);
        c.values.push_back(*value);
        c.labelWidth = std::max(c.labelWidth, label->width);
        c.valueWidth = std::max(c.valueWidth, value->width);
        c.labelHeight += label->height + gap;
        c.valueHeight += value->height + gap;
    }
    return c;
}

InfoTextExtent Needed(const ColumnExtents& c, double s) {
    // The margins of 30 cover the two gaps of 10 placed before the labels and between the columns,
    // with about 10 left at the right.
    return {c.labelWidth + c.valueWidth + Scaled(kMarginsAtOne, s),
            std::max(c.labelHeight, c.valueHeight)};
}

} // namespace

std::int32_t InfoFontHeight(double s) {
    return Scaled(kFontHeightAtOne, s);
}

std::optional<InfoTextExtent> InfoBlockSize(std::span<const InfoTextLine> lines,
                                            IInfoTextMetrics& metrics) {
    const std::optional<ColumnExtents> c = MeasureColumns(lines, metrics, 1.0);
    if (!c)
        return std::nullopt;
    return Needed(*c, 1.0);
}

std::optional<InfoBlockDrawing> FitInfoBlock(std::span<const InfoTextLine> lines,
                                             IInfoTextMetrics& metrics, const ClipRect& target,
                                             double s) {
    // A scale of 0 would stay 0 however often it is multiplied, and the growing loop might never
    // end.
    if (s < kSmallestInfoScale)
        return std::nullopt;
    const std::int32_t targetW = RectWidth(target);
    const std::int32_t targetH = RectHeight(target);
    std::optional<ColumnExtents> c = MeasureColumns(lines, metrics, s);
    if (!c)
        return std::nullopt;
    // Captures by reference, so each call sees the current scale and extents.
    auto fits = [&] {
        const InfoTextExtent need = Needed(*c, s);
        return need.width <= targetW && need.height <= targetH;
    };
    auto roomy = [&] {
        const InfoTextExtent need = Needed(*c, s);
        return need.width < targetW && need.height < targetH;
    };
    while (fits()) {
        s *= kGrowth;
        if (s > kLargestFit)
            return std::nullopt;
        if (!(c = MeasureColumns(lines, metrics, s)))
            return std::nullopt;
    }
    // Growing stops at a scale that no longer fits, so at least one step down follows: if 1.0 fits
    // and 1.1 does not, 0.99 is tried next. An empty target is never roomy and ends below the
    // smallest scale with no result.
    while (!roomy()) {
        s *= kShrink;
        if (s < kSmallestFit)
            return std::nullopt;
        if (!(c = MeasureColumns(lines, metrics, s)))
            return std::nullopt;
    }
    InfoBlockDrawing drawing;
    drawing.scale = s;
    drawing.fontHeight = InfoFontHeight(s);
    const std::int32_t gap = Scaled(kGapAtOne, s);
    const std::int32_t labelX = target.left + gap;
    const std::int32_t valueX = labelX + c->labelWidth + gap;
    std::int32_t y = target.top + gap;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        drawing.texts.push_back({Shown(lines[i].label), labelX, y});
        drawing.texts.push_back({Shown(lines[i].value), valueX, y});
        // Both columns go on below the taller of the two texts.
        y += std::max(c->labels[i].height, c->values[i].height) + gap;
    }
    return drawing;
}

} // namespace ostra
