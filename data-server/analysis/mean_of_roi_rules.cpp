/*
 * Turns a selection of shown channels and enabled regions into what the display draws: panes,
 * curves, styles, legend, table columns and print areas. The functions keep no state and work from
 * their arguments alone. Curves carry the original channel and region numbers, while styles and
 * legend places use ranks counted by CountBelow among the shown or enabled ones, so hiding an item
 * closes the gap in symbols and places without renaming anything. MeanOfRoiLegend builds on
 * MeanOfRoiPaneCurves, so its entries follow the drawing order.
 */
#include <data-server/analysis/mean_of_roi_rules.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace ostra {

namespace {

// MeanOfRoiStyle picks from this table with a remainder of 8, so the table's length and that
// divisor have to change together.
constexpr std::array<std::int32_t, 8> kSymbolKinds = {1, 2, 3, 5, 6, 7, 8, 9};
constexpr std::int32_t kLegendPerRow = 5;

// The rank of an item: how many set flags come before it, its own not counted. For {true, false,
// true}, index 2 gives 1. An index outside the vector is clamped, so a negative one gives 0 and
// one past the end counts them all.
std::int32_t CountBelow(const std::vector<bool>& flags, std::int32_t index) {
    const auto end =
        flags.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ptrdiff_t(flags.size()));
    return std::int32_t(std::count(flags.begin(), end, true));
}

// An index outside the vector reads as false, so a pane number without a channel or region is
// simply not visible.
bool MeanOfRoiRulesFlag(const std::vector<bool>& flags, std::int32_t index) {
    return index >= 0 && std::size_t(index) < flags.size() && flags[std::size_t(index)];
}

std::uint32_t Halved(std::uint32_t colour) {
    // One shift halves all three components; the mask clears the bit that each takes over from its
    // upper neighbour, and the top byte with it. 0xFF8040 shifts to 0x7FC020 and is masked to
    // 0x7F4020.
    return (colour >> 1) & 0x7F7F7Fu;
}

std::string RoiName(std::int32_t region) {
    char text[32];
    std::snprintf(text, sizeof text, "ROI %d", region + 1);
    return text;
}

std::string NameOf(const std::vector<std::string>& names, std::int32_t channel) {
    return channel >= 0 && std::size_t(channel) < names.size() ? names[std::size_t(channel)]
                                                               : std::string();
}

} // namespace

std::int32_t MeanOfRoiSelection::ShownChannels() const {
    return std::int32_t(std::count(shownChannels.begin(), shownChannels.end(), true));
}

std::int32_t MeanOfRoiSelection::EnabledRegions() const {
    return std::int32_t(std::count(enabledRegions.begin(), enabledRegions.end(), true));
}

bool MeanOfRoiSelection::Computable() const {
    return layout != MeanOfRoiArrangement::None && ShownChannels() > 0 && EnabledRegions() > 0;
}

// Counts hidden channels and disabled regions too, so a pane's number is its channel or region
// number and does not shift when another is switched off. With channels {true, false, true}, one
// per channel wants 3 panes, and MeanOfRoiDiagramVisible hides pane 1.
std::int32_t MeanOfRoiWantedDiagrams(const MeanOfRoiSelection& selection) {
    if (selection.shownChannels.empty() || selection.enabledRegions.empty())
        return 0;
    switch (selection.layout) {
    case MeanOfRoiArrangement::AllInOne:
        return 1;
    case MeanOfRoiArrangement::PerChannel:
        return std::int32_t(selection.shownChannels.size());
    case MeanOfRoiArrangement::PerRegion:
        return std::int32_t(selection.enabledRegions.size());
    case MeanOfRoiArrangement::None:
        break;
    }
    return 0;
}

bool MeanOfRoiDiagramVisible(const MeanOfRoiSelection& selection, std::int32_t pane) {
    const bool anyChannel = selection.ShownChannels() > 0;
    const bool anyRegion = selection.EnabledRegions() > 0;
    switch (selection.layout) {
    case MeanOfRoiArrangement::AllInOne:
        return pane == 0 && anyChannel && anyRegion;
    case MeanOfRoiArrangement::PerChannel:
        return MeanOfRoiRulesFlag(selection.shownChannels, pane) && anyRegion;
    case MeanOfRoiArrangement::PerRegion:
        return MeanOfRoiRulesFlag(selection.enabledRegions, pane) && anyChannel;
    case MeanOfRoiArrangement::None:
        break;
    }
    return false;
}

bool MeanOfRoiTableVisible(const MeanOfRoiSelection& selection, bool showTableDown) {
    return showTableDown && selection.Computable();
}

