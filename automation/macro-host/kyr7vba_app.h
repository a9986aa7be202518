// The server's application object: the events switch, the hidden main frame, the listeners of
// queued events, the event object handed to the servers, the user interface's event handler
// and its main window, and the open macro project documents with the operations on them that
// the entry objects call. Made with Create() and held by counted reference: the event object,
// which peers may keep longer, reaches it only while it exists.
//
// Threads: EventsEnabled and PostSystemEvent may be used from any thread; everything else runs
// on the user-interface thread that owns the queue.
#pragma once

#include <automation/macro-host/host_frame_window.h>
#include <automation/macro-host/kyr7vba_doc_template.h>
#include <automation/macro-host/macro_editor_link.h>
#include <automation/macro-host/macro_host_root.h>
#include <automation/macro-host/macro_request.h>
#include <automation/macro-host/project_stamps.h>
#include <automation/macro-host/server_macro_host.h>
#include <automation/macro-host/stop_macro_thread.h>
#include <automation/macro-host/vba_host_settings.h>
#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/common/server_ui.h>
#include <automation/object-model/events/event_inferface.h>
#include <automation/object-model/events/system_event_listener_list.h>
#include <automation/object-model/events/system_event_target.h>

#include <data-server/interface/iostra_interface.h>

#include <platform/sync/message_queue.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kyr7vba {

class CMainFrame;
class CMacroDialogModel;

