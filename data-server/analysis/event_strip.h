// The event strip beside a time image: how the recording's events are drawn into it by the image
// mode of the display format. Where time runs down the image (modes 2, 5, 8) each event is a
// horizontal line at its time point's row, where time runs across (9, 10, 11) an upright line at
// its column; where one time point is shown (0, 1, 3, 4, 6, 7) the events of that time point are
// coloured squares one after another along the strip. Lines are 3 pixels wide, in the colour of
// the event's type; triggers are not drawn (a trigger's square stays white).
//
// The drawing goes to a canvas, so that the rules run without a device; CEventMarkers gives them
// a painter's.
#pragma once

#include <data-server/analysis/marker_events.h>
#include <data-server/display/render/row_render_frame.h>
#include <data-server/overlay/overlay_geometry.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace ostra {

enum class EventStripLayout : std::uint8_t { kRows, kColumns, kSquares, kNone };

// The layout of plane mode `mode` (the low four bits of the format word).
EventStripLayout EventStripLayoutOf(std::int32_t mode);

// Where the strip is drawn. Lines leave their end point out.
class IEventStripCanvas {
public:
    virtual ~IEventStripCanvas() = default;
    // The part of a screen device that drawing can reach (its clip); none on a printer or a
    // picture, which take everything.
    virtual std::optional<ClipRect> ReachableArea() const = 0;
    virtual void Fill(const ClipRect& rect, std::uint32_t color) = 0;
    virtual void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      std::int32_t width, std::uint32_t color) = 0;
};

struct EventStripInput {
    ClipRect strip;
    ClipRect image;   // the tile the strip belongs to
    ClipRect visible; // the visible part of the image
    std::int32_t planeMode = 0;
    std::int32_t shownTime = 0; // the painter's time point (single-time-point modes)
    bool hasTable = true;       // the image has a time-stamp table
    std::span<const MarkerEvent> events;
    // The window point of a time point in the image rectangle; none when it cannot be had.
    std::function<std::optional<IntPoint>(std::int32_t time)> pointOfTime;
};

// Draws the strip; false when a time point's window point cannot be had. An empty strip gets a
// white one-pixel line between its corners; a strip outside the canvas's reachable area draws
// nothing. Both are true.
bool DrawEventStrip(const EventStripInput& in, IEventStripCanvas& canvas);

inline constexpr std::uint32_t kStripWhite = 0xFFFFFF;
inline constexpr std::int32_t kStripLineWidth = 3;

} // namespace ostra
