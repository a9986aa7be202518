// The mean-of-line display's pane rules.
#include <data-server/analysis/mean_of_line_panes.h>

#include <data-server/analysis/profile_diagram.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace ostra {

namespace {

// Holds the display's rules as functions without state: which panes are visible, how curves look,
// which ranges and decimals the axes get, and how a printed page is divided. Channel flags are
// indexed by channel number, and a curve's symbol follows from its rank among the shown channels.
// The length range feeds the choice of decimals, so its start values matter there too.
constexpr std::array<std::int32_t, 8> kMonoSymbols = {1, 2, 3, 5, 6, 7, 8, 9};

// Rank of channel i among the shown ones: flags 1, 0, 1, 1 and i = 3 give 2. A negative i gives 0,
// and an i past the end counts all flags.
std::int32_t ShownBefore(std::int32_t i, const std::vector<bool>& shown) {
    const auto end = std::min<std::size_t>(std::size_t(std::max(i, 0)), shown.size());
    return static_cast<std::int32_t>(
        std::count(shown.begin(), shown.begin() + std::ptrdiff_t(end), true));
}

bool AnyShown(const std::vector<bool>& shown) {
    return std::find(shown.begin(), shown.end(), true) != shown.end();
}

// `count` equal bands stacked in `area` from the top; the last takes what is left.
void StackBands(const ClipRect& area, std::int32_t count, std::vector<ClipRect>& out) {
    // Edges are computed from the full height, so rounding leaves no gaps: height 100 in 3 bands
    // gives edges 0, 33, 66, 100. A count of 0 never reaches the division.
    const std::int32_t height = area.bottom - area.top;
    for (std::int32_t k = 0; k < count; ++k)
        out.push_back({area.left, area.top + height * k / count, area.right,
                       area.top + height * (k + 1) / count});
}

} // namespace

std::int32_t MeanOfLineDiagramCount(bool perChannel, std::int32_t channels) {
    return perChannel && channels > 0 ? channels : 1;
}

MeanOfLinePanes MeanOfLinePaneVisibility(bool showImage, bool showTable, bool perChannel,
                                         const std::vector<bool>& shown, std::int32_t diagrams) {
    MeanOfLinePanes panes;
    panes.image = showImage;
    panes.diagrams.assign(std::size_t(std::max(diagrams, 0)), false);
    const bool any = AnyShown(shown);
    for (std::size_t k = 0; k < panes.diagrams.size(); ++k)
        panes.diagrams[k] = perChannel ? k < shown.size() && shown[k] : k == 0;
    panes.table = showTable && any;
    // With no channel shown, the first diagram stays visible even in per-channel mode, while the
    // table is hidden.
    if (!any && !panes.diagrams.empty())
        panes.diagrams[0] = true;
    return panes;
}

MeanOfLineCurveStyle MeanOfLineCurveStyleOf(std::int32_t i, const std::vector<bool>& shown,
                                            std::uint32_t channelColor, bool mono, bool allInOne,
                                            bool barsPresent) {
    if (!barsPresent)
        return {};
    MeanOfLineCurveStyle style;
    style.color = mono ? 0u : HalvedColour(channelColor);
    // Symbols tell black curves apart within one diagram. They go by rank, so hiding a channel can
    // change the symbols of later ones; the ninth shown channel starts again at the first symbol.
    style.symbol = mono && allInOne
                       ? kMonoSymbols[std::size_t(ShownBefore(i, shown)) % kMonoSymbols.size()]
                       : 0;
    style.lineWidth = 1;
    return style;
}

bool MeanOfLineLegendShown(bool allInOne, const std::vector<bool>& shown) {
    return allInOne && std::count(shown.begin(), shown.end(), true) >= 2;
}

std::string MeanOfLineLegendText(const std::string& channelName) {
    return "  " + channelName + " : ";
}

MeanOfLineRange MeanOfLineLengthRange(std::span<const std::vector<double>> curves) {
    // Without any values these start values come back, minimum above maximum. Curves of zeros give
    // 0 to 1e-20.
    MeanOfLineRange range{1e20, 1e-20};
    for (const std::vector<double>& curve : curves)
        for (const double v : curve) {
            // The order of the arguments matters: a NaN as second argument loses the comparison
            // and leaves the range unchanged.
            range.minimum = std::min(range.minimum, v);
            range.maximum = std::max(range.maximum, v);
        }
    return range;
}

MeanOfLineRange MeanOfLineMeanRange(bool eightBit) {
    return {0, eightBit ? 256.0 : 4096.0};
}

std::optional<std::int32_t> MeanOfLineLengthDecimals(double largest, double activeScale) {
    // Keeps zero and the 1e-20 start value away from the logarithm.
    if (largest < 1e-12)
        return 0;
    // Aims at about five significant digits: 5e-5 at scale 1e6 is 50, and 4 - 1.7 is cut to 2
    // decimals. For 50000 the result is not above 0, so none is returned.
    const double decimals = std::trunc(4 - std::log10(activeScale * largest));
    if (decimals > 0)
        return static_cast<std::int32_t>(decimals);
    return std::nullopt;
}

std::vector<ClipRect> MeanOfLinePrintParts(const ClipRect& area, bool image,
                                           std::int32_t diagrams) {
    std::vector<ClipRect> parts;
    const std::int32_t v = std::max(diagrams, 0);
    if (!image) {
        StackBands(area, v, parts);
        return parts;
    }
    if (area.right - area.left > area.bottom - area.top) {
        // On a wide page the image takes the right 30 percent: left 0 and right 1000 split at 700.
        // Its part still comes first in the list, before the diagrams.
        const auto split = static_cast<std::int32_t>(0.7 * area.right + 0.3 * area.left);
        parts.push_back({split, area.top, area.right, area.bottom});
        StackBands({area.left, area.top, split, area.bottom}, v, parts);
        return parts;
    }
    // On a tall or square page the image is the top one of v + 1 equal bands.
    StackBands(area, v + 1, parts);
    return parts;
}

} // namespace ostra
