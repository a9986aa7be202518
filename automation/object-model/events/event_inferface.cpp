// Filing events as queued records for the main frame.
#include <automation/object-model/events/event_inferface.h>

#include <data-server/interface/iostra_interface.h>

#include <platform/automation/hresult.h>

#include <new>

namespace kyr7vba {

namespace {
// The code and text a call fails with when its event cannot be copied.
constexpr platform::HResult kOutOfMemoryCode = 0xF023;
constexpr const char* kOutOfMemoryText = "Out of memory.";

std::shared_ptr<ISystemEventTarget>
AcceptingApplication(const std::weak_ptr<ISystemEventTarget>& application) {
    auto app = application.lock();
    return app && app->EventsEnabled() ? app : nullptr;
}
} // namespace

CEventInferface::CEventInferface(std::weak_ptr<ISystemEventTarget> application)
    : m_application(std::move(application)) {}

const platform::DispatchMap& CEventInferface::dispatchMap() {
    using ostra::IEventInferface;
    static const platform::DispatchMap map(
        "CEventInferface",
        {platform::bind<IEventInferface::ThrowEvent>(&CEventInferface::ThrowEvent),
         platform::bind<IEventInferface::ThrowObjectPropertyChanged>(
             &CEventInferface::ThrowObjectPropertyChanged)},
        ostra::kIEventInferfaceInterfaceId);
    return map;
}

void CEventInferface::File(std::unique_ptr<SystemEventRecord> record) {
    const auto app = AcceptingApplication(m_application);
    if (app)
        (void)app->PostSystemEvent(std::move(record));
}

void CEventInferface::ThrowEvent(std::int32_t eventNr, const platform::Variant& param) {
    if (!AcceptingApplication(m_application))
        return;
    try {
        auto record = std::make_unique<SystemEventRecord>();
        record->kind = SystemEventKind::Plain;
        record->EventNr = eventNr;
        record->Param = param.deref();
        File(std::move(record));
    } catch (const std::bad_alloc&) {
        throw platform::DispatchException(kOutOfMemoryCode, kOutOfMemoryText);
    }
}

void CEventInferface::ThrowObjectPropertyChanged(std::int32_t eventNr,
                                                 const std::string& objectName,
                                                 std::int32_t propertyNr,
                                                 const platform::Variant& param) {
    if (!AcceptingApplication(m_application))
        return;
    try {
        auto record = std::make_unique<SystemEventRecord>();
        record->kind = SystemEventKind::Property;
        record->EventNr = eventNr;
        record->ObjectName = CutEventObjectName(objectName);
        record->PropertyNr = propertyNr;
        record->Param = param.deref();
        File(std::move(record));
    } catch (const std::bad_alloc&) {
        throw platform::DispatchException(kOutOfMemoryCode, kOutOfMemoryText);
    }
}

} // namespace kyr7vba
