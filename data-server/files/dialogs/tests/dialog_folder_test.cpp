// The folder a file dialog opens in when its remembered folder has partly gone.
#include <data-server/files/dialogs/dialog_folder.h>

#include <data-server/core/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ostra {
namespace {

using testing::pathIn;
using testing::TempFolder;

TEST(DialogFolder, APartlyMissingFolderEndsAtItsDeepestExistingLevel) {
    TempFolder root;
    const std::string kept = pathIn(root, "a/b");
    std::filesystem::create_directories(kept);
    EXPECT_EQ(DeepestExistingFolder(kept), kept);
    EXPECT_EQ(DeepestExistingFolder(pathIn(root, "a/b/c/d")), kept);
    EXPECT_EQ(DeepestExistingFolder(""), "");
}

} // namespace
} // namespace ostra
