// The server's own events: its objects raise them through the application's event object, and
// one switch silences them while an operation changes many values at once (that operation then
// raises a single event of its own at the end).
//
// Usage:
//   {
//       CLocalEventsOff quiet;             // restores the previous state on every path
//       ... many changes, none raises an event ...
//   }
//   ThrowLocalEvent(events, enumEvent::eEventDataChanged);
#pragma once

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/object-model/events/event_inferface.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kyr7vba {

// Initially on.
bool LocalEventsEnabled();
void SetLocalEventsEnabled(bool enabled);

class CLocalEventsOff {
public:
    CLocalEventsOff() : m_previous(LocalEventsEnabled()) { SetLocalEventsEnabled(false); }
    ~CLocalEventsOff() { SetLocalEventsEnabled(m_previous); }
    CLocalEventsOff(const CLocalEventsOff&) = delete;
    CLocalEventsOff& operator=(const CLocalEventsOff&) = delete;

private:
    bool m_previous;
};

// Nothing while the switch is off or without an event object.
void ThrowLocalEvent(CEventInferface* events, std::int32_t eventNr);
// Raises ePropertyEventKyr7Vba for the object; the value travels as I2, I4, R8 or BSTR.
void ThrowLocalPropertyEvent(CEventInferface* events, std::string_view objectName,
                             std::int32_t propertyNr, std::int16_t value);
void ThrowLocalPropertyEvent(CEventInferface* events, std::string_view objectName,
                             std::int32_t propertyNr, std::int32_t value);
void ThrowLocalPropertyEvent(CEventInferface* events, std::string_view objectName,
                             std::int32_t propertyNr, double value);
void ThrowLocalPropertyEvent(CEventInferface* events, std::string_view objectName,
                             std::int32_t propertyNr, std::string_view value);

} // namespace kyr7vba
