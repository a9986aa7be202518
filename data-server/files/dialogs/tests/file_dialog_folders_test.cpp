// File dialogs of each kind open where that kind was last left, in the deepest existing level of
// a folder that has partly gone, and leave the working and current directories as they were.
#include <data-server/files/dialogs/file_dialog_folders.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/core/working_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ostra {
namespace {

using testing::pathIn;

class FileDialogFolders : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(m_registry);
        for (const char* folder : {"imports", "exports", "elsewhere", "deep"})
            std::filesystem::create_directories(m_folder.path() / folder);
        ASSERT_TRUE(WriteProfileStringValue("ImportFlags", "ImportStartPath",
                                            pathIn(m_folder, "imports").c_str()));
        ASSERT_TRUE(WriteProfileStringValue("ExportFlags", "ExportStartPath",
                                            pathIn(m_folder, "exports").c_str()));
        ASSERT_TRUE(WriteProfileStringValue("DatabaseDocumentFlags", "DatabaseStartPath",
                                            pathIn(m_folder, "deep/gone/too").c_str()));
        m_store = std::make_unique<COptionsStore>();
    }
    void TearDown() override {
        m_store.reset();
        SetProfileStore(nullptr);
    }
    // Runs a dialog of `kind` that the user leaves with `chosen` (empty: Cancel); returns the
    // folder it opened in.
    std::string Run(FileDialogKind kind, const std::string& chosen) {
        std::string opened;
        RunFileDialogOfKind(
            m_store.get(), kind, "", [&](const std::string& start, const std::string&) {
                opened = start;
                return chosen.empty() ? std::nullopt : std::optional<std::string>(chosen);
            });
        return opened;
    }

    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
    std::unique_ptr<COptionsStore> m_store;
};

TEST_F(FileDialogFolders, EachKindOpensWhereItWasLastLeft) {
    const auto current = std::filesystem::current_path();
    const std::string working = GetWorkingFolder();

    EXPECT_EQ(Run(FileDialogKind::Import, pathIn(m_folder, "elsewhere/a.tif")),
              pathIn(m_folder, "imports"));
    EXPECT_EQ(Run(FileDialogKind::Export, pathIn(m_folder, "exports/b.tif")),
              pathIn(m_folder, "exports"))
        << "an export keeps its own folder";
    EXPECT_EQ(Run(FileDialogKind::Import, ""), pathIn(m_folder, "elsewhere"));
    EXPECT_EQ(Run(FileDialogKind::Import, ""), pathIn(m_folder, "elsewhere"))
        << "Cancel keeps the folder";

    EXPECT_EQ(GetWorkingFolder(), working);
    EXPECT_EQ(std::filesystem::current_path(), current);
}

TEST_F(FileDialogFolders, APartlyMissingFolderOpensAtItsDeepestLevel) {
    EXPECT_EQ(Run(FileDialogKind::Database, ""), pathIn(m_folder, "deep"));
}

} // namespace
} // namespace ostra
