// The application object's start and end, its event plumbing and what it offers its documents.
#include <automation/macro-host/kyr7vba_app.h>

#include <automation/macro-host/kyr7vba_application_object.h>
#include <automation/macro-host/kyr_vba_project_interface.h>
#include <automation/macro-host/main_frame.h>
#include <automation/object-model/common/server_functions.h>

#include <platform/automation/class_registry.h>
#include <platform/macro/run_error.h>

namespace kyr7vba {

namespace {

// Where nobody answers: every box is cancelled.
class NoPersonUi final : public IServerUi {
public:
    void ShowTimedWindow(const std::string&, std::int32_t, std::string_view) override {}
    void Beep(unsigned) override {}
    int MessageBox(const std::string&, const std::string&, unsigned, std::int32_t) override {
        return 2; // IDCANCEL
    }
};

// The single instance lives in a function-local static, so its address stays valid from first use
// to the end of the process. m_ui points here before InitInstance, after ExitInstance and when no
// user interface is given, which is why Ui() and ShowMessageBox can dereference it without a null
// test.
IServerUi& NoPerson() {
    static NoPersonUi ui;
    return ui;
}

constexpr const char* kApplicationTitle = "Kyr7Vba";

} // namespace

// Construction takes two steps because a weak reference to the object needs the shared_ptr to
// exist first. The event object gets only a weak reference: the application owns it, so a counted
// one would form a cycle and the destructor would not run.
std::shared_ptr<CKyr7VbaApp> CKyr7VbaApp::Create(platform::MessageQueue& queue) {
    std::shared_ptr<CKyr7VbaApp> app(new CKyr7VbaApp(queue));
    app->m_self = app;
    app->m_eventObject = platform::makeCom<CEventInferface>(
        std::weak_ptr<ISystemEventTarget>(std::static_pointer_cast<ISystemEventTarget>(app)));
    return app;
}

// The frame receives *this before the members declared after m_mainFrame, such as m_queue and
// m_ui, are built. Its constructor may keep the reference but must not use those members through
// it.
CKyr7VbaApp::CKyr7VbaApp(platform::MessageQueue& queue)
    : m_mainFrame(std::make_unique<CMainFrame>(*this, queue)), m_queue(queue), m_ui(&NoPerson()) {}

// Covers an application dropped without ExitInstance. After ExitInstance the list of registered
// classes is already empty and nothing is revoked twice.
CKyr7VbaApp::~CKyr7VbaApp() {
    m_eventsEnabled.store(false);
    m_listeners.Clear();
    RevokeClasses();
}

void CKyr7VbaApp::RegisterClasses() {
    // One application serves the classes; a second one in the process (tests) goes without.
    if (!m_registeredClasses.empty() ||
        platform::classRegistry().isAvailable(kKyr7VbaProjectProgId))
        return;
    using Made = platform::Expected<platform::ComPtr<platform::IUnknown>>;
    // Each factory that needs the application captures a weak copy of m_self, so a registered
    // class does not keep the application alive.
    const struct {
        const char* progId;
        const char* classId;
        platform::ClassFactory factory;
    } classes[] = {
        {kKyr7VbaProjectProgId, kKyr7VbaDocClassId,
         [weak = m_self]() -> Made {
             const auto app = weak.lock();
             std::int16_t success = 0;
             // An expired application and a failed project creation both give a null document, so
             // both end in the one E_FAIL below.
             auto document = app ? app->NewProjectDocument(success) : nullptr;
             if (!document)
                 return platform::automationError(platform::E_FAIL, "No macro project can be made");
             return platform::ComPtr<platform::IUnknown>(document);
         }},
        // One server serves every object of the class.
        {kKyr7VbaRootProgId, kApplicationClassId,
         [weak = m_self]() -> Made {
             return platform::ComPtr<platform::IUnknown>(
                 platform::makeCom<CKyr7VbaApplicationObject>(weak));
         }},
        // A handle made this way is bound to no project.
        {kKyr7VbaProjectHandleProgId, kKyr7VbaProjectClassId,
         []() -> Made {
             return platform::ComPtr<platform::IUnknown>(
                 platform::makeCom<CKyrVbaProjectInterface>());
         }},
    };
    // A class is remembered only when its registration succeeded, so RevokeClasses takes back just
    // what this object registered. One failure does not stop the others.
    for (const auto& c : classes)
        if (platform::classRegistry()
                .registerClass(c.progId, c.classId, platform::Instancing::MultipleUse, c.factory)
                .ok())
            m_registeredClasses.emplace_back(c.progId);
}

void CKyr7VbaApp::RevokeClasses() {
    for (const std::string& progId : m_registeredClasses)
        (void)platform::classRegistry().revokeClass(progId);
    // Emptying the list makes a repeated call harmless and lets RegisterClasses, which returns
    // early on a non-empty list, work again.
    m_registeredClasses.clear();
}

bool CKyr7VbaApp::InitInstance(std::shared_ptr<platform::RegistryStore> store, IServerUi* ui) {
    m_ui = ui != nullptr ? ui : &NoPerson();
    m_tools = std::make_unique<CTools>(std::move(store));
    // The settings are built on a reference to *m_tools, so the helper must exist first;
    // ExitInstance resets the two in the opposite order.
    m_hostSettings = std::make_unique<CVbaHostSettings>(*m_tools);
    m_hostSettings->Start();
    RegisterClasses();
    // The projects' application object; the host's reference does not keep the server.
    auto applicationObject = platform::makeCom<CKyr7VbaApplicationObject>(m_self);
    applicationObject->ReleaseFromHost();
    m_applicationObject = platform::ComPtr<platform::IDispatch>(applicationObject);
    return true;
}

// The order matters: events are switched off and running code is asked to stop before the projects
// close, and the frame window goes only after the projects whose windows it holds. The user
// interface is replaced last, so boxes raised during the closing still reach the caller's one.
void CKyr7VbaApp::ExitInstance() {
    m_eventsEnabled.store(false);
    (void)BreakMacros();
    m_editorLink.Close();
    // Walks a copy of the list, since CloseProject takes each document out of the list itself.
    for (const auto& document : m_documents.Snapshot())
        CloseProject(document);
    StopThreadShutdown();
    m_hostFrameWindow.reset();
    m_macroDialogRunner = nullptr;
    m_listeners.Clear();
    m_clientHandler.ReleaseDispatch();
    RevokeClasses();
    m_applicationObject.reset();
    m_hostSettings.reset();
    m_tools.reset();
    m_ui = &NoPerson();
}

// Takes ownership of the record in both cases: it passes to the frame, or is freed on return when
// the result is false. The events switch is not consulted here.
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
    // Every kind other than Plain is sent as a property change, so a new kind with other arguments
    // needs a branch of its own.
    if (record.kind == SystemEventKind::Plain)
        m_clientHandler.Call<ostra::IEventInferface::ThrowEvent>(record.EventNr, record.Param);
    else
        m_clientHandler.Call<ostra::IEventInferface::ThrowObjectPropertyChanged>(
            record.EventNr, record.ObjectName, record.PropertyNr, record.Param);
}

