// The receivers of queued system events: listeners (modeless dialogs, external entry objects)
// and the filter that sees every event first and may consume it.
#pragma once

#include <platform/automation/variant.h>

#include <cstdint>
#include <string_view>

namespace kyr7vba {

class CSystemEventListener {
public:
    virtual ~CSystemEventListener() = default;
    // The base implementations ignore the event. A listener may throw: the listeners after it
    // then miss this event.
    virtual void OnSystemEvent(std::int32_t& eventNr, platform::Variant& value);
    virtual void OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                                 std::int32_t& propertyNr, platform::Variant& value);
};

// Sees every event before anybody else; true consumes it.
class ISystemEventFilter {
public:
    virtual ~ISystemEventFilter() = default;
    virtual bool OnSystemEvent(std::int32_t& eventNr, platform::Variant& value) = 0;
    virtual bool OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                                 std::int32_t& propertyNr, platform::Variant& value) = 0;
};

} // namespace kyr7vba