// Shows the Macros dialog over the model, modal, and returns the button that closed it.
using MacroDialogRunner = std::function<int(CMacroDialogModel&)>;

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
    // written), and "Kyr7Vba.Project" registered when no other application of the process
    // serves it. The default registry store unless another is given (tests); without a user
    // interface every box is cancelled.
    bool InitInstance(std::shared_ptr<platform::RegistryStore> store = nullptr,
                      IServerUi* ui = nullptr);
    // End: no event is accepted or delivered any more, listeners and the user interface's
    // handler are let go, running code is stopped, the projects still open are closed without
    // a question, the settings are dropped.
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
    // Null: 0 and nothing changes. Otherwise the window owns the server's windows and is handed
    // to the data server; 1.
    std::int32_t SetHostWindow(std::int32_t window);

    // ---- what the application reaches around it ----
    // The root object above, while there is one (it installs itself).
    void SetRoot(IMacroHostRoot* root) { m_root = root; }
    IMacroHostRoot* Root() const { return m_root; }
    IServerUi& Ui() const { return *m_ui; }
    platform::MessageQueue& Queue() const { return m_queue; }
    // The host the projects' code runs on: the program's, else the server's own.
    platform::macro::MacroHost& MacroHost();
    void SetMacroHost(platform::macro::MacroHost* host) { m_macroHost = host; }
    CServerMacroHost& ServerMacroHost() { return m_serverMacroHost; }
    // Handles the windows' events (a program with windows installs it), so that they stay alive
    // while a macro runs; the queue is always served.
    void SetEventPump(std::function<void()> pump) { m_eventPump = std::move(pump); }
    void PumpEvents();
    ProjectStamps& Stamps() { return m_stamps; }
    // The framework's report of a file that failed: "Error - file '<name>' failed to read." (or
    // "to write."), with the reason on a line of its own.
    enum class FileErrorKind { Read, Write };
    void ReportFileError(FileErrorKind kind, std::string_view name, std::string_view reason) const;
    // A box captioned with the server's name, on top, owned by the host window.
    void ShowMessageBox(const char* text) const;
    // An unhandled error of a macro, shown; nothing for a run that was broken.
    void ReportRunError(const platform::Error& error) const;

    // ---- the macro project documents (user-interface thread) ----
    const CKyr7VbaDocTemplate& DocTemplate() const { return m_documents; }
    // The application as its documents hold it.
    std::weak_ptr<CKyr7VbaApp> Self() const { return m_self; }
    // ".kvb" is appended when the path lacks it; the path compares as an absolute path,
    // without regard to letter case.
    platform::ComPtr<CKyr7VbaDoc> FindProjectByPath(std::string_view path) const;
    platform::ComPtr<CKyr7VbaDoc> FindProjectByTitle(std::string_view title) const;
    // Zero-based, in opening order; null below 0 and from the count on.
    platform::ComPtr<CKyr7VbaDoc> ProjectAt(std::int32_t index) const;
    std::int32_t ProjectCount() const { return m_documents.Count(); }
    // An untitled project named "Kyr" and the local time as HHMMSS, marked modified, without a
    // path until it is saved.
    platform::ComPtr<CKyr7VbaDoc> NewProjectDocument(std::int16_t& success);
    // The open project of that path, else the file opened; null (success 0) for an empty path
    // or a file that is no project or did not open (the reason shown).
    platform::ComPtr<CKyr7VbaDoc> LoadProjectDocument(std::string_view path, std::int16_t& success);
    // The same as new project handles (CKyrVbaProjectInterface) for automation callers.
    platform::ComPtr<platform::IDispatch> NewProject(std::int16_t& success);
    platform::ComPtr<platform::IDispatch> LoadProject(std::string_view path, std::int16_t& success);
    // A handle on the open project of that title or position; null (success 0) when none.
    platform::ComPtr<platform::IDispatch> ProjectHandleByTitle(std::string_view title,
                                                               std::int16_t& success) const;
    platform::ComPtr<platform::IDispatch> ProjectHandleAt(std::int32_t index,
                                                          std::int16_t& success) const;
    // Closes the open project of that path without a question; 0 for an empty path, else 1.
    std::int32_t UnloadProject(std::string_view path);
    std::string ProjectTitleAt(std::int32_t index, std::int16_t& success) const;
    std::string ProjectPathAt(std::int32_t index, std::int16_t& success) const;
    // Cancels a recording and stops running code, then closes the projects from the last opened
    // to the first, asking about each modified one whether to save it. Each answer is final, so
    // that no later close asks again: No discards the edits, Yes saves them, and a save whose
    // prompt was cancelled says once that the project was not saved. Only a project whose file
    // could not be written (which was shown), or whose question was not answered Yes or No,
    // stays open with its edits: false then.
    bool CloseAllProjects();
    // Asks about a modified project whether to save it, then closes it; false when it stays open
    // (its save failed or was cancelled, or the question was not answered Yes or No).
    bool CloseProjectAsking(const platform::ComPtr<CKyr7VbaDoc>& document);
    // The question about a modified project at CloseAllProjects: true when the project may close
    // (No, Yes and saved, Yes and the prompt cancelled, which is told).
    bool AnswerSaveAtClose(CKyr7VbaDoc& document);
    // Closes one document (fires its Close) and takes it from the list.
    void CloseProject(const platform::ComPtr<CKyr7VbaDoc>& document);

    // ---- requests and recording ----
    // Posts the run of a macro of the project of that path (opened when it is not) or title;
    // 0 without a name, for a project that is not open or did not open, or a missing macro.
    std::int32_t RunMacro(std::string_view path, std::string_view macro);
    std::int32_t RunMacroByTitle(std::string_view title, std::string_view macro);
    // Posts a request to the main frame; false (and the request is freed) without one.
    bool PostToMainFrame(std::uint32_t message, std::uintptr_t wParam,
                         std::unique_ptr<MacroRequest> request);
    bool IsRecording() const;
    // Records a new macro into the open project of that title; 0 without a title or project.
    std::int32_t RecordStart(std::string_view title, std::string_view macro,
                             std::string_view description);
    // While a recording runs: posts its end (or cancel) and returns 1; else 0.
    std::int32_t RecordEnd(std::int16_t editNow);
    std::int32_t RecordCancel();
    // Asks the code of every project to stop at its next statement. 0.
    std::int32_t BreakMacros();
    // The Stop button's request, then every message waiting in the queue is handled, those
    // they post included, until none is left.
    void CancelMacros();
    // Posts the opening of the Macros dialog; false without a main frame.
    bool ShowMacroDialog();
    // The Macros dialog, modal, over the open projects, and what its closing button asks for;
    // the button, or 0 without a window to show it in.
    int RunMacroDialog();
    void SetMacroDialogRunner(MacroDialogRunner runner) { m_macroDialogRunner = std::move(runner); }
    void CloseToolDialogs();
    // Whether code of an open project runs.
    bool IsAnyProjectRunning() const;

    // ---- what the entry objects hand out ----
    // The object every project's code runs with as its application object (IApplication);
    // valid between InitInstance and ExitInstance.
    const platform::ComPtr<platform::IDispatch>& ApplicationObject() const {
        return m_applicationObject;
    }
    // The root object ("Kyr7"), and the correlation module's document; null without them.
    platform::ComPtr<platform::IDispatch> RootDispatch() const;
    platform::ComPtr<platform::IDispatch> FluctorDispatch() const;
    // The macro editor as macros reach it (VBE), and its window shown or hidden (ShowVBAEditor);
    // without an editor window the object answers as hidden and showing does nothing.
    platform::ComPtr<platform::IDispatch> EditorObject() const;
    // Showing it shows the host window too; hiding it hides the host window unless that shows
    // a project window.
    void ShowMacroEditor(bool show);
    // The macro editor: its window (a program with windows installs it), shown by the host.
    CMacroEditorLink& EditorLink() { return m_editorLink; }

    // ---- the Stop Macros window ----
    void SetStopWindowFactory(StopMacroWindowFactory factory) {
        m_stopThread.SetWindowFactory(std::move(factory));
    }
    // Every announced run and its end, as one pair.
    void MacroStarted() { m_stopThread.MacroStarted(m_hostWindow); }
    void MacroEnded() { m_stopThread.MacroEnded(); }
    void StopThreadCancel() { m_stopThread.Cancel(); }
    void StopThreadShutdown() { m_stopThread.Shutdown(); }
    const CStopMacroThread& StopThread() const { return m_stopThread; }
    // ---- the host window ----
    // Installed by a program with windows; it goes at ExitInstance, after the projects.
    void SetHostFrameWindow(std::unique_ptr<IHostFrameWindow> window);
    IHostFrameWindow* HostFrameWindow() const { return m_hostFrameWindow.get(); }
    // Shows the host window, when there is one.
    void ShowHostFrame() const;
    // The macro editor went (hidden by the program or closed by a person): the host window,
    // which came with it, goes too unless it shows a project window.
    void OnMacroEditorHidden() const;

    // What a close of the hidden main frame finishes with, once no code runs any more.
    void SetFrameClosedHandler(std::function<void()> closed) { m_frameClosed = std::move(closed); }
    void OnFrameClosed() const {
        if (m_frameClosed)
            m_frameClosed();
    }

