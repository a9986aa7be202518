// kyr7vba-run FILE.bas [SUB]: runs a Sub of a module file without windows, with the object
// model in its scope: the root object as the global "Kyr7", the macro entry object's members
// (ProjectCount, MacroRun, ...) by their names alone, and the type library's class names and
// enumerations. The data server runs in this process; the hardware control program is
// reached as "Mavik.Document".
//
// Debug.Print writes to standard output; the macro's and the servers' message boxes take their
// default answer and are logged to standard error. SIGINT or SIGTERM stops the macro as the
// Stop button does (error 18; a second one ends the program at once), and the macro host's
// setting MacroMemoryLimit (megabytes, under Kyr7Vba\Settings) bounds what the macro may hold
// in texts and arrays (error 7). At the end the root logs out and lets its connections go. Exit
// codes as macro-run: 0 the Sub ran, 1 it ended with a run-time error ("Run-time error 'n':
// text (in Module.Sub, line l)" on standard error), 2 the file could not be read or compiled,
// the Sub is missing or the object model could not be started.
#include <automation/interface/kyr7_rows.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/vba_host_settings.h>
#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/application/type_library_names.h>
#include <automation/object-model/root/kyr.h>
#include <automation/tools/console_run_host.h>

#include <platform/automation/dispatch_client.h>
#include <platform/macro/tools/macro_file_run.h>
#include <platform/sync/message_queue.h>

#include <cstdio>
#include <exception>

namespace {

constexpr const char* kTool = "kyr7vba-run";
// The macro's name of the root object.
constexpr const char* kRootGlobal = "Kyr7";

// One step of the end of a run: a failure is told and the next step goes on, so that the run
// ends with the macro's exit code whatever state another program left the servers in.
template <class Step>
void endStep(const char* what, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s: %s\n", kTool, what, e.what());
    }
}

int runWithObjectModel(const char* file, const char* sub) {
    using namespace kyr7vba;
    using platform::macro::kMacroNotRunExit;
    platform::uiQueue().attachToCurrentThread();
    ConsoleDataServerHost dataServerHost(stderr);
    ostra::CDataServerApp dataServer;
    if (!dataServer.InitInstance(&dataServerHost)) {
        std::fprintf(stderr, "%s: the data server cannot be started\n", kTool);
        return kMacroNotRunExit;
    }
    ConsoleServerUi ui(stderr);
    CKyr7VbaServer server;
    if (!server.InitInstance({&ui, nullptr, {}, nullptr, nullptr})) {
        std::fprintf(stderr, "%s: the automation server cannot be started\n", kTool);
        (void)dataServer.ExitInstance();
        return kMacroNotRunExit;
    }
    const platform::ComPtr<CKyr> root = server.Root();
    ConsoleRunHost host(stdout, stderr);
    if (const std::int32_t megabytes = server.Application()->HostSettings()->GetMacroMemoryLimit();
        megabytes > 0)
        host.setMemoryBudget(static_cast<std::size_t>(megabytes) << 20);
    int code = kMacroNotRunExit;
    // The macro entry object's members need no object in front of them.
    host.names().setApplicationObject(server.Application()->ApplicationObject());
    if (auto added =
            host.names().addObject(kRootGlobal, platform::ComPtr<platform::IDispatch>(root));
        !added)
        std::fprintf(stderr, "%s: %s\n", kTool, added.message().c_str());
    else if (auto names = AddTypeLibraryNames(host.names()); !names)
        std::fprintf(stderr, "%s: %s\n", kTool, names.message().c_str());
    else
        code = platform::macro::runMacroFile(host, file, sub, kTool);
    // Whatever the macro left, the instrument is left logged out. A document that nobody here
    // can save keeps the logout back once, after its question was asked (and logged); it is then
    // closed without asking again.
    endStep("logout", [&] {
        if (!root->Logout()) {
            (void)platform::call<IKyr7::CloseAllImageWindows>(
                platform::ComPtr<platform::IDispatch>(root), std::int16_t{0});
            (void)root->Logout();
        }
    });
    endStep("uninitialize", [&] { (void)root->UnInitialize(); });
    endStep("automation server", [&] { server.ExitInstance(); });
    endStep("data server", [&] { (void)dataServer.ExitInstance(); });
    return code;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr,
                     "usage: %s FILE.bas [SUB]\n"
                     "Runs SUB (else the file's first Sub without parameters) with the "
                     "object model, \"Kyr7\" being the root object.\n",
                     kTool);
        return platform::macro::kMacroNotRunExit;
    }
    try {
        platform::macro::installStopSignals();
        return runWithObjectModel(argv[1], argc == 3 ? argv[2] : nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", kTool, e.what());
        return platform::macro::kMacroNotRunExit;
    }
}
