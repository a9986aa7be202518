// The hardware root's windows on the Qt layer.
#include <hardware-control/app/program_dialogs.h>

#include <hardware-control/app/app_texts.h>
#include <hardware-control/app/boot_progress_dialog.h>

#include <platform/ui/file_dialog.h>
#include <platform/ui/message_box.h>
#include <platform/ui/noninteractive.h>

#include <QWidget>

namespace mavik {

// Turns requests for a window into calls of the Qt layer, with the stored parent placing the
// message box and the file dialog. The message box's answer is dropped, a file dialog that yields
// no path gives an empty string, and the progress window passes to the caller, who ends it by
// destroying it.
void CProgramDialogs::ShowMessage(std::string_view text) {
    (void)platform::messageBox(text, texts::kAppTitle, platform::MB_OK, m_parent);
}

std::string CProgramDialogs::SelectDatabaseFile(std::string_view initialFolder) {
    platform::FileDialogOptions options;
    options.caption = "Open";
    options.filter = "Jet Database Files | *.mdb ||";
    options.initialPath = std::string(initialFolder);
    options.defaultSuffix = "mdb";
    return platform::getOpenFileName(options, m_parent).value_or(std::string());
}

std::unique_ptr<IBootProgress> CProgramDialogs::OpenBootProgress(std::string_view caption,
                                                                 int steps) {
    // Top-level and owned by the caller alone, so no parent can delete it under the boot.
    auto dialog = std::make_unique<CBootProgressDialog>(caption, steps);
    // Only the log entry depends on the mode; the window is created and shown either way.
    if (platform::isNonInteractive()) {
        platform::logDialog({"window", std::string(caption), "Initialize:", 0, {}});
    }
    // Set before show(), which is when Qt looks at it; the window then appears without taking the
    // focus.
    dialog->setAttribute(Qt::WA_ShowWithoutActivating, true);
    dialog->show();
    // Draws at once, since show() alone leaves the painting to an event loop that a boot on this
    // thread would hold up.
    dialog->repaint();
    return dialog;
}

} // namespace mavik
