// The server's event object: the IEventInferface that the data server, the correlation module
// and the server's own objects call. Each call becomes a queued record that the main frame
// delivers later on the user-interface thread, so that no receiver runs inside the caller's
// call. It holds the application weakly: a peer may keep the object after the application has
// gone, and its calls are then forgotten.
#pragma once

#include <automation/object-model/events/system_event_target.h>

#include <platform/automation/dispatch_map.h>

#include <functional>
#include <memory>

namespace kyr7vba {

class CEventInferface : public platform::DispatchObject<CEventInferface> {
public:
    explicit CEventInferface(std::weak_ptr<ISystemEventTarget> application);

    static const platform::DispatchMap& dispatchMap();

    // Without application, or while it accepts no events, a call returns and is forgotten.
    // Thread-safe: a call only copies and posts.
    void ThrowEvent(std::int32_t eventNr, const platform::Variant& param);
    void ThrowObjectPropertyChanged(std::int32_t eventNr, const std::string& objectName,
                                    std::int32_t propertyNr, const platform::Variant& param);

private:
    // Fills a new record and posts it, when the application accepts events.
    void File(const std::function<void(SystemEventRecord&)>& fill);

    std::weak_ptr<ISystemEventTarget> m_application;
};

} // namespace kyr7vba
