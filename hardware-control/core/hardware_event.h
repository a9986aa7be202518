// The record that carries a hardware event from any thread to the clients, and the event codes.
#pragma once

#include <platform/automation/variant.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace mavik {

// Event codes of the client sink call (type-library enumeration enumEventCode).
enum enumEventCode : std::int32_t {
    eEventFilterwheel = 1,
    eEventObjectiveRevolver = 2,
    eEventServo = 3,
    eEventShutter = 4,
    eEventFocus = 5,
    eEventStage = 6,
    eEventLaser = 7,
    eEventScanEnd = 8,
    eEventLamp = 9,
    eEventAutoBCEnd = 10,
    eEventZdr = 11,
    eEventTimeIntervalChanged = 12,
    eEventScanStateChanged = 13,
    eEventUserTrigger = 14,
    eEventAutoDdsOk = 15,
    eEventAutoDdsFailedIntensity = 16,
    eEventAutoDdsFailedRange = 17,
    eEventDspStop = 18, // consumed inside: stops the scan, never reaches a client
    eEventState = 19,
};

// Not in the enumeration: fired by the potential-objective catalogue, delivered like any code.
inline constexpr std::int32_t kEventPotentialObjectives = 20;

// Name of the state event the root fires after a slider moved.
inline constexpr const char* kSystemStateEventName = "SystemState";

// Whether a shutter event names one of the sliders that decide the system state (exact case).
bool IsSystemStateSlider(std::string_view name);

// Allocated by the firing thread, freed on the user-interface thread after delivery.
struct CHardwareEvent {
    std::int32_t code = 0;
    std::string name;       // the object's "ID Available" name
    std::int32_t value = 0; // what changed, family-specific; 0 for scan end and processor stop
    platform::Variant data; // the new value or other payload; may be empty
};

} // namespace mavik
