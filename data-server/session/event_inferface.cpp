// The hardware event object of a session.
#include <data-server/session/event_inferface.h>

#include <data-server/interface/iostra_interface.h>

namespace ostra {

// Automation calls are matched to the two Throw methods through this map, built once on the first
// call and shared by all instances. Each method forwards its arguments to m_peer, or does nothing
// once the session has detached it.
const platform::DispatchMap& CEventInferface::dispatchMap() {
    static const platform::DispatchMap map(
        "IEventInferface",
        {platform::bind<IEventInferface::ThrowEvent>(&CEventInferface::ThrowEvent),
         platform::bind<IEventInferface::ThrowObjectPropertyChanged>(
             &CEventInferface::ThrowObjectPropertyChanged)},
        kIEventInferfaceInterfaceId);
    return map;
}

void CEventInferface::ThrowEvent(std::int32_t eventNumber, const platform::Variant& data) {
    // The session may let this object go while its client handles the event.
    const platform::ComPtr<CEventInferface> self(this);
    if (m_peer)
        m_peer->FireEventVariant(eventNumber, data);
}

void CEventInferface::ThrowObjectPropertyChanged(std::int32_t eventNumber, std::string objectName,
                                                 std::int32_t propertyNumber,
                                                 const platform::Variant& data) {
    // The reference keeps this object alive until the relay returns, even if the session releases
    // it meanwhile.
    const platform::ComPtr<CEventInferface> self(this);
    if (m_peer)
        m_peer->FirePropertyChanged(eventNumber, objectName, propertyNumber, data);
}

} // namespace ostra
