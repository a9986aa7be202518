// Which panes of the histogram display are shown and how large it would like to be.
#include <data-server/analysis/histogram_panes.h>

#include <algorithm>

namespace ostra {

HistogramPaneVisibility DecideHistogramPanes(std::span<const std::int32_t> channelColours,
                                             const HistogramPaneSwitches& switches) {
    HistogramPaneVisibility v;
    const std::size_t n = channelColours.size();
    v.colours.assign(n, 0);
    v.diagrams.assign(n, false);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (channelColours[i] == 0)
            continue;
        any = true;
        v.colours[i] = static_cast<std::uint32_t>(channelColours[i]);
        // Scatter mode hides the diagram rows but leaves the colours filled in.
        v.diagrams[i] = !switches.scatter;
    }
    // With no channel displayed, channel 0 stands in, so that column 0 is not left without a
    // diagram. An image of no channels gets no entry at all.
    if (!any && n > 0) {
        v.colours[0] = kHistogramGrey;
        v.diagrams[0] = !switches.scatter;
    }
    v.table = switches.table && !switches.scatter;
    v.scatter = switches.scatter;
    v.area = switches.area;
    return v;
}

HistogramSize PreferredHistogramSize(const HistogramSizeInput& in) {
    HistogramSize size;
    std::int32_t columnWidth = 0;
    std::int32_t columnHeight = 0;
    const auto stack = [&](const PaneExtent& pane, bool shown) {
        // The weight is added before the visibility is looked at, because the rows are matched by
        // position and a hidden one must keep its place.
        size.rowWeights.push_back(pane.height);
        if (!shown)
            return;
        columnWidth = std::max(columnWidth, pane.width);
        // Every shown pane brings its own splitter: diagrams 100 and 120 high with a splitter of 8
        // give 100 + 8 + 120 + 8 = 236. Widths do not add up; the widest pane counts.
        columnHeight += pane.height + in.splitter;
    };
    for (std::size_t i = 0; i < in.diagrams.size(); ++i)
        stack(in.diagrams[i], i < in.diagramShown.size() && in.diagramShown[i]);
    stack(in.table, in.tableShown);
    size.columnWeights[0] = columnWidth;
    size.columnWeights[1] = in.scatter.width;
    size.columnWeights[2] = in.area.width;

    const bool columnShown = !in.scatterShown && columnHeight > 0;
    std::int32_t width = in.scatterShown ? in.scatter.width : columnShown ? columnWidth : 0;
    std::int32_t height =
        std::max({columnShown ? columnHeight : 0, in.scatterShown ? in.scatter.height : 0,
                  in.areaShown ? in.area.height : 0});
    // The splitter is added only when something stands to the left: a column of 300 beside an area
    // of 400 gives 708, the area alone 400.
    if (in.areaShown)
        width += in.area.width + (width > 0 ? in.splitter : 0);
    size.client = {width, height};
    return size;
}

} // namespace ostra
