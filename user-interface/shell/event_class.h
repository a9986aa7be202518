// EventClass: the program's receiver of the automation server's events: a sink connected to the
// connection point of the entry object "Kyr7Vba.Application", which the server calls with every
// system event (SystemEvent) and full system event (FullSystemEvent) it delivers. It passes each
// on to its target, the program's system-event dispatch; without a target the event is dropped.
//
// Lifetime: the entry object holds the sink while it is connected, so the connection ends only
// through Disconnect() (the quit does that), never by the last release of the program's own
// reference. User-interface thread only.
#pragma once

#include <platform/automation/dispatch_map.h>
#include <platform/automation/unknown.h>
#include <platform/automation/variant.h>

#include <cstdint>
#include <string>

namespace kyr710 {

// Who hears the events: the system-event dispatch.
class ISystemEventTarget {
public:
    virtual ~ISystemEventTarget() = default;
    virtual void OnSystemEvent(std::int32_t code, const platform::Variant& value) = 0;
    virtual void OnFullSystemEvent(std::int32_t code, const std::string& objectName,
                                   std::int32_t propertyCode, const platform::Variant& value) = 0;
};

class EventClass : public platform::DispatchObject<EventClass> {
public:
    explicit EventClass(ISystemEventTarget* target) : m_target(target) {}
    static const platform::DispatchMap& dispatchMap();

    // A sink connected to `application`'s connection point. Throws platform::DispatchException
    // (a run-time error) when the object is not set or has no such connection point.
    static platform::ComPtr<EventClass>
    Create(const platform::ComPtr<platform::IDispatch>& application, ISystemEventTarget* target);
    bool IsConnected() const { return m_cookie != 0; }
    void Disconnect();

private:
    void SystemEvent(std::int32_t code, const platform::Variant& value);
    void FullSystemEvent(std::int32_t code, const std::string& objectName,
                         std::int32_t propertyCode, const platform::Variant& value);

    ISystemEventTarget* m_target;
    platform::ComPtr<platform::IDispatch> m_source;
    std::uint32_t m_cookie = 0;
};

} // namespace kyr710