std::int32_t CKyr7VbaApp::SetHostWindow(std::int32_t window) {
    if (window == 0)
        return 0;
    m_hostWindow = window;
    if (m_hostFrameWindow)
        m_hostFrameWindow->SetOwner(window);
    if (m_root != nullptr)
        m_root->SetDataServerParentWindow(window);
    return 1;
}

void CKyr7VbaApp::SetHostFrameWindow(std::unique_ptr<IHostFrameWindow> window) {
    m_hostFrameWindow = std::move(window);
    // Covers a host window that was set before the frame window was installed; SetHostWindow
    // covers the opposite order.
    if (m_hostFrameWindow && m_hostWindow != 0)
        m_hostFrameWindow->SetOwner(m_hostWindow);
}

void CKyr7VbaApp::ShowHostFrame() const {
    if (m_hostFrameWindow)
        m_hostFrameWindow->Show();
}

void CKyr7VbaApp::ShowMacroEditor(bool show) {
    if (show)
        ShowHostFrame();
    m_editorLink.ShowEditor(show);
    if (!show)
        OnMacroEditorHidden();
}

void CKyr7VbaApp::OnMacroEditorHidden() const {
    if (m_hostFrameWindow)
        m_hostFrameWindow->HideUnlessShowingProjects();
}

// Chosen anew on each call, so SetMacroHost(nullptr) returns to the server's own host. The
// installed host is a plain pointer that is not owned and must outlive its use here.
platform::macro::MacroHost& CKyr7VbaApp::MacroHost() {
    if (m_macroHost != nullptr)
        return *m_macroHost;
    return m_serverMacroHost;
}

void CKyr7VbaApp::PumpEvents() {
    (void)m_queue.processPending();
    if (m_eventPump)
        m_eventPump();
}

void CKyr7VbaApp::ReportFileError(FileErrorKind kind, std::string_view name,
                                  std::string_view reason) const {
    // For example, Read with the name "a.kvb" and the reason "Disk error" gives "Error - file
    // 'a.kvb' failed to read.", a line break and "Disk error". With an empty reason the text ends
    // at the full stop.
    std::string text = "Error - file '" + std::string(name) +
                       (kind == FileErrorKind::Read ? "' failed to read." : "' failed to write.");
    if (!reason.empty())
        text += "\n" + std::string(reason);
    ShowMessageBox(text.c_str());
}

void CKyr7VbaApp::ShowMessageBox(const char* text) const {
    (void)ShowMessage(*m_ui, text, kApplicationTitle, 0, m_hostWindow);
}

void CKyr7VbaApp::ReportRunError(const platform::Error& error) const {
    if (error.code != platform::macro::kExecutionInterrupted)
        ShowMessageBox(error.message.c_str());
}

} // namespace kyr7vba
