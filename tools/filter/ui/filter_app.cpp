// The start and end of the program `filter`.
#include <tools/filter/ui/filter_app.h>

#include <tools/filter/ui/filter_control_form.h>
#include <tools/filter/wheel_setup.h>

#include <platform/ui/application.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/single_instance.h>
#include <platform/ui/stop_signals.h>

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace filterdb {
namespace {

constexpr const char* kProgram = "filter";

FilterControlForm* gStartForm = nullptr;

// A later copy brings this one's window to the front.
// Asks for the focus. X refuses a focus request stamped earlier than the last change of the
// focus, and the request carries the time of the last event the program saw: a change of the
// title brings a fresh one. The window is asked itself, since Qt may still take it for the
// active one (it is not told of every focus change). The title's event may reach the program
// only after the request went out, so the request is made again twice, with the newer time.
void RequestFocus(int triesLeft) {
    if (gStartForm == nullptr || !gStartForm->isVisible())
        return;
    const QString caption = gStartForm->windowTitle();
    gStartForm->setWindowTitle(caption + QLatin1Char(' '));
    gStartForm->setWindowTitle(caption);
    QGuiApplication::sync();
    if (QWindow* window = gStartForm->windowHandle())
        window->requestActivate();
    if (triesLeft > 0)
        QTimer::singleShot(100, gStartForm, [triesLeft] { RequestFocus(triesLeft - 1); });
}

void RaiseStartForm() {
    if (gStartForm == nullptr || !gStartForm->isVisible())
        return;
    if (gStartForm->isMinimized())
        gStartForm->showNormal();
    gStartForm->raise();
    RequestFocus(2);
}

} // namespace

std::string FilterCommandLine(int argc, const char* const* argv) {
    std::string line;
    bool first = true;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        if (platform::isNonInteractiveSwitch(argv[i]))
            continue;
        if (!first)
            line += ' ';
        line += argv[i];
        first = false;
    }
    return line;
}

int FilterMain(int argc, char** argv) {
    // Without a screen nobody could answer a box: draw offscreen and answer from presets.
    if (!platform::displayAvailable()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("KYR_NONINTERACTIVE", "1", 1);
        std::fprintf(stderr, "%s: no display; running offscreen and non-interactive\n", kProgram);
    }
    platform::Application application(argc, argv);
    // One copy per desktop, checked before the database is touched.
    platform::SingleInstance instance(kProgram, RaiseStartForm);
    if (instance.role() == platform::SingleInstance::Role::Second)
        return 0;
    if (instance.role() == platform::SingleInstance::Role::Alone)
        std::fprintf(stderr, "%s: cannot check for a running copy: %s\n", kProgram,
                     instance.problem().c_str());
    // The program ends through its form only, never because no window is shown.
    application.qt().setQuitOnLastWindowClosed(false);

    ConfiguredWheelSetup setup;
    FilterControlForm form(FilterCommandLine(argc, argv), setup);
    gStartForm = &form;
    // SIGINT and SIGTERM end the program as the window's close box does.
    platform::StopSignals stop([&form] {
        if (!form.ExitCode())
            form.Presenter().CloseBoxClicked();
    });
    form.load();
    if (const auto ended = form.ExitCode()) {
        gStartForm = nullptr;
        return *ended;
    }
    form.showForm();
    const int code = application.exec();
    gStartForm = nullptr;
    return form.ExitCode().value_or(code);
}

} // namespace filterdb
