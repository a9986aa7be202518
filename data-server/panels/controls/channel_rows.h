// The rows of the channel colour control: one per channel, then the "Mono" row and the "Colors"
// row pinned to the bottom; the control's natural size and the ramps the two last rows show.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <cstdint>
#include <span>

namespace ostra {

// The natural size for `channels` rows whose texts (the channel names and "Mono") measure
// `texts`; empty without channels.
ControlSize ChannelControlSize(std::span<const ControlSize> texts, int channels);

// Rows 0 .. channels - 1 are the channels, `channels` the mono row, `channels + 1` the colours
// row. `textHeight` is the height of a line of the standard font.
struct ChannelRows {
    int channels = 0;
    ControlSize client;
    int textHeight = 0;

    int RowHeight() const { return textHeight + 28; }
    // Empty for a row that does not exist.
    ControlRect Row(int row) const;
    // The row holding the point; -1 when none.
    int RowAt(ControlPoint point) const;
};

// An RGB colour of a ramp.
struct RampColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const RampColor&, const RampColor&) = default;
};

// Column k of m of the mono row's ramp: black to white.
RampColor GreyRamp(int k, int m);
// Column k of m of the colours row's ramp: dark blue over cyan, green and yellow to dark red.
RampColor ChannelColorsRamp(int k, int m);
// Column k of m of the automatic colour's sample: blue over cyan, green and yellow to dark red.
RampColor AutomaticColorRamp(int k, int m);

} // namespace ostra
