// CDataServerApp: what exists once per loaded data server: the class factory of
// "Ostra.Document", the hidden main frame, the routing of message boxes from worker threads to
// the host's user-interface thread and the host's window.
//
// States: Loaded (the object exists, nothing else) --InitInstance--> Initialised (factory
// registered, main frame, error reporting routed here) --ExitInstance--> Loaded.
// Everything runs on the host's user-interface thread except the posting functions
// (PostErrorText, PostSessionNotification, DoMessageBox from a worker), which touch only the
// frame under m_frameLock.
#pragma once

#include <data-server/core/error_box_host.h>
#include <data-server/core/ostra_export.h>
#include <data-server/correlation/control/fcs_control_dialogs.h>
#include <data-server/session/roi_editor_host.h>

#include <platform/sync/message_queue.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace ostra {

class CMainFrame;
class CRecordingDocument;
class CSharedObjectThread;
class CPredefinedChannelColorTable;
class CSessionCommands;
class CSessionRootFactory;
class CFcsDocument;
class IFcsWindowManager;
class IDatabaseWindows;
class IRecordingWindowManager;
class ISessionStatusWindows;
class COstraSessionRoot;
struct RoutineModeMethodTexts;

// What the program that loads the data server gives it: its message dialog and its windows.
class IDataServerHost {
public:
    virtual ~IDataServerHost() = default;
    // Shows the data server's message dialog on the user-interface thread under `caption`
    // (empty: the program's name); the button id, 0 when no box could be shown.
    virtual int ShowMessageDialog(std::string_view text, unsigned type,
                                  std::string_view caption) = 0;
    // Whether a window handle names an existing window of the host.
    virtual bool IsWindow(std::int32_t handle) const = 0;
    // Shows "Remaining Operations..." for a job still running when its session ends, until the
    // job ends or the user cancels; true when it ended with OK. A host without the dialog has
    // nobody to ask: the job is waited for while it makes progress.
    virtual bool RunRemainingOperationsDialog(CSharedObjectThread& job);
    // Shows "Channel Colors" modally on a session's colour list; a host without it shows
    // nothing.
    virtual void EditChannelColors(CPredefinedChannelColorTable& /*colors*/) {}
    // The window manager of a new recording document of a session; a host without a display
    // gives none and the document stays without windows.
    virtual std::unique_ptr<IRecordingWindowManager> MakeRecordingWindowManager();
    // The window manager of a new correlation document; a host without a display gives none
    // and the document stays without windows.
    virtual std::unique_ptr<IFcsWindowManager> MakeFcsWindowManager(CFcsDocument& document);
    // The windows and file dialogs of a session's image database documents; a host without a
    // display gives none and the documents stay without windows.
    virtual std::unique_ptr<IDatabaseWindows> MakeDatabaseWindows();
    // The status windows of a session (see StatusWindowsMaker); a host without a display gives
    // none.
    virtual std::unique_ptr<ISessionStatusWindows>
    MakeStatusWindows(COstraSessionRoot& root, std::function<void()> visibilityChanged);
    // Gives a session's command executor the host's file dialogs; a host without a display
    // gives none, and the commands that need one fail.
    virtual void EquipSessionCommands(CSessionCommands& /*commands*/, COstraSessionRoot& /*root*/) {
    }
    // "Export to Routine Mode" on a new method's texts; false for Cancel, and from a host
    // without the dialog.
    virtual bool AskRoutineModeMethod(RoutineModeMethodTexts& /*texts*/) { return false; }
    // The region editor of a session; a host without a display gives none.
    virtual std::unique_ptr<IRoiEditorHost> MakeRoiEditor(COstraSessionRoot& /*root*/) {
        return nullptr;
    }
    // The windows of a session's correlation control; a host without a display gives none
    // (the control's dialogs then fail).
    virtual std::unique_ptr<IFcsControlDialogs> MakeFcsControlDialogs() { return nullptr; }
};

class OSTRA_EXPORT CDataServerApp final : public IErrorBoxHost {
public:
    CDataServerApp();
    ~CDataServerApp() override;
    CDataServerApp(const CDataServerApp&) = delete;
    CDataServerApp& operator=(const CDataServerApp&) = delete;

    // The process's application object.
    static CDataServerApp& Instance();

    // On the host's user-interface thread (the owner of `queue`). False when the class cannot
    // be registered; nothing is left behind then.
    bool InitInstance(IDataServerHost* host, platform::MessageQueue& queue = platform::uiQueue());
    int ExitInstance();
    bool IsInitialised() const { return m_factory != nullptr; }
    CSessionRootFactory* Factory() const { return m_factory.get(); }

    // Every message box of the data server. On a worker thread the box is shown on the
    // user-interface thread and the worker waits for the answer; it gets 0 at once when there
    // is no main frame, and 0 when the box was not taken up within the pick-up time (the
    // user-interface thread is not handling messages) or the frame went first.
    // An empty caption is the program's name.
    int DoMessageBox(std::string_view text, unsigned type, std::string_view caption = {});
    void SetMessageBoxPickupTimeout(std::int64_t milliseconds) { m_pickupTimeoutMs = milliseconds; }

    // A text for an OK box on the user-interface thread. Without a main frame the text waits
    // and is shown once a frame exists; texts still waiting at exit go to the problem log.
    void PostErrorText(std::string text);
    std::size_t WaitingErrorTextCount() const;
    // True when the notification was posted.
    bool PostSessionNotification(std::uint64_t sessionId);
    // From the frame: the session, if it is still alive, learns that its scan stopped.
    void OnSessionNotification(std::uint64_t sessionId);

    // The host window given by IOstra.SetParentWindowHandle: kept only when it names a window.
    void SetHostWindow(std::int32_t handle);
    std::int32_t GetHostParentWindow() const { return m_hostWindow; }

    // ---- IErrorBoxHost ----
    int ShowMessageBox(std::string_view text, std::string_view caption, unsigned type) override;
    bool HasMainFrame() const override;

private:
    bool IsMainThread() const;
    int AskFromWorker(std::string_view text, unsigned type, std::string_view caption);

    IDataServerHost* m_host = nullptr;
    platform::MessageQueue* m_queue = nullptr;
    std::unique_ptr<CSessionRootFactory> m_factory;
    std::unique_ptr<CErrorHostRegistration> m_errorHost;
    std::int32_t m_hostWindow = 0;
    std::int64_t m_pickupTimeoutMs = 60000;

    mutable std::mutex m_frameLock;
    std::unique_ptr<CMainFrame> m_frame;    // guarded by m_frameLock
    std::deque<std::string> m_waitingTexts; // guarded by m_frameLock
};

} // namespace ostra
