// The intensity profile display's region forms, bar limits, pane visibility, sizes and print
// parts.
#include <data-server/analysis/intensity_profile_view_rules.h>

#include <data-server/analysis/pseudo3d_view_rules.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

constexpr std::int32_t kDiagramWidestMinimum = 400;
constexpr double kDiagramWidening = 1.5;
constexpr std::int32_t kDiagramFallbackWidth = 300;
constexpr std::int32_t kDiagramFallbackHeight = 180;
constexpr double kImageShare = 0.3;  // of the page's width, right
constexpr double kReliefShare = 0.7; // of the left part's height, top

// Truncation goes toward zero, so -0.5 becomes 0 and not -1. The value must fit into 32 bits,
// since the cast of a larger one is undefined.
std::int32_t IntensityProfileViewRulesTruncated(double v) {
    return static_cast<std::int32_t>(std::trunc(v));
}

} // namespace

ClipRect RegionEdges(const IntensityProfileRegion& region) {
    return {region.lineFirst - 1, region.timeFirst - 1, region.lineLast, region.timeLast};
}

IntensityProfileBarRange BarRangeFromKnots(double x0, double y0, double x1, double y1) {
    // Sorting each pair first makes the drag direction irrelevant: x knots 12.7 and 3.9 give
    // lineStart 3 and lineEnd 12. The braces fill the fields by position, so their order must
    // follow the struct's.
    return {IntensityProfileViewRulesTruncated(std::min(x0, x1)),
            IntensityProfileViewRulesTruncated(std::max(x0, x1)),
            IntensityProfileViewRulesTruncated(std::min(y0, y1)),
            IntensityProfileViewRulesTruncated(std::max(y0, y1))};
}

ProfileDistanceLimits ProfileDistanceLimitsFor(std::int32_t samplesPerLine,
                                               std::int32_t timePoints) {
    const std::int32_t larger = std::max(samplesPerLine, timePoints);
    // 512 samples and 1000 time points give a maximum of 200 and a first value of 25. The integer
    // divisions reach 0 for small recordings, hence the floor of 1.
    return {std::max(larger / 5, 1), std::max(larger / 40, 1)};
}

std::int32_t ReliefStyleOfButton(std::int32_t button) {
    switch (button) {
    case Pseudo3dCommand::kProfileMode:
        return Pseudo3dCommand::kSecondProfileMode;
    case Pseudo3dCommand::kGridMode:
    case Pseudo3dCommand::kFilledMode:
        return button;
    default:
        return 0;
    }
}

IntensityProfilePanes IntensityProfilePaneVisibility(bool showImage, bool timeSlice, bool spotSlice,
                                                     bool showTable) {
    return {showImage, true, timeSlice || spotSlice, showTable};
}

IntensityProfileSize IntensityProfileWantedSize(const ClipRect& image, const ClipRect& relief,
                                                const ClipRect& diagram, const ClipRect& table,
                                                std::int32_t splitter) {
    IntensityProfileSize size;
    size.leftWidth = std::max({RectWidth(relief), RectWidth(diagram), RectWidth(table)});
    size.imageWidth = RectWidth(image);
    // Two splitters part the three stacked rows, while the width below needs one between the
    // columns. With a splitter of 4 and heights 60, 180 and 250 the left column needs 498.
    size.height =
        std::max(RectHeight(table) + 2 * splitter + RectHeight(diagram) + RectHeight(relief),
                 RectHeight(image));
    size.width = size.imageWidth + size.leftWidth + splitter;
    return size;
}

ClipRect DiagramPaneMinimum(const std::optional<ClipRect>& chart) {
    if (!chart)
        return {0, 0, kDiagramFallbackWidth, kDiagramFallbackHeight};
    // A chart 200 wide asks for 300; one 300 wide would ask for 450 and gets 400.
    const std::int32_t width =
        std::min(IntensityProfileViewRulesTruncated(RectWidth(*chart) * kDiagramWidening),
                 kDiagramWidestMinimum);
    return {0, 0, width, RectHeight(*chart)};
}

IntensityProfilePrintRects IntensityProfilePrintSplit(const ClipRect& page,
                                                      const IntensityProfilePanes& panes) {
    IntensityProfilePrintRects parts;
    // A weighted mean of both edges, so it also holds for a page that does not start at 0: left
    // 100 and right 1105 give 803.5, truncated to 803.
    const std::int32_t split = panes.image
                                   ? IntensityProfileViewRulesTruncated(
                                         kImageShare * page.left + (1.0 - kImageShare) * page.right)
                                   : page.right;
    if (panes.image)
        parts.image = {split, page.top, page.right, page.bottom};
    // This one value is the relief's bottom and the diagram's top, so the two meet without gap or
    // overlap.
    const std::int32_t below =
        panes.diagram ? IntensityProfileViewRulesTruncated(kReliefShare * page.bottom +
                                                           (1.0 - kReliefShare) * page.top)
                      : page.bottom;
    parts.relief = {page.left, page.top, split, below};
    if (panes.diagram)
        parts.diagram = {page.left, below, split, page.bottom};
    return parts;
}

std::optional<IntensityProfilePrintPart>
IntensityProfilePrintPartAt(std::int32_t index, const IntensityProfilePanes& panes) {
    if (!panes.relief || index < 0)
        return std::nullopt;
    const std::pair<bool, IntensityProfilePrintPart> order[] = {
        {panes.image, IntensityProfilePrintPart::kImage},
        {panes.relief, IntensityProfilePrintPart::kRelief},
        {panes.diagram, IntensityProfilePrintPart::kDiagram}};
    for (const auto& [shown, part] : order) {
        // The index counts down only on shown parts, because a hidden one stops the test before
        // the decrement. With the image hidden, index 1 passes the relief and lands on the
        // diagram.
        if (shown && index-- == 0)
            return part;
    }
    return std::nullopt;
}

} // namespace ostra
