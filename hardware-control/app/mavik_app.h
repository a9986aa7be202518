// The application: start as a local automation server or by hand, the documents opened by hand
// with their windows, event delivery, and the end of the program.
#pragma once

#include <hardware-control/app/mavik_doc.h>

#include <platform/automation/unknown.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;

namespace platform {
class StopSignals;
}
namespace platform::remote {
class LocalServer;
}

namespace mavik {

class CErrorLogDialog;
class CMainFrame;
class CMainFrameEvents;
class CLaserNoticeWindows;
class CProgramDialogs;
class CSpectraDlg;

// How the program was started.
struct StartOptions {
    enum class Kind {
        Register, // exactly "/register": write the server's registration and end
        Embedded, // "-Embedding", "/Embedding", "-Automation", "/Automation": serve, no window
        Shell,    // by hand: the main window with one new document
    };
    Kind kind = Kind::Shell;
    // "-bootdummy" or "/bootdummy": the new document runs "Boot Dummy" once the window is up.
    bool bootDummy = false;
};

// The words of the command line (without the program name).
StartOptions ParseCommandLine(const std::vector<std::string>& arguments);

// Classes a build of the program serves besides "Mavik.Document" (test builds add probes).
using ClassRegistration = std::function<platform::Status(platform::remote::LocalServer&)>;

// The whole program: command line, Qt application, start sequence and event loop.
int MavikMain(int argc, char** argv, const ClassRegistration& extraClasses = {});

// One per process, on the user-interface thread, after the Qt application exists.
//
// The program ends when no document and no application lock remain: under "-Embedding" once
// the last client released its document (or none came within the start grace); by hand once
// the main window is closed and no client holds a document (until then it serves them hidden).
class CMavikApp {
public:
    explicit CMavikApp(ClassRegistration extraClasses = {});
    ~CMavikApp();
    CMavikApp(const CMavikApp&) = delete;
    CMavikApp& operator=(const CMavikApp&) = delete;

    // The start sequence. Returns the exit code when the program ends at once ("/register",
    // a failure), or -1 when the event loop is to run.
    int InitInstance(const StartOptions& options, const std::string& executable);
    // "/register": writes the registration of "Mavik.Document" with `executable` and returns
    // the exit code. Needs no window system.
    static int RegisterServer(const std::string& executable,
                              const ClassRegistration& extraClasses = {});

    // ---- commands ----
    // A new document opened by hand, with its child frame and view; the program holds it until
    // its window is closed.
    CMavikDoc* OnFileNew();
    void OnFileOpen();
    void OnAppAbout();
    void OnSpectra();
    void OnAppExit();
    // SIGINT or SIGTERM: File/Exit, and then the tree shuts down and the program ends even
    // while clients still hold documents.
    void OnStopSignal();

    CMainFrame& MainFrame() const { return *m_mainFrame; }
    CMainFrameEvents& Events() const { return *m_events; }
    CErrorLogDialog& ErrorLog() const { return *m_errorLog; }
    // The "Spectra" window, null until first used.
    CSpectraDlg* Spectra() const { return m_spectra; }

    // How long an embedded server waits for its first client.
    static constexpr int kStartGraceMs = 60000;

private:
    void closeWindowsOf(CMavikDoc& document);
    void releaseUserDocument(CMavikDoc* document);
    // The document windows, the main frame and the Spectra window go (the frame only hides).
    void closeUserWindows();
    void onMainFrameClose();
    void quitWhenIdle();
    void releaseUserControl();

    ClassRegistration m_extraClasses;
    std::unique_ptr<CMainFrameEvents> m_events;
    std::unique_ptr<CErrorLogDialog> m_errorLog;
    CMainFrame* m_mainFrame = nullptr; // owned here, deleted in the destructor
    std::unique_ptr<CProgramDialogs> m_dialogs;
    std::unique_ptr<CLaserNoticeWindows> m_laserNotices;
    std::unique_ptr<platform::remote::LocalServer> m_server;
    CSpectraDlg* m_spectra = nullptr; // child of the main frame
    std::vector<platform::ComPtr<CMavikDoc>> m_userDocuments;
    bool m_userControl = false; // the application lock of a start by hand
    QTimer* m_startGrace = nullptr;
    std::unique_ptr<platform::StopSignals> m_stopSignals;
};

} // namespace mavik
