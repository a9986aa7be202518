// The plots of the lookup-table and palette editors, drawn off screen. The lookup-table
// editor's: the curve alone in the shape colour, the
// complete mapping with brightness and contrast in the channel colour, and the knots, over a
// framed background of 256 x 128 pixels.
#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>

namespace ostra {

class CChannelDisplayTable;

// The colours of the edited channel: the channel's colour (black for all channels) and the
// shape colour, the channel's colour at half intensity (white without a channel or colour).
struct LutPlotColours {
    QColor channel;
    QColor shape;
};
// `colorRef` is the channel's 0x00BBGGRR colour; `channel` −1 for all channels.
LutPlotColours LutPlotColoursOf(std::int32_t channel, std::uint32_t colorRef);

// The plot of `channel` (−1: channel 0) into `image` (made 256 x 128 when its size differs).
void DrawLutPlot(CChannelDisplayTable& table, std::int32_t channel, const LutPlotColours& colours,
                 const QColor& background, QImage& image);

// The palette editor's plot: the curves alone of red, green and blue in their colours (only
// channel 0, in black, while all three are edited as one curve), and the knots of the edited
// colour (`colour` 0 ... 2, 3 for all).
void DrawPalettePlot(CChannelDisplayTable& table, std::int32_t colour, bool curvesEdited,
                     const QColor& background, QImage& image);

} // namespace ostra