std::vector<MeanOfRoiCurve> MeanOfRoiPaneCurves(const MeanOfRoiSelection& selection,
                                                std::int32_t pane) {
    std::vector<MeanOfRoiCurve> curves;
    const auto channels = std::int32_t(selection.shownChannels.size());
    const auto regions = std::int32_t(selection.enabledRegions.size());
    switch (selection.layout) {
    case MeanOfRoiArrangement::AllInOne:
        for (std::int32_t i = 0; i < channels; ++i)
            for (std::int32_t k = 0; k < regions; ++k)
                if (selection.shownChannels[std::size_t(i)] &&
                    selection.enabledRegions[std::size_t(k)])
                    curves.push_back({i, k});
        break;
    case MeanOfRoiArrangement::PerChannel:
        // The channel's own flag is not looked at here, so a hidden channel still lists its
        // curves; MeanOfRoiDiagramVisible is what hides its pane.
        for (std::int32_t k = 0; k < regions; ++k)
            if (selection.enabledRegions[std::size_t(k)])
                curves.push_back({pane, k});
        break;
    case MeanOfRoiArrangement::PerRegion:
        if (MeanOfRoiRulesFlag(selection.enabledRegions, pane))
            for (std::int32_t i = 0; i < channels; ++i)
                if (selection.shownChannels[std::size_t(i)])
                    curves.push_back({i, pane});
        break;
    case MeanOfRoiArrangement::None:
        break;
    }
    return curves;
}

MeanOfRoiCurveStyle MeanOfRoiStyle(const MeanOfRoiSelection& selection, bool symbols,
                                   const MeanOfRoiCurve& curve, std::uint32_t regionColour,
                                   std::uint32_t channelColour) {
    const std::int32_t c = selection.ShownChannels();
    const std::int32_t regionsBelow = CountBelow(selection.enabledRegions, curve.region);
    const std::int32_t channelsBelow = CountBelow(selection.shownChannels, curve.channel);
    MeanOfRoiCurveStyle style;
    // The running number of the curve's style. Left unset, the curve keeps kMeanOfRoiNoSymbol and
    // a line width of 1.
    std::optional<std::int32_t> q;
    switch (selection.layout) {
    case MeanOfRoiArrangement::AllInOne:
        style.colour = Halved(c < 2 ? regionColour : channelColour);
        // Numbers the curves region by region, without gaps. With 3 shown channels, region rank 2
        // and channel rank 1 give 7.
        if (symbols)
            q = regionsBelow * c + channelsBelow;
        else if (c >= 2)
            q = regionsBelow;
        break;
    case MeanOfRoiArrangement::PerChannel:
        style.colour = Halved(regionColour);
        if (symbols)
            q = regionsBelow;
        break;
    case MeanOfRoiArrangement::PerRegion:
        style.colour = Halved(channelColour);
        if (symbols)
            q = channelsBelow;
        break;
    case MeanOfRoiArrangement::None:
        break;
    }
    // Comes after the switch because it replaces the colour chosen there.
    if (symbols)
        style.colour = 0;
    if (q) {
        // After eight symbols the kinds repeat with a thicker line: 7 gives kind 9 at width 1, 9
        // gives kind 2 at width 2.
        style.symbol = kSymbolKinds[std::size_t(*q % 8)];
        style.lineWidth = 1 + *q / 8;
    }
    return style;
}

std::vector<MeanOfRoiLegendEntry> MeanOfRoiLegend(const MeanOfRoiSelection& selection,
                                                  std::int32_t pane,
                                                  const std::vector<std::string>& channelNames) {
    const std::int32_t r = selection.EnabledRegions();
    const std::int32_t c = selection.ShownChannels();
    const auto curves = MeanOfRoiPaneCurves(selection, pane);
    const MeanOfRoiArrangement layout = selection.layout;
    std::vector<MeanOfRoiLegendEntry> entries;
    char text[160];
    // A grid with a column per shown channel and a row per enabled region. With channels 0 and 2
    // shown, channel 2 stands in column 1. The branches cover only panes with two or more curves
    // to tell apart; a single curve gets no legend.
    if (layout == MeanOfRoiArrangement::AllInOne && r >= 2 && c >= 2) {
        for (const auto& curve : curves) {
            // snprintf cuts a label at 159 characters, so a long channel name cannot overrun the
            // buffer.
            std::snprintf(text, sizeof text,
                          "  %s ROI %0d : ", NameOf(channelNames, curve.channel).c_str(),
                          curve.region + 1);
            entries.push_back({curve, text, CountBelow(selection.shownChannels, curve.channel),
                               CountBelow(selection.enabledRegions, curve.region)});
        }
    } else if ((layout == MeanOfRoiArrangement::AllInOne && r >= 2 && c == 1) ||
               (layout == MeanOfRoiArrangement::PerChannel && r >= 2)) {
        std::int32_t n = 0;
        for (const auto& curve : curves) {
            std::snprintf(text, sizeof text, "  ROI %0d : ", curve.region + 1);
            // Wraps after five entries: the seventh, n = 6, goes to column 1 of row 1.
            entries.push_back({curve, text, n % kLegendPerRow, n / kLegendPerRow});
            ++n;
        }
    } else if ((layout == MeanOfRoiArrangement::PerRegion && c >= 2) ||
               (layout == MeanOfRoiArrangement::AllInOne && r == 1 && c >= 2)) {
        std::int32_t n = 0;
        for (const auto& curve : curves) {
            std::snprintf(text, sizeof text,
                          "  %s : ", NameOf(channelNames, curve.channel).c_str());
            // Channel entries stay in a single row, however many there are.
            entries.push_back({curve, text, n++, 0});
        }
    }
    return entries;
}

