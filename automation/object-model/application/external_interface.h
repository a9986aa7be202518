// CExternalInterface: the external entry object "Kyr7Vba.Application", the one object that a
// program outside the server creates by name. It hands out the root, keeps the user interface's
// event handler (one per server, whichever entry object set it) and passes every queued system
// event to the sinks connected to its connection point, in connection order; a failing sink
// does not stop the others.
//
// Lifetime: enrolled in the application's external-interface listeners and holding the server
// lock from construction to destruction; the last release switches the application's events
// off, so nothing more is queued, and closes the macro projects, asking about modified ones.
// User-interface thread only.
#pragma once

#include <automation/interface/kyr7_application_rows.h>
#include <automation/object-model/common/kyr_interface.h>
#include <automation/object-model/events/system_event_listener.h>

#include <platform/automation/event_sink.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kyr7vba {

class CKyr;
class CKyr7VbaApp;

class CExternalInterface final : public CKyrInterface<CExternalInterface>,
                                 public CSystemEventListener,
                                 public IKyr7ApplicationEventSource {
public:
    CExternalInterface(std::shared_ptr<CKyr7VbaApp> application, platform::ComPtr<CKyr> root);
    ~CExternalInterface() override;
    static const platform::DispatchMap& dispatchMap();

    // The application whose projects and macros the shared members reach; null after
    // destruction began.
    std::shared_ptr<CKyr7VbaApp> HostApplication() const { return m_application; }
    // 1 when the handler became the user interface's; 0 for a null handler or without the
    // application (the previous handler is released all the same).
    std::int32_t SetEventHandler(platform::ComPtr<platform::IDispatch> handler) const;
    void ReleaseEventHandler() const;
    // The owner of the server's message boxes, passed on to a connected data server.
    void SetParentWindowHandle(std::int32_t window) const;

    std::uint32_t Advise(platform::ComPtr<platform::IDispatch> sink) override;
    bool Unadvise(std::uint32_t cookie) override;

    void OnSystemEvent(std::int32_t& eventNr, platform::Variant& value) override;
    void OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                         std::int32_t& propertyNr, platform::Variant& value) override;

protected:
    void Cleanup() override;

private:
    std::shared_ptr<CKyr7VbaApp> m_application;
    platform::ComPtr<CKyr> m_root;
    platform::EventSinkList m_sinks;
};

} // namespace kyr7vba
