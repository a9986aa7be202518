// The geometry of the "Brightness and Contrast " dialog apart from its window: the division of
// the channel-button row into cells, and the mapping between the plot's pixels and the lookup
// table's units with the rule that picks a knot.
#pragma once

#include <data-server/panels/dialogs/display_dialog_placement.h>

#include <cstdint>
#include <vector>

namespace ostra {

// Where the channel buttons, "All" and "Reset" go in the row from the left edge of the first
// channel button to the right edge of "Reset". With fewer than two channels no channel button
// and no "All" is shown (shown false, Reset keeps its place).
struct LutChannelCells {
    bool shown = false;
    std::vector<DialogRect> channels; // one per channel, at most 8
    DialogRect all;
    DialogRect reset;
};
LutChannelCells LayOutLutChannelCells(const DialogRect& row, std::int32_t channels);

// The plot: 256 x 128 pixels, the table's 0 ... 255 across and its 0 ... 255 halved up.
inline constexpr std::int32_t kLutPlotWidth = 256;
inline constexpr std::int32_t kLutPlotHeight = 128;
// Knots and the gamma curve are picked only nearer than this, in table units.
inline constexpr double kLutPickDistance = 15.0;

struct LutPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const LutPoint&, const LutPoint&) = default;
};
// A mouse point in the dialog to table units, for the plot whose top-left corner is given.
LutPoint PlotPointToTable(LutPoint plotTopLeft, LutPoint mouse);
// Whether a knot (or the gamma curve) at `distance` is picked.
inline bool IsPicked(double distance) {
    return distance < kLutPickDistance;
}

} // namespace ostra
