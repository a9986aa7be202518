// The panes of the histogram display and where they stand: column 0 holds a frequency diagram
// per channel stacked over the table, column 1 the two-channel scatter diagram, column 2 the
// image with the area measurement. Which of them are shown, the colours the diagrams take, and
// the size the display would like to have.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

// The diagrams' bars when no channel has a colour: channel 0 is shown in grey.
inline constexpr std::uint32_t kHistogramGrey = 0x7F7F7F;

struct HistogramPaneSwitches {
    bool table = false;   // "Show table with values displayed in the diagram"
    bool scatter = false; // the scatter diagram in place of column 0
    bool area = false;    // "Area measure and region selection"
};

struct HistogramPaneVisibility {
    // Per channel: the bars' colour (0 for a channel that is not displayed) and whether its
    // diagram row is shown.
    std::vector<std::uint32_t> colours;
    std::vector<bool> diagrams;
    bool table = false;
    bool scatter = false;
    bool area = false;
};

// `channelColours`: each channel's display colour, 0 where the channel is not displayed.
HistogramPaneVisibility DecideHistogramPanes(std::span<const std::int32_t> channelColours,
                                             const HistogramPaneSwitches& switches);

struct PaneExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct HistogramSizeInput {
    std::vector<PaneExtent> diagrams; // each diagram's minimum, with the rows' visibility below
    std::vector<bool> diagramShown;
    PaneExtent table;
    bool tableShown = false;
    PaneExtent scatter;
    bool scatterShown = false;
    PaneExtent area;
    bool areaShown = false;
    std::int32_t splitter = 8;
};

// The rows' and columns' weights (the panes' heights and the columns' widths) and the client
// size of the display: the shown diagrams and table stacked with a splitter below each, the
// column of the scatter diagram in scatter mode, else column 0, beside the area pane.
struct HistogramSize {
    std::vector<double> rowWeights; // n diagrams, then the table
    double columnWeights[3] = {1, 1, 1};
    PaneExtent client;
};
HistogramSize PreferredHistogramSize(const HistogramSizeInput& in);

} // namespace ostra
