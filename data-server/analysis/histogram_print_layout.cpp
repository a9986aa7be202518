// The histogram display's print page.
#include <data-server/analysis/histogram_print_layout.h>

namespace ostra {

HistogramPrintRects LayoutHistogramPrintPage(const ClipRect& page,
                                             const HistogramPrintPanes& panes) {
    HistogramPrintRects out;
    std::int32_t groups =
        (panes.diagrams > 0 ? 1 : 0) + (panes.scatter ? 1 : 0) + (panes.area ? 1 : 0);
    if (groups == 0)
        return out;
    // A square page counts as not wider than high, so its groups are stacked.
    const std::int32_t width = page.right - page.left;
    const std::int32_t height = page.bottom - page.top;
    const bool sideBySide = height < width;
    // Where the next group starts along the page's longer direction.
    std::int32_t start = sideBySide ? page.left : page.top;
    const std::int32_t end = sideBySide ? page.right : page.bottom;
    // Each call moves `start` on and takes one group off, so the calls must follow the printing
    // order. A page 1000 wide with three groups is cut into 333, then 667 / 2 = 333, and the last
    // takes the remaining 334, so no pixel is lost to rounding.
    const auto group = [&](bool last) {
        const std::int32_t length = last ? end - start : (end - start) / groups;
        const ClipRect r = sideBySide ? ClipRect{start, page.top, start + length, page.bottom}
                                      : ClipRect{page.left, start, page.right, start + length};
        start += length;
        --groups;
        return r;
    };
    if (panes.diagrams > 0) {
        const ClipRect g = group(groups == 1);
        // Equal whole heights, so a remainder stays blank at the bottom: three diagrams in 100 get
        // 33 each.
        const std::int32_t each = (g.bottom - g.top) / panes.diagrams;
        for (std::int32_t i = 0; i < panes.diagrams; ++i)
            out.diagrams.push_back({g.left, g.top + i * each, g.right, g.top + (i + 1) * each});
    }
    if (panes.scatter)
        out.scatter = group(groups == 1);
    if (panes.area)
        out.area = group(true);
    return out;
}

// With two diagrams, the scatter diagram and the area pane, parts 0 and 1 are the diagrams, 2 is
// the scatter diagram, and 3 and 4 are the area pane's 0 and 1.
std::optional<HistogramPrintPart> HistogramPrintPartAt(std::int32_t k,
                                                       const HistogramPrintPanes& panes) {
    using Pane = HistogramPrintPart::Pane;
    if (k < 0)
        return std::nullopt;
    if (k < panes.diagrams)
        return HistogramPrintPart{Pane::Diagram, k};
    k -= panes.diagrams;
    if (panes.scatter) {
        if (k == 0)
            return HistogramPrintPart{Pane::Scatter, 0};
        --k;
    }
    // No upper end is checked here: every part left over goes to the area pane, however large its
    // index.
    if (panes.area)
        return HistogramPrintPart{Pane::Area, k};
    return std::nullopt;
}

} // namespace ostra
