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

// Null stands both for an application that has gone and for one that has its events switched off.
// Otherwise the strong pointer keeps the application alive while the caller uses it.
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
    // Built on the first call and shared by every object of the class from then on.
    static const platform::DispatchMap map(
        "CEventInferface",
        {platform::bind<IEventInferface::ThrowEvent>(&CEventInferface::ThrowEvent),
         platform::bind<IEventInferface::ThrowObjectPropertyChanged>(
             &CEventInferface::ThrowObjectPropertyChanged)},
        ostra::kIEventInferfaceInterfaceId);
    return map;
}

void CEventInferface::ThrowEvent(std::int32_t eventNr, const platform::Variant& param) {
    File([&](SystemEventRecord& record) {
        record.kind = SystemEventKind::Plain;
        record.EventNr = eventNr;
        // The record outlives this call, so it takes the dereferenced value instead of relying on
        // the caller's variable. ObjectName and PropertyNr keep their defaults for a plain event.
        record.Param = param.deref();
    });
}

void CEventInferface::ThrowObjectPropertyChanged(std::int32_t eventNr,
                                                 const std::string& objectName,
                                                 std::int32_t propertyNr,
                                                 const platform::Variant& param) {
    File([&](SystemEventRecord& record) {
        record.kind = SystemEventKind::Property;
        record.EventNr = eventNr;
        record.ObjectName = CutEventObjectName(objectName);
        record.PropertyNr = propertyNr;
        record.Param = param.deref();
    });
}

// Both Throw methods end here and differ only in `fill`, which runs synchronously, so its lambda
// may capture the caller's arguments by reference.
void CEventInferface::File(const std::function<void(SystemEventRecord&)>& fill) {
    // Checked before anything is allocated, so a call that is to be forgotten never runs `fill`
    // and cannot fail for lack of memory.
    const auto app = AcceptingApplication(m_application);
    if (!app)
        return;
    std::unique_ptr<SystemEventRecord> record;
    // Covers the allocation as well as the string and variant copies inside `fill`. A half-filled
    // record is freed by its unique_ptr and never posted; exceptions other than bad_alloc pass
    // through unchanged.
    try {
        record = std::make_unique<SystemEventRecord>();
        fill(*record);
    } catch (const std::bad_alloc&) {
        throw platform::DispatchException(kOutOfMemoryCode, kOutOfMemoryText);
    }
    (void)app->PostSystemEvent(std::move(record));
}

} // namespace kyr7vba
