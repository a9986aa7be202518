// The macro entry object's members.
#include <automation/macro-host/kyr7vba_application_object.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/macro_entry_members.h>

#include <platform/automation/class_registry.h>

namespace kyr7vba {

CKyr7VbaApplicationObject::CKyr7VbaApplicationObject(std::weak_ptr<CKyr7VbaApp> application)
    : m_application(std::move(application)) {
    platform::classRegistry().lockServer();
    m_locked = true;
}

CKyr7VbaApplicationObject::~CKyr7VbaApplicationObject() {
    ReleaseFromHost();
}

void CKyr7VbaApplicationObject::ReleaseFromHost() {
    if (!m_locked)
        return;
    m_locked = false;
    platform::classRegistry().unlockServer();
}

void CKyr7VbaApplicationObject::ThrowEvent(std::int32_t eventNr,
                                           const platform::Variant& param) const {
    if (const auto app = HostApplication())
        if (const auto& events = app->EventObject())
            events->ThrowEvent(eventNr, param);
}

void CKyr7VbaApplicationObject::CancelMacros() const {
    if (const auto app = HostApplication())
        app->CancelMacros();
}

const platform::DispatchMap& CKyr7VbaApplicationObject::dispatchMap() {
    using I = IApplication;
    using Self = CKyr7VbaApplicationObject;
    static const platform::DispatchMap map = [] {
        std::vector<platform::DispatchEntry> entries = MacroEntryMembers<I, Self>();
        entries.push_back(platform::bind<I::ThrowEvent>(
            [](Self& self, std::int32_t eventNr, const platform::Variant& param) {
                self.ThrowEvent(eventNr, param);
            }));
        entries.push_back(platform::bind<I::CancelMacros>([](Self& self) { self.CancelMacros(); }));
        return platform::DispatchMap("IApplication", platform::InterfaceRows(I::kRows),
                                     std::move(entries));
    }();
    return map;
}

} // namespace kyr7vba
