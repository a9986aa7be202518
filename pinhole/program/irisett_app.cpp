// The start and end of irisett.
#include <pinhole/program/irisett_app.h>

#include <pinhole/program/interface/irisett_interface.h>
#include <pinhole/program/shell/doc.h>
#include <pinhole/program/shell/ui/main_frame.h>
#include <pinhole/program/shell/ui/main_view.h>

#include <pinhole/engine/adjust_host.h>

#include <data-server/interface/iostra_interface.h>
#include <data-server/module/data_server_app.h>
#include <data-server/module/data_server_exports.h>

#include <hardware-control/interface/mavik_interface.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/remote/local_server.h>
#include <platform/automation/remote/server_registration.h>
#include <platform/base/strings.h>
#include <platform/ui/application.h>
#include <platform/ui/message_box.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/stop_signals.h>

#include <QApplication>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

extern char** environ;

namespace irisett {

namespace {

constexpr const char* kProgram = "irisett";
constexpr const char* kDocumentTitle = "Irisett";
constexpr const char* kHardwareProgram = "mavik";
// How long a server started for a client waits for its first object.
constexpr std::int64_t kStartGraceMs = 60000;

// "Irisett.Document": no members.
class CIrisettDocument : public platform::DispatchObject<CIrisettDocument> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(IIrisett::kName, IIrisett::kRows,
                                               std::vector<platform::DispatchEntry>{});
        return map;
    }
};

platform::Status RegisterDocumentClass(platform::remote::LocalServer& server) {
    return server.registerClass(
        kIrisettDocumentProgId, kIrisettDocumentClassId, platform::Instancing::MultipleUse,
        [] { return platform::ComPtr<platform::IUnknown>(platform::makeCom<CIrisettDocument>()); });
}

std::filesystem::path ExecutablePath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// The hardware control program beside this one registers itself ("/register") when the store
// names none that exists: the data server starts it through its registration.
void RegisterHardwareProgram(const std::filesystem::path& folder) {
    const auto entry = platform::remote::findLocalServer(mavik::kMavikDocumentProgId);
    if (entry && IsFile(entry->executable))
        return;
    std::string program = (folder / kHardwareProgram).string();
    if (!IsFile(program)) {
        std::fprintf(stderr, "%s: %s is missing\n", kProgram, program.c_str());
        return;
    }
    std::string option = "/register";
    char* arguments[] = {program.data(), option.data(), nullptr};
    pid_t pid = 0;
    if (const int error =
            ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments, environ);
        error != 0) {
        std::fprintf(stderr, "%s: %s cannot be started: %s\n", kProgram, program.c_str(),
                     std::strerror(error));
        return;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s: %s /register failed\n", kProgram, program.c_str());
}

// The data server lives in this process; a store without its class gets it, naming this
// program, so that the engine finds the class where it looks for it.
void RegisterDataServer() {
    if (!platform::remote::registeredClassId(ostra::kOstraDocumentProgId))
        (void)ostra::DllRegisterServer();
}

// The data server's boxes as the program's message boxes; it opens no windows here.
class DataServerHost : public ostra::IDataServerHost {
public:
    int ShowMessageDialog(std::string_view text, unsigned type, std::string_view caption) override {
        return platform::messageBox(text, caption.empty() ? kDocumentTitle : caption, type,
                                    QApplication::activeWindow());
    }
    bool IsWindow(std::int32_t) const override { return false; }
};

// The events of the window, handed out by the adjustment's long loops.
class WindowAdjustHost : public pinhole::IAdjustHost {
public:
    void Warn(std::string_view text) override {
        (void)platform::messageBox(text, pinhole::kAdjustCaption,
                                   platform::MB_OK | platform::MB_ICONWARNING,
                                   QApplication::activeWindow());
    }
    bool AskYesNo(std::string_view text, std::string_view caption) override {
        return platform::messageBox(text, caption, platform::MB_YESNO | platform::MB_ICONERROR,
                                    QApplication::activeWindow()) == platform::IDYES;
    }
    void Beep() override { QApplication::beep(); }
    void PumpEvents() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    bool EscapePressed() override { return false; }
    void ClearEscape() override {}
    platform::Clock& Clock() override { return platform::systemClock(); }
};

