// File dialogs in their kind's folder.
#include <data-server/files/dialogs/ui/extended_file_dialog.h>

#include <data-server/files/dialogs/file_dialog_folders.h>

#include <filesystem>

namespace ostra {

namespace {

// `show` with the options placed in the kind's folder and centred on the first screen.
template <class Show>
std::optional<std::string> RunInFolderOfKind(COptionsStore* store, FileDialogKind kind,
                                             platform::FileDialogOptions& options, Show show) {
    // Copied because the callback below overwrites options.initialPath.
    const std::string fileName = options.initialPath;
    options.centredOnFirstScreen = true;
    return RunFileDialogOfKind(
        store, kind, fileName, [&](const std::string& start, const std::string& proposed) {
            // Start "/data" with the proposed name "x.tif" gives "/data/x.tif"; without a name the
            // folder alone is the start. `options` is a reference to the object that `show` reads,
            // so this has to happen before show() is called.
            options.initialPath =
                proposed.empty()
                    ? start
                    : (std::filesystem::path(start) / proposed).lexically_normal().string();
            return show();
        });
}

} // namespace

std::optional<std::string> RunExtendedFileDialog(COptionsStore* store, FileDialogKind kind,
                                                 FileDialogMode mode,
                                                 platform::FileDialogOptions options,
                                                 QWidget* parent) {
    // `options` is this function's own copy, so the changes made for the kind's folder do not
    // reach the caller.
    return RunInFolderOfKind(store, kind, options, [&] {
        return mode == FileDialogMode::Open ? platform::getOpenFileName(options, parent)
                                            : platform::getSaveFileName(options, parent);
    });
}

std::vector<std::string> RunExtendedOpenFileNames(COptionsStore* store, FileDialogKind kind,
                                                  platform::FileDialogOptions options,
                                                  QWidget* parent) {
    // The callback can hand back a single path, so the full list leaves through this captured
    // variable while the first file stands for all of them when the folder is remembered.
    std::vector<std::string> chosen;
    (void)RunInFolderOfKind(store, kind, options, [&]() -> std::optional<std::string> {
        chosen = platform::getOpenFileNames(options, parent);
        // An empty list means Cancel and is passed on as no path.
        if (chosen.empty())
            return std::nullopt;
        return chosen.front();
    });
    return chosen;
}

} // namespace ostra
