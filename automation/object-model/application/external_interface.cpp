// The external entry object's members, its connection point and its place among the listeners.
#include <automation/object-model/application/external_interface.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/macro_entry_members.h>
#include <automation/object-model/root/kyr.h>

#include <platform/automation/class_registry.h>

namespace kyr7vba {

// Joins one client to the server: the object enrols itself as a listener, so queued system events
// come in through OnSystemEvent and OnPropertyEvent and go out to its own sink list. Client calls
// arrive through the dispatch map, which puts the shared macro members and this interface's own
// into one table. The listeners are given a bare pointer, so the destructor must take it back. The
// application may be null, and the methods here that call it check first.
CExternalInterface::CExternalInterface(std::shared_ptr<CKyr7VbaApp> application,
                                       platform::ComPtr<CKyr> root)
    : m_application(std::move(application)), m_root(std::move(root)) {
    platform::classRegistry().lockServer();
    if (m_application)
        (void)m_application->Listeners().AddExternalInterface(this);
}

CExternalInterface::~CExternalInterface() {
    // Leaves the listeners first, while the application is still held, then releases the client
    // event handler, whichever entry object set it.
    if (m_application) {
        (void)m_application->Listeners().RemoveExternalInterface(this);
        m_application->ReleaseClientEventHandler();
    }
    // The application reference goes before the server lock, so the server stays locked while this
    // object may still be the one ending the application.
    m_application.reset();
    platform::classRegistry().unlockServer();
}

void CExternalInterface::Cleanup() {
    if (!m_application)
        return;
    // Events go off before the projects close, so that events raised by the closing are not
    // queued.
    m_application->SetEventsEnabled(false);
    (void)m_application->CloseAllProjects();
}

std::int32_t
CExternalInterface::SetEventHandler(platform::ComPtr<platform::IDispatch> handler) const {
    // This check comes before the release, so a null handler leaves the one in place untouched.
    if (!handler)
        return 0;
    ReleaseEventHandler();
    if (!m_application)
        return 0;
    m_application->SetClientEventHandler(std::move(handler));
    return 1;
}

void CExternalInterface::ReleaseEventHandler() const {
    if (m_application)
        m_application->ReleaseClientEventHandler();
}

void CExternalInterface::SetParentWindowHandle(std::int32_t window) const {
    if (!m_application)
        return;
    m_application->SetHostWindow(window);
    // Zero still reaches the application but stops here: the data server hears only of a real
    // window, and only when its object is bound.
    if (window == 0 || !m_root)
        return;
    const CKyrOstra& dataServer = m_root->Links()->dataServer;
    if (dataServer.Ostra().IsBound())
        dataServer.SetParentWindowHandle(window);
}

std::uint32_t CExternalInterface::Advise(platform::ComPtr<platform::IDispatch> sink) {
    return m_sinks.advise(std::move(sink));
}

bool CExternalInterface::Unadvise(std::uint32_t cookie) {
    return m_sinks.unadvise(cookie);
}

void CExternalInterface::OnSystemEvent(std::int32_t& eventNr, platform::Variant& value) {
    // Every sink is called; one that fails only misses this event.
    (void)m_sinks.fire(EKyr7ApplicationEvents::SystemEvent.id, eventNr, value);
}

void CExternalInterface::OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                                         std::int32_t& propertyNr, platform::Variant& value) {
    (void)m_sinks.fire(EKyr7ApplicationEvents::FullSystemEvent.id, eventNr, std::string(objectName),
                       propertyNr, value);
}

const platform::DispatchMap& CExternalInterface::dispatchMap() {
    using I = IKyr7Application;
    using Self = CExternalInterface;
    // The lambda runs once, on the first call; it lets the entries be appended step by step
    // although the finished map is const.
    static const platform::DispatchMap map = [] {
        std::vector<platform::DispatchEntry> entries = MacroEntryMembers<I, Self>();
        entries.push_back(platform::bind<I::SetEventHandler>(
            [](Self& self, platform::ComPtr<platform::IDispatch> handler) {
                return self.SetEventHandler(std::move(handler));
            }));
        entries.push_back(
            platform::bind<I::ReleaseEventHandler>([](Self& self) { self.ReleaseEventHandler(); }));
        entries.push_back(platform::bind<I::SetParentWindowHandle>(
            [](Self& self, std::int32_t window) { self.SetParentWindowHandle(window); }));
        entries.push_back(DerivedInterfaceNameEntry());
        return platform::DispatchMap("IKyr7Application", platform::InterfaceRows(I::kRows),
                                     std::move(entries));
    }();
    return map;
}

} // namespace kyr7vba
