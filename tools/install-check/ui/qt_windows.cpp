// Setupvet's windows and boxes on Qt.
#include <tools/install-check/ui/qt_windows.h>

#include <tools/install-check/ui/setupvet_dialog.h>
#include <tools/install-check/ui/small_dialogs.h>

#include <platform/base/answers.h>
#include <platform/ui/application.h>
#include <platform/ui/message_box.h>
#include <platform/ui/modal.h>
#include <platform/ui/noninteractive.h>

#include <cstdio>

namespace setupvet {

// Each box or dialog first calls EnsureApplication, which creates the Qt application on first need
// and keeps it for later calls. Where that fails for want of a display, the text goes to the
// standard error instead, and a box returns the default answer for its type. The argc reference
// and the argv pointer are kept for that late creation, so both must outlive this object.
QtSetupvetWindows::QtSetupvetWindows(int& argc, char** argv, CSetupvetApp& app)
    : m_argc(argc), m_argv(argv), m_app(app) {}

// Defined here because the header only forward declares platform::Application, and unique_ptr
// needs the complete type to delete it.
QtSetupvetWindows::~QtSetupvetWindows() = default;

bool QtSetupvetWindows::EnsureApplication() {
    if (!m_application) {
        // A non-interactive run goes on without a display. A refusal stores nothing, so the next
        // call tests again.
        if (!platform::displayAvailable() && !platform::nonInteractiveRequested(m_argc, m_argv)) {
            return false;
        }
        m_application = std::make_unique<platform::Application>(m_argc, m_argv);
    }
    return true;
}

int QtSetupvetWindows::MessageBox(std::string_view text, unsigned type) {
    if (!EnsureApplication()) {
        std::fprintf(stderr, "setupvet: %.*s\n", static_cast<int>(text.size()), text.data());
        return platform::boxDefaultAnswer(type);
    }
    return platform::messageBox(text, "Setupvet", type);
}

void QtSetupvetWindows::RunMainDialog() {
    if (!EnsureApplication()) {
        std::fputs("setupvet: the dialog needs a display\n", stderr);
        return;
    }
    CSetupvetDlg dialog(m_app, *this);
    (void)platform::runModal(dialog);
}

void QtSetupvetWindows::RunUsageDialog(const std::string& message) {
    if (!EnsureApplication()) {
        std::fprintf(stderr, "setupvet: %s\n", message.c_str());
        return;
    }
    CSetupvetUsageDlg dialog(message);
    (void)platform::runModal(dialog);
}

} // namespace setupvet
