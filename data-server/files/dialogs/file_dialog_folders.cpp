// Running a file dialog in its kind's remembered folder.
#include <data-server/files/dialogs/file_dialog_folders.h>

#include <data-server/core/working_folder.h>
#include <data-server/files/dialogs/dialog_folder.h>

#include <filesystem>

namespace ostra {

std::optional<std::string> RunFileDialogOfKind(COptionsStore* store, FileDialogKind kind,
                                               const std::string& fileName,
                                               const ShowFileDialog& show) {
    if (store) {
        const std::string remembered = store->FileDialogFolder(kind);
        const std::string deepest = DeepestExistingFolder(remembered);
        if (!deepest.empty() && deepest != remembered)
            store->SetFileDialogFolder(kind, deepest);
        // A folder that cannot be entered leaves the dialog in the working folder.
        (void)store->BeginFileDialog(kind);
    }
    const std::string startFolder = GetWorkingFolder();
    std::optional<std::string> chosen = show(startFolder, fileName);
    if (chosen) {
        const std::filesystem::path folder = ResolveLocalPath(*chosen).parent_path();
        (void)SetWorkingFolder(folder.string());
    }
    if (store)
        (void)store->EndFileDialog(kind);
    return chosen;
}

} // namespace ostra
