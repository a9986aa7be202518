// calivox-client FILE.bas [SUB] [--grab FILE.png]: shows the form "Calivox Client" (a picture
// box, a label, a text box and a line) and runs SUB (else the file's first Sub without
// parameters) with the form in the macro's scope as "ClientForm" and the library's classes for
// CreateObject, so that a person or a test tries the library's window classes on a real window.
//
// Debug.Print writes to standard output; message and input boxes take their default answer and
// are logged to standard error; DoEvents lets the form and the library's timers run. SIGINT or
// SIGTERM stops the macro as the Stop button does (error 18). With --grab the form's picture is
// saved as a PNG file when the macro has ended. Exit codes as kyr7vba-run: 0 the Sub ran, 1 it
// ended with a run-time error ("Run-time error 'n': text (in Module.Sub, line l)" on standard
// error), 2 the file could not be read or compiled, the Sub is missing, or the picture could not
// be saved.
#include <support-library/server/class_registration.h>
#include <support-library/tools/client_host.h>
#include <support-library/tools/ui/client_form.h>
#include <support-library/tools/ui/client_form_object.h>

#include <platform/macro/tools/macro_file_run.h>
#include <platform/ui/application.h>

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr const char* kTool = "calivox-client";

struct Arguments {
    std::string file;
    std::string sub;
    std::string grab;
};

bool parseArguments(int argc, char** argv, Arguments& parsed) {
    std::vector<std::string> plain;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--grab") == 0) {
            if (i + 1 >= argc)
                return false;
            parsed.grab = argv[++i];
        } else {
            plain.emplace_back(argv[i]);
        }
    }
    if (plain.empty() || plain.size() > 2)
        return false;
    parsed.file = plain[0];
    if (plain.size() == 2)
        parsed.sub = plain[1];
    return true;
}

int runClient(const Arguments& arguments, platform::Application& app) {
    using platform::macro::kMacroNotRunExit;
    calivox::ClientForm form;
    form.showForm();
    calivox::ClientHost host(stdout, stderr);
    if (auto registered = calivox::registerClasses(host.classes()); !registered) {
        std::fprintf(stderr, "%s: %s\n", kTool, registered.message().c_str());
        return kMacroNotRunExit;
    }
    if (auto added = host.names().addObject(
            "ClientForm", platform::ComPtr<platform::IDispatch>(
                              platform::makeCom<calivox::ClientFormObject>(&form)));
        !added) {
        std::fprintf(stderr, "%s: %s\n", kTool, added.message().c_str());
        return kMacroNotRunExit;
    }
    int code = kMacroNotRunExit;
    QTimer::singleShot(0, &form, [&] {
        code = platform::macro::runMacroFile(
            host, arguments.file.c_str(), arguments.sub.empty() ? nullptr : arguments.sub.c_str(),
            kTool);
        if (!arguments.grab.empty() && !form.grab().save(QString::fromStdString(arguments.grab))) {
            std::fprintf(stderr, "%s: the picture cannot be saved as %s\n", kTool,
                         arguments.grab.c_str());
            code = kMacroNotRunExit;
        }
        app.qt().quit();
    });
    (void)app.exec();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    try {
        platform::Application app(argc, argv);
        Arguments arguments;
        if (!parseArguments(argc, argv, arguments)) {
            std::fprintf(stderr,
                         "usage: %s FILE.bas [SUB] [--grab FILE.png]\n"
                         "Shows the form \"Calivox Client\" and runs SUB (else the file's first "
                         "Sub without parameters) with the form as \"ClientForm\".\n",
                         kTool);
            return platform::macro::kMacroNotRunExit;
        }
        platform::macro::installStopSignals();
        return runClient(arguments, app);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", kTool, e.what());
        return platform::macro::kMacroNotRunExit;
    }
}
