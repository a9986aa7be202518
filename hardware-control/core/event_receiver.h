// What event delivery needs of a client document: its events-off flag and its sink.
#pragma once

#include <platform/automation/dispatch.h>

namespace mavik {

// Implemented by the automation document. Called on the user-interface thread only.
class IEventReceiver {
public:
    virtual ~IEventReceiver() = default;
    // Set from construction; cleared while the document's own boot in mode 1 or 2 holds.
    virtual bool AreEventsOff() const = 0;
    // The sink the client passed to bOleSetEventHandler, or null.
    virtual platform::ComPtr<platform::IDispatch> GetEventSink() const = 0;
};

} // namespace mavik
