// The correlation documents' file dialogs on the data server's own windows: the Save dialog,
// the export's file choice and the open dialog of FcsEvaluate.
#include <data-server/module/session_file_dialogs.h>

#include <data-server/correlation/dialogs/ui/fcs_save_dialogs.h>
#include <data-server/files/dialogs/ui/extended_file_dialog.h>
#include <data-server/module/message_dialog_host.h>
#include <data-server/module/session_commands.h>
#include <data-server/options/options_store.h>
#include <data-server/session/session_root.h>

#include <platform/ui/control_id.h>

namespace ostra {

namespace {

constexpr const char* kFcsFilter = "All Files|*.*|Fcs Data Files (*.fcs)|*.fcs||";

COptionsStore* FcsFolderMemory(COstraSessionRoot& root) {
    return dynamic_cast<COptionsStore*>(&root.GetOptionsStore());
}

} // namespace

void InstallSessionFcsDialogs(CSessionCommands& commands, COstraSessionRoot& root) {
    commands.SetFcsSaveDialog(
        [&root](CFcsDocument& document) -> std::optional<CSessionCommands::FcsSaveChoice> {
            CFcsSaveDialog dialog(GetHostActivePopup(), &document, FcsFolderMemory(root));
            if (dialog.DoModal() != int(kIdOk))
                return std::nullopt;
            return CSessionCommands::FcsSaveChoice{dialog.GetFileName(), dialog.IsTextForm()};
        });
    commands.SetFcsExportDialog(
        [&root](CFcsDocument&,
                const std::string& proposed) -> std::optional<CSessionCommands::FcsExportChoice> {
            // Without a person the rows stand as stored; either way the choice is kept.
            CFcsExportFileDialog dialog(GetHostActivePopup(), FcsFolderMemory(root));
            std::string path;
            if (!dialog.DoModal(proposed, path))
                return std::nullopt;
            return CSessionCommands::FcsExportChoice{path, dialog.ExportSelected(),
                                                     dialog.ExportCurrent()};
        });
    commands.SetFcsOpenDialog([&root]() -> std::string {
        platform::FileDialogOptions options;
        options.filter = kFcsFilter;
        // The files chosen, each in double quotes, as the open command reads its list.
        std::string list;
        for (const std::string& path : RunExtendedOpenFileNames(
                 FcsFolderMemory(root), FileDialogKind::Fcs, options, GetHostActivePopup()))
            list += (list.empty() ? "\"" : " \"") + path + "\"";
        return list;
    });
}

} // namespace ostra
