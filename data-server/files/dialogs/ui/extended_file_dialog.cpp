// File dialogs in their kind's folder.
#include <data-server/files/dialogs/ui/extended_file_dialog.h>

#include <data-server/files/dialogs/file_dialog_folders.h>

#include <filesystem>

namespace ostra {

std::optional<std::string> RunExtendedFileDialog(COptionsStore* store, FileDialogKind kind,
                                                 FileDialogMode mode,
                                                 platform::FileDialogOptions options,
                                                 QWidget* parent) {
    const std::string fileName = options.initialPath;
    options.centredOnFirstScreen = true;
    return RunFileDialogOfKind(
        store, kind, fileName, [&](const std::string& start, const std::string& proposed) {
            options.initialPath =
                proposed.empty()
                    ? start
                    : (std::filesystem::path(start) / proposed).lexically_normal().string();
            return mode == FileDialogMode::Open ? platform::getOpenFileName(options, parent)
                                                : platform::getSaveFileName(options, parent);
        });
}

} // namespace ostra
