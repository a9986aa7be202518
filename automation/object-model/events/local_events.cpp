// The switch of the server's own events and their raising.
#include <automation/object-model/events/local_events.h>

#include <atomic>

namespace kyr7vba {

namespace {
// Being a local static, the flag is initialised on first use, so it is ready even for a call made
// during the start-up of another source file. It is atomic because threads may read it while
// another sets it.
std::atomic<bool>& LocalSwitch() {
    static std::atomic<bool> enabled{true};
    return enabled;
}

// The common end of the four overloads. The name is copied into a string only after the checks, so
// a silenced event costs no copy of it.
void RaiseProperty(CEventInferface* events, std::string_view objectName, std::int32_t propertyNr,
                   const platform::Variant& value) {
    if (!events || !LocalEventsEnabled())
        return;
    events->ThrowObjectPropertyChanged(enumPropertyEvent::ePropertyEventKyr7Vba,
                                       std::string(objectName), propertyNr, value);
}
} // namespace

bool LocalEventsEnabled() {
    return LocalSwitch().load();
}

// One flag for the whole process, not a counter. Nested CLocalEventsOff objects work because each
// restores what it found: the outer saves true, the inner saves false and puts false back, then
// the outer restores true.
void SetLocalEventsEnabled(bool enabled) {
    LocalSwitch().store(enabled);
}

void ThrowLocalEvent(CEventInferface* events, std::int32_t eventNr) {
    if (!events || !LocalEventsEnabled())
        return;
    events->ThrowEvent(eventNr, platform::Variant());
}

void ThrowLocalPropertyEvent(CEventInferface* events, std::string_view objectName,
                             std::int32_t propertyNr, std::int16_t value) {
    // The overload chosen by the argument's type fixes the variant's type, so changing a caller's
    // variable from 16 to 32 bits also changes what receivers get.
    RaiseProperty(events, objectName, propertyNr, platform::Variant(value));
}
void ThrowLocalPropertyEvent(CEventInferface* events, std::string_view objectName,
                             std::int32_t propertyNr, std::int32_t value) {
    RaiseProperty(events, objectName, propertyNr, platform::Variant(value));
}
void ThrowLocalPropertyEvent(CEventInferface* events, std::string_view objectName,
                             std::int32_t propertyNr, double value) {
    RaiseProperty(events, objectName, propertyNr, platform::Variant(value));
}
void ThrowLocalPropertyEvent(CEventInferface* events, std::string_view objectName,
                             std::int32_t propertyNr, std::string_view value) {
    RaiseProperty(events, objectName, propertyNr, platform::Variant(value));
}

} // namespace kyr7vba