MeanOfRoiValueRange MeanOfRoiYRange(bool area, bool eightBit,
                                    const std::vector<std::vector<double>>& series) {
    if (!area)
        return {0, eightBit ? 256.0 : 4096.0};
    // The seeds lie far outside the expected areas, so the first value replaces the minimum.
    // Without any values they are returned unchanged, the minimum above the maximum.
    MeanOfRoiValueRange range{1e20, 1e-20};
    for (const auto& values : series)
        for (const double v : values) {
            range.minimum = std::min(range.minimum, v);
            range.maximum = std::max(range.maximum, v);
        }
    return range;
}

std::optional<double> MeanOfRoiCell(const std::vector<double>& series, std::int32_t row) {
    // The sign is tested before the cast, which would turn a negative row into a huge index.
    if (row < 0 || std::size_t(row) >= series.size())
        return std::nullopt;
    return series[std::size_t(row)];
}

std::string MeanOfRoiColumnTitle(MeanOfRoiArrangement layout, bool area,
                                 const MeanOfRoiCurve& curve, std::int32_t channels,
                                 std::int32_t regions, const std::string& channelName) {
    std::string title = area ? "Area" : "Intensity";
    // With 2 channels, 3 regions, region 1 and channel name "A", the one-per-channel layout gives
    // "Intensity", "A", "ROI 2" on three lines; the other layouts put "ROI 2" before "A".
    const auto addChannel = [&] {
        if (channels >= 2)
            title += "\n" + channelName;
    };
    const auto addRegion = [&] {
        if (regions >= 2)
            title += "\n" + RoiName(curve.region);
    };
    if (layout == MeanOfRoiArrangement::PerChannel) {
        addChannel();
        addRegion();
    } else {
        addRegion();
        addChannel();
    }
    return title;
}

std::vector<MeanOfRoiCurve> MeanOfRoiTableColumns(const MeanOfRoiSelection& selection) {
    std::vector<MeanOfRoiCurve> columns;
    const auto channels = std::int32_t(selection.shownChannels.size());
    const auto regions = std::int32_t(selection.enabledRegions.size());
    const bool channelOuter = selection.layout == MeanOfRoiArrangement::PerChannel;
    const std::int32_t outer = channelOuter ? channels : regions;
    const std::int32_t inner = channelOuter ? regions : channels;
    for (std::int32_t a = 0; a < outer; ++a)
        for (std::int32_t b = 0; b < inner; ++b) {
            // The loops swap roles with the layout, but a curve always takes the channel first.
            // With 2 channels and 2 regions, all on, the region-outer order is (0,0), (1,0),
            // (0,1), (1,1) as channel and region.
            const MeanOfRoiCurve curve = channelOuter ? MeanOfRoiCurve{a, b} : MeanOfRoiCurve{b, a};
            if (selection.shownChannels[std::size_t(curve.channel)] &&
                selection.enabledRegions[std::size_t(curve.region)])
                columns.push_back(curve);
        }
    return columns;
}

std::int32_t MeanOfRoiAreaDecimals(double unit, double maximum) {
    // Leaves before the logarithm, which is minus infinity for 0 and would give a value no integer
    // can hold.
    if (maximum < 1e-12)
        return 0;
    // Larger areas get fewer decimals: with unit 1, a maximum of 0.05 gives trunc(5.3) = 5, 250
    // gives trunc(1.6) = 1, and 20000 gives 0.
    const double decimals = std::trunc(4.0 - std::log10(unit * maximum));
    return decimals > 0 ? std::int32_t(decimals) : 0;
}

std::optional<ClipRect> MeanOfRoiPrintPartRect(std::int32_t part, const ClipRect& page,
                                               std::int32_t diagrams, bool withImage) {
    const std::int32_t height = page.bottom - page.top;
    if (!withImage) {
        // Also protects the division below: with no diagrams every part is refused here.
        if (part < 0 || part >= diagrams)
            return std::nullopt;
        // Whole-number division leaves any remainder blank at the bottom: a height of 1000 for 3
        // diagrams gives bands of 333, the last ending at 999.
        const std::int32_t h = height / diagrams;
        return ClipRect{page.left, page.top + part * h, page.right, page.top + (part + 1) * h};
    }
    if (part < 0 || part > diagrams)
        return std::nullopt;
    // A square page is not landscape and takes the stacked bands below.
    if (height < page.right - page.left) {
        const auto x = std::int32_t(0.7 * page.right + 0.3 * page.left);
        if (part == 0)
            return ClipRect{x, page.top, page.right, page.bottom};
        // Not reached with zero diagrams, as part 0 has returned and higher parts were refused. On
        // a page 1000 wide and 600 high from the origin, with 2 diagrams, x is 700 and part 2
        // covers 0 to 700 across and 300 to 600 down.
        const std::int32_t h = height / diagrams;
        return ClipRect{page.left, page.top + (part - 1) * h, x, page.top + part * h};
    }
    const std::int32_t h = height / (diagrams + 1);
    return ClipRect{page.left, page.top + part * h, page.right, page.top + (part + 1) * h};
}

} // namespace ostra
