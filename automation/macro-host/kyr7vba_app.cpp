// The application object's event plumbing.
#include <automation/macro-host/kyr7vba_app.h>

#include <automation/macro-host/main_frame.h>

namespace kyr7vba {

std::shared_ptr<CKyr7VbaApp> CKyr7VbaApp::Create(platform::MessageQueue& queue) {
    std::shared_ptr<CKyr7VbaApp> app(new CKyr7VbaApp(queue));
    app->m_eventObject = platform::makeCom<CEventInferface>(
        std::weak_ptr<ISystemEventTarget>(std::static_pointer_cast<ISystemEventTarget>(app)));
    return app;
}

CKyr7VbaApp::CKyr7VbaApp(platform::MessageQueue& queue)
    : m_mainFrame(std::make_unique<CMainFrame>(*this, queue)) {}

CKyr7VbaApp::~CKyr7VbaApp() {
    m_eventsEnabled.store(false);
    m_listeners.Clear();
}

bool CKyr7VbaApp::InitInstance(std::shared_ptr<platform::RegistryStore> store) {
    m_tools = std::make_unique<CTools>(std::move(store));
    m_hostSettings = std::make_unique<CVbaHostSettings>(*m_tools);
    m_hostSettings->Start();
    return true;
}

void CKyr7VbaApp::ExitInstance() {
    m_eventsEnabled.store(false);
    m_listeners.Clear();
    m_clientHandler.ReleaseDispatch();
    m_hostSettings.reset();
    m_tools.reset();
}

bool CKyr7VbaApp::PostSystemEvent(std::unique_ptr<SystemEventRecord> record) {
    if (!m_mainFrame)
        return false;
    m_mainFrame->PostSystemEvent(std::move(record));
    return true;
}

void CKyr7VbaApp::SetClientEventHandler(platform::ComPtr<platform::IDispatch> handler) {
    m_clientHandler.AttachDispatch(std::move(handler));
}

void CKyr7VbaApp::ReleaseClientEventHandler() {
    m_clientHandler.ReleaseDispatch();
}

void CKyr7VbaApp::CallClientEventHandler(SystemEventRecord& record) const {
    if (!m_clientHandler.IsBound())
        return;
    if (record.kind == SystemEventKind::Plain)
        m_clientHandler.Call<ostra::IEventInferface::ThrowEvent>(record.EventNr, record.Param);
    else
        m_clientHandler.Call<ostra::IEventInferface::ThrowObjectPropertyChanged>(
            record.EventNr, record.ObjectName, record.PropertyNr, record.Param);
}

} // namespace kyr7vba
