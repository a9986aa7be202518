// The event sink on the entry object's connection point.
#include <user-interface/shell/event_class.h>

#include <automation/interface/kyr7_application_rows.h>

#include <platform/automation/hresult.h>

namespace kyr710 {

// Connects a sink to the entry object and forwards the two events to the target. Create calls
// Advise and keeps the cookie, the server then calls the handlers bound in this map, and
// Disconnect hands the cookie back. A cookie of 0 means not connected, which both IsConnected and
// Disconnect rely on.
const platform::DispatchMap& EventClass::dispatchMap() {
    using E = kyr7vba::EKyr7ApplicationEvents;
    static const platform::DispatchMap map(
        "EventClass", {platform::bind<E::SystemEvent>(&EventClass::SystemEvent),
                       platform::bind<E::FullSystemEvent>(&EventClass::FullSystemEvent)});
    return map;
}

platform::ComPtr<EventClass>
EventClass::Create(const platform::ComPtr<platform::IDispatch>& application,
                   ISystemEventTarget* target) {
    auto* source = dynamic_cast<kyr7vba::IKyr7ApplicationEventSource*>(application.get());
    if (source == nullptr)
        throw platform::DispatchException(platform::E_NOINTERFACE,
                                          "the entry object has no event connection point");
    auto sink = platform::makeCom<EventClass>(target);
    sink->m_cookie = source->Advise(platform::ComPtr<platform::IDispatch>(sink));
    if (sink->m_cookie == 0)
        throw platform::DispatchException(platform::E_FAIL, "the event sink was not connected");
    // The source is kept only after a successful connection. From here the sink holds the entry
    // object too, a mutual hold that Disconnect has to break.
    sink->m_source = application;
    return sink;
}

void EventClass::Disconnect() {
    if (m_cookie == 0)
        return;
    const std::uint32_t cookie = m_cookie;
    // Cleared before Unadvise, so that a second Disconnect, even one made during that call,
    // returns at once.
    m_cookie = 0;
    // The source was checked when connecting; it is held until here.
    if (auto* source = dynamic_cast<kyr7vba::IKyr7ApplicationEventSource*>(m_source.get()))
        (void)source->Unadvise(cookie);
    // Released last, because `source` is a bare pointer into the object held here.
    m_source.reset();
}

void EventClass::SystemEvent(std::int32_t code, const platform::Variant& value) {
    if (m_target != nullptr)
        m_target->OnSystemEvent(code, value);
}

void EventClass::FullSystemEvent(std::int32_t code, const std::string& objectName,
                                 std::int32_t propertyCode, const platform::Variant& value) {
    if (m_target != nullptr)
        m_target->OnFullSystemEvent(code, objectName, propertyCode, value);
}

} // namespace kyr710
