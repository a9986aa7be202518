// The mean-of-ROIs display's rules apart from its windows: how many diagram panes the layout
// mode wants and which are visible, which curves a pane draws and in which style, the legend's
// entries and places, the table's column titles, and where the print parts go on a page.
//
// Shown channels are those whose colour is not black; enabled regions those the region model
// has enabled. Every region is measured; these rules only choose what is drawn.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

// The bar's diagram layout radio group.
enum class MeanOfRoiArrangement : std::int32_t {
    None = 0,
    AllInOne = 1042,
    PerChannel = 1043,
    PerRegion = 1044,
};

struct MeanOfRoiSelection {
    MeanOfRoiArrangement layout = MeanOfRoiArrangement::None;
    std::vector<bool> shownChannels;  // one per channel
    std::vector<bool> enabledRegions; // one per region
    std::int32_t ShownChannels() const;
    std::int32_t EnabledRegions() const;
    // At least one shown channel and one enabled region, and a layout chosen.
    bool Computable() const;
};

// 1 for all in one, one per channel, one per region; 0 without channels, regions or layout.
std::int32_t MeanOfRoiWantedDiagrams(const MeanOfRoiSelection& selection);
bool MeanOfRoiDiagramVisible(const MeanOfRoiSelection& selection, std::int32_t pane);
bool MeanOfRoiTableVisible(const MeanOfRoiSelection& selection, bool showTableDown);

struct MeanOfRoiCurve {
    std::int32_t channel = 0;
    std::int32_t region = 0;
};
// The curves of pane `pane` in drawing order: all in one, shown channels outer and enabled
// regions inner; one per channel, the enabled regions of channel `pane`; one per region, the
// shown channels of region `pane` (none when it is disabled).
std::vector<MeanOfRoiCurve> MeanOfRoiPaneCurves(const MeanOfRoiSelection& selection,
                                                std::int32_t pane);

inline constexpr std::int32_t kMeanOfRoiNoSymbol = 10;

struct MeanOfRoiCurveStyle {
    std::uint32_t colour = 0; // COLORREF
    std::int32_t symbol = kMeanOfRoiNoSymbol;
    std::int32_t lineWidth = 1;
};
// `regionColour` is the region's default colour, `channelColour` the channel's; both are drawn
// at half their components, black with symbols.
MeanOfRoiCurveStyle MeanOfRoiStyle(const MeanOfRoiSelection& selection, bool symbols,
                                   const MeanOfRoiCurve& curve, std::uint32_t regionColour,
                                   std::uint32_t channelColour);

struct MeanOfRoiLegendEntry {
    MeanOfRoiCurve curve;
    std::string label;
    std::int32_t column = 0;
    std::int32_t row = 0;
};
// The legend of pane `pane`; `channelNames` one per channel. Empty where the pane has none.
std::vector<MeanOfRoiLegendEntry> MeanOfRoiLegend(const MeanOfRoiSelection& selection,
                                                  std::int32_t pane,
                                                  const std::vector<std::string>& channelNames);

struct MeanOfRoiValueRange {
    double minimum = 0;
    double maximum = 0;
};
// The Y range of a pane: in area mode the minimum and maximum of every value shown (from 1e20 and
// 1e-20, so all-zero areas give 0 .. 1e-20), else 0 .. 256 for 8-bit recordings and 0 .. 4096.
MeanOfRoiValueRange MeanOfRoiYRange(bool area, bool eightBit,
                                    const std::vector<std::vector<double>>& series);
// The cell of a series column at a time point: none past the end of the series (a series the
// job has not extended to the newest stacks yet).
std::optional<double> MeanOfRoiCell(const std::vector<double>& series, std::int32_t row);

// The title of a series column: "Intensity" or "Area", then on lines of their own the region
// ("ROI %d", with two regions or more) and the channel name (with two channels or more), the
// channel first in the one-per-channel layout.
std::string MeanOfRoiColumnTitle(MeanOfRoiArrangement layout, bool area,
                                 const MeanOfRoiCurve& curve, std::int32_t channels,
                                 std::int32_t regions, const std::string& channelName);
// The table's series columns: one per channel outer, region inner in the one-per-channel layout,
// else region outer and channel inner.
std::vector<MeanOfRoiCurve> MeanOfRoiTableColumns(const MeanOfRoiSelection& selection);
// Decimals of an area column in the one-per-channel layout: trunc(4 − log10(unit · max)) when
// positive, with max at least 1e-12; else 0.
std::int32_t MeanOfRoiAreaDecimals(double unit, double maximum);

// Print part `part` of a page with `diagrams` visible diagram panes: part 0 the image, part k the
// k-th diagram. On a landscape page the image takes the right 30 % (x = 0.7 · R + 0.3 · L) and
// the diagrams share the rest top to bottom; else n + 1 bands, the image on top. Without an image
// (`withImage` false) the diagrams are parts 0 … n − 1 in n bands, and there are none for n = 0.
std::optional<ClipRect> MeanOfRoiPrintPartRect(std::int32_t part, const ClipRect& page,
                                               std::int32_t diagrams, bool withImage = true);

} // namespace ostra
