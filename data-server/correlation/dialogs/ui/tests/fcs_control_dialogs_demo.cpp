// `fcs_control_dialogs_demo`: a session's correlation control against the registered mavik on
// the offline instrument, its dialogs opened from a small window with one button each (the
// collimator settings, the stage-and-focus warning, the tube-slider prompt, the z-scan and the
// method information), for looking at them and clicking them by hand. Not run by ctest.
#include <data-server/correlation/control/fcs_control.h>
#include <data-server/correlation/dialogs/ui/fcs_control_windows.h>
#include <data-server/correlation/dialogs/ui/method_info_dialog.h>

#include <data-server/core/error_box_host.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/session/session_root.h>

#include <platform/automation/remote/activation.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/application.h>

#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <iostream>

// Opens the correlation dialogs by hand from a window with one button each, printing each result
// to the console. The services, with a factory that gives the control its real windows, are set
// before the session root is created; login and hardware connection follow, and only then is the
// window built. The buttons call into that root, which therefore has to live until the event loop
// has ended.
int main(int argc, char** argv) {
    using namespace ostra;
    platform::Application app(argc, argv);
    platform::remote::installActivation();
    testing::FakeErrorBoxHost host;
    CErrorHostRegistration registration(host, platform::uiQueue());
    SessionServices services = DefaultSessionServices();
    services.makeFcsControl = []() -> std::unique_ptr<IFcsControl> {
        return std::make_unique<CFcsControl>(std::make_unique<CFcsControlWindows>());
    };
    COstraSessionRoot::SetServices(services);
    auto root = platform::makeCom<COstraSessionRoot>();
    // Without a login or connected hardware the program ends with 1 before any window is shown.
    if (!root->LoginImpl() || !root->ConnectHardware(true)) {
        std::fprintf(stderr, "no booted mavik (run mavik /register first)\n");
        return 1;
    }
    const auto report = [](const char* name, std::int16_t result) {
        std::cout << name << " -> " << result << std::endl;
    };

    QWidget window;
    window.setWindowTitle("Correlation control dialogs");
    auto* layout = new QVBoxLayout(&window);
    // Each button keeps its own copy of run, while the handlers refer to root and report in main
    // by reference; this holds because clicks are delivered only while app.exec runs below.
    const auto add = [&](const char* text, std::function<void()> run) {
        auto* button = new QPushButton(text, &window);
        QObject::connect(button, &QPushButton::clicked, run);
        layout->addWidget(button);
    };
    add("Hardware settings",
        [&] { report("FcsHardwareSettingDialog", root->FcsHardwareSettingDialog()); });
    add("Stage and focus",
        [&] { report("FcsCheckStageInitialization", root->FcsCheckStageInitialization()); });
    add("Tube slider", [&] { report("FcsSwitchCameraMirror(1)", root->FcsSwitchCameraMirror(1)); });
    add("Z-scan", [&] { report("FcsZScanDialog", root->FcsZScanDialog()); });
    add("Method information", [&] {
        (void)root->FcsMeasureParameters();
        // A new dialog is made for each click, and its method is set before DoModal because the
        // text is built as the dialog initialises.
        CMethodInfoDialog dialog;
        dialog.SetMethod(root->GetFcsControl()->CurrentMeasureParameters());
        std::cout << "Method information -> " << dialog.DoModal() << std::endl;
    });
    window.show();
    const int result = app.exec();
    // Logout needs the root, so it comes before the reset, and both wait until no button can be
    // clicked any more.
    root->LogoutImpl();
    root.reset();
    return result;
}
