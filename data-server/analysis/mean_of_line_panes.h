// The mean-of-line display's pane rules, apart from its windows: how many diagrams it shows and
// which cells are visible, each channel's curve style, the legend and its texts, the value axis
// of the diagrams, the decimals of the table's length columns and the print parts.
//
// Channels are "shown" when their colour is not black. Colours are 0x00BBGGRR.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

// One diagram per channel (when the image has any), else one.
std::int32_t MeanOfLineDiagramCount(bool perChannel, std::int32_t channels);

struct MeanOfLinePanes {
    bool image = false;
    bool table = false;
    std::vector<bool> diagrams; // cell (0,0,k)
};
// The visible cells: the x-t image as the bar says; all in one diagram 0, per channel each
// shown channel's; the table when asked and some channel is shown; with none shown diagram 0
// stays.
MeanOfLinePanes MeanOfLinePaneVisibility(bool showImage, bool showTable, bool perChannel,
                                         const std::vector<bool>& shown, std::int32_t diagrams);

struct MeanOfLineCurveStyle {
    std::uint32_t color = 0;
    std::int32_t symbol = 0; // 0 dots
    std::int32_t lineWidth = 0;
    bool operator==(const MeanOfLineCurveStyle&) const = default;
};
// Channel i's curve: half its colour (black in mono), a symbol by the number of shown channels
// before it (mono all in one only), width 1. All 0 without the bars.
MeanOfLineCurveStyle MeanOfLineCurveStyleOf(std::int32_t i, const std::vector<bool>& shown,
                                            std::uint32_t channelColor, bool mono, bool allInOne,
                                            bool barsPresent);

// Only all in one with at least two shown channels.
bool MeanOfLineLegendShown(bool allInOne, const std::vector<bool>& shown);
// "  <name> : "
std::string MeanOfLineLegendText(const std::string& channelName);

// The value axis range of a diagram or table column: length mode the values' smallest and
// largest (from 1e20 and 1e-20, so all zeros give [0, 1e-20]); mean mode 0 … 256 for 8-bit
// data, else 0 … 4096.
struct MeanOfLineRange {
    double minimum = 0;
    double maximum = 0;
};
MeanOfLineRange MeanOfLineLengthRange(std::span<const std::vector<double>> curves);
MeanOfLineRange MeanOfLineMeanRange(bool eightBit);
// The decimals of a length column whose largest value is `largest` metres on an axis scaled by
// `activeScale`: trunc(4 - log10(scale × largest)) when positive, none (the axis's own) when
// not; 0 below 1e-12.
std::optional<std::int32_t> MeanOfLineLengthDecimals(double largest, double activeScale);
// Mean columns show 1 decimal.
inline constexpr std::int32_t kMeanOfLineMeanDecimals = 1;

// Print parts: with the x-t image shown, on an area wider than high part 0 is the image in the
// right 30 % and parts 1 … v the visible diagrams in equal bands on the left; otherwise v + 1
// equal stacked bands, the image first. Without the image v bands. The table is never printed.
std::vector<ClipRect> MeanOfLinePrintParts(const ClipRect& area, bool image, std::int32_t diagrams);

} // namespace ostra
