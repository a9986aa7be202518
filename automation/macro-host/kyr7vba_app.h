// The server's application object: the events switch, the hidden main frame, the listeners of
// queued events, the event object handed to the servers, the user interface's event handler
// and its main window. Made with Create() and held by counted reference: the event object, which
// peers may keep longer, reaches it only while it exists.
//
// Threads: EventsEnabled and PostSystemEvent may be used from any thread; everything else runs
// on the user-interface thread that owns the queue.
#pragma once

#include <automation/macro-host/vba_host_settings.h>
#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/events/event_inferface.h>
#include <automation/object-model/events/system_event_listener_list.h>
#include <automation/object-model/events/system_event_target.h>

#include <data-server/interface/iostra_interface.h>

#include <platform/sync/message_queue.h>

#include <array>
#include <atomic>
#include <memory>

namespace kyr7vba {

class CMainFrame;

// The user interface's event handler, called like the server's own event object.
struct ClientEventHandlerFace {
    static constexpr const char* kName = "IEventInferface";
    static constexpr std::array<const platform::MemberInfo*, 2> kRows{
        &ostra::IEventInferface::ThrowEvent, &ostra::IEventInferface::ThrowObjectPropertyChanged};
};

class CKyr7VbaApp final : public ISystemEventTarget {
public:
    static std::shared_ptr<CKyr7VbaApp> Create(platform::MessageQueue& queue = platform::uiQueue());
    ~CKyr7VbaApp() override;

    // Start: the registry helper and the host settings (loaded, with their start values
    // written). The default registry store unless another is given (tests).
    bool InitInstance(std::shared_ptr<platform::RegistryStore> store = nullptr);
    // End: no event is accepted or delivered any more, listeners and the user interface's
    // handler are let go, the settings are dropped.
    void ExitInstance();

    // The root's registry helper and the host settings; valid between InitInstance and
    // ExitInstance.
    const CTools* Tools() const { return m_tools.get(); }
    CVbaHostSettings* HostSettings() const { return m_hostSettings.get(); }

    bool EventsEnabled() const override { return m_eventsEnabled.load(); }
    void SetEventsEnabled(bool enabled) { m_eventsEnabled.store(enabled); }
    bool PostSystemEvent(std::unique_ptr<SystemEventRecord> record) override;

    CMainFrame& MainFrame() { return *m_mainFrame; }
    CSystemEventListenerList& Listeners() { return m_listeners; }
    // The event object the data server and the correlation module are given.
    const platform::ComPtr<CEventInferface>& EventObject() const { return m_eventObject; }

    // The first receiver of every event (the root's filter); null while there is no root.
    ISystemEventFilter* RootEventFilter() const { return m_rootFilter; }
    void SetRootEventFilter(ISystemEventFilter* filter) { m_rootFilter = filter; }

    void SetClientEventHandler(platform::ComPtr<platform::IDispatch> handler);
    void ReleaseClientEventHandler();
    // Calls the user interface's handler with the record, when one is set. A failing handler
    // throws (DispatchException), which ends the record's delivery.
    void CallClientEventHandler(SystemEventRecord& record) const;

    std::int32_t HostWindow() const { return m_hostWindow; }
    void SetHostWindow(std::int32_t window) { m_hostWindow = window; }

private:
    explicit CKyr7VbaApp(platform::MessageQueue& queue);

    std::atomic<bool> m_eventsEnabled{false};
    std::unique_ptr<CMainFrame> m_mainFrame;
    CSystemEventListenerList m_listeners;
    platform::ComPtr<CEventInferface> m_eventObject;
    CDispatchDriver<ClientEventHandlerFace> m_clientHandler;
    ISystemEventFilter* m_rootFilter = nullptr;
    std::int32_t m_hostWindow = 0;
    std::unique_ptr<CTools> m_tools;
    std::unique_ptr<CVbaHostSettings> m_hostSettings;
};

} // namespace kyr7vba