private:
    explicit CKyr7VbaApp(platform::MessageQueue& queue);
    // Adds the document to the list and opens or creates it; taken out again when that fails.
    platform::ComPtr<CKyr7VbaDoc> OpenDocumentFile(std::string_view path);
    // "Kyr7Vba.Project", "Kyr7Vba.Root" and the project handle's class, when no other
    // application of the process serves them.
    void RegisterClasses();
    void RevokeClasses();

    std::atomic<bool> m_eventsEnabled{false};
    std::unique_ptr<CMainFrame> m_mainFrame;
    CSystemEventListenerList m_listeners;
    platform::ComPtr<CEventInferface> m_eventObject;
    CDispatchDriver<ClientEventHandlerFace> m_clientHandler;
    ISystemEventFilter* m_rootFilter = nullptr;
    std::int32_t m_hostWindow = 0;
    std::unique_ptr<CTools> m_tools;
    std::unique_ptr<CVbaHostSettings> m_hostSettings;
    platform::MessageQueue& m_queue;
    IServerUi* m_ui;
    IMacroHostRoot* m_root = nullptr;
    CServerMacroHost m_serverMacroHost{*this};
    platform::macro::MacroHost* m_macroHost = nullptr;
    std::function<void()> m_eventPump;
    ProjectStamps m_stamps;
    CKyr7VbaDocTemplate m_documents;
    std::vector<std::string> m_registeredClasses;
    std::weak_ptr<CKyr7VbaApp> m_self;
    CStopMacroThread m_stopThread{[this] { (void)BreakMacros(); }};
    platform::ComPtr<platform::IDispatch> m_applicationObject;
    CMacroEditorLink m_editorLink;
    std::function<void()> m_frameClosed;
    MacroDialogRunner m_macroDialogRunner;
    std::unique_ptr<IHostFrameWindow> m_hostFrameWindow;
};

} // namespace kyr7vba
