// The start and end of kyr710: one copy, the two servers in the process, the switchboard.
#include <user-interface/kyr710_app.h>

#include <user-interface/program_shell.h>
#include <user-interface/server_ui.h>
#include <user-interface/server_windows.h>
#include <user-interface/shipped_servers.h>

#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/root/kyr.h>

#include <correlation-module/fluctor_app.h>
#include <correlation-module/ui/fcs_dialog_opener_ui.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/message_dialog_host.h>

#include <platform/ui/application.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/single_instance.h>
#include <platform/ui/stop_signals.h>

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kyr710 {
namespace {

constexpr const char* kProgram = "kyr710";

// A later copy brings the window the user works in to the front.
void RaiseProgramWindow() {
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr) {
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (candidate->isVisible() && candidate->isWindow())
                window = candidate;
    }
    if (window == nullptr)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

// SIGINT and SIGTERM: before the switchboard is up they are only noted, so that no quit runs
// inside the start-up; then they leave expert mode and exit as the switchboard's Exit does.
struct StopRequest {
    ShellForms* shell = nullptr;
    bool noted = false;
};

void Stop(ShellForms& forms) {
    if (!forms.expertMainFrm.unload())
        return;
    bool quit = false;
    if (forms.Guarded([&] { quit = forms.SwitchboardModel().Exit(); }) && quit)
        forms.EndProgram(0);
}

// The shell from its switchboard to the program's end; the servers run around it.
int RunShell(platform::Application& application, const std::string& commandLine,
             StopRequest& stop) {
    ProgramShell shell(commandLine, [](int code) { QCoreApplication::exit(code); });
    ShellForms& forms = shell.forms;
    // KYR710_TRACE set: the trace texts and the dispatched events go to standard error.
    if (const char* trace = std::getenv("KYR710_TRACE"); trace != nullptr && *trace != '\0')
        shell.functions.ToolsModule().SetTraceSink([](const std::string& text) {
            std::fprintf(stderr, "%s: %s\n", kProgram, text.c_str());
        });
    // The program ends from the switchboard only, never because no window is shown.
    application.qt().setQuitOnLastWindowClosed(false);
    IntroDialog& intro = forms.introDialog.get();
    if (const auto ended = forms.ExitCode())
        return *ended;
    if (stop.noted) {
        Stop(forms);
        if (const auto ended = forms.ExitCode())
            return *ended;
    }
    intro.showForm();
    stop.shell = &forms;
    const int code = application.exec();
    stop.shell = nullptr;
    return forms.ExitCode().value_or(code);
}

// The folder of this executable, where the servers it ships stand beside it.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : self.parent_path();
}

} // namespace

std::string SwitchboardCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        if (platform::isNonInteractiveSwitch(argv[i]))
            continue;
        if (!line.empty())
            line += ' ';
        line += argv[i];
    }
    return line;
}

int Kyr710Main(int argc, char** argv) {
    // Without a screen nobody could answer a box: draw offscreen and answer from presets.
    if (!platform::displayAvailable()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("KYR_NONINTERACTIVE", "1", 1);
        std::fprintf(stderr, "%s: no display; running offscreen and non-interactive\n", kProgram);
    }
    platform::Application application(argc, argv);
    StopRequest stopRequest;
    platform::StopSignals stop([&stopRequest] {
        if (stopRequest.shell != nullptr)
            Stop(*stopRequest.shell);
        else
            stopRequest.noted = true;
    });
    platform::SingleInstance instance(kProgram, RaiseProgramWindow);
    if (instance.role() == platform::SingleInstance::Role::Second) {
        std::fprintf(stderr, "%s: already running; its window comes to the front\n", kProgram);
        return 0;
    }
    if (instance.role() == platform::SingleInstance::Role::Alone)
        std::fprintf(stderr, "%s: cannot check for a running copy: %s\n", kProgram,
                     instance.problem().c_str());
    // Qt has taken its own switches from the command line by now.
    const std::string commandLine = SwitchboardCommandLine(argc, argv);
    // Started however, the program finds the servers it ships; without one it goes on, and the
    // commands that need it say so.
    for (const std::string& problem : RegisterShippedServers(ExecutableFolder()))
        std::fprintf(stderr, "%s: %s\n", kProgram, problem.c_str());

    ostra::CMessageDialogHost dataServerHost;
    ostra::CDataServerApp dataServer;
    if (!dataServer.InitInstance(&dataServerHost)) {
        std::fprintf(stderr, "%s: the data server cannot be started\n", kProgram);
        return 1;
    }
    // The correlation method module, which the automation server creates on a system with a
    // correlation unit; without it the root works on, without the module.
    fluctor::CFluctorApp correlationModule;
    if (const platform::Status registered = correlationModule.InitInstance(); !registered)
        std::fprintf(stderr, "%s: the correlation module cannot be registered: %s\n", kProgram,
                     registered.message().c_str());
    fluctor::InstallFcsDialogs();
    ServerUi serverUi;
    kyr7vba::CKyr7VbaServer server;
    // The server's own windows; they reach the server only while it runs (it exits first).
    ServerWindows serverWindows(server, serverUi);
    if (!serverWindows.Start()) {
        std::fprintf(stderr, "%s: the automation server cannot be started\n", kProgram);
        (void)dataServer.ExitInstance();
        return 1;
    }
    const int code = RunShell(application, commandLine, stopRequest);
    server.ExitInstance();
    correlationModule.ExitInstance();
    (void)dataServer.ExitInstance();
    return code;
}

} // namespace kyr710
