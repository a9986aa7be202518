// The events under the mouse in a time image's event strips.
#include <data-server/analysis/event_annotation_text.h>

#include <data-server/analysis/event_strip.h>

#include <cstdlib>
#include <vector>

namespace ostra {

namespace {

// Finds the strip under the mouse, then collects the events that belong in its popup.
// FindImageAnnotation picks the cell and lets the plane mode choose the path: LineEvents compares
// window positions along the time axis, TimePointEvents compares time indices. An absent text
// means there is nothing to show, while converted turns false only on the line path, when a
// position could not be had.
bool Contains(const ClipRect& r, const IntPoint& p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Display kinds whose single-time-point cells each show a time point of their own, and the one
// whose popup goes above the mouse.
constexpr std::int32_t kKindCellPerTime = 0x10;
// This kind reads its time from the cell index like 0x10, but clears placeLeft.
constexpr std::int32_t kKindCellPerTimeAbove = 0x30;

ImageAnnotation LineEvents(const ImageAnnotationInput& in, const ClipRect& image, bool rows) {
    ImageAnnotation result;
    result.placeLeft = rows;
    if (!in.pointOfTime) {
        result.converted = false;
        return result;
    }
    // Positions stay in step with in.events, so an index found here also selects the event. One
    // failed conversion therefore ends the search instead of skipping an entry.
    std::vector<std::int32_t> positions;
    positions.reserve(in.events.size());
    for (const MarkerEvent& event : in.events) {
        const std::optional<IntPoint> at = in.pointOfTime(event.timeIndex, image);
        if (!at) {
            result.converted = false;
            return result;
        }
        positions.push_back(rows ? at->y : at->x);
    }
    const std::int32_t mouse = rows ? in.mouse.y : in.mouse.x;
    std::size_t nearest = positions.size();
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (nearest == positions.size() ||
            std::abs(positions[i] - mouse) < std::abs(positions[nearest] - mouse))
            nearest = i;
    if (nearest == positions.size() || std::abs(positions[nearest] - mouse) >= kAnnotationReach)
        return result;
    // Neighbours are measured from the nearest event, not from the mouse. With the mouse at 100
    // and events at 103, 106 and 108, 103 is nearest; 106 joins it at distance 3, 108 stays out at
    // distance 5.
    std::vector<const MarkerEvent*> near;
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (std::abs(positions[i] - positions[nearest]) < kAnnotationReach)
            near.push_back(&in.events[i]);
    result.text = JoinAnnotationLines(near);
    return result;
}

ImageAnnotation TimePointEvents(const ImageAnnotationInput& in, std::int32_t cell) {
    ImageAnnotation result;
    std::int32_t time = in.shownTime;
    if (in.displayKind == kKindCellPerTime || in.displayKind == kKindCellPerTimeAbove)
        time = cell;
    result.placeLeft = in.displayKind != kKindCellPerTimeAbove;
    std::vector<const MarkerEvent*> shown;
    for (const MarkerEvent& event : in.events)
        if (event.timeIndex == time)
            shown.push_back(&event);
    if (!shown.empty())
        result.text = JoinAnnotationLines(shown);
    return result;
}

} // namespace

ImageAnnotation FindImageAnnotation(const ImageAnnotationInput& in) {
    // Strips and tiles pair by index, so a surplus in either span is ignored; count also serves as
    // the "no cell" value.
    const std::size_t count = std::min(in.cells.size(), in.images.size());
    std::size_t cell = count;
    for (std::size_t i = 0; i < count && cell == count; ++i)
        if (Contains(in.cells[i], in.mouse))
            cell = i;
    if (cell == count)
        return {};
    switch (EventStripLayoutOf(in.planeMode)) {
    case EventStripLayout::kRows:
        return LineEvents(in, in.images[cell], true);
    case EventStripLayout::kColumns:
        return LineEvents(in, in.images[cell], false);
    case EventStripLayout::kSquares:
        return TimePointEvents(in, static_cast<std::int32_t>(cell));
    case EventStripLayout::kNone:
        return {};
    }
    return {};
}

} // namespace ostra
