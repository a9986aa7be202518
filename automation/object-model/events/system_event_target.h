// Where the event object files its records: the application, which knows whether events are
// accepted and owns the main frame that delivers them.
#pragma once

#include <automation/object-model/events/system_event_record.h>

#include <memory>

namespace kyr7vba {

class ISystemEventTarget {
public:
    virtual ~ISystemEventTarget() = default;
    // May be asked from any thread.
    virtual bool EventsEnabled() const = 0;
    // Hands the record to the main frame for later delivery; false (the record is freed) when
    // there is no main frame. May be called from any thread.
    virtual bool PostSystemEvent(std::unique_ptr<SystemEventRecord> record) = 0;
};

} // namespace kyr7vba
