// The correlation documents' file dialogs on the data server's own windows: the Save dialog,
// the export's file choice and the open dialog of FcsEvaluate.
#include <data-server/module/session_file_dialogs.h>

#include <data-server/core/safe_string.h>
#include <data-server/correlation/dialogs/fcs_save_rules.h>
#include <data-server/correlation/dialogs/ui/fcs_save_dialogs.h>
#include <data-server/files/dialogs/ui/extended_file_dialog.h>
#include <data-server/module/message_dialog_host.h>
#include <data-server/module/session_commands.h>
#include <data-server/options/options_store.h>
#include <data-server/session/session_root.h>

#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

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
            CSafeString directory;
            (void)root.GetOptionsStore().GetText(OptionId::FcsStartPath, directory);
            CFcsSaveDialog dialog(GetHostActivePopup(), &document, std::string(directory.View()));
            if (dialog.DoModal() != int(kIdOk))
                return std::nullopt;
            return CSessionCommands::FcsSaveChoice{dialog.GetFileName(), dialog.IsTextForm()};
        });
    commands.SetFcsExportDialog(
        [&root](CFcsDocument&,
                const std::string& proposed) -> std::optional<CSessionCommands::FcsExportChoice> {
            FcsExportRows rows = ReadFcsExportRows();
            platform::FileDialogOptions options;
            options.caption = "Export";
            options.filter = kFcsFilter;
            options.initialPath = proposed;
            const std::optional<std::string> path =
                RunExtendedFileDialog(FcsFolderMemory(root), FileDialogKind::Fcs,
                                      FileDialogMode::Save, options, GetHostActivePopup());
            if (!path)
                return std::nullopt;
            // The rows are asked of a person; without one the stored choice holds. Either way
            // the choice is kept, also after Cancel.
            if (!platform::isNonInteractive() && !AskFcsExportRows(GetHostActivePopup(), rows))
                return std::nullopt;
            return CSessionCommands::FcsExportChoice{*path, rows.selected, rows.current};
        });
    commands.SetFcsOpenDialog([&root]() -> std::string {
        platform::FileDialogOptions options;
        options.filter = kFcsFilter;
        const std::optional<std::string> path =
            RunExtendedFileDialog(FcsFolderMemory(root), FileDialogKind::Fcs, FileDialogMode::Open,
                                  options, GetHostActivePopup());
        return path ? "\"" + *path + "\"" : std::string();
    });
}

} // namespace ostra