// Serves "Irisett.Document" until the last client let go.
int ServeAutomation(platform::Application& application) {
    platform::remote::LocalServer server;
    if (platform::Status s = RegisterDocumentClass(server); !s) {
        std::fprintf(stderr, "%s: %s\n", kProgram, s.message().c_str());
        return 1;
    }
    if (platform::Status s = server.listen(); !s) {
        std::fprintf(stderr, "%s: cannot serve %s: %s\n", kProgram, kIrisettDocumentProgId,
                     s.message().c_str());
        return 1;
    }
    application.qt().setQuitOnLastWindowClosed(false);
    platform::StopSignals stop([&server] { server.requestExit(); });
    return server.run(kStartGraceMs);
}

// The window, its view and document, until the window closed.
int RunWindow(platform::Application& application) {
    DataServerHost dataServerHost;
    ostra::CDataServerApp dataServer;
    if (!dataServer.InitInstance(&dataServerHost)) {
        std::fprintf(stderr, "%s: the data server cannot be started\n", kProgram);
        return 1;
    }
    WindowAdjustHost adjustHost;
    pinhole::InstallAdjustHost(&adjustHost);
    int code = 0;
    {
        CMainFrame frame;
        auto* view = new CMainView(frame);
        frame.SetView(view);
        CDoc doc(*view);
        view->SetDocument(doc);
        (void)doc.OnNewDocument();
        frame.SetDocumentTitle(kDocumentTitle);
        CAdjustmentRun& run = view->Run();
        frame.canCloseFrame = [&] {
            if (!doc.CanCloseFrame())
                return false;
            // A STOP press has cleared the busy flags while the run's loop is still on the
            // stack: the close waits until the loop returned.
            if (run.InLoop()) {
                run.RequestClose(
                    [&frame] { QTimer::singleShot(0, &frame, [&frame] { (void)frame.close(); }); });
                return false;
            }
            view->OnDestroy();
            return true;
        };
        platform::StopSignals stop([&] {
            if (run.Busy())
                view->OnStartStop(); // the STOP press
            (void)frame.close();
        });
        frame.show();
        view->OnInitialUpdate();
        code = application.exec();
        pinhole::InstallAdjustHost(nullptr);
    }
    (void)dataServer.ExitInstance();
    return code;
}

} // namespace

bool IsAutomationSwitch(std::string_view word) {
    if (word.size() < 2 || (word[0] != '-' && word[0] != '/'))
        return false;
    const std::string_view name = word.substr(1);
    return platform::equalsNoCase(name, "Embedding") || platform::equalsNoCase(name, "Automation");
}

int IrisettMain(int argc, char** argv) {
    bool automation = false;
    for (int i = 1; i < argc; ++i)
        automation = automation || IsAutomationSwitch(argv[i]);
    // Dates as the user reads them; numbers stay in the C locale.
    (void)std::setlocale(LC_TIME, "");
    // Without a screen nobody could answer a box: draw offscreen and answer from presets.
    if (!platform::displayAvailable()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("KYR_NONINTERACTIVE", "1", 1);
        if (!automation)
            std::fprintf(stderr, "%s: no display; running offscreen and non-interactive\n",
                         kProgram);
    }
    platform::Application application(argc, argv);
    if (automation)
        return ServeAutomation(application);

    const std::filesystem::path executable = ExecutablePath();
    {
        platform::remote::LocalServer registration;
        platform::Status s = RegisterDocumentClass(registration);
        if (s)
            s = registration.writeRegistration(executable);
        if (!s)
            std::fprintf(stderr, "%s: registration not updated: %s\n", kProgram,
                         s.message().c_str());
        (void)platform::classRegistry().revokeClass(kIrisettDocumentProgId);
    }
    RegisterHardwareProgram(executable.parent_path());
    RegisterDataServer();
    return RunWindow(application);
}

} // namespace irisett
