// The data server's file dialogs answer through the platform's dialogs and remember, per kind,
// the folder of the chosen file.
#include <data-server/files/dialogs/ui/extended_file_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/core/working_folder.h>

#include <platform/registry/registry.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <filesystem>

namespace ostra {
namespace {

TEST(ExtendedFileDialog, TheChosenFilesFolderIsWhereTheKindOpensNext) {
    testing::TempFolder folder;
    auto registry = std::make_shared<platform::RegistryStore>(folder.path() / "registry");
    SetProfileStore(registry);
    std::filesystem::create_directories(folder.path() / "chosen");
    platform::setNonInteractive(true);
    platform::clearPresets();
    const std::string chosen = testing::pathIn(folder, "chosen/cells.tif");
    platform::presetFilePath("Import Images", chosen, 1);
    {
        COptionsStore store;
        const std::string working = GetWorkingFolder();
        const auto path = RunExtendedFileDialog(
            &store, FileDialogKind::Import, FileDialogMode::Open, {"Import Images", "", "", ""});
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path, chosen);
        EXPECT_EQ(store.FileDialogFolder(FileDialogKind::Import),
                  testing::pathIn(folder, "chosen"));
        EXPECT_EQ(GetWorkingFolder(), working);
        EXPECT_FALSE(RunExtendedFileDialog(&store, FileDialogKind::Import, FileDialogMode::Open,
                                           {"Import Images", "", "", ""}))
            << "without a preset answer the dialog cancels";
        EXPECT_EQ(store.FileDialogFolder(FileDialogKind::Import),
                  testing::pathIn(folder, "chosen"));
    }
    platform::clearPresets();
    SetProfileStore(nullptr);
}

TEST(ExtendedFileDialog, OpensInTheMiddleOfTheFirstScreen) {
    testing::TempFolder folder;
    auto registry = std::make_shared<platform::RegistryStore>(folder.path() / "registry");
    SetProfileStore(registry);
    const bool wasNonInteractive = platform::isNonInteractive();
    platform::setNonInteractive(false);
    QWidget owner;
    owner.setGeometry(0, 0, 200, 100);
    owner.show();
    QPoint centre;
    QTimer::singleShot(50, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            centre = dialog->geometry().center();
            dialog->close();
        }
    });
    {
        COptionsStore store;
        EXPECT_FALSE(RunExtendedFileDialog(&store, FileDialogKind::Export, FileDialogMode::Save,
                                           {"Export", "", "", ""}, &owner));
    }
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((centre - middle).manhattanLength(), 16) << "not over the window that opened it";
    platform::setNonInteractive(wasNonInteractive);
    SetProfileStore(nullptr);
}

} // namespace
} // namespace ostra
