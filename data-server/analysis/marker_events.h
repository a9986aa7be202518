// The recording's events as the event markers show them: the colour of each event type, the
// events read out of the time-stamp table with their time indices, the popup line of an event,
// and the events as labelled X positions of a time diagram.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CDiagram;
class CImageContainer;
class CTimeStampsAndEvents;

// The COLORREF of an event type (EventType::k...): markers red, timer changes blue, bleach start
// and stop green; triggers and unknown types are not shown.
std::optional<std::uint32_t> EventTypeColor(std::int32_t type);

// One event of the table.
struct MarkerEvent {
    std::int32_t type = 0;
    double time = 0.0;          // seconds from the first time stamp
    std::int32_t timeIndex = 0; // the time point the event falls in
    std::string description;
};

// Every event in table order.
std::vector<MarkerEvent> ReadMarkerEvents(const CTimeStampsAndEvents& table);

// "%*.*lf s : %s" with width 10 and 3 decimals: the popup's line of an event, at most 1024
// characters.
std::string EventAnnotationLine(const MarkerEvent& event);
// The lines of the events, joined by line feeds.
std::string JoinAnnotationLines(std::span<const MarkerEvent* const> events);

// Replaces the diagram's labelled X positions by the shown events (every type but triggers) at
// their times, in their colours, with their descriptions. False without diagram or container, or
// when a position cannot be added.
bool AddEventsToDiagram(CDiagram* diagram, CImageContainer* container);

} // namespace ostra
