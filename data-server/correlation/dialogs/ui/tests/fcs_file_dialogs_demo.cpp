// `fcs_file_dialogs_demo [folder]`: the correlation export's file dialog with its rows, then the
// open dialog in which several correlation files may be chosen, both in the folder given (the
// working folder without one), for looking at them and using them by hand under a display.
// Prints what was chosen. Not run by ctest.
#include <data-server/correlation/dialogs/ui/fcs_save_dialogs.h>

#include <data-server/core/error_box_host.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/working_folder.h>
#include <data-server/files/dialogs/ui/extended_file_dialog.h>
#include <data-server/options/options_store.h>

#include <platform/sync/message_queue.h>
#include <platform/ui/application.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    ostra::testing::FakeErrorBoxHost host;
    ostra::CErrorHostRegistration registration(host, platform::uiQueue());
    ostra::COptionsStore folders;
    folders.SetFileDialogFolder(ostra::FileDialogKind::Fcs,
                                argc > 1 ? std::string(argv[1]) : ostra::GetWorkingFolder());

    ostra::CFcsExportFileDialog exportDialog(nullptr, &folders);
    std::string path;
    const bool exported = exportDialog.DoModal("Probe.fcs", path);
    std::printf("export: %s %s, selected rows %d, current row %d\n", exported ? "OK" : "Cancel",
                path.c_str(), int(exportDialog.ExportSelected()),
                int(exportDialog.ExportCurrent()));

    platform::FileDialogOptions options;
    options.filter = "All Files|*.*|Fcs Data Files|*.fcs||";
    for (const std::string& chosen :
         ostra::RunExtendedOpenFileNames(&folders, ostra::FileDialogKind::Fcs, options))
        std::printf("open: %s\n", chosen.c_str());
    std::fflush(stdout);
    return 0;
}
