// CEventInferface: the event handler a connected session registers with the hardware control
// program. The hardware program calls it (on this process's user-interface thread) and it
// hands each call to its session's event pipe unchanged.
#pragma once

#include <data-server/core/app_lock.h>
#include <data-server/session/event_pipe.h>

#include <platform/automation/dispatch_map.h>

#include <string>

namespace ostra {

// Lifetime: the hardware program may hold the object after its session let it go (a call may
// even be under way). The session detaches it first; a detached object takes calls and drops
// them. It holds an application lock while it exists.
class CEventInferface final : public platform::DispatchObject<CEventInferface> {
public:
    static const platform::DispatchMap& dispatchMap();

    // The session's event pipe, or null to detach. User-interface thread only.
    void SetPeer(IEventPipe* peer) { m_peer = peer; }
    bool IsAttached() const { return m_peer != nullptr; }

    void ThrowEvent(std::int32_t eventNumber, const platform::Variant& data);
    void ThrowObjectPropertyChanged(std::int32_t eventNumber, std::string objectName,
                                    std::int32_t propertyNumber, const platform::Variant& data);

private:
    CAppLock m_lock;
    IEventPipe* m_peer = nullptr;
};

} // namespace ostra
