// How the histogram display shares a print page among its shown panes: the diagrams as one group
// (each a part of the group, top to bottom), the scatter diagram and the area pane. On a page
// wider than high the groups stand side by side from the left, else one below the other from the
// top; each group takes the page's length left over divided by the groups still to place, the
// last one what remains. The table is never printed.
//
// Print parts are counted over the shown panes in that order: diagram i is part i (each has one),
// the scatter diagram the next one, and the area pane all the rest, which it numbers from 0 (its
// image, then its result table).
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

struct HistogramPrintPanes {
    std::int32_t diagrams = 0; // shown diagram rows
    bool scatter = false;
    bool area = false;
};

struct HistogramPrintRects {
    std::vector<ClipRect> diagrams;
    std::optional<ClipRect> scatter;
    std::optional<ClipRect> area;
};

HistogramPrintRects LayoutHistogramPrintPage(const ClipRect& page,
                                             const HistogramPrintPanes& panes);

// Which pane answers print part k, and under which of its own indices.
struct HistogramPrintPart {
    enum class Pane { Diagram, Scatter, Area };
    Pane pane = Pane::Diagram;
    std::int32_t index = 0; // the diagram's row among the shown ones, or the pane's own part
};
std::optional<HistogramPrintPart> HistogramPrintPartAt(std::int32_t k,
                                                       const HistogramPrintPanes& panes);

} // namespace ostra
