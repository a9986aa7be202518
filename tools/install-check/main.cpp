// setupvet: records the installed files' versions and sizes and checks the installation
// against them, in its dialog or from the command line.
#include <tools/install-check/setupvet_app.h>
#include <tools/install-check/ui/qt_windows.h>

#include <platform/base/paths.h>
#include <platform/ui/noninteractive.h>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        // The switch of the suite's headless runs is no switch of Setupvet's.
        if (!platform::isNonInteractiveSwitch(argv[i])) {
            arguments.emplace_back(argv[i]);
        }
    }
    setupvet::CSetupvetApp app(platform::programFolder());
    setupvet::QtSetupvetWindows windows(argc, argv, app);
    app.SetWindows(&windows);
    return app.InitInstance(arguments);
}
