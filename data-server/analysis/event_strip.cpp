// The event strip's lines and squares.
#include <data-server/analysis/event_strip.h>

#include <algorithm>

namespace ostra {

namespace {

// Draws one strip through the canvas interface, clearing it to white before any event goes on top.
// DrawEventStrip settles the empty, unreachable and table-less cases first, then the plane mode
// selects DrawLines or DrawSquares. Only DrawLines can fail, because only it needs window points;
// squares are placed by counting along the strip.
bool EventStripIsEmpty(const ClipRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Rectangles that don't meet give reversed sides, which EventStripIsEmpty counts as empty.
ClipRect Intersected(const ClipRect& a, const ClipRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Between the visible area's edges, one pixel beyond each allowed.
bool Within(std::int32_t v, std::int32_t low, std::int32_t high) {
    return v >= low - 1 && v <= high + 1;
}

bool DrawLines(const EventStripInput& in, bool rows, IEventStripCanvas& canvas) {
    if (!in.pointOfTime)
        return false;
    for (const MarkerEvent& event : in.events) {
        // The conversion comes before the colour test, so even an event without a colour makes the
        // call fail when its point is missing. Lines drawn before a failure stay on the canvas.
        const std::optional<IntPoint> at = in.pointOfTime(event.timeIndex);
        if (!at)
            return false;
        const std::optional<std::uint32_t> color = EventTypeColor(event.type);
        if (!color)
            continue;
        if (rows) {
            if (Within(at->y, in.visible.top, in.visible.bottom))
                canvas.Line(in.strip.left, at->y, in.strip.right, at->y, kStripLineWidth, *color);
        } else if (Within(at->x, in.visible.left, in.visible.right)) {
            canvas.Line(at->x, in.strip.top, at->x, in.strip.bottom, kStripLineWidth, *color);
        }
    }
    return true;
}

void DrawSquares(const EventStripInput& in, IEventStripCanvas& canvas) {
    const std::int32_t width = in.strip.right - in.strip.left;
    const std::int32_t height = in.strip.bottom - in.strip.top;
    // The shorter side sets the square's size. A strip 10 wide and 100 high gets squares of 10
    // stepping by 11, so their tops lie 0, 11 and 22 below the strip's top, with one white pixel
    // between them.
    const std::int32_t side = std::min(width, height);
    // Down a strip no wider than a square, else across.
    const bool down = width == side;
    ClipRect square{in.strip.left, in.strip.top, in.strip.left + side, in.strip.top + side};
    for (const MarkerEvent& event : in.events) {
        if (event.timeIndex != in.shownTime)
            continue;
        // An event without a colour paints nothing but still moves the square on, leaving a white
        // place in the row.
        if (const std::optional<std::uint32_t> color = EventTypeColor(event.type))
            canvas.Fill(square, *color);
        const std::int32_t step = side + 1;
        if (down) {
            square.top += step;
            square.bottom += step;
        } else {
            square.left += step;
            square.right += step;
        }
    }
}

} // namespace

EventStripLayout EventStripLayoutOf(std::int32_t mode) {
    switch (mode) {
    case 2:
    case 5:
    case 8:
        return EventStripLayout::kRows;
    case 9:
    case 10:
    case 11:
        return EventStripLayout::kColumns;
    case 0:
    case 1:
    case 3:
    case 4:
    case 6:
    case 7:
        return EventStripLayout::kSquares;
    default:
        return EventStripLayout::kNone;
    }
}

bool DrawEventStrip(const EventStripInput& in, IEventStripCanvas& canvas) {
    if (EventStripIsEmpty(in.strip)) {
        canvas.Line(in.strip.left, in.strip.top, in.strip.right, in.strip.bottom, 1, kStripWhite);
        return true;
    }
    // A canvas that reports no area skips this test and is always drawn to.
    if (const std::optional<ClipRect> reach = canvas.ReachableArea();
        reach && EventStripIsEmpty(Intersected(in.strip, *reach)))
        return true;
    // The fill precedes the table test, so an image without time stamps still gets a blank white
    // strip.
    canvas.Fill(in.strip, kStripWhite);
    if (!in.hasTable)
        return true;
    switch (EventStripLayoutOf(in.planeMode)) {
    case EventStripLayout::kRows:
        return DrawLines(in, true, canvas);
    case EventStripLayout::kColumns:
        return DrawLines(in, false, canvas);
    case EventStripLayout::kSquares:
        DrawSquares(in, canvas);
        return true;
    case EventStripLayout::kNone:
        return true;
    }
    return true;
}

} // namespace ostra
