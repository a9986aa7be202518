// Event colours, the event list, the popup lines and the diagram's event positions.
#include <data-server/analysis/marker_events.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/printing/chart/diagram.h>
#include <data-server/recording/image_container.h>

#include <platform/base/cformat.h>

namespace ostra {

namespace {

// Reads the events out of the time-stamp table, formats them as popup lines and puts them on a
// diagram as labelled positions. ReadMarkerEvents supplies the events, and EventTypeColor decides
// both the colour and whether AddEventsToDiagram shows an event at all. A type without an entry in
// the colour table is therefore read and can be printed, but gets no label.
struct TypeColor {
    std::int32_t type;
    std::uint32_t color;
};
constexpr TypeColor kTypeColors[] = {
    {EventType::kMarker, 0x0000FF},      // red
    {EventType::kTimerChange, 0xFF0000}, // blue
    {EventType::kBleachStart, 0x008000}, // green
    {EventType::kBleachStop, 0x008000},  // green
};

constexpr std::size_t kMaxLineLength = 1024;
constexpr int kTimeWidth = 10;
constexpr int kMarkerEventsTimeDecimals = 3;

} // namespace

std::optional<std::uint32_t> EventTypeColor(std::int32_t type) {
    for (const TypeColor& entry : kTypeColors)
        if (entry.type == type)
            return entry.color;
    return std::nullopt;
}

std::vector<MarkerEvent> ReadMarkerEvents(const CTimeStampsAndEvents& table) {
    std::vector<MarkerEvent> events;
    const std::int32_t count = table.GetEventCount();
    // A negative count must not reach the cast, where it would become a huge size.
    events.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t i = 0; i < count; ++i) {
        MarkerEvent event;
        event.type = table.GetEventType(i);
        event.time = table.GetEventTime(i);
        event.timeIndex = table.FindTimeIndex(event.time);
        CSafeString description;
        // An event without a description is kept with an empty one, so positions in the result
        // match the table's.
        if (table.GetEventDescription(description, i))
            event.description = description.GetString();
        events.push_back(std::move(event));
    }
    return events;
}

std::string EventAnnotationLine(const MarkerEvent& event) {
    // The width is a minimum: 1.5 gives five spaces and "1.500", while longer numbers widen the
    // line.
    std::string line = platform::formatC("%*.*lf s : %s", kTimeWidth, kMarkerEventsTimeDecimals,
                                         event.time, event.description.c_str());
    // The limit covers the time prefix too, which leaves at most 1009 characters for the
    // description.
    if (line.size() > kMaxLineLength)
        line.resize(kMaxLineLength);
    return line;
}

std::string JoinAnnotationLines(std::span<const MarkerEvent* const> events) {
    std::string text;
    for (const MarkerEvent* event : events) {
        if (!text.empty())
            text += '\n';
        text += EventAnnotationLine(*event);
    }
    return text;
}

bool AddEventsToDiagram(CDiagram* diagram, CImageContainer* container) {
    if (!diagram || !container)
        return false;
    // Old labels go first, so repeated calls do not pile them up.
    diagram->RemoveXLabels();
    for (const MarkerEvent& event : ReadMarkerEvents(container->GetTimeStamps())) {
        const std::optional<std::uint32_t> color = EventTypeColor(event.type);
        if (!color)
            continue;
        // Labels added before a failure stay in the diagram.
        if (!diagram->AddXLabel(event.time, *color, event.description.c_str()))
            return false;
    }
    return true;
}

} // namespace ostra
