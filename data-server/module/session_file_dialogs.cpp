// The executor's file dialogs on the data server's own windows, and the pictures of those
// windows that exports of window contents write.
//
// The recording's header comes before any Qt header: Qt's "slots" keyword macro would otherwise
// change it.
#include <data-server/acquisition/ole_recording.h>

#include <data-server/module/session_file_dialogs.h>

#include <data-server/files/conversion/save_image_form.h>
#include <data-server/files/conversion/ui/save_image_dialog.h>
#include <data-server/files/conversion/ui/window_export_bitmaps.h>
#include <data-server/files/dialogs/ui/extended_file_dialog.h>
#include <data-server/files/dialogs/ui/import_export_dialog.h>
#include <data-server/files/dialogs/ui/load_reduction_dialog.h>
#include <data-server/module/message_dialog_host.h>
#include <data-server/module/session_commands.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/recent_file_list.h>
#include <data-server/session/session_root.h>
#include <data-server/ui/ui_texts.h>

#include <data-server/ui/binding_host.h>

namespace ostra {

namespace {

// Fills the command executor's dialog hooks with lambdas that build a dialog per call and return
// its result as a plain value, with nullopt when the user does not confirm. The lambdas hold the
// session root by reference, so it must outlive the hooks. Folders, open databases and recent
// files are looked up through the root when a dialog runs, not at installation, so each dialog
// sees the session's present state. The folder memory is null when the options store is of another
// type.
COptionsStore* FolderMemory(COstraSessionRoot& root) {
    return dynamic_cast<COptionsStore*>(&root.GetOptionsStore());
}

// The open databases of the session (its active one current) and the recently used ones.
CSaveImageDialog::Databases ListedDatabases(COstraSessionRoot& root) {
    CSaveImageDialog::Databases databases;
    // Either source may be missing; its list then stays at its default and the dialog still opens.
    if (const ISessionDatabases* open = root.GetSessionDatabases())
        databases.open = open->OpenPaths(databases.current);
    if (const CRecentFileList* recent = root.RecentDatabases())
        databases.recent = recent->Entries();
    return databases;
}

// "Open MDB" or "New MDB" of the save dialog through the session's databases.
CSaveImageDialog::DatabaseAction DatabaseAction(COstraSessionRoot& root, bool create) {
    // `create` is captured by value because the returned action runs after this function's
    // parameters are gone; only the root is held by reference.
    return [&root, create]() -> std::optional<CSaveImageDialog::Databases> {
        ISessionDatabases* databases = root.GetSessionDatabases();
        if (!databases)
            return std::nullopt;
        const bool opened = create ? databases->NewDatabase({}) : databases->OpenDatabase({});
        if (!opened)
            return std::nullopt;
        // The lists are read again after a success, since the database just opened or created
        // changes them.
        return ListedDatabases(root);
    };
}

std::optional<CSessionCommands::SaveTarget>
RunSaveDialog(COstraSessionRoot& root, CRecordingDocument& document, bool saveAs) {
    CSaveImageDialog dialog(GetHostActivePopup(), document.GetAcquisitionParameters(),
                            ListedDatabases(root));
    dialog.m_saveAs = saveAs;
    dialog.m_openDatabase = DatabaseAction(root, false);
    dialog.m_newDatabase = DatabaseAction(root, true);
    // A file name asked for opens where database files were last chosen.
    dialog.m_askFileName = [&root, &dialog] {
        // Capturing the local dialog by reference works because the hook is stored in that same
        // dialog and runs while it is open. A cancelled file dialog becomes an empty string here.
        return RunExtendedFileDialog(FolderMemory(root), FileDialogKind::Database,
                                     FileDialogMode::Save,
                                     CSaveImageDialog::ImageFileDialogOptions(), &dialog)
            .value_or(std::string());
    };
    // Index 1 is the second image set. Without one, the scan type passed below is nullopt rather
    // than a number, so the form can tell a missing set from any real scan type.
    const CImageContainer* second = document.GetFurtherImageContainer(1, false);
    const CSaveImageForm::SecondSetOption option = CSaveImageForm::SecondSetOptionFor(
        document.GetImageContainer()->m_scanType,
        second ? std::optional<std::int32_t>(second->m_scanType) : std::nullopt);
    // The option's state and caption have to be set before DoModal, which returns only once the
    // user has finished.
    dialog.m_optionEnabled = option.enabled;
    dialog.m_optionCaption = LoadUiText(option.captionId);
    if (dialog.DoModal() != int(kIdOk))
        return std::nullopt;
    // The form belongs to the local dialog, so the target is built from it before the dialog is
    // destroyed on return.
    const CSaveImageForm& form = dialog.Form();
    return CSessionCommands::SaveTarget{form.GetDatabasePath(), form.GetImageFilePath(),
                                        form.m_compress, form.m_saveSecondSet};
}

} // namespace

void InstallSessionFileDialogs(CSessionCommands& commands, COstraSessionRoot& root) {
    InstallSessionFcsDialogs(commands, root);
    commands.SetSaveDialog([&root](CRecordingDocument& document, bool saveAs) {
        return RunSaveDialog(root, document, saveAs);
    });
    commands.SetExportDialog(
        [&root](CRecordingDocument&, const ExportSettings& initial,
                const ExportDialogInput& input) -> std::optional<ExportSettings> {
            CImportExportDialog dialog(FolderMemory(root), GetHostActivePopup());
            // The dialog edits a copy, so cancelling leaves the caller's initial settings as they
            // were.
            ExportSettings settings = initial;
            if (!dialog.Export(settings, input))
                return std::nullopt;
            return settings;
        });
    commands.SetWindowCapture(
        [](CRecordingDocument& document) -> std::shared_ptr<IExportBitmapSource> {
            // Nothing is captured here: the windows and the image both come from the document
            // handed in with each call.
            return CWindowExportBitmaps::Capture(document.GetWindowManager(),
                                                 document.GetImageContainer());
        });
    // The request is passed by reference, so the dialog's choices go straight into the caller's
    // object, and the return value is handed on unchanged.
    commands.SetReductionDialog(
        [](ImageFileRequest& request) { return AskLoadReduction(GetHostActivePopup(), request); });
    commands.SetImportDialog([&root]() -> std::optional<ExportSettings> {
        CImportExportDialog dialog(FolderMemory(root), GetHostActivePopup());
        // Unlike an export, an import starts from default settings, as no document supplies
        // initial ones.
        ExportSettings settings;
        if (!dialog.Import(settings))
            return std::nullopt;
        return settings;
    });
}

} // namespace ostra
